// The thumbnail strip (tb.*): one thumbnail per scene from the archive in a row that scrolls
// sideways ("singleline") or in rows that scroll down ("multiline"), each framed in the
// colour of its state (the current scene's, mouse-over, mouse-down), its scene's name below
// when asked for, centred under it from its bottom edge in the skin page's font and cut at its
// cell (the thumbnail's width, the 20 pixels rows lie apart beyond it), so that a long name
// never runs into the next; a click plays the scene. Gives `createThumbnails` (a control, as
// skin/index.js's factories give them), `thumbnailLayout` (each thumbnail's place, spaced as
// the skin page spaces them), `captionCell` and `readNailSize`.

import { box, framedBox, picture } from './dom.js';
import { cssFont, parseFont } from './fonts.js';
import { pictureFor, trackPointer } from './pointer.js';
import { BAR_SIZE, ScrollBar } from './scrollbar.js';
import { markCurrent, onSceneChange, sceneNames } from './scenelists.js';
import { color, text } from './values.js';

/**
 * Where the thumbnails lie in the strip's content, as the skin page spaces them: a row with
 * even gaps of at least one pixel, vertically centred above the bar; or as many columns as fit
 * beside the bar, rows 10 pixels from the top and 20 pixels apart beyond the thumbnail height.
 * @param {{w: number, h: number}} size the strip @param {{w: number, h: number}} nail
 * @param {number} count @param {boolean} singleLine
 * @returns {{boxes: {x: number, y: number}[], content: number}} the content's length along the
 * scrolling direction
 */
export function thumbnailLayout(size, nail, count, singleLine) {
  const ew = Math.max(nail.w, 1);
  const eh = Math.max(nail.h, 1);
  const boxes = [];
  if (singleLine) {
    const n = Math.max(Math.trunc(size.w / ew), 1);
    const gap = Math.max(Math.trunc((size.w - n * ew) / (n + 1)), 1);
    const y = Math.max(Math.trunc((size.h - BAR_SIZE - eh) / 2), 0);
    for (let i = 0; i < count; ++i) boxes.push({ x: gap + i * (gap + ew), y });
    return { boxes, content: gap + count * (gap + ew) };
  }
  const columns = Math.max(Math.trunc((size.w - BAR_SIZE) / ew), 1);
  const gap = Math.max(Math.trunc((size.w - columns * ew - BAR_SIZE) / (columns + 1)), 1);
  for (let i = 0; i < count; ++i) {
    boxes.push({
      x: gap + (i % columns) * (gap + ew),
      y: 10 + Math.trunc(i / columns) * (eh + 20),
    });
  }
  return { boxes, content: 10 + Math.ceil(count / columns) * (eh + 20) };
}

/** Height of a caption's cell: what the rows of the multi-line strip leave between them. */
export const CAPTION_HEIGHT = 20;

/**
 * The cell of the caption under a thumbnail at `at`: as wide as the thumbnail, from its bottom
 * edge down to where the next row would begin.
 * @param {{x: number, y: number}} at @param {{w: number, h: number}} nail
 */
export function captionCell(at, nail) {
  return { x: at.x, y: at.y + nail.h, w: nail.w, h: CAPTION_HEIGHT };
}

/**
 * Reads "W, H"; a size that does not parse is the publisher's default 80 x 60.
 * @param {string|null|undefined} value
 */
export function readNailSize(value) {
  const m = /^\s*(\d{1,5})\s*,\s*(\d{1,5})\s*$/.exec(value ?? '');
  const w = m ? Number(m[1]) : 0;
  const h = m ? Number(m[2]) : 0;
  return w > 0 && h > 0 ? { w, h } : { w: 80, h: 60 };
}

