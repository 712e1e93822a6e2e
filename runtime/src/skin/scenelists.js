// The scene listbox (list.*) and the combobox (cbb.*): the tour's scene names, the current one
// marked; a choice plays the scene. The list scrolls with the window's vertical bar when the
// names do not fit; the combobox drops its list down (or up, near the window's bottom).
// Gives `createListbox` and `createCombobox` (controls, as skin/index.js's factories give
// them), and what the thumbnails share: `sceneNames`, `onSceneChange`, `markCurrent`.

import { box, centred, framedBox, oneLine, picture } from './dom.js';
import { statePictures } from './images.js';
import { cssFont, parseFont } from './fonts.js';
import { pictureFor, trackPointer } from './pointer.js';
import { BAR_SIZE, ScrollBar } from './scrollbar.js';
import { color, text } from './values.js';

/** A scene's row or thumbnail, with the repaint that shows its state. */
/** @typedef {HTMLElement & {bvPaint: () => void}} SceneItem */

/** The scene names in scene order. @param {any} tour @returns {string[]} */
export function sceneNames(tour) {
  const scenes = Array.isArray(tour?.scenes) ? tour.scenes : [];
  return scenes.map((/** @type {{name?: unknown}|null} */ s, /** @type {number} */ i) =>
    typeof s?.name === 'string' && s.name !== '' ? oneLine(s.name) : `${i + 1}`,
  );
}

/**
 * The colours of the three text states.
 * @param {Map<string, string>} config
 * @param {string} stem
 */
function textColours(config, stem) {
  return {
    normal: color(config, `${stem}.text.color`, '#000000'),
    over: color(config, `${stem}.text.mouseovercolor`, '#0000ff'),
    down: color(config, `${stem}.text.mousedowncolor`, '#ff0000'),
  };
}

/**
 * One row per scene in `parent`; a click plays its scene. Returns the rows.
 * @param {import('./index.js').SkinContext} ctx
 * @param {HTMLElement} parent
 * @param {string} stem
 */
function sceneRows(ctx, parent, stem, afterChoice = () => {}) {
  const { doc, config } = ctx;
  const colours = textColours(config, stem);
  const font = cssFont(parseFont(text(config, `${stem}.text.font`)));
  return sceneNames(ctx.tour).map((name, index) => {
    const row = doc.createElement('div');
    row.className = 'bv-scene-row';
    row.dataset.scene = String(index);
    Object.assign(row.style, {
      font,
      whiteSpace: 'pre',
      overflow: 'hidden',
      padding: '0 2px',
      cursor: 'pointer',
      lineHeight: 'normal',
    });
    row.textContent = name;
    /** @type {import('./pointer.js').PointerState} */
    let state = 'normal';
    const paint = () => {
      const current = row.dataset.current === 'true';
      row.style.color = state === 'normal' && current ? colours.down : colours[state];
      row.style.fontWeight = current ? 'bold' : '';
    };
    const painted = Object.assign(row, { bvPaint: paint });
    trackPointer(row, {
      show: (s) => {
        state = s;
        paint();
      },
      click: () => {
        afterChoice();
        ctx.run(`playpano(${index})`);
      },
    });
    parent.appendChild(row);
    return painted;
  });
}

/**
 * An update that acts only when the scene on show changes.
 * @param {(scene: number) => void} apply
 * @returns {(state: {scene: number}) => void}
 */
export function onSceneChange(apply) {
  /** @type {number|null} */
  let current = null;
  return (state) => {
    if (state.scene === current) return;
    current = state.scene;
    apply(state.scene);
  };
}

/**
 * Marks the element of the scene on show (data-scene) as current and repaints each.
 * @param {SceneItem[]} rows @param {number} scene
 */
export function markCurrent(rows, scene) {
  for (const row of rows) {
    row.dataset.current = String(Number(row.dataset.scene) === scene);
    row.bvPaint();
  }
}

/** @param {import('./index.js').SkinContext} ctx @param {import('./layout.js').Placed} placed */
export function createListbox(ctx, { bounds }) {
  const { doc } = ctx;
  const element = framedBox(ctx, 'list', bounds, 'bv-listbox');
  element.style.overflow = 'hidden';
  const inner = { w: Math.max(0, bounds.w - 2), h: Math.max(0, bounds.h - 2) };
  const content = box(doc, 'div', { x: 0, y: 0, w: inner.w, h: 0 });
  content.style.height = 'auto';
  element.appendChild(content);
  const rows = sceneRows(ctx, content, 'list');
  const bar = new ScrollBar(ctx, {
    vertical: true,
    length: inner.h,
    onScroll: (p) => {
      content.style.top = `${-p}px`;
    },
  });
  bar.element.style.left = `${inner.w - BAR_SIZE}px`;
  bar.element.style.top = '0';
  element.appendChild(bar.element);
  bar.wheel(element);
  return {
    element,
    layout() {
      bar.step = rows[0]?.offsetHeight || 16;
      if (bar.setRange(content.offsetHeight, inner.h))
        content.style.width = `${inner.w - BAR_SIZE}px`;
    },
    /** @param {import('./index.js').SkinState} state */
    update(state) {
      markCurrent(rows, state.scene);
    },
  };
}

