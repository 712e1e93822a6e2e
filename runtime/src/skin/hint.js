// A control's hint: its text on its background colour beside the pointer while the pointer
// rests over the control. One hint box serves the whole window: `Hints`, which every control
// of the window is given through the skin's context.

import { box } from './dom.js';

export class Hints {
  /** @param {HTMLElement} window the skin's window element */
  constructor(window) {
    this.window = window;
    const doc = window.ownerDocument;
    this.element = box(doc, 'div', null, 'bv-hint');
    const s = this.element.style;
    s.display = 'none';
    s.zIndex = '1000';
    s.pointerEvents = 'none';
    s.whiteSpace = 'pre';
    s.font = '8pt sans-serif';
    s.color = '#000000';
    s.border = '1px solid #000000';
    s.padding = '1px 3px';
    window.appendChild(this.element);
  }

  /**
   * Shows the hint of `element` while the pointer is over it; `textOf` gives the current text
   * (a toggle's changes with its state) and its background colour, or null for none.
   * @param {HTMLElement} element
   * @param {() => ({text: string, bgcolor: string}|null)} textOf
   */
  attach(element, textOf) {
    /** @param {PointerEvent} event */
    const place = (event) => {
      const hint = textOf();
      if (!hint || !hint.text) {
        this.hide();
        return;
      }
      this.element.textContent = hint.text;
      this.element.style.background = hint.bgcolor;
      const r = this.window.getBoundingClientRect();
      this.element.style.display = 'block';
      const x = Math.min(
        event.clientX - r.left + 12,
        Math.max(0, r.width - this.element.offsetWidth),
      );
      const y = event.clientY - r.top + 18;
      this.element.style.left = `${Math.max(0, x)}px`;
      this.element.style.top = `${y + this.element.offsetHeight > r.height ? Math.max(0, event.clientY - r.top - this.element.offsetHeight - 4) : y}px`;
    };
    element.addEventListener('pointerenter', place);
    element.addEventListener('pointermove', place);
    element.addEventListener('pointerleave', () => this.hide());
    element.addEventListener('pointerdown', () => this.hide());
  }

  hide() {
    this.element.style.display = 'none';
  }
}
