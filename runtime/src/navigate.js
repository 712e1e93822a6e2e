// How the visitor moves a view: the drag of the program's viewer (a press sets the origin, the
// pointer's distance from it sets the speed, moves under 5 pixels count as none), and, as
// visitors of web viewers expect, the wheel zooming, two fingers pinching to zoom and the arrow
// keys panning and tilting. Every listener is registered in the constructor and removed by
// destroy().
//
// A pinch: while two pointers are down the field of view follows the ratio of their distance
// (fingers spread: the view zooms in), within the scene's limits as the wheel keeps them. The
// second finger ends the first one's drag, and the finger left after a pinch drags nothing
// until it is lifted, so the view does not jump to wherever that finger now is. When one finger
// of several lifts and two or more remain, the pinch starts again from the new pair's distance,
// so no move zooms by more than the fingers' own ratio. The page's own zoom stays off over the
// view (the viewer gives it `touch-action: none`).
//
// The wheel zooms by its amount: 100 pixels of scroll (one mouse notch, or as much scrolled on a
// touchpad in many small events) widen the field of view by WHEEL_ZOOM; lines and pages are
// turned into pixels first. With ctrl held the wheel is a touchpad pinch, whose amount the
// browser gives as 100 * ln(scale): the view follows that scale, at most one notch an event (a
// ctrl + mouse notch zooms as a notch). The page itself never scrolls or zooms over the view.
//
// The hotspot areas lie over the canvas, beside it in the page: pointers pressed on them take
// part in the drag and the pinch (their events are seen on the way down to the area), the wheel
// over them zooms, and an area's click runs only after a tap: one pointer pressed and released
// with no other pointer down meanwhile and no move past the dead zone.
//
// `Navigation(element, viewer)` moves the viewer only through its `setSpeeds`, `moving`,
// `zoomBy`, `startButtonMotion`, `press` and `stopAll`, and only while the viewer is `movable`;
// focus loss stops motion.

const QUARTER_PI = Math.fround(0.7853982);
const DEAD_ZONE = 5;
// One wheel notch (100 pixels) changes the field of view by this fraction.
const WHEEL_ZOOM = 0.1;
const NOTCH_PIXELS = 100;
// A wheel turned in lines moves three lines a notch.
const LINE_PIXELS = NOTCH_PIXELS / 3;
/** @type {('pointerdown'|'pointermove'|'pointerup'|'pointercancel'|'wheel')[]} */
const POINTER_EVENTS = ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'wheel'];

export class Navigation {
  /**
   * @param {HTMLElement} element where the pointer and keys act (the viewer's canvas)
   * @param {import('./viewer.js').Viewer} viewer
   * @param {HTMLElement|null} [areas] the box of the hotspot areas over the canvas
   */
  constructor(element, viewer, areas = viewer.overlay ?? null) {
    this.element = element;
    this.viewer = viewer;
    this.areas = areas;
    this.origin = null;
    /** @type {{id: number, x: number, y: number}|null} the lone pointer down, while a tap */
    this.tap = null;
    /** whether the last pointer lifted ended a tap (an area's click may run) */
    this.tapped = false;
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
    /** @param {MouseEvent} event */
    this.onAreaClick = (event) => {
      if (!this.tapped) {
        event.stopPropagation();
        event.preventDefault();
      }
      this.tapped = false;
    };
    if (areas) {
      for (const name of POINTER_EVENTS) {
        const handler = /** @type {EventListener} */ (this.handlers[name]);
        areas.addEventListener(name, handler, { capture: true, passive: false });
      }
      areas.addEventListener('click', this.onAreaClick, { capture: true });
    }
  }

  /**
   * Where a pointer is on the canvas, in its CSS pixels, whatever element it was pressed on.
   * @param {PointerEvent} event
   */
  at(event) {
    if (event.target === this.element) return { x: event.offsetX, y: event.offsetY };
    const box = this.element.getBoundingClientRect();
    const scale = box.width > 0 ? this.element.offsetWidth / box.width : 1;
    return { x: (event.clientX - box.left) * scale, y: (event.clientY - box.top) * scale };
  }

  /** @param {PointerEvent} event */
  press(event) {
    if (event.button !== 0) return;
    // A press on an area would move the focus off the canvas when its mouse events follow, and
    // the canvas's blur stops all motion: they do not follow (its click still does).
    if (event.target !== this.element) event.preventDefault();
    this.element.focus({ preventScroll: true });
    const at = this.at(event);
    this.pointers.set(event.pointerId, { ...at });
    this.tapped = false;
    this.tap = this.pointers.size === 1 ? { id: event.pointerId, ...at } : null;
    // The pointer stays with what it was pressed on, so an area it is released on is clicked.
    const target = /** @type {Element} */ (event.target);
    if (this.pointers.size > 1) {
      target.setPointerCapture?.(event.pointerId);
      if (this.pointers.size === 2) this.startPinch();
      return;
    }
    this.viewer.press();
    if (!this.viewer.movable) return;
    this.origin = { ...at };
    target.setPointerCapture?.(event.pointerId);
    this.viewer.setSpeeds(0, 0, 0);
    this.viewer.moving = true;
  }

  /** @param {PointerEvent} event */
  move(event) {
    const pointer = this.pointers.get(event.pointerId);
    const at = pointer ? this.at(event) : null;
    if (pointer && at) {
      pointer.x = at.x;
      pointer.y = at.y;
      const tap = this.tap;
      if (tap && tap.id === event.pointerId) {
        if (Math.abs(at.x - tap.x) >= DEAD_ZONE || Math.abs(at.y - tap.y) >= DEAD_ZONE)
          this.tap = null;
      }
    }
    if (this.pinch !== null) {
      if (pointer) this.movePinch();
      return;
    }
    if (!this.origin || !at) return;
    let dx = Math.trunc(at.x - this.origin.x);
    let dy = Math.trunc(at.y - this.origin.y);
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
    if (!this.pointers.delete(event.pointerId)) return;
    this.tapped =
      event.type === 'pointerup' && this.pointers.size === 0 && this.tap?.id === event.pointerId;
    if (this.pointers.size === 0) this.tap = null;
    // The pair left starts the pinch again: the old pair's distance says nothing of it.
    if (this.pointers.size < 2) this.pinch = null;
    else this.pinch = this.spread();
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
    const unit =
      event.deltaMode === 1
        ? LINE_PIXELS
        : event.deltaMode === 2
          ? this.element.clientHeight || this.viewer.height
          : 1;
    const pixels = event.deltaY * unit;
    if (!this.viewer.movable || !Number.isFinite(pixels) || pixels === 0) return;
    this.viewer.press();
    const notch = Math.log(1 + WHEEL_ZOOM);
    const exponent = event.ctrlKey
      ? Math.max(-notch, Math.min(notch, pixels / NOTCH_PIXELS))
      : (pixels / NOTCH_PIXELS) * notch;
    this.viewer.zoomBy(Math.exp(exponent));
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
    if (this.areas) {
      for (const name of POINTER_EVENTS) {
        const handler = /** @type {EventListener} */ (this.handlers[name]);
        this.areas.removeEventListener(name, handler, { capture: true });
      }
      this.areas.removeEventListener('click', this.onAreaClick, { capture: true });
    }
  }
}
