// Buttons (btnN) and viewer hotspots (viewer.hsN): a face picture per state, a text, a hint,
// an action; a toggle (a path's play button) shows its selected pictures and texts while its
// path plays, and a second click stops it. The `button` style draws the raised edge, sunken
// while pressed. Gives `createButton` (a control, as skin/index.js's factories give them) and
// `toggledPath` (the path a toggle's action plays).

import { box, centred, picture } from './dom.js';
import { edge } from './edge.js';
import { statePictures } from './images.js';
import { pictureFor, trackPointer } from './pointer.js';
import { readAlign, textArea } from './text.js';
import { color, text } from './values.js';

/** The path a toggle's action plays, or null. @param {string|null|undefined} action */
export function toggledPath(action) {
  const m = /^\s*playmovie\(\s*(-?\d+)\s*\)\s*$/i.exec(action ?? '');
  return m ? Number(m[1]) : null;
}

/**
 * @param {import('./index.js').SkinContext} ctx
 * @param {{prefix: string, bounds: {x: number, y: number, w: number, h: number}}} placed
 */
export function createButton(ctx, { prefix, bounds }) {
  const { config, doc } = ctx;
  /** @param {string} k */
  const key = (k) => `${prefix}.${k}`;
  const element = box(doc, 'div', bounds, 'bv-button');
  element.style.overflow = 'hidden';
  const raised = text(config, key('style')) === 'button';
  const toggle = text(config, key('type')) === 'toggle';
  const action = text(config, key('action'));
  const path = toggle ? toggledPath(action) : null;
  if (action) element.style.cursor = 'pointer';

  const face = box(doc, 'div', { x: 0, y: 0, w: bounds.w, h: bounds.h });
  face.style.pointerEvents = 'none';
  element.appendChild(face);
  const label = box(doc, 'div', { x: 0, y: 0, w: bounds.w, h: bounds.h });
  label.style.pointerEvents = 'none';
  element.appendChild(label);
  const caption = textArea(label, {
    font: text(config, key('text.font')),
    color: color(config, key('text.color'), '#000000'),
    align: readAlign(text(config, key('text.align'))),
  });

  /** @type {import('./images.js').StatePictures} */
  let pictures = { normal: null, over: null, down: null };
  /** @type {import('./images.js').StatePictures} */
  let selectedPictures = { normal: null, over: null, down: null };
  /** @type {import('./pointer.js').PointerState} */
  let pointer = 'normal';
  let selected = false;

  const render = () => {
    const set = selected ? selectedPictures : pictures;
    // A toggle without selected pictures keeps its ordinary ones while selected.
    const chosen = pictureFor(set, pointer) ?? (selected ? pictureFor(pictures, pointer) : null);
    element.dataset.state = pointer;
    face.replaceChildren();
    if (chosen) face.appendChild(picture(doc, chosen, centred(bounds.w, bounds.h, chosen)));
    const plain = text(config, key('text'), '');
    caption.set(selected ? text(config, key('selectedtext'), plain) : plain);
    if (raised) edge(element, pointer === 'down');
  };

  Promise.all([
    statePictures(ctx.images, config, prefix).then((p) => {
      pictures = p;
    }),
    toggle
      ? statePictures(ctx.images, config, prefix, [
          'selectedimg',
          'selectedmouseoverimg',
          'selectedmousedownimg',
        ]).then((p) => {
          selectedPictures = p;
        })
      : null,
  ]).then(render);

  trackPointer(element, {
    show: (state) => {
      pointer = state;
      render();
    },
    click: () => {
      if (!action) return;
      // A second click on a playing path's toggle stops the path.
      ctx.run(selected && path !== null ? 'stopmovie' : action);
    },
  });
  ctx.hints.attach(element, () => {
    const plain = text(config, key('hint.text'));
    const hint = selected ? text(config, key('hint.selectedtext'), plain) : plain;
    return hint ? { text: hint, bgcolor: color(config, key('hint.bgcolor'), '#ffffe1') } : null;
  });

  return {
    element,
    /** @param {{playingPath?: number|null}} state */
    update(state) {
      const now = path !== null && state.playingPath === path;
      if (now !== selected) {
        selected = now;
        element.dataset.selected = String(now);
        render();
      }
    },
  };
}
