// The tour window the skin lays out: its background, the viewer at its bounds under its frame,
// and every control at its bounds, the lowest z on top. Controls fire actions through the
// action table and follow the tour's state (scene, view, playing path, mute), which comes from
// the viewer's events and from update().
//
// `createSkin({root, config, archive, tour, actions, viewer, params, size})` gives `element`,
// `update(change)`, `state` and `drawn`, which settles once every picture is drawn or found
// missing. Its rules:
// - the window's picture is centred at its own size; the viewer (the `Viewer`'s root) lies at
//   `viewer.bounds` on `viewer.bgcolor` under `viewer.frame`, the viewer hotspots over it;
// - it registers `showhelp` (the help picture over the viewer until a click) and `closewindow`
//   (a message to the pop-up frame of the launcher page, else `window.close()`; nothing when
//   `params.closeenabled` is false);
// - it follows the viewer's `view` and `scene` events; the page's `update(state)` brings the
//   rest;
// - each control is made by one factory of FACTORIES, `(ctx, placed)` to a `Control`
//   (`element`, and `update(state)` and `layout()` where it has them); a control that fails is
//   left out and the others go on.
// Also gives `viewerBounds` (layout.js), so the page can size the viewer before the skin.

import { box, picture } from './dom.js';
import { Hints } from './hint.js';
import { ArchiveImages } from './images.js';
import { placeControls, viewerBounds, viewerHotspots } from './layout.js';
import { createAgentInfo } from './agentinfo.js';
import { createButton } from './button.js';
import { createImageSet } from './imageset.js';
import { createLabel } from './label.js';
import { createMap } from './map.js';
import { createCombobox, createListbox } from './scenelists.js';
import { createTextLink } from './textlink.js';
import { createThumbnails } from './thumbnails.js';
import { createSceneDescription, createStatusBar } from './textareas.js';
import { RuntimeError } from '../errors.js';
import { closeTourWindow } from '../tourwindow.js';
import { color, rect, text } from './values.js';

/**
 * A control that fails is left out or stops following, and the tour goes on; a fault that is
 * no bad input is a slip in the skin's code, said on the console where the tests see it.
 * @param {unknown} error
 */
function controlFailed(error) {
  if (!(error instanceof RuntimeError)) console.error(error);
}

/**
 * @typedef {{scene: number, pan: number, tilt: number, fov: number,
 *   playingPath: number|null, muted: boolean}} SkinState
 * @typedef {object} SkinContext
 * @property {Document} doc
 * @property {Map<string,string>} config
 * @property {ArchiveImages} images
 * @property {any} tour
 * @property {Hints} hints
 * @property {HTMLElement} overlay the layer over every control (drop-down lists, help)
 * @property {{width: number, height: number}} size the window's size
 * @property {(action: string) => void} run
 * @property {(key: string) => ({x: number, y: number, w: number, h: number}|null)} rect
 * @property {{pan: string, tilt: string, fov: string}} [viewLabels]
 * @typedef {{element: HTMLElement, update?: (state: SkinState) => void, layout?: () => void}} Control
 */

const FACTORIES = new Map([
  ['map', createMap],
  ['imageset', createImageSet],
  ['listbox', createListbox],
  ['combobox', createCombobox],
  ['thumbnails', createThumbnails],
  ['agentinfo', createAgentInfo],
  ['scenedes', createSceneDescription],
  ['statusbar', createStatusBar],
  ['button', createButton],
  ['textlink', createTextLink],
  ['label', createLabel],
]);

export { viewerBounds } from './layout.js';

/**
 * The help picture over the viewer, centred, until a click anywhere on it.
 * @param {SkinContext} ctx @param {{x: number, y: number, w: number, h: number}} over
 * @param {string} ref
 */
function showHelp(ctx, over, ref) {
  ctx.overlay.querySelector(':scope > .bv-help')?.remove();
  ctx.images.load(ref).then((p) => {
    if (!p) return;
    const layer = box(ctx.doc, 'div', over, 'bv-help');
    Object.assign(layer.style, { overflow: 'hidden', cursor: 'pointer', pointerEvents: 'auto' });
    layer.appendChild(
      picture(ctx.doc, p, {
        x: Math.trunc((over.w - p.width) / 2),
        y: Math.trunc((over.h - p.height) / 2),
        w: p.width,
        h: p.height,
      }),
    );
    layer.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      e.stopPropagation();
      layer.remove();
    });
    ctx.overlay.appendChild(layer);
  });
}

