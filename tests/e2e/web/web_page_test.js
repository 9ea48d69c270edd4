// Drives the web page in headless Chromium: waits for the main screen, takes the mouse, draws,
// saves a sprite, reloads and loads it again; after each visit the canvas must equal, byte for
// byte, the screen the headless host shows for the same input (the page's own recording of it).
// Also: files from the user's disk, refused names, downloads, the Esc that lets the mouse go,
// touch on a tablet and a phone, the keys beside the screen, the layout at a few sizes, the
// browser's language, the work brought back after a reload without QUIT, two tabs on the one folder,
// and offline visits.
//
// Usage: node web_page_test.js BUILD_WEB_DIR QUILBO_BINARY EXAMPLES_DIR WORK_DIR PANELS
// (PANELS is 1 when the program has its Files panel, so that a save can be checked on disk.)
// QUILBO_TEST_SHOTS=DIR keeps a screenshot of the page at each comparison.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { serve, launchChromium } = require('./page_support');

const [buildWeb, quilbo, examples, work, panels] = process.argv.slice(2);
const hasFilesPanel = panels === '1';
const WIDTH = 320, HEIGHT = 200;

function fail(message) {
  throw new Error(message);
}

// ---- waiting for conditions

async function until(what, condition, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > end) fail(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// ---- the headless host's screen for a script

function headlessScreen(directory, scriptLines, programArguments = ['/0']) {
  const script = path.join(work, 'replay.txt');
  const screen = path.join(work, 'screen.bin'), dac = path.join(work, 'dac.bin');
  fs.writeFileSync(script, [...scriptLines, `dump screen ${screen}`, `dump dac ${dac}`, 'quit', '']
    .join('\n'));
  execFileSync(quilbo, ['--headless', '--script', script, ...programArguments],
    { cwd: directory, stdio: 'inherit' });
  const indices = fs.readFileSync(screen), colours = fs.readFileSync(dac);
  const rgb = Buffer.alloc(WIDTH * HEIGHT * 3);
  for (let i = 0; i < WIDTH * HEIGHT; i++) {
    for (let c = 0; c < 3; c++) rgb[i * 3 + c] = Math.floor((colours[indices[i] * 3 + c] * 255 + 31) / 63);
  }
  return rgb;
}

function freshDirectory(name) {
  const directory = path.join(work, name);
  fs.mkdirSync(directory);
  for (const file of fs.readdirSync(examples)) {
    if (!file.endsWith('.py')) fs.copyFileSync(path.join(examples, file), path.join(directory, file));
  }
  return directory;
}

function differences(a, b) {
  let count = 0, first = -1;
  for (let i = 0; i < a.length; i++) {
    if (a[i] !== b[i]) {
      if (first < 0) first = i;
      count++;
    }
  }
  const pixel = Math.floor(first / 3);
  return `${count} bytes differ, the first at pixel (${pixel % WIDTH}, ${Math.floor(pixel / WIDTH)})`;
}

// ---- the page

class Visit {
  constructor(page, recording) {
    this.page = page;
    this.recording = recording;
    this.x = 640;  // the page's mouse
    this.y = 400;
    this.pointerX = 104;  // the program's pointer, where it starts
    this.pointerY = 100;
  }

  async canvas() {
    const encoded = await this.page.evaluate(() => {
      const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 200).data;
      const rgb = new Uint8Array(320 * 200 * 3);
      for (let i = 0, j = 0; i < data.length; i += 4) {
        rgb[j++] = data[i];
        rgb[j++] = data[i + 1];
        rgb[j++] = data[i + 2];
      }
      let text = '';
      for (let i = 0; i < rgb.length; i += 8192) text += String.fromCharCode.apply(null, rgb.subarray(i, i + 8192));
      return btoa(text);
    });
    return Buffer.from(encoded, 'base64');
  }

  state() {
    return this.page.evaluate(() => ({
      taken: Module._quilbo_web_input_taken() === 1,
      shown: Module._quilbo_web_screen_shown() === 1,
      presents: Module.quilboPage.presents,
      machineMs: Module._quilbo_web_machine_ms(),
    }));
  }

  // Until the program has taken all input and had a good while of machine time to answer it
  // (a prompt's caret may go on blinking).
  async answered() {
    let since = null;
    await until('the program to take its input', async () => {
      const now = await this.state();
      if (!now.taken) since = null;
      else if (since === null) since = now.machineMs;
      return since !== null && now.machineMs - since >= 400;
    });
  }

  // Until, moreover, the page shows a screen that has not changed for a good while.
  async quiet() {
    let last = await this.state();
    await until('a quiet screen', async () => {
      const now = await this.state();
      if (!now.taken || !now.shown || now.presents !== last.presents) {
        last = now;
        return false;
      }
      return now.machineMs - last.machineMs >= 400;
    });
  }

  async move(countsX, countsY) {
    // One mouse count for each 4 pixels the mouse moves, one count a step.
    const steps = Math.max(Math.abs(countsX), Math.abs(countsY));
    for (let i = 0; i < steps; i++) {
      if (i < Math.abs(countsX)) this.x += 4 * Math.sign(countsX);
      if (i < Math.abs(countsY)) this.y += 4 * Math.sign(countsY);
      await this.page.mouse.move(this.x, this.y);
    }
  }

  // Moves the program's pointer to a screen position (a multiple of 4: the pointer's grid).
  async moveTo(x, y) {
    await this.move((x - this.pointerX) / 4, (y - this.pointerY) / 4);
    this.pointerX = x;
    this.pointerY = y;
  }

  async click(button = 'left') {
    await this.page.mouse.down({ button });
    await this.page.mouse.up({ button });
  }

  // FILES on the top bar, then a button of the Files panel (SAVE at x 40, LOAD at x 84), a name
  // for its prompt and Enter. The prompt starts with the last name; it is rubbed out first, for a
  // ninth character would end the entry and leave the rest of the keys to the editor.
  async filesPanel(buttonX, name) {
    await this.filesPrompt(buttonX);
    for (let i = 0; i < 8; i++) await this.page.keyboard.press('Backspace');
    await this.page.keyboard.type(name);
    await this.page.keyboard.press('Enter');
    await this.answered();
  }

  // FILES, then the button of the Files panel at (buttonX, buttonY).
  async filesPrompt(buttonX, buttonY = 20) {
    await this.moveTo(40, 4);
    await this.click();
    await this.answered();
    await this.moveTo(buttonX, buttonY);
    await this.click();
    await this.answered();
  }

  // Keys held with Ctrl, as the undo keys are pressed.
  async withCtrl(keys) {
    const keyboard = this.page.keyboard;
    await keyboard.down('Control');
    for (const key of keys) await keyboard.down(key);
    for (const key of [...keys].reverse()) await keyboard.up(key);
    await keyboard.up('Control');
  }

  async release() {
    await this.page.evaluate(() => document.exitPointerLock());
    await until('the pointer lock to end', () => this.page.evaluate(() => !document.pointerLockElement));
  }

  async capture() {
    await this.page.mouse.move(this.x, this.y);
    await this.click();
    // The lock comes first and the page hears of it a moment later: only then does it hand the
    // buttons and the motion to the editor.
    await until('the pointer lock', () => this.page.evaluate(() => !!document.pointerLockElement &&
      document.getElementById('screen').classList.contains('captured')));
  }

  async readRecording() {
    return this.page.evaluate((file) => new TextDecoder().decode(Module.FS.readFile(file)),
      this.recording);
  }

  // The recording so far, waited out to the machine time the page is at now.
  async script() {
    const lines = (await this.readRecording()).split('\n').filter((line) => line !== '');
    const recorded = lines.reduce((sum, line) => sum + (line.startsWith('wait ') ? Number(line.slice(5)) : 0), 0);
    const now = Math.floor((await this.state()).machineMs);
    if (now < recorded) fail(`the recording runs ahead of the machine: ${recorded} > ${now}`);
    return [...lines, `wait ${now - recorded}`];
  }

  // The work the editor keeps against a crash lives in the store's hidden .state folder, where
  // the editor's DIR never looks. It must be there after changes; it is then taken away (and the
  // store synced), so that the next visit starts as the headless host does, not with the work
  // brought back.
  async dropRecovery() {
    const folder = await this.stateFolder();
    const names = await until('the work kept in the page\'s store', () => this.page.evaluate((folder) => {
      if (!Module.FS.analyzePath(folder).exists) return null;
      const names = Module.FS.readdir(folder).filter((name) => !name.startsWith('.'));
      return names.length > 0 ? names : null;
    }, folder));
    await this.page.evaluate((folder, names) => {
      for (const name of names) Module.FS.unlink(`${folder}/${name}`);
      return Module.quilboPage.storeFiles();
    }, folder, names);
  }

  // This tab's own folder for the work in progress.
  stateFolder() {
    return this.page.evaluate(() => {
      const tab = Module.quilboPage.tabFolderNumber();
      return tab <= 1 ? '/quilbo/.state' : `/quilbo/.state-${tab}`;
    });
  }

  async storedFile(name) {
    return this.page.evaluate((file) => {
      const found = Module.FS.analyzePath('/quilbo/' + file);
      return found.exists ? btoa(String.fromCharCode.apply(null, Module.FS.readFile('/quilbo/' + file))) : null;
    }, name).then((encoded) => encoded === null ? null : Buffer.from(encoded, 'base64'));
  }
}

