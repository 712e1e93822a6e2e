// Published tours in a real browser: each case writes a small project, publishes it with the
// program's publisher, serves the output folder on 127.0.0.1 and plays it in headless chromium.
// What the visitor sees is compared with the program's own viewer (`bvdriver view`), and every
// page must end without a page error.
//
//   BVDRIVER=... BV_PROGRAM_DIR=... node --test test/browser/viewer.test.mjs

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { decodeAu } from '../../src/au.js';
import {
  WAIT_MS,
  launch,
  messageOf,
  openPage,
  serve,
  tourState,
  viewOf,
} from './support/browser.mjs';
import {
  decodePng,
  encodeBmp,
  encodePng,
  flatPng,
  labelledGrid,
  meanDifference,
  readPpm,
  withOrientation,
} from './support/pictures.mjs';
import { APPLET_PAGE, BVDRIVER, PROGRAM_DIR, editConfig, publishTour } from './support/tours.mjs';

const VIEWER = [10, 10, 400, 300];
const near = (a, b, tolerance = 0.01) => Math.abs(a - b) <= tolerance;
const [VX, VY, VW, VH] = VIEWER;

let browser;
const folders = [];

before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

/** A fresh folder holding the given pictures (name -> picture) as PNG files. */
function projectFolder(pictures) {
  const dir = mkdtempSync(join(tmpdir(), 'bv-browser-'));
  folders.push(dir);
  for (const [name, picture] of Object.entries(pictures))
    writeFileSync(join(dir, name), encodePng(picture));
  return dir;
}

/** Publishes a tour and opens its applet page; the caller closes `server`. */
async function playTour(dir, tour, options = {}) {
  const out = publishTour(dir, tour);
  const server = await serve(out);
  const opened = await openPage(browser, server.url + APPLET_PAGE, options);
  return { ...opened, server, out };
}

/**
 * Publishes and plays a tour, requires it to start ('ready') and the page to end without an
 * error, and closes the page and the server after `body`.
 */
async function withTour(dir, tour, options, body) {
  const { page, errors, server, ...rest } = await playTour(dir, tour, options);
  try {
    assert.equal(await tourState(page), 'ready', await messageOf(page));
    await body({ page, ...rest });
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
    await server.close();
  }
}

