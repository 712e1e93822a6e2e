// Text links (tlN): a text in a colour per mouse state, underlined always, while the pointer is
// over it, or never; a click runs its action.

import { box } from './dom.js';
import { trackPointer } from './pointer.js';
import { readAlign, textArea } from './text.js';
import { color, text } from './values.js';

/** @type {[string, (state: import('./pointer.js').PointerState) => boolean][]} */
const UNDERLINE_MODES = [
  ['AlwaysUnderline', () => true],
  ['HoverUnderline', (state) => state !== 'normal'],
  ['NeverUnderline', () => false],
];
const UNDERLINE = new Map(UNDERLINE_MODES);

/** @param {import('./index.js').SkinContext} ctx @param {import('./layout.js').Placed} placed */
export function createTextLink(ctx, { prefix, bounds }) {
  const { config, doc } = ctx;
  /** @param {string} k */
  const key = (k) => `${prefix}.${k}`;
  const element = box(doc, 'div', bounds, 'bv-textlink');
  const colours = {
    normal: color(config, key('text.color'), '#000000'),
    over: color(config, key('text.mouseovercolor'), '#000000'),
    down: color(config, key('text.mousedowncolor'), '#000000'),
  };
  // An unknown style reads as the publisher's default, underlined always.
  const underline =
    UNDERLINE.get(text(config, key('style'), '')) ?? UNDERLINE.get('AlwaysUnderline');
  const area = textArea(element, {
    font: text(config, key('text.font')),
    color: colours.normal,
    align: readAlign(text(config, key('text.align')), 'left'),
  });
  area.set(text(config, key('text'), ''));
  const action = text(config, key('action'));
  if (action) element.style.cursor = 'pointer';
  trackPointer(element, {
    show: (state) => {
      element.style.color = colours[state];
      area.span.style.textDecoration = underline(state) ? 'underline' : 'none';
    },
    click: () => {
      if (action) ctx.run(action);
    },
  });
  return { element };
}
