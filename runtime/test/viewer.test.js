// The viewer's scene changes and the path player's changes on a fake clock, fake animation
// frames and a renderer that keeps a ledger of the frames it holds, so what settles, what is
// left behind and what keeps drawing can be read without a browser.

import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';

import { PathPlayer } from '../src/paths.js';
import { MOST_DRAWN_PIXELS, Viewer, drawingScale } from '../src/viewer.js';

/** Animation frames run only when the test says so, on a clock the test sets. */
const frames = { queue: new Map(), next: 1, now: 0 };
globalThis.requestAnimationFrame = (fn) => {
  frames.queue.set(frames.next, fn);
  return frames.next++;
};
globalThis.cancelAnimationFrame = (id) => frames.queue.delete(id);
globalThis.document = { hidden: false, addEventListener() {}, removeEventListener() {} };

/** Runs the frames asked for so far at clock time `at`; returns how many ran. */
function runFrames(at) {
  frames.now = at;
  const due = [...frames.queue.values()];
  frames.queue.clear();
  for (const fn of due) fn();
  return due.length;
}

class LedgerRenderer {
  constructor() {
    this.frames = new Set();
    this.made = 0;
    this.pictures = new Set();
    this.failFades = 0;
  }
  createFrame() {
    const frame = `frame${++this.made}`;
    this.frames.add(frame);
    return frame;
  }
  deleteFrame(frame) {
    assert.ok(this.frames.delete(frame), `${frame} deleted twice`);
  }
  deletePicture(picture) {
    this.pictures.delete(picture);
  }
  holds(picture) {
    return this.pictures.has(picture);
  }
  get width() {
    return 400;
  }
  get height() {
    return 300;
  }
  draw() {}
  drawFade() {
    if (this.failFades > 0) {
      this.failFades--;
      throw new Error('context lost');
    }
  }
  drawStrips() {}
  destroy() {}
}

/** A viewer with its drawing, hotspots and navigation left out: the rest is the real one. */
function makeViewer() {
  const viewer = Object.create(Viewer.prototype);
  Object.assign(viewer, {
    width: 400,
    height: 300,
    listeners: new Map(),
    canvas: { dataset: {} },
    renderer: new LedgerRenderer(),
    hotspots: { place() {}, clear() {} },
    navigation: { destroy() {} },
    sceneIndex: -1,
    scene: null,
    view: null,
    picture: null,
    moving: false,
    speeds: { pan: 0, tilt: 0, zoom: 0 },
    lastMotion: null,
    animators: new Set(),
    transition: null,
    drawn: null,
    frameAsked: false,
    destroyed: false,
    lost: false,
    decodePicture: null,
    renewing: null,
  });
  viewer.now = () => frames.now;
  return viewer;
}

const scene = (transition) => ({
  type: 'sphere',
  transition,
  pan: 0,
  tilt: 0,
  fov: 90,
  panMin: -180,
  panMax: 180,
  tiltMin: -90,
  tiltMax: 90,
  fovMin: 10,
  fovMax: 120,
});

function picture(renderer, name) {
  const p = { name, sourceWidth: 2000, sourceHeight: 1000 };
  renderer.pictures.add(p);
  return p;
}

/** Tracks when a promise settles. */
function watch(promise) {
  const state = { settled: false };
  promise.then(() => {
    state.settled = true;
  });
  return state;
}

const settle = () => new Promise((resolve) => setImmediate(resolve));

beforeEach(() => {
  frames.queue.clear();
  frames.now = 0;
});

