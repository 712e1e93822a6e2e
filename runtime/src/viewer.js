// One panorama viewer: a canvas drawn by the WebGL2 renderer with the view of the shown scene,
// the hotspot areas over it, the visitor's navigation, motion at set speeds, and the scene
// changes with their transitions. It draws only when the view changed; an animation frame is
// asked for only while something moves.
//
// The viewer tells the page and the skin what happens through events:
//   'view'  {scene, pan, tilt, fov}   after each frame that changed the view (reported units:
//                                     degrees for panoramas, pixels for flat pictures)
//   'showing' {scene, durationMs}     a scene change has its picture and begins; a listener
//                                     may shorten its duration (a path whose picture came late)
//   'scene' {scene}                   a scene change is complete
//   'press' {}                        the visitor pressed on the view (stops playback)
//   'stop'  {}                        motion stopped by focus loss or a stop
// The canvas carries the reported view in data-scene, data-pan, data-tilt and data-fov (the new
// scene's from the moment its transition begins), and a running transition in data-transition,
// so what is shown can be read off the page.

import { HotspotLayer } from './hotspots.js';
import { Navigation } from './navigate.js';
import { Renderer } from './render/renderer.js';
import { makeView, sceneToView, toRadians } from './render/views.js';
import { TransitionClock, ZOOM_TARGET, zoomFov } from './transitions.js';

const TIMER_MS = 20;

/**
 * @typedef {object} ViewerEvents what the listeners of each event are given
 * @property {{scene: number, pan: number, tilt: number, fov: number}} view
 * @property {{scene: number, durationMs: number}} showing
 * @property {{scene: number}} scene
 * @property {{}} press
 * @property {{}} stop
 */

export class Viewer {
  /**
   * @param {HTMLElement} root the viewer area, sized by the page
   * @param {{width: number, height: number, run: (action: string) => void}} options
   * @throws {import('./errors.js').RuntimeError} when the browser gives no WebGL2
   */
  constructor(root, { width, height, run }) {
    this.root = root;
    this.width = width;
    this.height = height;
    this.listeners = new Map();
    this.canvas = document.createElement('canvas');
    this.canvas.tabIndex = 0;
    this.canvas.className = 'bv-view';
    Object.assign(this.canvas.style, {
      position: 'absolute',
      left: '0',
      top: '0',
      width: `${width}px`,
      height: `${height}px`,
      outline: 'none',
      touchAction: 'none',
    });
    this.overlay = document.createElement('div');
    Object.assign(this.overlay.style, {
      position: 'absolute',
      left: '0',
      top: '0',
      width: `${width}px`,
      height: `${height}px`,
      overflow: 'hidden',
      pointerEvents: 'none',
    });
    root.appendChild(this.canvas);
    root.appendChild(this.overlay);
    this.renderer = new Renderer(this.canvas);
    this.renderer.resize(width, height);
    this.hotspots = new HotspotLayer(this.overlay, run);
    this.navigation = new Navigation(this.canvas, this);
    this.sceneIndex = -1;
    this.scene = null;
    this.view = null;
    this.picture = null;
    this.moving = false;
    this.speeds = { pan: 0, tilt: 0, zoom: 0 };
    this.lastMotion = null;
    this.animators = new Set();
    this.transition = null;
    this.drawn = null;
    this.frameAsked = false;
  }

  /**
   * @template {keyof ViewerEvents} K
   * @param {K} name @param {(detail: ViewerEvents[K]) => void} fn
   * @returns {() => void} removes the listener
   */
  on(name, fn) {
    if (!this.listeners.has(name)) this.listeners.set(name, new Set());
    this.listeners.get(name).add(fn);
    return () => this.listeners.get(name).delete(fn);
  }

  emit(name, detail = {}) {
    for (const fn of this.listeners.get(name) || []) fn(detail);
  }

  get kind() {
    return this.view ? this.view.kind : 'sphere';
  }

  /** Drags, the wheel and the keys move the view only when the scene allows it. */
  get movable() {
    return !!this.scene && this.scene.movable !== false && !this.transition;
  }

  /** The clock every motion, transition and path runs on (ms). */
  now() {
    return performance.now();
  }

