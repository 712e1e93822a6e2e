// Labels (lblN): a text in its font, colour and alignment.

import { box } from './dom.js';
import { readAlign, textArea } from './text.js';
import { color, text } from './values.js';

/** @param {import('./index.js').SkinContext} ctx @param {import('./layout.js').Placed} placed */
export function createLabel(ctx, { prefix, bounds }) {
  const { config, doc } = ctx;
  const element = box(doc, 'div', bounds, 'bv-label');
  element.style.pointerEvents = 'none';
  textArea(element, {
    font: text(config, `${prefix}.text.font`),
    color: color(config, `${prefix}.text.color`, '#000000'),
    align: readAlign(text(config, `${prefix}.text.align`), 'left'),
  }).set(text(config, `${prefix}.text`, ''));
  return { element };
}
