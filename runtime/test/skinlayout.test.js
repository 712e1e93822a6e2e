import { test } from 'node:test';
import assert from 'node:assert/strict';

import {
  MAX_VIEWER_SIDE,
  placeControls,
  viewerBounds,
  viewerHotspots,
  visibleIn,
} from '../src/skin/layout.js';
import { viewStatusText } from '../src/skin/statustext.js';
import { thumbnailLayout, readNailSize } from '../src/skin/thumbnails.js';
import { agentLayout, fitPicture } from '../src/skin/agentinfo.js';
import { toggledPath } from '../src/skin/button.js';
import { thumbOffset } from '../src/skin/scrollbar.js';

const config = (lines) => new Map(Object.entries(lines));
const windowSize = { width: 800, height: 600 };

test('controls stack by z falling, so the one the skin page drew last lies on top', () => {
  // The publisher's order: viewer first (highest z), then an image set, two buttons and a label.
  const placed = placeControls(
    config({
      'viewer.z': '5',
      'viewer.bounds': '10, 20, 400, 300',
      '2dimage.num': '1',
      '2d0.z': '4',
      '2d0.bounds': '0, 400, 50, 50',
      'button.num': '2',
      'btn0.z': '2',
      'btn0.bounds': '5, 5, 40, 20',
      'btn1.z': '3',
      'btn1.bounds': '30, 10, 40, 20',
      'label.num': '1',
      'lbl0.z': '1',
      'lbl0.bounds': '0, 0, 100, 20',
    }),
    windowSize,
  );
  assert.deepEqual(
    placed.map((p) => p.prefix),
    ['viewer', '2d0', 'btn1', 'btn0', 'lbl0'],
  );
  assert.deepEqual(placed.find((p) => p.prefix === 'btn1').bounds, { x: 30, y: 10, w: 40, h: 20 });
});

test('two controls of one z keep the order of the text; a control without z is at the bottom', () => {
  const placed = placeControls(
    config({
      'map.bounds': '0, 0, 10, 10',
      'button.num': '2',
      'btn0.z': '3',
      'btn0.bounds': '0, 0, 10, 10',
      'btn1.z': '3',
      'btn1.bounds': '0, 0, 10, 10',
    }),
    windowSize,
  );
  assert.deepEqual(
    placed.map((p) => p.prefix),
    ['btn0', 'btn1', 'map'],
  );
});

test('a control out of the window, of no area or with unreadable bounds is left out', () => {
  const cases = [
    ['0, 0, 10, 10', true],
    ['795, 595, 50, 50', true],
    ['-40, -40, 50, 50', true],
    ['800, 0, 10, 10', false],
    ['0, 600, 10, 10', false],
    ['-10, 0, 10, 10', false],
    ['0, 0, 0, 10', false],
    ['0, 0, 10, -1', false],
    ['0, 0, ten, 10', false],
    ['1, 2, 3', false],
  ];
  for (const [bounds, shown] of cases) {
    const placed = placeControls(
      config({ 'label.num': '1', 'lbl0.z': '1', 'lbl0.bounds': bounds }),
      windowSize,
    );
    assert.equal(placed.length, shown ? 1 : 0, bounds);
  }
  assert.equal(visibleIn(null, 10, 10), false);
});

test('a count that is no number, negative or beyond reason builds what the text holds, no more', () => {
  for (const [count, built] of [
    ['-3', 0],
    ['many', 0],
    ['1e9', 0],
    ['1', 1],
    ['20000', 1],
  ]) {
    const placed = placeControls(
      config({ 'button.num': count, 'btn0.bounds': '0, 0, 5, 5' }),
      windowSize,
    );
    assert.equal(placed.length, built, count);
  }
});