// The recording is asked for the way a harness that scripts the page asks: a link may not.
const harnessScripts = new Map();
async function asHarness(page, options) {
  if (harnessScripts.has(page)) await page.removeScriptToEvaluateOnNewDocument(harnessScripts.get(page));
  const { identifier } = await page.evaluateOnNewDocument((given) => {
    window.quilboHostOptions = given;
  }, options);
  harnessScripts.set(page, identifier);
}

// The page with its recording; `mouse` is 'capture' for the mouse held with pointer lock, or
// 'free' (the page's default). `startScreen` is the screen the title must give way to.
async function open(page, url, recording, startScreen, mouse = 'capture', query = '%2F0',
  screenName = 'the main screen') {
  await asHarness(page, [`--record=${recording}`]);
  const mode = mouse === 'capture' ? '--mouse=capture&' : '';
  await page.goto(`${url}/index.html?${mode}${query}`);
  const visit = new Visit(page, recording);
  await until('the program to start', () => page.evaluate(() =>
    !!(window.Module && Module.quilboPage.running())));
  // The title sequence, then the main screen exactly as the headless host draws it.
  await until(screenName, async () => (await visit.canvas()).equals(startScreen), 40000);
  return visit;
}

async function compareWithHeadless(visit, directory, what, programArguments = ['/0']) {
  await visit.quiet();
  if (process.env.QUILBO_TEST_SHOTS) {
    await visit.page.screenshot({ path: path.join(process.env.QUILBO_TEST_SHOTS, `${what.split(',')[0]}.png`) });
  }
  const shown = await visit.canvas();
  const expected = headlessScreen(directory, await visit.script(), programArguments);
  if (!shown.equals(expected)) fail(`${what}: the canvas is not the headless screen: ${differences(shown, expected)}`);
  console.log(`ok: ${what}: the canvas equals the headless host's screen`);
}