/**
 * The window's size: the one asked for, else the applet's parameters', else the root's.
 * @param {HTMLElement} root @param {{width?: number, height?: number}} params
 * @param {{width: number, height: number}} [size]
 */
function windowSizeOf(root, params, size) {
  if (size) return size;
  return params.width > 0 && params.height > 0
    ? { width: params.width, height: params.height }
    : { width: root.clientWidth, height: root.clientHeight };
}

/**
 * The window's element, and under every control its picture (`skin.bgimg`) at its own size,
 * centred where it is smaller than the window; the window's edges cut a larger one.
 * @param {Document} doc @param {Map<string,string>} config @param {ArchiveImages} images
 * @param {{width: number, height: number}} windowSize
 */
function createWindow(doc, config, images, windowSize) {
  const element = box(
    doc,
    'div',
    { x: 0, y: 0, w: windowSize.width, h: windowSize.height },
    'bv-skin',
  );
  Object.assign(element.style, {
    left: '0',
    top: '0',
    overflow: 'hidden',
    userSelect: 'none',
    webkitUserSelect: 'none',
  });
  const background = box(doc, 'div', { x: 0, y: 0, w: 0, h: 0 }, 'bv-skin-bgimg');
  element.appendChild(background);
  images.load(text(config, 'skin.bgimg')).then((p) => {
    if (!p) return;
    const x = p.width < windowSize.width ? Math.trunc((windowSize.width - p.width) / 2) : 0;
    const y = p.height < windowSize.height ? Math.trunc((windowSize.height - p.height) / 2) : 0;
    background.appendChild(picture(doc, p, { x, y, w: p.width, h: p.height }));
  });
  return { element, background };
}

/**
 * Every control of the configuration made by its factory into the window, in the order
 * placeControls gives, and the viewer's area at its place among them; a skin that names no
 * viewer still gets one, just over the background, when there is a viewer to show.
 * @param {SkinContext} ctx @param {HTMLElement} element @param {HTMLElement} background
 * @param {any} viewer
 * @returns {{controls: Control[], viewerArea: HTMLElement|null}}
 */
function buildControls(ctx, element, background, viewer) {
  const { config, size } = ctx;
  /** @type {Control[]} */
  const controls = [];
  let viewerArea = null;
  for (const placed of placeControls(config, size)) {
    if (placed.kind === 'viewer') {
      viewerArea = createViewerArea(ctx, viewerBounds(config, size), viewer, controls);
      element.appendChild(viewerArea);
      continue;
    }
    const factory = FACTORIES.get(placed.kind);
    try {
      const control = factory(ctx, placed);
      control.element.dataset.control = placed.prefix;
      controls.push(control);
      element.appendChild(control.element);
    } catch (error) {
      // A control the skin cannot build is left out; the tour goes on without it.
      controlFailed(error);
    }
  }
  if (!viewerArea && viewer?.root) {
    viewerArea = createViewerArea(ctx, viewerBounds(config, size), viewer, controls);
    element.insertBefore(viewerArea, background.nextSibling);
  }
  return { controls, viewerArea };
}

/**
 * The skin's own actions: `showhelp` over the viewer's area (the window's when there is none)
 * and `closewindow`, which does nothing where closing is not enabled.
 * @param {SkinContext} ctx
 * @param {{register(name: string, fn: (args: string[]) => void): void}} actions
 * @param {{x: number, y: number, w: number, h: number}} helpArea @param {boolean} closeEnabled
 */
function registerActions(ctx, actions, helpArea, closeEnabled) {
  const win = ctx.doc.defaultView;
  actions.register('showhelp', (args) => {
    if (args[0]) showHelp(ctx, helpArea, args[0].trim());
  });
  actions.register('closewindow', () => {
    if (closeEnabled) closeTourWindow(win);
  });
}

/**
 * The tour's state as the controls follow it: each change goes to every control, one control's
 * fault leaving the others following; the viewer's view and scene events bring their part.
 * @param {Control[]} controls @param {HTMLElement} element @param {any} viewer
 */
function followTour(controls, element, viewer) {
  /** @type {SkinState} */
  const state = { scene: -1, pan: 0, tilt: 0, fov: 0, playingPath: null, muted: false };
  /** @param {Partial<SkinState>} change */
  const update = (change) => {
    Object.assign(state, change);
    element.dataset.scene = String(state.scene);
    for (const control of controls) {
      try {
        control.update?.(state);
      } catch (error) {
        controlFailed(error);
      }
    }
  };
  if (viewer?.on) {
    viewer.on('view', (/** @type {import('../viewer.js').ViewerEvents['view']} */ d) =>
      update({ scene: d.scene, pan: d.pan, tilt: d.tilt, fov: d.fov }),
    );
    viewer.on('scene', (/** @type {import('../viewer.js').ViewerEvents['scene']} */ d) =>
      update({ scene: d.scene }),
    );
  }
  return { state, update };
}

