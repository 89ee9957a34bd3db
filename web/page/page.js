'use strict';
// The page around the game: it paints the game's draw list on the canvas and measures its texts
// in the canvas's fonts, turns pointer events (touch, pen, mouse) into the one finger, Escape and
// the browser's back into the back key, a hidden page into the game's background, and keeps the
// save (/save) in IndexedDB.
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

  // ---- painting: the game's draw list, in the canvas's pixels ----
  const CJK_FONTS = '"Droid Sans Fallback", "Noto Sans CJK JP", "PingFang SC", "DejaVu Sans", sans-serif';
  function font(face, size) { return size + 'px ' + (face === 1 ? CJK_FONTS : FONTS); }
  function lineHeight(size) { return Math.round(size * 1.2); }
  // The game lays its texts out in these measures, so what it fits here is what is painted.
  function measure(text, face, size) {
    ctx.font = font(face, size);
    return ctx.measureText(text).width;
  }
  function canvasSize(which) {
    if (which === 0) fit();
    return which === 0 ? canvas.width : canvas.height;
  }

  function roundedPath(x, y, w, h, r) {
    r = Math.max(0, Math.min(r, w / 2, h / 2));
    ctx.beginPath();
    if (r <= 0) { ctx.rect(x, y, w, h); return; }
    ctx.moveTo(x + r, y);
    ctx.arcTo(x + w, y, x + w, y + h, r);
    ctx.arcTo(x + w, y + h, x, y + h, r);
    ctx.arcTo(x, y + h, x, y, r);
    ctx.arcTo(x, y, x + w, y, r);
    ctx.closePath();
  }
  function drawFill(x, y, w, h, color, radius, outline) {
    if (outline) {
      ctx.fillStyle = outline;
      roundedPath(x, y, w, h, radius);
      ctx.fill();
      x += 1; y += 1; w -= 2; h -= 2; radius -= 1;
      if (w <= 0 || h <= 0) return;
    }
    ctx.fillStyle = color;
    roundedPath(x, y, w, h, radius);
    ctx.fill();
  }
  function drawGradient(x, y, w, h, top, bottom) {
    const g = ctx.createLinearGradient(0, y, 0, y + h);
    g.addColorStop(0, top);
    g.addColorStop(1, bottom);
    ctx.fillStyle = g;
    ctx.fillRect(x, y, w, h);
  }
  function drawEllipse(x, y, w, h, top, bottom, shown) {
    ctx.save();
    if (shown < 1) {
      ctx.beginPath();
      ctx.rect(x, y - 1, w * shown, h + 2);
      ctx.clip();
    }
    const g = ctx.createLinearGradient(0, y, 0, y + h);
    g.addColorStop(0, top);
    g.addColorStop(1, bottom);
    ctx.fillStyle = g;
    ctx.beginPath();
    ctx.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, Math.PI * 2);
    ctx.fill();
    ctx.restore();
  }
  // A texture's texels go to a canvas of their own once a frame, however often they are drawn, and
  // so does each tint of them the frame asks for (hair's locks draw one texture in a few shades).
  const texelCanvases = new Map();
  function canvasFor(key, tw, th) {
    let c = texelCanvases.get(key);
    if (!c) {
      c = document.createElement('canvas');
      c.width = tw;
      c.height = th;
      texelCanvases.set(key, c);
    }
    c.used = true;
    return c;
  }
  function texels(address, tw, th, tint) {
    const key = address + ':' + tw + 'x' + th;
    const c = canvasFor(key, tw, th);
    if (c.painted !== frames) {
      const pixels = new Uint8ClampedArray(Module.HEAPU8.buffer, address, tw * th * 4);
      c.getContext('2d').putImageData(new ImageData(pixels, tw, th), 0, 0);
      c.painted = frames;
    }
    if (!tint) return c;
    // The texels times the tint's colour, keeping their alpha; the tint's alpha is the painting's.
    const t = canvasFor(key + tint.slice(0, 7), tw, th);
    if (t.painted !== frames) {
      const g = t.getContext('2d');
      g.globalCompositeOperation = 'copy';
      g.drawImage(c, 0, 0);
      g.globalCompositeOperation = 'multiply';
      g.fillStyle = tint.slice(0, 7);
      g.fillRect(0, 0, tw, th);
      g.globalCompositeOperation = 'destination-in';
      g.drawImage(c, 0, 0);
      g.globalCompositeOperation = 'source-over';
      t.painted = frames;
    }
    return t;
  }
  function drawQuad(x, y, w, h, shown, address, tw, th, sx, sy, sw, sh, tint) {
    const src = texels(address, tw, th, tint);
    // Nearest texel, as the desktop paints them: a hair's strands stay sharp.
    ctx.imageSmoothingEnabled = false;
    if (tint) ctx.globalAlpha = parseInt(tint.slice(7, 9), 16) / 255;
    ctx.drawImage(src, sx, sy, Math.max(1e-3, sw * shown), Math.max(1e-3, sh), x, y, w * shown, h);
    ctx.globalAlpha = 1;
    ctx.imageSmoothingEnabled = true;
  }
  function drawLine(x1, y1, x2, y2, width, color) {
    ctx.strokeStyle = color;
    ctx.lineWidth = Math.max(1, width);
    ctx.lineCap = 'butt';
    ctx.beginPath();
    ctx.moveTo(x1, y1);
    ctx.lineTo(x2, y2);
    ctx.stroke();
  }
  function drawPolygon(color, p) {
    ctx.fillStyle = color;
    ctx.beginPath();
    ctx.moveTo(p[0], p[1]);
    for (let i = 2; i + 1 < p.length; i += 2) ctx.lineTo(p[i], p[i + 1]);
    ctx.closePath();
    ctx.fill();
  }
  function drawText(x, y, w, h, text, face, size, color) {
    const lines = text.split('\n');
    ctx.font = font(face, size);
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    // Light text gets a dark rim and dark text a light one, so it reads on any panel.
    const r = parseInt(color.slice(1, 3), 16), g = parseInt(color.slice(3, 5), 16), b = parseInt(color.slice(5, 7), 16);
    const alpha = parseInt(color.slice(7, 9), 16) / 255;
    const light = 0.3 * r + 0.59 * g + 0.11 * b > 127.5;
    ctx.lineJoin = 'round';
    ctx.lineWidth = 2 * Math.max(1, Math.floor(size / 14));
    ctx.strokeStyle = light ? 'rgba(40,30,35,' + alpha + ')' : 'rgba(255,255,255,' + alpha + ')';
    ctx.fillStyle = color;
    const lh = lineHeight(size);
    let ly = y + h / 2 - ((lines.length - 1) * lh) / 2;
    for (const l of lines) {
      ctx.strokeText(l, x + w / 2, ly);
      ctx.fillText(l, x + w / 2, ly);
      ly += lh;
    }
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
      fit();
    }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = BARS;
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    for (const c of texelCanvases.values()) c.used = false;
    shownTexts = [];
    for (let i = 1; i < list.length; ++i) {
      const d = list[i];
      switch (d[0]) {
        case 'fill': drawFill(d[1], d[2], d[3], d[4], d[5], d[6], d[7]); break;
        case 'gradient': drawGradient(d[1], d[2], d[3], d[4], d[5], d[6]); break;
        case 'ellipse': drawEllipse(d[1], d[2], d[3], d[4], d[5], d[6], d[7]); break;
        case 'quad': drawQuad(d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10], d[11], d[12], d[13]); break;
        case 'line': drawLine(d[1], d[2], d[3], d[4], d[5], d[6]); break;
        case 'polygon': drawPolygon(d[1], d[2]); break;
        case 'text': shownTexts.push(d[5]); drawText(d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8]); break;
      }
    }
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
    tresselMeasure: measure,
    tresselLineHeight: lineHeight,
    tresselCanvasSize: canvasSize,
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
