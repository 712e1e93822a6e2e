// The map (map.*): the floor-plan picture inside the map's outline on its background colour,
// the map hotspots (map.hsN) with a picture per mouse state or an outline in their colour, and
// the compasses (map.cpN): the compass picture centred at its place and, while its scene is
// shown, the direction sector turned to the current pan. A plan larger than the map is fitted
// into it, keeping its aspect and centred on the map's colour, and its hotspots and compasses
// go with it, so every place the author marked can be seen and reached; a plan that fits stays
// at its size in the map's top-left corner. Only the plan's picture is scaled as a picture: the
// hotspots' boxes and the compasses are placed at the scaled coordinates (whole pixels for a
// box) and drawn there, so an outline or a sector's line stays one pixel wide however far the
// plan is scaled, in every browser (not all of them keep a stroke's width under a scaled
// page element, as the program's web view does not). Gives `createMap` (a control, as
// skin/index.js's factories give them), `fitPlan`, `fittedBox` and `readPoint`.

import { box, framedBox, picture } from './dom.js';
import { statePictures } from './images.js';
import { sectorDirection, sectorOpacity, sectorPath } from './compass.js';
import { pictureFor, trackPointer } from './pointer.js';
import { color, int, text } from './values.js';

const MOST = 10000;
const SVG = 'http://www.w3.org/2000/svg';

/** Reads "X, Y"; null when it does not parse. @param {string|null|undefined} value */
export function readPoint(value) {
  const m = /^\s*(-?\d{1,9})\s*,\s*(-?\d{1,9})\s*$/.exec(value ?? '');
  return m ? { x: Number(m[1]), y: Number(m[2]) } : null;
}

/**
 * A box of the plan where a fit shows it, its edges on whole pixels and at least one pixel
 * wide and high.
 * @param {{x: number, y: number, scale: number}} fit
 * @param {{x: number, y: number, w: number, h: number}} b
 */
export function fittedBox(fit, b) {
  const left = Math.round(fit.x + b.x * fit.scale);
  const top = Math.round(fit.y + b.y * fit.scale);
  return {
    x: left,
    y: top,
    w: Math.max(1, Math.round(fit.x + (b.x + b.w) * fit.scale) - left),
    h: Math.max(1, Math.round(fit.y + (b.y + b.h) * fit.scale) - top),
  };
}

/** @typedef {{x: number, y: number, scale: number}} Fit */

/**
 * @param {import('./index.js').SkinContext} ctx
 * @param {HTMLElement} plane
 * @param {string} prefix
 */
