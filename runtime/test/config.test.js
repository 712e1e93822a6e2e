import { test } from 'node:test';
import assert from 'node:assert/strict';

import {
  TOUR_KEYS,
  bool,
  color,
  int,
  num,
  parseConfig,
  readTour,
  rect,
  unknownKeys,
} from '../src/config.js';

/** The bytes of a configuration text given as code points 0..255 (as the publisher stores it). */
const bytesOf = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));
const parse = (text) => parseConfig(bytesOf(text));

test('lines: CR LF, LF or a lone CR, a line without " = " ignored, the later of a repeated key counts', () => {
  const map = parse(
    'scene.num = 2\r\n' +
      'b0.text = first line\r\nsecond line of the same button\r\n' +
      'path.num = 1\n' +
      'key=no blanks\r\n' +
      '\r\n' +
      's0.movable = false\r\ns0.fov = 400\r\ns0.movable = true\r\n' +
      's0.name = edited\rs0.pan = 12\r\r' +
      'iniversion = 1.25',
  );
  assert.deepEqual(
    [...map],
    [
      ['scene.num', '2'],
      ['b0.text', 'first line'],
      ['path.num', '1'],
      ['s0.movable', 'true'],
      ['s0.fov', '400'],
      ['s0.name', 'edited'],
      ['s0.pan', '12'],
      ['iniversion', '1.25'],
    ],
  );
});

test('values keep what follows the first " = ", blanks included', () => {
  const map = parse('s0.name = a = b \r\ns1.name = \r\n');
  assert.equal(map.get('s0.name'), 'a = b ');
  assert.equal(map.get('s1.name'), '');
});

test('bytes are ISO 8859-1 and \\uXXXX escapes are decoded; \\r and \\n only in texts a visitor reads', () => {
  const map = parse(
    's0.name = Caf\xe9 \\u4e2d\\u00E9\r\n' +
      's0.description = a\\r\\nb\\\\n\r\n' +
      's12.description = x\\ny\r\n' +
      's0.hs0.hint.text = \\u005cn stays\r\n',
  );
  assert.equal(map.get('s0.name'), 'Café 中é');
  assert.equal(map.get('s0.description'), 'a\r\nb\\\n');
  assert.equal(map.get('s12.description'), 'x\ny');
  assert.equal(map.get('s0.hs0.hint.text'), '\\n stays', "an escape's result is not read again");
});

test("line breaks are decoded in every visitor's text, never in references, addresses or actions", () => {
  // Each value as the publisher escapes a two-line text.
  const decoded = [
    's3.name',
    's3.description',
    's3.hs1.hint.text',
    'btn2.text',
    'btn2.selectedtext',
    'btn2.hint.text',
    'btn2.hint.selectedtext',
    'viewer.hs0.text',
    'viewer.hs0.hint.text',
    'lbl0.text',
    'tl4.text',
    'map.hs1.hint.text',
    'agentinfo.name',
    'agentinfo.phone',
    'agentinfo.fax',
  ];
  const kept = [
    's3.img',
    's3.nailimg',
    'a0.path',
    's3.hs1.action',
    's3.hs1.img',
    'btn2.action',
    'btn2.img',
    'btn2.text.font',
    'tl4.action',
    'agentinfo.website',
    'agentinfo.mail',
    'map.img',
    'skin.bgimg',
    'p0.name',
    'lbl0.text.align',
  ];
  const map = parse([...decoded, ...kept].map((key) => `${key} = one\\r\\ntwo\\n`).join('\r\n'));
  for (const key of decoded) assert.equal(map.get(key), 'one\r\ntwo\n', key);
  for (const key of kept) assert.equal(map.get(key), 'one\\r\\ntwo\\n', key);
});

