// The whole path of a player in headless Chromium, on a phone-sized page: a fresh start plays
// the tutorial battle by tapping where the state puts the controls, reaches the lobby, buys a
// booster, saves when the page is hidden (a reload then, with nothing written on the way out,
// keeps that progress), switches sound on, plays a second battle with it and leaves it through
// the settings; a reload shows the same lobby, and with the network cut a reload still starts
// the game. Storage that is full or refused is reported once on the game's log, however often
// it fails, and stops nothing. No console error anywhere. Screenshots of the lobby and a battle
// land next to the site.
//   node web/tests/e2e.mjs SITE_DIR
import fs from 'node:fs';
import path from 'node:path';

import {startServer} from '../static-server.mjs';
import {canvasGeometry, command, kPhone, launchBrowser, pageRect, playUntil, press, pressable, shown, state,
        runTest, waitReady, watchPage} from './GamePage.mjs';

const kWatchdogMs = 150000;
const kBattleLimit_s = 400;
const problems = [];
const started = Date.now();
let last = started;
// Where the time goes, for keeping this test short.
function phase(name) {
  if (process.env.TD_E2E_TIMES) console.log(`${name}: ${((Date.now() - last) / 1000).toFixed(1)} s`);
  last = Date.now();
}

function check(condition, what) {
  if (!condition) problems.push(what);
  return condition;
}

const inLobby = (s) => shown(s, 'Lobby') && !shown(s, 'Loading') && pressable(s, 'UI_LobbyPanel.startBtn');

// The save as the page's storage holds it, or null.
function storedSave(page) {
  return page.evaluate(() => {
    const text = localStorage.getItem('timesduel/saveSlotID');
    try { return text === null ? null : JSON.parse(text); } catch { return 'unreadable: ' + text.slice(0, 80); }
  });
}

function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function buyBooster(page) {
  const name = 'Booster[Health].btn';
  // The tutorial's reward buys nothing yet: three hours away bring the offline income first.
  const reward = 'Booster[Coins].offlineRewardBtn';
  await command(page, 'clock 3');
  await command(page, 'tick 1');
  let s = await state(page);
  if (!check(pressable(s, reward), `no offline reward to claim after three hours away`)) return;
  const coinsBefore = s.data.coins;
  await press(page, reward, 'touch', s);
  s = await state(page);
  if (!check(s.data.coins > coinsBefore, `claiming the offline reward: coins ${coinsBefore} -> ${s.data.coins}`)) return;
  if (!check(name in s.controls, `the lobby has no ${name}`)) return;
  const level = () => s.data.boosterSaves.find((b) => b.BoosterType === 0)?.Level;
  const before = {coins: s.data.coins, level: level()};
  if (!check(pressable(s, name), `${name} cannot be pressed in the lobby after the tutorial (coins ${s.data.coins})`)) return;
  await press(page, name, 'mouse', s);
  s = await state(page);
  check(level() === before.level + 1 && s.data.coins < before.coins,
        `buying the health booster: level ${before.level} -> ${level()}, coins ${before.coins} -> ${s.data.coins}`);
}

// A range field: a tap raises the page's numeric input over it with the number selected, and typing
// with the keyboard's confirm key sets the lower bound; a phone's number pad may have no confirm key,
// so the game's own OK key under the field sets the upper bound.
async function setRangeThroughTheKeyboard(page) {
  const name = 'UI_LobbyPanel.inputMin';
  let s = await state(page);
  if (!check(name in s.controls, `the lobby has no ${name}`)) return;
  await press(page, name, 'touch', s);
  const entry = await page.evaluate(() => {
    const e = document.getElementById('text-entry');
    const r = e.getBoundingClientRect();
    return {hidden: e.hidden, focused: document.activeElement === e, mode: e.inputMode, x: r.x, y: r.y, width: r.width,
            height: r.height, selected: e.selectionStart === 0 && e.selectionEnd === e.value.length && e.value.length > 0};
  });
  check(entry.selected, `range field: the number is not selected when the input comes up: ${JSON.stringify(entry)}`);
  const want = pageRect(await canvasGeometry(page), s.controls[name].rect);
  check(!entry.hidden && entry.focused && entry.mode === 'numeric', `range field: no numeric input: ${JSON.stringify(entry)}`);
  check(['x', 'y', 'width', 'height'].every((k) => Math.abs(entry[k] - want[k]) <= 1.5),
        `range field: the input ${JSON.stringify(entry)} is not over the field ${JSON.stringify(want)}`);
  await page.keyboard.press('Control+A');
  await page.keyboard.type('3');
  await page.keyboard.press('Enter');
  await command(page, 'frames 1');
  s = await state(page);
  check(s.data.min === 3 && s.controls[name].text === '3', `range field: typing 3 gave min ${s.data.min}, "${s.controls[name].text}"`);
  check(await page.evaluate(() => document.getElementById('text-entry').hidden), 'range field: the input stayed after the confirm key');

  const max = 'UI_LobbyPanel.inputMax', ok = 'UI_LobbyPanel.confirmBtn';
  s = await state(page);
  check(!s.controls[ok].active, 'range field: the OK key shows while no field is edited');
  await press(page, max, 'touch', s);
  s = await state(page);
  if (!check(pressable(s, ok), `range field: no OK key under the field a finger edits: ${JSON.stringify(s.controls[ok])}`)) return;
  await page.keyboard.type('40');
  await press(page, ok, 'touch', s);
  s = await state(page);
  check(s.data.max === 40 && s.controls[max].text === '40', `range field: typing 40 and OK gave max ${s.data.max}, "${s.controls[max].text}"`);
  check(!s.controls[ok].active, 'range field: the OK key stayed after it was pressed');
  check(await page.evaluate(() => document.getElementById('text-entry').hidden), 'range field: the input stayed after the OK key');
}

