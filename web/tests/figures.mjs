// The web build's figures, measured in one run and printed with their goals:
// - the download of a fresh load (page, game, manifest, icons and what the service worker
//   fetches to work offline), as gzip-compressed bytes over the wire;
// - the time from navigation to the first drawn frame, on a phone-sized page (median of 3);
// - the wasm memory at its peak during a battle (the tutorial battle, played through).
//   node web/tests/figures.mjs SITE_DIR      (scripts/bench --web builds and runs it)
import fs from 'node:fs';
import path from 'node:path';

import {startServer} from '../static-server.mjs';
import {kPhone, launchBrowser, playUntil, pressable, shown, waitReady} from './GamePage.mjs';

const kGoalDownloadBytes = 400 * 1024;
const kGoalFirstFrameMs = 1000;
const kGoalHeapBytes = 32 * 1024 * 1024;
const kLoads = 3;

async function freshLoad(browser, url, sent) {
  sent.length = 0;
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  await page.goto(url, {waitUntil: 'load'});
  await waitReady(page, 'fresh page');
  // The offline copy is part of a fresh load: wait until the worker has it.
  await page.evaluate(() => navigator.serviceWorker?.ready);
  await page.waitForTimeout(300);
  const firstFrameMs = await page.evaluate(() => window.timesduel.firstFrameMs);
  return {context, page, firstFrameMs, responses: [...sent]};
}

async function run(site) {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`no built page in ${site}; build the web preset first`);
  const sent = [];
  const {server, url} = await startServer(site, {onSend: (r) => sent.push(r)});
  const browser = await launchBrowser();
  try {
    const loads = [];
    for (let i = 0; i < kLoads; ++i) {
      const load = await freshLoad(browser, url, sent);
      loads.push(load);
      if (i + 1 < kLoads) await load.context.close();
    }
    const {page, responses} = loads[loads.length - 1];
    const download = responses.reduce((sum, r) => sum + r.bytes, 0);
    const times = loads.map((l) => l.firstFrameMs).sort((a, b) => a - b);
    const firstFrame = times[Math.floor(times.length / 2)];

    await playUntil(page, (s) => shown(s, 'Lobby') && pressable(s, 'UI_LobbyPanel.startBtn'), 400, 'the tutorial battle');
    const heap = await page.evaluate(() => window.timesduel.heapBytes());
    await loads[loads.length - 1].context.close();

    const kb = (n) => (n / 1024).toFixed(1) + ' KB';
    const rows = responses.map((r) => `    ${String(r.status).padEnd(4)}${kb(r.bytes).padStart(10)}  ${r.path}${r.status === 304 ? ' (unchanged, revalidated)' : r.gzip ? '' : ' (not compressed)'}`);
    const results = [
      ['download of a fresh load (gzip)', kb(download), 'at most ' + kb(kGoalDownloadBytes), download <= kGoalDownloadBytes],
      ['navigation to the first frame', firstFrame.toFixed(0) + ' ms (of ' + times.map((t) => t.toFixed(0)).join(', ') + ')',
       'at most ' + kGoalFirstFrameMs + ' ms', firstFrame <= kGoalFirstFrameMs],
      ['wasm memory at its peak in a battle', (heap / 1048576).toFixed(1) + ' MB', 'at most ' + kGoalHeapBytes / 1048576 + ' MB',
       heap <= kGoalHeapBytes],
    ];
    console.log('Web build figures (one run):');
    for (const [what, value, goal, met] of results) console.log(`  ${what}: ${value}   goal ${goal}: ${met ? 'met' : 'MISSED'}`);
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
