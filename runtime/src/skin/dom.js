// Small helpers every control uses to build its elements: `box` (an element positioned
// absolutely at its bounds), `picture` (an <img> at its size or stretched, never draggable),
// `centred` (a picture's place centred as the skin page centres a button face), `framedBox` (a
// control's box with its one-pixel frame), `oneLine` (a text's line breaks dropped, for the
// one-line controls) and `setText`.

import { color } from './values.js';

/**
 * A positioned element: absolute at x, y with size w x h inside its parent.
 * @template {keyof HTMLElementTagNameMap} K
 * @param {Document} doc @param {K} tag
 * @param {{x: number, y: number, w: number, h: number}|null} bounds
 * @param {string} [className]
 * @returns {HTMLElementTagNameMap[K]}
 */
export function box(doc, tag, bounds, className) {
  const element = doc.createElement(tag);
  if (className) element.className = className;
  const s = element.style;
  s.position = 'absolute';
  s.boxSizing = 'border-box';
  s.margin = '0';
  s.padding = '0';
  if (bounds) {
    s.left = `${bounds.x}px`;
    s.top = `${bounds.y}px`;
    s.width = `${bounds.w}px`;
    s.height = `${bounds.h}px`;
  }
  return element;
}

/**
 * An <img> of a picture at its own size, or stretched over `size` when given; never draggable,
 * so a press on it stays a press on the control.
 * @param {Document} doc @param {{url: string, width: number, height: number}} picture
 * @param {{x: number, y: number, w: number, h: number}} [bounds]
 */
export function picture(doc, picture, bounds) {
  const img = box(doc, 'img', bounds ?? { x: 0, y: 0, w: picture.width, h: picture.height });
  img.src = picture.url;
  img.alt = '';
  img.draggable = false;
  img.style.pointerEvents = 'none';
  img.style.maxWidth = 'none';
  return img;
}

/**
 * A picture centred in a box of w x h: a smaller one in the middle, a larger one cut evenly on
 * both sides, as the skin page centres a button's face.
 * @param {number} w @param {number} h @param {{width: number, height: number}} p
 */
export function centred(w, h, p) {
  return {
    x: Math.trunc((w - p.width) / 2),
    y: Math.trunc((h - p.height) / 2),
    w: p.width,
    h: p.height,
  };
}

/**
 * Text set as text: whatever a configuration holds never becomes markup.
 * @param {HTMLElement} element @param {string} value
 */
/**
 * The text of a one-line control: a line break the author typed is not drawn, as the program
 * draws such a control's text on one line.
 * @param {string} value
 */
export function oneLine(value) {
  return value.replace(/[\r\n]/g, '');
}

/** @param {HTMLElement} element @param {string} value */
export function setText(element, value) {
  element.textContent = value;
}

/**
 * A control's box on its background colour (`STEM.bgcolor`) inside a one-pixel outline in its
 * border colour (`STEM.bordercolor`), as the map, the list and the thumbnail strip are drawn.
 * @param {{doc: Document, config: Map<string,string>}} ctx @param {string} stem
 * @param {{x: number, y: number, w: number, h: number}} bounds @param {string} className
 */
export function framedBox(ctx, stem, bounds, className) {
  const element = box(ctx.doc, 'div', bounds, className);
  element.style.background = color(ctx.config, `${stem}.bgcolor`, '#ffffff');
  element.style.border = `1px solid ${color(ctx.config, `${stem}.bordercolor`, '#000000')}`;
  return element;
}
