// Plays a tour path in a viewer: at every animation frame the path's playback (pathtiming.js)
// says what to show at the viewer's clock, a view in the scene on show or a change to another
// scene. A looping path starts over at its end. The path's sound plays while it runs. The
// canvas carries the playing path in data-path, its path time (ms) in data-path-time, and
// data-path-change while the next scene's picture is on its way.
//
// Gives `PathPlayer(viewer, {changeScene, onState})`: `play(index, path)`, `stop()`, `playing`
// and `lastPlayed` (-1 none). It changes scenes only through `changeScene`, and tells whoever
// plays it of each start and stop through `onState` (the path's index, -1 when none plays). A
// picture that comes late shortens its transition, never shifts the path; path time is held
// while the page is hidden.

import { PathPlayback, keyframesOf } from './pathtiming.js';

export class PathPlayer {
  /**
   * @param {import('./viewer.js').Viewer} viewer
   * @param {{changeScene: (index: number, view: {pan: number, tilt: number, fov: number},
   *   transitionMs: number) => Promise<boolean>, onState: (playing: number) => void}} tour
   *   changeScene shows a scene at a view through its transition (false when it cannot be
   *   shown), settling when the transition is over; onState hears the path playing, -1 for none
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
  get playing() {
    return this.index;
  }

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
    const stepping = this.viewer.animate((now) => this.step(playback, now));
    // A hidden page gets no animation frames: path time waits for it, as the program's player
    // pauses when its window loses focus.
    const visibility = () => {
      if (document.hidden) playback.pause(this.viewer.now());
      else playback.resume(this.viewer.now());
    };
    document.addEventListener('visibilitychange', visibility);
    this.cancel = () => {
      stepping();
      document.removeEventListener('visibilitychange', visibility);
    };
    this.tour.onState(index);
  }

  /** @param {PathPlayback} playback @param {number} now */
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
      // Path time runs on while the picture arrives and its transition shows, as the sound of
      // the path does: a late picture shortens what is left of the gap, never shifts the path.
      this.changing = true;
      this.viewer.canvas.dataset.pathChange = 'loading';
      const decided = this.viewer.now();
      const started = this.viewer.on('showing', (showing) => {
        started();
        // A change of someone else's, once the path was stopped, keeps its own duration.
        if (playback !== this.playback || showing.scene !== step.view.scene) return;
        delete this.viewer.canvas.dataset.pathChange;
        showing.durationMs = Math.max(0, step.transitionMs - (this.viewer.now() - decided));
      });
      this.tour.changeScene(step.view.scene, step.view, step.transitionMs).then((shown) => {
        started();
        delete this.viewer.canvas.dataset.pathChange;
        if (playback !== this.playback) return;
        this.changing = false;
        if (!shown) {
          this.stop();
          return;
        }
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
    delete this.viewer.canvas.dataset.pathChange;
    this.cancel?.();
    this.cancel = null;
    this.changing = false;
    this.playback = null;
    this.index = -1;
    delete this.viewer.canvas.dataset.path;
    delete this.viewer.canvas.dataset.pathTime;
    this.tour.onState(-1);
  }

  /** Stops the path where it is. */
  stop() {
    if (!this.playback) return;
    this.finish();
  }
}