function mapHotspot(ctx, plane, prefix) {
  const { doc, config } = ctx;
  const bounds = ctx.rect(`${prefix}.bounds`);
  if (!bounds || bounds.w <= 0 || bounds.h <= 0) return null;
  const element = box(doc, 'div', bounds, 'bv-map-hotspot');
  const action = text(config, `${prefix}.action`);
  if (action) element.style.cursor = 'pointer';
  plane.appendChild(element);
  /** @type {import('./images.js').StatePictures} */
  let pictures = { normal: null, over: null, down: null };
  /** @type {import('./pointer.js').PointerState} */
  let state = 'normal';
  /** @type {Fit} */
  let fit = { x: 0, y: 0, scale: 1 };
  const show = () => {
    const p = pictureFor(pictures, state);
    element.replaceChildren();
    element.style.outline = p ? 'none' : `1px solid ${color(config, `${prefix}.color`, '#ff0000')}`;
    element.style.outlineOffset = '-1px';
    // The picture at its own size on the plan, so scaled with it.
    if (p)
      element.appendChild(
        picture(doc, p, {
          x: 0,
          y: 0,
          w: Math.max(1, Math.round(p.width * fit.scale)),
          h: Math.max(1, Math.round(p.height * fit.scale)),
        }),
      );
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
  return {
    /** @param {Fit} to */
    place(to) {
      fit = to;
      const at = fittedBox(fit, bounds);
      Object.assign(element.style, {
        left: `${at.x}px`,
        top: `${at.y}px`,
        width: `${at.w}px`,
        height: `${at.h}px`,
      });
      show();
    },
  };
}

/**
 * @param {import('./index.js').SkinContext} ctx
 * @param {HTMLElement} plane
 * @param {string} prefix
 */
function compass(ctx, plane, prefix) {
  const { doc, config } = ctx;
  const loc = readPoint(text(config, `${prefix}.loc`));
  if (!loc) return null;
  const scene = int(config, `${prefix}.scene`, -1, { min: -1, max: 1e6 });
  const initAngle = int(config, `${prefix}.initangle`, 0, { min: -1e6, max: 1e6 });
  const element = box(doc, 'div', { x: 0, y: 0, w: 0, h: 0 }, 'bv-compass');
  element.dataset.compass = prefix;
  element.style.pointerEvents = 'none';
  element.style.overflow = 'visible';
  plane.appendChild(element);
  /** @type {Fit} */
  let fit = { x: 0, y: 0, scale: 1 };
  /** @type {HTMLImageElement|null} */
  let img = null;
  /** @type {{width: number, height: number}|null} */
  let face = null;
  const placePicture = () => {
    if (!img || !face) return;
    // Centred at its place on the plan, at its own size there.
    const at = fittedBox(fit, {
      x: loc.x - Math.trunc(face.width / 2),
      y: loc.y - Math.trunc(face.height / 2),
      w: face.width,
      h: face.height,
    });
    Object.assign(img.style, {
      left: `${at.x}px`,
      top: `${at.y}px`,
      width: `${at.w}px`,
      height: `${at.h}px`,
    });
  };
  ctx.images.load(text(config, `${prefix}.img`)).then((p) => {
    if (!p) return;
    face = p;
    img = picture(doc, p);
    element.insertBefore(img, element.firstChild);
    placePicture();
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
  svg.setAttribute(
    'opacity',
    String(sectorOpacity(int(config, `${prefix}.dim`, 0, { min: -1e6, max: 1e6 }))),
  );
  svg.appendChild(path);
  element.appendChild(svg);
  /** @type {import('./index.js').SkinState|null} */
  let last = null;
  const draw = () => {
    const on = last !== null && scene !== -1 && last.scene === scene;
    svg.style.display = on ? 'block' : 'none';
    if (!on) {
      delete element.dataset.direction;
      return;
    }
    const direction = sectorDirection(initAngle, Number.isFinite(last.pan) ? last.pan : 0);
    element.dataset.direction = direction.toFixed(3);
    path.setAttribute(
      'd',
      sectorPath(fit.x + loc.x * fit.scale, fit.y + loc.y * fit.scale, direction, fit.scale),
    );
  };
  return {
    /** @param {Fit} to */
    place(to) {
      fit = to;
      placePicture();
      draw();
    },
    /** @param {import('./index.js').SkinState} state */
    update(state) {
      last = state;
      draw();
    },
  };
}

/**
 * Where a plan of pw x ph goes in a map of w x h: at its size in the top-left corner when it
 * fits, else scaled down to fit, keeping its aspect, and centred.
 * @param {number} w
 * @param {number} h
 * @param {number} pw
 * @param {number} ph
 * @returns {{x: number, y: number, scale: number}}
 */
export function fitPlan(w, h, pw, ph) {
  if ((pw <= w && ph <= h) || pw <= 0 || ph <= 0) return { x: 0, y: 0, scale: 1 };
  const scale = Math.min(w / pw, h / ph);
  return { x: (w - pw * scale) / 2, y: (h - ph * scale) / 2, scale };
}

/** @param {import('./index.js').SkinContext} ctx @param {import('./layout.js').Placed} placed */
export function createMap(ctx, { bounds }) {
  const { doc, config } = ctx;
  const element = framedBox(ctx, 'map', bounds, 'bv-map');
  const inside = { w: Math.max(0, bounds.w - 2), h: Math.max(0, bounds.h - 2) };
  const plane = box(doc, 'div', { x: 0, y: 0, ...inside }, 'bv-map-plane');
  plane.style.overflow = 'hidden';
  element.appendChild(plane);
  // The plan's picture, scaled as a whole when it is fitted.
  const content = box(doc, 'div', { x: 0, y: 0, w: 0, h: 0 }, 'bv-map-content');
  content.style.overflow = 'visible';
  content.style.transformOrigin = '0 0';
  plane.appendChild(content);
  // Compasses under the hotspots, both over the plan.
  /** @type {{place: (fit: Fit) => void, update?: (state: any) => void}[]} */
  const placed = [];
  /**
   * @type {{place: (fit: Fit) => void, update: (state: import('./index.js').SkinState) => void}[]}
   */
  const compasses = [];
  const compassCount = int(config, 'map.compass.number', 0, { min: 0, max: MOST });
  for (let i = 0; i < compassCount; ++i) {
    const c = compass(ctx, plane, `map.cp${i}`);
    if (c) compasses.push(c);
  }
  placed.push(...compasses);
  const hotspotCount = int(config, 'map.hotspot.number', 0, { min: 0, max: MOST });
  for (let i = 0; i < hotspotCount; ++i) {
    const h = mapHotspot(ctx, plane, `map.hs${i}`);
    if (h) placed.push(h);
  }
  ctx.images.load(text(config, 'map.img')).then((p) => {
    if (!p) return;
    content.appendChild(picture(doc, p));
    const fit = fitPlan(inside.w, inside.h, p.width, p.height);
    if (fit.scale === 1) return;
    content.style.transform = `translate(${fit.x}px, ${fit.y}px) scale(${fit.scale})`;
    for (const item of placed) item.place(fit);
  });
  return {
    element,
    /** @param {import('./index.js').SkinState} state */
    update(state) {
      for (const c of compasses) c.update(state);
    },
  };
}
