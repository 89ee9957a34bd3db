'use strict';
// The game in headless Chromium, played with touch events: it loads with no console error on the
// first level, plays level 1 to the hub (with a trip to the background mid-phase), continues after
// a reload, starts anew from a damaged stored save with a message, and replays a recording made
// by the desktop program to the same transcript and save.
// Run: node --test tests/web/ (after tools/build-web.sh; the desktop build for the recording).
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const h = require('./harness');
const player = require('./touch-player');

const log = (m) => process.stdout.write(m + '\n');
const native = process.env.TRESSEL_BINARY || path.join(h.root, 'build', 'tressel');

let server, browser, base;

test.before(async () => {
  server = await h.serve();
  browser = await h.launch();
  base = 'http://127.0.0.1:' + server.address().port + '/';
});
test.after(async () => {
  if (browser) await h.close(browser);
  if (server) server.close();
});

const started = () => window.tresselTest && window.tresselTest.started && window.tresselTest.frames > 0;
// Every commit has reached IndexedDB.
// Storage of its own for each test.
const fresh = () => browser.createBrowserContext();
const synced = () => { const s = window.tresselTest.saves; return s.loaded && !s.syncing && !s.pending && s.syncs > 0; };

test('the page loads with no console error and shows the first level', async () => {
  const ctx = await fresh();
  const page = await h.openPage(ctx, base + '?speed=4');
  await h.waitFor(page, 'the first frame', started);
  await h.waitFor(page, 'the first level', () => {
    const s = window.tresselTest.state();
    return s.state === 'Play' && s.level === 1 && s.phase === 'Trimming';
  });
  const first = await page.evaluate(() => window.tresselTest.firstFrameMs);
  log('first frame ' + Math.round(first) + ' ms after the page started loading');
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('texts show in the player\'s language, Japanese included', async () => {
  const ctx = await fresh();
  const page = await h.openPage(ctx, base + '?lang=ja&speed=4');
  await h.waitFor(page, 'the first frame', started);
  const cjk = /[\u3040-\u30ff\u4e00-\u9fff]/;
  let shown = '';
  await player.playToHub(page, async () => {
    shown = (await page.evaluate(() => window.tresselTest.texts)).find((t) => cjk.test(t)) || '';
    return shown ? 'stop' : '';
  });
  assert.match(shown, cjk);
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('level 1 played by touch reaches the hub, goes to the background and back mid-phase, and continues after a reload', async () => {
  const ctx = await fresh();
  const page = await h.openPage(ctx, base + '?speed=4');
  await h.waitFor(page, 'the first frame', started);
  let tripped = false;
  const hub = await player.playToHub(page, async (s) => {
    if (tripped || s.phase !== 'Washing') return;
    tripped = true;
    // Another tab in front: this page is hidden, the game in the background.
    const other = await ctx.newPage();
    await other.bringToFront();
    const hidden = await page.evaluate(() => document.visibilityState === 'hidden');
    log(hidden ? 'another tab hides the page' : 'the page is told it is hidden');
    if (!hidden) {
      // A headless browser that keeps every tab visible: the page is told as a browser tells it.
      await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
    }
    await h.waitFor(page, 'the game in the background', () => window.tresselTest.state().background === true);
    const away = (await h.state(page)).frame;
    await player.sleep(400);
    assert.strictEqual((await h.state(page)).frame, away, 'no frame runs in the background');
    await page.bringToFront();
    if (!hidden) {
      await page.evaluate(() => {
        delete document.visibilityState;
        document.dispatchEvent(new Event('visibilitychange'));
      });
    }
    await other.close();
    await h.waitFor(page, 'the game back', (f) => { const t = window.tresselTest.state(); return !t.background && t.frame > f; }, away);
    const back = await h.state(page);
    assert.strictEqual(back.phase, 'Washing', 'the phase goes on where it was');
  }, log);
  assert.ok(tripped, 'the washing was played');
  assert.strictEqual(hub.level, 2);
  assert.ok(hub.coins > 0, 'level 1 earned coins');
  await h.waitFor(page, 'the save in storage', synced);
  const before = await h.state(page);
  // The journal is folded back between frames, so each copy to storage stays small.
  const journal = await page.evaluate(() => { try { return FS.stat('/save/save.db-wal').size; } catch (e) { return 0; } });
  log('the journal holds ' + journal + ' bytes at the hub');
  assert.ok(journal < 512 * 1024, 'the journal holds ' + journal + ' bytes');
  assert.deepStrictEqual(page.errors, []);

  await page.reload({ waitUntil: 'load' });
  await h.waitFor(page, 'the game after the reload', started);
  await h.waitFor(page, 'the hub after the reload', () => window.tresselTest.state().state === 'Hub', undefined, 30000);
  const after = await h.state(page);
  assert.strictEqual(after.level, before.level);
  assert.strictEqual(after.coins, before.coins);
  assert.strictEqual(after.notice, '');

  // The back key, as Escape and as the browser's back: a side screen of the hub closes.
  for (const back of [() => page.keyboard.press('Escape'), () => page.goBack()]) {
    await h.waitFor(page, 'the settings button', () => window.tresselTest.state().controls.some((c) => c.name === 'btn_settings' && c.pressable));
    await player.tap(page, player.find(await h.state(page), /^btn_settings$/));
    await h.waitFor(page, 'the settings', () => window.tresselTest.state().state === 'Settings');
    await back();
    await h.waitFor(page, 'the hub again', () => window.tresselTest.state().state === 'Hub');
  }
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('a damaged stored save is kept aside with a message and the game starts from what could be read', async () => {
  const ctx = await fresh();
  // A page with no game running writes a damaged file into the origin's storage.
  const writer = await h.openPage(ctx, base + '?mode=replay');
  await h.waitFor(writer, 'the module', () => window.tresselTest && window.tresselTest.ready);
  await writer.evaluate(() => new Promise((resolve, reject) => {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    FS.syncfs(true, (err) => {
      if (err) { reject(err); return; }
      for (const f of FS.readdir('/save')) if (f !== '.' && f !== '..') FS.unlink('/save/' + f);
      const junk = new Uint8Array(8192);
      const head = new TextEncoder().encode('SQLite format 3\u0000');
      junk.set(head);
      for (let i = head.length; i < junk.length; ++i) junk[i] = (i * 7919) & 0xff;
      FS.writeFile('/save/save.db', junk);
      FS.syncfs(false, (e) => (e ? reject(e) : resolve()));
    });
  }));
  await writer.close();
  const page = await h.openPage(ctx, base + '?speed=4');
  await h.waitFor(page, 'the first frame', started);
  const s = await h.state(page);
  assert.match(s.notice, /damaged/);
  assert.strictEqual(s.level, 1);
  const files = await page.evaluate(() => FS.readdir('/save'));
  assert.ok(files.some((f) => f.startsWith('save.db.damaged')), 'the damaged file is kept: ' + files.join(' '));

  // Storage that refuses the copy (a private window, a full disk): the page says so, and once a
  // copy goes through again the message goes.
  await page.evaluate(() => {
    window.keptReconcile = IDBFS.reconcile;
    IDBFS.reconcile = (src, dst, callback) => callback(new Error('storage refused'));
    Module.tresselPersist();
  });
  await h.waitFor(page, 'the message', () => /could not be saved/.test(window.tresselTest.state().notice));
  await page.evaluate(() => {
    IDBFS.reconcile = window.keptReconcile;
    Module.tresselPersist();
  });
  await h.waitFor(page, 'the message gone', () => !/could not be saved/.test(window.tresselTest.state().notice));
  assert.deepStrictEqual(page.errors, []);
  await ctx.close();
});

test('a recording of the desktop program replays in the page to the same transcript and save', { skip: !fs.existsSync(native) && 'no desktop build at ' + native }, async () => {
  const ctx = await fresh();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tressel-web-replay-'));
  try {
    const rec = path.join(dir, 'game.jsonl');
    execFileSync(native, ['autoplay', '--levels', '3', '--seed', '11', '--lang', 'de', '--save', path.join(dir, 'played.db'), '--record', rec]);
    execFileSync(native, ['replay', rec, '--events', path.join(dir, 'events.jsonl'), '--save', path.join(dir, 'replayed.db')]);
    const dump = execFileSync(native, ['save', 'dump', '--save', path.join(dir, 'replayed.db')], { encoding: 'utf8' });
    const page = await h.openPage(ctx, base + '?mode=replay');
    await h.waitFor(page, 'the module', () => window.tresselTest && window.tresselTest.ready);
    const result = await page.evaluate((t) => window.tresselTest.replay(t), fs.readFileSync(rec, 'utf8'));
    log('replayed ' + result.frames + ' frames: ' + result.where);
    assert.ok(result.eventsOk);
    assert.ok(result.events.length > 1000);
    assert.strictEqual(result.events, fs.readFileSync(path.join(dir, 'events.jsonl'), 'utf8'));
    assert.strictEqual(result.save + '\n', dump);
    assert.deepStrictEqual(page.errors, []);
    await ctx.close();
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
