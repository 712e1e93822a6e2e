// The map (map.*): the floor-plan picture inside the map's outline on its background colour,
// the map hotspots (map.hsN) with a picture per mouse state or an outline in their colour, and
// the compasses (map.cpN): the compass picture centred at its place and, while its scene is
// shown, the direction sector turned to the current pan. A plan larger than the map is fitted
// into it, keeping its aspect and centred on the map's colour, and its hotspots and compasses
// go with it, so every place the author marked can be seen and reached; a plan that fits stays
// at its size in the map's top-left corner. Gives `createMap` (a control, as skin/index.js's
// factories give them), `fitPlan` and `readPoint`.

import { box, framedBox, picture } from './dom.js';
import { statePictures } from './images.js';
import { sectorDirection, sectorOpacity, sectorPath } from './compass.js';
import { pictureFor, trackPointer } from './pointer.js';
import { color, int, text } from './values.js';

const MOST = 10000;
const SVG = 'http://www.w3.org/2000/svg';

/** Reads "X, Y"; null when it does not parse. */
export function readPoint(value) {
  const m = /^\s*(-?\d{1,9})\s*,\s*(-?\d{1,9})\s*$/.exec(value ?? '');
  return m ? { x: Number(m[1]), y: Number(m[2]) } : null;
}

/** @param {import('./index.js').SkinContext} ctx */
function mapHotspot(ctx, plane, prefix) {
  const { doc, config } = ctx;
  const bounds = ctx.rect(`${prefix}.bounds`);
  if (!bounds || bounds.w <= 0 || bounds.h <= 0) return;
  const element = box(doc, 'div', bounds, 'bv-map-hotspot');
  const action = text(config, `${prefix}.action`);
  if (action) element.style.cursor = 'pointer';
  plane.appendChild(element);
  let pictures = { normal: null, over: null, down: null };
  /** @type {import('./pointer.js').PointerState} */
  let state = 'normal';
  const show = () => {
    const p = pictureFor(pictures, state);
    element.replaceChildren();
    element.style.outline = p ? 'none' : `1px solid ${color(config, `${prefix}.color`, '#ff0000')}`;
    element.style.outlineOffset = '-1px';
    if (p) element.appendChild(picture(doc, p));
  };
  statePictures(ctx.images, config, prefix).then((p) => {
    pictures = p;
    show();
  });
  trackPointer(element, {
    show: (s) => {
      state = s;
      show();
    },
    click: () => {
      if (action) ctx.run(action);
    },
  });
  ctx.hints.attach(element, () => {
    const hint = text(config, `${prefix}.hint.text`);
    return hint ? { text: hint, bgcolor: color(config, `${prefix}.hint.bg`, '#ffffe1') } : null;
  });
}

/** @param {import('./index.js').SkinContext} ctx */
function compass(ctx, plane, prefix) {
  const { doc, config } = ctx;
  const loc = readPoint(text(config, `${prefix}.loc`));
  if (!loc) return null;
  const scene = int(config, `${prefix}.scene`, -1, { min: -1, max: 1e6 });
  const initAngle = int(config, `${prefix}.initangle`, 0, { min: -1e6, max: 1e6 });
  const element = box(doc, 'div', { x: 0, y: 0, w: 0, h: 0 }, 'bv-compass');
  element.dataset.compass = prefix;
  element.style.pointerEvents = 'none';
  plane.appendChild(element);
  ctx.images.load(text(config, `${prefix}.img`)).then((p) => {
    if (p)
      element.insertBefore(
        picture(doc, p, {
          x: loc.x - Math.trunc(p.width / 2),
          y: loc.y - Math.trunc(p.height / 2),
          w: p.width,
          h: p.height,
        }),
        element.firstChild,
      );
  });
  const svg = doc.createElementNS(SVG, 'svg');
  Object.assign(svg.style, {
    position: 'absolute',
    left: '0',
    top: '0',
    overflow: 'visible',
    display: 'none',
  });
  svg.setAttribute('width', '1');
  svg.setAttribute('height', '1');
  const path = doc.createElementNS(SVG, 'path');
  path.setAttribute('fill', 'none');
  path.setAttribute('stroke', color(config, `${prefix}.bordercolor`, '#ff0000'));
  path.setAttribute('stroke-width', '1');
  // One pixel on the screen, however far a fitted plan is scaled.
  path.setAttribute('vector-effect', 'non-scaling-stroke');
  svg.setAttribute(
    'opacity',
    String(sectorOpacity(int(config, `${prefix}.dim`, 0, { min: -1e6, max: 1e6 }))),
  );
  svg.appendChild(path);
  element.appendChild(svg);
  return {
    update(state) {
      const on = scene !== -1 && state.scene === scene;
      svg.style.display = on ? 'block' : 'none';
      if (!on) {
        delete element.dataset.direction;
        return;
      }
      const direction = sectorDirection(initAngle, Number.isFinite(state.pan) ? state.pan : 0);
      element.dataset.direction = direction.toFixed(3);
      path.setAttribute('d', sectorPath(loc.x, loc.y, direction));
    },
  };
}

/**
 * Where a plan of pw x ph goes in a map of w x h: at its size in the top-left corner when it
 * fits, else scaled down to fit, keeping its aspect, and centred.
 * @returns {{x: number, y: number, scale: number}}
 */
export function fitPlan(w, h, pw, ph) {
  if ((pw <= w && ph <= h) || pw <= 0 || ph <= 0) return { x: 0, y: 0, scale: 1 };
  const scale = Math.min(w / pw, h / ph);
  return { x: (w - pw * scale) / 2, y: (h - ph * scale) / 2, scale };
}

/** @param {import('./index.js').SkinContext} ctx */
export function createMap(ctx, { bounds }) {
  const { doc, config } = ctx;
  const element = framedBox(ctx, 'map', bounds, 'bv-map');
  const plane = box(
    doc,
    'div',
    { x: 0, y: 0, w: Math.max(0, bounds.w - 2), h: Math.max(0, bounds.h - 2) },
    'bv-map-plane',
  );
  plane.style.overflow = 'hidden';
  element.appendChild(plane);
  // The plan and everything placed on it, in the plan's pixels.
  const content = box(doc, 'div', { x: 0, y: 0, w: 0, h: 0 }, 'bv-map-content');
  content.style.overflow = 'visible';
  content.style.transformOrigin = '0 0';
  plane.appendChild(content);
  const art = box(doc, 'div', { x: 0, y: 0, w: 0, h: 0 });
  content.appendChild(art);
  ctx.images.load(text(config, 'map.img')).then((p) => {
    if (!p) return;
    art.appendChild(picture(doc, p));
    const fit = fitPlan(Math.max(0, bounds.w - 2), Math.max(0, bounds.h - 2), p.width, p.height);
    if (fit.scale !== 1)
      content.style.transform = `translate(${fit.x}px, ${fit.y}px) scale(${fit.scale})`;
  });
  const compasses = [];
  const compassCount = int(config, 'map.compass.number', 0, { min: 0, max: MOST });
  for (let i = 0; i < compassCount; ++i) {
    const c = compass(ctx, content, `map.cp${i}`);
    if (c) compasses.push(c);
  }
  const hotspotCount = int(config, 'map.hotspot.number', 0, { min: 0, max: MOST });
  for (let i = 0; i < hotspotCount; ++i) mapHotspot(ctx, content, `map.hs${i}`);
  return {
    element,
    update(state) {
      for (const c of compasses) c.update(state);
    },
  };
}
