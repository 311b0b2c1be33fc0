// Kills the headless game with SIGKILL at random moments while it saves over and over, some of
// them while it quits, and checks after every kill that store.json holds the last save that was
// fully written (or one newer that was being written) and store.json.bak the one before it, each a
// store the game would load: never torn, empty, missing, older or from another game; and that the
// next start loads store.json. A game that stops answering fails, as does one that quits badly.
//   node tests/kill/KillTest.mjs TIMESDUEL [--count N] [--seed S] [--reply-limit SECONDS] [--keep]
// Exits 0 when every kill was survived, 1 otherwise; prints one summary line.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {canonical, parseExact} from '../ExactJson.mjs';

const kCycles = 30;            // tick, pause (saves), state, resume: four replies each
// The runs: a third end in a quit killed while it saves, a third are killed while a pause saves,
// the rest at any moment.
const kKinds = ['quit', 'pause', 'anywhere'];
const kSpinMs = 5;             // kills sooner than this are timed by waiting, not by a timer
const kSaveKey = 'saveSlotID';
const kStoreFile = 'store.json';
const kBackupFile = 'store.json.bak';
const kTempFile = 'store.json.tmp';
const kBackupLoadEvery = 10;   // every so many kills the game restores from the backup alone
// Counters that only ever grow: a document with less of any of them than one acknowledged before
// it is older, whatever else it holds.
const kGrowing = ['totalSessionCount', 'battleStartedCount', 'battleFinishedCount', 'totalWinCount'];

function parseArgs(argv) {
  const args = {bin: null, count: 1000, seed: Date.now() % 1000000, replyLimitS: 20, keep: false};
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--count') args.count = Number(argv[++i]);
    else if (a === '--seed') args.seed = Number(argv[++i]);
    else if (a === '--reply-limit') args.replyLimitS = Number(argv[++i]);
    else if (a === '--keep') args.keep = true;
    else if (!args.bin) args.bin = a;
    else usage(`unexpected argument "${a}"`);
  }
  if (!args.bin) usage('the path of the timesduel program is missing');
  if (!Number.isInteger(args.count) || args.count < 1) usage('--count needs a whole number of at least 1');
  if (!Number.isInteger(args.seed) || args.seed < 0) usage('--seed needs a whole number of at least 0');
  if (!(args.replyLimitS > 0)) usage('--reply-limit needs a number of seconds above 0');
  return args;
}