test('number readers: bad numbers give the default with a note, out of range the nearest end', () => {
  const map = parse(
    [
      'good = 12.5',
      'neg = -45',
      'exp = 5e-005',
      'nan = NaN',
      'inf = inf',
      'infinity = Infinity',
      'huge = 1e999',
      'word = ten',
      'empty = ',
      'hex = 0x10',
      'big = 1e300',
      'padded =  7 ',
    ].join('\r\n'),
  );
  const cases = [
    // key, reader, options, expected value, whether a note is left
    ['good', num, {}, 12.5, false],
    ['neg', num, {}, -45, false],
    ['exp', num, {}, 0.00005, false],
    ['padded', num, {}, 7, false],
    ['missing', num, {}, 3, false],
    ['nan', num, {}, 3, true],
    ['inf', num, {}, 3, true],
    ['infinity', num, {}, 3, true],
    ['huge', num, {}, 3, true],
    ['word', num, {}, 3, true],
    ['empty', num, {}, 3, true],
    ['hex', num, {}, 3, true],
    ['big', num, { min: 0, max: 180 }, 180, true],
    ['neg', num, { min: 0, max: 180 }, 0, true],
    ['neg', int, {}, -45, false],
    ['good', int, {}, 3, true],
    ['big', int, {}, 3, true],
    ['neg', int, { min: -1 }, -1, true],
  ];
  for (const [key, reader, options, expected, noted] of cases) {
    const problems = [];
    assert.equal(reader(map, key, 3, { ...options, problems }), expected, `${reader.name} ${key}`);
    assert.equal(problems.length, noted ? 1 : 0, `${reader.name} ${key}: ${problems}`);
  }
  assert.equal(int(parse('n = 99999999999'), 'n', 0), 2147483647, 'beyond 32 bits');
});

test('flag, colour and bounds readers', () => {
  const map = parse(
    [
      't = true',
      'f = FALSE',
      'y = yes',
      'c = 255, 128, 0',
      'c2 = 0,0,10',
      'c3 = 256, 0, 0',
      'c4 = 1, 2',
      'r = 10, -20, 300, 200',
      'r2 = 10, 20, 30',
      'r3 = 1, 2, 3, 4.5',
    ].join('\r\n'),
  );
  const problems = [];
  const options = { problems };
  assert.equal(bool(map, 't', false, options), true);
  assert.equal(bool(map, 'f', true, options), false);
  assert.equal(bool(map, 'y', true, options), true);
  assert.equal(color(map, 'c', null, options), '#ff8000');
  assert.equal(color(map, 'c2', null, options), '#00000a');
  assert.equal(color(map, 'c3', '#123456', options), '#123456');
  assert.equal(color(map, 'c4', null, options), null);
  assert.deepEqual(rect(map, 'r', null, options), { x: 10, y: -20, w: 300, h: 200 });
  assert.equal(rect(map, 'r2', null, options), null);
  assert.equal(rect(map, 'r3', null, options), null);
  assert.equal(problems.length, 5, problems.join('\n'));
});

// The lines a publish writes for two sounds, a flat scene and a sphere with two hotspots, and
// a path of three frames (the layout of the configuration writer's golden texts).
const published = [
  'audio.num = 2',
  'a0.path = Sound/wind.au',
  'a1.path = Sound/bell.au',
  '',
  'scene.num = 2',
  's0.type = flat',
  's0.name = Plan',
  's0.transitioneffect = blinds',
  's0.img = Scene/plan.jpg',
  's0.nailimg = plan$nail$.jpg',
  's0.panmax = 180',
  's0.panmin = -180',
  's0.pan = 0',
  's0.tiltmax = 90',
  's0.tiltmin = -90',
  's0.tilt = 0',
  's0.fovmax = 120',
  's0.fovmin = 10',
  's0.movable = false',
  's0.fov = 2000',
  's0.movable = false',
  's0.speedrate = 0',
  's1.type = sphere',
  's1.name = Hall',
  's1.sound = 1',
  's1.transitioneffect = zoom',
  's1.description = Two\\r\\nlines',
  's1.img = Scene/hall.jp1',
  's1.panmax = 179',
  's1.panmin = -180',
  's1.pan = -45',
  's1.tiltmax = 45',
  's1.tiltmin = -45',
  's1.tilt = 10',
  's1.fovmax = 100',
  's1.fovmin = 30',
  's1.fov = 75',
  's1.movable = true',
  's1.speedrate = -3',
  's1.hotspot.num = 2',
  's1.hs0.action = openurl(http://a.example/?q=1, 2), _self)',
  's1.hs0.bounds = 10, 20, 30, 40',
  's1.hs0.img = Skin/hs.gif',
  's1.hs0.mouseoverimg = Skin/hs_o.gif',
  's1.hs0.mousedownimg = Skin/hs_d.gif',
  's1.hs0.appearance = float',
  's1.hs0.color = 255, 0, 0',
  's1.hs0.hint.text = Go',
  's1.hs0.hint.bg = 255, 255, 225',
  's1.hs1.action = playpano(0)',
  's1.hs1.bounds = 1, 2, 3, 4',
  's1.hs1.appearance = fix',
  's1.hs1.color = 0, 0, 255',
  's1.hs1.hint.bg = 0, 0, 0',
  '',
  'path.num = 1',
  'path.default = 0',
  'path.slideshow = -1',
  'path.autoplay = true',
  'p0.name = Walk',
  'p0.sound = 0',
  'p0.loop = true',
  'p0.frame.num = 3',
  'p0.f0.s = 1',
  'p0.f0.t = 0',
  'p0.f0.v = 10.7, 0, 90',
  'p0.f0.d = 0',
  'p0.f1.s = 1',
  'p0.f1.t = 4',
  'p0.f1.v = 10.2, -5.5, 60',
  'p0.f1.d = 2',
  'p0.f2.s = 0',
  'p0.f2.t = 9',
  'p0.f2.v = 0, 0, 2000',
  '',
  'iniversion = 1.25',
  '',
].join('\r\n');

