// The converter's sprite sheets as game engines take them: two sheets made by quilbo-convert are
// loaded in PixiJS 8, PixiJS 7 and Phaser 3 in headless Chromium, frames by name, the animation
// from the file's own animation list or frame tag with the file's times; each frame the engine
// draws while playing must equal the converter's PNG of that frame's sprite, pixel for pixel,
// and no engine may warn.
//
// Usage: node engines_test.js PATH_TO_QUILBO_CONVERT
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { serve, launchChromium } = require('../web/page_support.js');

const CONVERTER = path.resolve(process.argv[2] || '');
const MODULES = path.join(__dirname, 'node_modules');
const SCALE = 16; // 62 x 39 cells of 992 x 624: the sheet must wrap to stay within 4096

function fail(message) {
  console.error(`FAIL: ${message}`);
  process.exit(1);
}

// ---- The files a user would convert, made byte by byte.

function spriteFile(width, height, colourAt) {
  const bytes = Buffer.alloc(8 * Math.ceil(width / 8) * height + 6);
  bytes.writeUInt16LE(width - 1, 0);
  bytes.writeUInt16LE(height - 1, 2);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) bytes[4 + y * width + x] = colourAt(x, y);
  return bytes;
}

function animationFile(frames) {
  const bytes = Buffer.alloc(130);
  frames.forEach(([name, time], k) => {
    bytes[9 + 9 * k] = name.length;
    bytes.write(name, 10 + 9 * k, 'latin1');
    bytes.writeUInt16LE(time, 108 + 2 * k);
  });
  return bytes;
}

// Sprites of several sizes and many colours, with see-through pixels of colour 0.
const SPRITES = {
  hero: [62, 39, (x, y) => ((x * 7 + y * 3) % 9 === 0 ? 0 : (x * 5 + y * 11) % 256)],
  step: [20, 10, (x, y) => (x + y) % 2 ? 17 : 200],
  flash: [33, 39, () => 99],
  low: [62, 5, (x) => 30 + x],
};
// walk: an empty frame that stays on screen, a frame of time 0 that passes unseen.
const ANIMATIONS = {
  walk: [['hero', 120], ['step', 80], ['', 150], ['flash', 0], ['low', 200], ['hero', 60]],
  run: [['step', 50], ['low', 70]],
};
// What each animation shows, in order, as the editor plays it.
const SHOWN = {
  walk: [['hero', 120], ['step', 80], ['', 150], ['low', 200], ['hero', 60]],
  run: [['step', 50], ['low', 70]],
};

function makeFiles(site) {
  // Every colour distinct in 8 bits, none of them the magenta behind the drawings.
  const palette = Buffer.alloc(768);
  for (let i = 0; i < 256; ++i) palette.set([i % 64, (i * 5) % 64, 63 - (i % 64) / 2], i * 3);
  fs.writeFileSync(path.join(site, 'pal1.pal'), palette);
  for (const [name, [width, height, colourAt]] of Object.entries(SPRITES))
    fs.writeFileSync(path.join(site, `${name}.spr`), spriteFile(width, height, colourAt));
  for (const [name, frames] of Object.entries(ANIMATIONS))
    fs.writeFileSync(path.join(site, `${name}.ani`), animationFile(frames));
  const run = (...args) => execFileSync(CONVERTER, args, { cwd: site, stdio: ['ignore', 'ignore', 'pipe'] });
  for (const name of Object.keys(SPRITES)) run(`${name}.spr`, `${name}.png`, '--scale', String(SCALE));
  for (const name of Object.keys(ANIMATIONS)) run(`${name}.ani`, `${name}.png`, '--json', '--scale', String(SCALE));
}

// ---- In the page: what every engine's check shares.

// Compares the engine's canvas with the sprite's PNG drawn at the top-left of a magenta cell
// (an empty frame is all magenta). Returns the number of pixels that differ.
async function pageCompare(canvas, sprite) {
  const width = canvas.width, height = canvas.height;
  const expected = new OffscreenCanvas(width, height).getContext('2d');
  expected.fillStyle = '#ff00ff';
  expected.fillRect(0, 0, width, height);
  if (sprite) {
    const image = new Image();
    image.src = `${sprite}.png`;
    await image.decode();
    expected.drawImage(image, 0, 0);
  }
  const drawn = new OffscreenCanvas(width, height).getContext('2d');
  drawn.drawImage(canvas, 0, 0);
  const a = expected.getImageData(0, 0, width, height).data;
  const b = drawn.getImageData(0, 0, width, height).data;
  let differ = 0;
  for (let i = 0; i < a.length; i += 4)
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++differ;
  return differ;
}