function usage(problem) {
  console.error(`KillTest: ${problem}\nusage: node tests/kill/KillTest.mjs TIMESDUEL [--count N] [--seed S] ` +
                '[--reply-limit SECONDS] [--keep]');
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

// A reply as an object, or null when the line is not JSON at all.
function parseReply(line) {
  try {
    return parseExact(line);
  } catch {
    return null;
  }
}

// A save document as the test keeps it: its spelling to compare and its values to order by.
function documentOf(data) {
  return {text: canonical(data), data};
}

// True when `later` can have been saved after `earlier` in one game: none of its counters is lower.
function notOlder(later, earlier) {
  return kGrowing.every((k) => later.data[k] >= earlier.data[k]);
}

// What a pause or quit reply says about its save: null when it was made, else why not. The reply
// may or may not say "saved"; when it does, a healthy store must have taken the save.
function saveProblem(reply, line) {
  if (!reply || reply.ok !== true) return `it failed: ${line}`;
  if ('saved' in reply && reply.saved !== true) return `it says the save was not made: ${line}`;
  return null;
}

const nowMs = () => Number(process.hrtime.bigint()) / 1e6;

// Timers fire a millisecond late or more; a save takes about that long, so short delays are waited
// out on the spot to land anywhere inside it.
function killAfter(delayMs, kill) {
  if (delayMs >= kSpinMs) {
    setTimeout(kill, delayMs);
    return;
  }
  const end = nowMs() + delayMs;
  while (nowMs() < end) {}
  kill();
}

// Starts the program and collects its reply lines; `until` decides, after each reply, whether to
// kill it now (true) or after a short delay (a number of milliseconds). A program silent for the
// reply limit is killed too, but marked as stalled: that kill is a failure, never a survived one.
function run(bin, args, input, replyLimitMs, until) {
  return new Promise((resolve) => {
    const child = spawn(bin, args, {stdio: ['pipe', 'pipe', 'pipe']});
    const replies = [];
    const times = [];  // when each reply arrived, in milliseconds
    let pending = '';
    let stderr = '';
    let killing = false;
    let stalled = false;
    const kill = () => {
      if (!killing) {
        killing = true;
        child.kill('SIGKILL');
      }
    };
    let watchdog = null;
    const watch = () => {
      clearTimeout(watchdog);
      watchdog = setTimeout(() => {
        if (killing) return;
        stalled = true;
        kill();
      }, replyLimitMs);
    };
    watch();
    child.stdout.on('data', (chunk) => {
      pending += chunk;
      let nl;
      while ((nl = pending.indexOf('\n')) >= 0) {
        replies.push(pending.slice(0, nl));
        times.push(nowMs());
        pending = pending.slice(nl + 1);
        if (killing) continue;
        watch();
        const decision = until(replies.length);
        if (decision === true) kill();
        else if (typeof decision === 'number') killAfter(decision, kill);
      }
    });
    child.stderr.on('data', (chunk) => { stderr += chunk; });
    child.stdin.on('error', () => {});  // the program may die before it has read everything
    child.on('error', (e) => { stderr += `cannot start ${bin}: ${e.message}\n`; });
    child.on('close', (code, signal) => {
      clearTimeout(watchdog);
      resolve({replies, times, stderr, code, signal, stalled});
    });
    // Standard input stays open: at its end the game would quit by itself, and a kill delayed by a
    // few milliseconds after one of the last replies could come too late.
    child.stdin.write(input);
  });
}

function stallText(result, limitS, who = 'the game') {
  return `${who} stopped answering: nothing for ${limitS} s after ${result.replies.length} replies, ` +
         `so it was killed (${result.stderr.trim().slice(-300)})`;
}

// A store file as the game would read it: {doc} when it holds a readable save, {missing} or
// {torn: why}.
function storedDocument(folder, name) {
  const file = path.join(folder, name);
  let text;
  try {
    text = fs.readFileSync(file, 'utf8');
  } catch (e) {
    return e.code === 'ENOENT' ? {missing: true} : {torn: `${name} cannot be read: ${e.message}`};
  }
  try {
    const values = JSON.parse(text);
    if (!values || typeof values !== 'object' || Array.isArray(values)) return {torn: `${name} is not an object`};
    for (const [key, value] of Object.entries(values))
      if (typeof value !== 'string') return {torn: `${name} holds a value that is not text under ${key}`};
    if (typeof values[kSaveKey] !== 'string') return {torn: `${name} has no ${kSaveKey}`};
    const data = parseExact(values[kSaveKey]);
    if (!data || typeof data !== 'object' || kGrowing.some((k) => !Number.isInteger(data[k])))
      return {torn: `${name} holds a save without its counters: ${values[kSaveKey].slice(0, 200)}`};
    return {doc: documentOf(data)};
  } catch (e) {
    return {torn: `${name} is torn (${text.length} bytes): ${e.message}`};
  }
}

const kLoadProblems = /could not be read|cannot be read|is empty|restored from|is missing/;

// Starts the game without the bot on `folder` and returns the document it loaded (the save is read
// on the first frame) with its session count one down, as it was stored, and as it started with:
// {loaded, started, stderr}, or {problem} when the game gave no state.
async function loadedDocument(args, folder) {
  const check = await run(args.bin, ['--headless', '--seed', '1', '--data-dir', folder], 'frames 1\nstate\n',
                          args.replyLimitS * 1000, (n) => n >= 2);
  if (check.stalled) return {problem: stallText(check, args.replyLimitS, 'the restarted game')};
  const state = check.replies.length >= 2 ? parseReply(check.replies[1]) : null;
  if (!state || !state.ok || !state.data)
    return {problem: `the restarted game gave no state (${check.replies.length} replies; ${check.stderr.trim()})`};
  // A start counts itself as a session before anything else; the rest is as saved.
  const loaded = structuredClone(state.data);
  loaded.totalSessionCount -= 1;
  return {loaded: documentOf(loaded), started: documentOf(state.data), stderr: check.stderr};
}

// The bot's commands for one run: cycles of play and saving, and for a quitting run a last state
// (the document the quit saves) and the quit itself.
function playInput(random, cycles, quits) {
  let input = '';
  for (let c = 0; c < cycles; ++c) input += `tick ${random(0.1, 4).toFixed(3)}\npause\nstate\nresume\n`;
  if (quits) input += 'state\nquit\n';
  return input;
}

// The temporary file a killed save leaves, told apart from one left by an earlier kill.
function leftTemp(folder) {
  try {
    const info = fs.statSync(path.join(folder, kTempFile));
    return `${info.ino}:${info.mtimeMs}`;
  } catch {
    return null;
  }
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const random = makeRandom(args.seed);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'timesduel-kill-'));
  const failures = [];
  const stats = {saves: 0, midSave: 0, inSave: 0, quitKills: 0, quitAnswered: 0, quitsDone: 0, backups: 0, unseenBackups: 0,
                 backupLoads: 0};
  let expected = null;  // the document the next start must load; null before the first save
  let backup = null;    // the document store.json.bak held after the last kill
  let savesMade = 0;    // saves known to be complete, over every run
  let temp = null;      // the temporary file counted last
  // How long a quit and a pause take to answer, mostly their save: learnt as the runs go, so that
  // the kills aimed at a save spread over all of it on any disk.
  const answerMs = {quit: 2, pause: 2};
  const learn = (command, ms) => { answerMs[command] = 0.9 * answerMs[command] + 0.1 * ms; };
  let startedBattles = 0;

  for (let kill = 1; kill <= args.count && failures.length === 0; ++kill) {
    const fail = (what) => failures.push(`kill ${kill} (seed ${args.seed}): ${what}`);

    if (expected !== null) {
      const check = await loadedDocument(args, folder);
      if (check.problem) {
        fail(check.problem);
        break;
      }
      if (check.loaded.text !== expected.text) {
        fail(`the restarted game loaded another document than the last one written:\n  loaded ${check.loaded.text}\n  saved  ${expected.text}`);
        break;
      }
      const problem = check.stderr.split('\n').find((l) => kLoadProblems.test(l));
      if (problem) {
        fail(`the restart reported a damaged store: ${problem}`);
        break;
      }
      // Should a start save what it loaded, that save was killed too: it is the newest then.
      const after = storedDocument(folder, kStoreFile);
      if (after.doc && after.doc.text === check.started.text) {
        backup = expected;
        expected = after.doc;
        ++savesMade;
      }
    }

    // The bot plays while the game saves again and again; it dies after a random number of replies
    // and a random fraction of a millisecond or a few, or at a random moment of a pause's save (the
    // pause comes right after a tick's reply). A quitting run dies at a random moment of its quit,
    // or has quit by then.
    const kind = kKinds[Math.floor(random(0, kKinds.length))];
    const quits = kind === 'quit';
    const cycles = quits ? Math.floor(random(1, kCycles + 1)) : kCycles;  // the save is read on the first frame
    const quitState = cycles * 4 + 1;  // the reply to the state just before the quit
    const killAt = quits ? quitState
                 : kind === 'pause' ? 4 * Math.floor(random(0, kCycles)) + 1
                 : Math.floor(random(1, kCycles * 4));
    const delayMs = kind === 'anywhere' ? (random(0, 1) < 0.5 ? 0 : random(0, 3)) : random(0, 1.25 * answerMs[kind]);
    const seed = String(args.seed * 1000 + kill);
    const play = await run(args.bin, ['--headless', '--seed', seed, '--data-dir', folder, '--bot', '0.85:0.4'],
                           playInput(random, cycles, quits), args.replyLimitS * 1000,
                           (n) => (n >= killAt ? (delayMs === 0 ? true : delayMs) : false));
    if (play.stalled) {
      fail(stallText(play, args.replyLimitS));
      break;
    }
    const quitReplied = quits && play.replies.length > quitState;
    if (play.signal !== 'SIGKILL' && !(quitReplied && play.code === 0)) {
      fail(`the game ended by itself (status ${play.code}, signal ${play.signal}): ${play.stderr.trim().slice(-400)}`);
      break;
    }
    const session = (expected === null ? 0 : expected.data.totalSessionCount) + 1;
    const ofThisRun = (doc) => doc.data.totalSessionCount === session;

    // Every document acknowledged by a pause in this run, in order, and by the quit.
    const acked = expected === null ? [] : [expected];
    for (let r = 0; r + 2 < play.replies.length && r < cycles * 4; r += 4) {
      const problem = saveProblem(parseReply(play.replies[r + 1]), play.replies[r + 1]);
      if (problem) {
        fail(`a pause was not saved: ${problem}`);
        break;
      }
      const state = parseReply(play.replies[r + 2]);
      if (!state || !state.data) {
        fail(`a state after a pause is not JSON: ${play.replies[r + 2].slice(0, 200)}`);
        break;
      }
      acked.push(documentOf(state.data));
      ++stats.saves;
      ++savesMade;
      startedBattles = state.data.battleStartedCount;
      learn('pause', play.times[r + 1] - play.times[r]);
    }
    if (failures.length) break;
    if (quitReplied) {
      const problem = saveProblem(parseReply(play.replies[quitState]), play.replies[quitState]);
      const state = parseReply(play.replies[quitState - 1]);
      if (problem || !state || !state.data) {
        fail(`the quit was not saved: ${problem || 'the state before it is not JSON'}`);
        break;
      }
      acked.push(documentOf(state.data));
      ++savesMade;
      learn('quit', play.times[quitState] - play.times[quitState - 1]);
    }
    if (quits && play.signal === 'SIGKILL' && !quitReplied && play.replies.length === quitState) {
      ++stats.quitKills;
      answerMs.quit *= 1.1;  // it took longer than that kill's delay; only a quit that answers says how long
    }
    if (quitReplied) ++stats[play.signal === 'SIGKILL' ? 'quitAnswered' : 'quitsDone'];
    const leftover = leftTemp(folder);
    if (leftover !== null && leftover !== temp) ++stats.inSave;
    temp = leftover;

    // store.json: the last save acknowledged, or one newer that was written but not yet answered.
    const stored = storedDocument(folder, kStoreFile);
    const last = acked.length ? acked[acked.length - 1] : null;
    if (stored.torn) {
      fail(stored.torn);
      break;
    } else if (stored.missing) {
      if (last !== null) fail(`${kStoreFile} is gone although a save was acknowledged`);
      continue;
    } else if (last !== null && stored.doc.text === last.text) {
      expected = last;
    } else if (acked.some((d) => d.text === stored.doc.text)) {
      fail(`the store holds an older save than the last one acknowledged (save ${acked.findIndex((d) => d.text === stored.doc.text)} of ${acked.length}, a run killed ${kind === 'anywhere' ? 'anywhere' : `in a ${kind}`}, cycles ${cycles}, ${play.replies.length} replies, status ${play.code} ${play.signal}):\n  stored ${stored.doc.text}\n  last   ${last.text}`);
      break;
    } else if (quitReplied) {
      fail(`the game quit, but ${kStoreFile} does not hold the document it quit with:\n  stored ${stored.doc.text}\n  quit   ${last.text}`);
      break;
    } else if (!ofThisRun(stored.doc) || (last !== null && !notOlder(stored.doc, last))) {
      fail(`${kStoreFile} holds a document this game never had:\n  stored ${stored.doc.text}\n  acked  ${last && last.text}`);
      break;
    } else {
      // Written completely but killed before its reply: the newer document must be the one loaded.
      expected = stored.doc;
      ++stats.midSave;
      ++savesMade;
    }

    // store.json.bak: what store.json held before its last replacement. That is a document seen
    // before, or one this run saved and replaced again before anything answered for it; either way
    // no newer than store.json and no older than the backup before.
    const kept = storedDocument(folder, kBackupFile);
    if (kept.torn) {
      fail(kept.torn);
      break;
    }
    if (kept.missing) {
      if (savesMade >= 2) fail(`${kBackupFile} is gone although ${kStoreFile} has been replaced`);
      continue;
    }
    ++stats.backups;
    if (!notOlder(expected, kept.doc) || (backup !== null && !notOlder(kept.doc, backup))) {
      fail(`${kBackupFile} holds a document out of order:\n  backup ${kept.doc.text}\n  store  ${expected.text}`);
      break;
    }
    if (![backup, ...acked, expected].some((d) => d !== null && d.text === kept.doc.text)) {
      if (!ofThisRun(kept.doc) || (acked.length && !notOlder(kept.doc, acked[0]))) {
        fail(`${kBackupFile} holds a document this game never had:\n  backup ${kept.doc.text}`);
        break;
      }
      ++stats.unseenBackups;
    }
    backup = kept.doc;

    // Now and then the game itself reads the backup, alone in a folder, as it would were
    // store.json lost: it must restore exactly that document.
    if (kill % kBackupLoadEvery === 0) {
      const alone = fs.mkdtempSync(path.join(os.tmpdir(), 'timesduel-kill-backup-'));
      fs.copyFileSync(path.join(folder, kBackupFile), path.join(alone, kBackupFile));
      const check = await loadedDocument(args, alone);
      fs.rmSync(alone, {recursive: true, force: true});
      if (check.problem) {
        fail(`starting from ${kBackupFile} alone: ${check.problem}`);
        break;
      }
      if (check.loaded.text !== backup.text || !/restored from/.test(check.stderr)) {
        fail(`a start with only ${kBackupFile} did not restore it:\n  loaded ${check.loaded.text}\n  backup ${backup.text}\n  ${check.stderr.trim()}`);
        break;
      }
      ++stats.backupLoads;
    }
  }

  if (failures.length === 0 || !args.keep) fs.rmSync(folder, {recursive: true, force: true});
  else console.log(`the data folder is kept in ${folder}`);
  const survived = failures.length === 0 ? args.count : Number(failures[0].match(/^kill (\d+)/)[1]) - 1;
  console.log(`kills survived: ${survived} of ${args.count}; ${stats.saves} saves acknowledged, ` +
              `${stats.inSave} kills inside a save (its temporary file left), ` +
              `${stats.midSave} after a save was written but before its reply, ` +
              `${stats.quitKills} during a quit before its reply, ${stats.quitAnswered} after it, ` +
              `${stats.quitsDone} quits finished first; ` +
              `${stats.backups} backups checked (${stats.unseenBackups} holding a save never answered for, ` +
              `${stats.backupLoads} loaded by the game alone), ` +
              `${startedBattles} battles started in the save`);
  for (const f of failures) console.log(`FAIL ${f}`);
  process.exit(failures.length === 0 ? 0 : 1);
}

main();
