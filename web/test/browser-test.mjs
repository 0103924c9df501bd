// The browser build in Debian's headless Chromium (WebGL2 on SwiftShader), driven through the
// DevTools protocol by puppeteer-core, as a player's phone would run it:
//   WebGL2 is up; the menu renders (a screenshot of many colours); the canvas fills the viewport
//   at the device pixel ratio; a touch on Play starts a battle; a finger's circle casts a spell;
//   a second finger is ignored; the profile survives the page being hidden and reloaded.
//
//   node browser-test.mjs BUILD_WEB_DIR [--shots DIR] [--measure]
// Prints one line per check and "N passed, N failed"; exit 0 only when all passed.
// --measure also prints the frame rate of a busy battle, with the time the page's frame
// function itself takes (the game's work and its GL calls; the rest of a frame is the
// rasteriser's), and then again in a fresh page at each render scale of SPIREWARDEN_SCALES
// (a comma-separated list, "0.5" unless given; "" for none), each with the canvas size drawn.
import { createRequire } from 'node:module';
import path from 'node:path';
import fs from 'node:fs';
import { serve } from './serve.mjs';

const args = process.argv.slice(2);
const buildDir = args[0];
if (!buildDir || !fs.existsSync(path.join(buildDir, 'index.html'))) {
  console.error('usage: browser-test.mjs BUILD_WEB_DIR [--shots DIR] [--measure]  (no index.html there)');
  process.exit(2);
}
const shots = args.includes('--shots') ? args[args.indexOf('--shots') + 1] : null;
const measure = args.includes('--measure');
// The phone's pixel density (2 unless SPIREWARDEN_DPR says otherwise, for measuring).
const dpr = Number(process.env.SPIREWARDEN_DPR || 2);
const modules = process.env.SPIREWARDEN_NODE_MODULES || path.join(buildDir, 'deps', 'node', 'node_modules');
const require = createRequire(path.join(path.resolve(modules), '..', 'package.json'));
const puppeteer = require('puppeteer-core');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Times every animation-frame callback of the page (the game's frame function runs in one).
async function timeFrames(page) {
  await page.evaluateOnNewDocument(() => {
    const frames = (window.spirewardenFrameTimes = { count: 0, ms: 0 });
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((time) => {
      const start = performance.now();
      try {
        callback(time);
      } finally {
        frames.count++;
        frames.ms += performance.now() - start;
      }
    });
  });
}

// The battle with every weapon card on at once (level 1 of a new player: its few enemies
// under a sky of shots), frames counted while it plays.
async function measureBusyBattle(page, cmd, label, shot) {
  for (const id of [101, 110, 80, 90, 50, 70, 60, 96, 86]) await cmd({ cmd: 'card', id });
  await sleep(1000);
  const times = () => page.evaluate(() => ({ ...window.spirewardenFrameTimes }));
  const a = await cmd({ cmd: 'state' }), ta = await times(), t = Date.now();
  await sleep(5000);
  const b = await cmd({ cmd: 'state' }), tb = await times();
  const fps = (b.frame - a.frame) / ((Date.now() - t) / 1000);
  const work = tb.count > ta.count ? (tb.ms - ta.ms) / (tb.count - ta.count) : NaN;
  const [w, h] = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  const playing = b.battle && !b.screens.includes('ChooseUI') && !b.screens.includes('ResultUI');
  if (shots) await page.screenshot({ path: path.join(shots, shot) });
  console.log(`${label}: ${fps.toFixed(1)} frames per second drawing ${w}x${h}, the frame function ${work.toFixed(1)} ms ` +
              `of each, ${b.battle ? b.battle.enemies : '?'} enemies, ${playing ? 'still in battle' : 'the level ended meanwhile'}`);
}
let passed = 0, failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ' — ' + detail : ''}`);
  return ok;
}

const { server, url } = await serve(buildDir);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: 'new',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--autoplay-policy=no-user-gesture-required', '--disable-background-timer-throttling',
         '--disable-renderer-backgrounding'],
});
const deadline = setTimeout(() => { console.error('browser-test: gave up after 6 minutes'); process.exit(1); }, 360000);
const errors = [];
try {
  const page = await browser.newPage();
  // A phone in portrait: 540 x 960 CSS pixels at twice the density.
  await page.emulate({ viewport: { width: 540, height: 960, deviceScaleFactor: dpr, isMobile: true, hasTouch: true },
                       userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel) Mobile' });
  page.on('pageerror', (e) => errors.push(e.message));
  if (measure) await timeFrames(page);
  const cmd = async (c) => JSON.parse(await page.evaluate((line) => window.spirewardenConsole(line), JSON.stringify(c)));
  const waitFor = async (what, test, seconds) => {
    for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(200)) {
      const v = await test();
      if (v) return v;
    }
    throw new Error(`${what} did not come within ${seconds} s`);
  };
  // CSS pixels of a point given in the game's screen pixels (bottom-left origin).
  const toPage = async (x, y) => {
    const [w, h, cssW] = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height, c.getBoundingClientRect().width];
    });
    const s = cssW / w;
    return { x: x * s, y: (h - y) * s };
  };
  const playButton = async () => {
    for (const p of ['GuideUI/Bg/Play', 'MainUI/**/Play']) {
      const f = await cmd({ cmd: 'find', path: p });
      if (f.ok && f.active && f.interactable && f.rect) return f;
    }
    return null;
  };
  const bootToMenu = async () => {
    const start = Date.now();
    await page.waitForFunction(() => window.spirewardenStatus, { timeout: 120000 });
    const status = await page.evaluate(() => window.spirewardenStatus);
    if (status !== 'running') throw new Error(`the page says ${status}`);
    const play = await waitFor('the menu with Play', playButton, 60);
    return { play, ms: Date.now() - start };
  };

  const t0 = Date.now();
  await page.goto(url);
  const { ms: bootMs } = await bootToMenu();
  const menuMs = Date.now() - t0;
  const webgl2 = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return c.getContext('webgl2') !== null;  // null if the canvas held another kind of context
  });
  check('WebGL2 is up', webgl2);
  const size = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, vw: innerWidth, vh: innerHeight, dpr: devicePixelRatio };
  });
  check('the canvas fills the viewport at the device pixel ratio',
        size.w === size.vw * size.dpr && size.h === size.vh * size.dpr, JSON.stringify(size));

  await sleep(1000);  // the menu's opening animation
  const shot = await page.screenshot({ encoding: 'base64' });
  if (shots) fs.writeFileSync(path.join(shots, 'web-menu.png'), Buffer.from(shot, 'base64'));
  const colours = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    return seen.size;
  }, shot);
  check('the menu renders', colours >= 1000, `${colours} colours in the screenshot`);

  // Rotating the phone: the canvas follows.
  await page.setViewport({ width: 960, height: 540, deviceScaleFactor: dpr, isMobile: true, hasTouch: true });
  await sleep(700);
  const turned = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: dpr, isMobile: true, hasTouch: true });
  await sleep(700);
  check('the canvas follows a rotation', turned[0] === 960 * dpr && turned[1] === 540 * dpr, JSON.stringify(turned));

  const play = await waitFor('Play again', playButton, 20);
  const [rx, ry, rw, rh] = play.rect;
  const at = await toPage(rx + rw / 2, ry + rh / 2);
  await page.touchscreen.tap(at.x, at.y);
  const battle = await waitFor('a battle', async () => {
    const s = await cmd({ cmd: 'state' });
    return s.battle && s.screens.includes('GamingUI') ? s : null;
  }, 30).catch(() => null);
  check('a touch on Play starts a battle', !!battle, battle ? `level ${battle.battle.levelId}` : '');

  if (battle && measure) await measureBusyBattle(page, cmd, 'measure', 'web-busy.png');

  if (battle) {
    // A new player draws first in the drawing lesson, which shows the drawing area over the
    // held battle; before it the area is hidden, so that is where the finger goes.
    const lesson = await waitFor('the drawing lesson', async () => {
      const s = await cmd({ cmd: 'state' });
      if (!(s.guide && s.guide.on && s.battle)) return null;
      const f = await cmd({ cmd: 'find', path: 'GuideUI/**/DrawAreaFree' });
      return f.ok && f.active && f.rect ? { state: s, area: f.rect } : null;
    }, 60).catch(() => null);
    const stateBefore = lesson ? lesson.state : await cmd({ cmd: 'state' });
    const manaBefore = stateBefore.battle.hero.mana;
    const [ax, ay, aw, ah] = lesson ? lesson.area : [0, 0, 0, 0];
    // A circle drawn by one finger in the middle of the drawing area, with a second finger
    // resting near the corner the whole time (it must not become part of the stroke).
    const client = await page.target().createCDPSession();
    const centre = lesson ? await toPage(ax + aw / 2, ay + ah / 2) : { x: 270, y: 520 };
    const radius = 110, steps = 48;
    const point = (i) => ({ x: centre.x + radius * Math.cos((i / steps) * 2 * Math.PI - Math.PI / 2),
                            y: centre.y + radius * Math.sin((i / steps) * 2 * Math.PI - Math.PI / 2) });
    const thumb = { x: 40, y: 900, id: 2 };
    const touch = (type, pts) => client.send('Input.dispatchTouchEvent', { type, touchPoints: pts });
    await touch('touchStart', [{ ...point(0), id: 1 }]);
    await touch('touchMove', [{ ...point(0), id: 1 }, thumb]);
    for (let i = 1; i <= steps + 2; i++) {
      await touch('touchMove', [{ ...point(i), id: 1 }, { ...thumb, x: thumb.x + (i % 5) * 30 }]);
      await sleep(16);
    }
    await touch('touchEnd', [thumb]);
    await touch('touchEnd', []);
    await sleep(300);
    const after = await cmd({ cmd: 'state' });
    const spent = manaBefore - after.battle.hero.mana;
    // The lesson's spell is free: it ends once its shape is recognised and cast.
    const lessonDone = !!lesson && !(after.guide && after.guide.on) && after.guide.id > stateBefore.guide.id;
    if (shots) await page.screenshot({ path: path.join(shots, 'web-spell.png') });
    check("a finger's circle casts a spell (a second finger resting meanwhile)", spent >= 15 || lessonDone,
          lesson ? `the drawing lesson ${lessonDone ? 'ended' : 'still waits'}, mana ${manaBefore} -> ${after.battle.hero.mana}`
                 : 'no drawing lesson came');

  }

  // Hidden like a phone's app sent to the background, then reloaded: the profile is kept.
  const before = (await cmd({ cmd: 'state' })).profile;
  const stored = await page.evaluate(() => window.spirewardenStored || 0);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await waitFor('the data folder stored', () => page.evaluate((n) => (window.spirewardenStored || 0) > n, stored), 20);
  const saved = (await cmd({ cmd: 'state' })).profile;
  await page.reload();
  await bootToMenu();
  const again = (await cmd({ cmd: 'state' })).profile;
  const same = (k) => JSON.stringify(again[k]) === JSON.stringify(saved[k]);
  const keys = Object.keys(saved);
  const differing = keys.filter((k) => !same(k));
  check('a reload keeps the profile', keys.length > 0 && differing.length === 0 &&
        JSON.stringify(before) !== '{}',
        differing.length ? `differs in ${differing.join(', ')}` : `${keys.length} fields kept`);

  check('no script errors on the page', errors.length === 0, errors.slice(0, 3).join(' | '));
  console.log(`figures: first menu ${menuMs} ms after the page was asked for (${bootMs} ms from load to Play)`);
  if (measure) {
    const scales = (process.env.SPIREWARDEN_SCALES ?? '0.5').split(',').filter((x) => x.trim() !== '');
    // The first page would go on drawing beside the next and share the rasteriser with it.
    if (scales.length) await page.close();
    for (const scale of scales) await measureAtScale(Number(scale));
  }

  // A fresh profile in a page asked for a render scale: Play, then the same busy battle.
  async function measureAtScale(scale) {
    const context = await browser.createBrowserContext();
    try {
      const p = await context.newPage();
      await p.emulate({ viewport: { width: 540, height: 960, deviceScaleFactor: dpr, isMobile: true, hasTouch: true },
                        userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel) Mobile' });
      await timeFrames(p);
      const c = async (line) => JSON.parse(await p.evaluate((l) => window.spirewardenConsole(l), JSON.stringify(line)));
      await p.goto(`${url}?scale=${scale}`);
      await p.waitForFunction(() => window.spirewardenStatus === 'running', { timeout: 120000 });
      const findPlay = async () => {
        for (const where of ['GuideUI/Bg/Play', 'MainUI/**/Play']) {
          const f = await c({ cmd: 'find', path: where });
          if (f.ok && f.active && f.interactable && f.rect) return f;
        }
        return null;
      };
      await waitFor('the menu with Play', findPlay, 60);
      await sleep(3000);  // the menu's opening animation, which moves the button
      const button = await waitFor('Play again', findPlay, 20);
      const [w, h, cssW] = await p.evaluate(() => {
        const el = document.getElementById('canvas');
        return [el.width, el.height, el.getBoundingClientRect().width];
      });
      const [bx, by, bw, bh] = button.rect;
      await p.touchscreen.tap((bx + bw / 2) * (cssW / w), (h - (by + bh / 2)) * (cssW / w));
      const inBattle = await waitFor('a battle', async () => {
        const st = await c({ cmd: 'state' });
        return st.battle && st.screens.includes('GamingUI') ? st : null;
      }, 30).catch(() => null);
      if (!inBattle) console.log(`measure at render scale ${scale}: no battle started`);
      else await measureBusyBattle(p, c, `measure at render scale ${scale}`, `web-busy-scale-${scale}.png`);
    } finally {
      await context.close();
    }
  }
} catch (e) {
  check('the page ran through', false, e.message);
} finally {
  clearTimeout(deadline);
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
