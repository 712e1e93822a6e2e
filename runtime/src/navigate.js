// How the visitor moves a view: the drag of the program's viewer (a press sets the origin, the
// pointer's distance from it sets the speed, moves under 5 pixels count as none), and, as
// visitors of web viewers expect, the wheel zooming, two fingers pinching to zoom and the arrow
// keys panning and tilting. Every listener is registered in the constructor and removed by
// destroy().
//
// A pinch: while two pointers are down the field of view follows the ratio of their distance
// (fingers spread: the view zooms in), within the scene's limits as the wheel keeps them. The
// second finger ends the first one's drag, and the finger left after a pinch drags nothing
// until it is lifted, so the view does not jump to wherever that finger now is. The page's own
// zoom stays off over the view (the viewer gives it `touch-action: none`).
//
// `Navigation(element, viewer)` moves the viewer only through its `setSpeeds`, `moving`,
// `zoomBy`, `startButtonMotion`, `press` and `stopAll`, and only while the viewer is `movable`;
// focus loss stops motion.

const QUARTER_PI = Math.fround(0.7853982);
const DEAD_ZONE = 5;
// One wheel notch changes the field of view by this fraction.
const WHEEL_ZOOM = 0.1;

export class Navigation {
  /**
   * @param {HTMLElement} element where the pointer and keys act (the viewer's canvas)
   * @param {import('./viewer.js').Viewer} viewer
   */
  constructor(element, viewer) {
    this.element = element;
    this.viewer = viewer;
    this.origin = null;
    /** @type {Map<number, {x: number, y: number}>} the pointers down on the view, by id */
    this.pointers = new Map();
    /** @type {number|null} while two pointers are down, their distance at the last move */
    this.pinch = null;
    this.keys = new Set();
    this.handlers = {
      pointerdown: (/** @type {PointerEvent} */ event) => this.press(event),
      pointermove: (/** @type {PointerEvent} */ event) => this.move(event),
      pointerup: (/** @type {PointerEvent} */ event) => this.release(event),
      pointercancel: (/** @type {PointerEvent} */ event) => this.release(event),
      wheel: (/** @type {WheelEvent} */ event) => this.wheel(event),
      keydown: (/** @type {KeyboardEvent} */ event) => this.key(event, true),
      keyup: (/** @type {KeyboardEvent} */ event) => this.key(event, false),
      blur: () => this.viewer.stopAll(),
    };
    for (const [name, handler] of Object.entries(this.handlers)) {
      element.addEventListener(name, handler, name === 'wheel' ? { passive: false } : undefined);
    }
  }

  /** @param {PointerEvent} event */
  press(event) {
    if (event.button !== 0) return;
    this.element.focus({ preventScroll: true });
    this.pointers.set(event.pointerId, { x: event.offsetX, y: event.offsetY });
    if (this.pointers.size > 1) {
      this.element.setPointerCapture?.(event.pointerId);
      if (this.pointers.size === 2) this.startPinch();
      return;
    }
    this.viewer.press();
    if (!this.viewer.movable) return;
    this.origin = { x: event.offsetX, y: event.offsetY };
    this.element.setPointerCapture?.(event.pointerId);
    this.viewer.setSpeeds(0, 0, 0);
    this.viewer.moving = true;
  }

  /** @param {PointerEvent} event */
  move(event) {
    const pointer = this.pointers.get(event.pointerId);
    if (pointer) {
      pointer.x = event.offsetX;
      pointer.y = event.offsetY;
    }
    if (this.pinch !== null) {
      if (pointer) this.movePinch();
      return;
    }
    if (!this.origin) return;
    let dx = Math.trunc(event.offsetX - this.origin.x);
    let dy = Math.trunc(event.offsetY - this.origin.y);
    if (dx > -DEAD_ZONE && dx < DEAD_ZONE) dx = 0;
    if (dy > -DEAD_ZONE && dy < DEAD_ZONE) dy = 0;
    const { width, height } = this.viewer;
    if (width === 0 || height === 0) {
      this.viewer.setSpeeds(0, 0, 0);
      return;
    }
    if (this.viewer.kind === 'flat') {
      this.viewer.setSpeeds((dx * width) / width, (dy * width) / height, 0);
    } else {
      this.viewer.setSpeeds(
        Math.fround(Math.fround(dx * QUARTER_PI) / width),
        Math.fround(Math.fround(-QUARTER_PI * dy) / height),
        0,
      );
    }
  }

  /** @param {PointerEvent} event */
  release(event) {
    this.pointers.delete(event.pointerId);
    if (this.pointers.size < 2) this.pinch = null;
    if (!this.origin) return;
    this.origin = null;
    this.viewer.moving = false;
  }

  startPinch() {
    this.origin = null;
    this.viewer.press();
    this.pinch = this.spread();
  }

  movePinch() {
    const spread = this.spread();
    if (this.pinch !== null && this.pinch > 0 && spread > 0 && this.viewer.movable)
      this.viewer.zoomBy(this.pinch / spread);
    this.pinch = spread;
  }

  /** The distance between the first two pointers down. */
  spread() {
    const [a, b] = this.pointers.values();
    return Math.hypot(a.x - b.x, a.y - b.y);
  }

  /** @param {WheelEvent} event */
  wheel(event) {
    event.preventDefault();
    if (!this.viewer.movable || event.deltaY === 0) return;
    this.viewer.press();
    const factor = event.deltaY > 0 ? 1 + WHEEL_ZOOM : 1 / (1 + WHEEL_ZOOM);
    this.viewer.zoomBy(factor);
  }

  /** @param {KeyboardEvent} event @param {boolean} down */
  key(event, down) {
    /** @type {Record<string, number[]>} */
    const motions = {
      ArrowLeft: [-1, 0],
      ArrowRight: [1, 0],
      ArrowUp: [0, 1],
      ArrowDown: [0, -1],
    };
    const motion = motions[event.key];
    if (!motion) return;
    event.preventDefault();
    if (down) this.keys.add(event.key);
    else this.keys.delete(event.key);
    let pan = 0;
    let tilt = 0;
    for (const name of this.keys) {
      pan += motions[name][0];
      tilt += motions[name][1];
    }
    if (pan === 0 && tilt === 0) {
      this.viewer.moving = false;
      return;
    }
    if (!this.viewer.movable) return;
    this.viewer.startButtonMotion(pan, tilt);
  }

  destroy() {
    for (const [name, handler] of Object.entries(this.handlers)) {
      this.element.removeEventListener(name, handler);
    }
  }
}
