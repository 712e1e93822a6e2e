// The skin in a real browser: a tour whose skin holds every control kind, published by the
// program's publisher, laid out by the runtime's skin over a stand-in viewer, and compared
// with the skin page's own drawing (`bvdriver skin-draw --project`), as are the publisher's own
// fixture projects; then what each control does when clicked, and a skin text with bad values.
// Every page must end without a page error.
//
//   BVDRIVER=... BV_PROGRAM_DIR=... node --test test/browser/skin.test.mjs

import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { WAIT_MS, launch, messageOf, openPage, serve, tourState } from './support/browser.mjs';
import {
  decodePng,
  encodePng,
  labelledGrid,
  meanDifference,
  readPpm,
} from './support/pictures.mjs';
import { publishFixtureTour } from './support/fixturetours.mjs';
import { openSkin } from './support/skinpage.mjs';
import {
  VIEWER,
  WINDOW,
  button,
  framedPicture,
  publishSkinTour,
  skinControls,
  skinDrawing,
} from './support/skintour.mjs';
import { APPLET_PAGE, PROGRAM_DIR, editConfig, publishTour } from './support/tours.mjs';
import { readZip } from '../../src/archive.js';
import { sectorDirection } from '../../src/skin/compass.js';
import { viewStatusText } from '../../src/skin/statustext.js';

let browser;
let tour;
const folders = [];