/**
 * @param {object} options
 * @param {HTMLElement} options.root where the window goes (the applet's place)
 * @param {Map<string,string>} options.config the configuration text
 * @param {any} options.archive the skin archive (ZipArchive), or null
 * @param {any} options.tour readTour's result
 * @param {{run(text: string): boolean, register(name: string, fn: Function): void}} options.actions
 * @param {any} [options.viewer] the Viewer; its root is put at the viewer's bounds
 * @param {{closeenabled?: boolean, width?: number, height?: number}} [options.params] the
 *   applet's parameters as the page read them: whether closing is allowed (false in a preview)
 *   and the applet's size; the page paints the window's colour behind the skin
 * @param {{width: number, height: number}} [options.size] the window's size, when not the
 *   parameters' or the root's
 */
export function createSkin({
  root,
  config,
  archive,
  tour,
  actions,
  viewer = null,
  params = {},
  size,
}) {
  const doc = root.ownerDocument;
  const windowSize = windowSizeOf(root, params, size);
  const images = new ArchiveImages(archive);
  const { element, background } = createWindow(doc, config, images, windowSize);
  const whole = { x: 0, y: 0, w: windowSize.width, h: windowSize.height };
  const overlay = box(doc, 'div', whole, 'bv-skin-overlay');
  overlay.style.pointerEvents = 'none';
  const hints = new Hints(element);
  /** @type {SkinContext} */
  const ctx = {
    doc,
    config,
    images,
    tour,
    hints,
    overlay,
    size: windowSize,
    run: (action) => {
      actions.run(action);
    },
    rect: (key) => rect(config, key, null),
  };

  const { controls, viewerArea } = buildControls(ctx, element, background, viewer);
  element.appendChild(overlay);
  element.appendChild(hints.element);
  root.appendChild(element);
  const helpArea = viewerArea ? viewerBounds(config, windowSize) : whole;
  registerActions(ctx, actions, helpArea, params.closeenabled !== false);

  const { state, update } = followTour(controls, element, viewer);
  for (const control of controls) control.layout?.();
  update({});
  // Controls draw a picture in the step after it was read: one more turn of the queue.
  const drawn = images.settled().then(() => new Promise((resolve) => setTimeout(resolve, 0)));
  drawn.then(() => {
    element.dataset.drawn = 'true';
  });
  return {
    element,
    /** Settles when every picture of the skin has been drawn or found missing. */
    drawn,
    update,
    /** @returns {SkinState} */
    get state() {
      return { ...state };
    },
  };
}

/**
 * The viewer's area: its background colour, the viewer, the frame picture over the view, and
 * the viewer hotspots over both.
 * @param {SkinContext} ctx @param {{x: number, y: number, w: number, h: number}} bounds
 * @param {any} viewer @param {Control[]} controls
 */
function createViewerArea(ctx, bounds, viewer, controls) {
  const { doc, config } = ctx;
  const area = box(doc, 'div', bounds, 'bv-viewer-area');
  area.dataset.control = 'viewer';
  Object.assign(area.style, {
    overflow: 'hidden',
    background: color(config, 'viewer.bgcolor', '#000000'),
  });
  if (viewer?.root) {
    Object.assign(viewer.root.style, {
      position: 'absolute',
      left: '0',
      top: '0',
      width: `${bounds.w}px`,
      height: `${bounds.h}px`,
    });
    area.appendChild(viewer.root);
  }
  const frame = box(doc, 'div', { x: 0, y: 0, w: bounds.w, h: bounds.h }, 'bv-viewer-frame');
  frame.style.pointerEvents = 'none';
  area.appendChild(frame);
  ctx.images.load(text(config, 'viewer.frame')).then((p) => {
    if (p) frame.appendChild(picture(doc, p));
  });
  for (const hotspot of viewerHotspots(config, bounds)) {
    try {
      const control = createButton(ctx, hotspot);
      control.element.dataset.control = hotspot.prefix;
      controls.push(control);
      area.appendChild(control.element);
    } catch (error) {
      // Left out, as any control that cannot be built.
      controlFailed(error);
    }
  }
  return area;
}
