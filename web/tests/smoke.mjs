// Opens the built page in headless Chromium and checks that it starts cleanly: the game draws
// its frames at the device's pixel density (what it shows changes as the game grows, so only
// that it drew is checked here; the gallery pass checks colours), the canvas keeps its portrait
// letterbox, and the driver protocol answers through window.timesduel. Then the gallery page
// (?gallery) must draw its controls in their colours with WebGL, and take clicks and keys.
//   node web/tests/smoke.mjs SITE_DIR
import fs from 'node:fs';
import path from 'node:path';

import {startServer} from '../static-server.mjs';
import {kReadyTimeoutMs, launchBrowser, pagePoint, runTest, watchPage} from './GamePage.mjs';

const kWatchdogMs = 120000;
const kBlack = [0, 0, 0];
const kLetterbox = [11, 14, 23];  // #0b0e17, the page background
const kColourSlack = 3;
// The gallery's colours and places (src/app/gallery/Gallery.h), canvas pixels from the top left.
const kPrimary = [255, 138, 31];
const kDisabled = [90, 98, 117];
const kPrimaryButtonProbe = [70, 1230];
const kDisabledButtonProbe = [70, 1470];

const problems = [];

function check(condition, what) {
  if (!condition) problems.push(what);
  return condition;
}

function near(actual, expected) {
  return actual.slice(0, 3).every((v, i) => Math.abs(v - expected[i]) <= kColourSlack);
}

// Colours of a screenshot at CSS points, decoded by the page itself so the test needs no PNG code.
async function pixelsAt(page, png, points, scale) {
  return page.evaluate(async ({b64, points, scale}) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return points.map(([x, y]) => Array.from(g.getImageData(Math.floor(x * scale), Math.floor(y * scale), 1, 1).data));
  }, {b64: png.toString('base64'), points, scale});
}

async function canvasGeometry(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return {x: r.x, y: r.y, cssWidth: r.width, cssHeight: r.height, width: c.width, height: c.height,
            viewWidth: innerWidth, viewHeight: innerHeight, ratio: devicePixelRatio};
  });
}

// The backing store follows CSS size times the pixel ratio (rounded) once a frame has run.
async function waitForBackingStore(page) {
  await page.waitForFunction(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return Math.abs(c.width - r.width * devicePixelRatio) <= 1 && Math.abs(c.height - r.height * devicePixelRatio) <= 1;
  }, null, {timeout: 5000}).catch(() => {});
  return canvasGeometry(page);
}

async function checkLayout(page, label, shotFile) {
  const g = await waitForBackingStore(page);
  check(Math.abs(g.width - g.cssWidth * g.ratio) <= 1 && Math.abs(g.height - g.cssHeight * g.ratio) <= 1,
        `${label}: backing store ${g.width}x${g.height} is not the CSS size ${g.cssWidth}x${g.cssHeight} times ${g.ratio}`);
  const portraitWidth = Math.min(g.viewWidth, g.viewHeight * 9 / 16);
  check(Math.abs(g.cssHeight - g.viewHeight) <= 1 && Math.abs(g.cssWidth - portraitWidth) <= 1,
        `${label}: canvas is ${g.cssWidth}x${g.cssHeight} in a ${g.viewWidth}x${g.viewHeight} view`);

  const png = await page.screenshot({path: shotFile});
  // A grid of points over the whole canvas, its edges and centre included: the game has moved on
  // by an unknown amount (a dimmed panel may cover most of it), so only a drawn frame is asked
  // for: more than one colour, and a fair part neither black nor the page behind the canvas.
  const inset = 4, steps = 6;
  const inside = [];
  for (let i = 0; i <= steps; ++i)
    for (let j = 0; j <= steps; ++j)
      inside.push([g.x + inset + (g.cssWidth - 2 * inset) * i / steps, g.y + inset + (g.cssHeight - 2 * inset) * j / steps]);
  const colours = await pixelsAt(page, png, inside, g.ratio);
  const drawn = colours.filter((c) => !near(c, kBlack) && !near(c, kLetterbox));
  check(drawn.length >= inside.length / 10,
        `${label}: only ${drawn.length} of ${inside.length} canvas pixels are drawn, the rest black or the page background`);
  const distinct = new Set(colours.map((c) => c.slice(0, 3).map((v) => v >> 3).join(',')));
  check(distinct.size >= 2, `${label}: the canvas is one flat colour (${[...distinct][0]}, in eighths)`);
  if (g.cssWidth + 2 * inset < g.viewWidth) {
    const [c] = await pixelsAt(page, png, [[g.x / 2, g.viewHeight / 2]], g.ratio);
    check(near(c, kLetterbox), `${label}: letterbox pixel is ${c}, not the page background ${kLetterbox}`);
  }
}

