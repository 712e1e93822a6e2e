// The arithmetic of tour-path playback, as the program's own viewer does it: keyframes at
// whole seconds of path time, the view between two keyframes of one scene interpolated in
// single precision (so a published tour and the program land on the same degrees), a scene
// change where two neighbouring keyframes lie in different scenes. Pure: the caller supplies
// the clock, so a test can drive it.
//
// Gives `keyframesOf` (a path's frames to keyframes, direction codes to pan modes),
// `interpolatePan`, `viewAt` (the view at a path time, with the program's bisection and states)
// and `PathPlayback`, whose `step(now, shownScene)` says what to show: a view in the scene on
// show, a change to another scene with its transition's length, or the end. Its rules: path
// time runs on through scene changes; the later keyframe's scene is on show from the moment the
// earlier keyframe is passed, its transition in the first 5 s of the gap at most, the scene held
// for the rest and the last one to the path's end; a looping path starts over one round after
// it started; `pause` and `resume` hold path time.

/** What a view at a moment is. */
export const PathState = Object.freeze({
  WITHIN_SCENE: 1, // interpolated within one scene, or exactly on a keyframe
  SCENE_CHANGE: 2, // between keyframes of different scenes: the later keyframe
  NO_RESULT: 3, // no keyframes, or before the start
  AT_END: 4, // at or after the last keyframe
});

/** How the pan travels from a keyframe to the next. */
export const PanMode = Object.freeze({ UP: 1, DOWN: 2, STRAIGHT: 3 });

// A scene change shows its transition for the gap to the next keyframe, but never longer.
export const MAX_TRANSITION_MS = 5000;
// The transition of a path's first scene when another scene is on show.
export const START_TRANSITION_MS = 1000;

const f32 = Math.fround;

/**
 * @typedef {object} Keyframe
 * @property {number} scene scene index (-1 names no scene)
 * @property {number} pan degrees, single precision
 * @property {number} tilt
 * @property {number} fov
 * @property {number} mode a PanMode
 * @property {number} time ms of path time
 */

/**
 * The keyframes of a path as read from the configuration (config.js's Frame): time in whole
 * seconds times 1000; the pan turns up for direction 1, down for 2, and goes straight for 0
 * (the view only zooms) and for a frame without a direction (a flat scene's).
 * @param {{frames: import('./config.js').Frame[]}} path
 * @returns {Keyframe[]}
 */
export function keyframesOf(path) {
  return path.frames.map((frame) => ({
    scene: frame.scene,
    pan: f32(frame.pan),
    tilt: f32(frame.tilt),
    fov: f32(frame.fov),
    mode:
      frame.direction === 1 ? PanMode.UP : frame.direction === 2 ? PanMode.DOWN : PanMode.STRAIGHT,
    time: frame.time * 1000,
  }));
}

/**
 * The pan a fraction f of the way from a to b: turning up, b is raised by 360 when not above
 * a; turning down, a is raised by 360 when not below b... so equal pans make one whole turn.
 * The result is not wrapped into -180..180.
 * @param {number} a
 * @param {number} b
 * @param {number} f 0..1
 * @param {number} mode a PanMode
 * @returns {number}
 */
export function interpolatePan(a, b, f, mode) {
  if (mode === PanMode.UP && b <= a) b = f32(b + 360);
  if (mode === PanMode.DOWN && b >= a) a = f32(a + 360);
  return mix(a, b, f);
}

/** @param {number} a @param {number} b @param {number} f */
function mix(a, b, f) {
  return f32(f32(f32(1 - f) * a) + f32(f * b));
}

/**
 * @typedef {object} PathView
 * @property {number} state a PathState
 * @property {number} index the keyframe the view stands on or after (-1 for NO_RESULT)
 * @property {number} scene
 * @property {number} pan
 * @property {number} tilt
 * @property {number} fov
 * @property {number} mode
 * @property {number} time ms of path time of the view
 */

/**
 * The view at path time t (ms, whole).
 * @param {Keyframe[]} keyframes in ascending time
 * @param {number} t
 * @returns {PathView}
 */
