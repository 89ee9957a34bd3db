'use strict';
// The page around the game: it paints the game's drawing commands on the canvas, turns pointer
// events (touch, pen, mouse) into the one finger, Escape and the browser's back into the back key,
// a hidden page into the game's background, and keeps the save (/save) in IndexedDB.
(function () {
  const canvas = document.getElementById('game');
  const ctx = canvas.getContext('2d');
  const notice = document.getElementById('notice');
  const loading = document.getElementById('loading');
  const params = new URLSearchParams(location.search);
  const replayMode = params.get('mode') === 'replay';
  const BARS = '#1f1f24';
  const FONTS = '"DejaVu Sans", "Noto Sans", Roboto, "Droid Sans Fallback", "Noto Sans CJK JP", "PingFang SC", sans-serif';

  // The game's screen (pixels, y up) fitted into the canvas (device pixels, y down) with bars.
  const map = { gw: 1080, gh: 1920, scale: 1, ox: 0, oy: 0, dpr: 1 };
  function fit() {
    map.dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(window.innerWidth * map.dpr));
    const h = Math.max(1, Math.round(window.innerHeight * map.dpr));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    map.scale = Math.min(w / map.gw, h / map.gh);
    map.ox = (w - map.gw * map.scale) / 2;
    map.oy = (h - map.gh * map.scale) / 2;
  }
  window.addEventListener('resize', fit);
  fit();

  function toGame(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    const px = (clientX - r.left) * map.dpr, py = (clientY - r.top) * map.dpr;
    const x = Math.min(map.gw, Math.max(0, (px - map.ox) / map.scale));
    const yDown = Math.min(map.gh, Math.max(0, (py - map.oy) / map.scale));
    return [x, map.gh - yDown];
  }
  // A rectangle of the game's screen (y up) in the page's CSS pixels.
  function toPage(x, y, w, h) {
    const r = canvas.getBoundingClientRect();
    return {
      x: r.left + (map.ox + x * map.scale) / map.dpr,
      y: r.top + (map.oy + (map.gh - (y + h)) * map.scale) / map.dpr,
      w: (w * map.scale) / map.dpr,
      h: (h * map.scale) / map.dpr,
    };
  }

  // ---- messages on the page ----
  const problems = [];
  let saveProblem = '';
  function showNotice() {
    const text = problems.concat(saveProblem ? [saveProblem] : []).join('\n');
    notice.textContent = text;
    notice.style.display = text ? 'block' : 'none';
  }

  // ---- painting ----
  function css(c, k) {
    const m = k === undefined ? 1 : k;
    const b = (v) => Math.max(0, Math.min(255, Math.round(v * m * 255)));
    return 'rgba(' + b(c[0]) + ',' + b(c[1]) + ',' + b(c[2]) + ',' + Math.max(0, Math.min(1, c[3])) + ')';
  }
  const fitted = new Map();
  function fontSize(text, size, bestFit, minSize, maxSize, w, h) {
    if (!bestFit) return Math.max(1, size);
    const key = text + '\u0000' + minSize + ',' + maxSize + ',' + w + ',' + h;
    let s = fitted.get(key);
    if (s !== undefined) return s;
    const lines = text.split('\n');
    const lo = Math.max(1, minSize), hi = Math.max(lo, maxSize);
    s = lo;
    for (let t = hi; t > lo; --t) {
      ctx.font = t + 'px ' + FONTS;
      let widest = 0;
      for (const l of lines) widest = Math.max(widest, ctx.measureText(l).width);
      if (widest <= w && t * 1.2 * lines.length <= h) { s = t; break; }
    }
    if (fitted.size > 4000) fitted.clear();
    fitted.set(key, s);
    return s;
  }
  function drawText(x, y, w, h, text, size, bestFit, minSize, maxSize, color) {
    const s = fontSize(text, size, bestFit, minSize, maxSize, w, h);
    const lines = text.split('\n');
    ctx.font = s + 'px ' + FONTS;
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    // Light text gets a dark rim and dark text a light one, so it reads on any panel.
    const light = 0.3 * color[0] + 0.59 * color[1] + 0.11 * color[2] > 0.5;
    ctx.lineJoin = 'round';
    ctx.lineWidth = Math.max(2, s / 7);
    ctx.strokeStyle = light ? 'rgba(40,30,35,' + color[3] + ')' : 'rgba(255,255,255,' + color[3] + ')';
    ctx.fillStyle = css(color);
    const lh = s * 1.2;
    let ly = y + h / 2 - ((lines.length - 1) * lh) / 2;
    for (const l of lines) {
      ctx.strokeText(l, x + w / 2, ly);
      ctx.fillText(l, x + w / 2, ly);
      ly += lh;
    }
  }
  const texelCanvases = new Map();
  function drawTexels(x, y, w, h, shown, address, tw, th) {
    let c = texelCanvases.get(address);
    if (!c || c.width !== tw || c.height !== th) {
      c = document.createElement('canvas');
      c.width = tw;
      c.height = th;
      texelCanvases.set(address, c);
    }
    c.used = true;
    const pixels = new Uint8ClampedArray(Module.HEAPU8.buffer, address, tw * th * 4);
    c.getContext('2d').putImageData(new ImageData(pixels, tw, th), 0, 0);
    const sw = Math.max(1, Math.round(tw * shown));
    ctx.drawImage(c, 0, 0, sw, th, x, y, w * shown, h);
  }
  function drawShape(cx, cy, rx, ry, color, shown) {
    ctx.save();
    if (shown < 1) {
      ctx.beginPath();
      ctx.rect(cx - rx, cy - ry - 1, rx * 2 * shown, ry * 2 + 2);
      ctx.clip();
    }
    // Lit from above: lighter at the top, darker at the bottom.
    const g = ctx.createLinearGradient(0, cy - ry, 0, cy + ry);
    g.addColorStop(0, css(color, 1.1));
    g.addColorStop(1, css(color, 0.55));
    ctx.fillStyle = g;
    ctx.beginPath();
    ctx.ellipse(cx, cy, rx, ry, 0, 0, Math.PI * 2);
    ctx.fill();
    ctx.restore();
  }

  let firstFrameMs = null;
  let frames = 0;
  let shownTexts = [];
  function paint(text) {
    if (text === null) return;
    const list = JSON.parse(text);
    const head = list[0];
    if (head.w !== map.gw || head.h !== map.gh) {
      map.gw = head.w;
      map.gh = head.h;
    }
    fit();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = BARS;
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.setTransform(map.scale, 0, 0, map.scale, map.ox, map.oy);
    ctx.save();
    ctx.beginPath();
    ctx.rect(0, 0, map.gw, map.gh);
    ctx.clip();
    for (const c of texelCanvases.values()) c.used = false;
    shownTexts = [];
    for (let i = 1; i < list.length; ++i) {
      const d = list[i];
      switch (d[0]) {
        case 'rect': ctx.fillStyle = css(d[5]); ctx.fillRect(d[1], d[2], d[3], d[4]); break;
        case 'outline': ctx.strokeStyle = css(d[5]); ctx.lineWidth = 2; ctx.strokeRect(d[1], d[2], d[3], d[4]); break;
        case 'dot': ctx.fillStyle = css(d[4]); ctx.fillRect(d[1] - d[3], d[2] - d[3], d[3] * 2, d[3] * 2); break;
        case 'shape': drawShape(d[1], d[2], d[3], d[4], d[5], d[6]); break;
        case 'texels': drawTexels(d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8]); break;
        case 'text': shownTexts.push(d[5]); drawText(d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10]); break;
      }
    }
    ctx.restore();
    for (const [k, c] of texelCanvases) if (!c.used) texelCanvases.delete(k);
    ++frames;
    if (firstFrameMs === null) {
      firstFrameMs = performance.now();
      loading.style.display = 'none';
    }
  }

  // ---- input: the one finger, the back key ----
  let finger = null;
  function pointer(kind, e) {
    const [x, y] = toGame(e.clientX, e.clientY);
    Module._tressel_pointer(kind, x, y);
  }
  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    // Only the first finger counts while it is down.
    if (finger !== null || !started) return;
    finger = e.pointerId;
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* a synthetic pointer */ }
    pointer(0, e);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerId !== finger) return;
    e.preventDefault();
    pointer(1, e);
  });
  function lift(e) {
    if (e.pointerId !== finger) return;
    e.preventDefault();
    finger = null;
    pointer(2, e);
  }
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);
  // No scrolling, zooming or long-press menus under the finger.
  for (const t of ['touchstart', 'touchmove', 'touchend', 'gesturestart'])
    document.addEventListener(t, (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });
  document.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('dblclick', (e) => e.preventDefault());

  function backTap() {
    if (!started) return;
    Module._tressel_back(1);
    Module._tressel_back(0);
  }
  window.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && started && !e.repeat) { Module._tressel_back(1); e.preventDefault(); }
  });
  window.addEventListener('keyup', (e) => {
    if (e.key === 'Escape' && started) { Module._tressel_back(0); e.preventDefault(); }
  });
  // The browser's back (a button, a swipe) leaves one history entry we keep in front of the page:
  // going back lands on it, it is the back key, and it is put back.
  function guardHistory() {
    if (!history.state || !history.state.tressel) history.pushState({ tressel: true }, '');
  }
  window.addEventListener('popstate', () => {
    backTap();
    guardHistory();
  });

  // ---- background ----
  function away(hidden) { if (started) Module._tressel_away(hidden ? 1 : 0); }
  document.addEventListener('visibilitychange', () => away(document.visibilityState === 'hidden'));
  window.addEventListener('pagehide', () => { away(true); });
  window.addEventListener('pageshow', (e) => { if (e.persisted) away(false); });

  // ---- the save in IndexedDB ----
  // Read from storage before anything runs; never write before that read is done, nor after it
  // failed (the stored save would be lost under an empty one). Syncs go one at a time, one after
  // each commit; IDBFS writes every changed file in one transaction, so an interrupted write
  // leaves the previous save whole.
  let loaded = false, writable = false, syncing = false, again = false, syncs = 0, syncErrors = 0;
  function persist() {
    if (!loaded || !writable) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) {
        ++syncErrors;
        saveProblem = 'Your progress could not be saved in this browser (' + (err.message || err) +
          '): it is kept only while this page is open.';
      } else {
        ++syncs;
        saveProblem = '';
      }
      showNotice();
      if (again) { again = false; persist(); }
    });
  }

  let started = false;
  const lang = (params.get('lang') || navigator.language || 'en').replace(/-/g, '_');
  const seed = parseInt(params.get('seed') || '1', 10) || 1;
  const ads = params.get('ads') || 'ready';
  // For tests: game seconds per real second (the step stays 1/60 s).
  const speed = parseInt(params.get('speed') || '1', 10) || 1;

  function start() {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    FS.syncfs(true, (err) => {
      loaded = true;
      writable = !err;
      if (err) {
        saveProblem = 'The saved game could not be read from this browser\'s storage (' + (err.message || err) +
          '): playing without saving, so the stored one is left as it was.';
        showNotice();
      }
      started = true;
      guardHistory();
      Module.ccall('tressel_start', null, ['string', 'number', 'string', 'number'], [lang, seed, ads, speed]);
    });
  }

  window.Module = {
    canvas: canvas,
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    tresselPaint: paint,
    tresselPersist: persist,
    tresselProblem: (m) => { console.warn(m); problems.push(m); showNotice(); },
    onRuntimeInitialized: () => {
      if (replayMode) {
        loading.textContent = 'replay';
        testView.ready = true;
        return;
      }
      start();
    },
  };

  // ---- the read-only view for the page's tests ----
  const testView = {
    ready: false,
    get started() { return started; },
    get firstFrameMs() { return firstFrameMs; },
    get frames() { return frames; },
    // The texts of the last frame painted.
    get texts() { return shownTexts.slice(); },
    get saves() { return { loaded, writable, syncing, pending: again, syncs, syncErrors, problem: saveProblem }; },
    state() {
      if (!started && !replayMode) return null;
      const s = JSON.parse(Module.ccall('tressel_test_state', 'string', [], []));
      if (s.controls) for (const c of s.controls) c.box = toPage(c.x, c.y, c.w, c.h);
      // The game's screen on the page.
      s.view = toPage(0, 0, map.gw, map.gh);
      s.notice = notice.textContent;
      return s;
    },
    transcript(from) { return Module.ccall('tressel_test_transcript', 'string', ['number'], [from || 0]); },
    // In ?mode=replay only: plays a recording's text; resolves with its transcript and save.
    replay(text) {
      return new Promise((resolve, reject) => {
        if (!replayMode) { reject(new Error('not in replay mode')); return; }
        if (!Module.ccall('tressel_replay', 'number', ['string'], [text])) { reject(new Error('the replay did not start')); return; }
        const poll = () => {
          const r = Module.ccall('tressel_replay_result', 'string', [], []);
          if (!r) { setTimeout(poll, 50); return; }
          const result = JSON.parse(r);
          result.events = new TextDecoder().decode(FS.readFile('/tmp/replay-events.jsonl'));
          resolve(result);
        };
        poll();
      });
    },
  };
  window.tresselTest = testView;
})();
