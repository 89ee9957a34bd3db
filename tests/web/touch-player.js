'use strict';
// Plays the game in the page through the touch screen only, as a person would, finding what to
// press through the page's read-only test view: a held finger for the trimming, drags for the
// painting and the washing, taps on controls that are shown and usable. Advertisements are
// skipped where the game offers to.
const { state } = require('./harness');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A point of the game's screen given as fractions (y up from the bottom), in page pixels.
function spot(s, fx, fy) {
  const v = s.view;
  return { x: v.x + fx * v.w, y: v.y + (1 - fy) * v.h };
}

async function tap(page, control) {
  const b = control.box;
  await page.touchscreen.tap(b.x + b.w / 2, b.y + b.h / 2);
}

async function hold(page, at, ms) {
  await page.touchscreen.touchStart(at.x, at.y);
  await sleep(ms);
  await page.touchscreen.touchEnd();
}

// A finger put down mid-screen and dragged in a zig-zag across it.
async function zigzag(page, s, rows) {
  const start = spot(s, 0.5, 0.62);
  await page.touchscreen.touchStart(start.x, start.y);
  let { x, y } = start;
  const width = s.view.w * 0.45;
  for (let r = 0; r < rows; ++r) {
    const dir = r % 2 === 0 ? 1 : -1;
    for (let i = 0; i < 8; ++i) {
      x += (dir * width) / 8;
      await page.touchscreen.touchMove(x, y);
      await sleep(16);
    }
    y += 3;
    await page.touchscreen.touchMove(x, y);
  }
  await page.touchscreen.touchEnd();
}

const usable = (s) => (s.controls || []).filter((c) => c.pressable);
const find = (s, re) => usable(s).find((c) => re.test(c.name));

// Plays one visit's phases and the reward screens until the hub shows. `during(s)` is called
// before each move (the test sends the page to the background from there); when it answers
// 'stop' the play stops there.
async function playToHub(page, during, log) {
  const memory = { painted: 0, picked: false, waits: 0, seen: [] };
  const deadline = Date.now() + 150000;
  while (Date.now() < deadline) {
    const s = await state(page);
    if (s.state === 'Hub') return s;
    if (during && (await during(s)) === 'stop') return s;
    const phaseKey = s.state + '/' + s.phase;
    if (!memory.seen.includes(phaseKey)) {
      memory.seen.push(phaseKey);
      if (log) log(phaseKey + ' at frame ' + s.frame);
    }
    let control;
    if (s.phase === 'Trimming') {
      if ((control = find(s, /^btn_next$/) || usable(s)[0])) await tap(page, control);
      else await hold(page, spot(s, 0.5, 0.55), 600);
    } else if (s.phase === 'Coloring') {
      // A colour, the hair painted over with drags, then Done.
      if (!memory.picked && (control = find(s, /^pf_\d+$/))) {
        memory.picked = true;
        await tap(page, control);
      } else if (memory.painted < 3) {
        ++memory.painted;
        await zigzag(page, s, 8);
      } else if ((control = find(s, /^btn_(done|next)$/))) {
        await tap(page, control);
      } else {
        await zigzag(page, s, 8);
      }
    } else if (s.phase === 'Washing' || s.phase === 'Ironing' || s.phase === 'Combing') {
      if ((control = find(s, /^btn_next$/))) await tap(page, control);
      else {
        await hold(page, spot(s, 0.5, 0.55), 300);
        await zigzag(page, s, 6);
      }
    } else if ((control = find(s, /^btn_(skip|next|claim|collect|continue|close|ok)/i))) {
      await tap(page, control);
    } else if (usable(s).length && ++memory.waits > 40) {
      // Only an advertisement's button for a while: it is the way on.
      memory.waits = 0;
      await tap(page, usable(s)[0]);
    } else {
      await sleep(50);
    }
  }
  throw new Error('the hub did not show; last seen ' + memory.seen.join(' '));
}

module.exports = { playToHub, tap, hold, zigzag, spot, sleep, usable, find };
