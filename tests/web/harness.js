'use strict';
// What the browser tests share: a static server for build-web/page, the installed Chromium found
// and started headless (puppeteer-core never downloads a browser), a page with a touch screen,
// and waiting on the page's read-only test view.
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const root = path.resolve(__dirname, '..', '..');
const puppeteer = require(path.join(root, 'web', 'node_modules', 'puppeteer-core'));
const pageDir = process.env.TRESSEL_WEB_PAGE || path.join(root, 'build-web', 'page');

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm' };

function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    const file = path.join(pageDir, path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, ''));
    const target = url.pathname.endsWith('/') ? path.join(file, 'index.html') : file;
    fs.readFile(target, (err, data) => {
      if (err) { res.writeHead(404); res.end('not found'); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(target)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  if (process.env.CHROMIUM && fs.existsSync(process.env.CHROMIUM)) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      const found = execFileSync('sh', ['-c', 'command -v ' + name], { encoding: 'utf8' }).trim();
      if (found) return found;
    } catch (e) { /* not this one */ }
  }
  throw new Error('no Chromium found: install Debian\'s chromium (tools/web-deps.sh) or set CHROMIUM');
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tressel-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile,
    // A hidden page keeps its timers, so the test can bring it back at once.
    '--disable-renderer-backgrounding', '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // The headless flag is ours (headless: false keeps puppeteer from adding its own).
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: false, args, userDataDir: profile,
    protocolTimeout: 120000 });
  browser.profile = profile;
  return browser;
}

async function close(browser) {
  try { await browser.close(); } catch (e) { /* gone */ }
  fs.rmSync(browser.profile, { recursive: true, force: true });
}

// A phone-shaped page with a touch screen; console errors and page errors are collected. `owner`
// is the browser or one of its contexts (each context has storage of its own).
async function openPage(owner, url) {
  const page = await owner.newPage();
  await page.setViewport({ width: 405, height: 720, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  page.errors = [];
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

async function waitFor(page, what, fn, arg, timeoutMs) {
  try {
    await page.waitForFunction(fn, { timeout: timeoutMs || 30000, polling: 50 }, arg);
  } catch (e) {
    const state = await page.evaluate(() => window.tresselTest && window.tresselTest.state()).catch(() => null);
    throw new Error('waiting for ' + what + ': ' + e.message + '\nstate: ' + JSON.stringify(state && { ...state, controls: undefined }) +
      '\ncontrols: ' + JSON.stringify(state && state.controls && state.controls.map((c) => c.name)));
  }
}

const state = (page) => page.evaluate(() => window.tresselTest.state());

module.exports = { serve, launch, close, openPage, waitFor, state, root };
