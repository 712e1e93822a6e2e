// Which controls the configuration holds, where each lies and which lies over which. The
// publisher gives the skin's first control the highest z and each later one the next lower,
// and the skin page draws later controls over earlier ones: so the lowest z lies on top.
//
// Gives `placeControls` (the controls that show in the window, bottom first: z falling, the
// text's order between equals; a control of no area, unreadable bounds or wholly outside the
// window is left out), `viewerHotspots`, `viewerBounds` (the viewer's bounds in the window, a
// side beyond MAX_VIEWER_SIDE held to it with a note) and `readWindow`.

import { quoted } from '../errors.js';
import { int, rect, text } from './values.js';

/** The single controls: the key prefix and the kind. */
const SINGLES = [
  ['viewer', 'viewer'],
  ['map', 'map'],
  ['list', 'listbox'],
  ['cbb', 'combobox'],
  ['tb', 'thumbnails'],
  ['agentinfo', 'agentinfo'],
  ['scenedes', 'scenedes'],
  ['statusbar', 'statusbar'],
];

/** The numbered controls: the count key, the key prefix and the kind. */
const SERIES = [
  ['2dimage.num', '2d', 'imageset'],
  ['button.num', 'btn', 'button'],
  ['textlink.num', 'tl', 'textlink'],
  ['label.num', 'lbl', 'label'],
];

/** No skin holds more controls of one kind than this; a larger count is a damaged text. */
const MOST = 10000;

/**
 * @typedef {{x: number, y: number, w: number, h: number}} Bounds
 * @typedef {{kind: string, prefix: string, z: number, bounds: Bounds, order: number}} Placed
 */

/**
 * Whether a control at these bounds shows anything in a window of that size: it has area and
 * touches the window. One that lies wholly outside is left out; one partly outside is cut.
 * @param {Bounds|null} b @param {number} width @param {number} height
 */
export function visibleIn(b, width, height) {
  return !!b && b.w > 0 && b.h > 0 && b.x < width && b.y < height && b.x + b.w > 0 && b.y + b.h > 0;
}

/** The largest side of a viewer, as of the applet itself: beyond it no browser makes a canvas. */
export const MAX_VIEWER_SIDE = 16384;

/**
 * Where the viewer lies in the window, so the page can size the viewer before the skin takes
 * it in: viewer.bounds, or the whole window when the skin has no viewer that shows. A viewer
 * that overhangs the window keeps its bounds (the window cuts it); a side beyond reason is
 * held to MAX_VIEWER_SIDE, with a note.
 * @param {Map<string,string>} config @param {{width: number, height: number}} size
 * @param {string[]} [problems]
 * @returns {Bounds}
 */
export function viewerBounds(config, size, problems) {
  const whole = { x: 0, y: 0, w: size.width, h: size.height };
  const b = rect(config, 'viewer.bounds', null);
  if (!visibleIn(b, size.width, size.height)) return whole;
  if (b.w <= MAX_VIEWER_SIDE && b.h <= MAX_VIEWER_SIDE) return b;
  problems?.push(
    `viewer.bounds = ${quoted(config.get('viewer.bounds'))}: larger than ${MAX_VIEWER_SIDE} pixels, held to that`,
  );
  const held = { ...b, w: Math.min(b.w, MAX_VIEWER_SIDE), h: Math.min(b.h, MAX_VIEWER_SIDE) };
  return visibleIn(held, size.width, size.height) ? held : whole;
}

/**
 * The controls of the configuration that show in the window, bottom first: by z falling, and
 * where two share a z (a hand-edited text), in the order of the text's series.
 * @param {Map<string,string>} config
 * @param {{width: number, height: number}} window
 * @returns {Placed[]}
 */
export function placeControls(config, window) {
  /** @type {Placed[]} */
  const placed = [];
  /** @param {string} kind @param {string} prefix */
  const add = (kind, prefix) => {
    const bounds = rect(config, `${prefix}.bounds`, null);
    if (!visibleIn(bounds, window.width, window.height)) return;
    const z = int(config, `${prefix}.z`, 0, { min: -1e9, max: 1e9 });
    placed.push({ kind, prefix, z, bounds, order: placed.length });
  };
  for (const [prefix, kind] of SINGLES) add(kind, prefix);
  for (const [countKey, stem, kind] of SERIES) {
    const count = int(config, countKey, 0, { min: 0, max: MOST });
    for (let i = 0; i < count; ++i) add(kind, `${stem}${i}`);
  }
  placed.sort((a, b) => b.z - a.z || a.order - b.order);
  return placed;
}

/**
 * The viewer hotspots (buttons whose corner lies on the viewer), their bounds relative to the
 * viewer; those that do not touch the viewer are left out.
 * @param {Map<string,string>} config @param {Bounds} viewer
 * @returns {{prefix: string, bounds: Bounds}[]}
 */
export function viewerHotspots(config, viewer) {
  const count = int(config, 'viewer.hotspot.number', 0, { min: 0, max: MOST });
  const list = [];
  for (let i = 0; i < count; ++i) {
    const prefix = `viewer.hs${i}`;
    const bounds = rect(config, `${prefix}.bounds`, null);
    if (visibleIn(bounds, viewer.w, viewer.h)) list.push({ prefix, bounds });
  }
  return list;
}

/**
 * The window: the applet's size, its colour and picture.
 * @param {Map<string,string>} config @param {{width: number, height: number}} size
 * @param {string} bgcolor the applet's skin.bgcolor parameter as "#rrggbb", or the default
 */
export function readWindow(config, size, bgcolor) {
  return { width: size.width, height: size.height, bgcolor, bgimg: text(config, 'skin.bgimg') };
}
