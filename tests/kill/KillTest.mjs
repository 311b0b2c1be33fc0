// Kills the headless game with SIGKILL at random moments while it saves over and over, and checks
// after every kill that the next start loads the last save that was fully written (or one newer
// that was being written), never a torn, empty, older or fresh one.
//   node tests/kill/KillTest.mjs TIMESDUEL [--count N] [--seed S] [--keep]
// Exits 0 when every kill was survived, 1 otherwise; prints one summary line.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {canonical, parseExact} from '../ExactJson.mjs';

const kCycles = 30;         // tick, pause (saves), state, resume: four replies each
const kSaveKey = 'saveSlotID';
const kStoreFile = 'store.json';
const kRunLimitMs = 60000;  // a run that outlives this is stuck, which is a failure too

function parseArgs(argv) {
  const args = {bin: null, count: 1000, seed: Date.now() % 1000000, keep: false};
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--count') args.count = Number(argv[++i]);
    else if (a === '--seed') args.seed = Number(argv[++i]);
    else if (a === '--keep') args.keep = true;
    else if (!args.bin) args.bin = a;
    else usage(`unexpected argument "${a}"`);
  }
  if (!args.bin) usage('the path of the timesduel program is missing');
  if (!Number.isInteger(args.count) || args.count < 1) usage('--count needs a whole number of at least 1');
  if (!Number.isInteger(args.seed) || args.seed < 0) usage('--seed needs a whole number of at least 0');
  return args;
}

function usage(problem) {
  console.error(`KillTest: ${problem}\nusage: node tests/kill/KillTest.mjs TIMESDUEL [--count N] [--seed S] [--keep]`);
  process.exit(2);
}

// A small deterministic generator, so that a failing run can be replayed with its seed.
function makeRandom(seed) {
  let s = (seed ^ 0x9e3779b9) >>> 0;
  return (lo, hi) => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    const u = ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    return lo + u * (hi - lo);
  };
}

// Starts the program and collects its reply lines; `until` decides, after each reply, whether to
// kill it now (true) or after a short random delay (a number of milliseconds).
function run(bin, args, input, until) {
  return new Promise((resolve) => {
    const child = spawn(bin, args, {stdio: ['pipe', 'pipe', 'pipe']});
    const replies = [];
    let pending = '';
    let stderr = '';
    let killing = false;
    const kill = () => {
      if (!killing) {
        killing = true;
        child.kill('SIGKILL');
      }
    };
    const watchdog = setTimeout(kill, kRunLimitMs);
    child.stdout.on('data', (chunk) => {
      pending += chunk;
      let nl;
      while ((nl = pending.indexOf('\n')) >= 0) {
        replies.push(pending.slice(0, nl));
        pending = pending.slice(nl + 1);
        if (killing) continue;
        const decision = until(replies.length);
        if (decision === true) kill();
        else if (typeof decision === 'number') setTimeout(kill, decision);
      }
    });
    child.stderr.on('data', (chunk) => { stderr += chunk; });
    child.stdin.on('error', () => {});  // the program may die before it has read everything
    child.on('close', (code, signal) => {
      clearTimeout(watchdog);
      resolve({replies, stderr, code, signal});
    });
    // Standard input stays open: at its end the game would quit by itself, and a kill delayed by a
    // few milliseconds after one of the last replies could come too late.
    child.stdin.write(input);
  });
}

// The save document the store file holds: {doc} when readable, {missing} or {torn: why}.
function storedDocument(folder) {
  const file = path.join(folder, kStoreFile);
  let text;
  try {
    text = fs.readFileSync(file, 'utf8');
  } catch (e) {
    return e.code === 'ENOENT' ? {missing: true} : {torn: `${kStoreFile} cannot be read: ${e.message}`};
  }
  try {
    const values = JSON.parse(text);
    if (typeof values[kSaveKey] !== 'string') return {torn: `${kStoreFile} has no ${kSaveKey}`};
    return {doc: canonical(parseExact(values[kSaveKey]))};
  } catch (e) {
    return {torn: `${kStoreFile} is torn (${text.length} bytes): ${e.message}`};
  }
}

