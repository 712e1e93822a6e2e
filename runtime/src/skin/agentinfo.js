// The agent information (agentinfo.*): the agent's picture fitted into one half of the control
// (the left half side by side, "horizontal"; the top half, "vertical"), the captioned lines in
// the other; the e-mail address as a mailto link, the web site as a link, both through
// actions.js's `safeUrl`. Gives `createAgentInfo` (a control, as skin/index.js's factories
// give them) and `fitPicture`.

import { box, oneLine } from './dom.js';
import { safeUrl } from '../actions.js';
import { text } from './values.js';

const LINES = [
  ['name', 'Name:'],
  ['phone', 'Phone:'],
  ['fax', 'Fax:'],
  ['website', 'Website:'],
  ['mail', 'Email:'],
];
const LINK_COLOUR = '#0000ff';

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

/** @param {import('./index.js').SkinContext} ctx */
export function createAgentInfo(ctx, { bounds }) {
  const { doc, config } = ctx;
  const element = box(doc, 'div', bounds, 'bv-agentinfo');
  element.style.overflow = 'hidden';
  const sideBySide = text(config, 'agentinfo.layout') === 'horizontal';
  const pictureBox = sideBySide
    ? { x: 0, y: 0, w: Math.trunc(bounds.w / 2), h: bounds.h }
    : { x: 0, y: 0, w: bounds.w, h: Math.trunc(bounds.h / 2) };
  const lines = box(
    doc,
    'div',
    sideBySide
      ? { x: Math.trunc(bounds.w / 2), y: 0, w: bounds.w - Math.trunc(bounds.w / 2), h: bounds.h }
      : { x: 0, y: Math.trunc(bounds.h / 2), w: bounds.w, h: bounds.h - Math.trunc(bounds.h / 2) },
  );
  Object.assign(lines.style, {
    font: '8pt sans-serif',
    color: '#000000',
    overflow: 'hidden',
    whiteSpace: 'pre',
  });
  element.appendChild(lines);
  for (const [key, caption] of LINES) {
    const value = oneLine(text(config, `agentinfo.${key}`) ?? '');
    if (!value) continue;
    const line = doc.createElement('div');
    line.className = `bv-agent-${key}`;
    line.append(`${caption} `);
    let href = null;
    if (key === 'mail') href = safeUrl(`mailto:${value.replace(/^mailto:/i, '')}`);
    if (key === 'website')
      href = safeUrl(/^[a-z][a-z0-9+.-]*:/i.test(value) ? value : `http://${value}`);
    if (href) {
      const a = doc.createElement('a');
      a.href = href;
      a.target = '_blank';
      a.rel = 'noopener';
      a.style.color = LINK_COLOUR;
      a.textContent = value;
      line.appendChild(a);
    } else {
      const span = doc.createElement('span');
      if (key === 'mail' || key === 'website') span.style.color = LINK_COLOUR;
      span.textContent = value;
      line.appendChild(span);
    }
    lines.appendChild(line);
  }
  ctx.images.load(text(config, 'agentinfo.img')).then((p) => {
    if (!p) return;
    const at = fitPicture(pictureBox, p);
    const img = box(doc, 'img', at);
    img.src = p.url;
    img.alt = '';
    img.draggable = false;
    element.appendChild(img);
  });
  return { element };
}
