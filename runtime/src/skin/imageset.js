// Image sets (2dN): a picture at its own size from the control's corner, cut at its bounds
// ("original"), or stretched over them ("stretch") as the skin page stretches it, each pixel
// the picture's pixel under its centre, with no smoothing between them; a click runs the action.

import { box, picture } from './dom.js';
import { trackPointer } from './pointer.js';
import { text } from './values.js';

/** @param {import('./index.js').SkinContext} ctx @param {import('./layout.js').Placed} placed */
export function createImageSet(ctx, { prefix, bounds }) {
  const { config, doc } = ctx;
  const element = box(doc, 'div', bounds, 'bv-imageset');
  element.style.overflow = 'hidden';
  const stretch = text(config, `${prefix}.mode`) === 'stretch';
  const action = text(config, `${prefix}.action`);
  if (action) element.style.cursor = 'pointer';
  ctx.images.load(text(config, `${prefix}.img`)).then((p) => {
    if (!p) return;
    const img = picture(doc, p, stretch ? { x: 0, y: 0, w: bounds.w, h: bounds.h } : undefined);
    if (stretch) img.style.imageRendering = 'pixelated';
    element.appendChild(img);
  });
  trackPointer(element, {
    click: () => {
      if (action) ctx.run(action);
    },
  });
  return { element };
}
