// The scene description (scenedes) and the status bar (statusbar): a text of the current
// state in the control's font and colour.

import { box } from './dom.js';
import { cssFont, parseFont } from './fonts.js';
import { onSceneChange } from './scenelists.js';
import { viewStatusText } from './statustext.js';
import { color, text } from './values.js';

/**
 * @param {import('./index.js').SkinContext} ctx
 * @param {string} prefix
 * @param {import('./layout.js').Bounds} bounds
 * @param {string} className
 */
function textControl(ctx, prefix, bounds, className) {
  const { config, doc } = ctx;
  const element = box(doc, 'div', bounds, className);
  Object.assign(element.style, {
    overflow: 'hidden',
    padding: '0 2px',
    font: cssFont(parseFont(text(config, `${prefix}.text.font`))),
    color: color(config, `${prefix}.text.color`, '#000000'),
    pointerEvents: 'none',
  });
  return element;
}

/** @param {import('./index.js').SkinContext} ctx @param {import('./layout.js').Placed} placed */
export function createSceneDescription(ctx, { prefix, bounds }) {
  const element = textControl(ctx, prefix, bounds, 'bv-scenedes');
  // Descriptions hold line breaks of their own and wrap at the control's width.
  element.style.whiteSpace = 'pre-wrap';
  element.style.overflowWrap = 'anywhere';
  return {
    element,
    update: onSceneChange((scene) => {
      element.textContent = ctx.tour?.scenes?.[scene]?.description ?? '';
    }),
  };
}

/** @param {import('./index.js').SkinContext} ctx @param {import('./layout.js').Placed} placed */
export function createStatusBar(ctx, { prefix, bounds }) {
  const element = textControl(ctx, prefix, bounds, 'bv-statusbar');
  Object.assign(element.style, { display: 'flex', alignItems: 'center', whiteSpace: 'pre' });
  return {
    element,
    /** @param {import('./index.js').SkinState} state */
    update(state) {
      const flat = ctx.tour?.scenes?.[state.scene]?.type === 'flat';
      element.textContent = viewStatusText(state.pan, state.tilt, state.fov, ctx.viewLabels, {
        flat,
      });
    },
  };
}