test("the viewer keeps its bounds over the window's edge; a side beyond reason is held, with a note", () => {
  const whole = { x: 0, y: 0, w: 800, h: 600 };
  const cases = [
    ['10, 20, 400, 300', { x: 10, y: 20, w: 400, h: 300 }, false],
    ['-100, 500, 1200, 300', { x: -100, y: 500, w: 1200, h: 300 }, false],
    ['0, 0, 2147483647, 2147483647', { x: 0, y: 0, w: MAX_VIEWER_SIDE, h: MAX_VIEWER_SIDE }, true],
    ['5, 6, 300, 20000', { x: 5, y: 6, w: 300, h: MAX_VIEWER_SIDE }, true],
    // Held to its side, it would lie wholly left of the window: the viewer fills it instead.
    ['-2000000000, 0, 2147483647, 100', whole, true],
    ['900, 0, 100, 100', whole, false],
    [undefined, whole, false],
  ];
  for (const [bounds, expected, noted] of cases) {
    const problems = [];
    const lines = bounds === undefined ? {} : { 'viewer.bounds': bounds };
    assert.deepEqual(viewerBounds(config(lines), windowSize, problems), expected, bounds);
    assert.equal(problems.length > 0, noted, `${bounds}: ${problems}`);
  }
});

test('viewer hotspots lie relative to the viewer and are cut to it', () => {
  const hotspots = viewerHotspots(
    config({
      'viewer.hotspot.number': '3',
      'viewer.hs0.bounds': '0, 0, 40, 20',
      'viewer.hs1.bounds': '400, 0, 10, 10',
      'viewer.hs2.bounds': '390, 290, 40, 20',
    }),
    { x: 10, y: 20, w: 400, h: 300 },
  );
  assert.deepEqual(
    hotspots.map((h) => h.prefix),
    ['viewer.hs0', 'viewer.hs2'],
  );
});

test("the status text rounds a panorama's angles and truncates a flat scene's pixels as the program does", () => {
  // The program's panorama reports angle + 0.5 in single precision, its bar truncates that.
  const panorama = [
    [[30, -5, 100], 'Pan:30,Tilt:-4,Fov:100'],
    [[29.6, -5.7, 99.5], 'Pan:30,Tilt:-5,Fov:100'],
    [[29.4, -5.2, 89.49], 'Pan:29,Tilt:-4,Fov:89'],
    [[-0.4, -0.6, 0.4], 'Pan:0,Tilt:0,Fov:0'],
    [[-179.6, 89.5, 1], 'Pan:-179,Tilt:90,Fov:1'],
    [[NaN, 1e12, -1e12], 'Pan:0,Tilt:2147483647,Fov:-2147483648'],
  ];
  for (const [[p, t, f], expected] of panorama)
    assert.equal(viewStatusText(p, t, f), expected, `${p} ${t} ${f}`);
  const flat = [
    [[30, -5, 100], 'Pan:30,Tilt:-5,Fov:100'],
    [[29.99, -5.7, 99.5], 'Pan:29,Tilt:-5,Fov:99'],
    [[-0.4, 0.4, 1], 'Pan:0,Tilt:0,Fov:1'],
    [[NaN, 3e9, 60], 'Pan:0,Tilt:2147483647,Fov:60'],
  ];
  for (const [[p, t, f], expected] of flat) {
    assert.equal(viewStatusText(p, t, f, undefined, { flat: true }), expected, `${p} ${t} ${f}`);
  }
});

test('thumbnails are spaced as the skin page spaces them', () => {
  // 300 wide, 80 wide thumbnails: three fit, gaps of (300 - 240) / 4 = 15.
  const row = thumbnailLayout({ w: 300, h: 100 }, { w: 80, h: 60 }, 5, true);
  assert.deepEqual(
    row.boxes.map((b) => b.x),
    [15, 110, 205, 300, 395],
  );
  assert.equal(row.boxes[0].y, 12);
  assert.equal(row.content, 15 + 5 * 95);
  // Beside the 16-pixel bar: (300 - 16) / 80 = 3 columns, gaps of (300 - 240 - 16) / 4 = 11.
  const grid = thumbnailLayout({ w: 300, h: 100 }, { w: 80, h: 60 }, 4, false);
  assert.deepEqual(grid.boxes, [
    { x: 11, y: 10 },
    { x: 102, y: 10 },
    { x: 193, y: 10 },
    { x: 11, y: 90 },
  ]);
  assert.equal(grid.content, 170);
  // Narrower than a thumbnail: still one per row, one pixel in.
  assert.deepEqual(thumbnailLayout({ w: 50, h: 50 }, { w: 80, h: 60 }, 1, false).boxes, [
    { x: 1, y: 10 },
  ]);
  assert.deepEqual(readNailSize('120, 90'), { w: 120, h: 90 });
  for (const bad of ['0, 60', 'x', undefined, '-5, 5'])
    assert.deepEqual(readNailSize(bad), { w: 80, h: 60 });
});

