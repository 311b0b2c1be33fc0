// Reference pictures of the page on a phone (390 x 844 at three device pixels): every tutorial
// page, a battle while blows land, the lobby and the fighter collection. Not a test: it only
// writes PNGs, for scripts/shots.
//   node web/tests/shots.mjs SITE_DIR OUT_DIR
import fs from 'node:fs';
import path from 'node:path';

import {startServer} from '../static-server.mjs';
import {command, kPhone, launchBrowser, playUntil, press, pressable, shown, state, tutorialButton, waitReady} from './GamePage.mjs';

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node web/tests/shots.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}

async function snap(page, name) {
  await page.waitForTimeout(150);
  await page.screenshot({path: path.join(out, `phone-${name}.png`)});
}

async function tickUntil(page, done, limit) {
  for (let t = 0; t < limit; t += 0.1) {
    const s = await state(page);
    if (done(s)) return s;
    await command(page, 'tick 0.1');
  }
  throw new Error('shots: the page never got where it was driven');
}

async function run() {
  fs.mkdirSync(out, {recursive: true});
  const {server, url} = await startServer(site);
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext(kPhone);
    const page = await context.newPage();
    await page.goto(url, {waitUntil: 'load'});
    await waitReady(page, 'shots');
    for (let i = 0; i < 4; ++i) {
      await tickUntil(page, (s) => pressable(s, tutorialButton(i)), 30);
      await snap(page, `tutorial-${i + 1}`);
      await press(page, tutorialButton(i), 'touch');
    }
    // The first task of the tutorial battle, then a few blows into it.
    await tickUntil(page, (s) => pressable(s, 'UI_BattlePanel.btns[0]'), 30);
    await snap(page, 'battle-task');
    let s = await state(page);
    await press(page, `UI_BattlePanel.btns[${s.battle.RightAnswerId}]`, 'touch');
    await snap(page, 'battle-answered');
    await command(page, 'tick 1.6');
    await snap(page, 'battle-blows');
    await command(page, 'tick 0.5');
    await snap(page, 'battle-between-tasks');
    s = await playUntil(page, (x) => shown(x, 'Lobby') && !shown(x, 'Loading') && pressable(x, 'UI_LobbyPanel.startBtn'), 400,
                        'the lobby');
    await snap(page, 'lobby');
    await press(page, 'TabBtn[Fighters].btn', 'touch');
    await command(page, 'tick 0.5');
    await snap(page, 'collection');
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
}

run().then(() => process.exit(0), (e) => {
  console.error(`shots: ${e.message}`);
  process.exit(1);
});
