import { test } from 'node:test';
import assert from 'node:assert/strict';

import { parseConfig, readTour } from '../src/config.js';
import {
  PanMode,
  PathPlayback,
  PathState,
  interpolatePan,
  keyframesOf,
  viewAt,
} from '../src/pathtiming.js';

const f32 = Math.fround;

// A path as a publish writes it: frames 0-3 in scene 0, 4-6 in scene 1.
const configText = [
  'scene.num = 2',
  's0.type = sphere',
  's1.type = sphere',
  'path.num = 1',
  'p0.name = Walk',
  'p0.loop = false',
  'p0.frame.num = 7',
  // 170 up to -170: through 180.
  'p0.f0.s = 0',
  'p0.f0.t = 0',
  'p0.f0.v = 170, 0, 90',
  'p0.f0.d = 1',
  // -170 down to 30: through -180 = 180, 110 half way.
  'p0.f1.s = 0',
  'p0.f1.t = 4',
  'p0.f1.v = -170, 10, 60',
  'p0.f1.d = 2',
  // Equal pans, fields of view that differ: a zoom in place, whatever the direction.
  'p0.f2.s = 0',
  'p0.f2.t = 8',
  'p0.f2.v = 30, 10, 60',
  'p0.f2.d = 1',
  'p0.f3.s = 0',
  'p0.f3.t = 10',
  'p0.f3.v = 30, -20, 100',
  'p0.f3.d = 1',
  // Pans 10.7 and 10.2 truncate alike and the fields of view differ, so the publisher wrote
  // 0: straight. The program's player, which keeps the frame's own direction (up), turns a
  // whole revolution here (190.45 half way); the runtime goes straight.
  'p0.f4.s = 1',
  'p0.f4.t = 12',
  'p0.f4.v = 10.7, 0, 90',
  'p0.f4.d = 0',
  // Equal pans and fields of view turning down: one whole revolution.
  'p0.f5.s = 1',
  'p0.f5.t = 14',
  'p0.f5.v = 10.2, 0, 60',
  'p0.f5.d = 2',
  'p0.f6.s = 1',
  'p0.f6.t = 16',
  'p0.f6.v = 10.2, 0, 60',
  'p0.f6.d = 1',
].join('\r\n');
const keyframes = keyframesOf(readTour(parseConfig(new TextEncoder().encode(configText))).paths[0]);

test('frames become keyframes: seconds to ms, the direction code to the pan mode', () => {
  assert.deepEqual(
    keyframes.map((k) => [k.time, k.mode]),
    [
      [0, PanMode.UP],
      [4000, PanMode.DOWN],
      [8000, PanMode.UP],
      [10000, PanMode.UP],
      [12000, PanMode.STRAIGHT],
      [14000, PanMode.DOWN],
      [16000, PanMode.UP],
    ],
  );
  const [noDirection] = keyframesOf({
    frames: [{ scene: 0, time: 3, pan: 1, tilt: 2, fov: 3, direction: null }],
  });
  assert.equal(noDirection.mode, PanMode.STRAIGHT, "a flat scene's frame has no direction");
});

// The views the program's path player gives at these path times (its single-precision
// arithmetic; the fractional ones as it prints them with nine digits). The lead wires this
// table against `bvdriver path-views` on a project of the same frames.
const expectedViews = [
  // t (ms), scene, pan, tilt, fov, state
  [-1, -1, 0, 0, 0, PathState.NO_RESULT],
  [0, 0, 170, 0, 90, PathState.WITHIN_SCENE],
  [1000, 0, 175, 2.5, 82.5, PathState.WITHIN_SCENE],
  [1234, 0, 176.169998, 3.08500004, 80.7450027, PathState.WITHIN_SCENE],
  [2000, 0, 180, 5, 75, PathState.WITHIN_SCENE],
  [4000, 0, -170, 10, 60, PathState.WITHIN_SCENE],
  [6000, 0, 110, 10, 60, PathState.WITHIN_SCENE],
  [7777, 0, 38.920002, 10, 60, PathState.WITHIN_SCENE],
  [9000, 0, 30, -5, 80, PathState.WITHIN_SCENE],
  [10000, 0, 30, -20, 100, PathState.WITHIN_SCENE],
  // Between two scenes: the later keyframe, as a scene change.
  [11000, 1, 10.6999998, 0, 90, PathState.SCENE_CHANGE],
  [12000, 1, 10.6999998, 0, 90, PathState.WITHIN_SCENE],
  // The one row where the runtime follows the direction code (the program: 190.450012).
  [13000, 1, 10.4499998, 0, 75, PathState.WITHIN_SCENE],
  [15000, 1, 190.200012, 0, 60, PathState.WITHIN_SCENE],
  [16000, 1, 10.1999998, 0, 60, PathState.AT_END],
  [99999, 1, 10.1999998, 0, 60, PathState.AT_END],
];