// Ctrl+V and Ctrl+C through the browser's clipboard, which the page may use once allowed: a
// picture another program put there comes in as the headless host brings in the same picture
// from its stand-in clipboard, and the sprite goes out as a PNG picture of its size.
async function clipboardVisit(browser, url, startScreen, errors) {
  const directory = freshDirectory('clipboard');
  await browser.defaultBrowserContext().overridePermissions(url,
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await browser.newPage();
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport({ width: 1280, height: 800 });
  const visit = await open(page, url, '/tmp/clipboard.txt', startScreen);
  await page.bringToFront();
  // Red with a blue bar, 5 x 3, as another program would put it there.
  const png = await page.evaluate(async () => {
    const canvas = document.createElement('canvas');
    canvas.width = 5;
    canvas.height = 3;
    const context = canvas.getContext('2d');
    context.fillStyle = '#ff0000';
    context.fillRect(0, 0, 5, 3);
    context.fillStyle = '#0000ff';
    context.fillRect(1, 1, 3, 1);
    const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
    await navigator.clipboard.write([new ClipboardItem({ 'image/png': blob })]);
    let text = '';
    for (const byte of new Uint8Array(await blob.arrayBuffer())) text += String.fromCharCode(byte);
    return btoa(text);
  });
  fs.writeFileSync(path.join(directory, 'picture.png'), Buffer.from(png, 'base64'));

  await visit.capture();
  await visit.withCtrl(['KeyV']);
  await until('the Ctrl+V to reach the program', async () => /^key ctrl\+v$/m.test(await visit.readRecording()));
  await visit.answered();
  await visit.click('middle');  // the whole copy fixed where it floats
  await visit.answered();
  await visit.click('right');
  await visit.answered();
  await visit.quiet();
  const shown = await visit.canvas();
  const expected = headlessScreen(directory, ['clipboard picture.png', ...await visit.script()]);
  if (!shown.equals(expected)) fail(`the pasted picture: the canvas is not the headless screen: ${differences(shown, expected)}`);
  if (colourAt(shown, 1, 13) !== '255,0,0') fail(`the pasted picture is not on the sprite: ${colourAt(shown, 1, 13)}`);
  console.log('ok: a picture on the browser\'s clipboard pastes as the headless stand-in\'s does');

  await visit.withCtrl(['KeyC']);
  await visit.answered();
  const size = await until('a picture of the sprite on the clipboard', () => page.evaluate(async () => {
    for (const item of await navigator.clipboard.read()) {
      if (!item.types.includes('image/png')) continue;
      const picture = await createImageBitmap(await item.getType('image/png'));
      if (picture.width !== 5) return `${picture.width}x${picture.height}`;
    }
    return null;
  }));
  if (size !== '62x39') fail(`Ctrl+C put a picture of ${size} on the clipboard, not the sprite's 62x39`);
  console.log('ok: Ctrl+C puts the sprite on the browser\'s clipboard as a PNG picture');
  await visit.dropRecovery();
  await page.close();
}

// The keys beside the screen, a finger's press on one: down, then up.
async function tapKey(page, selector) {
  await page.click(`#keys ${selector}`);
}

// At each size the screen is all in view, and where a whole number of device pixels per screen
// pixel fits, the canvas has it both ways: with about the old monitors' stretch ('near'), or at
// least whole rows and columns ('whole'; a laptop's low window, a small phone). Taller than wide,
// the keys and the files are below the screen; wider, beside it, and the files list keeps room.
async function checkLayouts(browser, url, errors) {
  const touch = { isMobile: true, hasTouch: true };
  const sizes = [
    { name: 'desktop', width: 1920, height: 1080, deviceScaleFactor: 1, fit: 'near' },
    { name: 'laptop', width: 1366, height: 768, deviceScaleFactor: 1, fit: 'whole' },
    { name: 'laptop', width: 1280, height: 720, deviceScaleFactor: 1, fit: 'whole' },
    { name: 'laptop', width: 1280, height: 800, deviceScaleFactor: 1, fit: 'whole' },
    { name: 'tablet', width: 768, height: 1024, deviceScaleFactor: 2, below: true, fit: 'near', ...touch },
    { name: 'phone', width: 390, height: 844, deviceScaleFactor: 3, below: true, fit: 'near', ...touch },
    { name: 'phone', width: 375, height: 667, deviceScaleFactor: 2, below: true, fit: 'whole', ...touch },
    { name: 'phone sideways', width: 640, height: 360, deviceScaleFactor: 3, fit: 'near', ...touch },
    { name: 'phone sideways', width: 667, height: 375, deviceScaleFactor: 2, fit: 'any', ...touch },
    { name: 'phone sideways', width: 732, height: 412, deviceScaleFactor: 3.5, fit: 'near', ...touch },
    { name: 'phone sideways', width: 740, height: 360, deviceScaleFactor: 4, fit: 'near', ...touch },
    { name: 'phone sideways', width: 759, height: 400, deviceScaleFactor: 3, fit: 'near', ...touch },
  ];
  // One tab for them all, the page loaded afresh at each size.
  const page = await browser.newPage();
  page.on('pageerror', (error) => errors.push(error.message));
  for (const size of sizes) {
    await page.setViewport(size);
    await page.goto(`${url}/index.html?%2F0`);
    await until('the program to start', () => page.evaluate(() => !!(window.Module && Module.quilboPage.running())));
    const seen = await page.evaluate(() => {
      const box = (element) => element.getBoundingClientRect().toJSON();
      const canvas = document.getElementById('screen');
      return {
        ratio: devicePixelRatio, canvas: box(canvas), pixels: [canvas.width, canvas.height],
        keys: box(document.getElementById('keys')), files: box(document.querySelector('aside')),
        list: box(document.getElementById('files')),
        buttons: [...document.querySelectorAll('#keys button')].map(box),
        arrows: [...document.querySelectorAll('#keys [data-key^=Arrow]')].map(box),
        view: [innerWidth, innerHeight],
      };
    });
    const what = `${size.name} ${size.width}x${size.height} at ${size.deviceScaleFactor}`;
    if (process.env.QUILBO_TEST_SHOTS) {
      await page.screenshot({ path: path.join(process.env.QUILBO_TEST_SHOTS, `layout-${what}.png`) });
    }
    if (seen.pixels.join('x') !== '320x200') fail(`${what}: the canvas holds ${seen.pixels.join('x')} pixels`);
    // Layout places boxes to a 64th of a CSS pixel.
    const across = seen.canvas.width * seen.ratio / 320, down = seen.canvas.height * seen.ratio / 200;
    const whole = (n) => n >= 1 && Math.abs(n - Math.round(n)) * 64 < seen.ratio;
    if (size.fit !== 'any') {
      if (!whole(across) || !whole(down)) {
        fail(`${what}: ${across.toFixed(3)} x ${down.toFixed(3)} device pixels per screen pixel`);
      }
      const stretch = Math.round(down) / Math.round(across);
      const [least, most] = size.fit === 'near' ? [1.1, 1.34] : [1, 1.5];
      if (stretch < least || stretch > most) fail(`${what}: the screen is stretched ${stretch.toFixed(2)} times`);
    }
    if (seen.canvas.left < -0.5 || seen.canvas.top < -0.5 || seen.canvas.right > seen.view[0] + 0.5 ||
      seen.canvas.bottom > seen.view[1] + 0.5) {
      fail(`${what}: the screen does not fit the window`);
    }
    if (size.below && (seen.keys.top < seen.canvas.bottom || seen.files.top < seen.keys.bottom)) {
      fail(`${what}: the keys and files are not below the screen`);
    }
    if (!size.below && (seen.keys.left < seen.canvas.right || seen.files.left < seen.canvas.right)) {
      fail(`${what}: the keys and files are not beside the screen`);
    }
    if (seen.list.height < 80) fail(`${what}: the files list is squashed to ${seen.list.height} CSS pixels`);
    const small = seen.buttons.find((button) => button.width < 44 || button.height < 44);
    if (small) fail(`${what}: a key of ${small.width}x${small.height} CSS pixels, too small for a finger`);
    if (new Set(seen.arrows.map((arrow) => Math.round(arrow.top))).size !== 1) fail(`${what}: the arrow keys are not on one row`);
    console.log(`ok: ${what}: ${across.toFixed(2)} x ${down.toFixed(2)} device pixels per screen pixel`);
  }
  await page.close();
}

// A browser context whose language is `language`, and its page opened with no address argument.
async function inLanguage(browser, url, language, query = '') {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const session = await page.target().createCDPSession();
  await session.send('Network.setUserAgentOverride', { userAgent: await browser.userAgent(), acceptLanguage: language });
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(`${url}/index.html${query}`);
  return { context, page };
}

// ---- touch: a tablet and a phone

// The page's CSS pixel over the middle of screen pixel (x, y).
async function onCanvas(page, x, y) {
  const box = await page.$eval('#screen', (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: box.left + (x + 0.5) * box.width / 320, y: box.top + (y + 0.5) * box.height / 200 };
}

// The canvas's colour at screen pixel (x, y), as "r,g,b".
function colourAt(rgb, x, y) {
  const i = (y * WIDTH + x) * 3;
  return `${rgb[i]},${rgb[i + 1]},${rgb[i + 2]}`;
}

const SWATCH = [59, 169];  // the current colour's swatch, beside its number

// A finger stroke draws with the pencil from where it lands; a long press on the palette strip
// (or, on the phone, a tap with two fingers) picks the colour there; each screen is the headless
// host's for the page's own recording.
async function touchVisits(browser, url, startScreen, errors) {
  const devices = [
    { name: 'tablet', viewport: { width: 1024, height: 768, hasTouch: true, isMobile: true } },
    { name: 'phone', viewport: { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true } },
  ];
  for (const device of devices) {
    const page = await browser.newPage();
    page.on('pageerror', (error) => errors.push(error.message));
    await page.setViewport(device.viewport);
    const visit = await open(page, url, `/tmp/${device.name}.txt`, startScreen, 'free');
    const before = await visit.canvas();
    const penColour = colourAt(before, ...SWATCH);

    // Along screen row 53 from x 101 to 141: sprite pixels 8 to 18 of row 9. The finger goes a
    // CSS pixel at a time, or a zoom cell where the canvas is large.
    const start = await onCanvas(page, 101, 53), end = await onCanvas(page, 141, 53);
    const step = Math.min(1, (end.x - start.x) / 10);
    await page.touchscreen.touchStart(start.x, start.y);
    for (let x = start.x + step; x <= end.x + 0.01; x += step) {
      await page.touchscreen.touchMove(x, start.y);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    await page.touchscreen.touchEnd();
    await visit.quiet();
    const stroked = await visit.canvas();
    for (let x = 8; x <= 18; x++) {
      if (colourAt(stroked, 1 + x, 13 + 9) !== penColour) fail(`${device.name}: the stroke missed sprite pixel (${x}, 9)`);
    }
    if (colourAt(stroked, 1 + 19, 13 + 9) === penColour) fail(`${device.name}: the stroke went past its end`);
    console.log(`ok: ${device.name}: a finger stroke draws where it goes`);

    // Taps on new cells, each a touch that ends at once: every one paints its own sprite pixel.
    const taps = Array.from({ length: 12 }, (_, i) => [2 + 4 * i, 20 + 3 * (i % 4)]);
    for (const [x, y] of taps) {
      const at = await onCanvas(page, 68 + 4 * x + 2, 16 + 4 * y + 1);
      await page.touchscreen.tap(at.x, at.y);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    await visit.quiet();
    const tapped = await visit.canvas();
    const missed = taps.filter(([x, y]) => colourAt(tapped, 1 + x, 13 + y) !== penColour);
    if (missed.length) fail(`${device.name}: taps painted nothing at sprite pixels ${missed.join(' ')}`);
    console.log(`ok: ${device.name}: each tap paints where it lands`);

    // The colour to pick: on the palette strip, under where the finger rests.
    const pick = await onCanvas(page, 201, 181);
    const strip = colourAt(stroked, 200, 180);
    if (strip === penColour) fail(`${device.name}: the strip has the pen's colour where the test picks`);
    if (device.name === 'tablet') {
      await page.touchscreen.touchStart(pick.x, pick.y);
      await new Promise((resolve) => setTimeout(resolve, 800));
      await page.touchscreen.touchEnd();
    } else {
      const session = await page.target().createCDPSession();
      const second = await onCanvas(page, 160, 120);
      const points = [{ x: pick.x, y: pick.y, id: 0 }, { x: second.x, y: second.y, id: 1 }];
      await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [points[0]] });
      await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
      await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
    await visit.quiet();
    const picked = await visit.canvas();
    if (colourAt(picked, ...SWATCH) !== strip) {
      fail(`${device.name}: the swatch shows ${colourAt(picked, ...SWATCH)}, not the picked ${strip}`);
    }
    const recording = await visit.readRecording();
    if (!/^down right$/m.test(recording)) fail(`${device.name}: no right button in the recording`);
    if (/^move /m.test(recording)) fail(`${device.name}: touch gave motion counts, not places`);
    console.log(`ok: ${device.name}: ${device.name === 'tablet' ? 'a long press' : 'a two-finger tap'} picks a colour`);
    await compareWithHeadless(visit, freshDirectory(device.name), `${device.name}, by touch`);
    await visit.dropRecovery();
    await page.close();
  }
}

// ---- links that cannot start a dead editor

// A link with values the program would stop on, an option joined to the next, a language said
// twice, a cut argument and a very long value: the editor starts with its defaults, every part
// left out is named beside the screen, and the page stays as wide as the window.
async function badLinks(browser, url, errors) {
  const page = await desktopTab(browser, errors);
  const parts = ['--mouse', '--record=MINE.spr', '--mouse-speed=NaN', '--mouse-speed=-1', '--mouse-speed=1e999',
    '--scale=0', '--mouse=bogus', 'es', '%2F0', '--lang=e%00n', `--scale=${'9'.repeat(10000)}`];
  await page.goto(`${url}/index.html?${parts.join('&')}`);
  await until('the editor past its title', () => page.evaluate(() => window.Module && Module.quilboPage.running() &&
    Module._quilbo_web_machine_ms() > 6000), 40000);
  const seen = await page.evaluate(() => ({ given: Module.arguments, notice: document.getElementById('notice').textContent,
    wide: document.documentElement.scrollWidth, view: innerWidth, running: Module.quilboPage.running() }));
  await page.close();
  if (!seen.running) fail('a bad link stopped the editor');
  if (seen.given.length !== 0) fail(`a bad link gave the program ${seen.given.join(' ')}`);
  for (const named of ['--mouse ', '--record=MINE.spr', '--mouse-speed=NaN', '--mouse-speed=-1', '--mouse-speed=1e999',
    '--scale=0', '--mouse=bogus', ' /0', '--lang=e%00n', '(10008 characters)']) {
    if (!seen.notice.includes(named)) fail(`the notice "${seen.notice}" does not name ${named.trim()}`);
  }
  if (seen.wide > seen.view + 1) fail(`a long refused value makes the page ${seen.wide} pixels wide`);
  console.log('ok: a bad link starts the editor with its defaults and names every part it left out');
}

// ---- a finger and what follows motion: the workshop's EDIT box

// On a tablet: a stroke and the page's Undo key; then in the workshop, EDIT, and with the page's
// Move key a drag of 60 by 50 screen pixels places the box from where it is, with no jump to
// where the finger lands, and a tap takes that part of the picture: the sprite is the one the
// headless host takes with the box moved 60 by 50 counts.
async function fingerPlacesTheEditBox(browser, url, startScreen, errors) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport({ width: 1024, height: 768, hasTouch: true, isMobile: true });
  const visit = await open(page, url, '/tmp/edit-box.txt', startScreen, 'free');
  const tapAt = async (x, y) => {
    const at = await onCanvas(page, x, y);
    await page.touchscreen.tap(at.x, at.y);
    await visit.answered();
  };
  const drag = async (from, dx, dy) => {
    const start = await onCanvas(page, from[0], from[1]), end = await onCanvas(page, from[0] + dx, from[1] + dy);
    await page.touchscreen.touchStart(start.x, start.y);
    for (let i = 1; i <= 20; i++) {
      await page.touchscreen.touchMove(start.x + (end.x - start.x) * i / 20, start.y + (end.y - start.y) * i / 20);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    await page.touchscreen.touchEnd();
    await visit.answered();
  };
  const keys = async (names) => {
    for (const name of names) await page.keyboard.press(name);
    await visit.answered();
  };

  await drag([101, 53], 30, 0);
  if (preview(await visit.canvas()).equals(preview(startScreen))) fail('the stroke drew nothing');
  await tapKey(page, '[data-key="ctrl+z"]');
  await visit.quiet();
  if (!preview(await visit.canvas()).equals(preview(startScreen))) fail('the page\'s Undo key did not undo the stroke');
  console.log('ok: the page\'s Undo key undoes a finger stroke');

  await tapAt(40, 4);  // FILES
  await tapAt(148, 40);  // PCXSPR: the workshop
  await tapAt(30, 5);  // its FILES
  await tapAt(26, 35);  // LOAD PCX
  await keys([...Array(8).fill('Backspace'), ...'SUNSET', 'Enter']);
  await keys(['y']);  // its palette too
  await tapAt(30, 5);
  await tapAt(172, 45);  // EDIT
  await keys(['y']);
  await page.click('#move');
  await drag([250, 120], 60, 50);
  await tapAt(10, 190);  // in place, wherever the finger is
  await page.click('#move');
  await visit.quiet();

  const reference = ['wait 15000', 'point 40 4', 'click left', 'wait 500', 'point 148 40', 'click left', 'wait 1500',
    'point 30 5', 'click left', 'wait 300', 'point 26 35', 'click left', 'wait 700',
    ...Array(8).fill('key backspace\nwait 60'), 'type SUNSET', 'key enter', 'wait 1500', 'key y', 'wait 1500',
    'point 30 5', 'click left', 'wait 300', 'point 172 45', 'click left', 'wait 700', 'key y', 'wait 500',
    'move 60 50', 'wait 200', 'click left', 'wait 1500'];
  const expected = headlessScreen(freshDirectory('edit-box'), reference);
  if (preview(expected).equals(preview(startScreen))) fail('the headless host took nothing: no test of the place');
  if (!preview(await visit.canvas()).equals(preview(expected))) fail('the finger took another part of the picture');
  console.log('ok: with the Move key a finger places the EDIT box exactly and takes that part of the picture');
  await visit.dropRecovery();
  await page.close();
}

// ---- work brought back after a visit that did not end with QUIT

async function desktopTab(browser, errors) {
  const tab = await browser.newPage();
  tab.on('pageerror', (error) => errors.push(error.message));
  await tab.setViewport({ width: 1280, height: 800 });
  return tab;
}

// The pixels of a part of a screen, rows from `top` to `bottom`, columns `left` to `right`.
function area(rgb, left, top, right, bottom) {
  const rows = [];
  for (let y = top; y <= bottom; y++) rows.push(rgb.subarray((y * WIDTH + left) * 3, (y * WIDTH + right + 1) * 3));
  return Buffer.concat(rows);
}
const preview = (rgb) => area(rgb, 1, 13, 62, 51);  // the sprite at its own size
const messageLine = (rgb) => area(rgb, 60, 193, 315, 199);

// A drawing, and a reload a little over a second later, with no QUIT: the work comes back after
// the title and the message line says so; Ctrl+Z gives back the empty start; QUIT answered yes
// lets the work go, so that a new tab after it starts empty. The headless host runs the same input
// with a state folder of its own, copied afresh for each replay from the one its drawing left.
async function recoveryVisits(browser, url, startScreen, errors) {
  const directory = freshDirectory('recovery');
  const kept = path.join(work, 'recovery-state');
  let copies = 0;
  const keptWork = () => {
    const copy = path.join(work, `recovery-state-${++copies}`);
    fs.cpSync(kept, copy, { recursive: true });
    return ['--state-dir', copy, '/0'];
  };
  const newTab = () => desktopTab(browser, errors);

  let page = await newTab();
  let visit = await open(page, url, '/tmp/drawn.txt', startScreen);
  await visit.capture();
  await visit.page.mouse.down();
  await visit.moveTo(124, 100);
  await visit.moveTo(124, 124);
  await visit.page.mouse.up();
  await visit.answered();
  const wall = Date.now(), machine = (await visit.state()).machineMs;
  await until('a little over a second after the drawing', async () =>
    Date.now() - wall >= 1200 && (await visit.state()).machineMs - machine >= 1200);
  const drawing = await visit.script();
  const drawn = headlessScreen(directory, drawing, ['--state-dir', kept, '/0']);
  if (preview(drawn).equals(preview(startScreen))) fail('the stroke drew nothing: no work to bring back');
  const restored = headlessScreen(directory, ['wait 15000'], keptWork());

  // The page reloaded as it is, without a word to the program.
  visit = await open(page, url, '/tmp/restored.txt', restored, 'capture', '%2F0',
    'the work brought back after the title, as the headless host brings it back');
  const shown = await visit.canvas();
  if (!preview(shown).equals(preview(drawn))) fail('the sprite brought back is not the one drawn');
  if (messageLine(shown).equals(messageLine(startScreen))) fail('the message line does not say the work came back');
  console.log('ok: a reload brings the drawing back after the title and says so');

  await visit.withCtrl(['KeyZ']);
  await until('the Ctrl+Z to reach the program', async () => /^key ctrl\+z$/m.test(await visit.readRecording()));
  await compareWithHeadless(visit, directory, 'the work brought back, then Ctrl+Z', keptWork());
  if (!preview(await visit.canvas()).equals(preview(startScreen))) fail('Ctrl+Z did not give back the empty sprite');

  await visit.capture();
  await visit.filesPrompt(40, 44);  // QUIT
  await page.keyboard.press('y');
  await until('the editor to end', () => page.evaluate(() => !Module.quilboPage.running()));
  await page.close();
  page = await newTab();
  await open(page, url, '/tmp/after.txt', startScreen, 'capture', '%2F0',
    'a visit after QUIT that starts empty');
  await page.close();
  console.log('ok: Ctrl+Z gives the empty start, and after QUIT the next visit starts empty');
}

// ---- two tabs on the one folder

// The browser's store itself, not a tab's view of it: path -> bytes (base64) of every file.
function storeContents(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open('/quilbo');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const database = opening.result;
      const all = {};
      const cursor = database.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) {
          database.close();
          resolve(all);
          return;
        }
        if (at.value.contents) {
          let text = '';
          for (const byte of at.value.contents) text += String.fromCharCode(byte);
          all[at.key] = btoa(text);
        }
        at.continue();
      };
    };
  }));
}

