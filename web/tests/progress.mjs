// The progress panel in headless Chromium on a phone-sized page: a returning player with a
// practice record in the page's storage opens the panel from the lobby's chart by a tap, taps a
// fact to read it, downloads the record as practice.csv and closes the panel back to the lobby.
// A screenshot of the panel lands next to the site.
//   node web/tests/progress.mjs SITE_DIR
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {startServer} from '../static-server.mjs';
import {command, kPhone, launchBrowser, playUntil, press, pressable, runTest, shown, state, waitReady,
        watchPage} from './GamePage.mjs';

const kWatchdogMs = 90000;
const problems = [];
const here = path.dirname(fileURLToPath(import.meta.url));

function check(condition, what) {
  if (!condition) problems.push(what);
  return condition;
}

// A player past the tutorial, with a few facts answered: 3 x 7 known, 2 x 5 missed.
function storedGame() {
  const save = JSON.parse(fs.readFileSync(path.join(here, '../../tests/data/fixtures/fresh_save.json'), 'utf8'));
  save.isTutorialDone = true;
  const practice = {
    version: 1,
    facts: [[3, 7, 3, 3, 0, 0, 1200, [1200, 1500, 1300], [1200, 1500, 1300]], [2, 5, 1, 0, 1, 0, -1, [], [-1]]],
    days: [['2026-12-23', 4, 3]],
  };
  return {save: JSON.stringify(save), practice: JSON.stringify(practice)};
}

async function run(site) {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`no built page in ${site}; build the web preset first`);
  const {server, url} = await startServer(site);
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({...kPhone, acceptDownloads: true});
    const stored = storedGame();
    await context.addInitScript((s) => {
      if (localStorage.getItem('timesduel/saveSlotID') !== null) return;
      localStorage.setItem('timesduel/saveSlotID', s.save);
      localStorage.setItem('timesduel/practice', s.practice);
    }, stored);
    const page = await context.newPage();
    watchPage(page, problems, 'progress');
    page.on('console', (m) => {
      if (/^(Error|Exception|Assert):/.test(m.text())) problems.push(`progress: game log: ${m.text()}`);
    });
    await page.goto(url, {waitUntil: 'load'});
    await waitReady(page, 'page with a stored game');
    let s = await playUntil(page, (x) => shown(x, 'Lobby') && !shown(x, 'Loading') &&
                                         pressable(x, 'UI_LobbyPanel.progressBtn'), 30, 'the lobby');
    check(s.practice.facts.length === 2, `the stored record did not load: ${JSON.stringify(s.practice).slice(0, 200)}`);

    await press(page, 'UI_LobbyPanel.progressBtn', 'touch', s);
    s = await state(page);
    if (!check(shown(s, 'Progress'), 'a tap on the chart did not open the progress panel')) return;
    check(s.controls['UI_ProgressPanel.masteredTxt'].text === '1/45',
          `mastered shows "${s.controls['UI_ProgressPanel.masteredTxt'].text}", not 1/45`);
    check(s.controls['UI_ProgressPanel.practiseTxts[0]'].text === '2 × 5',
          `the first fact to practise is "${s.controls['UI_ProgressPanel.practiseTxts[0]'].text}", not 2 × 5`);
    await page.waitForTimeout(200);
    await page.screenshot({path: path.join(path.dirname(path.resolve(site)), 'progress-phone.png')});

    // 3 x 7: the third row, the seventh column of the 9 x 9 grid.
    await press(page, `UI_ProgressPanel.cells[${2 * 12 + 6}]`, 'touch', s);
    s = await state(page);
    check(s.controls['UI_ProgressPanel.detailTxt'].text.startsWith('3 × 7 = 21:  mastered, asked 3'),
          `a tap on 3 x 7 shows "${s.controls['UI_ProgressPanel.detailTxt'].text}"`);

    const [download] = await Promise.all([page.waitForEvent('download', {timeout: 10000}),
                                          press(page, 'UI_ProgressPanel.exportBtn', 'mouse', s)]);
    check(download.suggestedFilename() === 'practice.csv', `the download is called ${download.suggestedFilename()}`);
    const csv = fs.readFileSync(await download.path(), 'utf8');
    const lines = csv.split('\n');
    check(lines[0] === 'a,b,asked,right,wrong,timedOut,bestSeconds,medianSeconds,state,lastAnswers' &&
              lines.includes('3,7,3,3,0,0,1.20,1.30,mastered,right 1.20 right 1.50 right 1.30') &&
              lines.includes('2026-12-23,4,3'),
          `the downloaded CSV: ${csv.slice(0, 300)}`);
    s = await state(page);
    check(s.controls['UI_ProgressPanel.exportTxt'].text === 'Downloaded practice.csv',
          `after the export the panel says "${s.controls['UI_ProgressPanel.exportTxt'].text}"`);

    await press(page, 'UI_ProgressPanel.closeBtn', 'touch', s);
    s = await state(page);
    check(!shown(s, 'Progress') && shown(s, 'Lobby') && pressable(s, 'UI_LobbyPanel.startBtn'),
          `closing did not go back to the lobby: ${JSON.stringify(s.panels)}`);
    // The record goes to the page's storage with the save when the page is hidden.
    const paused = await command(page, 'pause');
    const kept = await page.evaluate(() => localStorage.getItem('timesduel/practice'));
    check(paused.ok === true && JSON.parse(kept).facts.length === 2, `the record in storage after a pause: ${kept}`);
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
}

runTest('web progress', 'progress.mjs', run, problems, kWatchdogMs);
