// A line of control text as the skin page draws it: in the control's font and colour,
// vertically centred, left-aligned 2 pixels in from the left edge, right-aligned 2 pixels in
// from the right one, or centred; cut at the control's bounds. Gives `textArea` (an element set
// up so, and the setter of its text) and `readAlign`.

import { oneLine } from './dom.js';
import { cssFont, parseFont } from './fonts.js';

/** @typedef {'left'|'right'|'center'} Align */

/**
 * @param {string|undefined} value "left", "right" or "center"; anything else centres, as the
 * publisher writes "center" for every other code
 * @param {Align} [fallback]
 * @returns {Align}
 */
export function readAlign(value, fallback = 'center') {
  return value === 'left' || value === 'right' || value === 'center' ? value : fallback;
}

/**
 * Sets an element up as such a text area and returns a setter for its text.
 * @param {HTMLElement} element @param {{font?: string, color: string, align: Align}} look
 */
export function textArea(element, look) {
  const s = element.style;
  s.display = 'flex';
  s.alignItems = 'center';
  s.justifyContent =
    look.align === 'left' ? 'flex-start' : look.align === 'right' ? 'flex-end' : 'center';
  s.padding = look.align === 'center' ? '0' : '0 2px';
  s.overflow = 'hidden';
  s.whiteSpace = 'pre';
  s.font = cssFont(parseFont(look.font));
  s.color = look.color;
  s.lineHeight = 'normal';
  const span = element.ownerDocument.createElement('span');
  element.appendChild(span);
  return {
    span,
    /** @param {string} value */
    set(value) {
      span.textContent = oneLine(value);
    },
  };
}