test("views at path times equal the program player's", () => {
  for (const [t, scene, pan, tilt, fov, state] of expectedViews) {
    const view = viewAt(keyframes, t);
    assert.deepEqual(
      [view.scene, view.pan, view.tilt, view.fov, view.state],
      [scene, f32(pan), f32(tilt), f32(fov), state],
      `at ${t} ms`,
    );
  }
});

test("keyframes at one moment: the bisection lands where the program's does", () => {
  const at = (time, pan) => ({ scene: 0, pan, tilt: 0, fov: 90, mode: PanMode.STRAIGHT, time });
  const twins = [at(0, 0), at(4000, 10), at(4000, 20), at(8000, 30)];
  assert.deepEqual([viewAt(twins, 4000).pan, viewAt(twins, 4000).index], [10, 1]);
  assert.equal(viewAt(twins, 6000).pan, 25, 'after the twins, from the later one');
  assert.equal(viewAt([at(0, 5)], 0).state, PathState.AT_END, 'a one-keyframe path is at its end');
  assert.equal(viewAt([], 0).state, PathState.NO_RESULT);
});

test('pan interpolation modes', () => {
  const cases = [
    // a, b, f, mode, pan
    [170, -170, 0.5, PanMode.UP, 180],
    [-170, 170, 0.5, PanMode.UP, 0],
    [10, 10, 0.5, PanMode.UP, 190],
    [-170, 30, 0.5, PanMode.DOWN, 110],
    [30, -170, 0.5, PanMode.DOWN, -70],
    [10, 10, 0.25, PanMode.DOWN, 280],
    [170, -170, 0.5, PanMode.STRAIGHT, 0],
  ];
  for (const [a, b, f, mode, pan] of cases) {
    assert.equal(interpolatePan(a, b, f, mode), pan, `${a} to ${b} at ${f}, mode ${mode}`);
  }
});

// Playback of a path on a clock the test sets. Scenes 0, then 1 after a gap of 8 s, then 2.
const walk = keyframesOf({
  frames: [
    { scene: 0, time: 0, pan: 0, tilt: 0, fov: 90, direction: 1 },
    { scene: 0, time: 2, pan: 20, tilt: 0, fov: 90, direction: 1 },
    { scene: 1, time: 10, pan: 50, tilt: 0, fov: 90, direction: 1 },
    { scene: 1, time: 12, pan: 70, tilt: 0, fov: 90, direction: 1 },
    { scene: 2, time: 13, pan: 5, tilt: 0, fov: 80, direction: 1 },
  ],
});

/** Runs steps [clock, scene on show, expected]. */
function play(playback, steps) {
  for (const [clock, shown, expected] of steps) {
    const step = playback.step(clock, shown);
    const got = { kind: step.kind, scene: step.view?.scene ?? null, pan: step.view?.pan ?? null };
    for (const key of ['transitionMs', 'restarting']) {
      if (key in expected) got[key] = step[key];
    }
    assert.deepEqual(got, { scene: null, pan: null, ...expected }, `at clock ${clock}`);
  }
}