const recordsIn = (contents, folder) => Object.keys(contents).filter((key) => key.startsWith(`${folder}/`));

// Opens the page and waits until the sprite brought back is `sprite` (its preview).
async function openWithWork(page, url, recording, sprite, what) {
  await asHarness(page, [`--record=${recording}`]);
  await page.goto(`${url}/index.html?--mouse=capture&%2F0`);
  const visit = new Visit(page, recording);
  await until('the program to start', () => page.evaluate(() =>
    !!(window.Module && Module.quilboPage.running())));
  await until(`${what} brought back`, async () => (await visit.state()).machineMs > 6000 &&
    preview(await visit.canvas()).equals(sprite), 40000);
  return visit;
}

// Tab A saves, tab B beside it draws and saves: each file reaches the store alone, each tab
// lists the other's save, and once both are closed each one's work in progress comes back in a
// tab of its own: the first tab opened after them brings back A's, a second beside it B's.
async function twoTabs(browser, url, startScreen, errors) {
  const tabA = await desktopTab(browser, errors);
  const a = await open(tabA, url, '/tmp/tab-a.txt', startScreen);
  await a.capture();
  await a.page.mouse.down();
  await a.moveTo(112, 100);
  await a.moveTo(112, 120);
  await a.page.mouse.up();
  await a.answered();
  await a.filesPanel(40, 'TABA');
  // The sprite as it is, with the editor's pointer off it.
  const drawn = async (visit) => {
    await visit.moveTo(160, 100);
    await visit.quiet();
    return preview(await visit.canvas());
  };
  const drawnA = await drawn(a);
  const savedA = await until('TABA in the store', async () => (await storeContents(tabA))['/quilbo/TABA.spr']);

  const tabB = await desktopTab(browser, errors);
  const b = await open(tabB, url, '/tmp/tab-b.txt', startScreen);
  const notice = await tabB.$eval('#notice', (element) => element.textContent);
  if (!notice.includes('open in another tab as well')) fail(`the second tab's notice says "${notice}"`);
  if ((await b.stateFolder()) === (await a.stateFolder())) fail('both tabs keep their work in one folder');
  await b.capture();
  await b.page.mouse.down();
  await b.moveTo(132, 100);
  await b.moveTo(132, 140);
  await b.page.mouse.up();
  await b.answered();
  await b.filesPanel(40, 'TABB');
  const drawnB = await drawn(b);
  const listed = (tab, name) => until(`${name} in the other tab's list`, () =>
    tab.$$eval('#files option', (options) => options.map((option) => option.value))
      .then((names) => names.includes(name)));
  await listed(tabB, 'TABA.spr');
  await listed(tabA, 'TABB.spr');
  const contents = await until('both tabs\' work in the store', async () => {
    const now = await storeContents(tabA);
    return recordsIn(now, await a.stateFolder()).length > 0 && recordsIn(now, await b.stateFolder()).length > 0 &&
      now['/quilbo/TABB.spr'] && now;
  });
  if (contents['/quilbo/TABA.spr'] !== savedA) fail('the second tab wrote over the first tab\'s save');
  console.log('ok: two tabs: each save reaches the store alone, and each tab lists the other\'s');

  if (drawnA.equals(drawnB)) fail('the two tabs drew the same: no test of whose work comes back');
  await tabA.close();
  await tabB.close();
  const tabC = await desktopTab(browser, errors);
  await until('the closed tabs to let go of their numbers', async () => {
    await tabC.goto(`${url}/manifest.webmanifest`);
    return tabC.evaluate(async () => (await navigator.locks.query()).held.length === 0);
  });
  const c = await openWithWork(tabC, url, '/tmp/tab-c.txt', drawnA, 'the first tab\'s work');
  const tabD = await desktopTab(browser, errors);
  const d = await openWithWork(tabD, url, '/tmp/tab-d.txt', drawnB, 'the second tab\'s work');
  const after = await storeContents(tabD);
  if (after['/quilbo/TABA.spr'] !== savedA || !after['/quilbo/TABB.spr']) fail('a save was lost with the tabs');
  console.log('ok: two tabs: after both close, a new tab brings back the first\'s work and one beside it the second\'s');
  await c.dropRecovery();
  await d.dropRecovery();
  await tabC.close();
  await tabD.close();
}

