// Idle cost of the editor in a web page: the processor time the page's own renderer process uses
// over 20 s while the editor waits on its main screen, as a share of one core. The browser's
// other renderers (its own interface, a spare one kept for the next tab) are not counted: the
// page's is the one whose processor time grows while the page computes for a moment.
//
// Usage: node bench/web_idle_cpu.js BUILD_WEB_DIR [SECONDS]
'use strict';

const fs = require('fs');
const path = require('path');
const { serve, launchChromium } = require('../tests/e2e/web/page_support');

const [buildWeb, secondsArgument] = process.argv.slice(2);
const seconds = Number(secondsArgument || 20);
const TICKS_PER_SECOND = 100;  // the kernel's clock ticks in /proc (USER_HZ)

function children(pid) {
  const found = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (parent === pid) found.push(Number(entry), ...children(Number(entry)));
    } catch (error) {
      // gone meanwhile
    }
  }
  return found;
}

function renderers(browserPid) {
  return children(browserPid).filter((pid) => {
    try {
      return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer');
    } catch (error) {
      return false;
    }
  });
}

function cpuTicks(pid) {
  const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return Number(fields[11]) + Number(fields[12]);  // utime + stime
}

// The process's threads' time on a processor in seconds, to the nanosecond (the clock ticks
// above are too coarse for a fraction of a percent).
function cpuSeconds(pid) {
  let nanoseconds = 0;
  for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
    try {
      nanoseconds += Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
    } catch (error) {
      // the thread ended meanwhile
    }
  }
  return nanoseconds / 1e9;
}

// The renderer that runs the page: a busy half second on the page shows in its processor time.
async function pageRenderer(page, pids) {
  if (pids.length === 0) throw new Error('no renderer process found');
  const before = pids.map(cpuTicks);
  await page.evaluate(() => {
    const end = performance.now() + 500;
    while (performance.now() < end) { /* busy */ }
  });
  const grown = pids.map((pid, i) => cpuTicks(pid) - before[i]);
  const most = Math.max(...grown);
  if (most < 0.3 * TICKS_PER_SECOND) throw new Error('cannot tell which renderer runs the page');
  return pids[grown.indexOf(most)];
}

async function main() {
  const server = await serve(path.resolve(buildWeb));
  const { browser, close } = await launchChromium();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
    // Past the title sequence: the main screen, and nothing changing.
    await page.waitForFunction(() => window.Module && Module.quilboPage.running() &&
      Module._quilbo_web_machine_ms() > 12000 && Module._quilbo_web_screen_shown() === 1,
    { timeout: 60000, polling: 500 });
    const pids = [await pageRenderer(page, renderers(browser.process().pid))];
    const before = pids.map(cpuSeconds);
    const machineBefore = await page.evaluate(() => Module._quilbo_web_machine_ms());
    const start = Date.now();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const after = pids.map(cpuSeconds);
    const wall = (Date.now() - start) / 1000;
    const machineAfter = await page.evaluate(() => Module._quilbo_web_machine_ms());
    const used = after.reduce((sum, seconds, i) => sum + seconds - before[i], 0);
    console.log(`web page, editor waiting on its main screen, ${wall.toFixed(1)} s:`);
    console.log(`  the page's renderer used ${used.toFixed(3)} s = ${(100 * used / wall).toFixed(2)} % of one core`);
    console.log(`  machine time kept pace: ${((machineAfter - machineBefore) / 1000).toFixed(1)} s`);
  } finally {
    await close();
    server.close();
  }
}

main().catch((error) => {
  console.log(`web_idle_cpu: ${error.message}`);
  process.exit(1);
});