async function checkDriver(page) {
  const state = await page.evaluate(() => window.timesduel.command('state'));
  if (check(state && state.ok === true, `state did not answer ok: ${JSON.stringify(state).slice(0, 200)}`)) {
    check(typeof state.t === 'number' && 'controls' in state && 'panels' in state, `state lacks its sections: ${Object.keys(state)}`);
  }
  const text = await page.evaluate(() => window.timesduel.commandText('state'));
  check(typeof text === 'string' && JSON.parse(text).ok === true, `commandText("state") is not the JSON reply: ${String(text).slice(0, 200)}`);

  const ticked = await page.evaluate(() => {
    const before = window.timesduel.command('state').t;
    const reply = window.timesduel.command('tick 0.5');
    return {before, reply, after: window.timesduel.command('state').t};
  });
  check(ticked.reply.ok === true && ticked.reply.frames === 30 && ticked.after - ticked.before >= 0.5 - 1e-9,
        `tick 0.5 did not advance the game: ${JSON.stringify(ticked)}`);

  // Bad input is answered, never thrown.
  const bad = await page.evaluate(() => [
    window.timesduel.command(''),
    window.timesduel.command('frames -3'),
    window.timesduel.command('no-such-command'),
    window.timesduel.command('click nothing\u0000here'),
    window.timesduel.command('x'.repeat(200000)),
    window.timesduel.command(42),
    window.timesduel.command(),
  ]);
  bad.forEach((r, i) => check(r && r.ok === false && typeof r.error === 'string' && r.error.length > 0,
                              `bad command #${i} was not refused with a reason: ${JSON.stringify(r).slice(0, 200)}`));
  check(/too long/.test(bad[4].error), `an overlong line was not refused as too long: ${bad[4].error}`);
}

async function waitReady(page, what) {
  const outcome = await page.waitForFunction(
      () => document.body.dataset.ready === '1' || document.body.dataset.failed === '1',
      null, {timeout: kReadyTimeoutMs}).then(() => page.evaluate(() => document.body.dataset.ready === '1'),
                                            () => 'timeout');
  if (outcome === true) return true;
  const shown = await page.evaluate(() => document.getElementById('loading')?.textContent);
  problems.push(outcome === 'timeout' ? `${what}: not ready after ${kReadyTimeoutMs / 1000} s (showing "${shown}")`
                                      : `${what}: failed to start: "${shown}"`);
  return false;
}