  /**
   * Shows a scene. With a duration and a scene on show, the change runs the new scene's
   * transition first; the promise settles when the new scene is on show.
   * @param {number} index scene index
   * @param {import('./config.js').Scene} scene
   * @param {import('./render/renderer.js').Picture} picture on this viewer's renderer
   * @param {{pan?: number, tilt?: number, fov?: number, durationMs?: number}} [options]
   *   the view to show (the scene's units; the start view where left out)
   */
  async showScene(index, scene, picture, options = {}) {
    this.moving = false;
    const showing = { scene: index, durationMs: options.durationMs || 0 };
    this.emit('showing', showing);
    const durationMs = showing.durationMs;
    const timed = durationMs > 0 && this.view && this.picture;
    const old = { view: this.view, picture: this.picture };
    const view = makeView(scene.type);
    const limits = sceneToView(scene.type, scene);
    const wanted = sceneToView(scene.type, {
      ...scene,
      pan: options.pan ?? scene.pan,
      tilt: options.tilt ?? scene.tilt,
      fov: options.fov ?? scene.fov,
    });
    view.setScene(picture.sourceWidth, picture.sourceHeight, limits);
    view.setOutput(this.width, this.height);
    view.setPan(wanted.pan);
    view.setTilt(wanted.tilt);
    view.setFov(wanted.fov);
    // The new scene is reported from the moment its change begins, through a zoom into the old
    // view as through a blend, as the program's player gives the later keyframe while it changes.
    this.canvas.dataset.scene = String(index);
    this.writeReport(index, view);
    if (timed && scene.transition === 'zoom') await this.zoomOut(durationMs);
    this.sceneIndex = index;
    this.scene = scene;
    this.view = view;
    this.picture = picture;
    this.drawn = null;
    this.canvas.dataset.scene = String(index);
    this.report();
    if (timed && scene.transition !== 'zoom') await this.blend(old, scene.transition, durationMs);
    if (old.picture && old.picture !== picture) this.renderer.deletePicture(old.picture);
    this.canvas.dataset.scene = String(index);
    this.request();
    this.emit('scene', { scene: index });
  }

  /** Runs a zoom into the old view, resolving when it has narrowed to its target. */
  zoomOut(durationMs) {
    const clock = new TransitionClock(durationMs, this.now());
    const startFov = this.view.fov;
    const target = this.kind === 'flat' ? Math.trunc(this.width / 2) : ZOOM_TARGET;
    return this.runTransition('zoom', (now) => {
      const percent = clock.percentAt(now);
      this.view.setFov(zoomFov(startFov, target, percent));
      this.canvas.dataset.percent = String(percent);
      this.draw();
      return percent >= 100;
    });
  }

  /** Blends a frame of the old view into one of the new. */
  blend(old, effect, durationMs) {
    const from = this.renderer.createFrame();
    const to = this.renderer.createFrame();
    this.renderer.draw(old.view, old.picture, from);
    this.renderer.draw(this.view, this.picture, to);
    const clock = new TransitionClock(durationMs, this.now());
    return this.runTransition(
      effect,
      (now) => {
        const percent = clock.percentAt(now);
        if (effect === 'fade') this.renderer.drawFade(from, to, percent);
        else this.renderer.drawStrips(from, to, percent);
        this.canvas.dataset.percent = String(percent);
        return percent >= 100;
      },
      () => {
        this.renderer.deleteFrame(from);
        this.renderer.deleteFrame(to);
      },
    );
  }

  /**
   * Runs a transition's steps at animation frames until one returns true. A change that comes
   * while another transition runs ends that one first, so every change settles and no frame of
   * an older blend is left behind.
   */
  runTransition(name, step, done = () => {}) {
    this.endTransition();
    return new Promise((resolve) => {
      this.canvas.dataset.transition = name;
      this.transition = { step, done, resolve };
      this.request();
    });
  }

  endTransition() {
    if (!this.transition) return;
    const { done, resolve } = this.transition;
    this.transition = null;
    delete this.canvas.dataset.transition;
    delete this.canvas.dataset.percent;
    this.drawn = null;
    done();
    resolve();
  }

  /** The view as the viewer reports it, or null before the first scene. */
  getView() {
    if (!this.view) return null;
    return { scene: this.sceneIndex, ...this.view.report() };
  }

  /** Sets the view in the scene's units (degrees, or pixels for a flat picture). */
  setView({ pan, tilt, fov }) {
    if (!this.view) return;
    const units = sceneToView(this.kind, { ...this.scene, pan, tilt, fov });
    this.view.setPan(units.pan);
    this.view.setTilt(units.tilt);
    this.view.setFov(units.fov);
    this.request();
  }

  /** Speeds in renderer units a second. */
  setSpeeds(pan, tilt, zoom) {
    this.speeds = {
      pan: Math.fround(pan / 1000),
      tilt: Math.fround(tilt / 1000),
      zoom: Math.fround(zoom / 1000),
    };
    if (this.moving) this.request();
  }

  set moving(value) {
    this._moving = value;
    if (!value) this.lastMotion = null;
    else this.request();
  }

  get moving() {
    return this._moving;
  }

  /** Pans and tilts by the program's button speed; signs -1, 0, 1. */
  startButtonMotion(panSign, tiltSign) {
    if (!this.view) return;
    const speed = (this.view.step * 1000) / TIMER_MS;
    const tilt = this.kind === 'flat' ? -tiltSign : tiltSign;
    this.setSpeeds(panSign * speed, tilt * speed, 0);
    this.moving = true;
  }

