// The mouse states every clickable control shows: normal, mouse-over and mouse-down; a click
// is a press and a release on the same control. Gives `trackPointer` and `pictureFor` (a state's
// picture, falling back from mouse-down to mouse-over to normal).

/** @typedef {'normal'|'over'|'down'} PointerState */

/**
 * Follows the pointer over an element and calls `show(state)` at each change and `click()`
 * after a press released over it.
 * @param {HTMLElement} element
 * @param {{show?: (state: PointerState) => void, click?: (event: PointerEvent) => void}} handlers
 */
export function trackPointer(element, { show = () => {}, click = () => {} }) {
  let inside = false;
  let pressed = false;
  const update = () => show(pressed && inside ? 'down' : inside ? 'over' : 'normal');
  element.addEventListener('pointerenter', () => {
    inside = true;
    update();
  });
  element.addEventListener('pointerleave', () => {
    inside = false;
    update();
  });
  element.addEventListener('pointerdown', (event) => {
    if (event.button !== 0) return;
    pressed = true;
    // The release counts even when the pointer left on the way.
    element.setPointerCapture?.(event.pointerId);
    // Keeps the press from starting a text selection or a drag of the viewer below.
    event.preventDefault();
    event.stopPropagation();
    update();
  });
  element.addEventListener('pointerup', (event) => {
    if (!pressed) return;
    pressed = false;
    const r = element.getBoundingClientRect();
    inside =
      event.clientX >= r.left &&
      event.clientX < r.right &&
      event.clientY >= r.top &&
      event.clientY < r.bottom;
    update();
    if (inside) click(event);
  });
  element.addEventListener('pointercancel', () => {
    pressed = false;
    update();
  });
  show('normal');
}

/**
 * The picture for a state, falling back from mouse-down to mouse-over to normal, as a control
 * without a mouse-down picture keeps showing the one before.
 * @template T
 * @param {{normal: T|null, over: T|null, down: T|null}} set @param {PointerState} state
 * @returns {T|null}
 */
export function pictureFor(set, state) {
  if (state === 'down') return set.down ?? set.over ?? set.normal;
  if (state === 'over') return set.over ?? set.normal;
  return set.normal;
}
