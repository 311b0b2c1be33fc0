// What the browser tests share: Chromium through playwright-core, the game's page and its
// driver, and pressing the game's controls by clicking or tapping where the state puts them.
import fs from 'node:fs';
import path from 'node:path';

export const kReadyTimeoutMs = 30000;
export const kTutorialPages = 10;  // more than the tutorial has; absent pages are skipped
export const kAnswerButtons = 4;

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir || '.', name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {}
    }
  }
  return null;
}

// Headless Chromium with WebGL on a machine without a GPU.
export async function launchBrowser() {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('chromium is not on PATH (Debian package "chromium"); or set CHROMIUM');
  let chromium;
  try {
    chromium = (await import('playwright-core')).chromium;
  } catch {
    throw new Error('playwright-core is not installed: run "npm install" in web/ (scripts/test does it)');
  }
  return chromium.launch({
    executablePath,
    chromiumSandbox: process.getuid?.() !== 0,
    timeout: kReadyTimeoutMs,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'],
  });
}

// A phone in portrait: 390 x 844 CSS pixels at three device pixels each, with touch.
export const kPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

// Collects what must never happen on a page: console errors, uncaught errors, failed requests.
export function watchPage(page, problems, label) {
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`${label}: console error: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`${label}: page error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`${label}: request failed: ${r.url()} (${r.failure()?.errorText})`));
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`${label}: HTTP ${r.status()} for ${r.url()}`); });
}

// True once the first frame is drawn; throws with what the page shows when it failed or hung.
export async function waitReady(page, what) {
  const outcome = await page.waitForFunction(
      () => document.body.dataset.ready === '1' || document.body.dataset.failed === '1',
      null, {timeout: kReadyTimeoutMs}).then(() => page.evaluate(() => document.body.dataset.ready === '1'),
                                            () => 'timeout');
  if (outcome === true) return;
  const shown = await page.evaluate(() => document.getElementById('loading')?.textContent);
  throw new Error(outcome === 'timeout' ? `${what}: not ready after ${kReadyTimeoutMs / 1000} s (showing "${shown}")`
                                        : `${what}: failed to start: "${shown}"`);
}

export function command(page, line) { return page.evaluate((l) => window.timesduel.command(l), line); }

export async function state(page) {
  const s = await command(page, 'state');
  if (!s || s.ok !== true) throw new Error(`state did not answer: ${JSON.stringify(s).slice(0, 300)}`);
  return s;
}

export function pressable(s, name) {
  const c = s.controls[name];
  return !!c && c.active === true && c.interactable !== false;
}

export async function canvasGeometry(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return {x: r.x, y: r.y, cssWidth: r.width, cssHeight: r.height, width: c.width, height: c.height};
  });
}

// The game's canvas, 1080 wide, takes the page canvas's shape up to 9:21 (a headless page has no
// safe-area insets); narrower shapes and the gallery's canvas keep 1080 x 1920, letterboxed.
export const kTallestShape = 21 / 9;
export function canvasSize(g, followsShape = true) {
  const height = followsShape ? Math.min(Math.max(1920, 1080 * g.cssHeight / g.cssWidth), 1080 * kTallestShape) : 1920;
  return [1080, height];
}

// Page coordinates (CSS pixels) of a canvas point (from the canvas's top left, as the rects).
export function pagePoint(g, [x, y], followsShape = true) {
  const [w, h] = canvasSize(g, followsShape);
  const k = Math.min(g.cssWidth / w, g.cssHeight / h);
  return [g.x + (g.cssWidth - w * k) / 2 + x * k, g.y + (g.cssHeight - h * k) / 2 + y * k];
}

export function pageRect(g, [x, y, w, h], followsShape = true) {
  const [left, top] = pagePoint(g, [x, y], followsShape);
  const [right, bottom] = pagePoint(g, [x + w, y + h], followsShape);
  return {x: left, y: top, width: right - left, height: bottom - top};
}

