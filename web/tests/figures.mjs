// The web build's figures, measured in one run and printed with their goals:
// - the download of a fresh load (page, game, manifest, icons and what the service worker
//   fetches to work offline), as gzip-compressed bytes over the wire;
// - the time from navigation to the first drawn frame, on a phone-sized page (median of 3), and
//   with the CPU slowed four times as for a mid-range phone (median of 5), with where the slowed
//   start-up goes (the download and compiling, the WebGL context, the renderer's fonts and
//   shaders, building the scene, the first frame's logic, working out its drawing, and drawing it);
// - the same download compressed with brotli, for a server that offers it;
// - the wasm memory at its peak during a battle (the tutorial battle, played through).
//   node web/tests/figures.mjs SITE_DIR      (scripts/bench --web builds and runs it)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {startServer} from '../static-server.mjs';
import {kPhone, launchBrowser, playUntil, pressable, shown, waitReady} from './GamePage.mjs';

const kGoalDownloadBytes = 300 * 1024;
const kGoalFirstFrameMs = 1000;
const kGoalSlowedFirstFrameMs = 600;
const kGoalHeapBytes = 32 * 1024 * 1024;
const kLoads = 3;
const kSlowedLoads = 5;
const kSlowdown = 4;

// The start-up's steps, each from the end of the one before: the marks the game puts on the
// page's timeline (WebPage::MarkStartStep), after the game's download.
const kStartSteps = [
  ['download', null], ['compile and start', 'td:main'], ['WebGL context', 'td:canvas'], ['fonts and shaders', 'td:renderer'], ['scene', 'td:scene'],
  ['first frame: logic', 'td:update'], ['first frame: draw list', 'td:build'], ['first frame: GL', null],
];

async function startSteps(page) {
  return page.evaluate(() => {
    const at = {};
    for (const m of performance.getEntriesByType('mark')) at[m.name] = m.startTime;
    const wasm = performance.getEntriesByType('resource').find((r) => r.name.endsWith('.wasm'));
    return {at, downloaded: wasm ? wasm.responseEnd : 0, first: window.timesduel.firstFrameMs};
  });
}

function stepDurations({at, downloaded, first}) {
  let last = 0;
  return kStartSteps.map(([what, mark]) => {
    const end = what === 'download' ? downloaded : mark ? at[mark] : first;
    const ms = end - last;
    last = end;
    return [what, ms];
  });
}

async function freshLoad(browser, url, sent, slowdown = 1) {
  sent.length = 0;
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  if (slowdown > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: slowdown});
  }
  await page.goto(url, {waitUntil: 'load'});
  await waitReady(page, 'fresh page');
  const steps = await startSteps(page);
  // The offline copy is part of a fresh load: wait until the worker has it.
  await page.evaluate(() => navigator.serviceWorker?.ready);
  await page.waitForTimeout(300);
  return {context, page, firstFrameMs: steps.first, steps: stepDurations(steps), responses: [...sent]};
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// What the fresh load's files come to with brotli at its best, from the site's own files.
function brotliBytes(site, responses) {
  let sum = 0;
  for (const r of responses) {
    if (r.status !== 200) continue;
    const file = path.join(site, decodeURIComponent(r.path.split(/[?#]/, 1)[0]).replace(/\/$/, '/index.html'));
    if (!fs.existsSync(file)) continue;
    sum += zlib.brotliCompressSync(fs.readFileSync(file), {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length;
  }
  return sum;
}

async function run(site) {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`no built page in ${site}; build the web preset first`);
  const sent = [];
  const {server, url} = await startServer(site, {onSend: (r) => sent.push(r)});
  const browser = await launchBrowser();
  try {
    const slowed = [];
    for (let i = 0; i < kSlowedLoads; ++i) {
      const load = await freshLoad(browser, url, sent, kSlowdown);
      slowed.push(load);
      await load.context.close();
    }
    const loads = [];
    for (let i = 0; i < kLoads; ++i) {
      const load = await freshLoad(browser, url, sent);
      loads.push(load);
      if (i + 1 < kLoads) await load.context.close();
    }
    const {page, responses} = loads[loads.length - 1];
    const download = responses.reduce((sum, r) => sum + r.bytes, 0);
    const brotli = brotliBytes(site, responses);
    const times = loads.map((l) => l.firstFrameMs).sort((a, b) => a - b);
    const firstFrame = median(times);
    const slowedTimes = slowed.map((l) => l.firstFrameMs).sort((a, b) => a - b);
    const slowedFirstFrame = median(slowedTimes);
    const slowedSteps = kStartSteps.map(([what], i) => [what, median(slowed.map((l) => l.steps[i][1]))]);

    await playUntil(page, (s) => shown(s, 'Lobby') && pressable(s, 'UI_LobbyPanel.startBtn'), 400, 'the tutorial battle');
    const heap = await page.evaluate(() => window.timesduel.heapBytes());
    await loads[loads.length - 1].context.close();

    const kb = (n) => (n / 1024).toFixed(1) + ' KB';
    const rows = responses.map((r) => `    ${String(r.status).padEnd(4)}${kb(r.bytes).padStart(10)}  ${r.path}${r.status === 304 ? ' (unchanged, revalidated)' : r.gzip ? '' : ' (not compressed)'}`);
    const results = [
      ['download of a fresh load (gzip)', kb(download), 'at most ' + kb(kGoalDownloadBytes), download <= kGoalDownloadBytes],
      ['the same with brotli', kb(brotli), 'at most ' + kb(kGoalDownloadBytes), brotli <= kGoalDownloadBytes],
      ['navigation to the first frame', firstFrame.toFixed(0) + ' ms (of ' + times.map((t) => t.toFixed(0)).join(', ') + ')',
       'at most ' + kGoalFirstFrameMs + ' ms', firstFrame <= kGoalFirstFrameMs],
      [`the same with the CPU slowed ${kSlowdown} times`,
       slowedFirstFrame.toFixed(0) + ' ms (of ' + slowedTimes.map((t) => t.toFixed(0)).join(', ') + ')',
       'at most ' + kGoalSlowedFirstFrameMs + ' ms', slowedFirstFrame <= kGoalSlowedFirstFrameMs],
      ['wasm memory at its peak in a battle', (heap / 1048576).toFixed(1) + ' MB', 'at most ' + kGoalHeapBytes / 1048576 + ' MB',
       heap <= kGoalHeapBytes],
    ];
    console.log('Web build figures (one run):');
    for (const [what, value, goal, met] of results) console.log(`  ${what}: ${value}   goal ${goal}: ${met ? 'met' : 'MISSED'}`);
    console.log(`  the start-up slowed ${kSlowdown} times, step by step (medians):\n` +
                slowedSteps.map(([what, ms]) => `    ${what.padEnd(24)}${ms.toFixed(0).padStart(6)} ms`).join('\n'));
    console.log('  the fresh load, response by response:\n' + rows.join('\n'));
    return results.every((r) => r[3]);
  } finally {
    await browser.close();
    server.close();
  }
}

const site = process.argv[2];
if (!site) {
  console.error('usage: node figures.mjs SITE_DIR');
  process.exit(2);
}
run(site).then((met) => process.exit(met ? 0 : 1), (e) => {
  console.error(`web figures: FAILED: ${e.message}`);
  process.exit(1);
});
