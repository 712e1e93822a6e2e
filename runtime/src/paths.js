// Plays a tour path in a viewer: at every animation frame the path's playback (pathtiming.js)
// says what to show at the viewer's clock, a view in the scene on show or a change to another
// scene, whose transition holds path time until it is over. A looping path starts over at its
// end. The path's sound plays while it runs. The canvas carries the playing path in data-path
// and its path time (ms) in data-path-time.

import { PathPlayback, keyframesOf } from './pathtiming.js';

export class PathPlayer {
  /**
   * @param {import('./viewer.js').Viewer} viewer
   * @param {{changeScene: (index: number, view: {pan: number, tilt: number, fov: number},
   *   durationMs: number) => Promise<boolean>, onState: (playing: number) => void}} tour
   *   changeScene shows a scene at a view through its transition (false when it cannot be
   *   shown); onState hears the path playing, -1 for none
   */
  constructor(viewer, tour) {
    this.viewer = viewer;
    this.tour = tour;
    this.index = -1;
    this.lastPlayed = -1;
    this.playback = null;
    this.cancel = null;
    this.changing = false;
  }

  /** The path playing, -1 none. */
  get playing() { return this.index; }

  /**
   * Plays path `index` of `paths` from its start.
   * @param {number} index @param {import('./config.js').Path} path
   */
  play(index, path) {
    this.stop();
    this.index = index;
    this.lastPlayed = index;
    this.path = path;
    this.playback = new PathPlayback(keyframesOf(path), { loop: path.loop });
    this.viewer.moving = false;
    this.viewer.canvas.dataset.path = String(index);
    const playback = this.playback;
    this.cancel = this.viewer.animate((now) => this.step(playback, now));
    this.tour.onState(index);
  }

  step(playback, now) {
    if (playback !== this.playback) return false;
    if (this.changing) return true;
    const step = playback.step(now, this.viewer.sceneIndex);
    this.viewer.canvas.dataset.pathTime = String(playback.pathTime(now));
    if (step.kind === 'view') {
      this.viewer.setView(step.view);
      return true;
    }
    if (step.kind === 'change') {
      this.changing = true;
      this.tour.changeScene(step.view.scene, step.view, step.transitionMs).then((shown) => {
        this.changing = false;
        if (playback !== this.playback) return;
        if (!shown) {
          this.stop();
          return;
        }
        playback.endChange(this.viewer.now());
        this.viewer.request();
      });
      return true;
    }
    if (step.view) this.viewer.setView(step.view);
    if (step.restarting) return true;
    this.finish();
    return false;
  }

  finish() {
    this.playback = null;
    this.index = -1;
    delete this.viewer.canvas.dataset.path;
    delete this.viewer.canvas.dataset.pathTime;
    this.tour.onState(-1);
  }

  /** Stops the path where it is. */
  stop() {
    if (!this.playback) return;
    this.cancel?.();
    this.cancel = null;
    this.changing = false;
    this.finish();
  }
}
