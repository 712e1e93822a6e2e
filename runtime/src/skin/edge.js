// The raised edge of a button or a scroll box, two pixels as the skin page draws it: an outer
// light-grey and black border, an inner white and dark-grey one; pressed, the colours swap.
// Gives `edge(element, pressed)`.

const RAISED = ['#dfdfdf', '#000000', '#ffffff', '#808080'];
const SUNKEN = ['#808080', '#ffffff', '#000000', '#dfdfdf'];

/**
 * Draws (or redraws) the edge inside `element` with two inset shadows, so it covers the
 * element's outer two pixels over whatever the element holds.
 * @param {HTMLElement} element @param {boolean} [pressed]
 */
export function edge(element, pressed = false) {
  const [outerLight, outerDark, innerLight, innerDark] = pressed ? SUNKEN : RAISED;
  let overlay = /** @type {HTMLElement|null} */ (element.querySelector(':scope > .bv-edge'));
  if (!overlay) {
    overlay = element.ownerDocument.createElement('div');
    overlay.className = 'bv-edge';
    Object.assign(overlay.style, {
      position: 'absolute',
      left: '0',
      top: '0',
      right: '0',
      bottom: '0',
      pointerEvents: 'none',
    });
    element.appendChild(overlay);
  }
  overlay.style.boxShadow =
    `inset 1px 1px 0 0 ${outerLight}, inset -1px -1px 0 0 ${outerDark}, ` +
    `inset 2px 2px 0 0 ${innerLight}, inset -2px -2px 0 0 ${innerDark}`;
}