/** The viewer area as the screen shows it. */
async function viewerPixels(page) {
  const box = await page.$eval('.bv-viewer', (element) => {
    const r = element.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  return decodePng(await page.screenshot({ clip: box }));
}

/**
 * The program's viewer on the same picture, view and size; `view` holds the view it ends at
 * (what it prints).
 */
function programView(picture, kind, view, limits, extra = [], [width, height] = [VW, VH]) {
  const out = join(mkdtempSync(join(tmpdir(), 'bv-view-')), 'view.ppm');
  folders.push(join(out, '..'));
  const l = limits;
  const printed = execFileSync(BVDRIVER, [
    'view',
    '--image',
    picture,
    '--kind',
    kind,
    '--size',
    `${width}x${height}`,
    '--pan',
    String(view.pan),
    '--tilt',
    String(view.tilt),
    '--fov',
    String(view.fov),
    `--limits=${l.panMin},${l.panMax},${l.tiltMin},${l.tiltMax},${l.fovMin},${l.fovMax}`,
    '--no-strip',
    ...extra,
    '--out',
    out,
  ]);
  const [pan, tilt, fov] = printed.toString().trim().split(/\s+/).map(Number);
  return { ...readPpm(out), view: { pan, tilt, fov } };
}

/**
 * Where the program's viewer puts the mark of a hotspot at a picture point: the centre of the
 * 20 x 20 circle it draws there, found as what the mark changes in its view.
 */
function programMark(picture, kind, view, limits, [x, y]) {
  const plain = programView(picture, kind, view, limits);
  const marked = programView(picture, kind, view, limits, ['--hotspot', `${x},${y},`]);
  let box = null;
  for (let row = 0; row < marked.height; row += 1) {
    for (let column = 0; column < marked.width; column += 1) {
      const i = (row * marked.width + column) * 3;
      if (
        marked.rgb[i] === plain.rgb[i] &&
        marked.rgb[i + 1] === plain.rgb[i + 1] &&
        marked.rgb[i + 2] === plain.rgb[i + 2]
      )
        continue;
      box = box
        ? {
            left: Math.min(box.left, column),
            top: Math.min(box.top, row),
            right: Math.max(box.right, column + 1),
            bottom: Math.max(box.bottom, row + 1),
          }
        : { left: column, top: row, right: column + 1, bottom: row + 1 };
    }
  }
  assert.ok(box, 'the program draws the mark');
  assert.deepEqual(
    [box.right - box.left, box.bottom - box.top],
    [20, 20],
    'the whole mark is in the view',
  );
  return { x: (box.left + box.right) / 2, y: (box.top + box.bottom) / 2 };
}

/** Pixel rectangles (viewer coordinates) of the hotspot areas on show. */
function hotspotAreas(page) {
  return page.$$eval('.bv-hotspot', (areas) =>
    areas
      .filter((a) => a.style.display !== 'none')
      .map((a) => ({ x: a.offsetLeft, y: a.offsetTop, w: a.offsetWidth, h: a.offsetHeight })),
  );
}

const insideAny = (rects) => (x, y) =>
  rects.some((r) => x >= r.x - 1 && y >= r.y - 1 && x <= r.x + r.w && y <= r.y + r.h);

describe('projections', () => {
  const cases = [
    {
      kind: 'sphere',
      code: 0,
      picture: labelledGrid(2048, 1024),
      view: { pan: 30, tilt: 20, fov: 50 },
      limits: { panMin: -180, panMax: 180, tiltMin: -90, tiltMax: 90, fovMin: 10, fovMax: 120 },
      hotspots: [{ kind: 'url', href: 'http://example.test/', x: 1160, y: 330, w: 30, h: 20 }],
    },
    {
      kind: 'cylinder',
      code: 1,
      picture: labelledGrid(2048, 600),
      view: { pan: -40, tilt: 5, fov: 45 },
      limits: { panMin: -180, panMax: 180, tiltMin: -60, tiltMax: 60, fovMin: 10, fovMax: 120 },
    },
    // A flat picture wider than the view at a field of view below the fit: magnified, the view
    // held inside the picture.
    {
      kind: 'flat',
      code: 2,
      picture: labelledGrid(900, 700),
      view: { pan: 300, tilt: 200, fov: 160 },
      limits: { panMin: 0, panMax: 900, tiltMin: 0, tiltMax: 700, fovMin: 50, fovMax: 160 },
    },
    // A flat picture relatively wider than the view, fitted: whole, centred on the background.
    {
      kind: 'flat',
      code: 2,
      picture: labelledGrid(300, 150, 32),
      view: { pan: 0, tilt: 0, fov: 300 },
      limits: { panMin: 0, panMax: 300, tiltMin: 0, tiltMax: 150, fovMin: 50, fovMax: 10000 },
      off: { fovMax: 250 },
    },
    // Pictures whose EXIF Orientation says to turn them, as phones write them: shown as stored,
    // as the program shows them. Turned, the flat ones would be held at other views (their
    // width and height swapped) and the sphere would span another height.
    {
      kind: 'flat',
      code: 2,
      picture: labelledGrid(600, 400, 50),
      file: { name: 'scene.jpg', orientation: 6 },
      view: { pan: 400, tilt: 150, fov: 300 },
      limits: { panMin: 0, panMax: 600, tiltMin: 0, tiltMax: 400, fovMin: 50, fovMax: 300 },
    },
    // As other writers lay a JPEG out: stray bytes between the APP0 and the Exif APP1, which
    // libjpeg skips; an Exif header whose sixth byte is not 0.
    {
      kind: 'flat',
      code: 2,
      picture: labelledGrid(600, 400, 50),
      file: { name: 'scene.jpg', orientation: 6, stray: [0x00, 0x20] },
      view: { pan: 400, tilt: 150, fov: 300 },
      limits: { panMin: 0, panMax: 600, tiltMin: 0, tiltMax: 400, fovMin: 50, fovMax: 300 },
    },
    {
      kind: 'flat',
      code: 2,
      picture: labelledGrid(600, 400, 50),
      file: { name: 'scene.jpg', orientation: 6, fill: 0xff },
      view: { pan: 400, tilt: 150, fov: 300 },
      limits: { panMin: 0, panMax: 600, tiltMin: 0, tiltMax: 400, fovMin: 50, fovMax: 300 },
    },
    {
      kind: 'sphere',
      code: 0,
      picture: labelledGrid(1024, 512),
      file: { name: 'scene.jpg', orientation: 8, bigEndian: true },
      view: { pan: 30, tilt: 10, fov: 60 },
      limits: { panMin: -180, panMax: 180, tiltMin: -90, tiltMax: 90, fovMin: 10, fovMax: 120 },
    },
    {
      kind: 'flat',
      code: 2,
      picture: labelledGrid(500, 300, 50),
      file: { name: 'scene.png', orientation: 6 },
      view: { pan: 250, tilt: 150, fov: 500 },
      limits: { panMin: 0, panMax: 500, tiltMin: 0, tiltMax: 300, fovMin: 50, fovMax: 10000 },
      off: { fovMax: 400 },
    },
  ];
  /** Writes the case's picture (a JPEG by the program's own encoder) with its orientation. */
  function writeScene(dir, c) {
    const name = c.file?.name ?? 'scene.png';
    let bytes = encodePng(c.picture);
    if (name.endsWith('.jpg')) {
      writeFileSync(join(dir, 'scene.bmp'), encodeBmp(c.picture));
      execFileSync(BVDRIVER, ['convert', join(dir, 'scene.bmp'), join(dir, name), '95']);
      bytes = readFileSync(join(dir, name));
    }
    if (c.file) bytes = withOrientation(bytes, c.file.orientation, c.file);
    writeFileSync(join(dir, name), bytes);
    return name;
  }
  for (const c of cases) {
    const layout =
      (c.file?.stray ? `, ${c.file.stray.length} stray bytes before its APP1` : '') +
      (c.file?.fill ? `, Exif header byte ${c.file.fill}` : '');
    const stored = c.file
      ? `, a ${c.file.name.slice(-3)} of orientation ${c.file.orientation}${layout}`
      : '';
    test(`a ${c.kind} scene shows the program's view of its start (${c.picture.width} x ${c.picture.height} at fov ${c.view.fov}${stored})`, async (t) => {
      const dir = projectFolder({});
      const name = writeScene(dir, c);
      const tour = {
        viewer: VIEWER,
        scenes: [
          { file: `.\\${name}`, kind: c.code, ...c.view, limits: c.limits, hotspots: c.hotspots },
        ],
      };
      await withTour(dir, tour, {}, async ({ page }) => {
        await page.waitForSelector('canvas.bv-view[data-pan]');
        const shown = await viewerPixels(page);
        const expected = programView(join(dir, name), c.kind, c.view, c.limits);
        // The view held where the program holds it: the picture's size is the program's.
        const view = await viewOf(page);
        for (const key of ['pan', 'tilt', 'fov']) {
          assert.ok(
            near(view[key], expected.view[key]),
            `${key} ${view[key]}, the program's ${expected.view[key]}`,
          );
        }
        const masked = insideAny(await hotspotAreas(page));
        if (c.hotspots) assert.ok((await hotspotAreas(page)).length > 0, 'the hotspot is on show');
        const difference = meanDifference(shown, expected, masked);
        t.diagnostic(`mean difference ${difference.toFixed(3)}`);
        if (difference > 3) {
          writeFileSync(join(dir, 'shown.png'), encodePng(shown));
          writeFileSync(join(dir, 'expected.png'), encodePng(expected));
          folders.splice(folders.indexOf(dir), 1);
        }
        assert.ok(difference <= 3, `mean difference ${difference.toFixed(2)} (pictures in ${dir})`);
        // A view a little off (shifted, or a whole picture zoomed in) shows clearly different
        // pixels: the comparison can fail.
        const off = c.off
          ? programView(join(dir, name), c.kind, c.view, { ...c.limits, ...c.off })
          : programView(
              join(dir, name),
              c.kind,
              { ...c.view, pan: c.view.pan + (c.kind === 'flat' ? 40 : 3) },
              c.limits,
            );
        assert.ok(meanDifference(shown, off, masked) > 10, 'a shifted view differs');
      });
    });
  }
});

describe('hotspot places', () => {
  // A hotspot of 30 x 20 at each scene kind, at two views each.
  const cases = [
    {
      kind: 'sphere',
      code: 0,
      picture: labelledGrid(2048, 1024),
      bounds: [1100, 480, 30, 20],
      limits: { panMin: -180, panMax: 180, tiltMin: -90, tiltMax: 90, fovMin: 10, fovMax: 120 },
      views: [
        { pan: 10, tilt: 5, fov: 60 },
        { pan: 25, tilt: -8, fov: 40 },
      ],
    },
    {
      kind: 'cylinder',
      code: 1,
      picture: labelledGrid(2048, 600),
      bounds: [1100, 280, 30, 20],
      limits: { panMin: -180, panMax: 180, tiltMin: -60, tiltMax: 60, fovMin: 10, fovMax: 120 },
      views: [
        { pan: 5, tilt: 0, fov: 50 },
        { pan: 20, tilt: 3, fov: 35 },
      ],
    },
    {
      kind: 'flat',
      code: 2,
      picture: labelledGrid(900, 700),
      bounds: [380, 260, 30, 20],
      limits: { panMin: 0, panMax: 900, tiltMin: 0, tiltMax: 700, fovMin: 50, fovMax: 400 },
      views: [
        { pan: 400, tilt: 280, fov: 200 },
        { pan: 350, tilt: 250, fov: 300 },
      ],
    },
  ];
  for (const c of cases) {
    test(`a ${c.kind} scene's hotspot lies on the program's mark at two views, within a pixel`, async () => {
      const dir = projectFolder({ 'scene.png': c.picture });
      const [x, y, w, h] = c.bounds;
      for (const view of c.views) {
        const tour = {
          viewer: VIEWER,
          scenes: [
            {
              file: '.\\scene.png',
              kind: c.code,
              ...view,
              limits: c.limits,
              hotspots: [{ kind: 'url', href: 'http://example.test/', x, y, w, h }],
            },
          ],
        };
        const mark = programMark(join(dir, 'scene.png'), c.kind, view, c.limits, [
          x + Math.trunc(w / 2),
          y + Math.trunc(h / 2),
        ]);
        await withTour(dir, tour, {}, async ({ page }) => {
          await page.waitForSelector('canvas.bv-view[data-pan]');
          const [area] = await hotspotAreas(page);
          assert.ok(area, 'the hotspot is on show');
          assert.deepEqual([area.w, area.h], [w, h]);
          const at = { x: area.x + Math.trunc(w / 2), y: area.y + Math.trunc(h / 2) };
          assert.ok(
            Math.abs(at.x - mark.x) <= 1 && Math.abs(at.y - mark.y) <= 1,
            `at ${JSON.stringify(view)}: the page's hotspot at ${at.x}, ${at.y}, the program's mark at ${mark.x}, ${mark.y}`,
          );
        });
      }
    });
  }
});

/** The program's view after a drag from the centre by (dx, dy) held for ms. */
function programDrag(picture, limits, start, drag) {
  const out = join(mkdtempSync(join(tmpdir(), 'bv-view-')), 'view.ppm');
  folders.push(join(out, '..'));
  const l = limits;
  const printed = execFileSync(BVDRIVER, [
    'view',
    '--image',
    picture,
    '--kind',
    'sphere',
    '--size',
    `${VW}x${VH}`,
    '--pan',
    String(start.pan),
    '--tilt',
    String(start.tilt),
    '--fov',
    String(start.fov),
    `--limits=${l.panMin},${l.panMax},${l.tiltMin},${l.tiltMax},${l.fovMin},${l.fovMax}`,
    '--no-strip',
    '--drag',
    drag,
    '--out',
    out,
  ])
    .toString()
    .trim()
    .split(/\s+/)
    .map(Number);
  return { pan: printed[0], tilt: printed[1], fov: printed[2] };
}

/** Waits until the page has drawn `count` more animation frames. */
function animationFrames(page, count) {
  return page.evaluate(
    (n) =>
      new Promise((resolve) => {
        let left = n;
        const frame = () => {
          left -= 1;
          if (left <= 0) resolve();
          else requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
      }),
    count,
  );
}

describe('navigation', () => {
  const limits = { panMin: -30, panMax: 30, tiltMin: -20, tiltMax: 20, fovMin: 40, fovMax: 100 };
  const start = { pan: 0, tilt: 0, fov: 70 };
  let dir;
  let tour;

  before(async () => {
    dir = projectFolder({
      'scene.png': labelledGrid(2048, 1024),
      'next.png': labelledGrid(2048, 1024, 40),
    });
    tour = { viewer: VIEWER, scenes: [{ file: '.\\scene.png', kind: 0, ...start, limits }] };
  });

  // The same scene with a jump hotspot on the middle of its start view.
  const hotspotTour = () => ({
    viewer: VIEWER,
    scenes: [
      {
        ...tour.scenes[0],
        hotspots: [{ kind: 'scene', target: '.\\next.png', x: 1004, y: 497, w: 40, h: 30 }],
      },
      { file: '.\\next.png', kind: 0, loading: 0, pan: 0, tilt: 0, fov: 60 },
    ],
  });
  /** The middle of the first hotspot area on show, in page pixels. */
  const areaMiddle = (page) =>
    page.$eval('.bv-hotspot', (area) => {
      const r = area.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
  /** The reported field of view once the frames after the input are drawn. */
  const settledFov = async (page) => {
    await animationFrames(page, 3);
    return (await viewOf(page)).fov;
  };

  // One notch widens the view by a tenth: 70 -> 77.
  const notch = start.fov * 1.1;
  const wheels = [
    { name: 'one mouse notch', deltas: [100], check: (fov) => near(fov, notch, notch * 0.005) },
    {
      name: 'a touchpad scroll of 25 x 4 pixels, as much as one notch',
      deltas: Array(25).fill(4),
      check: (fov) => Math.abs(fov - notch) <= notch * 0.02,
    },
    {
      name: 'a slight touchpad pinch (ctrl + 20 x -1)',
      deltas: Array(20).fill(-1),
      ctrl: true,
      check: (fov) => fov < start.fov && fov >= start.fov * 0.75,
    },
    {
      name: 'a notch of three lines',
      lines: 3,
      check: (fov) => near(fov, notch, notch * 0.005),
    },
    {
      name: 'a notch in over a hotspot area',
      deltas: [-100],
      onHotspot: true,
      check: (fov) => near(fov, start.fov / 1.1, 0.5),
    },
  ];
  for (const row of wheels) {
    test(`the wheel zooms by its amount: ${row.name}`, async () => {
      await withTour(dir, hotspotTour(), {}, async ({ page }) => {
        await page.waitForSelector('canvas.bv-view[data-pan]');
        await page.waitForSelector('.bv-hotspot');
        const at = row.onHotspot
          ? await areaMiddle(page)
          : { x: VX + VW / 2 - 100, y: VY + VH / 2 + 80 };
        const cdp = await page.createCDPSession();
        if (row.lines) {
          // The protocol's wheel is in pixels; a line-mode wheel is what another browser's
          // mouse sends, given to the view as such an event.
          await page.evaluate(
            ({ x, y, lines }) =>
              document.elementFromPoint(x, y).dispatchEvent(
                new WheelEvent('wheel', {
                  deltaY: lines,
                  deltaMode: WheelEvent.DOM_DELTA_LINE,
                  clientX: x,
                  clientY: y,
                  bubbles: true,
                  cancelable: true,
                }),
              ),
            { ...at, lines: row.lines },
          );
        }
        for (const deltaY of row.deltas ?? []) {
          await cdp.send('Input.dispatchMouseEvent', {
            type: 'mouseWheel',
            x: at.x,
            y: at.y,
            deltaX: 0,
            deltaY,
            modifiers: row.ctrl ? 2 : 0,
          });
        }
        const fov = await settledFov(page);
        assert.ok(row.check(fov), `fov ${fov}`);
        const page_ = await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]);
        assert.deepEqual(page_, [0, 0, 1], 'the page neither scrolls nor zooms');
      });
    });
  }

  // Each drag is held until the view stands at the limit it runs into; the program's viewer
  // moves the same way for the same drag.
  const drags = [
    { name: 'right', dx: 120, dy: 0, key: 'pan', limit: limits.panMax },
    { name: 'left', dx: -120, dy: 0, key: 'pan', limit: limits.panMin },
    { name: 'up', dx: 0, dy: -100, key: 'tilt', limit: limits.tiltMax },
    { name: 'down', dx: 0, dy: 100, key: 'tilt', limit: limits.tiltMin },
  ];
  for (const d of drags) {
    test(`a drag ${d.name} moves the view as the program's does and stops at its limit`, async () => {
      const program = programDrag(join(dir, 'scene.png'), limits, start, `${d.dx},${d.dy},300`);
      const programSign = Math.sign(program[d.key] - start[d.key]);
      assert.notEqual(programSign, 0, 'the program moved');
      await withTour(dir, tour, {}, async ({ page }) => {
        await page.waitForSelector('canvas.bv-view[data-pan]');
        const cx = VX + VW / 2;
        const cy = VY + VH / 2;
        await page.mouse.move(cx, cy);
        await page.mouse.down();
        // Under five pixels the drag is no drag: the view stays.
        await page.mouse.move(cx + Math.sign(d.dx) * 4, cy + Math.sign(d.dy) * 4);
        await page.mouse.move(cx + d.dx, cy + d.dy, { steps: 4 });
        await page.waitForFunction(
          (key, limit) => {
            const value = Number(document.querySelector('canvas.bv-view').dataset[key]);
            return Math.abs(value - limit) < 0.01;
          },
          { polling: 50 },
          d.key,
          d.limit,
        );
        await page.mouse.up();
        const view = await viewOf(page);
        assert.equal(Math.sign(view[d.key] - start[d.key]), programSign);
        assert.ok(near(view[d.key], d.limit), `${d.key} ${view[d.key]} at ${d.limit}`);
      });
    });
  }

  test('the wheel zooms out and in within the field-of-view limits; a short move drags nothing', async () => {
    await withTour(dir, tour, {}, async ({ page }) => {
      await page.waitForSelector('canvas.bv-view[data-pan]');
      await page.mouse.move(VX + VW / 2, VY + VH / 2);
      // One notch at a time, each waited for, until the field of view stands at the limit.
      const zoomTo = async (deltaY, limit) => {
        for (let i = 0; i < 40; i += 1) {
          const fov = (await viewOf(page)).fov;
          if (near(fov, limit)) return fov;
          await page.mouse.wheel({ deltaY });
          const changed = await page.waitForFunction(
            (previous) => {
              const now = Number(document.querySelector('canvas.bv-view').dataset.fov);
              return now !== previous && now;
            },
            { polling: 50 },
            fov,
          );
          assert.equal(Math.sign((await changed.jsonValue()) - fov), Math.sign(deltaY));
        }
        return (await viewOf(page)).fov;
      };
      assert.ok(
        near(await zoomTo(100, limits.fovMax), limits.fovMax),
        'wheel down widens to the maximum',
      );
      assert.ok(
        near(await zoomTo(-100, limits.fovMin), limits.fovMin),
        'wheel up narrows to the minimum',
      );
      const before = await viewOf(page);
      await page.mouse.down();
      await page.mouse.move(VX + VW / 2 + 4, VY + VH / 2 - 4);
      await animationFrames(page, 10);
      const after = await viewOf(page);
      await page.mouse.up();
      assert.deepEqual(after, before);
    });
  });

  test('two fingers zoom within the field-of-view limits as their distance says; one finger pans', async () => {
    await withTour(dir, tour, { width: 360, height: 640, touch: true }, async ({ page }) => {
      await page.waitForSelector('canvas.bv-view[data-pan]');
      const cdp = await page.createCDPSession();
      const cx = VX + VW / 2;
      const cy = VY + VH / 2;
      /** Both fingers at the given distance either side of the viewer's middle. */
      const fingers = (type, half) =>
        cdp.send('Input.dispatchTouchEvent', {
          type,
          touchPoints:
            type === 'touchEnd'
              ? []
              : [
                  { x: cx - half, y: cy, id: 0 },
                  { x: cx + half, y: cy, id: 1 },
                ],
        });
      const fovNear = (fov) =>
        page.waitForFunction(
          (value) =>
            Math.abs(Number(document.querySelector('canvas.bv-view').dataset.fov) - value) < 0.05,
          { polling: 50 },
          fov,
        );
      // Spread from 40 to 60 pixels apart: the field of view in the ratio, 70 * 40 / 60; then far
      // apart, stopped at the minimum.
      await fingers('touchStart', 20);
      await fingers('touchMove', 25);
      await fingers('touchMove', 30);
      await fovNear((start.fov * 40) / 60);
      for (const half of [60, 100, 120]) await fingers('touchMove', half);
      await fovNear(limits.fovMin);
      await fingers('touchEnd');
      // Pinched from 240 to 160 pixels apart: 40 * 240 / 160; then close, stopped at the maximum.
      await fingers('touchStart', 120);
      await fingers('touchMove', 80);
      await fovNear((limits.fovMin * 240) / 160);
      for (const half of [50, 20, 10]) await fingers('touchMove', half);
      await fovNear(limits.fovMax);
      await fingers('touchEnd');
      const pinched = await viewOf(page);
      assert.ok(near(pinched.fov, limits.fovMax), `fov ${pinched.fov}`);
      assert.deepEqual(
        [pinched.pan, pinched.tilt],
        [start.pan, start.tilt],
        'the pinches pan nothing',
      );
      // One finger drags right, as the mouse does.
      const finger = (type, x) =>
        cdp.send('Input.dispatchTouchEvent', {
          type,
          touchPoints: type === 'touchEnd' ? [] : [{ x, y: cy, id: 0 }],
        });
      await finger('touchStart', cx);
      for (const dx of [10, 40, 80, 120]) await finger('touchMove', cx + dx);
      await page.waitForFunction(
        (limit) =>
          Math.abs(Number(document.querySelector('canvas.bv-view').dataset.pan) - limit) < 0.01,
        { polling: 50 },
        limits.panMax,
      );
      await finger('touchEnd');
      assert.ok(near((await viewOf(page)).fov, limits.fovMax), 'the drag zooms nothing');
    });
  });

  /**
   * Sends a touch event: a start or a move names every point down, an end the points it lifts
   * (none: all of them).
   */
  const touches = (cdp, type, points) =>
    cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map(([x, y, id]) => ({ x, y, id })),
    });

  test('a finger lifted of three leaves the pinch where the fingers put it', async () => {
    await withTour(dir, tour, { width: 360, height: 640, touch: true }, async ({ page }) => {
      await page.waitForSelector('canvas.bv-view[data-pan]');
      const cdp = await page.createCDPSession();
      const cx = VX + VW / 2;
      const cy = VY + VH / 2 - 60;
      await touches(cdp, 'touchStart', [[cx - 40, cy, 0]]);
      await touches(cdp, 'touchStart', [
        [cx - 40, cy, 0],
        [cx + 40, cy, 1],
      ]);
      // 80 -> 100 pixels apart: 70 * 80 / 100.
      await touches(cdp, 'touchMove', [
        [cx - 50, cy, 0],
        [cx + 50, cy, 1],
      ]);
      const pinched = await settledFov(page);
      assert.ok(near(pinched, (start.fov * 80) / 100, 0.1), `fov ${pinched}`);
      // A third finger far below the second, then the first lifts: the pair left is 200 apart.
      await touches(cdp, 'touchStart', [
        [cx - 50, cy, 0],
        [cx + 50, cy, 1],
        [cx + 50, cy + 200, 2],
      ]);
      await touches(cdp, 'touchEnd', [[cx - 50, cy, 0]]);
      await touches(cdp, 'touchMove', [
        [cx + 50, cy, 1],
        [cx + 50, cy + 201, 2],
      ]);
      const after = await settledFov(page);
      await touches(cdp, 'touchEnd', []);
      assert.ok(Math.abs(after - pinched) <= pinched * 0.03, `fov ${pinched} -> ${after}`);
    });
  });

  /** Records every scene change the canvas reports, in order, with the test's own marks. */
  const recordSceneChanges = (page) =>
    page.evaluate(() => {
      window.__changes = [];
      new MutationObserver((records) => {
        for (const { target } of records) {
          if (!target.matches('canvas.bv-view')) continue;
          const now = `scene ${target.dataset.scene}`;
          if (now !== 'scene 0' && window.__changes.at(-1) !== now) window.__changes.push(now);
        }
      }).observe(document.body, {
        attributes: true,
        subtree: true,
        attributeFilter: ['data-scene'],
      });
    });

  test('a mouse press on a hotspot moved past the dead zone runs nothing, a drag from it moves the view, a click after both jumps', async () => {
    await withTour(dir, hotspotTour(), {}, async ({ page }) => {
      await page.waitForSelector('canvas.bv-view[data-pan]');
      await page.waitForSelector('.bv-hotspot');
      await recordSceneChanges(page);
      const spot = await areaMiddle(page);
      // Out past the dead zone and back, released on the area: no tap.
      await page.mouse.move(spot.x, spot.y);
      await page.mouse.down();
      await page.mouse.move(spot.x + 8, spot.y, { steps: 2 });
      await page.mouse.move(spot.x, spot.y, { steps: 2 });
      await page.mouse.up();
      await settledFov(page);
      // A drag pressed on the area moves the view as one pressed beside it.
      const from = await areaMiddle(page);
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(from.x + 12, from.y, { steps: 3 });
      await page.waitForFunction(
        () => Number(document.querySelector('canvas.bv-view').dataset.pan) > 0.5,
        { polling: 50 },
      );
      await page.mouse.up();
      await settledFov(page);
      const moved = await areaMiddle(page);
      await page.evaluate(() => window.__changes.push('click'));
      await page.mouse.click(moved.x, moved.y);
      await page.waitForFunction(() => window.__changes.includes('scene 1'), { polling: 50 });
      assert.deepEqual(await page.evaluate(() => window.__changes), ['click', 'scene 1']);
    });
  });

  test('a finger on a hotspot pinches with one on the view, and the hotspot jumps only on a tap', async () => {
    await withTour(
      dir,
      hotspotTour(),
      { width: 360, height: 640, touch: true },
      async ({ page }) => {
        await page.waitForSelector('canvas.bv-view[data-pan]');
        await page.waitForSelector('.bv-hotspot');
        await recordSceneChanges(page);
        const spot = await areaMiddle(page);
        const cdp = await page.createCDPSession();
        await touches(cdp, 'touchStart', [[spot.x, spot.y, 0]]);
        await touches(cdp, 'touchStart', [
          [spot.x, spot.y, 0],
          [spot.x + 40, spot.y, 1],
        ]);
        for (const dx of [45, 50, 55, 60])
          await touches(cdp, 'touchMove', [
            [spot.x, spot.y, 0],
            [spot.x + dx, spot.y, 1],
          ]);
        const spread = await settledFov(page);
        await touches(cdp, 'touchEnd', [[spot.x + 60, spot.y, 1]]);
        await touches(cdp, 'touchEnd', []);
        await settledFov(page);
        assert.ok(near(spread, (start.fov * 40) / 60, 0.1), `fov ${spread}`);
        // The view zoomed about its middle; the area moved little. A tap on it now jumps.
        const moved = await areaMiddle(page);
        await page.evaluate(() => window.__changes.push('tap'));
        await touches(cdp, 'touchStart', [[moved.x, moved.y, 0]]);
        await touches(cdp, 'touchEnd', []);
        await page.waitForFunction(() => window.__changes.includes('scene 1'), { polling: 50 });
        assert.deepEqual(await page.evaluate(() => window.__changes), ['tap', 'scene 1']);
      },
    );
  });
});

describe('motion', () => {
  test('a scene with a speed pans by itself until a press; the arrow keys pan while held', async () => {
    const dir = projectFolder({ 'scene.png': labelledGrid(2048, 1024) });
    const tour = {
      viewer: VIEWER,
      scenes: [{ file: '.\\scene.png', kind: 0, pan: 0, tilt: 0, fov: 70, speed: 20 }],
    };
    await withTour(dir, tour, {}, async ({ page }) => {
      await page.waitForFunction(
        () => Number(document.querySelector('canvas.bv-view').dataset.pan) > 1,
        { polling: 50 },
      );
      await page.mouse.click(VX + 30, VY + 30);
      const pressed = await viewOf(page);
      await animationFrames(page, 10);
      assert.deepEqual(await viewOf(page), pressed, 'a press stops it');
      await page.keyboard.down('ArrowLeft');
      await page.waitForFunction(
        (pan) => Number(document.querySelector('canvas.bv-view').dataset.pan) < pan - 1,
        { polling: 50 },
        pressed.pan,
      );
      await page.keyboard.up('ArrowLeft');
      const released = await viewOf(page);
      await animationFrames(page, 10);
      assert.deepEqual(await viewOf(page), released, 'releasing the key stops it');
    });
  });

  test('a flat picture fitted to the viewer is not moved by drags or the wheel', async () => {
    const dir = projectFolder({ 'flat.png': labelledGrid(900, 700) });
    const tour = {
      viewer: VIEWER,
      scenes: [
        {
          file: '.\\flat.png',
          kind: 2,
          viewerOption: 0,
          limits: { panMin: 0, panMax: 900, tiltMin: 0, tiltMax: 700, fovMin: 50, fovMax: 200 },
        },
      ],
    };
    await withTour(dir, tour, {}, async ({ page }) => {
      await page.waitForSelector('canvas.bv-view[data-pan]');
      const start = await viewOf(page);
      await page.mouse.move(VX + VW / 2, VY + VH / 2);
      await page.mouse.down();
      await page.mouse.move(VX + VW / 2 + 100, VY + VH / 2 + 60, { steps: 4 });
      await animationFrames(page, 10);
      await page.mouse.up();
      await page.mouse.wheel({ deltaY: -100 });
      await animationFrames(page, 10);
      assert.deepEqual(await viewOf(page), start);
    });
  });
});

describe('scene hotspots', () => {
  let dir;
  // Two grids of different cells; the hotspots lie about the first scene's start view.
  const walk = {
    viewer: VIEWER,
    scenes: [
      {
        file: '.\\a.png',
        kind: 0,
        pan: 0,
        tilt: 0,
        fov: 70,
        hotspots: [
          {
            kind: 'scene',
            target: '.\\b.png',
            x: 950,
            y: 470,
            w: 40,
            h: 30,
            hint: 'On to the\nnext room',
          },
          {
            kind: 'url',
            href: 'http://example.test/page.html',
            targetCode: 2,
            x: 1060,
            y: 470,
            w: 40,
            h: 30,
          },
          { kind: 'url', href: 'javascript:alert(1)', targetCode: 0, x: 950, y: 560, w: 40, h: 30 },
          { kind: 'sound', target: '.\\tone.au', x: 1060, y: 560, w: 40, h: 30 },
          {
            kind: 'url',
            href: 'http://example.test/',
            visible: false,
            color: [0, 0, 255],
            x: 1005,
            y: 515,
            w: 30,
            h: 20,
          },
        ],
      },
      { file: '.\\b.png', kind: 0, loading: 0, pan: 90, tilt: 10, fov: 60 },
    ],
  };

  before(() => {
    dir = projectFolder({
      'a.png': labelledGrid(2048, 1024),
      'b.png': labelledGrid(2048, 1024, 40),
    });
    // One second of a 440 Hz tone, mono, 8 kHz, mu-law, made by
    // ffmpeg -f lavfi -i sine=frequency=440:duration=1 -ar 8000 -ac 1 -c:a pcm_mulaw -f au
    copyFileSync(new URL('./fixtures/tone-mulaw.au', import.meta.url), join(dir, 'tone.au'));
  });

  const hotspot = async (page, index) => (await page.$$('.bv-hotspot'))[index];

  // The next scene's transition effect: its loading mode 0, 1 or 2.
  const transitions = [
    ['fade', 0],
    ['zoom', 1],
    ['blinds', 2],
  ];
  for (const [effect, loading] of transitions) {
    test(`a jump hotspot shows the next scene at its start view through its ${effect} transition`, async () => {
      const tour = { ...walk, scenes: [walk.scenes[0], { ...walk.scenes[1], loading }] };
      await withTour(dir, tour, { clock: true }, async ({ page }) => {
        await page.evaluate(() => window.__clock.advance(16));
        await page.waitForSelector('canvas.bv-view[data-pan]');
        const before = await viewerPixels(page);
        await (await hotspot(page, 0)).click();
        await page.waitForSelector(`canvas.bv-view[data-transition="${effect}"]`);
        await page.evaluate(() => window.__clock.advance(500));
        const middle = await viewerPixels(page);
        assert.equal(await page.$eval('canvas.bv-view', (c) => c.dataset.percent), '50');
        await page.evaluate(() => window.__clock.advance(600));
        await page.waitForFunction(
          () => {
            window.__clock.advance(16);
            const canvas = document.querySelector('canvas.bv-view');
            return canvas.dataset.scene === '1' && !canvas.dataset.transition && canvas.dataset.pan;
          },
          { polling: 50 },
        );
        const afterwards = await viewerPixels(page);
        const view = await viewOf(page);
        assert.ok(
          near(view.pan, 90) && near(view.tilt, 10) && near(view.fov, 60),
          JSON.stringify(view),
        );
        assert.ok(meanDifference(middle, before) > 5, 'the middle frame is not the old scene');
        assert.ok(meanDifference(middle, afterwards) > 5, 'the middle frame is not the new scene');
        assert.ok(meanDifference(before, afterwards) > 5, 'the scenes differ');
      });
    });
  }

  test('a float hotspot shows only under the pointer; a hint shows while the pointer is over its area, on the lines the author wrote', async () => {
    await withTour(dir, walk, {}, async ({ page }) => {
      await page.waitForSelector('canvas.bv-view[data-pan]');
      const look = (index) =>
        page.$$eval(
          '.bv-hotspot',
          (areas, i) => ({
            border: getComputedStyle(areas[i]).borderTopColor,
            hint: areas[i].querySelector('.bv-hint')
              ? getComputedStyle(areas[i].querySelector('.bv-hint')).display
              : null,
            cursor: getComputedStyle(areas[i]).cursor,
          }),
          index,
        );
      assert.deepEqual(await look(0), {
        border: 'rgb(255, 0, 0)',
        hint: 'none',
        cursor: 'pointer',
      });
      assert.equal((await look(4)).border, 'rgba(0, 0, 0, 0)');
      await (await hotspot(page, 4)).hover();
      await page.waitForFunction(
        () =>
          getComputedStyle(document.querySelectorAll('.bv-hotspot')[4]).borderTopColor ===
          'rgb(0, 0, 255)',
        { polling: 50 },
      );
      await (await hotspot(page, 0)).hover();
      await page.waitForFunction(
        () => getComputedStyle(document.querySelector('.bv-hotspot .bv-hint')).display !== 'none',
        { polling: 50 },
      );
      // Published with its break escaped, shown on two lines (the rows its text lies on).
      const hint = await page.$eval('.bv-hotspot .bv-hint', (h) => {
        const range = document.createRange();
        range.selectNodeContents(h);
        return {
          text: h.textContent,
          rows: new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size,
        };
      });
      assert.match(hint.text, /^On to the\r?\nnext room$/);
      assert.equal(hint.rows, 2);
      assert.equal(
        (await look(4)).border,
        'rgba(0, 0, 0, 0)',
        'hidden again once the pointer left',
      );
    });
  });

  test('a web-link hotspot opens its address in its target; a javascript: one opens nothing', async () => {
    await withTour(dir, walk, {}, async ({ page, opened }) => {
      await page.waitForSelector('canvas.bv-view[data-pan]');
      // The javascript: link between two clicks on the web link: had it opened anything, it
      // would stand between the two records.
      await (await hotspot(page, 1)).click();
      await (await hotspot(page, 2)).click();
      await (await hotspot(page, 1)).click();
      while (opened.length < 2)
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
      const link = ['http://example.test/page.html', '_self', 'noopener'];
      assert.deepEqual(opened, [link, link]);
      assert.equal(await messageOf(page), '');
    });
  });

  test('a sound hotspot plays its mu-law .au file once the visitor has clicked', async () => {
    await withTour(dir, walk, {}, async ({ page }) => {
      await page.waitForSelector('canvas.bv-view[data-pan]');
      assert.equal(
        await page.evaluate(() => window.__audio.contexts.length),
        0,
        'no audio before a gesture',
      );
      await (await hotspot(page, 3)).click();
      await page.waitForFunction(() => window.__audio.started.length > 0, { polling: 50 });
      const buffer = await page.evaluate(() => {
        const b = window.__audio.started[0];
        return {
          rate: b.sampleRate,
          length: b.length,
          samples: [...b.getChannelData(0).slice(100, 140)],
        };
      });
      assert.deepEqual({ rate: buffer.rate, length: buffer.length }, { rate: 8000, length: 8000 });
      // The file's own samples, a 440 Hz tone, not silence or noise.
      const file = decodeAu(new Uint8Array(readFileSync(join(dir, 'tone.au'))));
      assert.deepEqual(buffer.samples, [...file.channels[0].slice(100, 140)]);
      assert.ok(Math.max(...buffer.samples) > 0.1);
      const start = await page.evaluate(() => window.__audio.contexts[0].currentTime);
      await page.waitForFunction(
        (t) => window.__audio.contexts[0].currentTime > t + 0.1,
        { polling: 50 },
        start,
      );
      assert.equal(await page.evaluate(() => window.__audio.contexts[0].state), 'running');
    });
  });
});

/** The program's player at path times: [scene, pan, tilt, fov, state] per time. */
function programPathViews(project, row, times) {
  const out = execFileSync(
    BVDRIVER,
    ['path-views', project, String(row), '--at', times.join(',')],
    {
      env: { ...process.env, BV_PROGRAM_DIR: PROGRAM_DIR },
      encoding: 'utf8',
    },
  );
  return out
    .trim()
    .split('\n')
    .map((line) => line.split(' ').map(Number));
}

const turn = (degrees) => (((degrees % 360) + 540) % 360) - 180;

// Paths over the scenes a, b and c; frame times in whole seconds. The page's clock is the
// test's: each sample moves it 250 ms and reads the view off the canvas.
const PATH_CASES = [
  {
    name: 'two frames in one scene, looping',
    loop: true,
    frames: [
      ['a', 1, -20, 0, 90, true],
      ['a', 3, 40, 10, 60, true],
    ],
  },
  {
    name: 'across two scenes',
    loop: false,
    frames: [
      ['a', 1, 0, 0, 80, true],
      ['a', 3, 30, 0, 80, true],
      ['b', 5, -40, 5, 70, false],
      ['b', 9, -80, 5, 50, false],
    ],
  },
  // A gap longer than the transition before the last scene: the last scene holds to the end.
  {
    name: 'across three scenes ending in the third, looping',
    loop: true,
    frames: [
      ['a', 1, 0, 0, 80, true],
      ['a', 3, 30, 0, 80, true],
      ['b', 4, 10, 0, 70, true],
      ['c', 12, 50, 0, 60, true],
    ],
  },
  {
    name: 'across three scenes ending in the third',
    loop: false,
    frames: [
      ['a', 1, 0, 0, 80, true],
      ['b', 2, 10, 0, 70, true],
      ['b', 3, 20, 0, 70, true],
      ['c', 10, 50, 0, 60, true],
    ],
  },
  // Every scene's transition a zoom (loading mode 1): the old view narrows while the change runs.
  {
    name: 'across two scenes through a zoom',
    loop: false,
    loading: 1,
    frames: [
      ['a', 1, 0, 0, 80, true],
      ['a', 3, 30, 0, 80, true],
      ['b', 5, -40, 5, 70, false],
      ['b', 9, -80, 5, 50, false],
    ],
  },
];

describe("the tour's own sounds", () => {
  test("a scene's sound and its playing path's sound start at the visitor's first key and play", async () => {
    const dir = projectFolder({ 'a.png': labelledGrid(1024, 512) });
    const tone = readFileSync(new URL('./fixtures/tone-mulaw.au', import.meta.url));
    writeFileSync(join(dir, 'tone.au'), tone);
    // The same tone cut to half its 8000 samples, so the two sounds tell apart by length.
    const offset = tone.readUInt32BE(4);
    const half = Buffer.concat([tone.subarray(0, offset), tone.subarray(offset, offset + 4000)]);
    half.writeUInt32BE(4000, 8);
    writeFileSync(join(dir, 'half.au'), half);
    const tour = {
      viewer: VIEWER,
      scenes: [{ file: '.\\a.png', kind: 0, sound: '.\\tone.au' }],
      paths: [
        {
          name: 'Walk',
          loop: true,
          autoplay: true,
          sound: '.\\half.au',
          frames: [
            { time: 1, pan: 0, tilt: 0, fov: 90, direction: true, file: '.\\a.png' },
            { time: 30, pan: 40, tilt: 0, fov: 90, direction: true, file: '.\\a.png' },
          ],
        },
      ],
      defaultPath: 'Walk',
    };
    await withTour(dir, tour, {}, async ({ page }) => {
      await page.waitForSelector('canvas.bv-view[data-path]');
      assert.equal(
        await page.evaluate(() => window.__audio.contexts.length),
        0,
        'no audio before a gesture',
      );
      await page.keyboard.press('Shift');
      await page.waitForFunction(() => window.__audio.started.length >= 2, { polling: 50 });
      const lengths = await page.evaluate(() =>
        window.__audio.started.map((b) => b.length).sort((a, b) => a - b),
      );
      assert.deepEqual(lengths, [4000, 8000]);
      const start = await page.evaluate(() => window.__audio.contexts[0].currentTime);
      await page.waitForFunction(
        (t) => window.__audio.contexts[0].currentTime > t + 0.1,
        { polling: 50 },
        start,
      );
      assert.ok(await page.$('canvas.bv-view[data-path]'), 'the key did not stop the path');
    });
  });
});

describe("tour paths against the program's player", () => {
  for (const { name, loop, frames, loading = 0 } of PATH_CASES) {
    test(`${name}: scene and view at every moment as bvdriver path-views gives them`, async () => {
      const dir = projectFolder({
        'a.png': labelledGrid(1024, 512),
        'b.png': labelledGrid(1024, 512, 40),
        'c.png': labelledGrid(1024, 512, 24),
      });
      const files = ['a', 'b', 'c'];
      const tour = {
        viewer: VIEWER,
        scenes: files.map((f) => ({ file: `.\\${f}.png`, kind: 0, loading })),
        paths: [
          {
            name: 'Walk',
            loop,
            autoplay: true,
            frames: frames.map(([f, time, pan, tilt, fov, direction]) => ({
              time,
              pan,
              tilt,
              fov,
              direction,
              file: `.\\${f}.png`,
            })),
          },
        ],
        defaultPath: 'Walk',
      };
      await withTour(dir, tour, { clock: true }, async ({ page }) => {
        const first = frames[0][1] * 1000;
        const last = frames[frames.length - 1][1] * 1000;
        // After the first round a looping path begins again a second before its first frame
        // when it ended in another scene: that second is the change back.
        const offset = frames[0][0] === frames[frames.length - 1][0] ? first : first - 1000;
        const round = last - offset;
        // The path starts at the first frame the clock runs (16 ms) on its first keyframe.
        const pathTimeAt = (clock) => {
          let t = first + clock - 16;
          if (loop && t > last) {
            t = offset + (t - last);
            while (t > last) t -= round;
          }
          return Math.max(t, first);
        };
        const span = loop ? last - first + round + 2000 : last - first + 2000;
        const clocks = [];
        for (let clock = 16; clock <= 16 + span; clock += 250) clocks.push(clock);
        const project = join(dir, 'tour.vtp');
        // The path list's first row is the slide show.
        const program = programPathViews(project, 1, clocks.map(pathTimeAt));
        await page.evaluate(() => window.__clock.advance(16));
        const names = ['a.png', 'b.png', 'c.png'];
        let now = 16;
        const wrong = [];
        const effects = new Set();
        for (const [i, clock] of clocks.entries()) {
          if (clock > now) await page.evaluate((step) => window.__clock.advance(step), clock - now);
          now = clock;
          await page.waitForSelector('canvas.bv-view:not([data-path-change])');
          effects.add(
            await page.$eval('canvas.bv-view', (canvas) => canvas.dataset.transition ?? ''),
          );
          const shown = await viewOf(page);
          const [scene, pan, tilt, fov] = program[i];
          const ok =
            shown.scene === scene &&
            near(turn(shown.pan - pan), 0) &&
            near(shown.tilt, tilt) &&
            near(shown.fov, fov);
          if (!ok) {
            wrong.push(
              `path time ${pathTimeAt(clock)}: page ${names[shown.scene]} ${shown.pan} ${shown.tilt} ${shown.fov},` +
                ` program ${names[scene]} ${pan} ${tilt} ${fov}`,
            );
          }
        }
        assert.deepEqual(wrong, []);
        // The samples met the scenes' own transition while it ran.
        if (new Set(frames.map(([f]) => f)).size > 1)
          assert.ok(effects.has(['fade', 'zoom', 'blinds'][loading]), [...effects].join());
        if (loop)
          assert.ok(await page.$('canvas.bv-view[data-path]'), 'a looping path still plays');
        else assert.equal(await page.$('canvas.bv-view[data-path]'), null, 'the path ended');
      });
    });
  }

  test('a click on the view stops a playing path and the view stays', async () => {
    const dir = projectFolder({ 'a.png': labelledGrid(2048, 1024) });
    const tour = {
      viewer: VIEWER,
      scenes: [{ file: '.\\a.png', kind: 0, pan: 0, tilt: 0, fov: 70 }],
      paths: [
        {
          name: 'Walk',
          loop: true,
          autoplay: true,
          frames: [
            { time: 1, pan: -20, tilt: 0, fov: 90, direction: true, file: '.\\a.png' },
            { time: 5, pan: 40, tilt: 10, fov: 60, direction: true, file: '.\\a.png' },
          ],
        },
      ],
      defaultPath: 'Walk',
    };
    await withTour(dir, tour, { clock: true }, async ({ page }) => {
      await page.evaluate(() => window.__clock.advance(1016));
      const moving = await viewOf(page);
      await page.evaluate(() => window.__clock.advance(500));
      assert.ok(!near((await viewOf(page)).pan, moving.pan), 'the path moves the view');
      await page.mouse.click(VX + 20, VY + 20);
      await page.waitForSelector('canvas.bv-view:not([data-path])');
      const stopped = await viewOf(page);
      await page.evaluate(() => window.__clock.advance(1000));
      assert.deepEqual(await viewOf(page), stopped);
    });
  });
});

describe('a lost drawing context', () => {
  const limits = { panMin: -180, panMax: 180, tiltMin: -90, tiltMax: 90, fovMin: 10, fovMax: 120 };
  const a = { pan: 20, tilt: 5, fov: 70 };
  const b = { pan: 90, tilt: 10, fov: 60 };
  const tour = {
    viewer: VIEWER,
    scenes: [
      {
        file: '.\\a.png',
        kind: 0,
        ...a,
        hotspots: [{ kind: 'scene', target: '.\\b.png', x: 1100, y: 470, w: 40, h: 30 }],
      },
      { file: '.\\b.png', kind: 0, loading: 0, ...b },
    ],
  };

  /** Waits until the canvas's mark of its context is `state` (absent: ''), running frames. */
  const contextState = (page, state) =>
    page.waitForFunction(
      (wanted) => {
        window.__clock.advance(16);
        const canvas = document.querySelector('canvas.bv-view');
        return (canvas.dataset.context ?? '') === wanted && !canvas.dataset.transition;
      },
      { polling: 50 },
      state,
    );

  test('taken away and given back, the view is drawn as before, and a fade after it blends both scenes', async () => {
    const dir = projectFolder({
      'a.png': labelledGrid(2048, 1024),
      'b.png': labelledGrid(2048, 1024, 40),
    });
    const programA = programView(join(dir, 'a.png'), 'sphere', a, limits);
    const programB = programView(join(dir, 'b.png'), 'sphere', b, limits);
    await withTour(dir, tour, { clock: true }, async ({ page }) => {
      await page.evaluate(() => window.__clock.advance(16));
      await page.waitForSelector('canvas.bv-view[data-pan]');
      const masked = insideAny(await hotspotAreas(page));
      assert.ok(meanDifference(await viewerPixels(page), programA, masked) <= 3, 'before');

      await page.evaluate(() => {
        const gl = document.querySelector('canvas.bv-view').getContext('webgl2');
        window.__lose = gl.getExtension('WEBGL_lose_context');
        window.__lose.loseContext();
      });
      await contextState(page, 'lost');
      // Said inside the viewer, over nothing else of the window.
      const rectOf = (selector) =>
        page.$eval(selector, (element) => {
          const r = element.getBoundingClientRect();
          const text = element.textContent;
          return { x: r.left, y: r.top, right: r.right, bottom: r.bottom, text };
        });
      const notice = await rectOf('.bv-viewer .bv-notice');
      const viewer = await rectOf('.bv-viewer');
      assert.ok(notice && notice.text.length > 0, 'the viewer says its drawing is lost');
      assert.ok(
        notice.x >= viewer.x &&
          notice.y >= viewer.y &&
          notice.right <= viewer.right &&
          notice.bottom <= viewer.bottom,
        `the notice ${JSON.stringify(notice)} inside the viewer ${JSON.stringify(viewer)}`,
      );

      await page.evaluate(() => window.__lose.restoreContext());
      await contextState(page, '');
      assert.equal(await page.$('.bv-viewer .bv-notice'), null, 'the notice is gone');
      const restored = await viewerPixels(page);
      const difference = meanDifference(restored, programA, masked);
      assert.ok(difference <= 3, `after the restore: mean difference ${difference.toFixed(2)}`);

      // The fade's frames and program are the restored context's: half way it is both scenes
      // half and half.
      await (await page.$('.bv-hotspot')).click();
      await page.waitForSelector('canvas.bv-view[data-transition="fade"]');
      await page.evaluate(() => window.__clock.advance(500));
      assert.equal(await page.$eval('canvas.bv-view', (c) => c.dataset.percent), '50');
      const middle = await viewerPixels(page);
      const half = {
        ...programA,
        rgb: programA.rgb.map((value, i) => (value + programB.rgb[i]) / 2),
      };
      const blended = meanDifference(middle, half, masked);
      assert.ok(blended <= 4, `half way: mean difference ${blended.toFixed(2)} from the blend`);
      await page.evaluate(() => window.__clock.advance(600));
      await contextState(page, '');
      await page.waitForFunction(() => {
        window.__clock.advance(16);
        return document.querySelector('canvas.bv-view').dataset.scene === '1';
      });
      const after = meanDifference(await viewerPixels(page), programB);
      assert.ok(after <= 3, `after the fade: mean difference ${after.toFixed(2)}`);
    });
  });
});

describe('a dense screen', () => {
  const cases = [
    {
      kind: 'sphere',
      code: 0,
      picture: labelledGrid(2048, 1024),
      view: { pan: 30, tilt: 20, fov: 50 },
      limits: { panMin: -180, panMax: 180, tiltMin: -90, tiltMax: 90, fovMin: 10, fovMax: 120 },
    },
    {
      kind: 'flat',
      code: 2,
      picture: labelledGrid(900, 700),
      view: { pan: 300, tilt: 200, fov: 160 },
      limits: { panMin: 0, panMax: 900, tiltMin: 0, tiltMax: 700, fovMin: 50, fovMax: 160 },
    },
  ];
  for (const c of cases) {
    test(`a ${c.kind} scene on a screen of two device pixels a pixel is drawn at them, its view unchanged`, async () => {
      const dir = projectFolder({ 'scene.png': c.picture });
      const tour = {
        viewer: VIEWER,
        scenes: [{ file: '.\\scene.png', kind: c.code, ...c.view, limits: c.limits }],
      };
      const picture = join(dir, 'scene.png');
      const single = programView(picture, c.kind, c.view, c.limits);
      const double = programView(picture, c.kind, c.view, c.limits, [], [2 * VW, 2 * VH]);
      assert.deepEqual(double.view, single.view, 'the program shows the same view at both sizes');
      await withTour(dir, tour, { scale: 2 }, async ({ page }) => {
        await page.waitForSelector('canvas.bv-view[data-pan]');
        const canvas = () =>
          page.$eval('canvas.bv-view', (element) => {
            const r = element.getBoundingClientRect();
            return [element.width, element.height, r.width, r.height];
          });
        assert.deepEqual(await canvas(), [2 * VW, 2 * VH, VW, VH]);
        const view = await viewOf(page);
        for (const key of ['pan', 'tilt', 'fov'])
          assert.ok(near(view[key], single.view[key]), `${key} ${view[key]}`);
        const shown = await viewerPixels(page);
        assert.deepEqual([shown.width, shown.height], [2 * VW, 2 * VH]);
        const difference = meanDifference(shown, double);
        assert.ok(difference <= 3, `mean difference ${difference.toFixed(2)}`);
      });
    });
  }
});

describe('Encrypt', () => {
  test('a tour published with Encrypt shows the same pixels, a .jpeg scene among its pictures', async () => {
    const dir = projectFolder({});
    writeFileSync(join(dir, 'grid.bmp'), encodeBmp(labelledGrid(2048, 1024)));
    execFileSync(BVDRIVER, ['convert', join(dir, 'grid.bmp'), join(dir, 'grid.jpeg'), '95']);
    const tour = (encrypt) => ({
      viewer: VIEWER,
      encrypt,
      scenes: [{ file: '.\\grid.jpeg', kind: 0, pan: 20, tilt: 10, fov: 50 }],
    });
    const shots = [];
    for (const encrypt of [false, true]) {
      const { page, errors, server, out } = await playTour(dir, tour(encrypt));
      try {
        const stored = readFileSync(join(out, 'Scene', 'grid.jpeg'));
        assert.equal(
          stored[0] === 0xff && stored[1] === 0xd8,
          !encrypt,
          'scrambled only with Encrypt',
        );
        assert.equal(await tourState(page), 'ready', await messageOf(page));
        await page.waitForSelector('canvas.bv-view[data-pan]');
        shots.push(await viewerPixels(page));
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
        await server.close();
      }
    }
    assert.equal(meanDifference(shots[0], shots[1]), 0);
    const program = programView(
      join(dir, 'grid.jpeg'),
      'sphere',
      { pan: 20, tilt: 10, fov: 50 },
      { panMin: -180, panMax: 180, tiltMin: -90, tiltMax: 90, fovMin: 10, fovMax: 120 },
    );
    assert.ok(meanDifference(shots[1], program) <= 3);
  });
});

describe('bad input', () => {
  let dir;
  const tour = {
    viewer: VIEWER,
    scenes: [
      {
        file: '.\\a.png',
        kind: 0,
        pan: 0,
        tilt: 0,
        fov: 70,
        hotspots: [
          { kind: 'scene', target: '.\\b.png', x: 950, y: 470, w: 40, h: 30 },
          { kind: 'scene', target: '.\\c.png', x: 1060, y: 470, w: 40, h: 30 },
        ],
      },
      { file: '.\\b.png', kind: 0 },
      { file: '.\\c.png', kind: 0, pan: 45 },
    ],
  };

  before(() => {
    dir = projectFolder({
      'a.png': labelledGrid(2048, 1024),
      'b.png': labelledGrid(1024, 512),
      'c.png': labelledGrid(2048, 1024, 40),
    });
  });

  async function withBrokenTour(prepare, check) {
    const out = publishTour(dir, tour);
    prepare(out);
    const server = await serve(out);
    const { page, errors } = await openPage(browser, server.url + APPLET_PAGE);
    try {
      await check(page);
      assert.deepEqual(errors, []);
      assert.ok(
        server.requests.every((path) => !path.includes('..')),
        server.requests.join(' '),
      );
    } finally {
      await page.close();
      await server.close();
    }
  }

  const hotspot = async (page, index) => (await page.$$('.bv-hotspot'))[index];

  const refusedScenes = [
    {
      name: 'a missing scene picture is reported and the other scenes still play',
      spoil: (out) => rmSync(join(out, 'Scene', 'b.png')),
      message: /Scene\/b\.png/,
    },
    {
      name: 'a scene picture declaring 16384 x 16384 pixels is refused with its message, undecoded, and the other scenes still play',
      spoil: (out) => writeFileSync(join(out, 'Scene', 'b.png'), flatPng(16384, 16384)),
      message: /Scene\/b\.png.*too large.*16384 x 16384/,
    },
  ];
  for (const { name, spoil, message } of refusedScenes) {
    test(name, () =>
      withBrokenTour(spoil, async (page) => {
        assert.equal(await tourState(page), 'ready');
        await page.waitForSelector('canvas.bv-view[data-pan]');
        await (await hotspot(page, 0)).click();
        await page.waitForSelector('.bv-message');
        assert.match(await messageOf(page), message);
        assert.equal((await viewOf(page)).scene, 0);
        await (await hotspot(page, 1)).click();
        await page.waitForFunction(
          () => {
            const canvas = document.querySelector('canvas.bv-view');
            return canvas.dataset.scene === '2' && !canvas.dataset.transition;
          },
          { polling: 50 },
        );
        assert.ok(near((await viewOf(page)).pan, 45));
      }),
    );
  }

  test('a truncated skin archive is reported in the viewer area', () =>
    withBrokenTour(
      (out) => {
        const path = join(out, 'Skin_tour.zip');
        const bytes = readFileSync(path);
        writeFileSync(path, bytes.subarray(0, Math.floor(bytes.length / 2)));
      },
      async (page) => {
        assert.equal(await tourState(page), 'message');
        assert.match(await messageOf(page), /archive/i);
      },
    ));

  test('NaN, infinite and huge numbers are reported and the scene shows at safe values', () =>
    withBrokenTour(
      (out) =>
        editConfig(out, {
          's0.pan': 'NaN',
          's0.fov': '1e400',
          's0.tiltmax': '99999999999',
          's0.fovmin': '-inf',
        }),
      async (page) => {
        assert.equal(await tourState(page), 'ready');
        await page.waitForSelector('canvas.bv-view[data-pan]');
        assert.match(await messageOf(page), /s0\.(pan|fov|tiltmax|fovmin)/);
        const view = await viewOf(page);
        assert.ok([view.pan, view.tilt, view.fov].every(Number.isFinite), JSON.stringify(view));
      },
    ));

  test('an unknown action is reported when its hotspot is clicked, and the tour goes on', () =>
    withBrokenTour(
      (out) => editConfig(out, { 's0.hs0.action': 'dance(3)' }),
      async (page) => {
        assert.equal(await tourState(page), 'ready');
        await page.waitForSelector('canvas.bv-view[data-pan]');
        await (await hotspot(page, 0)).click();
        await page.waitForSelector('.bv-message');
        assert.match(await messageOf(page), /dance/);
        await (await hotspot(page, 1)).click();
        await page.waitForFunction(
          () => document.querySelector('canvas.bv-view').dataset.scene === '2',
          { polling: 50 },
        );
      },
    ));
});

describe('actions', () => {
  let dir;
  // Three scenes; the first holds one hotspot whose action each case writes into the
  // configuration text, as a skin control would fire it.
  const tour = {
    viewer: VIEWER,
    scenes: [
      {
        file: '.\\a.png',
        kind: 0,
        pan: 0,
        tilt: 0,
        fov: 70,
        hotspots: [{ kind: 'scene', target: '.\\b.png', x: 1000, y: 500, w: 40, h: 30 }],
      },
      { file: '.\\b.png', kind: 0, pan: 10 },
      { file: '.\\c.png', kind: 0, pan: -10 },
    ],
  };

  before(() => {
    dir = projectFolder({
      'a.png': labelledGrid(2048, 1024),
      'b.png': labelledGrid(2048, 1024, 40),
      'c.png': labelledGrid(2048, 1024, 50),
    });
  });

  const cases = [
    { action: 'nextscene', scene: 1, pan: 10 },
    // Before the first scene comes the last.
    { action: 'previousscene', scene: 2, pan: -10 },
    { action: 'playpano(2)', scene: 2, pan: -10 },
    { action: 'playpano(-1)', scene: 0, pan: 0 },
    { action: 'autopanatrate(20, 0, 0)', scene: 0, moves: 1 },
    { action: 'autopanatrate(-20, 0, 0)', scene: 0, moves: -1 },
  ];
  for (const c of cases) {
    test(`${c.action} ${c.moves ? 'pans the view' : `shows scene ${c.scene}`}`, async () => {
      const out = publishTour(dir, tour);
      editConfig(out, { 's0.hs0.action': c.action });
      const server = await serve(out);
      const { page, errors } = await openPage(browser, server.url + APPLET_PAGE);
      try {
        assert.equal(await tourState(page), 'ready', await messageOf(page));
        await page.waitForSelector('canvas.bv-view[data-pan]');
        await (await page.$('.bv-hotspot')).click();
        if (c.moves) {
          await page.waitForFunction(
            (sign) => Number(document.querySelector('canvas.bv-view').dataset.pan) * sign > 1,
            { polling: 50 },
            c.moves,
          );
          // A stop from the keyboard's focus loss ends it.
          await page.$eval('canvas.bv-view', (canvas) => {
            canvas.focus();
            canvas.blur();
          });
          const stopped = await viewOf(page);
          await animationFrames(page, 10);
          assert.deepEqual(await viewOf(page), stopped);
        } else {
          await page.waitForFunction(
            (scene) => {
              const canvas = document.querySelector('canvas.bv-view');
              return canvas.dataset.scene === String(scene) && !canvas.dataset.transition;
            },
            { polling: 50 },
            c.scene,
          );
          await animationFrames(page, 2);
          assert.ok(near((await viewOf(page)).pan, c.pan));
        }
        assert.equal(await messageOf(page), '');
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
        await server.close();
      }
    });
  }
});

describe('browser limits', () => {
  const limits = { panMin: -180, panMax: 180, tiltMin: -90, tiltMax: 90, fovMin: 10, fovMax: 120 };
  const view = { pan: 30, tilt: 20, fov: 50 };

  // Each case changes what the browser offers before the page's scripts run.
  async function playWith(dir, tour, change, arg) {
    const out = publishTour(dir, tour);
    const server = await serve(out);
    const page = await browser.newPage();
    page.setDefaultTimeout(WAIT_MS);
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.setViewport({ width: 640, height: 480, deviceScaleFactor: 1 });
    await page.evaluateOnNewDocument(change, arg);
    await page.goto(server.url + APPLET_PAGE);
    return { page, errors, server };
  }

  test('a picture beyond the texture size limit is shown reduced, not refused', async () => {
    const dir = projectFolder({ 'scene.png': labelledGrid(2048, 1024) });
    const tour = { viewer: VIEWER, scenes: [{ file: '.\\scene.png', kind: 0, ...view, limits }] };
    const { page, errors, server } = await playWith(
      dir,
      tour,
      (size) => {
        const get = WebGL2RenderingContext.prototype.getParameter;
        WebGL2RenderingContext.prototype.getParameter = function getParameter(name) {
          return name === this.MAX_TEXTURE_SIZE ? size : get.call(this, name);
        };
      },
      1024,
    );
    try {
      assert.equal(await tourState(page), 'ready', await messageOf(page));
      await page.waitForSelector('canvas.bv-view[data-pan]');
      const shown = await viewerPixels(page);
      const expected = programView(join(dir, 'scene.png'), 'sphere', view, limits);
      // Half the picture's pixels, magnified: blurred, but the same view.
      const difference = meanDifference(shown, expected);
      assert.ok(difference <= 12, `mean difference ${difference.toFixed(2)}`);
      const off = programView(
        join(dir, 'scene.png'),
        'sphere',
        { ...view, pan: view.pan + 3 },
        limits,
      );
      assert.ok(
        meanDifference(shown, off) > difference + 5,
        'closer to its own view than to a shifted one',
      );
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });

  test("a scene's first frame is drawn before its mipmap chain is built, and drawn again from the chain", async () => {
    const dir = projectFolder({ 'scene.png': labelledGrid(2048, 1024) });
    // Zoomed out far enough that the view samples a reduction of the picture.
    const wide = { pan: 30, tilt: 20, fov: 120 };
    const tour = { viewer: VIEWER, scenes: [{ file: '.\\scene.png', kind: 0, ...wide, limits }] };
    const { page, errors, server } = await playWith(dir, tour, () => {
      // Each chain built: whether the canvas had reported a drawn view by then, and the draws.
      window.__chains = [];
      window.__draws = 0;
      const generate = WebGL2RenderingContext.prototype.generateMipmap;
      WebGL2RenderingContext.prototype.generateMipmap = function generateMipmap(target) {
        const canvas = document.querySelector('canvas.bv-view');
        window.__chains.push({ drawn: !!canvas?.dataset.pan, draws: window.__draws });
        return generate.call(this, target);
      };
      const drawArrays = WebGL2RenderingContext.prototype.drawArrays;
      WebGL2RenderingContext.prototype.drawArrays = function (...args) {
        window.__draws += 1;
        return drawArrays.apply(this, args);
      };
    });
    try {
      assert.equal(await tourState(page), 'ready', await messageOf(page));
      await page.waitForFunction(() => window.__chains.length > 0, { polling: 50 });
      await page.waitForFunction(() => window.__draws > window.__chains[0].draws, { polling: 50 });
      const chains = await page.evaluate(() => window.__chains);
      assert.equal(chains.length, 1, JSON.stringify(chains));
      assert.ok(chains[0].drawn && chains[0].draws > 0, 'the first frame came before the chain');
      const shown = await viewerPixels(page);
      const expected = programView(join(dir, 'scene.png'), 'sphere', wide, limits);
      // Near the program's view of the same wide view.
      const difference = meanDifference(shown, expected);
      assert.ok(difference <= 6, `mean difference ${difference.toFixed(2)}`);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });

  test("the first scene's picture is asked for before the viewer's programs are made", async () => {
    const dir = projectFolder({ 'scene.png': labelledGrid(512, 256) });
    const tour = { viewer: VIEWER, scenes: [{ file: '.\\scene.png', kind: 0, ...view, limits }] };
    const { page, errors, server } = await playWith(dir, tour, () => {
      // What the page did, in order: each address fetched and each program linked.
      window.__steps = [];
      const fetchOf = window.fetch;
      window.fetch = (address, ...rest) => {
        window.__steps.push(`fetch ${String(address).split('/').pop()}`);
        return fetchOf(address, ...rest);
      };
      const link = WebGL2RenderingContext.prototype.linkProgram;
      WebGL2RenderingContext.prototype.linkProgram = function linkProgram(program) {
        window.__steps.push('link');
        return link.call(this, program);
      };
    });
    try {
      assert.equal(await tourState(page), 'ready', await messageOf(page));
      await page.waitForSelector('canvas.bv-view[data-pan]');
      const steps = await page.evaluate(() => window.__steps);
      const picture = steps.indexOf('fetch scene.png');
      assert.ok(picture >= 0 && steps.includes('link'), steps.join(', '));
      assert.ok(picture < steps.indexOf('link'), steps.join(', '));
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });

  test('without WebGL2 the viewer area says so, and the tour starts without it', async () => {
    const dir = projectFolder({ 'scene.png': labelledGrid(512, 256) });
    const tour = { viewer: VIEWER, scenes: [{ file: '.\\scene.png', kind: 0 }] };
    const { page, errors, server } = await playWith(dir, tour, () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function getContext(kind, ...rest) {
        return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
      };
    });
    try {
      assert.equal(await tourState(page), 'ready');
      assert.match(await page.$eval('.bv-viewer .bv-message', (m) => m.textContent), /WebGL 2/);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });
});

describe('where it plays', () => {
  test('opened as a local file, the tour says how to serve it', async () => {
    const dir = projectFolder({ 'a.png': labelledGrid(512, 256) });
    const out = publishTour(dir, { viewer: VIEWER, scenes: [{ file: '.\\a.png', kind: 0 }] });
    const { page, errors } = await openPage(browser, pathToFileURL(join(out, APPLET_PAGE)).href);
    try {
      assert.equal(await tourState(page), 'message');
      assert.match(await messageOf(page), /python3 -m http\.server/);
      assert.equal(await page.$('canvas.bv-view'), null);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
});