const kLoadProblems = /could not be read|cannot be read|is empty|restored from|is missing/;

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const random = makeRandom(args.seed);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'timesduel-kill-'));
  const failures = [];
  let expected = null;  // the document the next start must load; null before the first save
  let saves = 0, midSave = 0, startedBattles = 0;

  for (let kill = 1; kill <= args.count && failures.length === 0; ++kill) {
    const fail = (what) => failures.push(`kill ${kill} (seed ${args.seed}): ${what}`);

    // A start without the bot shows what was loaded: the document is read on the first frame.
    if (expected !== null) {
      const check = await run(args.bin, ['--headless', '--seed', '1', '--data-dir', folder], 'frames 1\nstate\n',
                              (n) => n >= 2);
      const state = check.replies.length >= 2 ? parseExact(check.replies[1]) : null;
      if (!state || !state.ok) {
        fail(`the restarted game gave no state (${check.replies.length} replies; ${check.stderr.trim()})`);
        break;
      }
      // A start counts itself as a session before anything else; the rest is as saved.
      const saved = JSON.parse(expected);
      saved.totalSessionCount += 1;
      if (canonical(state.data) !== canonical(saved)) {
        fail(`the restarted game loaded another document than the last one written:\n  loaded ${canonical(state.data)}\n  saved  ${canonical(saved)} (its session count one up)`);
        break;
      }
      const problem = check.stderr.split('\n').find((l) => kLoadProblems.test(l));
      if (problem) {
        fail(`the restart reported a damaged store: ${problem}`);
        break;
      }
    }

    // The bot plays while the game saves again and again; it dies after a random number of replies
    // and a random fraction of a millisecond or a few, so that many kills land inside a save.
    let input = '';
    for (let c = 0; c < kCycles; ++c) input += `tick ${random(0.1, 4).toFixed(3)}\npause\nstate\nresume\n`;
    const killAfter = Math.floor(random(1, kCycles * 4));
    const delayMs = random(0, 1) < 0.5 ? 0 : random(0, 3);
    const seed = String(args.seed * 1000 + kill);
    const play = await run(args.bin, ['--headless', '--seed', seed, '--data-dir', folder, '--bot', '0.85:0.4'], input,
                           (n) => (n >= killAfter ? (delayMs === 0 ? true : delayMs) : false));
    if (play.signal !== 'SIGKILL') {
      fail(`the game ended by itself (status ${play.code}, signal ${play.signal}): ${play.stderr.trim().slice(-400)}`);
      break;
    }

    // Every document acknowledged by a pause in this run, in order.
    const acked = expected === null ? [] : [expected];
    for (let r = 0; r + 2 < play.replies.length; r += 4) {
      const pause = JSON.parse(play.replies[r + 1]);
      if (!pause.ok) {
        fail(`pause failed: ${play.replies[r + 1]}`);
        break;
      }
      const state = parseExact(play.replies[r + 2]);
      acked.push(canonical(state.data));
      ++saves;
      startedBattles = state.data.battleStartedCount;
    }
    if (failures.length) break;

    const stored = storedDocument(folder);
    const last = acked.length ? acked[acked.length - 1] : null;
    if (stored.torn) {
      fail(stored.torn);
    } else if (stored.missing) {
      if (last !== null) fail(`${kStoreFile} is gone although a save was acknowledged`);
    } else if (stored.doc === last) {
      expected = last;
    } else if (acked.includes(stored.doc)) {
      fail('the store holds an older save than the last one acknowledged');
    } else {
      // Written completely but killed before its reply: the newer document must be the one loaded.
      expected = stored.doc;
      ++midSave;
    }
  }

  if (failures.length === 0 || !args.keep) fs.rmSync(folder, {recursive: true, force: true});
  else console.log(`the data folder is kept in ${folder}`);
  const survived = failures.length === 0 ? args.count : Number(failures[0].match(/^kill (\d+)/)[1]) - 1;
  console.log(`kills survived: ${survived} of ${args.count}; ${saves} saves acknowledged, ` +
              `${midSave} kills after a save was written but before its reply, ${startedBattles} battles started in the save`);
  for (const f of failures) console.log(`FAIL ${f}`);
  process.exit(failures.length === 0 ? 0 : 1);
}

main();