describe('scene changes', () => {
  test('a change that comes while a blend runs settles the earlier one and ends in its own scene', async () => {
    const viewer = makeViewer();
    const { renderer } = viewer;
    await viewer.showScene(0, scene('fade'), picture(renderer, 'a'));
    runFrames(0);

    frames.now = 100;
    const first = watch(
      viewer.showScene(1, scene('fade'), picture(renderer, 'b'), { durationMs: 1000 }),
    );
    runFrames(400);
    assert.equal(viewer.canvas.dataset.transition, 'fade');
    assert.equal(renderer.frames.size, 2);

    const second = watch(
      viewer.showScene(2, scene('blinds'), picture(renderer, 'c'), { durationMs: 1000 }),
    );
    await settle();
    assert.ok(first.settled, 'the earlier change never settled');
    assert.equal(renderer.frames.size, 2, `frames left over: ${[...renderer.frames]}`);
    assert.equal(viewer.canvas.dataset.transition, 'blinds');

    runFrames(900);
    assert.ok(!second.settled);
    runFrames(1400);
    await settle();
    assert.ok(second.settled);
    assert.equal(renderer.frames.size, 0, `frames left over: ${[...renderer.frames]}`);
    assert.equal(viewer.canvas.dataset.scene, '2');
    assert.equal(viewer.canvas.dataset.transition, undefined);
    assert.deepEqual(
      [...renderer.pictures].map((p) => p.name),
      ['c'],
    );
  });

  test('a blend step that throws leaves the next frame asked for, and the change still ends', async () => {
    const viewer = makeViewer();
    const { renderer } = viewer;
    await viewer.showScene(0, scene('fade'), picture(renderer, 'a'));
    runFrames(0);
    const change = watch(
      viewer.showScene(1, scene('fade'), picture(renderer, 'b'), { durationMs: 1000 }),
    );

    renderer.failFades = 1;
    assert.throws(() => runFrames(200), /context lost/);
    assert.equal(frames.queue.size, 1, 'no frame asked for after the failed step');

    assert.equal(runFrames(600), 1);
    assert.equal(viewer.canvas.dataset.percent, '60');
    runFrames(1000);
    await settle();
    assert.ok(change.settled);
    assert.equal(viewer.canvas.dataset.scene, '1');
    assert.equal(renderer.frames.size, 0);
  });
});

describe('a path stopped while its next scene loads', () => {
  // The path heads for scene 1 with a one second change; its picture comes long after the
  // path was stopped, when the visitor has already jumped somewhere with a change of their own.
  const path = {
    loop: false,
    frames: [
      { scene: 1, time: 1, pan: 0, tilt: 0, fov: 90, direction: 0 },
      { scene: 1, time: 5, pan: 30, tilt: 0, fov: 90, direction: 1 },
    ],
  };

  for (const jumpTo of [1, 2]) {
    test(`a jump to scene ${jumpTo} keeps its own transition duration`, async () => {
      const viewer = makeViewer();
      const { renderer } = viewer;
      await viewer.showScene(0, scene('fade'), picture(renderer, 'a'));
      let pathChanges = 0;
      let arrive;
      const player = new PathPlayer(viewer, {
        changeScene: () => {
          pathChanges++;
          return new Promise((resolve) => {
            arrive = resolve;
          });
        },
        onState() {},
      });
      player.play(0, path);
      runFrames(0);
      assert.equal(pathChanges, 1);
      assert.equal(viewer.canvas.dataset.pathChange, 'loading');
      player.stop();

      frames.now = 3000;
      const jump = watch(
        viewer.showScene(jumpTo, scene('fade'), picture(renderer, 'j'), { durationMs: 1000 }),
      );
      assert.equal(viewer.canvas.dataset.transition, 'fade', 'the jump ran without its transition');
      runFrames(3500);
      assert.equal(viewer.canvas.dataset.percent, '50');
      arrive(false);
      runFrames(4000);
      await settle();
      assert.ok(jump.settled);
      assert.equal(viewer.canvas.dataset.scene, String(jumpTo));
      assert.equal(viewer.canvas.dataset.path, undefined);
    });
  }
});

describe("the drawing buffer's pixels", () => {
  test("are the screen's, within the bound for very large screens and the longest side", () => {
    const cases = [
      // width, height, longest side, device pixels per CSS pixel, the scale
      [400, 300, 16384, 2, 2],
      [400, 300, 16384, 1.25, 1.25],
      [400, 300, 16384, 1, 1],
      // A browser zoomed out draws at CSS pixels still, as before.
      [400, 300, 16384, 0.5, 1],
      // A viewer as large as a 4K screen on a screen of twice its density: held at the bound.
      [3840, 2160, 16384, 2, 1],
      [2560, 1440, 16384, 3, Math.sqrt(MOST_DRAWN_PIXELS / (2560 * 1440))],
      [4000, 100, 4096, 2, 4096 / 4000],
    ];
    for (const [width, height, side, ratio, scale] of cases) {
      const got = drawingScale(width, height, side, ratio);
      assert.ok(Math.abs(got - scale) < 1e-9, `${width} x ${height} at ${ratio}: ${got}`);
    }
  });
});