async function playerPath(browser, url, site, shots) {
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  watchPage(page, problems, 'player');
  // The game's own log goes to console.log; an Error or Warning there is a fault on this path,
  // except the one that says sound waits for the first tap, as browsers make it.
  const expected = /^Warning: sound: the browser holds sound back until the first tap or key/;
  page.on('console', (m) => {
    if (/^(Error|Warning|Exception|Assert):/.test(m.text()) && !expected.test(m.text())) problems.push(`player: game log: ${m.text()}`);
  });
  await page.goto(url, {waitUntil: 'load'});
  await waitReady(page, 'fresh page');

  // The tutorial battle, tapped through, into the lobby.
  let s = await playUntil(page, inLobby, kBattleLimit_s, 'the lobby after the tutorial battle');
  check(s.data.isTutorialDone === true && s.data.coins > 0, `after the tutorial: ${JSON.stringify(s.data).slice(0, 200)}`);
  phase('tutorial battle');
  // Earned progress is in storage at once, with no pause or quit on the way.
  const earned = await storedSave(page);
  check(earned && earned.coins === s.data.coins && earned.isTutorialDone === true &&
        earned.battleFinishedCount === s.data.battleFinishedCount,
        `the tutorial's rewards are not in storage before any pause: ${JSON.stringify(earned)?.slice(0, 200)}`);
  await page.waitForTimeout(200);
  await page.screenshot({path: path.join(shots, 'e2e-lobby.png')});
  await buyBooster(page);
  await setRangeThroughTheKeyboard(page);

  // Hidden is the app's pause, which saves.
  s = await state(page);
  await setHidden(page, true);
  const saved = await storedSave(page);
  check(saved && saved.coins === s.data.coins && saved.rank === s.data.rank && saved.isTutorialDone === true,
        `hiding the page did not save the lobby's data: ${JSON.stringify(saved)?.slice(0, 200)}`);
  // A phone may end a hidden page without another event: the reload finds what hiding wrote, and
  // nothing the page would write on its way out.
  await page.evaluate(() => { Storage.prototype.setItem = function () {}; });
  await page.reload({waitUntil: 'load'});
  await waitReady(page, 'page reloaded after hiding');
  const hidden = s.data;
  s = await playUntil(page, inLobby, 30, 'the lobby after hiding and a reload');
  const progress = (d) => JSON.stringify([d.coins, d.rank, d.rankExp, d.min, d.max, d.boosterSaves, d.isTutorialDone]);
  check(progress(s.data) === progress(hidden),
        `after hiding and a reload: ${progress(s.data)}; when hidden: ${progress(hidden)}`);

  // Music and sound switched on in the lobby's settings: the second battle plays with sound.
  await press(page, 'UI_LobbyPanel.settingsBtn', 'touch');
  s = await playUntil(page, (x) => pressable(x, 'UI_SettingsPanel.sfxToggle'), 10, 'the settings panel in the lobby');
  for (const name of ['UI_SettingsPanel.bgmToggle', 'UI_SettingsPanel.sfxToggle']) {
    if (!s.controls[name].isOn) await press(page, name, 'touch');
    s = await state(page);
  }
  check(s.data.isBgmOn === true && s.data.isSfxOn === true, `the switches did not turn on: ${JSON.stringify(s.sound)}`);
  await press(page, 'UI_SettingsPanel.closeBtn', 'touch');

  // A second battle, played with sound for a few blows, then left through the settings panel.
  await press(page, 'UI_LobbyPanel.startBtn', 'mouse');
  s = await playUntil(page, (x) => shown(x, 'Battle') && pressable(x, 'UI_BattlePanel.btns[0]'), 60, 'the second battle');
  const effectsBefore = s.sound.effectsStarted;
  s = await playUntil(page, (x) => x.sound.effectsStarted >= 12 && pressable(x, 'UI_BattlePanel.btns[0]'), 60,
                      'blows with sound on');
  check(s.sound.effectsStarted > effectsBefore && s.sound.music !== '',
        `the battle made no sound: ${JSON.stringify(s.sound)}`);
  await page.waitForTimeout(200);
  await page.screenshot({path: path.join(shots, 'e2e-battle.png')});
  await press(page, 'UI_BattlePanel.settingsBtn', 'touch');
  s = await playUntil(page, (x) => pressable(x, 'UI_SettingsPanel.goToLobbyBtn'), 10, 'the settings panel in battle');
  await press(page, 'UI_SettingsPanel.goToLobbyBtn', 'mouse', s);
  s = await playUntil(page, (x) => pressable(x, 'UI_SettingsPanel.confirmLeaveBtn'), 10, 'the question before leaving');
  await press(page, 'UI_SettingsPanel.confirmLeaveBtn', 'touch', s);
  s = await playUntil(page, inLobby, 30, 'the lobby after leaving the battle');
  phase('second battle');
  const kept = {coins: s.data.coins, rank: s.data.rank, rankExp: s.data.rankExp};

  // A reload (the page going away is the app quitting, which saves) comes back to the same lobby.
  await page.reload({waitUntil: 'load'});
  await waitReady(page, 'reloaded page');
  s = await playUntil(page, inLobby, 30, 'the lobby after a reload');
  check(s.data.coins === kept.coins && s.data.rank === kept.rank && s.data.rankExp === kept.rankExp,
        `after a reload: coins ${s.data.coins}, rank ${s.data.rank}, exp ${s.data.rankExp}; before ${JSON.stringify(kept)}`);
  check(s.controls['UI_LobbyPanel.coinsTxt'] === undefined || s.controls['UI_LobbyPanel.coinsTxt'].text.includes(String(kept.coins)),
        `the lobby shows coins "${s.controls['UI_LobbyPanel.coinsTxt']?.text}", not ${kept.coins}`);

  phase('reload');
  // Offline: the service worker has the build, so a reload without network still starts.
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null, null,
                             {timeout: 10000}).catch(() => problems.push('no service worker controls the page'));
  const build = fs.readFileSync(path.join(site, 'build.txt'), 'utf8').trim();
  const caches = await page.evaluate(() => caches.keys());
  check(caches.length === 1 && caches[0] === 'timesduel-' + build, `the offline cache is ${caches}, not this build's (${build})`);
  await context.setOffline(true);
  check(await page.evaluate(() => navigator.onLine === false), 'the network was not cut');
  await page.reload({waitUntil: 'load'});
  await waitReady(page, 'reloaded page without network');
  s = await playUntil(page, inLobby, 30, 'the lobby offline');
  check(s.data.coins === kept.coins, `offline: coins ${s.data.coins}, not ${kept.coins}`);
  await context.setOffline(false);
  await page.waitForTimeout(300);
  await context.close();
  phase('offline');
}