  /**
   * Moves by pan, tilt and zoom degrees a second (a flat scene: pixels a second) until a stop
   * or a press.
   */
  autopan(pan, tilt, zoom) {
    if (!this.view) return;
    if (this.kind === 'flat') this.setSpeeds(pan, -tilt, zoom);
    else this.setSpeeds(toRadians(pan), toRadians(tilt), toRadians(zoom));
    this.moving = true;
  }

  /** Multiplies the field of view, within its limits. */
  zoomBy(factor) {
    if (!this.view) return;
    this.view.setFov(this.view.fov * factor);
    this.request();
  }

  /** The visitor pressed on the view: motion and playback stop. */
  press() {
    this.moving = false;
    this.emit('press');
  }

  /** Stops motion; listeners stop playback too. */
  stopAll() {
    this.moving = false;
    this.emit('stop');
  }

  /** The scene's start view. */
  reset() {
    if (!this.scene) return;
    this.moving = false;
    this.setView(this.scene);
  }

  /**
   * A function called at every animation frame with the clock's time until it returns false.
   * @param {(now: number) => boolean} fn
   */
  animate(fn) {
    this.animators.add(fn);
    this.request();
    return () => this.animators.delete(fn);
  }

  request() {
    if (this.frameAsked) return;
    this.frameAsked = true;
    this.frame = requestAnimationFrame(() => this.tick());
  }

  tick() {
    this.frameAsked = false;
    const now = this.now();
    if (this.transition) {
      // Asked first, so a step that throws cannot leave the view in a half-drawn change.
      this.request();
      if (this.transition.step(now)) this.endTransition();
      return;
    }
    if (this.moving && this.view) {
      const elapsed = this.lastMotion === null ? 10 : Math.trunc(now - this.lastMotion);
      this.lastMotion = now;
      const v = this.view;
      v.setPan(Math.fround(v.pan + Math.fround(elapsed * this.speeds.pan)));
      v.setTilt(Math.fround(v.tilt + Math.fround(elapsed * this.speeds.tilt)));
      v.setFov(Math.fround(v.fov + Math.fround(elapsed * this.speeds.zoom)));
    }
    for (const fn of [...this.animators]) {
      if (fn(now) === false) this.animators.delete(fn);
    }
    this.draw();
    if (this.moving || this.animators.size > 0) this.request();
  }

  /** Draws when the view changed since the last frame. */
  draw() {
    if (!this.view || !this.picture) return;
    const v = this.view;
    const key = `${this.sceneIndex} ${v.pan} ${v.tilt} ${v.fov}`;
    if (key === this.drawn && !this.transition) return;
    this.renderer.draw(v, this.picture);
    if (this.transition) return;
    this.drawn = key;
    this.hotspots.place((x, y) => v.project(x, y), this.width, this.height);
    this.emit('view', this.report());
  }

  /** Writes the view on show onto the canvas; returns it. */
  report() {
    return this.writeReport(this.sceneIndex, this.view);
  }

  writeReport(scene, view) {
    const report = { scene, ...view.report() };
    Object.assign(this.canvas.dataset, {
      pan: String(report.pan),
      tilt: String(report.tilt),
      fov: String(report.fov),
    });
    return report;
  }

  /** Shows a message over the view area (empty text hides it). */
  showMessage(text) {
    showMessage(this.root, text);
  }

  destroy() {
    // No frame may run on a renderer that is gone: the one asked for is cancelled, and nothing
    // left over asks for another.
    if (this.frameAsked) cancelAnimationFrame(this.frame);
    this.frameAsked = true;
    this.animators.clear();
    this.moving = false;
    this.navigation.destroy();
    this.hotspots.clear();
    this.renderer.destroy();
  }
}

/**
 * Shows a message in a viewer area, on top of whatever it holds; an empty text removes it.
 * @param {HTMLElement} root @param {string} text
 */
export function showMessage(root, text) {
  let box = root.querySelector(':scope > .bv-message');
  if (!text) {
    box?.remove();
    return;
  }
  if (!box) {
    const made = document.createElement('div');
    made.className = 'bv-message';
    made.setAttribute('role', 'alert');
    Object.assign(made.style, {
      position: 'absolute',
      left: '0',
      right: '0',
      top: '0',
      padding: '8px',
      background: 'rgba(255,255,255,0.92)',
      color: '#000',
      font: '13px sans-serif',
      whiteSpace: 'pre-wrap',
      zIndex: '10',
    });
    root.appendChild(made);
    box = made;
  }
  box.textContent =
    box.textContent && !box.textContent.includes(text) ? `${box.textContent}\n${text}` : text;
}