test('a published tour reads back whole', () => {
  const tour = readTour(parse(published));
  assert.deepEqual(tour.problems, []);
  assert.equal(tour.version, '1.25');
  assert.deepEqual(tour.sounds, ['Sound/wind.au', 'Sound/bell.au']);
  assert.equal(tour.scenes.length, 2);
  const [plan, hall] = tour.scenes;
  assert.deepEqual(
    {
      type: plan.type,
      movable: plan.movable,
      fov: plan.fov,
      sound: plan.sound,
      transition: plan.transition,
      nailimg: plan.nailimg,
      hotspots: plan.hotspots,
    },
    {
      type: 'flat',
      movable: false,
      fov: 2000,
      sound: -1,
      transition: 'blinds',
      nailimg: 'plan$nail$.jpg',
      hotspots: [],
    },
  );
  assert.deepEqual(
    [hall.type, hall.name, hall.sound, hall.transition, hall.description, hall.img],
    ['sphere', 'Hall', 1, 'zoom', 'Two\r\nlines', 'Scene/hall.jp1'],
  );
  assert.deepEqual(
    [
      hall.pan,
      hall.tilt,
      hall.fov,
      hall.panMin,
      hall.panMax,
      hall.tiltMin,
      hall.tiltMax,
      hall.fovMin,
      hall.fovMax,
    ],
    [-45, 10, 75, -180, 179, -45, 45, 30, 100],
  );
  assert.deepEqual([hall.movable, hall.speedrate], [true, -3]);
  assert.deepEqual(hall.hotspots, [
    {
      action: 'openurl(http://a.example/?q=1, 2), _self)',
      bounds: { x: 10, y: 20, w: 30, h: 40 },
      img: 'Skin/hs.gif',
      mouseoverimg: 'Skin/hs_o.gif',
      mousedownimg: 'Skin/hs_d.gif',
      fix: false,
      color: '#ff0000',
      hint: 'Go',
      hintBg: '#ffffe1',
    },
    {
      action: 'playpano(0)',
      bounds: { x: 1, y: 2, w: 3, h: 4 },
      img: '',
      mouseoverimg: '',
      mousedownimg: '',
      fix: true,
      color: '#0000ff',
      hint: '',
      hintBg: '#000000',
    },
  ]);
  assert.deepEqual([tour.defaultPath, tour.slideshowPath, tour.autoplay], [0, -1, true]);
  assert.deepEqual(tour.paths, [
    {
      name: 'Walk',
      sound: 0,
      loop: true,
      frames: [
        { scene: 1, time: 0, pan: 10.7, tilt: 0, fov: 90, direction: 0 },
        { scene: 1, time: 4, pan: 10.2, tilt: -5.5, fov: 60, direction: 2 },
        { scene: 0, time: 9, pan: 0, tilt: 0, fov: 2000, direction: null },
      ],
    },
  ]);
});

test('bad values in a tour leave notes and sound defaults; the rest reads as written', () => {
  const text = published
    .replace('scene.num = 2', 'scene.num = 1000000000')
    .replace('s1.fov = 75', 's1.fov = NaN')
    .replace('s1.pan = -45', 's1.pan = 1e300')
    .replace('s1.sound = 1', 's1.sound = 7')
    .replace('s1.type = sphere', 's1.type = cube')
    .replace('p0.f1.v = 10.2, -5.5, 60', 'p0.f1.v = 10.2, inf, 60')
    .replace('path.default = 0', 'path.default = 3')
    .replace('p0.f2.s = 0', 'p0.f2.s = -2');
  const tour = readTour(parse(text));
  assert.equal(tour.problems.length, 8, tour.problems.join('\n'));
  // An impossible count is held to the number of lines, so no billion empty scenes are built.
  assert.ok(tour.scenes.length <= parse(text).size);
  const hall = tour.scenes[1];
  assert.deepEqual([hall.type, hall.fov, hall.pan, hall.sound], ['sphere', 90, 100000, -1]);
  assert.deepEqual(tour.paths[0].frames[1], {
    scene: 1,
    time: 4,
    pan: 0,
    tilt: 0,
    fov: 90,
    direction: 2,
  });
  assert.equal(tour.paths[0].frames[2].scene, -1);
  assert.equal(tour.defaultPath, -1, 'no such path: none plays, not the nearest');
  assert.equal(tour.scenes[0].name, 'Plan');
});

