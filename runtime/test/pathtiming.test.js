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
  'scene.num = 2', 's0.type = sphere', 's1.type = sphere',
  'path.num = 1', 'p0.name = Walk', 'p0.loop = false', 'p0.frame.num = 7',
  // 170 up to -170: through 180.
  'p0.f0.s = 0', 'p0.f0.t = 0', 'p0.f0.v = 170, 0, 90', 'p0.f0.d = 1',
  // -170 down to 30: through -180 = 180, 110 half way.
  'p0.f1.s = 0', 'p0.f1.t = 4', 'p0.f1.v = -170, 10, 60', 'p0.f1.d = 2',
  // Equal pans, fields of view that differ: a zoom in place, whatever the direction.
  'p0.f2.s = 0', 'p0.f2.t = 8', 'p0.f2.v = 30, 10, 60', 'p0.f2.d = 1',
  'p0.f3.s = 0', 'p0.f3.t = 10', 'p0.f3.v = 30, -20, 100', 'p0.f3.d = 1',
  // Pans 10.7 and 10.2 truncate alike and the fields of view differ, so the publisher wrote
  // 0: straight. The program's player, which keeps the frame's own direction (up), turns a
  // whole revolution here (190.45 half way); the runtime goes straight.
  'p0.f4.s = 1', 'p0.f4.t = 12', 'p0.f4.v = 10.7, 0, 90', 'p0.f4.d = 0',
  // Equal pans and fields of view turning down: one whole revolution.
  'p0.f5.s = 1', 'p0.f5.t = 14', 'p0.f5.v = 10.2, 0, 60', 'p0.f5.d = 2',
  'p0.f6.s = 1', 'p0.f6.t = 16', 'p0.f6.v = 10.2, 0, 60', 'p0.f6.d = 1',
].join('\r\n');
const keyframes = keyframesOf(readTour(parseConfig(new TextEncoder().encode(configText))).paths[0]);

test('frames become keyframes: seconds to ms, the direction code to the pan mode', () => {
  assert.deepEqual(keyframes.map((k) => [k.time, k.mode]), [
    [0, PanMode.UP], [4000, PanMode.DOWN], [8000, PanMode.UP], [10000, PanMode.UP],
    [12000, PanMode.STRAIGHT], [14000, PanMode.DOWN], [16000, PanMode.UP],
  ]);
  const [noDirection] = keyframesOf({ frames: [{ scene: 0, time: 3, pan: 1, tilt: 2, fov: 3, direction: null }] });
  assert.equal(noDirection.mode, PanMode.STRAIGHT, 'a flat scene\'s frame has no direction');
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

test('views at path times equal the program player\'s', () => {
  for (const [t, scene, pan, tilt, fov, state] of expectedViews) {
    const view = viewAt(keyframes, t);
    assert.deepEqual(
      [view.scene, view.pan, view.tilt, view.fov, view.state],
      [scene, f32(pan), f32(tilt), f32(fov), state],
      `at ${t} ms`,
    );
  }
});

test('keyframes at one moment: the bisection lands where the program\'s does', () => {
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

/** Runs steps [clock, scene on show, expected] and endChange(clock) for ['end change', clock]. */
function play(playback, steps) {
  for (const [clock, shown, expected] of steps) {
    if (shown === 'end change') {
      playback.endChange(clock);
      continue;
    }
    const step = playback.step(clock, shown);
    const got = { kind: step.kind, scene: step.view?.scene ?? null, pan: step.view?.pan ?? null };
    for (const key of ['durationMs', 'transitionMs', 'restarting']) {
      if (key in expected) got[key] = step[key];
    }
    assert.deepEqual(got, { scene: null, pan: null, ...expected }, `at clock ${clock}`);
  }
}

test('playback: views, scene changes standing for the gap, the transition at most 5 s', () => {
  play(new PathPlayback(walk), [
    [1000, 0, { kind: 'view', scene: 0, pan: 0 }],
    [2000, 0, { kind: 'view', scene: 0, pan: 10 }],
    [3000, 0, { kind: 'view', scene: 0, pan: 20 }],
    // Past the last keyframe of scene 0: change to scene 1 for the 8 s gap, shown in 5 s.
    [3500, 0, { kind: 'change', scene: 1, pan: 50, durationMs: 8000, transitionMs: 5000 }],
    [8500, 'end change'],
    // Path time stood still during the transition, then jumped by the gap: 2.5 s + 8 s.
    [8500, 1, { kind: 'view', scene: 1, pan: 55 }],
    [9500, 1, { kind: 'view', scene: 1, pan: 65 }],
    // Path time 12.6 s lies past keyframe 3, which the last step did not reach: it comes first.
    [10600, 1, { kind: 'view', scene: 1, pan: 70 }],
    [10700, 1, { kind: 'change', scene: 2, pan: 5, durationMs: 1000, transitionMs: 1000 }],
    [11700, 'end change'],
    [11700, 2, { kind: 'end', scene: 2, pan: 5, restarting: false }],
  ]);
});

test('playback: a long step goes through every keyframe; the end in another scene shows nothing', () => {
  play(new PathPlayback(walk), [
    [0, 0, { kind: 'view', scene: 0, pan: 0 }],
    // From keyframe 0 to past keyframe 1: keyframe 1 is shown before the scene changes.
    [2500, 0, { kind: 'view', scene: 0, pan: 20 }],
    [2600, 0, { kind: 'change', scene: 1, pan: 50, durationMs: 8000, transitionMs: 5000 }],
    [2700, 'end change'],
    [3200, 1, { kind: 'view', scene: 1, pan: 61 }],
    [5000, 1, { kind: 'view', scene: 1, pan: 70 }],
    // The end lies in scene 2, not on show: playback ends without a view.
    [5100, 1, { kind: 'end' }],
  ]);
});

test('playback: the first scene not on show comes in 1 s; a loop starts over', () => {
  const playback = new PathPlayback(walk.slice(0, 2), { loop: true });
  play(playback, [
    [0, 1, { kind: 'change', scene: 0, pan: 0, durationMs: 1000, transitionMs: 1000 }],
    [1000, 'end change'],
    [1000, 0, { kind: 'view', scene: 0, pan: 0 }],
    [2000, 0, { kind: 'view', scene: 0, pan: 10 }],
    [3000, 0, { kind: 'end', scene: 0, pan: 20, restarting: true }],
    [3010, 0, { kind: 'view', scene: 0, pan: 0 }],
    [4010, 0, { kind: 'view', scene: 0, pan: 10 }],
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
    // Path time starts at the first keyframe's.
    [500, 0, { kind: 'view', scene: 0, pan: 0 }],
    [600, 0, { kind: 'change', scene: 1, pan: 41, durationMs: 0, transitionMs: 0 }],
  ]);
});

test('pause holds path time', () => {
  const playback = new PathPlayback(walk);
  playback.step(0, 0);
  playback.pause(1000);
  playback.resume(61000);
  assert.equal(playback.step(62000, 0).view.pan, 20);
});