// Middle of each frame in time, so that a sample never sits on a frame's edge.
function pageMiddles(times) {
  const middles = [];
  let start = 0;
  for (const time of times) {
    middles.push(start + time / 2);
    start += time;
  }
  return middles;
}

// PixiJS 7 or 8: both sheets through Assets, the animation from the sheet's own list of names,
// each frame's time from its duration, played by an AnimatedSprite stepped in time by hand.
async function pagePixi(cell, shown, version) {
  const eight = version === 8;
  const app = new PIXI.Application(eight ? undefined : {
    width: cell.w, height: cell.h, backgroundColor: 0xff00ff, preserveDrawingBuffer: true,
    antialias: false, resolution: 1, forceCanvas: false,
  });
  if (eight)
    await app.init({ width: cell.w, height: cell.h, background: '#ff00ff', preference: 'webgl',
      preserveDrawingBuffer: true, antialias: false, resolution: 1 });
  const canvas = eight ? app.canvas : app.view;
  document.body.appendChild(canvas);
  app.ticker.stop();
  const sheets = { walk: await PIXI.Assets.load('walk.json'), run: await PIXI.Assets.load('run.json') };
  const results = [];
  for (const [name, sheet] of Object.entries(sheets)) {
    if (eight) sheet.textureSource.scaleMode = 'nearest';
    else sheet.baseTexture.scaleMode = PIXI.SCALE_MODES.NEAREST;
    const names = sheet.data.animations[name];
    if (!names || names.length !== shown[name].length) return { error: `${name}: ${names}` };
    // Each frame is in the cache by its own name, whatever else was loaded.
    for (const frame of names)
      if (PIXI.Assets.get(frame) !== sheet.textures[frame]) return { error: `${frame} not cached as itself` };
    const frames = sheet.animations[name].map((texture, i) =>
      ({ texture, time: sheet.data.frames[names[i]].duration }));
    const anim = new PIXI.AnimatedSprite(frames, false);
    // The sheet is drawn at the resolution its meta.scale gives: scaled back up, one texel a pixel.
    anim.scale.set(parseFloat(sheet.data.meta.scale));
    app.stage.removeChildren();
    app.stage.addChild(anim);
    anim.play();
    let now = 0;
    for (const [k, middle] of pageMiddles(frames.map((f) => f.time)).entries()) {
      const step = (middle - now) * 60 / 1000;
      if (eight) anim.update({ deltaTime: step });
      else anim.update(step);
      now = middle;
      app.renderer.render(app.stage);
      results.push({ name, k, current: anim.currentFrame, differ: await pageCompare(canvas, shown[name][k][0]) });
    }
  }
  return { results };
}

// Phaser 3: both sheets as atlases, frames by name, the animation made from the file's frame
// tag with the frames' own durations, played by the game's own steps with times given by hand.
async function pagePhaser(cell, shown) {
  let created;
  const ready = new Promise((resolve) => { created = resolve; });
  const game = new Phaser.Game({
    type: Phaser.WEBGL, width: cell.w, height: cell.h, backgroundColor: '#ff00ff', pixelArt: true,
    banner: false, audio: { noAudio: true }, render: { preserveDrawingBuffer: true },
    scene: {
      preload() {
        this.load.atlas('walk', 'walk.png', 'walk.json');
        this.load.atlas('run', 'run.png', 'run.json');
        this.load.json('walk-data', 'walk.json');
        this.load.json('run-data', 'run.json');
      },
      create() { created(this); },
    },
  });
  const scene = await ready;
  game.loop.sleep();
  const results = [];
  let now = 1000;
  for (const name of ['walk', 'run']) {
    const data = scene.cache.json.get(`${name}-data`);
    const names = Object.keys(data.frames);
    const tag = data.meta.frameTags[0];
    scene.anims.create({
      key: tag.name,
      frames: names.slice(tag.from, tag.to + 1).map((frame) => ({ key: name, frame, duration: data.frames[frame].duration })),
      repeat: -1,
    });
    scene.children.removeAll(true);
    const sprite = scene.add.sprite(0, 0, name, names[0]).setOrigin(0, 0);
    sprite.play(tag.name);
    game.step(now, 0);
    let at = 0;
    const times = names.map((frame) => data.frames[frame].duration);
    for (const [k, middle] of pageMiddles(times).entries()) {
      now += middle - at;
      game.step(now, middle - at);
      at = middle;
      results.push({ name, k, current: sprite.frame.name === names[k] ? k : sprite.frame.name,
        differ: await pageCompare(game.canvas, shown[name][k][0]) });
    }
  }
  return { results };
}

