// What the web page's test and benchmark share: a server for the built page on the loopback
// address, and the system's Chromium started headless with a profile of its own.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves the files of `root` (nothing outside it) on 127.0.0.1 at a free port. A test may serve
// another folder from then on (server.site.root) and have some files not found
// (server.site.missing, their names).
function serve(root) {
  const site = { root: path.resolve(root), missing: new Set() };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
    const file = path.join(site.root, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(site.root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile() ||
      site.missing.has(path.basename(file))) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  server.site = site;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Chromium from the system, never one of puppeteer's own; as root it cannot sandbox itself.
async function launchChromium() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quilbo-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--window-size=1280,800', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
  const browser = await puppeteer.launch({ executablePath, ignoreDefaultArgs: true, args, headless: true });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, profile, close };
}

module.exports = { serve, launchChromium };