test('playback: the next scene from the moment the earlier keyframe is passed, its transition in the first 5 s of the gap', () => {
  play(new PathPlayback(walk), [
    [1000, 0, { kind: 'view', scene: 0, pan: 0 }],
    [2000, 0, { kind: 'view', scene: 0, pan: 10 }],
    [3000, 0, { kind: 'view', scene: 0, pan: 20 }],
    // Path time 2.5 s, between scene 0's last keyframe (2 s) and scene 1's first (10 s): the
    // later keyframe, its transition ending 5 s into the gap.
    [3500, 0, { kind: 'change', scene: 1, pan: 50, transitionMs: 4500 }],
    // Path time ran on through the change: scene 1 holds its keyframe for the rest of the gap.
    [9000, 1, { kind: 'view', scene: 1, pan: 50 }],
    [12000, 1, { kind: 'view', scene: 1, pan: 60 }],
    [13000, 1, { kind: 'view', scene: 1, pan: 70 }],
    // A gap shorter than 5 s: the transition takes what is left of it.
    [13200, 1, { kind: 'change', scene: 2, pan: 5, transitionMs: 800 }],
    [13900, 2, { kind: 'view', scene: 2, pan: 5 }],
    [14000, 2, { kind: 'end', scene: 2, pan: 5, restarting: false }],
  ]);
});

test('playback: a late step shows what the path time has reached, in its scene', () => {
  play(new PathPlayback(walk), [
    [0, 0, { kind: 'view', scene: 0, pan: 0 }],
    // Within scene 1 already: no gap left for a transition.
    [11000, 0, { kind: 'change', scene: 1, pan: 60, transitionMs: 0 }],
    // Past the end, whose scene is not on show: it comes first, then the path ends.
    [20000, 1, { kind: 'change', scene: 2, pan: 5, transitionMs: 0 }],
    [20010, 2, { kind: 'end', scene: 2, pan: 5, restarting: false }],
  ]);
});

test('playback: the first scene not on show comes in 1 s; a loop starts over one round after it started', () => {
  play(new PathPlayback(walk.slice(0, 2), { loop: true }), [
    [0, 1, { kind: 'change', scene: 0, pan: 0, transitionMs: 1000 }],
    [500, 0, { kind: 'view', scene: 0, pan: 0 }],
    [1000, 0, { kind: 'view', scene: 0, pan: 0 }],
    [2000, 0, { kind: 'view', scene: 0, pan: 10 }],
    // The end seen 10 ms late: the next round still starts at clock 3000.
    [3010, 0, { kind: 'end', scene: 0, pan: 20, restarting: true }],
    [4000, 0, { kind: 'view', scene: 0, pan: 10 }],
  ]);
  // Ending in another scene than the first: the next round's first second is its change back.
  play(new PathPlayback(walk.slice(0, 3), { loop: true }), [
    [0, 0, { kind: 'view', scene: 0, pan: 0 }],
    [2500, 0, { kind: 'change', scene: 1, pan: 50, transitionMs: 4500 }],
    [10000, 1, { kind: 'end', scene: 1, pan: 50, restarting: true }],
    [10100, 1, { kind: 'change', scene: 0, pan: 0, transitionMs: 900 }],
    [11000, 0, { kind: 'view', scene: 0, pan: 0 }],
    [12000, 0, { kind: 'view', scene: 0, pan: 10 }],
  ]);
});

test('playback: keyframes in another scene at one moment change without a transition', () => {
  const same = keyframesOf({
    frames: [
      { scene: 0, time: 1, pan: 0, tilt: 0, fov: 90, direction: 1 },
      { scene: 1, time: 1, pan: 40, tilt: 0, fov: 90, direction: 1 },
      { scene: 1, time: 3, pan: 60, tilt: 0, fov: 90, direction: 1 },
    ],
  });
  play(new PathPlayback(same), [
    // Path time starts at the first keyframe's, where the program's bisection lands on the
    // second keyframe.
    [500, 0, { kind: 'change', scene: 1, pan: 40, transitionMs: 0 }],
    [600, 1, { kind: 'view', scene: 1, pan: 41 }],
  ]);
});

test('pause holds path time', () => {
  const playback = new PathPlayback(walk);
  playback.step(0, 0);
  playback.pause(1000);
  playback.resume(61000);
  assert.equal(playback.step(62000, 0).view.pan, 20);
});