// Storage that refuses writes (full) or any access (private browsing, blocked): the game plays,
// and says so on its log (console.log, as every log entry), never as a page fault.
async function refusedStorage(browser, url, label, breakStorage, expected) {
  const context = await browser.newContext(kPhone);
  await context.addInitScript(breakStorage);
  const page = await context.newPage();
  watchPage(page, problems, label);
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  await page.goto(url, {waitUntil: 'load'});
  await waitReady(page, label);
  // Every pause tries to save again; the player hears of the failure once.
  let paused = true;
  for (let i = 0; i < 3; ++i) {
    paused = (await command(page, 'pause')).ok === true && paused;
    await command(page, 'resume');
  }
  const ticked = await command(page, 'tick 2');
  const s = await state(page);
  check(paused && ticked.ok === true && (shown(s, 'Battle') || shown(s, 'Loading')),
        `${label}: the game did not run on: ${JSON.stringify(ticked)}`);
  for (const want of expected) {
    const said = log.filter((l) => l.startsWith('Error: ') && l.includes(want)).length;
    check(said === 1, `${label}: ${said} log Errors saying "${want}", not one, in ${JSON.stringify(log)}`);
  }
  await context.close();
  phase(label);
}

async function run(site) {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`no built page in ${site}; build the web preset first`);
  const {server, url} = await startServer(site);
  const shots = path.dirname(path.resolve(site));
  const browser = await launchBrowser();
  try {
    await playerPath(browser, url, site, shots);
    await refusedStorage(browser, url, 'full storage', () => {
      Storage.prototype.setItem = function () { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
    }, ['Cannot save to the browser storage (the browser storage is full)']);
    await refusedStorage(browser, url, 'refused storage', () => {
      Object.defineProperty(window, 'localStorage', {get() { throw new DOMException('access denied', 'SecurityError'); }});
    }, ['The browser storage cannot be read', 'refuses storage to this page']);
  } finally {
    await browser.close();
    server.close();
  }
}

runTest('web e2e', 'e2e.mjs', run, problems, kWatchdogMs);
