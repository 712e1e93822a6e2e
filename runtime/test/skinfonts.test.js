import { test } from 'node:test';
import assert from 'node:assert/strict';

import { cssFont, parseFont } from '../src/skin/fonts.js';
import { sectorDirection, sectorOpacity, sectorPath } from '../src/skin/compass.js';

test("fonts map to CSS: whole pixels as the program rounds points, the faces of the family's metrics, the generic family", () => {
  const times = '"Liberation Serif", "Tinos", "Nimbus Roman", "Times"';
  const arial = '"Liberation Sans", "Arimo", "Nimbus Sans", "Helvetica"';
  const cases = [
    // 9 pt at 96 per inch is 12 px; 11 pt 14.67, drawn as 15; 10 pt 13.33, drawn as 13.
    ['Arial, bold, 9', `normal bold 12px "Arial", ${arial}, sans-serif`],
    ['Times New Roman, italic, 11', `italic normal 15px "Times New Roman", ${times}, serif`],
    [
      'Courier New, boldItalic, 10',
      'italic bold 13px "Courier New", "Liberation Mono", "Cousine", "Nimbus Mono PS", "Courier", monospace',
    ],
    ['Comic Sans MS, plain, 8', 'normal normal 11px "Comic Sans MS", cursive'],
    ['Georgia, plain, 12', 'normal normal 16px "Georgia", serif'],
    // A family holding a comma keeps it; quotes in a family cannot end the CSS string.
    ['Foo, Bar, plain, 11', 'normal normal 15px "Foo, Bar", sans-serif'],
    ['Evil", serif; x, plain, 9', 'normal normal 12px "Evil\\", serif; x", sans-serif'],
    // Unknown style words and sizes fall back to the default font's part.
    ['Arial, wavy, 9', `normal normal 12px "Arial", ${arial}, sans-serif`],
    ['Arial, bold, 0', `normal bold 13px "Arial", ${arial}, sans-serif`],
    ['Arial, bold, -1', `normal bold 13px "Arial", ${arial}, sans-serif`],
    ['Arial, bold, huge', `normal bold 13px "Arial", ${arial}, sans-serif`],
    ['Arial', 'normal normal 13px "System", sans-serif'],
    [undefined, 'normal normal 13px "System", sans-serif'],
  ];
  for (const [text, css] of cases) assert.equal(cssFont(parseFont(text)), css, String(text));
});

test('the compass sector points at initangle minus the pan, counter-clockwise from the right', () => {
  const cases = [
    [90, 0, 90],
    [90, 30, 60],
    [60, 90, 330],
    [0, -720, 0],
    [45, 405, 0],
    [10, 10.5, 359.5],
  ];
  for (const [init, pan, direction] of cases)
    assert.equal(sectorDirection(init, pan), direction, `${init} ${pan}`);
  assert.deepEqual([-100, 0, 100, 300, NaN].map(sectorOpacity), [0, 0.5, 1, 1, 1]);
});

test('the sector path draws its two rays 45 degrees either side of its direction', () => {
  // Pointing up (90): the rays end at 45 and 135 degrees, 300 pixels out; screen y grows down.
  const d = sectorPath(100, 100, 90);
  const r = 300 * Math.SQRT1_2;
  const rays = [...d.matchAll(/M100\.00 100\.00L(-?[\d.]+) (-?[\d.]+)/g)].map((m) => [
    Number(m[1]),
    Number(m[2]),
  ]);
  assert.equal(rays.length, 2);
  const near = (a, b) => Math.abs(a - b) < 0.01;
  assert.ok(
    rays.some(([x, y]) => near(x, 100 - r) && near(y, 100 - r)),
    d,
  );
  assert.ok(
    rays.some(([x, y]) => near(x, 100 + r) && near(y, 100 - r)),
    d,
  );
  assert.equal(
    [...d.matchAll(/A([\d.]+) /g)].map((m) => Number(m[1])).join(),
    '50,100,150,200,250',
  );
  // On a plan shown at a quarter of its size, a quarter as long.
  const small = sectorPath(100, 100, 90, 0.25);
  assert.match(small, new RegExp(`L${(100 - r / 4).toFixed(2)} ${(100 - r / 4).toFixed(2)}`));
  assert.equal(
    [...small.matchAll(/A([\d.]+) /g)].map((m) => Number(m[1])).join(),
    '12.5,25,37.5,50,62.5',
  );
});