// Presses a control as a player would, at the centre of its rect: 'touch' taps, 'mouse' clicks.
// One frame runs afterwards so that the game has taken the press.
export async function press(page, name, how = 'mouse', s = null) {
  s = s || await state(page);
  if (!pressable(s, name)) throw new Error(`${name} is not pressable: ${JSON.stringify(s.controls[name])}`);
  const r = pageRect(await canvasGeometry(page), s.controls[name].rect);
  const x = r.x + r.width / 2, y = r.y + r.height / 2;
  if (how === 'touch') await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  await command(page, 'frames 1');
}

export function tutorialButton(i) { return `TutorPanel[${i}].btn`; }
export function answerButton(i) { return `UI_BattlePanel.btns[${i}]`; }

// Plays on as a quick player until done(state) holds: tutorial pages, right answers, the result's
// claim, each pressed as soon as it can be; otherwise the game runs on a quarter second at a time.
// The waiting runs inside the page, since every call into a page waits for its frame to end.
// done must use only its argument and shown() and pressable(). Returns the state that was done.
export async function playUntil(page, done, limitSeconds, what) {
  const start = (await state(page)).t;
  for (;;) {
    const {s, action} = await page.evaluate(({doneSource, kTutorialPages, kAnswerButtons}) => {
      const pressable = (s, name) => {
        const c = s.controls[name];
        return !!c && c.active === true && c.interactable !== false;
      };
      const shown = (s, panel) => s.panels[panel] === true;
      const done = eval('(' + doneSource + ')');
      const until = performance.now() + 1000;
      for (;;) {
        const s = window.timesduel.command('state');
        if (!s.ok || done(s)) return {s, action: null};
        for (let i = 0; i < kTutorialPages; ++i) {
          const name = `TutorPanel[${i}].btn`;
          if (pressable(s, name)) return {s, action: [name, 'touch']};
        }
        let open = true;
        for (let i = 0; i < kAnswerButtons; ++i) open = open && pressable(s, `UI_BattlePanel.btns[${i}]`);
        if (open) return {s, action: [`UI_BattlePanel.btns[${s.battle.RightAnswerId}]`, 'touch']};
        if (pressable(s, 'UI_ResultPanel.claimBtn')) return {s, action: ['UI_ResultPanel.claimBtn', 'mouse']};
        if (performance.now() > until) return {s, action: null};
        window.timesduel.command('tick 0.25');
      }
    }, {doneSource: done.toString(), kTutorialPages, kAnswerButtons});
    if (s.ok !== true) throw new Error(`${what}: state did not answer: ${JSON.stringify(s).slice(0, 300)}`);
    if (!action && done(s)) return s;
    if (s.t - start > limitSeconds) {
      const panels = Object.keys(s.panels).filter((p) => s.panels[p]);
      throw new Error(`${what}: not reached in ${limitSeconds} s of game time (panels shown: ${panels.join(', ')})`);
    }
    if (process.env.TD_E2E_TIMES) console.log(`  t=${s.t.toFixed(1)} ${action ? action[0] : "-"}`);
    if (action) await press(page, action[0], action[1], s);
  }
}

export function shown(s, panel) { return s.panels[panel] === true; }

// A browser test's main: the site from the command line, a watchdog, and one line of outcome
// with what went wrong.
export function runTest(label, script, run, problems, watchdogMs) {
  const site = process.argv[2];
  if (!site) {
    console.error(`usage: node ${script} SITE_DIR`);
    process.exit(2);
  }
  const listed = () => (problems.length ? '\n  ' + problems.join('\n  ') : '');
  const watchdog = setTimeout(() => {
    console.error(`${label}: FAILED: no result after ${watchdogMs / 1000} s${listed()}`);
    process.exit(1);
  }, watchdogMs);
  run(site).then(
      () => {
        clearTimeout(watchdog);
        if (problems.length) {
          console.error(`${label}: FAILED${listed()}`);
          process.exit(1);
        }
        console.log(`${label}: passed`);
      },
      (e) => {
        clearTimeout(watchdog);
        console.error(`${label}: FAILED: ${e.message}${listed()}`);
        process.exit(1);
      });
}
