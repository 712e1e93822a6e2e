// The arithmetic of tour-path playback, as the program's own viewer does it: keyframes at
// whole seconds of path time, the view between two keyframes of one scene interpolated in
// single precision (so a published tour and the program land on the same degrees), a scene
// change where two neighbouring keyframes lie in different scenes. Pure: the caller supplies
// the clock, so a test can drive it.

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
    mode: frame.direction === 1 ? PanMode.UP : frame.direction === 2 ? PanMode.DOWN : PanMode.STRAIGHT,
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
    return { state: PathState.NO_RESULT, index: -1, scene: -1, pan: 0, tilt: 0, fov: 0, mode: 0, time: -1 };
  }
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
 *   change to the step's scene at its view, showing the transition for transitionMs, then
 *   call endChange; end: playback is over (with `view` the last keyframe's view to set when
 *   its scene is on show, else null)
 * @property {PathView|null} view
 * @property {number} [durationMs] path time the scene change stands for
 * @property {number} [transitionMs] how long its transition shows (0: none)
 * @property {boolean} [restarting] at the end of a looping path: the next step starts over
 */

/**
 * Playback of one path on a clock the caller reads: each step gives what to show now, as the
 * program's viewer steps its player on every timer tick. While a scene change's transition
 * runs, path time stands still; when it is over the path time jumps by the gap the change
 * stands for, so the next keyframes come when the program would show them.
 */
export class PathPlayback {
  /**
   * @param {Keyframe[]} keyframes
   * @param {{loop?: boolean}} [options]
   */
  constructor(keyframes, options = {}) {
    this.keyframes = keyframes;
    this.loop = options.loop ?? false;
    this._reset();
  }

  _reset() {
    this._start = 0; // clock time of path time 0
    this._index = -1; // keyframe of the last step
    this._changing = null; // {advance, pausedAt} while a transition runs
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
    if (this._changing) throw new Error('step during a scene change: call endChange first');
    const processed = this._index;
    let view;
    if (processed === -1) {
      this._start = now;
      view = { ...this._keyframe(0), state: PathState.WITHIN_SCENE };
      if (view.index === -1) return this._end(null);
      const first = this.keyframes[0].time;
      this._start -= view.scene === shownScene ? first : first - START_TRANSITION_MS;
      this._index = 0;
    } else {
      view = viewAt(this.keyframes, this.pathTime(now));
      this._index = view.index;
      const skipped = view.index - processed >= 2;
      if (view.state === PathState.NO_RESULT) return this._end(null);
      if (skipped) {
        // A long step jumped keyframes: go through each one in turn all the same.
        view = { ...this._keyframe(processed + 1), state: view.state };
        this._index = view.index;
      } else if (view.state === PathState.AT_END) {
        return this._end(view.scene === shownScene ? view : null);
      }
    }
    if (view.scene === shownScene) return { kind: 'view', view };
    return this._change(view, processed, now);
  }

  _change(view, processed, now) {
    let durationMs = START_TRANSITION_MS;
    let advance = true;
    if (processed !== -1) {
      const from = this._keyframe(processed);
      const next = this._keyframe(processed + 1);
      if (next.scene !== from.scene) {
        durationMs = next.time - from.time;
      } else {
        advance = false;
      }
    }
    this._changing = { advance: advance ? durationMs : 0 };
    this._pausedAt = now;
    const transitionMs = durationMs > 0 ? Math.min(durationMs, MAX_TRANSITION_MS) : 0;
    return { kind: 'change', view, durationMs, transitionMs };
  }

  /**
   * The transition of a change is over: path time runs on, moved on by the gap it stood for.
   * @param {number} now
   */
  endChange(now) {
    if (!this._changing) return;
    this._start += now - this._pausedAt - this._changing.advance;
    this._pausedAt = null;
    this._changing = null;
  }

  /** Holds path time (a hidden page); resume goes on where it stood. @param {number} now */
  pause(now) {
    if (this._pausedAt === null) this._pausedAt = now;
  }

  /** @param {number} now */
  resume(now) {
    if (this._pausedAt === null || this._changing) return;
    this._start += now - this._pausedAt;
    this._pausedAt = null;
  }

  _end(view) {
    const restarting = this.loop && this.keyframes.length > 0;
    this._reset();
    return { kind: 'end', view, restarting };
  }

  /** Keyframe `index` clamped to the path, as a PathView. */
  _keyframe(index) {
    const count = this.keyframes.length;
    if (count === 0) return viewAt([], -1);
    const clamped = Math.min(count - 1, Math.max(0, index));
    return { ...this.keyframes[clamped], state: PathState.WITHIN_SCENE, index: clamped };
  }
}