before(async () => {
  browser = await launch();
  tour = publishSkinTour();
  folders.push(tour.dir);
});
after(async () => {
  await browser?.close();
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

/** The window as the screen shows it. */
async function windowPixels(page, [width, height] = WINDOW) {
  return decodePng(await page.screenshot({ clip: { x: 0, y: 0, width, height } }));
}

const pixel = (picture, x, y) => [
  ...picture.rgb.subarray((y * picture.width + x) * 3, (y * picture.width + x) * 3 + 3),
];
const near = (a, b, tolerance = 8) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);

/** Each control's rectangle on the page, by its configuration prefix. */
function controlRects(page) {
  return page.$$eval('[data-control]', (elements) =>
    Object.fromEntries(
      elements.map((e) => {
        const r = e.getBoundingClientRect();
        return [e.dataset.control, { x: r.left, y: r.top, w: r.width, h: r.height }];
      }),
    ),
  );
}

/** Runs `act`, then waits until the skin has run one more action than before; returns it. */
async function nextAction(page, act) {
  const before = await page.evaluate(() => window.__harness.ran.length);
  await act();
  await page.waitForFunction((n) => window.__harness.ran.length > n, {}, before);
  return page.evaluate((n) => window.__harness.ran.slice(n), before);
}

/** The centre of a control's rectangle. */
async function centreOf(page, prefix) {
  const r = (await controlRects(page))[prefix];
  assert.ok(r, `${prefix} is on the page`);
  return [r.x + r.w / 2, r.y + r.h / 2];
}

/**
 * Serves a published tour and opens its applet page at the window's size, once the tour plays
 * and its skin is drawn around the view.
 * @returns {Promise<{page: import('puppeteer-core').Page, errors: string[], server: {close: () => Promise<void>}}>}
 */
async function openTour(out, [width, height] = WINDOW) {
  const server = await serve(out);
  const { page, errors } = await openPage(browser, server.url + APPLET_PAGE, { width, height });
  try {
    assert.equal(await tourState(page), 'ready', await messageOf(page));
    await page.waitForSelector(
      '.bv-skin[data-drawn="true"] [data-control="viewer"] canvas.bv-view[data-pan]',
    );
  } catch (error) {
    await page.close();
    await server.close();
    throw error;
  }
  return { page, errors, server };
}

// Controls whose content the skin page shows as a stand-in (names, pictures, texts).
const CONTENT = /^(viewer|map|list|cbb|tb|agentinfo|scenedes|statusbar|tl\d+|lbl\d+)$/;

/**
 * The window on the page against the skin page's drawing of the published project, the controls
 * `content` names (those the skin page shows as stand-ins) masked: the mean difference at most 6
 * levels over the window and over each other control's own area. The pictures stay in the
 * tour's folder when they differ.
 * @returns {Promise<{shown: object, expected: object}>}
 */
async function compareWithSkinPage(page, published, content, size = WINDOW) {
  const shown = await windowPixels(page, size);
  const expected = readPpm(skinDrawing(published.project, published.dir));
  const all = await controlRects(page);
  assert.deepEqual(
    Object.keys(all)
      .filter((prefix) => CONTENT.test(prefix))
      .sort(),
    [...content].sort(),
    'the content controls on the page',
  );
  const rects = content.map((prefix) => all[prefix]);
  const masked = (x, y) =>
    rects.some((r) => x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h);
  // A small control drawn wrong hardly moves the whole window's mean: each one on its own too.
  const areas = [
    ['the window', masked],
    ...Object.entries(all)
      .filter(([prefix]) => !CONTENT.test(prefix))
      .map(([prefix, r]) => [
        prefix,
        (x, y) => x < r.x || y < r.y || x >= r.x + r.w || y >= r.y + r.h || masked(x, y),
      ]),
  ];
  const differing = areas
    .map(([name, out]) => [name, meanDifference(shown, expected, out)])
    .filter(([, d]) => d > 6);
  if (differing.length) {
    writeFileSync(join(published.dir, 'shown.png'), encodePng(shown));
    folders.splice(folders.indexOf(published.dir), 1);
  }
  assert.deepEqual(differing, [], `mean differences over 6 levels (pictures in ${published.dir})`);
  return { shown, expected };
}

const TOUR_CONTENT = [
  'viewer',
  'map',
  'list',
  'cbb',
  'tb',
  'agentinfo',
  'scenedes',
  'statusbar',
  'tl0',
  'lbl0',
];

/**
 * The skin tour's window against the skin page's drawing, and pixels that show the overlapping
 * image sets' order, the centred background picture and a button's face inside its edge.
 */
async function expectSkinPageLook(page) {
  const { shown, expected } = await compareWithSkinPage(page, tour, TOUR_CONTENT);
  // Where the two image sets overlap, the later one (lower z) lies on top, in both.
  const checks = [
    [
      [60, 250],
      [200, 0, 200],
    ],
    [
      [20, 230],
      [0, 160, 0],
    ],
    [
      [469, 339],
      [120, 60, 0],
    ],
    [
      [175, 300],
      [250, 230, 200],
    ],
    [
      [168, 300],
      [200, 220, 240],
    ],
    [
      [140, 235],
      [0, 0, 220],
    ],
    [
      [120, 220],
      [223, 223, 223],
    ],
    [
      [159, 249],
      [0, 0, 0],
    ],
  ];
  for (const [[x, y], colour] of checks) {
    assert.ok(
      near(pixel(expected, x, y), colour),
      `the skin page at ${x},${y}: ${pixel(expected, x, y)}`,
    );
    assert.ok(
      near(pixel(shown, x, y), colour),
      `the page at ${x},${y}: ${pixel(shown, x, y)} not ${colour}`,
    );
  }
}

/**
 * Text of `colour` inside the rectangle, and none in the ten rows above and below it: the
 * text is drawn, in its colour, and cut at its control's bounds.
 */
function expectTextInside(shown, r, colour, what) {
  let inside = 0;
  let beside = 0;
  for (
    let y = Math.max(0, Math.floor(r.y) - 10);
    y < Math.min(shown.height, r.y + r.h + 10);
    y += 1
  ) {
    for (let x = Math.floor(r.x); x < r.x + r.w; x += 1) {
      if (!near(pixel(shown, x, y), colour, 30)) continue;
      if (y >= r.y && y < r.y + r.h) inside += 1;
      else beside += 1;
    }
  }
  assert.ok(
    inside > 20 && beside === 0,
    `${what}: ${inside} pixels of its colour inside, ${beside} beside`,
  );
}

/**
 * Each scene's thumbnail from the archive inside the strip, its name below: the scene picture
 * on screen, not the strip's colour.
 */
async function expectThumbnails(page, shown, names, stripColour) {
  const strip = (await controlRects(page)).tb;
  const nails = await page.$$eval('.bv-thumbnail', (items) =>
    items.map((item) => {
      const img = item.querySelector('img');
      const r = item.getBoundingClientRect();
      return {
        loaded: !!img && img.naturalWidth > 0,
        x: r.left,
        y: r.top,
        w: r.width,
        h: r.height,
        name: item.textContent,
      };
    }),
  );
  assert.deepEqual(
    nails.map((n) => [n.loaded, n.name]),
    names.map((name) => [true, name]),
  );
  for (const n of nails) {
    assert.ok(
      n.x >= strip.x &&
        n.y >= strip.y &&
        n.x + n.w <= strip.x + strip.w &&
        n.y + n.h <= strip.y + strip.h,
      `${n.name} inside the strip`,
    );
    assert.ok(
      !near(pixel(shown, Math.round(n.x + n.w / 2), Math.round(n.y + n.h / 2)), stripColour, 30),
      `${n.name}'s picture`,
    );
  }
}

/**
 * The controls that follow the scene once the second of `names` is shown: its thumbnail framed
 * in the select colour (yellow in both skins), the list's mark, the combobox's text; the status
 * bar's text and the scene's description.
 */
async function expectSceneFollowers(page, names, status, description) {
  assert.equal(
    await page.$eval('.bv-thumbnail[data-scene="1"]', (e) => getComputedStyle(e).borderTopColor),
    'rgb(255, 255, 0)',
  );
  assert.deepEqual(
    await page.$$eval('[data-control="list"] .bv-scene-row', (rows) =>
      rows.map((r) => [r.textContent, r.dataset.current]),
    ),
    names.map((name, i) => [name, String(i === 1)]),
  );
  assert.equal(await page.$eval('.bv-combobox-text', (e) => e.textContent), names[1]);
  assert.equal(await page.$eval('[data-control="statusbar"]', (e) => e.textContent), status);
  assert.equal(await page.$eval('[data-control="scenedes"]', (e) => e.textContent), description);
}

describe('the look', () => {
  test('the window looks as the skin page draws it where the skin page shows no stand-ins', async () => {
    const { page, errors, server } = await openSkin(browser, tour.out);
    try {
      await expectSkinPageLook(page);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });

  test('texts of two lines show without a backslash: one-line controls as the skin page draws them, hints on two lines', async () => {
    const controls = skinControls();
    controls.set(
      'mute',
      button({
        bounds: [220, 220, 40, 30],
        kind: 13,
        text: 'O\nK',
        hint: 'First line\nsecond line',
      }),
    );
    controls.set(
      'textlink',
      controls
        .get('textlink')
        .replace('<Text>To the second scene</Text>', '<Text>To the\nsecond scene</Text>'),
    );
    controls.set(
      'label',
      controls.get('label').replace('<Text>Floor plan</Text>', '<Text>Floor\nplan</Text>'),
    );
    const published = publishSkinTour({ controls });
    folders.push(published.dir);
    // The publisher escapes the breaks; the archive's text holds no raw one in these values.
    const archive = await readZip(readFileSync(join(published.out, 'Skin_tour.zip')));
    const text = new TextDecoder('latin1').decode(await archive.bytes('Config_tour.txt'));
    assert.match(text, /btn\d+\.text = O\\nK\r\n/);
    const { page, errors, server } = await openSkin(browser, published.out);
    try {
      // The button's text on one line, as the skin page draws it: as many rows of text as
      // there, within a few (the faces' metrics differ a little), not two lines' worth.
      const shown = await windowPixels(page);
      const expected = readPpm(skinDrawing(published.project, published.dir));
      const b = (await controlRects(page)).btn2;
      const textRows = (picture) => {
        let rows = 0;
        for (let y = b.y + 3; y < b.y + b.h - 3; y += 1) {
          let dark = false;
          for (let x = b.x + 3; x < b.x + b.w - 3 && !dark; x += 1)
            dark = near(pixel(picture, x, y), [0, 0, 0], 80);
          if (dark) rows += 1;
        }
        return rows;
      };
      const [onPage, onSkinPage] = [textRows(shown), textRows(expected)];
      assert.ok(
        onSkinPage > 4 && Math.abs(onPage - onSkinPage) <= 3,
        `${onPage} rows of text, the skin page ${onSkinPage}`,
      );
      const texts = await page.$$eval('[data-control]', (all) => all.map((e) => e.textContent));
      assert.deepEqual(
        texts.filter((t) => t.includes('\\')),
        [],
        'no backslash on the page',
      );
      for (const shown of ['OK', 'To thesecond scene', 'Floorplan'])
        assert.ok(texts.includes(shown), `${shown} in ${texts}`);
      const mute = await page.evaluateHandle(() =>
        [...document.querySelectorAll('[data-control]')].find((e) => e.textContent === 'OK'),
      );
      const r = await mute.boundingBox();
      await page.mouse.move(r.x + r.width / 2, r.y + r.height / 2);
      await page.waitForSelector('.bv-hint', { visible: true });
      assert.match(
        await page.$eval('.bv-hint', (e) => e.textContent),
        /^First line\r?\nsecond line$/,
      );
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });

  test('the controls the comparison leaves out show their content', async () => {
    const { page, errors, server } = await openSkin(browser, tour.out);
    try {
      await page.evaluate(() => window.__harness.emit('scene', { scene: 1 }));
      await page.evaluate(() =>
        window.__harness.emit('view', { scene: 1, pan: 30, tilt: -5.5, fov: 100.9 }),
      );
      const shown = await windowPixels(page);
      const rects = await controlRects(page);
      // The map picture inside the map's outline, the map hotspot's picture on it.
      const map = rects.map;
      assert.ok(
        near(pixel(shown, map.x + 1, map.y + 1), [0, 100, 0]),
        'the map picture starts inside the outline',
      );
      assert.ok(near(pixel(shown, map.x + 20, map.y + 20), [180, 220, 180]));
      assert.ok(near(pixel(shown, map.x + 1 + 35, map.y + 1 + 45), [255, 0, 0]), 'the map hotspot');
      assert.ok(near(pixel(shown, map.x, map.y), [0, 0, 128]), 'the map outline');
      await expectThumbnails(page, shown, ['Harbour', 'Pier'], [20, 20, 60]);
      await expectSceneFollowers(
        page,
        ['Harbour', 'Pier'],
        'Pan:30,Tilt:-5,Fov:101',
        'The pier\r\nat noon',
      );
      expectTextInside(shown, rects.lbl0, [0, 90, 0], 'the label');
      // The agent's lines, the e-mail address a mailto link, the web site a link; its picture.
      assert.deepEqual(
        await page.$$eval('[data-control="agentinfo"] a', (links) =>
          links.map((a) => a.getAttribute('href')),
        ),
        ['http://agent.test/', 'mailto:agent@agent.test'],
      );
      assert.deepEqual(
        await page.$$eval('[data-control="agentinfo"] :is(div, a)', (texts) =>
          texts.map((t) => t.textContent),
        ),
        [
          'Name:',
          'Ann Agent',
          'Phone:',
          '555 0100',
          'Fax:',
          'Website:',
          'http://agent.test/',
          'Email:',
          'agent@agent.test',
        ],
      );
      assert.ok(
        near(pixel(shown, rects.agentinfo.x + 65, rects.agentinfo.y + 25), [0, 128, 128]),
        'the agent picture, centred in the top half',
      );
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });
});

describe('a plan larger than the map', () => {
  test('is fitted into the map keeping its aspect, centred on the map colour, its hotspot hit and hinted at its scaled place', async () => {
    // 800 x 600 into the map's 168 x 118 inside its outline: scaled by 118 / 600, 157.3 wide,
    // centred across. The hotspot lies at 30, 40 (10 x 10) of the plan.
    const plan = framedPicture(800, 600, [180, 220, 180], [0, 100, 0]);
    const big = publishSkinTour({ skinPictures: { 'map.png': plan } });
    folders.push(big.dir);
    const { page, errors, server } = await openSkin(browser, big.out);
    try {
      const rects = await controlRects(page);
      const map = rects.map;
      const scale = 118 / 600;
      const left = (168 - 800 * scale) / 2;
      const shown = await windowPixels(page);
      const inside = (x, y) => pixel(shown, Math.round(map.x + 1 + x), Math.round(map.y + 1 + y));
      const white = [255, 255, 255];
      for (const [x, y, colour, what] of [
        [1, 59, white, 'the map colour left of the plan'],
        [166, 59, white, 'the map colour right of the plan'],
        [left + 4, 3, [180, 220, 180], "the plan's top-left corner"],
        [left + 800 * scale - 5, 114, [180, 220, 180], "the plan's bottom-right corner"],
        [left + 800 * scale - 5, 3, [180, 220, 180], "the plan's top-right corner"],
      ]) {
        assert.ok(near(inside(x, y), colour), `${what}: ${inside(x, y)}`);
      }
      const spot = await page.$eval('.bv-map-hotspot', (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.left, y: r.top, w: r.width, h: r.height };
      });
      const expected = {
        x: map.x + 1 + left + 30 * scale,
        y: map.y + 1 + 40 * scale,
        w: 10 * scale,
        h: 10 * scale,
      };
      for (const key of ['x', 'y', 'w', 'h']) {
        assert.ok(
          Math.abs(spot[key] - expected[key]) <= 1,
          `hotspot ${key}: ${spot[key]}, expected ${expected[key]}`,
        );
      }
      // Its hint where the pointer rests on its scaled place.
      await page.mouse.move(expected.x + expected.w / 2, expected.y + expected.h / 2);
      await page.waitForFunction(
        () => getComputedStyle(document.querySelector('.bv-hint')).display !== 'none',
        { polling: 50 },
      );
      assert.equal(await page.$eval('.bv-hint', (h) => h.textContent), 'The pier');
      const ran = await nextAction(page, () =>
        page.mouse.click(expected.x + expected.w / 2, expected.y + expected.h / 2),
      );
      assert.deepEqual(ran, ['playpano(1)']);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });

  test("keeps a hotspot's outline one screen pixel wide at the hotspot's scaled place", async () => {
    // A 60 x 60 hotspot at 300, 200 of an 800 x 600 plan fitted into a map of 168 x 118 inside.
    const plan = framedPicture(800, 600, [230, 230, 230], [0, 100, 0]);
    const big = publishSkinTour({ skinPictures: { 'map.png': plan } });
    folders.push(big.dir);
    writeFileSync(
      join(big.out, 'fitted.txt'),
      'map.z = 1\r\nmap.bounds = 320, 10, 170, 120\r\nmap.bgcolor = 255, 255, 255\r\n' +
        'map.bordercolor = 0, 0, 128\r\nmap.img = Skin/map.png\r\nmap.hotspot.number = 1\r\n' +
        'map.hs0.bounds = 300, 200, 60, 60\r\nmap.hs0.color = 255, 0, 0\r\n',
      'latin1',
    );
    const { page, errors, server } = await openSkin(browser, big.out, {
      query: '?config=fitted.txt',
    });
    try {
      const map = (await controlRects(page)).map;
      const scale = 118 / 600;
      const left = (168 - 800 * scale) / 2;
      const spot = await page.$eval('.bv-map-hotspot', (e) => {
        const r = e.getBoundingClientRect();
        const style = getComputedStyle(e);
        // The box's own pixels as the screen shows them: what scales it on the way there.
        const toScreen = r.width / e.offsetWidth;
        return {
          x: r.left,
          y: r.top,
          w: r.width,
          h: r.height,
          outline: parseFloat(style.outlineWidth) * toScreen,
          offset: parseFloat(style.outlineOffset) * toScreen,
          style: style.outlineStyle,
        };
      });
      assert.deepEqual([spot.outline, spot.offset, spot.style], [1, -1, 'solid'], 'one pixel');
      const expected = {
        x: map.x + 1 + left + 300 * scale,
        y: map.y + 1 + 200 * scale,
        w: 60 * scale,
        h: 60 * scale,
      };
      for (const key of ['x', 'y', 'w', 'h'])
        assert.ok(
          Math.abs(spot[key] - expected[key]) <= 1,
          `${key}: ${spot[key]} ${expected[key]}`,
        );
      // Drawn on all four edges, on whole pixels.
      const shown = await windowPixels(page);
      const red = [255, 0, 0];
      const x0 = Math.round(spot.x);
      const y0 = Math.round(spot.y);
      const x1 = Math.round(spot.x + spot.w) - 1;
      const y1 = Math.round(spot.y + spot.h) - 1;
      for (const [x, y, edge] of [
        [(x0 + x1) >> 1, y0, 'top'],
        [(x0 + x1) >> 1, y1, 'bottom'],
        [x0, (y0 + y1) >> 1, 'left'],
        [x1, (y0 + y1) >> 1, 'right'],
      ])
        assert.ok(near(pixel(shown, x, y), red), `${edge} edge: ${pixel(shown, x, y)}`);
      assert.ok(near(pixel(shown, x0 + 3, y0 + 3), [230, 230, 230]), 'the plan inside the outline');
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });
});

describe('actions in the published page', () => {
  // The skin tour's seven buttons keep their actions (btn0 nextscene, btn1 the toggle of path 1,
  // btn2 mute, btn3 showhelp, btn4 closewindow, btn5 openurl); seven more are added for the rest. Path 1
  // runs over scene 0, then scene 1, so forward and backward have an order to follow.
  const ADDED = [
    'previousscene',
    'forward',
    'backward',
    'reset',
    'stop',
    'stopmovie',
    'autopanatrate(10, 0, 0)',
  ];
  const button = (action) =>
    ADDED.includes(action)
      ? 7 + ADDED.indexOf(action)
      : {
          nextscene: 0,
          playmovie: 1,
          mute: 2,
          showhelp: 3,
          closewindow: 4,
          openurl: 5,
        }[action];
  const changes = {
    'path.autoplay': 'false',
    'button.num': String(7 + ADDED.length),
    'p1.frame.num': '3',
    'p1.f1.t': '50',
    'p1.f2.s': '1',
    'p1.f2.t': '55',
    'p1.f2.v': '0, 0, 90',
    'p1.f2.d': '2',
  };
  ADDED.forEach((action, k) => {
    Object.assign(changes, {
      [`btn${7 + k}.bounds`]: `${500 + (k % 3) * 42}, ${220 + Math.floor(k / 3) * 34}, 40, 30`,
      [`btn${7 + k}.z`]: '0',
      [`btn${7 + k}.style`]: 'button',
      [`btn${7 + k}.text`]: String(k),
      [`btn${7 + k}.action`]: action,
    });
  });

  let published;
  let session;
  before(async () => {
    published = publishSkinTour();
    folders.push(published.dir);
    editConfig(published.out, changes);
    const server = await serve(published.out);
    const opened = await openPage(browser, server.url + APPLET_PAGE, {
      width: WINDOW[0],
      height: WINDOW[1],
      clock: true,
    });
    session = { ...opened, server };
    assert.equal(await tourState(session.page), 'ready', await messageOf(session.page));
    await session.page.evaluate(() => {
      window.__closed = 0;
      window.close = () => {
        window.__closed += 1;
      };
    });
  });
  after(async () => {
    assert.deepEqual(session.errors, []);
    await session.page.close();
    await session.server.close();
  });

  const advance = (page, ms) => page.evaluate((step) => window.__clock.advance(step), ms);
  const shown = (page) =>
    page.$eval('canvas.bv-view', (c) => ({
      scene: Number(c.dataset.scene),
      pan: Number(c.dataset.pan),
      path: c.dataset.path ?? null,
    }));
  const press = async (page, action) => {
    const r = (await controlRects(page))[`btn${button(action)}`];
    await page.mouse.click(r.x + r.w / 2, r.y + r.h / 2);
  };
  // Clicks, then runs frames until the scene change it starts is over; the scene then shown.
  const sceneAfter = async (page, action, scene) => {
    await press(page, action);
    await page.waitForFunction(
      (n) => {
        window.__clock.advance(16);
        const c = document.querySelector('canvas.bv-view');
        return c.dataset.scene === String(n) && !c.dataset.transition;
      },
      { polling: 50 },
      scene,
    );
    return (await shown(page)).scene;
  };
  const toggleSelected = (page) =>
    page.$eval(`[data-control="btn${button('playmovie')}"]`, (e) => e.dataset.selected ?? 'false');

  const rows = [
    {
      name: 'nextscene: the next scene in scene order, wrapping',
      act: async (page) => [
        await sceneAfter(page, 'nextscene', 1),
        await sceneAfter(page, 'nextscene', 0),
      ],
      expect: [1, 0],
    },
    {
      name: 'previousscene: the previous one, wrapping',
      act: async (page) => [
        await sceneAfter(page, 'previousscene', 1),
        await sceneAfter(page, 'previousscene', 0),
      ],
      expect: [1, 0],
    },
    {
      name: 'playmovie: the path plays, its toggle selected',
      act: async (page) => {
        await press(page, 'playmovie');
        await page.waitForFunction(
          () => {
            window.__clock.advance(16);
            return document.querySelector('canvas.bv-view').dataset.path === '1';
          },
          { polling: 50 },
        );
        await advance(page, 500);
        return [(await shown(page)).path, await toggleSelected(page)];
      },
      expect: ['1', 'true'],
    },
    {
      name: 'stopmovie: the path stops, its toggle no longer selected',
      act: async (page) => {
        await press(page, 'stopmovie');
        await page.waitForSelector('canvas.bv-view:not([data-path])');
        await advance(page, 16);
        return [(await shown(page)).path, await toggleSelected(page)];
      },
      expect: [null, 'false'],
    },
    {
      name: "forward: the last played path's next scene, wrapping",
      act: async (page) => [
        await sceneAfter(page, 'forward', 1),
        await sceneAfter(page, 'forward', 0),
      ],
      expect: [1, 0],
    },
    {
      name: 'backward: its previous scene, wrapping',
      act: async (page) => [
        await sceneAfter(page, 'backward', 1),
        await sceneAfter(page, 'backward', 0),
      ],
      expect: [1, 0],
    },
    {
      name: 'autopanatrate: the pan moves at its rate',
      act: async (page) => {
        await press(page, 'autopanatrate(10, 0, 0)');
        await advance(page, 16);
        const from = (await shown(page)).pan;
        await advance(page, 1000);
        return Math.round((await shown(page)).pan - from);
      },
      expect: 10,
    },
    {
      name: 'stop: the motion ends',
      act: async (page) => {
        await press(page, 'stop');
        await advance(page, 16);
        const from = (await shown(page)).pan;
        await advance(page, 1000);
        return [from !== 0, (await shown(page)).pan === from];
      },
      expect: [true, true],
    },
    {
      name: 'reset: the start view',
      act: async (page) => {
        await press(page, 'reset');
        await advance(page, 16);
        return (await shown(page)).pan;
      },
      expect: 0,
    },
    {
      // The clicks before made the audio context: its output gain is what mute turns down.
      name: 'mute: the output gain off, and on again',
      act: async (page) => {
        const gain = () => page.evaluate(() => window.__audio.gains.map((g) => g.gain.value));
        await press(page, 'mute');
        const muted = await gain();
        await press(page, 'mute');
        return [muted, await gain()];
      },
      expect: [[0], [1]],
    },
    {
      name: 'showhelp: the help picture over the viewer',
      act: async (page) => {
        await press(page, 'showhelp');
        await page.waitForSelector('.bv-help img');
        const r = await page.$eval('.bv-help img', (img) => {
          const b = img.getBoundingClientRect();
          return [b.left + b.width / 2, b.top + b.height / 2];
        });
        const [vx, vy, vw, vh] = VIEWER;
        return r[0] > vx && r[0] < vx + vw && r[1] > vy && r[1] < vy + vh;
      },
      expect: true,
    },
    {
      name: 'openurl: the address in its target',
      act: async (page) => {
        const before = session.opened.length;
        await press(page, 'openurl');
        // The page hands what it opens to the test on its own channel (later than a round trip
        // in firefox): wait for the record, not for the page.
        const until = Date.now() + WAIT_MS;
        while (session.opened.length === before && Date.now() < until) {
          await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 20)));
        }
        return session.opened.slice(before).map(([address, target]) => [address, target]);
      },
      expect: [['http://web.test/page', '_blank']],
    },
    {
      name: 'closewindow: the window is closed',
      act: async (page) => {
        await press(page, 'closewindow');
        return page.evaluate(() => window.__closed);
      },
      expect: 1,
    },
  ];
  for (const row of rows) {
    test(row.name, async () => {
      assert.deepEqual(await row.act(session.page), row.expect);
    });
  }
});

/** The columns of a rectangle where a text of `colour` shows: [first, last], or null. */
function textColumns(picture, r, colour) {
  let first = null;
  let last = null;
  for (let y = Math.floor(r.y); y < r.y + r.h; y += 1) {
    for (let x = Math.floor(r.x); x < r.x + r.w; x += 1) {
      if (!near(pixel(picture, x, y), colour, 60)) continue;
      first = first === null ? x : Math.min(first, x);
      last = last === null ? x : Math.max(last, x);
    }
  }
  return first === null ? null : [first, last];
}

describe('label text', () => {
  test("a label's text is as wide as the skin page draws it, within a few pixels", async () => {
    const { page, errors, server } = await openSkin(browser, tour.out);
    try {
      const shown = await windowPixels(page);
      const expected = readPpm(skinDrawing(tour.project, tour.dir));
      // The 11 point bold serif "Floor plan" of lbl0.
      const r = (await controlRects(page)).lbl0;
      const ours = textColumns(shown, r, [0, 90, 0]);
      const program = textColumns(expected, r, [0, 90, 0]);
      assert.ok(ours && program, `text on the page ${ours}, in the skin page ${program}`);
      const width = ([a, b]) => b - a + 1;
      assert.ok(
        Math.abs(width(ours) - width(program)) <= 3,
        `the page's text ${width(ours)} px wide at ${ours}, the skin page's ${width(program)} px at ${program}`,
      );
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });
});

/** The fill colour of a framed picture the test wrote: its middle pixel. */
const fillOf = (picture) => pixel(picture, picture.width >> 1, picture.height >> 1);

/** What the controls of config_controls.vtp show in place of the skin page's stand-ins. */
async function controlsFixtureContent(page, { published, size }) {
  await page.evaluate(() => window.__harness.emit('scene', { scene: 1 }));
  await page.evaluate(() =>
    window.__harness.emit('view', { scene: 1, pan: 12.5, tilt: -3.9, fov: 70 }),
  );
  const shown = await windowPixels(page, size);
  const rects = await controlRects(page);
  const map = rects.map;
  assert.ok(near(pixel(shown, map.x, map.y), [0, 0, 128]), 'the map outline');
  assert.ok(
    near(pixel(shown, map.x + 1, map.y + 1), [0, 100, 0]),
    'the map picture starts inside the outline',
  );
  assert.ok(near(pixel(shown, map.x + 30, map.y + 30), [180, 220, 180]), 'the map picture');
  const dot = fillOf(published.pictures.get('.\\skin\\dot.png'));
  assert.ok(near(pixel(shown, map.x + 1 + 58, map.y + 1 + 68), dot), "the map hotspot's picture");
  await expectThumbnails(page, shown, ['Hall', 'Plan'], [0, 0, 0]);
  await expectSceneFollowers(page, ['Hall', 'Plan'], 'Pan:12,Tilt:-3,Fov:70', '');
  assert.deepEqual(
    await page.$$eval('[data-control="agentinfo"] a', (links) =>
      links.map((a) => a.getAttribute('href')),
    ),
    ['http://agent.test/', 'mailto:agent@x.test'],
  );
  // The texts in their colours inside their bounds; the label of no height draws nothing beside them.
  expectTextInside(shown, rects.lbl0, [0, 0, 0], 'the label');
  expectTextInside(shown, rects.tl0, [0, 0, 255], 'the text link');
  assert.deepEqual(await page.evaluate(() => window.__harness.errors), []);
}

describe('the publish fixtures', () => {
  // The fixtures of the publisher's own tests, with real pictures where they name them. The
  // controls fixture's slide show holds a value the viewer refuses and says so over the window,
  // so its skin is shown over the harness's stand-in viewer.
  const fixtures = [
    {
      name: 'config_minimal.vtp',
      size: [640, 480],
      content: ['viewer'],
      open: openTour,
      shows: async (page, { shown }) => {
        // The viewer shows the scene, neither its own black nor the window's white.
        for (const colour of [
          [0, 0, 0],
          [255, 255, 255],
        ])
          assert.ok(!near(pixel(shown, 210, 170), colour, 4));
      },
    },
    {
      name: 'config_controls.vtp',
      size: [800, 600],
      content: [
        'viewer',
        'map',
        'list',
        'cbb',
        'tb',
        'agentinfo',
        'scenedes',
        'statusbar',
        'tl0',
        'lbl0',
      ],
      open: (out, [width, height]) => openSkin(browser, out, { width, height }),
      shows: controlsFixtureContent,
    },
  ];
  for (const f of fixtures) {
    test(`${f.name} looks as the skin page draws it, and its stand-in controls show their content`, async () => {
      const published = publishFixtureTour(f.name);
      folders.push(published.dir);
      const { page, errors, server } = await f.open(published.out, f.size);
      try {
        const { shown } = await compareWithSkinPage(page, published, f.content, f.size);
        await f.shows(page, { shown, published, size: f.size });
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
        await server.close();
      }
    });
  }
});

/** The angle (degrees counter-clockwise from the right) of the compass's rays seen on screen. */
function rayAngles(shown, centre) {
  const angles = [];
  for (let y = centre.y - 45; y <= centre.y + 45; y += 1) {
    for (let x = centre.x - 45; x <= centre.x + 45; x += 1) {
      const r = Math.hypot(x - centre.x, y - centre.y);
      if (r < 25 || r > 45 || x < 0 || y < 0 || x >= shown.width || y >= shown.height) continue;
      if (near(pixel(shown, x, y), [255, 0, 255], 60))
        angles.push((Math.atan2(centre.y - y, x - centre.x) * 180) / Math.PI);
    }
  }
  return angles;
}

describe('what the controls do', () => {
  let session;
  before(async () => {
    session = await openSkin(browser, tour.out);
  });
  after(async () => {
    assert.deepEqual(session.errors, []);
    assert.deepEqual(await session.page.evaluate(() => window.__harness.errors), []);
    await session.page.close();
    await session.server.close();
  });

  const click =
    (prefix, dx = 0, dy = 0) =>
    async (page) => {
      const [x, y] = await centreOf(page, prefix);
      await page.mouse.click(x + dx, y + dy);
    };
  const cases = [
    { name: 'a button runs its action', act: click('btn0'), ran: ['nextscene()'] },
    { name: 'the mute button', act: click('btn2'), ran: ['mute()'] },
    {
      name: 'a web button opens its address and target',
      act: click('btn5'),
      ran: ['openurl(http://web.test/page, _blank)'],
    },
    { name: 'a scene button', act: click('btn6'), ran: ['playpano(1)'] },
    {
      name: 'a viewer hotspot over the viewer',
      act: click('viewer.hs0'),
      ran: ['previousscene()'],
    },
    // Left of where the later image set covers it.
    {
      name: 'an image set, where it shows',
      act: click('2d0', -20, -10),
      ran: ['openurl(http://logo.test/, _blank)'],
    },
    {
      name: 'the image set over it, where they overlap',
      act: click('2d1', -20, -10),
      ran: ['playpano(1)'],
    },
    { name: 'a text link', act: click('tl0'), ran: ['playpano(1)'] },
    {
      name: 'a map hotspot',
      act: async (page) => {
        const r = (await controlRects(page)).map;
        await page.mouse.click(r.x + 1 + 35, r.y + 1 + 45);
      },
      ran: ['playpano(1)'],
    },
    {
      name: 'a list choice',
      act: async (page) => {
        const row = await page.$('[data-control="list"] .bv-scene-row[data-scene="1"]');
        await row.click();
      },
      ran: ['playpano(1)'],
    },
    {
      name: 'a thumbnail',
      act: async (page) => {
        await (await page.$('.bv-thumbnail[data-scene="0"]')).click();
      },
      ran: ['playpano(0)'],
    },
    {
      name: 'a combobox choice from its dropped list',
      act: async (page) => {
        await click('cbb')(page);
        await page.waitForSelector('.bv-combobox-list .bv-scene-row[data-scene="1"]', {
          visible: true,
        });
        await (await page.$('.bv-combobox-list .bv-scene-row[data-scene="1"]')).click();
      },
      ran: ['playpano(1)'],
      after: async (page) => {
        assert.equal(await page.$eval('.bv-combobox-text', (e) => e.textContent), 'Pier');
        assert.equal(await page.$eval('.bv-combobox-list', (e) => e.style.display), 'none');
      },
    },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const { page } = session;
      assert.deepEqual(await nextAction(page, () => c.act(page)), c.ran);
      await c.after?.(page);
    });
  }

  test('a toggle shows its selected picture while its path plays and stops it when clicked again', async () => {
    const { page } = session;
    const toggle = (await controlRects(page)).btn1;
    const centre = [Math.round(toggle.x + toggle.w / 2), Math.round(toggle.y + toggle.h / 2)];
    assert.ok(near(pixel(await windowPixels(page), ...centre), [90, 90, 90]));
    assert.deepEqual(await nextAction(page, () => page.mouse.click(...centre)), ['playmovie(1)']);
    await page.waitForSelector('[data-control="btn1"][data-selected="true"]');
    assert.ok(
      near(pixel(await windowPixels(page), ...centre), [255, 200, 0]),
      'the selected picture',
    );
    assert.deepEqual(await nextAction(page, () => page.mouse.click(...centre)), ['stopmovie()']);
    await page.waitForSelector('[data-control="btn1"][data-selected="false"]');
  });

  test('a button shows its mouse-over and mouse-down pictures, and a release beside it is no click', async () => {
    const { page } = session;
    const [x, y] = (await centreOf(page, 'btn0')).map(Math.round);
    const face = async () => pixel(await windowPixels(page), x, y);
    const state = (name) => page.waitForSelector(`[data-control="btn0"][data-state="${name}"]`);
    await page.mouse.move(1, 470);
    await state('normal');
    assert.ok(near(await face(), [0, 0, 220]), 'normal');
    await page.mouse.move(x, y);
    await state('over');
    assert.ok(near(await face(), [0, 220, 220]), 'mouse-over');
    const ran = await page.evaluate(() => window.__harness.ran.length);
    await page.mouse.down();
    await state('down');
    assert.ok(near(await face(), [220, 0, 0]), 'mouse-down');
    await page.mouse.move(1, 470);
    await page.mouse.up();
    await state('normal');
    assert.ok(near(await face(), [0, 0, 220]), 'normal again');
    // A later click is the next action the skin runs: the release beside the button ran none.
    await nextAction(page, () => click('btn2')(page));
    assert.deepEqual(await page.evaluate((n) => window.__harness.ran.slice(n), ran), ['mute()']);
  });

  test('a hint shows on its background while the pointer rests on its control', async () => {
    const { page } = session;
    await page.mouse.move(...(await centreOf(page, 'btn0')));
    await page.waitForSelector('.bv-hint', { visible: true });
    assert.deepEqual(
      await page.$eval('.bv-hint', (e) => [e.textContent, getComputedStyle(e).backgroundColor]),
      ['Next scene', 'rgb(255, 255, 180)'],
    );
    assert.equal(
      await page.$eval('[data-control="btn0"]', (e) => getComputedStyle(e).cursor),
      'pointer',
    );
    await page.mouse.move(1, 470);
    await page.waitForSelector('.bv-hint', { hidden: true });
  });

  test('a text link turns its mouse-over colour and underlines while the pointer is over it', async () => {
    const { page } = session;
    const style = () =>
      page.$eval('[data-control="tl0"]', (e) => [
        getComputedStyle(e).color,
        getComputedStyle(e.querySelector('span')).textDecorationLine,
      ]);
    await page.mouse.move(1, 470);
    assert.deepEqual(await style(), ['rgb(0, 0, 255)', 'none']);
    await page.mouse.move(...(await centreOf(page, 'tl0')));
    await page.waitForFunction(
      () =>
        getComputedStyle(document.querySelector('[data-control="tl0"]')).color === 'rgb(255, 0, 0)',
    );
    assert.deepEqual(await style(), ['rgb(255, 0, 0)', 'underline']);
  });

  test('the help button shows the help picture over the viewer until a click', async () => {
    const { page } = session;
    await click('btn3')(page);
    await page.waitForSelector('.bv-help img');
    const [size, r, img] = await page.$eval('.bv-help', (e) => {
      const picture = e.querySelector('img');
      return [
        [picture.naturalWidth, picture.naturalHeight],
        e.getBoundingClientRect().toJSON(),
        picture.getBoundingClientRect().toJSON(),
      ];
    });
    assert.deepEqual([r.x, r.y, r.width, r.height], VIEWER);
    // The program's own help picture (its size from the GIF's header), whole inside the viewer.
    const gif = readFileSync(join(PROGRAM_DIR, 'resource', 'navigate_help.gif'));
    assert.deepEqual(size, [gif.readUInt16LE(6), gif.readUInt16LE(8)]);
    assert.ok(size[0] > 100 && size[1] > 100, `a picture to read, not an icon: ${size}`);
    assert.ok(
      img.x >= r.x &&
        img.y >= r.y &&
        img.x + img.width <= r.x + r.width &&
        img.y + img.height <= r.y + r.height,
      `${JSON.stringify(img)} inside the viewer`,
    );
    await page.mouse.click(VIEWER[0] + 5, VIEWER[1] + 5);
    await page.waitForSelector('.bv-help', { hidden: true });
  });

  test('a help picture whose name holds a comma is shown whole', async () => {
    const controls = skinControls();
    controls.set('help', button({ bounds: [270, 220, 40, 30], kind: 14, help: '.\\help,1.png' }));
    const published = publishSkinTour({
      controls,
      extra: { 'help,1.png': labelledGrid(120, 80, 16) },
    });
    folders.push(published.dir);
    const { page, errors, server } = await openSkin(browser, published.out);
    try {
      await page.mouse.click(...(await centreOf(page, 'btn3')));
      await page.waitForSelector('.bv-help img');
      assert.deepEqual(
        await page.$eval('.bv-help img', (img) => [img.naturalWidth, img.naturalHeight]),
        [120, 80],
      );
      assert.deepEqual(errors, []);
      assert.deepEqual(await page.evaluate(() => window.__harness.errors), []);
    } finally {
      await page.close();
      await server.close();
    }
  });

  test('the compass points at its initial angle minus the pan while its scene is shown', async () => {
    const { page } = session;
    const map = (await controlRects(page)).map;
    // The compass centre the publisher wrote (map.cp0.loc), on the map's picture.
    const centre = { x: map.x + 1 + 106, y: map.y + 1 + 56 };
    for (const pan of [0, 25, -70]) {
      await page.evaluate(
        (p) => window.__harness.emit('view', { scene: 0, pan: p, tilt: 0, fov: 90 }),
        pan,
      );
      await page.waitForSelector(
        `[data-compass="map.cp0"][data-direction="${(((60 - pan) % 360) + 360) % 360}.000"]`,
      );
      const angles = rayAngles(await windowPixels(page), centre);
      const expected = 60 - pan;
      const offsets = angles.map((a) => ((a - expected + 540) % 360) - 180);
      const left = offsets.filter((o) => o > 0);
      const right = offsets.filter((o) => o < 0);
      assert.ok(left.length > 5 && right.length > 5, `both rays on screen at pan ${pan}`);
      const mean = (list) => list.reduce((s, v) => s + v, 0) / list.length;
      assert.ok(
        Math.abs(mean(left) - 45) < 3 && Math.abs(mean(right) + 45) < 3,
        `rays at ${mean(left)}, ${mean(right)}`,
      );
      assert.ok(
        Math.abs((mean(left) + mean(right)) / 2) <= 1,
        `the sector's direction at pan ${pan}`,
      );
    }
    // Another scene shown: the picture alone.
    await page.evaluate(() =>
      window.__harness.emit('view', { scene: 1, pan: 0, tilt: 0, fov: 90 }),
    );
    await page.waitForSelector('[data-compass="map.cp0"]:not([data-direction])');
    assert.equal(rayAngles(await windowPixels(page), centre).length, 0);
  });
});

describe('scrolling', () => {
  test("a list and a strip that hold more than they show scroll with the window's bars", async () => {
    const scenes = Array.from(
      { length: 12 },
      (_, i) => `s${i}.name = Scene ${i}\r\ns${i}.nailimg = a$nail$.jpg\r\n`,
    ).join('');
    const config =
      `scene.num = 12\r\n${scenes}` +
      'list.z = 2\r\nlist.bounds = 500, 10, 130, 60\r\nlist.text.font = Arial, plain, 9\r\nvsbar.bgcolor = 0, 200, 0\r\nvsbar.bar.img = Skin/bar.png\r\n' +
      'tb.z = 1\r\ntb.bounds = 10, 380, 300, 90\r\ntb.nailsize = 80, 50\r\ntb.mode = singleline\r\nhsbar.bgcolor = 0, 0, 200\r\n';
    writeFileSync(join(tour.out, 'many.txt'), config, 'latin1');
    const { page, errors, server } = await openSkin(browser, tour.out, {
      query: '?config=many.txt',
    });
    try {
      const offset = (selector) =>
        page.$eval(selector, (e) => [
          e.getBoundingClientRect().left,
          e.getBoundingClientRect().top,
        ]);
      for (const c of [
        { control: 'list', item: '.bv-scene-row[data-scene="0"]', track: [0, 200, 0], axis: 1 },
        { control: 'tb', item: '.bv-thumbnail[data-scene="0"]', track: [0, 0, 200], axis: 0 },
      ]) {
        const bar = `[data-control="${c.control}"] .bv-scrollbar`;
        assert.equal(
          await page.$eval(bar, (e) => getComputedStyle(e).display),
          'block',
          `${c.control} shows its bar`,
        );
        assert.equal(
          await page.$eval(bar, (e) => getComputedStyle(e).backgroundColor),
          `rgb(${c.track.join(', ')})`,
        );
        const item = `[data-control="${c.control}"] ${c.item}`;
        const before = await offset(item);
        const thumb = await offset(`${bar} .bv-scroll-thumb`);
        await (await page.$(`${bar} .bv-scroll-more`)).click();
        await page.waitForFunction(
          (sel, was, axis) => {
            const r = document.querySelector(sel).getBoundingClientRect();
            return (axis ? r.top : r.left) < was;
          },
          {},
          item,
          before[c.axis],
          c.axis,
        );
        assert.ok(
          (await offset(`${bar} .bv-scroll-thumb`))[c.axis] > thumb[c.axis],
          'the bar box moves along',
        );
        // The wheel scrolls on to the end, and the last item comes into the control.
        for (let i = 0; i < 40; i += 1) {
          const [x, y] = await centreOf(page, c.control);
          await page.mouse.move(x, y);
          await page.mouse.wheel({ deltaY: 100 });
        }
        const last = `[data-control="${c.control}"] ${c.item.replace('"0"', '"11"')}`;
        await page.waitForFunction(
          (sel, prefix) => {
            const r = document.querySelector(sel).getBoundingClientRect();
            const b = document.querySelector(`[data-control="${prefix}"]`).getBoundingClientRect();
            return r.left >= b.left && r.right <= b.right && r.top >= b.top && r.bottom <= b.bottom;
          },
          {},
          last,
          c.control,
        );
      }
      assert.deepEqual(
        await nextAction(page, async () =>
          (await page.$('.bv-thumbnail[data-scene="11"]')).click(),
        ),
        ['playpano(11)'],
      );
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });
});

describe('the agent information', () => {
  const at = ([x, y, w, h]) =>
    `<Position><X>${x}</X><Y>${y}</Y></Position><Size><Width>${w}</Width><Height>${h}</Height></Size>`;
  const agent = (bounds, sideBySide, fax) =>
    `<SkinElement><AgentInfo>${at(bounds)}<Layout>${sideBySide}</Layout><Name>Ann Agent</Name>
    <Phone>555 0100</Phone><Fax>${fax}</Fax><Website>http://agent.test/</Website>
    <Email>agent@agent.test</Email><AgentImage></AgentImage></AgentInfo></SkinElement>`;
  // Text pixels: dark, or the links' blue.
  const blue = ([r, g, b]) => b > 150 && r < 110 && g < 110;
  const ink = (p) => Math.max(...p) < 110 || blue(p);

  /** Each line of the text block: its first row, its value's first column, its blue pixels. */
  function lines(picture, block) {
    const rows = [];
    for (let y = block.y; y < block.y + block.h; y += 1) {
      let inked = false;
      for (let x = block.x; x < block.x + block.w && !inked; x += 1)
        inked = ink(pixel(picture, x, y));
      if (inked && !(rows.length && rows.at(-1).end === y)) rows.push({ top: y, end: y + 1 });
      else if (inked) rows.at(-1).end = y + 1;
    }
    return rows.map(({ top, end }) => {
      const columns = [];
      let blues = 0;
      for (let x = block.x; x < block.x + block.w; x += 1) {
        let inked = false;
        for (let y = top; y < end; y += 1) {
          const p = pixel(picture, x, y);
          if (blue(p)) blues += 1;
          inked ||= ink(p);
        }
        if (inked) columns.push(x);
      }
      // The value begins at the first blue column, or after the caption's last letter and
      // a blank wider than a space.
      let value = columns.find((x) => {
        for (let y = top; y < end; y += 1) if (blue(pixel(picture, x, y))) return true;
        return false;
      });
      if (value === undefined) value = columns.find((x, i) => i > 0 && x - columns[i - 1] > 8);
      return { top, value: value ?? null, blues };
    });
  }

  const cases = [
    // Side by side, 100 high: the text's half on the right, a pixel between lines of 19.
    { bounds: [10, 10, 400, 100], sideBySide: true, fax: '' },
    // Stacked: the text in the bottom half, its long values cut at the right edge.
    { bounds: [10, 150, 150, 200], sideBySide: false, fax: '555 0101' },
    // Stacked and low: the lines run below the control, which cuts them.
    { bounds: [20, 380, 200, 80], sideBySide: false, fax: '555 0101' },
  ];
  for (const c of cases) {
    test(`${c.sideBySide ? 'side by side' : 'stacked'} in ${c.bounds.slice(2).join(' x ')}, its lines stand where the skin page draws them`, async () => {
      const published = publishSkinTour({
        controls: new Map([
          ['agent', agent(c.bounds, c.sideBySide, c.fax)],
          // The viewer out of the way, as a skin without one has it over the whole window.
          [
            'viewer',
            `<SkinElement><Viewer>${at([520, 400, 100, 60])}<BackColor><Red>0</Red><Green>0</Green>
            <Blue>0</Blue></BackColor><MaskImage></MaskImage></Viewer></SkinElement>`,
          ],
        ]),
      });
      folders.push(published.dir);
      const { page, errors, server } = await openSkin(browser, published.out);
      try {
        const shown = await windowPixels(page);
        const expected = readPpm(skinDrawing(published.project, published.dir));
        const [x, y, w, h] = c.bounds;
        const block = c.sideBySide
          ? { x: x + Math.trunc(w / 2), y, w: w - Math.trunc(w / 2), h }
          : { x, y: y + Math.trunc(h / 2), w, h: h - Math.trunc(h / 2) };
        const want = lines(expected, block);
        const got = lines(shown, block);
        assert.ok(want.length >= 2, `the skin page draws ${want.length} lines`);
        assert.equal(got.length, want.length, JSON.stringify({ got, want }));
        want.forEach((line, i) => {
          const what = `line ${i}: ${JSON.stringify(got[i])} against ${JSON.stringify(line)}`;
          assert.ok(Math.abs(got[i].top - line.top) <= 1, what);
          if (line.value !== null) assert.ok(Math.abs(got[i].value - line.value) <= 1, what);
          // The web site and the e-mail address in blue, nothing else.
          assert.equal(line.blues > 0, i >= 3, `the skin page's ${what}`);
          assert.equal(got[i].blues > 0, i >= 3, what);
        });
        // Nothing drawn below the control.
        assert.equal(
          lines(shown, { x, y: y + h, w, h: 10 }).length,
          lines(expected, { x, y: y + h, w, h: 10 }).length,
        );
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
        await server.close();
      }
    });
  }
});

describe('thumbnail captions', () => {
  // Names longer than a thumbnail is wide, and one short name, which shows where the centre is.
  const NAMES = [
    'La savane et la vallée des éléphants',
    'Hall',
    'Storm Front & Rain over the bay',
    'Harbour at dawn, seen from the pier',
    'The long gallery on the first floor',
    'Pier',
    'Kitchen and the garden beyond it',
    'Attic under the roof of the east wing',
    'Cellar',
  ];
  const STRIP = [20, 20, 60];
  const NAIL = { w: 80, h: 50 };

  for (const mode of ['singleline', 'multiline']) {
    test(`in the ${mode} strip each caption is centred under its thumbnail and cut at its cell`, async () => {
      const scenes = NAMES.map((name, i) => `s${i}.name = ${name}\r\n`).join('');
      const config =
        `scene.num = ${NAMES.length}\r\n${scenes}` +
        `tb.z = 1\r\ntb.bounds = 10, 300, 620, 160\r\ntb.bgcolor = ${STRIP.join(', ')}\r\n` +
        'tb.labelcolor = 255, 255, 255\r\ntb.showname = true\r\n' +
        `tb.nailsize = ${NAIL.w}, ${NAIL.h}\r\ntb.mode = ${mode}\r\n`;
      writeFileSync(join(tour.out, `captions-${mode}.txt`), config, 'latin1');
      const { page, errors, server } = await openSkin(browser, tour.out, {
        query: `?config=captions-${mode}.txt`,
      });
      try {
        const strip = (await controlRects(page)).tb;
        const nails = await page.$$eval('.bv-thumbnail', (items) =>
          items.map((item) => {
            const r = item.getBoundingClientRect();
            return { x: r.left, y: r.top, name: item.textContent };
          }),
        );
        assert.deepEqual(
          nails.map((n) => n.name),
          NAMES,
        );
        const shown = await windowPixels(page);
        // The caption's cell: under its thumbnail, as wide, down to where a next row begins.
        const cells = nails.map((n) => ({ x: n.x, y: n.y + NAIL.h, w: NAIL.w, h: 20 }));
        const ink = cells.map(() => ({ count: 0, left: Infinity, right: -1, top: Infinity }));
        let astray = 0;
        const bands = new Set(cells.map((c) => c.y));
        // The strip's inside, short of its frame and of the bar at its foot or right edge.
        const right = strip.x + strip.w - 1 - (mode === 'multiline' ? 16 : 0);
        for (const top of bands) {
          for (let y = top; y < top + 20; y += 1) {
            for (let x = strip.x + 1; x < right; x += 1) {
              if (near(pixel(shown, x, y), STRIP, 40)) continue;
              const i = cells.findIndex(
                (c) => x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h,
              );
              if (i < 0) {
                astray += 1;
                continue;
              }
              const seen = ink[i];
              seen.count += 1;
              seen.left = Math.min(seen.left, x);
              seen.right = Math.max(seen.right, x);
              seen.top = Math.min(seen.top, y);
            }
          }
        }
        assert.equal(astray, 0, 'caption pixels outside every cell: in the gaps, on a neighbour');
        cells.forEach((c, i) => {
          if (c.x + c.w > right) return;
          assert.ok(ink[i].count > 20, `${NAMES[i]}: its caption shows`);
          assert.ok(
            ink[i].top >= c.y && ink[i].top <= c.y + 4,
            `${NAMES[i]}: from the bottom edge`,
          );
        });
        // A short name stands in its cell's middle; a long one fills it to both edges.
        for (const [i, long] of [
          [1, false],
          [0, true],
        ]) {
          const centre = (ink[i].left + ink[i].right + 1) / 2;
          assert.ok(Math.abs(centre - (cells[i].x + NAIL.w / 2)) <= 1.5, `${NAMES[i]} centred`);
          if (long)
            assert.ok(
              ink[i].left <= cells[i].x + 1 && ink[i].right >= cells[i].x + NAIL.w - 2,
              `${NAMES[i]} cut at both edges`,
            );
        }
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
        await server.close();
      }
    });
  }
});

describe('bad input', () => {
  test('bounds outside the window, missing pictures, unknown styles, fonts and thumbnails leave the rest drawn', async () => {
    // Scene 0's thumbnail is missing, scene 1's no picture (the configuration text itself).
    const config =
      'scene.num = 3\r\ns0.name = One\r\ns0.nailimg = gone.jpg\r\ns1.name = Two\r\ns1.nailimg = Config_tour.txt\r\n' +
      's2.name = Three\r\ns2.nailimg = Skin/bg.png\r\n' +
      'tb.z = 9\r\ntb.bounds = 10, 380, 620, 90\r\ntb.nailsize = 80, 50\r\ntb.mode = sideways\r\n' +
      'button.num = 3\r\nbtn0.z = 8\r\nbtn0.bounds = 700, 500, 20, 20\r\nbtn0.action = nextscene\r\n' +
      'btn1.z = 7\r\nbtn1.bounds = 10, 10, 40, 20\r\nbtn1.img = Skin/none.png\r\nbtn1.style = fancy\r\nbtn1.text = Go\r\nbtn1.text.font = Nope, wavy, many\r\nbtn1.action = nextscene\r\n' +
      'btn2.z = 6\r\nbtn2.bounds = 60, 10, NaN, 20\r\n' +
      'textlink.num = 1\r\ntl0.z = 5\r\ntl0.bounds = 100, 100, 100, 20\r\ntl0.text = Link\r\ntl0.style = Blinking\r\ntl0.text.color = 300, 0, 0\r\n' +
      'map.z = 4\r\nmap.bounds = 300, 10, 100, 100\r\nmap.img = Skin/gone.png\r\nmap.hotspot.number = 1\r\nmap.hs0.bounds = 5, 5, 20, 20\r\nmap.hs0.img = Skin/gone.png\r\nmap.hs0.color = 0, 255, 0\r\n' +
      'map.compass.number = 2\r\nmap.cp0.loc = x\r\nmap.cp1.loc = 10, 10\r\nmap.cp1.scene = 0\r\nmap.cp1.img = Skin/gone.gif\r\n' +
      'viewer.z = 10\r\nviewer.bounds = 10, 40, 200, 100\r\nviewer.frame = Skin/gone.gif\r\nviewer.hotspot.number = 1\r\nviewer.hs0.bounds = 5000, 0, 10, 10\r\n' +
      'skin.bgimg = Skin/gone.png\r\niniversion = 1.25\r\n';
    writeFileSync(join(tour.out, 'bad.txt'), config, 'latin1');
    const { page, errors, server } = await openSkin(browser, tour.out, {
      query: '?config=bad.txt',
    });
    try {
      const rects = await controlRects(page);
      assert.deepEqual(Object.keys(rects).sort(), ['btn1', 'map', 'tb', 'tl0', 'viewer']);
      // The button without its picture keeps its text and action, in the default font.
      assert.equal(await page.$eval('[data-control="btn1"]', (e) => e.textContent), 'Go');
      assert.equal(
        await page.$eval('[data-control="btn1"] img', () => true).catch(() => false),
        false,
      );
      assert.deepEqual(await nextAction(page, () => page.mouse.click(30, 20)), ['nextscene()']);
      // A map hotspot whose picture is missing shows its area outlined in its colour.
      assert.deepEqual(
        await page.$eval('.bv-map-hotspot', (e) => [
          getComputedStyle(e).outlineColor,
          getComputedStyle(e).outlineStyle,
          e.children.length,
        ]),
        ['rgb(0, 255, 0)', 'solid', 0],
      );
      // A failing thumbnail leaves its box; the good one shows.
      assert.deepEqual(
        await page.$$eval('.bv-thumbnail', (items) => items.map((i) => !!i.querySelector('img'))),
        [false, false, true],
      );
      await page.evaluate(() =>
        window.__harness.emit('view', { scene: 0, pan: 10, tilt: 0, fov: 90 }),
      );
      await page.waitForSelector('[data-compass="map.cp1"][data-direction]');
      assert.deepEqual(errors, []);
      assert.deepEqual(await page.evaluate(() => window.__harness.errors), []);
    } finally {
      await page.close();
      await server.close();
    }
  });
});

describe('in the published tour page', () => {
  test('the skin follows the viewer: the status bar and compass after a drag, the description and list after a jump', async () => {
    const { page, errors, server } = await openTour(tour.out);
    try {
      await expectSkinPageLook(page);
      const view = () =>
        page.$eval('canvas.bv-view', (c) => ({
          scene: Number(c.dataset.scene),
          pan: Number(c.dataset.pan),
          tilt: Number(c.dataset.tilt),
          fov: Number(c.dataset.fov),
        }));
      const statusFollows = () =>
        page.waitForFunction(() => {
          const c = document.querySelector('canvas.bv-view').dataset;
          // The program's panorama reports each angle plus a half in single precision, truncated.
          const t = (v) => Math.trunc(Math.fround(Number(v) + 0.5)) || 0;
          return (
            document.querySelector('[data-control="statusbar"]').textContent ===
            `Pan:${t(c.pan)},Tilt:${t(c.tilt)},Fov:${t(c.fov)}`
          );
        });
      await statusFollows();
      const start = await view();
      // A drag on the view, inside the skin's viewer area.
      const cx = VIEWER[0] + VIEWER[2] / 2;
      const cy = VIEWER[1] + VIEWER[3] / 2;
      await page.mouse.move(cx, cy);
      await page.mouse.down();
      await page.mouse.move(cx + 4, cy);
      await page.mouse.move(cx + 100, cy, { steps: 4 });
      await page.waitForFunction(
        (pan) => Math.abs(Number(document.querySelector('canvas.bv-view').dataset.pan) - pan) > 5,
        {},
        start.pan,
      );
      await page.mouse.up();
      await statusFollows();
      const dragged = await view();
      assert.equal(
        await page.$eval('[data-control="statusbar"]', (e) => e.textContent),
        viewStatusText(dragged.pan, dragged.tilt, dragged.fov),
      );
      const direction = Number(
        await page.$eval('[data-compass="map.cp0"]', (e) => e.dataset.direction),
      );
      const wanted = sectorDirection(60, dragged.pan);
      assert.ok(
        Math.abs(((direction - wanted + 540) % 360) - 180) <= 1,
        `compass at ${direction}, pan ${dragged.pan}`,
      );
      // A jump from the list: the second scene, its description, the list's mark.
      await (await page.$('[data-control="list"] .bv-scene-row[data-scene="1"]')).click();
      await page.waitForSelector('canvas.bv-view[data-scene="1"]:not([data-transition])');
      await page.waitForFunction(
        () =>
          document.querySelector('[data-control="scenedes"]').textContent === 'The pier\r\nat noon',
      );
      assert.equal(
        await page.$eval(
          '[data-control="list"] .bv-scene-row[data-current="true"]',
          (e) => e.textContent,
        ),
        'Pier',
      );
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });

  test('without WebGL2 every control is drawn and works, the message lies inside the viewer and the waiting picture is gone', async () => {
    const server = await serve(tour.out);
    const page = await browser.newPage();
    page.setDefaultTimeout(WAIT_MS);
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error' && !/Failed to load resource/.test(message.text()))
        errors.push(message.text());
    });
    await page.setViewport({ width: WINDOW[0], height: WINDOW[1], deviceScaleFactor: 1 });
    await page.evaluateOnNewDocument(() => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function getContext(kind, ...rest) {
        return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
      };
      window.__opened = [];
      window.open = (address, target) => {
        window.__opened.push([String(address), String(target)]);
        return null;
      };
    });
    try {
      await page.goto(server.url + APPLET_PAGE);
      assert.equal(await tourState(page), 'ready', await messageOf(page));
      await page.waitForSelector('.bv-skin[data-drawn="true"]');
      assert.equal(await page.$('.bv-waiting'), null, 'the waiting picture is gone');
      assert.equal(await page.$('canvas.bv-view'), null);
      // The message inside the viewer's bounds, covering no other control.
      const message = await page.$eval('.bv-message', (m) => {
        const r = m.getBoundingClientRect();
        return { x: r.left, y: r.top, w: r.width, h: r.height, text: m.textContent };
      });
      assert.match(message.text, /WebGL 2/);
      const [vx, vy, vw, vh] = VIEWER;
      assert.ok(
        message.x >= vx &&
          message.y >= vy &&
          message.x + message.w <= vx + vw &&
          message.y + message.h <= vy + vh,
        `message at ${JSON.stringify(message)}, viewer at ${VIEWER}`,
      );
      await compareWithSkinPage(page, tour, TOUR_CONTENT);
      // A web button still opens its address; a scene button says why it cannot show the scene.
      await page.mouse.click(...(await centreOf(page, 'btn5')));
      await page.waitForFunction(() => window.__opened.length > 0);
      assert.deepEqual(await page.evaluate(() => window.__opened), [
        ['http://web.test/page', '_blank'],
      ]);
      await page.mouse.click(...(await centreOf(page, 'btn6')));
      assert.match(await messageOf(page), /WebGL 2/);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });

  test("a skin of the window and the viewer alone shows the window's colour around the viewer", async () => {
    const dir = mkdtempSync(join(tmpdir(), 'bv-skin-plain-'));
    folders.push(dir);
    writeFileSync(join(dir, 'scene.png'), encodePng(labelledGrid(512, 256, 32)));
    const viewer = [30, 20, 300, 200];
    const out = publishTour(dir, {
      window: [420, 320],
      viewer,
      scenes: [{ file: '.\\scene.png' }],
    });
    const { page, errors, server } = await openTour(out, [420, 320]);
    try {
      const shown = decodePng(
        await page.screenshot({ clip: { x: 0, y: 0, width: 420, height: 320 } }),
      );
      const expected = readPpm(skinDrawing(join(dir, 'tour.vtp'), dir));
      const [vx, vy, vw, vh] = viewer;
      const inViewer = (x, y) => x >= vx && y >= vy && x < vx + vw && y < vy + vh;
      assert.ok(meanDifference(shown, expected, inViewer) <= 6);
      assert.deepEqual(pixel(shown, vx - 1, vy - 1), [40, 40, 40]);
      // The viewer area is the scene, not the window's colour.
      assert.ok(!near(pixel(shown, vx + vw / 2, vy + vh / 2), [40, 40, 40], 4));
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });
});