export function viewAt(keyframes, t) {
  const count = keyframes.length;
  if (count === 0 || t < 0) {
    return {
      state: PathState.NO_RESULT,
      index: -1,
      scene: -1,
      pan: 0,
      tilt: 0,
      fov: 0,
      mode: 0,
      time: -1,
    };
  }
  /** @param {number} index @param {number} state */
  const on = (index, state) => ({ ...keyframes[index], state, index });
  if (t >= keyframes[count - 1].time) return on(count - 1, PathState.AT_END);
  if (count === 1) return on(0, PathState.AT_END);

  // The program's bisection, kept step for step: with several keyframes at one time it picks
  // the same one.
  let lo = 0;
  let hi = count - 1;
  let mid = (lo + hi) >> 1;
  while (hi - lo >= 2) {
    const midTime = keyframes[mid].time;
    if (t > midTime) {
      lo = mid;
      mid = (lo + hi) >> 1;
    } else if (t < midTime) {
      hi = mid;
      mid = (lo + hi) >> 1;
    } else {
      lo = hi = mid;
    }
  }
  if (lo === hi) return on(hi, PathState.WITHIN_SCENE);

  const a = keyframes[lo];
  const b = keyframes[hi];
  if (a.scene !== b.scene) {
    if (t === a.time) return on(lo, PathState.WITHIN_SCENE);
    if (t === b.time) return on(hi, PathState.WITHIN_SCENE);
    return on(hi, PathState.SCENE_CHANGE);
  }
  const span = b.time - a.time;
  const f = span !== 0 ? f32(f32(t - a.time) / f32(span)) : 0;
  // Equal pans with different fields of view zoom in place.
  const mode = a.pan === b.pan && a.fov !== b.fov ? PanMode.STRAIGHT : a.mode;
  return {
    state: PathState.WITHIN_SCENE,
    index: lo,
    scene: a.scene,
    pan: interpolatePan(a.pan, b.pan, f, mode),
    tilt: mix(a.tilt, b.tilt, f),
    fov: mix(a.fov, b.fov, f),
    mode: a.mode,
    time: t,
  };
}

/**
 * @typedef {object} PlaybackStep
 * @property {'view'|'change'|'end'} kind view: show the view in the scene on show; change:
 *   change to the step's scene at its view, showing the transition for transitionMs; end:
 *   playback is over (with `view` the last keyframe's view to set when its scene is on show,
 *   else null)
 * @property {PathView|null} view
 * @property {number} [transitionMs] how long the change's transition shows (0: none)
 * @property {boolean} [restarting] at the end of a looping path: the next step starts over
 */

/**
 * Playback of one path on a clock the caller reads: each step gives what to show at the path
 * time the clock stands at, as the program's player computes it at that moment. Path time runs
 * on through a scene change: between two keyframes of different scenes the later keyframe's
 * scene is on show from the moment the earlier one is passed, its transition taking the start of
 * the gap (at most 5 s), so the next scene holds for the rest of the gap and the last one until
 * the path's end. A looping path starts over exactly one round after it started, however late
 * the step that sees the end comes.
 */
export class PathPlayback {
  /**
   * @param {Keyframe[]} keyframes
   * @param {{loop?: boolean}} [options]
   */
  constructor(keyframes, options = {}) {
    this.keyframes = keyframes;
    this.loop = options.loop ?? false;
    this._roundEnd = null; // clock time at which the last round ended, for the next to start at
    this._reset();
  }

  _reset() {
    this._start = 0; // clock time of path time 0
    this._started = false;
    this._pausedAt = null;
  }

  /** @param {number} now @returns {number} whole ms of path time */
  pathTime(now) {
    const at = this._pausedAt ?? now;
    return Math.floor(at - this._start);
  }

  /**
   * @param {number} now clock time in ms
   * @param {number} shownScene the scene on show, -1 none
   * @returns {PlaybackStep}
   */
  step(now, shownScene) {
    const count = this.keyframes.length;
    if (count === 0) return this._end(null, now, 0);
    const first = this.keyframes[0];
    if (!this._started) {
      // The path starts on its first keyframe, or a second before it when that keyframe's
      // scene must come in first, as the program's viewer starts playback.
      this._started = true;
      const begin = this._roundEnd ?? now;
      this._roundEnd = null;
      this._start =
        begin - (first.scene === shownScene ? first.time : first.time - START_TRANSITION_MS);
    }
    const t = this.pathTime(now);
    let view;
    let deadline = 0;
    if (t < first.time) {
      // The first scene's transition: its keyframe is held until path time reaches it.
      view = { ...first, state: PathState.WITHIN_SCENE, index: 0 };
      deadline = first.time;
    } else {
      view = viewAt(this.keyframes, t);
      if (view.state === PathState.AT_END && view.scene === shownScene) {
        return this._end(view, now, t - view.time);
      }
      if (view.state === PathState.SCENE_CHANGE) {
        const from = this.keyframes[view.index - 1];
        deadline = Math.min(from.time + MAX_TRANSITION_MS, view.time);
      }
    }
    if (view.scene === shownScene) return { kind: 'view', view };
    return { kind: 'change', view, transitionMs: Math.max(0, deadline - t) };
  }

  /** Holds path time (a hidden page); resume goes on where it stood. @param {number} now */
  pause(now) {
    if (this._pausedAt === null) this._pausedAt = now;
  }

  /** @param {number} now */
  resume(now) {
    if (this._pausedAt === null) return;
    this._start += now - this._pausedAt;
    this._pausedAt = null;
  }

  /**
   * @param {PathView|null} view @param {number} now
   * @param {number} overshoot ms of path time the step came after the end
   * @returns {PlaybackStep}
   */
  _end(view, now, overshoot) {
    const restarting = this.loop && this.keyframes.length > 0;
    this._reset();
    if (restarting) this._roundEnd = now - overshoot;
    return { kind: 'end', view, restarting };
  }
}