/** @param {import('./index.js').SkinContext} ctx @param {import('./layout.js').Placed} placed */
export function createThumbnails(ctx, { bounds }) {
  const { doc, config } = ctx;
  const element = framedBox(ctx, 'tb', bounds, 'bv-thumbnails');
  element.style.overflow = 'hidden';
  const singleLine = text(config, 'tb.mode') === 'singleline';
  const showName = text(config, 'tb.showname') === 'true';
  const nail = readNailSize(text(config, 'tb.nailsize'));
  /** @type {Record<import('./pointer.js').PointerState, string|null>} the border colours */
  const frames = {
    normal: null,
    over: color(config, 'tb.mouseoverbordercolor', '#0000ff'),
    down: color(config, 'tb.mousedownbordercolor', '#ff0000'),
  };
  const selectColour = color(config, 'tb.selectbordercolor', '#ff0000');
  const labelColour = color(config, 'tb.labelcolor', '#000000');
  const names = sceneNames(ctx.tour);
  const captionFont = cssFont(parseFont(undefined));
  const inner = { w: Math.max(0, bounds.w - 2), h: Math.max(0, bounds.h - 2) };
  const { boxes, content: contentLength } = thumbnailLayout(inner, nail, names.length, singleLine);
  const content = box(doc, 'div', {
    x: 0,
    y: 0,
    w: singleLine ? contentLength : inner.w,
    h: singleLine ? inner.h : contentLength,
  });
  element.appendChild(content);

  const items = names.map((name, index) => {
    const at = boxes[index];
    const item = box(doc, 'div', { x: at.x, y: at.y, w: nail.w, h: nail.h }, 'bv-thumbnail');
    item.dataset.scene = String(index);
    item.style.cursor = 'pointer';
    item.style.border = '1px solid transparent';
    content.appendChild(item);
    const ref = ctx.tour?.scenes?.[index]?.nailimg;
    ctx.images.load(typeof ref === 'string' ? ref : null).then((p) => {
      if (p)
        item.appendChild(
          picture(doc, p, { x: 1, y: 1, w: Math.max(0, nail.w - 4), h: Math.max(0, nail.h - 4) }),
        );
    });
    if (showName) {
      // Inside the thumbnail's box, whose one-pixel border its cell's place takes into account.
      const cell = captionCell({ x: -1, y: -1 }, nail);
      const caption = box(doc, 'div', cell, 'bv-thumbnail-name');
      // A name wider than its cell stays centred and is cut on both sides, as the skin page
      // centres the caption on the thumbnail's middle.
      Object.assign(caption.style, {
        display: 'flex',
        justifyContent: 'center',
        alignItems: 'flex-start',
        whiteSpace: 'pre',
        overflow: 'hidden',
        font: captionFont,
        lineHeight: 'normal',
        color: labelColour,
        pointerEvents: 'none',
      });
      const line = doc.createElement('span');
      line.style.flex = 'none';
      line.textContent = name;
      caption.appendChild(line);
      item.appendChild(caption);
    }
    /** @type {import('./pointer.js').PointerState} */
    let state = 'normal';
    const paint = () => {
      const current = item.dataset.current === 'true';
      const frame = pictureFor(frames, state) ?? (current ? selectColour : 'transparent');
      item.style.borderColor = state === 'normal' && current ? selectColour : frame;
    };
    const painted = Object.assign(item, { bvPaint: paint });
    trackPointer(item, {
      show: (s) => {
        state = s;
        paint();
      },
      click: () => ctx.run(`playpano(${index})`),
    });
    return painted;
  });

  const bar = new ScrollBar(ctx, {
    vertical: !singleLine,
    length: singleLine ? inner.w : inner.h,
    onScroll: (p) => {
      if (singleLine) content.style.left = `${-p}px`;
      else content.style.top = `${-p}px`;
    },
  });
  Object.assign(
    bar.element.style,
    singleLine
      ? { left: '0', top: `${inner.h - BAR_SIZE}px` }
      : { left: `${inner.w - BAR_SIZE}px`, top: '0' },
  );
  bar.step = singleLine ? nail.w : nail.h;
  element.appendChild(bar.element);
  bar.wheel(element);
  bar.setRange(contentLength, singleLine ? inner.w : inner.h);

  return { element, update: onSceneChange((scene) => markCurrent(items, scene)) };
}
