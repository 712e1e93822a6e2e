// The scene changes of the program's viewer: "fade" cross-fades the old frame into the new one,
// "blinds" opens the new frame in ten strips, "zoom" narrows the old view's field of view (to 45
// degrees, a flat scene's to half the viewer's width) and then shows the new scene at once. The
// percentage runs in whole steps over the duration, which is held to 5 seconds at most.

import { MAX_TRANSITION_MS } from './pathtiming.js';

/** A scene change by hotspot or control lasts this long, in ms. */
export const JUMP_TRANSITION_MS = 1000;

/** The field of view a zoom narrows a panorama's view to, in radians. */
export const ZOOM_TARGET = Math.fround(0.7854);

export class TransitionClock {
  /**
   * @param {number} durationMs the change's duration
   * @param {number} start the clock's time when it starts (ms)
   */
  constructor(durationMs, start) {
    this.loopMs = Math.max(1, Math.min(durationMs, MAX_TRANSITION_MS));
    this.start = start;
  }

  /** Whole percent 0..100 at a time of the clock. @param {number} now */
  percentAt(now) {
    const elapsed = Math.max(0, Math.trunc(now - this.start));
    return Math.min(100, Math.trunc((elapsed * 100) / this.loopMs));
  }
}

/**
 * The field of view of a zoom at a percentage, between the old view's and the target.
 * @param {number} startFov @param {number} target @param {number} percent
 */
export function zoomFov(startFov, target, percent) {
  return Math.fround(((100 - percent) * startFov + percent * target) / 100);
}