// ---- The run.

async function main() {
  if (!fs.existsSync(CONVERTER)) fail(`no converter at ${CONVERTER}`);
  for (const module of ['pixi.js', 'pixi7', 'phaser'])
    if (!fs.existsSync(path.join(MODULES, module))) fail(`${module} is not installed (make test installs it)`);
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'quilbo-engines-'));
  try {
    makeFiles(site);
    fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><meta charset="utf-8"><link rel="icon" href="data:,"><body></body>\n');
    fs.symlinkSync(path.join(MODULES, 'pixi.js/dist/pixi.min.js'), path.join(site, 'pixi8.js'));
    fs.symlinkSync(path.join(MODULES, 'pixi7/dist/pixi.min.js'), path.join(site, 'pixi7.js'));
    fs.symlinkSync(path.join(MODULES, 'phaser/dist/phaser.min.js'), path.join(site, 'phaser.js'));

    // The sheet wraps into rows to stay within 4096 pixels, and its JSON says so.
    const walk = JSON.parse(fs.readFileSync(path.join(site, 'walk.json'), 'utf8'));
    const { w, h } = walk.meta.size;
    if (w > 4096 || h > 4096 || h <= 624) fail(`walk sheet is ${w}x${h}`);
    const cell = { w: 62 * SCALE, h: 39 * SCALE };

    const server = await serve(site);
    const { browser, close } = await launchChromium();
    let failures = 0;
    try {
      for (const [engine, script, check] of [['PixiJS 8', 'pixi8.js', 8], ['PixiJS 7', 'pixi7.js', 7], ['Phaser 3', 'phaser.js', 0]]) {
        const page = await browser.newPage();
        const warnings = [];
        // What the engine itself says; the browser's own words on its software WebGL are not
        // the engine's.
        page.on('console', (message) => {
          const from = (message.location() || {}).url || '';
          if (['warn', 'warning', 'error'].includes(message.type()) && from.endsWith(`/${script}`))
            warnings.push(message.text());
        });
        page.on('pageerror', (error) => warnings.push(String(error)));
        await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
        await page.addScriptTag({ url: script });
        await page.addScriptTag({ content: [pageCompare, pageMiddles, pagePixi, pagePhaser].map(String).join('\n') });
        const outcome = await page.evaluate((cell, shown, version) =>
          (version ? pagePixi(cell, shown, version) : pagePhaser(cell, shown)), cell, SHOWN, check);
        const problems = [...warnings];
        if (outcome.error) problems.push(outcome.error);
        const expectedFrames = SHOWN.walk.length + SHOWN.run.length;
        if (!outcome.error && outcome.results.length !== expectedFrames)
          problems.push(`${outcome.results.length} frames played, not ${expectedFrames}`);
        for (const r of outcome.results || [])
          if (r.differ || r.current !== r.k) problems.push(`${r.name} frame ${r.k}: showing ${r.current}, ${r.differ} pixels differ`);
        console.log(`${engine}: ${problems.length ? 'FAIL' : 'ok'}`);
        for (const problem of problems) console.log(`  ${problem}`);
        failures += problems.length ? 1 : 0;
        await page.close();
      }
    } finally {
      await close();
      server.close();
    }
    if (failures) fail(`${failures} engine(s) did not show the sheets as the converter made them`);
  } finally {
    fs.rmSync(site, { recursive: true, force: true });
  }
}

main().catch((error) => fail(error.stack || String(error)));
