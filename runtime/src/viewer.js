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
// scene's from the moment its transition begins), a running transition in data-transition, and
// a context the browser took away in data-context ("lost", then "restoring" until the view is
// drawn again), so what is shown can be read off the page.
//
// The canvas's drawing buffer has the screen's own pixels (devicePixelRatio when the viewer is
// made, at most MOST_DRAWN_PIXELS); the view's geometry (its limits, its report, the hotspots'
// places) is that of the viewer's size in CSS pixels, so a sharper screen shows the same view.
// A lost context is asked back; while it is away LOST_MESSAGE shows inside the viewer, and once
// it is back the programs and the shown scene's texture (its picture decoded again) are made
// again and the view drawn as it was.

import { RuntimeError } from './errors.js';
import { HotspotLayer } from './hotspots.js';
import { Navigation } from './navigate.js';
import { Renderer } from './render/renderer.js';
import { makeView, sceneToView, toRadians } from './render/views.js';
import { TransitionClock, ZOOM_TARGET, zoomFov } from './transitions.js';

const TIMER_MS = 20;

/**
 * The most pixels the drawing buffer holds: a 4K screen's. A larger viewer on a dense screen is
 * drawn at fewer pixels than the screen's, since every frame (and a transition's two off-screen
 * frames besides) costs in proportion to them.
 */
export const MOST_DRAWN_PIXELS = 3840 * 2160;

/** Shown inside the viewer while the browser has taken its drawing context away. */
export const LOST_MESSAGE =
  'The panorama cannot be drawn for the moment: the browser took its graphics away ' +
  '(the graphics card was reset, or the tab was set aside). It shows again as soon as the ' +
  'browser gives them back.';

/**
 * The drawing buffer's pixels per CSS pixel for a viewer of this size: the screen's own, within
 * MOST_DRAWN_PIXELS and the renderer's longest side; never below one, as before screens were
 * dense.
 * @param {number} width
 * @param {number} height
 * @param {number} maxSide
 */
export function drawingScale(width, height, maxSide, ratio = globalThis.devicePixelRatio || 1) {
  const area = Math.max(1, width * height);
  const bound = Math.min(
    ratio,
    Math.sqrt(MOST_DRAWN_PIXELS / area),
    maxSide / Math.max(1, width),
    maxSide / Math.max(1, height),
  );
  return Math.max(1, bound);
}