test("the agent's lines stand as the skin page draws them", () => {
  // size, caption extent, side by side; the block's left, each line's top, the picture's half.
  const cases = [
    // Five lines of 16 fill a height of 80: no gap. A height of 100 leaves 5 between lines.
    [[160, 80], [50, 16], true, 80, [0, 16, 32, 48, 64], [0, 0, 80, 80]],
    [[160, 100], [50, 16], true, 80, [0, 21, 42, 63, 84], [0, 0, 80, 100]],
    // Stacked, the text in the bottom half: (40 - 80) / 4 is below 0, so no gap; the last
    // lines lie below the control, where its edge cuts them.
    [[160, 80], [50, 16], false, 0, [40, 56, 72, 88, 104], [0, 0, 160, 40]],
    // Halves and quarters cut toward zero: 161 / 2 = 80, 101 / 2 = 50, (50 - 45) / 4 = 1.
    [[161, 101], [40, 9], false, 0, [50, 60, 70, 80, 90], [0, 0, 161, 50]],
    [[161, 101], [40, 19], true, 80, [0, 20, 40, 60, 80], [0, 0, 80, 101]],
  ];
  for (const [[w, h], [cx, cy], side, left, tops, [px, py, pw, ph]] of cases) {
    const what = `${w} x ${h}, ${cx} x ${cy}, ${side ? 'side by side' : 'stacked'}`;
    const layout = agentLayout({ w, h }, { cx, cy }, side);
    assert.deepEqual(layout.picture, { x: px, y: py, w: pw, h: ph }, what);
    assert.deepEqual(
      layout.lines.map((l) => [l.caption, l.y, l.captionX, l.valueX]),
      [
        ['Name:', tops[0], left, left + cx + 2],
        ['Phone:', tops[1], left, left + cx + 2],
        ['Fax:', tops[2], left, left + cx + 2],
        ['Website:', tops[3], left, left + cx + 2],
        ['Email:', tops[4], left, left + cx + 2],
      ],
      what,
    );
  }
  // The web site's and the e-mail address's values in blue; the captions and the rest black.
  assert.deepEqual(
    agentLayout({ w: 160, h: 80 }, { cx: 50, cy: 16 }, true).lines.map((l) => [
      l.key,
      l.captionColour,
      l.valueColour,
    ]),
    [
      ['name', '#000000', '#000000'],
      ['phone', '#000000', '#000000'],
      ['fax', '#000000', '#000000'],
      ['website', '#000000', '#0000ff'],
      ['mail', '#000000', '#0000ff'],
    ],
  );
});

test('the agent picture is scaled down to fit its half, never up, and centred', () => {
  assert.deepEqual(fitPicture({ x: 0, y: 0, w: 100, h: 50 }, { width: 200, height: 50 }), {
    x: 0,
    y: 12,
    w: 100,
    h: 25,
  });
  assert.deepEqual(fitPicture({ x: 10, y: 0, w: 100, h: 50 }, { width: 20, height: 10 }), {
    x: 50,
    y: 20,
    w: 20,
    h: 10,
  });
});

test('a toggle names its path by its playmovie action; the scroll thumb follows the position', () => {
  assert.equal(toggledPath('playmovie(2)'), 2);
  assert.equal(toggledPath(' playmovie( 0 ) '), 0);
  for (const other of ['playpath(1)', 'playmovie(x)', '', undefined])
    assert.equal(toggledPath(other), null);
  assert.deepEqual(
    [0, 50, 100, 150, -5].map((p) => thumbOffset(p, 100, 40)),
    [0, 20, 40, 40, 0],
  );
  assert.equal(thumbOffset(10, 0, 40), 0);
});
