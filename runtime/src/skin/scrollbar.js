// The window's scroll bars (hsbar.*, vsbar.*) where a list or the thumbnail strip holds more
// than it shows: a track in the bar's colour, an arrow box at each end, and a box that is
// dragged along the track, drawn with the bar picture of its mouse state (grey without one).

import { box } from './dom.js';
import { edge } from './edge.js';
import { statePictures } from './images.js';
import { pictureFor, trackPointer } from './pointer.js';
import { color } from './values.js';

export const BAR_SIZE = 16;
const THUMB_LENGTH = 19;
const ARROW_LENGTH = 16;

/**
 * The thumb's offset along a track for a scroll position.
 * @param {number} position 0..range @param {number} range @param {number} track free length
 */
export function thumbOffset(position, range, track) {
  if (range <= 0 || track <= 0) return 0;
  return Math.round((Math.min(Math.max(position, 0), range) / range) * track);
}

/**
 * An arrow drawn as a triangle, so the bar needs no pictures of its own.
 * @param {Document} doc
 * @param {'up'|'down'|'left'|'right'} direction
 */
function arrow(doc, direction) {
  const element = doc.createElement('div');
  const s = element.style;
  s.position = 'absolute';
  s.width = '0';
  s.height = '0';
  s.border = '4px solid transparent';
  /** @type {Record<string, 'borderBottom'|'borderTop'|'borderRight'|'borderLeft'>} */
  const sides = { up: 'borderBottom', down: 'borderTop', left: 'borderRight', right: 'borderLeft' };
  const along = sides[direction];
  s[along] = '4px solid #000000';
  s.left =
    direction === 'left' || direction === 'right' ? (direction === 'left' ? '2px' : '6px') : '4px';
  s.top = direction === 'up' || direction === 'down' ? (direction === 'up' ? '2px' : '6px') : '4px';
  return element;
}

export class ScrollBar {
  /**
   * @param {import('./index.js').SkinContext} ctx
   * @param {{vertical: boolean, length: number, onScroll: (position: number) => void}} options
   */
  constructor(ctx, { vertical, length, onScroll }) {
    const { doc, config } = ctx;
    const stem = vertical ? 'vsbar' : 'hsbar';
    this.vertical = vertical;
    this.length = length;
    this.onScroll = onScroll;
    this.position = 0;
    this.range = 0;
    this.step = 20;
    this.page = length;
    /** @param {number} offset @param {number} size */
    const at = (offset, size) =>
      vertical
        ? { x: 0, y: offset, w: BAR_SIZE, h: size }
        : { x: offset, y: 0, w: size, h: BAR_SIZE };
    this.element = box(doc, 'div', null, 'bv-scrollbar');
    Object.assign(
      this.element.style,
      vertical
        ? { width: `${BAR_SIZE}px`, height: `${length}px` }
        : { width: `${length}px`, height: `${BAR_SIZE}px` },
    );
    this.element.style.background = color(config, `${stem}.bgcolor`, '#d4d0c8');
    this.element.style.display = 'none';

    const less = box(doc, 'div', at(0, ARROW_LENGTH), 'bv-scroll-less');
    const more = box(doc, 'div', at(length - ARROW_LENGTH, ARROW_LENGTH), 'bv-scroll-more');
    less.appendChild(arrow(doc, vertical ? 'up' : 'left'));
    more.appendChild(arrow(doc, vertical ? 'down' : 'right'));
    /** @type {[HTMLElement, number][]} the arrows and the way each scrolls */
    const arrows = [
      [less, -1],
      [more, 1],
    ];
    for (const [b, sign] of arrows) {
      b.style.cursor = 'pointer';
      edge(b);
      trackPointer(b, {
        show: (s) => edge(b, s === 'down'),
        click: () => this.scrollTo(this.position + sign * this.step),
      });
      this.element.appendChild(b);
    }

    this.thumb = box(doc, 'div', at(ARROW_LENGTH, THUMB_LENGTH), 'bv-scroll-thumb');
    this.thumb.style.background = '#808080';
    this.thumb.style.overflow = 'hidden';
    this.element.appendChild(this.thumb);
    /** @type {import('./images.js').StatePictures} */
    let pictures = { normal: null, over: null, down: null };
    const face = doc.createElement('img');
    Object.assign(face.style, {
      position: 'absolute',
      left: '1px',
      top: '1px',
      width: 'calc(100% - 2px)',
      height: 'calc(100% - 2px)',
      display: 'none',
      pointerEvents: 'none',
    });
    face.alt = '';
    face.draggable = false;
    this.thumb.appendChild(face);
    /** @type {import('./pointer.js').PointerState} */
    let thumbState = 'normal';
    const showThumb = () => {
      const p = pictureFor(pictures, thumbState);
      face.style.display = p ? 'block' : 'none';
      if (p) face.src = p.url;
      edge(this.thumb);
    };
    statePictures(ctx.images, config, `${stem}.bar`).then((p) => {
      pictures = p;
      showThumb();
    });
    trackPointer(this.thumb, {
      show: (s) => {
        thumbState = s;
        showThumb();
      },
    });

    // Dragging the thumb: the scroll position follows the pointer along the free track.
    /** @type {{start: number, position: number}|null} */
    let grab = null;
    this.thumb.addEventListener('pointerdown', (e) => {
      grab = { start: vertical ? e.clientY : e.clientX, position: this.position };
    });
    this.thumb.addEventListener('pointermove', (e) => {
      if (!grab || !(e.buttons & 1)) return;
      const free = this.track();
      if (free <= 0) return;
      const moved = (vertical ? e.clientY : e.clientX) - grab.start;
      this.scrollTo(grab.position + (moved / free) * this.range);
    });
    this.thumb.addEventListener('pointerup', () => {
      grab = null;
    });

    // A press on the track pages toward it.
    this.element.addEventListener('pointerdown', (e) => {
      if (e.target !== this.element) return;
      e.preventDefault();
      e.stopPropagation();
      const r = this.element.getBoundingClientRect();
      const at = vertical ? e.clientY - r.top : e.clientX - r.left;
      const thumbAt = ARROW_LENGTH + thumbOffset(this.position, this.range, this.track());
      this.scrollTo(this.position + (at < thumbAt ? -this.page : this.page));
    });
  }

  /** The free length the thumb moves along. */
  track() {
    return Math.max(0, this.length - 2 * ARROW_LENGTH - THUMB_LENGTH);
  }

  /**
   * @param {number} content the content's length @param {number} visible the shown length
   * @returns {boolean} whether the bar shows
   */
  setRange(content, visible) {
    this.range = Math.max(0, content - visible);
    this.page = Math.max(1, visible);
    this.element.style.display = this.range > 0 ? 'block' : 'none';
    this.scrollTo(this.position);
    return this.range > 0;
  }

  /** @param {number} position */
  scrollTo(position) {
    const clamped = Math.round(
      Math.min(Math.max(Number.isFinite(position) ? position : 0, 0), this.range),
    );
    this.position = clamped;
    const offset = `${ARROW_LENGTH + thumbOffset(clamped, this.range, this.track())}px`;
    if (this.vertical) this.thumb.style.top = offset;
    else this.thumb.style.left = offset;
    this.onScroll(clamped);
  }

  /** Lets the wheel over `element` scroll this bar. @param {HTMLElement} element */
  wheel(element) {
    element.addEventListener(
      'wheel',
      (e) => {
        if (this.range <= 0) return;
        e.preventDefault();
        e.stopPropagation();
        this.scrollTo(this.position + Math.sign(e.deltaY || e.deltaX) * this.step * 2);
      },
      { passive: false },
    );
  }
}