/** @param {import('./index.js').SkinContext} ctx @param {import('./layout.js').Placed} placed */
export function createCombobox(ctx, { bounds }) {
  const { doc, config } = ctx;
  const element = box(doc, 'div', bounds, 'bv-combobox');
  const border = color(config, 'cbb.bordercolor', '#000000');
  Object.assign(element.style, {
    background: '#ffffff',
    border: `1px solid ${border}`,
    cursor: 'pointer',
  });
  const font = cssFont(parseFont(text(config, 'cbb.text.font')));
  const colours = textColours(config, 'cbb');
  const shown = box(
    doc,
    'div',
    { x: 0, y: 0, w: Math.max(0, bounds.w - 22), h: Math.max(0, bounds.h - 2) },
    'bv-combobox-text',
  );
  Object.assign(shown.style, {
    display: 'flex',
    alignItems: 'center',
    padding: '0 2px',
    font,
    color: colours.normal,
    whiteSpace: 'pre',
    overflow: 'hidden',
    pointerEvents: 'none',
  });
  element.appendChild(shown);
  // The button box, 20 pixels wide at the right inside the outline (the whole control when it
  // is narrower than that).
  const buttonBox =
    bounds.w < 20
      ? { x: -1, y: 0, w: bounds.w - 1, h: bounds.h - 2 }
      : { x: bounds.w - 22, y: 0, w: 20, h: bounds.h - 2 };
  const button = box(doc, 'div', buttonBox, 'bv-combobox-button');
  Object.assign(button.style, {
    background: color(config, 'cbb.bgcolor', '#d4d0c8'),
    overflow: 'hidden',
    pointerEvents: 'none',
  });
  element.appendChild(button);
  /** @type {import('./images.js').StatePictures} */
  let pictures = { normal: null, over: null, down: null };
  /** @type {import('./pointer.js').PointerState} */
  let state = 'normal';
  const showButton = () => {
    const p = pictureFor(pictures, state);
    button.replaceChildren();
    if (p) button.appendChild(picture(doc, p, centred(buttonBox.w, buttonBox.h, p)));
  };
  statePictures(ctx.images, config, 'cbb.btn', ['img', 'mouseoverimg', 'mousedownimg']).then(
    (p) => {
      pictures = p;
      showButton();
    },
  );

  const drop = box(doc, 'div', null, 'bv-combobox-list');
  Object.assign(drop.style, {
    display: 'none',
    pointerEvents: 'auto',
    background: '#ffffff',
    border: `1px solid ${border}`,
    zIndex: '900',
    overflowY: 'auto',
    width: `${bounds.w}px`,
  });
  const close = () => {
    drop.style.display = 'none';
  };
  const rows = sceneRows(ctx, drop, 'cbb', close);
  const open = () => {
    ctx.overlay.appendChild(drop);
    drop.style.display = 'block';
    const windowHeight = ctx.size.height;
    const below = windowHeight - (bounds.y + bounds.h);
    const wanted = drop.scrollHeight;
    const downward = wanted <= below || below >= bounds.y;
    const room = downward ? below : bounds.y;
    drop.style.maxHeight = `${Math.max(room, 16)}px`;
    drop.style.left = `${Math.min(bounds.x, Math.max(0, ctx.size.width - bounds.w))}px`;
    drop.style.top = downward
      ? `${bounds.y + bounds.h}px`
      : `${bounds.y - Math.min(wanted, room)}px`;
  };
  trackPointer(element, {
    show: (s) => {
      state = s;
      showButton();
    },
    click: () => {
      if (drop.style.display === 'none') open();
      else close();
    },
  });
  doc.addEventListener(
    'pointerdown',
    (e) => {
      if (
        !drop.contains(/** @type {Node} */ (e.target)) &&
        !element.contains(/** @type {Node} */ (e.target))
      )
        close();
    },
    true,
  );
  return {
    element,
    update: onSceneChange((scene) => {
      shown.textContent = sceneNames(ctx.tour)[scene] ?? '';
      markCurrent(rows, scene);
    }),
  };
}