test('counts make items only for what the text writes, never more items than it has lines', async (t) => {
  const lines = (n, line) => Array.from({ length: n }, (_, i) => line(i));
  const cases = [
    [
      'every path claims 9999 frames and writes none',
      ['path.num = 3000', ...lines(3000, (i) => `p${i}.frame.num = 9999`)],
    ],
    [
      'every path claims 9999 frames and writes only the last',
      ['path.num = 1500', ...lines(1500, (i) => `p${i}.frame.num = 9999\r\np${i}.f9998.t = 1`)],
    ],
    [
      'scenes claim hotspots far beyond the text',
      [
        'scene.num = 2000',
        ...lines(2000, (i) => `s${i}.hotspot.num = 9999\r\ns${i}.hs9998.action = nextscene`),
      ],
    ],
    [
      'one sparse index',
      [
        'audio.num = 2147483647',
        'a2000000000.path = Sound/a.au',
        'scene.num = 2000000',
        's1999999.name = x',
      ],
    ],
  ];
  for (const [name, text] of cases) {
    await t.test(name, () => {
      const map = parse(text.join('\r\n'));
      const tour = readTour(map);
      const items =
        tour.sounds.length +
        tour.scenes.length +
        tour.paths.length +
        tour.scenes.reduce((sum, scene) => sum + scene.hotspots.length, 0) +
        tour.paths.reduce((sum, path) => sum + path.frames.length, 0);
      assert.ok(items <= map.size, `${items} items of ${map.size} lines`);
      assert.ok(
        tour.problems.some((p) => /only \d+ written/.test(p)),
        'the cut is noted',
      );
    });
  }
  // A count the text bears out is read whole, and a short count still counts.
  const tour = readTour(
    parse(
      [
        'path.num = 2',
        'p0.frame.num = 2',
        'p0.f0.t = 0',
        'p0.f1.t = 5',
        'p1.frame.num = 1',
        'p1.f0.t = 1',
        'p1.f1.t = 2',
      ].join('\r\n'),
    ),
  );
  assert.deepEqual(
    tour.paths.map((path) => path.frames.map((f) => f.time)),
    [[0, 5], [1]],
  );
  assert.deepEqual(tour.problems, []);
});

test('a note quotes at most 80 characters of a key and of its value', () => {
  const long = 'x'.repeat(13000);
  const tour = readTour(
    parse(
      `scene.num = 1\r\ns0.pan = ${long}\r\ns0.type = ${long}\r\npath.default = 9${'9'.repeat(200)}`,
    ),
  );
  assert.ok(tour.problems.length >= 3, tour.problems.join('\n'));
  for (const problem of tour.problems) {
    const value = problem.split(' = ')[1].split(':')[0];
    assert.ok(value.length <= 80, `${value.length} characters quoted`);
    assert.ok(problem.length < 200, problem);
  }
});

test('an empty text gives an empty tour', () => {
  const tour = readTour(parseConfig(new Uint8Array()));
  assert.deepEqual(
    [tour.scenes, tour.paths, tour.sounds, tour.defaultPath, tour.autoplay],
    [[], [], [], -1, false],
  );
});

test('every key of a published tour is known; others are named', () => {
  assert.deepEqual(unknownKeys(parse(published), TOUR_KEYS), []);
  const text = `${published}s0.hs0.sound = 1\r\nscene.count = 2\r\nwindow.bounds = 0, 0, 1, 1\r\ns0.panmaximum = 1\r\n`;
  assert.deepEqual(unknownKeys(parse(text), TOUR_KEYS), [
    's0.hs0.sound',
    'scene.count',
    'window.bounds',
    's0.panmaximum',
  ]);
  assert.deepEqual(
    unknownKeys(parse(text), [...TOUR_KEYS, /^window\./, /\.sound$/, /^scene\./, /^s0\./]),
    [],
  );
});
