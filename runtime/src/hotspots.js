// A scene's hotspots over the view: each is an area of its bounds' width and height centred
// where the program's viewer puts its mark (the projected centre of its bounds), showing its
// normal, mouse-over or mouse-down picture at the picture's own size, or outlined in its colour
// without one. A "fix" hotspot is always shown, a "float" one only while the pointer is over its
// area. Its hint shows on its background while the pointer is over it.

/**
 * @typedef {object} HotspotPictures  the hotspot's pictures as object URLs ('' for none)
 * @property {string} normal @property {string} over @property {string} down
 */

/**
 * @typedef {object} HotspotItem  a hotspot on show and its pointer's state
 * @property {import('./config.js').Hotspot} hotspot
 * @property {HTMLElement} area
 * @property {HTMLImageElement|null} image
 * @property {HotspotPictures} pictures
 * @property {HTMLElement|null} hint
 * @property {boolean} over @property {boolean} down
 */

export class HotspotLayer {
  /**
   * @param {HTMLElement} overlay positioned over the canvas, the same size
   * @param {(action: string) => void} run runs a hotspot's action
   */
  constructor(overlay, run) {
    this.overlay = overlay;
    this.run = run;
    /** @type {HotspotItem[]} */
    this.items = [];
  }

  /**
   * Replaces the hotspots with a scene's.
   * @param {import('./config.js').Hotspot[]} hotspots
   * @param {(reference: string) => string} pictureUrl object URL of an archive picture, '' none
   */
  setHotspots(hotspots, pictureUrl) {
    this.clear();
    for (const hotspot of hotspots) {
      const area = document.createElement('div');
      area.className = 'bv-hotspot';
      const b = hotspot.bounds;
      Object.assign(area.style, {
        position: 'absolute',
        width: `${b.w}px`,
        height: `${b.h}px`,
        cursor: 'pointer',
        pointerEvents: 'auto',
        boxSizing: 'border-box',
        display: 'none',
      });
      const pictures = {
        normal: hotspot.img ? pictureUrl(hotspot.img) : '',
        over: hotspot.mouseoverimg ? pictureUrl(hotspot.mouseoverimg) : '',
        down: hotspot.mousedownimg ? pictureUrl(hotspot.mousedownimg) : '',
      };
      let image = null;
      if (pictures.normal || pictures.over || pictures.down) {
        image = document.createElement('img');
        image.draggable = false;
        Object.assign(image.style, {
          position: 'absolute',
          left: '50%',
          top: '50%',
          transform: 'translate(-50%, -50%)',
          pointerEvents: 'none',
        });
        area.appendChild(image);
      } else {
        area.style.border = `1px solid ${hotspot.color}`;
      }
      let hint = null;
      if (hotspot.hint) {
        hint = document.createElement('div');
        hint.className = 'bv-hint';
        hint.textContent = hotspot.hint;
        Object.assign(hint.style, {
          position: 'absolute',
          left: '50%',
          top: '100%',
          transform: 'translateX(-50%)',
          background: hotspot.hintBg,
          color: '#000',
          font: '11px sans-serif',
          // On one line, or on as many as the author broke it into.
          padding: '1px 3px',
          whiteSpace: 'pre',
          display: 'none',
          pointerEvents: 'none',
        });
        area.appendChild(hint);
      }
      const item = { hotspot, area, image, pictures, hint, over: false, down: false };
      this.listen(item);
      this.overlay.appendChild(area);
      this.items.push(item);
      this.look(item);
    }
  }

  /** @param {HotspotItem} item */
  listen(item) {
    const { area } = item;
    area.addEventListener('pointerenter', () => {
      item.over = true;
      this.look(item);
    });
    area.addEventListener('pointerleave', () => {
      item.over = false;
      item.down = false;
      this.look(item);
    });
    area.addEventListener('pointerdown', (event) => {
      // The press goes no further up the page; the view's navigation saw it on its way down and
      // counts it in its drag and pinch.
      event.stopPropagation();
      item.down = true;
      this.look(item);
    });
    area.addEventListener('pointerup', () => {
      item.down = false;
      this.look(item);
    });
    area.addEventListener('click', (event) => {
      event.stopPropagation();
      this.run(item.hotspot.action);
    });
  }

  /** @param {HotspotItem} item */
  look(item) {
    const { pictures, image, hint, hotspot, area } = item;
    if (image) {
      const src = (item.down && pictures.down) || (item.over && pictures.over) || pictures.normal;
      if (src) {
        image.src = src;
        image.style.display = '';
      } else {
        image.style.display = 'none';
      }
    }
    if (hint) hint.style.display = item.over ? '' : 'none';
    // A float hotspot's area still takes the pointer; only what it shows is hidden.
    const shown = hotspot.fix || item.over;
    if (image) image.style.visibility = shown ? 'visible' : 'hidden';
    else area.style.borderColor = shown ? hotspot.color : 'transparent';
  }

  /**
   * Moves the areas to where the view puts each hotspot's centre.
   * @param {(x: number, y: number) => ({x: number, y: number}|null)} project
   * @param {number} width @param {number} height the view's size
   */
  place(project, width, height) {
    for (const item of this.items) {
      const b = item.hotspot.bounds;
      const at = project(Math.trunc(b.x + b.w / 2), Math.trunc(b.y + b.h / 2));
      const visible = at && at.x > -b.w && at.y > -b.h && at.x < width + b.w && at.y < height + b.h;
      item.area.style.display = visible ? '' : 'none';
      if (!visible) continue;
      item.area.style.left = `${at.x - Math.trunc(b.w / 2)}px`;
      item.area.style.top = `${at.y - Math.trunc(b.h / 2)}px`;
    }
  }

  clear() {
    for (const item of this.items) item.area.remove();
    this.items = [];
  }
}
