// The agent information (agentinfo.*): the agent's picture fitted into one half of the control
// (the left half side by side, "horizontal"; the top half, "vertical"), the five captioned lines
// in the other, laid out as the skin page lays them out: the caption column as wide as the
// widest caption ("Website:") in the skin page's canvas font, which with its line height sets
// the lines' step; each caption at the block's left, each value two pixels right of the column,
// every text cut at the control's right and bottom edges; the web site and the e-mail address
// in blue, as links (the e-mail a mailto link), both through actions.js's `safeUrl`. Gives
// `createAgentInfo` (a control, as skin/index.js's factories give them), `agentLayout` and
// `fitPicture`.

import { box, oneLine } from './dom.js';
import { cssFont, DEFAULT_FONT, parseFont } from './fonts.js';
import { safeUrl } from '../actions.js';
import { text } from './values.js';

/** The lines in their order: the configuration key of the value and its caption. */
export const LINES = Object.freeze([
  ['name', 'Name:'],
  ['phone', 'Phone:'],
  ['fax', 'Fax:'],
  ['website', 'Website:'],
  ['mail', 'Email:'],
]);
/** The caption whose extent sets the caption column's width and the line height. */
export const WIDEST_CAPTION = 'Website:';
const TEXT_COLOUR = '#000000';
const LINK_COLOUR = '#0000ff';
// The skin page's canvas holds its own font (16 pixels of "System") when the control measures
// its caption column; the lines are drawn in the default font.
const MEASURE_FONT = cssFont({ ...DEFAULT_FONT, points: 12 });

/**
 * Where the control's parts lie, relative to its top-left corner, for a caption extent of
 * cx x cy: the picture's half, and each line's top, caption and value columns and colours. The
 * gap between lines is a quarter of what the text half's height leaves of five lines, never
 * below 0; halves and quarters are cut toward zero.
 * @param {{w: number, h: number}} size @param {{cx: number, cy: number}} extent
 * @param {boolean} sideBySide
 */
export function agentLayout(size, { cx, cy }, sideBySide) {
  const halfW = Math.trunc(size.w / 2);
  const halfH = Math.trunc(size.h / 2);
  const gap = Math.max(0, Math.trunc(((sideBySide ? size.h : halfH) - 5 * cy) / 4));
  const left = sideBySide ? halfW : 0;
  const top = sideBySide ? 0 : halfH;
  return {
    picture: sideBySide ? { x: 0, y: 0, w: halfW, h: size.h } : { x: 0, y: 0, w: size.w, h: halfH },
    lines: LINES.map(([key, caption], i) => ({
      key,
      caption,
      y: top + i * (cy + gap),
      captionX: left,
      valueX: left + cx + 2,
      captionColour: TEXT_COLOUR,
      valueColour: i >= 3 ? LINK_COLOUR : TEXT_COLOUR,
    })),
  };
}

/**
 * The extent of the widest caption in the skin page's canvas font, as the page measures text:
 * whole pixels, the height the font's ascent and descent.
 * @param {Document} doc
 */
function captionExtent(doc) {
  const context = doc.createElement('canvas').getContext('2d');
  if (!context) return { cx: 69, cy: 19 };
  context.font = MEASURE_FONT;
  const m = context.measureText(WIDEST_CAPTION);
  const ascent = m.fontBoundingBoxAscent;
  const descent = m.fontBoundingBoxDescent;
  const cy =
    Number.isFinite(ascent) && Number.isFinite(descent)
      ? Math.ceil(ascent) + Math.ceil(descent)
      : Math.round(16 * 1.2);
  return { cx: Math.round(m.width), cy };
}

/**
 * The picture's place in its box: scaled down (never up) to fit, centred.
 * @param {{x: number, y: number, w: number, h: number}} area @param {{width: number, height: number}} p
 */
export function fitPicture(area, p) {
  if (p.width <= 0 || p.height <= 0) return { x: area.x, y: area.y, w: 0, h: 0 };
  const scale = Math.min(area.w / p.width, area.h / p.height, 1);
  const w = Math.trunc(p.width * scale);
  const h = Math.trunc(p.height * scale);
  return {
    x: area.x + Math.trunc((area.w - w) / 2),
    y: area.y + Math.trunc((area.h - h) / 2),
    w,
    h,
  };
}

/** @param {import('./index.js').SkinContext} ctx @param {import('./layout.js').Placed} placed */
export function createAgentInfo(ctx, { bounds }) {
  const { doc, config } = ctx;
  const element = box(doc, 'div', bounds, 'bv-agentinfo');
  element.style.overflow = 'hidden';
  const sideBySide = text(config, 'agentinfo.layout') === 'horizontal';
  const layout = agentLayout(bounds, captionExtent(doc), sideBySide);
  const font = cssFont(parseFont(undefined));
  /**
   * A text whose top-left corner is at x, y, cut only at the control's edges.
   * @param {keyof HTMLElementTagNameMap} tag
   * @param {number} x
   * @param {number} y
   * @param {string} colour
   * @param {string} className
   */
  const place = (tag, x, y, colour, className) => {
    const t = box(doc, tag, null, className);
    Object.assign(t.style, {
      left: `${x}px`,
      top: `${y}px`,
      font,
      lineHeight: 'normal',
      whiteSpace: 'pre',
      color: colour,
      textDecoration: 'none',
    });
    element.appendChild(t);
    return t;
  };
  for (const line of layout.lines) {
    const { key } = line;
    place('div', line.captionX, line.y, line.captionColour, `bv-agent-${key}-caption`).textContent =
      line.caption;
    const value = oneLine(text(config, `agentinfo.${key}`) ?? '');
    if (!value) continue;
    let href = null;
    if (key === 'mail') href = safeUrl(`mailto:${value.replace(/^mailto:/i, '')}`);
    if (key === 'website')
      href = safeUrl(/^[a-z][a-z0-9+.-]*:/i.test(value) ? value : `http://${value}`);
    const shown = place(
      href ? 'a' : 'div',
      line.valueX,
      line.y,
      line.valueColour,
      `bv-agent-${key}`,
    );
    if (href && shown instanceof HTMLAnchorElement) {
      shown.href = href;
      shown.target = '_blank';
      shown.rel = 'noopener';
    }
    shown.textContent = value;
  }
  ctx.images.load(text(config, 'agentinfo.img')).then((p) => {
    if (!p) return;
    const at = fitPicture(layout.picture, p);
    const img = box(doc, 'img', at);
    img.src = p.url;
    img.alt = '';
    img.draggable = false;
    element.appendChild(img);
  });
  return { element };
}