async function checkGallery(page, url, shotFile) {
  await page.goto(url + '?gallery', {waitUntil: 'load', timeout: kReadyTimeoutMs});
  if (!(await waitReady(page, 'gallery page'))) return;
  // A few frames, so that the field has the keyboard and the held button is down.
  await page.waitForTimeout(300);
  const g = await waitForBackingStore(page);
  const png = await page.screenshot({path: shotFile});
  const [primary, disabled] = await pixelsAt(page, png, [pagePoint(g, kPrimaryButtonProbe, false), pagePoint(g, kDisabledButtonProbe, false)], g.ratio);
  check(near(primary, kPrimary), `gallery: primary button pixel is ${primary}, not ${kPrimary}`);
  check(near(disabled, kDisabled), `gallery: unpressable button pixel is ${disabled}, not ${kDisabled}`);

  const controls = () => page.evaluate(() => window.timesduel.command('state').controls);
  const centre = (c) => pagePoint(g, [c.rect[0] + c.rect[2] / 2, c.rect[1] + c.rect[3] / 2], false);
  let c = await controls();
  if (!check(c && c['Gallery.soundTgl'] && c['Gallery.primaryBtn'], 'gallery: its controls are not in the state')) return;
  check(c['Gallery.soundTgl'].isOn === false, 'gallery: the sound switch starts on');
  await page.mouse.click(...centre(c['Gallery.soundTgl']));
  await page.mouse.click(...centre(c['Gallery.primaryBtn']));
  await page.waitForTimeout(200);
  c = await controls();
  check(c['Gallery.soundTgl'].isOn === true, 'gallery: a click did not turn the sound switch on');
  check(c['Gallery.smallPrintTxt'].text === 'Primary pressed 1 time',
        `gallery: a click on the primary button did not count: "${c['Gallery.smallPrintTxt'].text}"`);

  // Keys reach the focused field: a click on it raises the page's numeric input right over it
  // (the phone's keyboard) with its text selected, as the field has it; then edit, submit.
  const entry = () => page.evaluate(() => {
    const e = document.getElementById('text-entry');
    const r = e.getBoundingClientRect();
    return {hidden: e.hidden, focused: document.activeElement === e, mode: e.inputMode, value: e.value,
            box: [r.x, r.y, r.width, r.height], selected: [e.selectionStart, e.selectionEnd]};
  });
  await page.mouse.click(...centre(c['Gallery.field']));
  const shown = await entry();
  const [x, y, w, h] = c['Gallery.field'].rect;
  const [left, top] = pagePoint(g, [x, y], false);
  const [right, bottom] = pagePoint(g, [x + w, y + h], false);
  check(!shown.hidden && shown.focused && shown.mode === 'numeric' && shown.value === c['Gallery.field'].text,
        `gallery: a click on the field did not focus a numeric page input holding its text: ${JSON.stringify(shown)}`);
  check([left, top, right - left, bottom - top].every((v, i) => Math.abs(v - shown.box[i]) <= 1.5),
        `gallery: the page input ${shown.box} is not over the field ${[left, top, right - left, bottom - top]}`);
  check(shown.selected[0] === 0 && shown.selected[1] === shown.value.length,
        `gallery: the page input came up without its text selected: ${JSON.stringify(shown)}`);
  await page.keyboard.press('End');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('-x7');  // a minus only leads, and letters are no digits
  const typed = await entry();
  check(typed.value === '-17', `gallery: the page input shows "${typed.value}", not what the field kept`);
  await page.keyboard.press('Enter');
  await page.waitForTimeout(200);
  c = await controls();
  check(c['Gallery.field'].text === '-17', `gallery: typing into the field gave "${c['Gallery.field'].text}", not "-17"`);
  check((await entry()).hidden, 'gallery: the page input stayed after the confirm key');
}

async function run(site) {
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`no built page in ${site}; build the web preset first`);
  const {server, url} = await startServer(site);
  let browser;
  try {
    browser = await launchBrowser();
    const context = await browser.newContext({viewport: {width: 1280, height: 720}, deviceScaleFactor: 2});
    const page = await context.newPage();
    watchPage(page, problems, 'page');

    await page.goto(url, {waitUntil: 'load', timeout: kReadyTimeoutMs});
    if (!(await waitReady(page, 'page'))) return;
    check(await page.evaluate(() => document.getElementById('loading').hidden), 'loading indicator still shown');

    const shots = path.dirname(path.resolve(site));
    await checkLayout(page, 'landscape 1280x720 @2x', path.join(shots, 'smoke-landscape.png'));
    await checkDriver(page);
    await page.setViewportSize({width: 390, height: 844});
    await checkLayout(page, 'portrait 390x844 @2x', path.join(shots, 'smoke-portrait.png'));
    await checkGallery(page, url, path.join(shots, 'smoke-gallery.png'));
    // Let a few frames run after the last command so that late errors are seen.
    await page.waitForTimeout(300);
  } finally {
    await browser?.close();
    server.close();
  }
}

runTest('web smoke', 'smoke.mjs', run, problems, kWatchdogMs);
