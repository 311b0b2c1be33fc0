// The real program as the operating system ends it: a kill right after a battle's rewards, the
// termination signals, a reader that goes away, and a store that cannot be written.
//   node tests/app/SaveOnExitTest.mjs TIMESDUEL
// Prints one line per case and a closing count; exits 1 when a case failed.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {canonical, parseExact} from '../ExactJson.mjs';

const bin = process.argv[2];
if (!bin) {
  console.error('usage: node tests/app/SaveOnExitTest.mjs TIMESDUEL');
  process.exit(2);
}
const kCaseLimitMs = 120000;

// The save document on disk, or null.
function storedDocument(dir) {
  try {
    const store = JSON.parse(fs.readFileSync(path.join(dir, 'store.json'), 'utf8'));
    return typeof store.saveSlotID === 'string' ? parseExact(store.saveSlotID) : null;
  } catch {
    return null;
  }
}

function inode(file) {
  try {
    return fs.statSync(file).ino;
  } catch {
    return null;
  }
}

// A game under the script's control: send a line, await its reply; `exited` settles with the
// code and the signal.
function start(args) {
  const child = spawn(bin, ['--headless', '--seed', '5', ...args], {stdio: ['pipe', 'pipe', 'pipe']});
  let pending = '';
  const waiting = [];
  child.stdout.on('data', (chunk) => {
    pending += chunk;
    let at;
    while ((at = pending.indexOf('\n')) >= 0) {
      const line = pending.slice(0, at);
      pending = pending.slice(at + 1);
      const w = waiting.shift();
      if (w) w(line);
    }
  });
  child.stdout.on('error', () => {});
  child.stdin.on('error', () => {});
  child.stderr.resume();
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({code, signal})));
  const send = (line) =>
    new Promise((resolve) => {
      waiting.push((text) => resolve(parseExact(text)));
      child.stdin.write(line + '\n');
    });
  return {child, send, exited};
}

function within(promise, ms, what) {
  return Promise.race([promise, new Promise((_, reject) => setTimeout(() => reject(new Error(`${what}: no end after ${ms} ms`)), ms))]);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const cases = [];
const test = (name, body) => cases.push({name, body});

test('a kill right after the rewards land finds them on disk', async (dir) => {
  const g = start(['--data-dir', dir, '--bot', '1:0.3']);
  for (let frames = 0; ; frames += 10) {
    if (frames > 60 * 600) throw new Error('no result within ten minutes of game time');
    await g.send('frames 10');
    let reply = await g.send('state panels');
    if (!reply.ok) reply = await g.send('state');
    const panels = reply.panels || reply;
    if (panels.Result) break;
  }
  const state = await g.send('state');
  g.child.kill('SIGKILL');
  await g.exited;
  const stored = storedDocument(dir);
  if (!stored) throw new Error('no readable save document on disk');
  if (canonical(stored) !== canonical(state.data))
    throw new Error(`the disk holds ${canonical(stored)}\nthe game held ${canonical(state.data)}`);
  if (!(stored.battleFinishedCount >= 1)) throw new Error('the finished battle is not counted on disk');
});

for (const signal of ['SIGTERM', 'SIGINT', 'SIGHUP']) {
  for (const busy of [false, true]) {
    test(`${signal} ${busy ? 'in a long tick' : 'while waiting for a command'} takes the quit path`, async (dir) => {
      const g = start(['--data-dir', dir]);
      await g.send('tick 1');
      const before = inode(path.join(dir, 'store.json'));
      if (before === null) throw new Error('nothing was saved at the start');
      if (busy) {
        g.child.stdin.write('tick 86400\n');
        await sleep(200);
      }
      g.child.kill(signal);
      const end = await within(g.exited, 10000, signal);
      if (end.signal !== signal) throw new Error(`ended with ${JSON.stringify(end)}, not by ${signal}`);
      if (inode(path.join(dir, 'store.json')) === before) throw new Error('the quit did not save');
      if (!storedDocument(dir)) throw new Error('the document on disk cannot be read');
    });
  }
}

test('a reader that goes away ends the session with the quit save', async (dir) => {
  const g = start(['--data-dir', dir]);
  await g.send('tick 1');
  const before = inode(path.join(dir, 'store.json'));
  g.child.stdout.destroy();
  g.child.stdin.write('state\nstate\nstate\n');
  const end = await within(g.exited, 10000, 'a closed output');
  if (end.code !== 0 || end.signal) throw new Error(`ended with ${JSON.stringify(end)}, not 0`);
  if (inode(path.join(dir, 'store.json')) === before) throw new Error('the quit did not save');
});

test('pause and quit say when the store could not be written, and quit exits 1', async (dir) => {
  fs.writeFileSync(path.join(dir, 'file'), '');
  const g = start(['--data-dir', path.join(dir, 'file', 'data')]);
  await g.send('tick 1');
  const paused = await g.send('pause');
  if (paused.saved !== false) throw new Error(`pause said ${JSON.stringify(paused)}`);
  const quit = await g.send('quit');
  if (quit.saved !== false) throw new Error(`quit said ${JSON.stringify(quit)}`);
  const end = await within(g.exited, 10000, 'quit');
  if (end.code !== 1) throw new Error(`exited ${JSON.stringify(end)}, not 1`);
});

test('pause and quit on a healthy store say saved, and quit exits 0', async (dir) => {
  const g = start(['--data-dir', dir]);
  await g.send('tick 1');
  const paused = await g.send('pause');
  const quit = await g.send('quit');
  if (paused.saved !== true || quit.saved !== true) throw new Error(`replied ${JSON.stringify([paused, quit])}`);
  const end = await within(g.exited, 10000, 'quit');
  if (end.code !== 0) throw new Error(`exited ${JSON.stringify(end)}, not 0`);
});

let failed = 0;
for (const c of cases) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'td-exit-'));
  try {
    await within(c.body(dir), kCaseLimitMs, c.name);
    console.log(`ok: ${c.name}`);
  } catch (e) {
    ++failed;
    console.log(`FAIL: ${c.name}: ${e.message}`);
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}
console.log(`${cases.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