// ---- one build at a time

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// The built worker keeps every file of the served page, each with the digest of its bytes as
// built, so that a file changed by any rule makes a new cache.
function checkWorkerFiles(site) {
  const worker = fs.readFileSync(path.join(site, 'service_worker.js'), 'utf8');
  const kept = new Map([...worker.matchAll(/\['([^']+)', '([0-9a-f]{64})'\]/g)].map((m) => [m[1], m[2]]));
  for (const name of fs.readdirSync(site).filter((name) => name !== 'service_worker.js')) {
    if (kept.get(name) !== sha256(fs.readFileSync(path.join(site, name)))) {
      fail(`the service worker does not keep ${name} as it was built`);
    }
  }
  console.log(`ok: the service worker keeps all ${kept.size} files of the page as built`);
  // Every icon the manifest names is served and kept, a maskable one among them.
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  for (const icon of manifest.icons) {
    if (!kept.has(icon.src)) fail(`the manifest names ${icon.src}, which the page does not keep`);
  }
  if (!manifest.icons.some((icon) => icon.purpose === 'maskable')) fail('the manifest has no maskable icon');
  console.log('ok: the manifest\'s icons are kept, a maskable one among them');
}

// A copy of the page as another build: the page and the program's script changed (the program
// the same), its worker with their new digests and a cache of its own.
function nextBuild(site, to) {
  fs.cpSync(site, to, { recursive: true });
  const worker = path.join(to, 'service_worker.js');
  let text = fs.readFileSync(worker, 'utf8').replace(/const CACHE = '[^']*'/, "const CACHE = 'quilbo-next'");
  for (const [name, mark] of [['index.html', '<!-- the next build -->\n</body>'], ['quilbo.js', '\n// the next build\n']]) {
    const file = path.join(to, name);
    const before = sha256(fs.readFileSync(file));
    const was = fs.readFileSync(file, 'utf8');
    fs.writeFileSync(file, name === 'index.html' ? was.replace('</body>', mark) : was + mark);
    text = text.replace(before, sha256(fs.readFileSync(file)));
  }
  fs.writeFileSync(worker, text);
}

const startedBuild = async (page) => {
  await until('the editor to start', () => page.evaluate(() => !!(window.Module && Module.quilboPage.running())));
  return page.evaluate(() => document.documentElement.outerHTML.includes('the next build') ? 'next' : 'first');
};

// On an origin of its own: a build kept by the worker; a new build whose program file does not
// come is not taken (the first build starts, whole); once it comes whole, the page offers it and
// its Reload brings it. A first visit whose program file does not come says so, with a reload.
async function oneBuildAtATime(browser, errors) {
  const first = path.join(work, 'build-first'), next = path.join(work, 'build-next');
  fs.cpSync(path.join(buildWeb, 'site'), first, { recursive: true });
  nextBuild(first, next);
  const server = await serve(first);
  const url = `http://127.0.0.1:${server.address().port}`;
  try {
    const page = await desktopTab(browser, errors);
    await page.goto(`${url}/index.html?%2F0`);
    await until('the page under its worker', () => page.evaluate(() => !!navigator.serviceWorker.controller));
    server.site.root = next;
    server.site.missing = new Set(['quilbo.wasm']);
    await page.reload();
    if (await startedBuild(page) !== 'first') fail('a new build was started without its program');
    console.log('ok: a new build with a file missing is not taken: the kept build starts whole');
    server.site.missing = new Set();
    await page.reload();
    await until('the offer of the new build', () => page.$eval('#update', (element) => !element.hidden), 60000);
    if (await startedBuild(page) !== 'first') fail('the new build came before it was asked for');
    await Promise.all([page.waitForNavigation(), page.click('#update button')]);
    if (await startedBuild(page) !== 'next') fail('Reload did not bring the new build');
    console.log('ok: a new build kept whole is offered, and its Reload starts it');
    await page.close();

    const context = await browser.createBrowserContext();
    const fresh = await context.newPage();
    server.site.missing = new Set(['quilbo.wasm']);
    await fresh.goto(`${url}/index.html?%2F0`);
    await until('the page to say it cannot start', () => fresh.$eval('#failed', (element) =>
      !element.hidden && element.querySelector('button').offsetHeight > 0), 30000);
    const overlay = await fresh.$eval('#overlay', (element) => element.textContent);
    if (overlay) fail(`the page still says "${overlay}" beside its error`);
    await context.close();
    console.log('ok: a page whose program does not come says so, with a Reload button');
  } finally {
    server.close();
    server.closeAllConnections();
  }
}

async function main() {
  const root = path.resolve(buildWeb);
  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}`;
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads);
  const { browser, close } = await launchChromium();
  const errors = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (error) => errors.push(error.message));
    await page.setViewport({ width: 1280, height: 800 });
    const session = await page.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

    const startScreen = headlessScreen(freshDirectory('start'), ['wait 15000']);
    const replay = freshDirectory('replay');

    // ---- first visit: draw, save, files in and out
    let visit = await open(page, url, '/tmp/first.txt', startScreen);
    await visit.capture();
    if (/^(down|up) /m.test(await visit.readRecording())) fail('the click that took the mouse reached the program');
    // A stroke of the pencil in the zoom view, a colour picked from the palette bar with the
    // right button, and a second stroke in it.
    await visit.page.mouse.down();
    await visit.moveTo(136, 100);
    await visit.moveTo(136, 116);
    await visit.page.mouse.up();
    await visit.moveTo(200, 180);
    await visit.click('right');
    await visit.moveTo(120, 124);
    await visit.page.mouse.down();
    await visit.moveTo(104, 140);
    await visit.page.mouse.up();
    await visit.answered();
    await visit.filesPanel(40, 'WEBTEST');  // SAVE
    if (hasFilesPanel) await until('the saved sprite in the page\'s store', () => visit.storedFile('WEBTEST.spr'));

    // Esc while the page holds the mouse is the page's; once the mouse is free it is the editor's.
    await page.keyboard.press('Escape');
    await visit.answered();
    if (/^key esc$/m.test(await visit.readRecording())) fail('the Esc that lets the mouse go reached the program');
    await page.evaluate(() => document.exitPointerLock());
    await page.waitForFunction(() => Module.quilboPage.escapeGoesToEditor());
    await page.keyboard.press('Escape');
    await until('the Esc to reach the program', async () => /^key esc$/m.test(await visit.readRecording()));
    // Ctrl+Z undoes the second stroke, Ctrl+Shift+Z redoes it, and Ctrl+Z undoes it again.
    await visit.withCtrl(['KeyZ']);
    await visit.withCtrl(['Shift', 'KeyZ']);
    await visit.withCtrl(['KeyZ']);
    await until('the undo keys to reach the program', async () =>
      /^key ctrl\+z\n(wait \d+\n)*key ctrl\+shift\+z\n(wait \d+\n)*key ctrl\+z$/m.test(await visit.readRecording()));
    await compareWithHeadless(visit, replay, 'first visit');
    if (hasFilesPanel) {
      const saved = await visit.storedFile('WEBTEST.spr');
      const expected = fs.readFileSync(path.join(replay, 'WEBTEST.spr'));
      if (!saved.equals(expected)) fail('the sprite saved in the page differs from the headless host\'s');
      console.log(`ok: the saved sprite (${saved.length} bytes) equals the headless host's`);
    }

    // Files from the user's disk: the right kinds under names the program can use.
    const disk = path.join(work, 'disk');
    fs.mkdirSync(disk);
    const star = fs.readFileSync(path.join(examples, 'star.spr'));
    fs.writeFileSync(path.join(disk, 'UPLOAD1.SPR'), star);
    fs.writeFileSync(path.join(disk, 'much_too_long.spr'), star);
    fs.writeFileSync(path.join(disk, 'notes.txt'), 'hello');
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open')]);
    await chooser.accept(['UPLOAD1.SPR', 'much_too_long.spr', 'notes.txt'].map((f) => path.join(disk, f)));
    const notice = await until('the report on the files', () =>
      page.$eval('#notice', (element) => element.textContent));
    for (const expected of ['One file added.', 'much_too_long.spr: the editor cannot use this name',
      'notes.txt: not a .spr, .pal, .ani or .pcx file.']) {
      if (!notice.includes(expected)) fail(`the report says "${notice}", without "${expected}"`);
    }
    if (await visit.storedFile('much_too_long.spr')) fail('a refused name was stored');
    // Dropped on the page, as from a file manager.
    const palette = fs.readFileSync(path.join(examples, 'pal1.pal'));
    await page.evaluate((encoded) => {
      const bytes = Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0));
      const transfer = new DataTransfer();
      transfer.items.add(new File([bytes], 'DROP1.PAL'));
      document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
    }, palette.toString('base64'));
    const dropped = await until('the dropped file', () => visit.storedFile('DROP1.PAL'));
    if (!dropped.equals(palette)) fail('the dropped file was stored with other bytes');
    console.log('ok: opened and dropped files are taken, or refused with a message beside the canvas');

    // Downloads: one file, then all of them as a zip.
    await page.select('#files', 'star.spr');
    await page.click('#download');
    const downloaded = await until('the download', () => {
      const file = path.join(downloads, 'star.spr');
      return fs.existsSync(file) && fs.statSync(file).size === star.length && fs.readFileSync(file);
    });
    if (!downloaded.equals(star)) fail('the downloaded file differs from the stored one');
    await page.click('#download-all');
    const archive = path.join(downloads, 'quilbo-files.zip');
    await until('the archive', () => fs.existsSync(archive) && fs.statSync(archive).size > 0);
    await until('the whole archive', () => {
      try {
        execFileSync('python3', ['-m', 'zipfile', '-t', archive], { stdio: 'ignore' });
        return true;
      } catch (error) {
        return false;
      }
    }, 5000);
    const names = execFileSync('python3', ['-c',
      'import sys, zipfile; print("\\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))', archive])
      .toString().trim().split('\n');
    for (const name of ['UPLOAD1.SPR', 'star.spr', 'pal1.pal', 'SUNSET.PCX']) {
      if (!names.includes(name)) fail(`the archive lacks ${name}: ${names.join(' ')}`);
    }
    // The history saved beside the sprite goes with it.
    if (hasFilesPanel && !names.includes('.WEBTEST.sph')) {
      fail(`the archive lacks the history of WEBTEST.spr: ${names.join(' ')}`);
    }
    console.log(`ok: downloads of one file and of all ${names.length} as a zip`);
    // The Timelapse button: the program writes the GIF of the sprite's history into the folder on
    // its main screen, and the page downloads that very file.
    const gifsBefore = new Set(fs.readdirSync(downloads).filter((f) => f.endsWith('.gif')));
    await page.click('#timelapse');
    const timelapse = await until('the timelapse download', () => fs.readdirSync(downloads)
      .find((f) => f.endsWith('.gif') && !gifsBefore.has(f) && fs.statSync(path.join(downloads, f)).size > 0));
    const gif = await until('the whole timelapse', () => {
      const bytes = fs.readFileSync(path.join(downloads, timelapse));
      return bytes.length > 0 && bytes[bytes.length - 1] === 0x3B && bytes;
    }, 5000);
    if (gif.subarray(0, 6).toString() !== 'GIF89a') fail(`${timelapse} is not a GIF`);
    const storedGif = await visit.storedFile(timelapse);
    if (!storedGif || !gif.equals(storedGif)) fail(`${timelapse} differs from the one in the folder`);
    console.log(`ok: the Timelapse button downloads ${timelapse}, the GIF the editor wrote`);

    // ---- second visit, from a link that asks for more than it may: only the options that
    // write nothing are taken, the rest is named beside the screen, and the stored files stay.
    await visit.dropRecovery();
    visit = await open(page, url, '/tmp/second.txt', startScreen, 'capture',
      '--record=star.spr&--mouse-speed=0.25&--headless&%2F0');
    const linkNotice = await page.$eval('#notice', (element) => element.textContent);
    for (const expected of ['--record=star.spr', '--headless']) {
      if (!linkNotice.includes(expected)) fail(`the notice "${linkNotice}" does not name ${expected} as refused`);
    }
    const givenArguments = await page.evaluate(() => Module.arguments);
    if (!givenArguments.includes('--mouse-speed=0.25') || givenArguments.includes('--record=star.spr')) {
      fail(`the program was given ${givenArguments.join(' ')}`);
    }
    const starKept = await visit.storedFile('star.spr');
    if (!starKept || !starKept.equals(star)) fail('a link made the page write over star.spr');
    console.log('ok: a link gives only the options that write nothing, and names the others');
    // Everything is still there, and LOAD brings the sprite back.
    const kept = await visit.storedFile('UPLOAD1.SPR');
    if (!kept || !kept.equals(star)) fail('the opened file did not outlast the reload');
    if (hasFilesPanel && !(await visit.storedFile('WEBTEST.spr'))) fail('the saved sprite did not outlast the reload');
    console.log('ok: the files outlast a reload');
    await visit.capture();
    await visit.filesPanel(84, 'WEBTEST');  // LOAD
    // A sprite that is not there: the error report and its beep.
    if (hasFilesPanel) {
      await visit.filesPanel(84, 'NOSUCH');
      await until('the error beep on the page\'s sound', () => page.evaluate(() => Module.quilboPage.tones > 0));
    }
    await compareWithHeadless(visit, replay, 'second visit, the sprite loaded again');

    // Without a keyboard: SAVE, the prompt's name rubbed out with the page's Backspace, a name
    // typed with the system keyboard (the page's hidden field), the page's Enter; then the
    // page's middle button.
    await visit.filesPrompt(40);
    await visit.release();
    for (let i = 0; i < 8; i++) await tapKey(page, '[data-key=Backspace]');
    await page.click('#keyboard');
    await until('the typing field to have the focus', () => page.evaluate(() => document.activeElement.id === 'typing'));
    await page.keyboard.type('BYHAND');
    await tapKey(page, '[data-key=Enter]');
    await visit.answered();
    const focused = await page.evaluate(() => document.activeElement.id);
    if (focused !== 'screen') fail(`after the page's Enter the focus is on "${focused}", not the screen`);
    if (hasFilesPanel) await until('the sprite saved with the page\'s keys', () => visit.storedFile('BYHAND.spr'));
    await tapKey(page, '[data-button="1"]');
    await visit.answered();
    if (!/^down middle\n(wait \d+\n)?up middle$/m.test(await visit.readRecording())) {
      fail('the page\'s middle button did not reach the program');
    }
    await compareWithHeadless(visit, replay, 'second visit, a name typed and confirmed with the page\'s keys');
    if (hasFilesPanel) {
      const saved = await visit.storedFile('BYHAND.spr');
      if (!saved.equals(fs.readFileSync(path.join(replay, 'BYHAND.spr')))) {
        fail('the sprite saved with the page\'s keys differs from the headless host\'s');
      }
      console.log('ok: the page\'s Backspace, system keyboard and Enter saved the sprite');
    }


    // Where the browser will not lock the pointer, a hidden cursor over the canvas moves it.
    await visit.dropRecovery();
    await page.close();
    const unlocked = await browser.newPage();
    unlocked.on('pageerror', (error) => errors.push(error.message));
    await unlocked.setViewport({ width: 1280, height: 800 });
    await unlocked.evaluateOnNewDocument(() => {
      HTMLCanvasElement.prototype.requestPointerLock = () =>
        setTimeout(() => document.dispatchEvent(new Event('pointerlockerror')));
    });
    visit = await open(unlocked, url, '/tmp/third.txt', startScreen);
    await visit.page.mouse.move(visit.x, visit.y);
    await visit.click();
    await until('the hidden cursor', () => unlocked.$eval('#screen', (canvas) => canvas.classList.contains('captured')));
    await visit.page.mouse.down();
    await visit.moveTo(124, 112);
    await visit.page.mouse.up();
    await compareWithHeadless(visit, replay, 'third visit, without pointer lock');

    await visit.dropRecovery();
    await unlocked.close();
    await checkLayouts(browser, url, errors);

    // The browser's language chooses, where the address does not.
    const english = headlessScreen(freshDirectory('english'), ['wait 15000']);
    const spanish = headlessScreen(freshDirectory('spanish'), ['wait 15000'], []);
    if (english.equals(spanish)) fail('the main screen is the same in both languages: no test of the choice');
    // The page's own words follow the editor's language.
    const pageWords = {
      English: ['en', 'Open files', 'Download all (.zip)', 'Undo (Ctrl+Z)', ' Capture the mouse'],
      Spanish: ['es', 'Abrir archivos', 'Descargar todo (.zip)', 'Deshacer (Ctrl+Z)', ' Capturar el raton'],
    };
    await Promise.all([['en-US', english, 'English'], ['es-ES', spanish, 'Spanish'],
      ['de-DE,es', english, 'English'], ['es-ES', english, 'English', '?%2F0']].map(async ([language, expected, name, query]) => {
      const { context, page: speaking } = await inLanguage(browser, url, language, query);
      const shown = new Visit(speaking, null);
      await until(`the main screen in ${name} for a browser in ${language}`,
        async () => (await shown.canvas()).equals(expected), 40000);
      const words = await speaking.evaluate(() => [document.documentElement.lang,
        document.getElementById('open').textContent, document.getElementById('download-all').textContent,
        document.querySelector('[data-key="ctrl+z"]').title, document.querySelector('#capture-label span').textContent]);
      const [lang, open, all, undo, capture] = pageWords[name];
      if (words[0] !== lang || words[1] !== open || words[2] !== all || words[3] !== undo || !words[4].startsWith(capture)) {
        fail(`the page's words for a browser in ${language}${query || ''}: ${JSON.stringify(words)}`);
      }
      await context.close();
      console.log(`ok: a browser in ${language} starts the page in ${name}`);
    }));

    await touchVisits(browser, url, startScreen, errors);
    await fingerPlacesTheEditBox(browser, url, startScreen, errors);
    await badLinks(browser, url, errors);
    await recoveryVisits(browser, url, startScreen, errors);
    await twoTabs(browser, url, startScreen, errors);
    await clipboardVisit(browser, url, startScreen, errors);
    checkWorkerFiles(path.join(buildWeb, 'site'));
    await oneBuildAtATime(browser, errors);

    // Installable, and kept for visits offline: with the server gone, a visit still opens the
    // editor on its main screen.
    const last = await browser.newPage();
    last.on('pageerror', (error) => errors.push(error.message));
    await last.setViewport({ width: 1280, height: 800 });
    await last.goto(`${url}/index.html`);
    await until('the page\'s service worker', () => last.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !!(registration && registration.active && registration.active.state === 'activated');
    }));
    const cdp = await last.target().createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length > 0) {
      fail(`the page cannot be installed: ${installabilityErrors.map((e) => e.errorId).join(', ')}`);
    }
    server.close();
    server.closeAllConnections();
    await last.setOfflineMode(true);
    await open(last, url, '/tmp/offline.txt', startScreen);
    console.log('ok: the page installs as an app and opens offline on its main screen');

    if (errors.length > 0) fail(`errors in the page: ${errors.join('; ')}`);
  } finally {
    await close();
    server.close();
  }
}

main().then(() => console.log('PASS'), (error) => {
  console.log(`FAIL: ${error.message}`);
  if (process.env.QUILBO_TEST_TRACE) console.log(error.stack);
  process.exit(1);
});