/**
 * @typedef {import('./render/views.js').PanoramaView|import('./render/views.js').FlatView} View
 */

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
    this.destroyed = false;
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
      // Its hotspots' areas take the pointer: two fingers there pinch no page zoom either.
      touchAction: 'none',
    });
    root.appendChild(this.canvas);
    root.appendChild(this.overlay);
    this.renderer = new Renderer(this.canvas, {
      lost: () => {
        if (!this.destroyed) this.contextLost();
      },
      restored: () => {
        if (!this.destroyed) this.contextRestored();
      },
    });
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
    /** @type {string|null} the scene and view last drawn */
    this.drawn = null;
    this.frameAsked = false;
    /** @type {(() => Promise<ImageBitmap|HTMLImageElement>)|null} decodes the shown picture */
    this.decodePicture = null;
    /** @type {object|null} the scene whose picture is being decoded again */
    this.renewing = null;
    this.fitBuffer();
  }

  /** Sizes the drawing buffer to the screen's pixels. */
  fitBuffer() {
    const scale = drawingScale(this.width, this.height, this.renderer.maxSide);
    this.renderer.resize(Math.round(this.width * scale), Math.round(this.height * scale));
  }

  contextLost() {
    this.canvas.dataset.context = 'lost';
    // Its frames are gone with the context: the scene change completes at once.
    this.endTransition();
    this.notice(LOST_MESSAGE);
  }

  /** The renderer has its programs again. */
  contextRestored() {
    this.canvas.dataset.context = 'restoring';
    // The shown picture is made again by the next draw, which ends the restoring.
    this.drawn = null;
    if (this.view) this.request();
    else {
      delete this.canvas.dataset.context;
      this.notice('');
    }
  }

  /**
   * Makes the shown scene's picture again, decoded anew, when the context it was made on is
   * gone; once for each scene shown.
   */
  renewPicture() {
    const scene = this.scene;
    const decode = this.decodePicture;
    if (!decode || this.renewing === scene) return;
    this.renewing = scene;
    decode().then(
      (source) => {
        if (!this.destroyed && !this.renderer.lost && this.scene === scene) {
          this.picture = this.renderer.createPicture(source);
          this.drawn = null;
          this.request();
        }
        if ('close' in source) source.close();
        if (this.renewing === scene) this.renewing = null;
      },
      (error) => {
        // The renewing mark stays: this scene's picture is not asked for again.
        if (error instanceof RuntimeError) this.showMessage(error.message);
        else console.error(error);
      },
    );
  }

  /**
   * Shows, or with an empty text removes, the viewer's own notice (a lost context).
   * @param {string} text
   */
  notice(text) {
    let box = this.root.querySelector(':scope > .bv-notice');
    if (!text) {
      box?.remove();
      return;
    }
    if (!box) {
      box = messageBox('bv-notice', 'status');
      this.root.appendChild(box);
    }
    box.textContent = text;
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

  /**
   * @template {keyof ViewerEvents} K
   * @param {K} name @param {ViewerEvents[K]} detail
   */
  emit(name, detail) {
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
   * @param {{pan?: number, tilt?: number, fov?: number, durationMs?: number,
   *   decode?: () => Promise<ImageBitmap|HTMLImageElement>}} [options]
   *   the view to show (the scene's units; the start view where left out); decode: the
   *   picture decoded again, for a context the browser takes away and gives back
   */
  async showScene(index, scene, picture, options = {}) {
    this.moving = false;
    const showing = { scene: index, durationMs: options.durationMs || 0 };
    this.emit('showing', showing);
    const durationMs = showing.durationMs;
    // A transition needs both pictures on the context as it is.
    const timed =
      durationMs > 0 &&
      this.view &&
      this.renderer.holds(this.picture) &&
      this.renderer.holds(picture);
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
    this.decodePicture = options.decode ?? null;
    this.renewing = null;
    this.drawn = null;
    this.canvas.dataset.scene = String(index);
    this.report();
    if (timed && scene.transition !== 'zoom') await this.blend(old, scene.transition, durationMs);
    if (old.picture && old.picture !== picture) this.renderer.deletePicture(old.picture);
    this.canvas.dataset.scene = String(index);
    this.request();
    this.emit('scene', { scene: index });
  }

  /**
   * Runs a zoom into the old view, resolving when it has narrowed to its target.
   * @param {number} durationMs
   */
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

  /**
   * Blends a frame of the old view into one of the new.
   * @param {{view: View, picture: import('./render/renderer.js').Picture}} old
   * @param {string} effect
   * @param {number} durationMs
   */
  blend(old, effect, durationMs) {
    const from = this.renderer.createFrame();
    const to = this.renderer.createFrame();
    this.renderer.draw(this.drawnView(old.view), old.picture, from);
    this.renderer.draw(this.drawnView(this.view), this.picture, to);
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
   * @param {string} name
   * @param {(now: number) => boolean} step
   * @param {() => void} [done]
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

  /**
   * Sets the view in the scene's units (degrees, or pixels for a flat picture).
   * @param {{pan?: number, tilt?: number, fov?: number}} view
   */
  setView({ pan, tilt, fov }) {
    if (!this.view) return;
    const units = sceneToView(this.kind, { ...this.scene, pan, tilt, fov });
    this.view.setPan(units.pan);
    this.view.setTilt(units.tilt);
    this.view.setFov(units.fov);
    this.request();
  }

  /**
   * Speeds in renderer units a second.
   * @param {number} pan
   * @param {number} tilt
   * @param {number} zoom
   */
  setSpeeds(pan, tilt, zoom) {
    this.speeds = {
      pan: Math.fround(pan / 1000),
      tilt: Math.fround(tilt / 1000),
      zoom: Math.fround(zoom / 1000),
    };
    if (this.moving) this.request();
  }

  /** @param {boolean} value */
  set moving(value) {
    this._moving = value;
    if (!value) this.lastMotion = null;
    else this.request();
  }

  /** @returns {boolean} */
  get moving() {
    return this._moving;
  }

  /**
   * Pans and tilts by the program's button speed; signs -1, 0, 1.
   * @param {number} panSign
   * @param {number} tiltSign
   */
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
   * @param {number} pan
   * @param {number} tilt
   * @param {number} zoom
   */
  autopan(pan, tilt, zoom) {
    if (!this.view) return;
    if (this.kind === 'flat') this.setSpeeds(pan, -tilt, zoom);
    else this.setSpeeds(toRadians(pan), toRadians(tilt), toRadians(zoom));
    this.moving = true;
  }

  /** Multiplies the field of view, within its limits. @param {number} factor */
  zoomBy(factor) {
    if (!this.view) return;
    this.view.setFov(this.view.fov * factor);
    this.request();
  }

  /** The visitor pressed on the view: motion and playback stop. */
  press() {
    this.moving = false;
    this.emit('press', {});
  }

  /** Stops motion; listeners stop playback too. */
  stopAll() {
    this.moving = false;
    this.emit('stop', {});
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
    if (this.frameAsked || this.destroyed) return;
    this.frameAsked = true;
    this.frame = requestAnimationFrame(() => this.tick());
  }

  tick() {
    this.frameAsked = false;
    if (this.destroyed) return;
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

  /** The view as the drawing buffer's pixels show it. @param {View} view */
  drawnView(view) {
    return view.drawnAt(this.renderer.width, this.renderer.height);
  }

  /** Draws when the view changed since the last frame. */
  draw() {
    if (!this.view || !this.picture || this.renderer.lost) return;
    if (!this.renderer.holds(this.picture)) {
      this.renewPicture();
      return;
    }
    const v = this.view;
    const key = `${this.sceneIndex} ${v.pan} ${v.tilt} ${v.fov}`;
    if (key === this.drawn && !this.transition) return;
    this.renderer.draw(this.drawnView(v), this.picture);
    if (this.canvas.dataset.context) {
      delete this.canvas.dataset.context;
      this.notice('');
    }
    if (this.transition) return;
    this.drawn = key;
    this.hotspots.place((x, y) => v.project(x, y), this.width, this.height);
    this.emit('view', this.report());
  }

  /** Writes the view on show onto the canvas; returns it. */
  report() {
    return this.writeReport(this.sceneIndex, this.view);
  }

  /** @param {number} scene @param {View} view */
  writeReport(scene, view) {
    const report = { scene, ...view.report() };
    Object.assign(this.canvas.dataset, {
      pan: String(report.pan),
      tilt: String(report.tilt),
      fov: String(report.fov),
    });
    return report;
  }

  /** Shows a message over the view area (empty text hides it). @param {string} text */
  showMessage(text) {
    showMessage(this.root, text);
  }

  destroy() {
    if (this.destroyed) return;
    // No frame may run on a renderer that is gone: the one asked for is cancelled, and nothing
    // left over asks for another.
    this.destroyed = true;
    if (this.frameAsked) cancelAnimationFrame(this.frame);
    this.frameAsked = false;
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
    box = messageBox('bv-message', 'alert');
    root.appendChild(box);
  }
  box.textContent =
    box.textContent && !box.textContent.includes(text) ? `${box.textContent}\n${text}` : text;
}

/**
 * A message's box along the top of a viewer area.
 * @param {string} className
 * @param {string} role
 */
function messageBox(className, role) {
  const box = document.createElement('div');
  box.className = className;
  box.setAttribute('role', role);
  Object.assign(box.style, {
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
  return box;
}
