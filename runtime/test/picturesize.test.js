// The size a picture's header declares, read before it is decoded, on headers written by hand
// byte by byte, and the skin's refusal of pictures whose decoded pixels pass its bounds.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { decodesAsStored, pictureSize } from '../src/picturesize.js';
import { ArchiveImages } from '../src/skin/images.js';

const be16 = (v) => [v >> 8, v & 0xff];
const le16 = (v) => [v & 0xff, v >> 8];
const be32 = (v) => [...be16(v >>> 16), ...be16(v & 0xffff)];
const le32 = (v) => [...le16(v & 0xffff), ...le16((v >>> 16) & 0xffff)];
const ascii = (text) => [...text].map((c) => c.charCodeAt(0));

/** The eight bytes every PNG starts with. */
const pngSignature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

/** A PNG's signature and IHDR chunk (no picture data follows). */
const png = (width, height) => [
  ...pngSignature,
  ...be32(13),
  ...ascii('IHDR'),
  ...be32(width),
  ...be32(height),
  8,
  6,
  0,
  0,
  0,
  ...be32(0),
];
/** A JPEG segment: its marker, its length (counting itself) and its body. */
const segment = (marker, body) => [0xff, marker, ...be16(body.length + 2), ...body];
const sof = (marker, width, height) =>
  segment(marker, [8, ...be16(height), ...be16(width), 1, 1, 0x11, 0]);
const app0 = segment(0xe0, [...ascii('JFIF'), 0, 1, 1, 0, 0, 1, 0, 1, 0, 0]);
// An APP1 whose body holds bytes that look like a frame header: only lengths say where it ends.
const app1 = segment(0xe1, [...ascii('Exif'), 0, 0, 0xff, 0xc0, 0, 17, 8, 0, 1, 0, 1]);
const dqt = segment(0xdb, [0, ...Array(64).fill(1)]);
const gif = (width, height) => [...ascii('GIF89a'), ...le16(width), ...le16(height), 0xf7, 0, 0];
const bmpInfo = (width, height) => [
  ...ascii('BM'),
  ...le32(0),
  ...le32(0),
  ...le32(54),
  ...le32(40),
  ...le32(width),
  ...le32(height >>> 0),
  ...le16(1),
  ...le16(24),
];
const bmpCore = (width, height) => [
  ...ascii('BM'),
  ...le32(0),
  ...le32(0),
  ...le32(26),
  ...le32(12),
  ...le16(width),
  ...le16(height),
  ...le16(1),
  ...le16(24),
];

const sizes = [
  ['PNG', png(16384, 16384), [16384, 16384]],
  ['PNG, wide', png(70000, 3), [70000, 3]],
  [
    'JPEG, baseline after APP0, APP1 and a table',
    [0xff, 0xd8, ...app0, ...app1, ...dqt, ...sof(0xc0, 4961, 3508)],
    [4961, 3508],
  ],
  ['JPEG, progressive', [0xff, 0xd8, ...app0, ...sof(0xc2, 300, 200)], [300, 200]],
  [
    'JPEG, fill bytes before the frame marker',
    [0xff, 0xd8, ...app0, 0xff, 0xff, ...sof(0xc1, 640, 480)],
    [640, 480],
  ],
  ['GIF', gif(320, 4096), [320, 4096]],
  ['BMP, info header', bmpInfo(1000, 700), [1000, 700]],
  ['BMP, info header stored top row first', bmpInfo(1000, -700), [1000, 700]],
  ['BMP, core header', bmpCore(512, 256), [512, 256]],
];

test('a picture header says its size', async (t) => {
  for (const [name, bytes, [width, height]] of sizes) {
    await t.test(name, () => {
      assert.deepEqual(pictureSize(Uint8Array.from(bytes)), { width, height });
    });
  }
});

test('a header cut before its size, or no picture header, says none', async (t) => {
  const jpeg = [0xff, 0xd8, ...app0, ...app1, ...sof(0xc0, 4961, 3508)];
  const cuts = [
    ['PNG inside its IHDR', png(100, 100).slice(0, 23)],
    [
      'PNG without its IHDR',
      [...png(100, 100).slice(0, 12), ...ascii('IDAT'), ...be32(5), ...be32(5)],
    ],
    ['JPEG inside an APP segment', jpeg.slice(0, 2 + app0.length + 6)],
    ['JPEG inside its frame header', jpeg.slice(0, jpeg.length - 5)],
    [
      'JPEG whose scan comes before any frame header',
      [0xff, 0xd8, ...app0, ...segment(0xda, [1, 1, 0, 0, 63, 0])],
    ],
    ['JPEG whose segment is followed by no marker', [0xff, 0xd8, ...app0, 0x12, 0x34]],
    ['GIF inside its screen', gif(320, 200).slice(0, 9)],
    ['BMP inside its info header', bmpInfo(100, 100).slice(0, 25)],
    ['BMP inside its core header', bmpCore(100, 100).slice(0, 21)],
    ['no bytes', []],
    ['text', ascii('<svg width="99999" height="99999"/>')],
  ];
  for (const [name, bytes] of cuts) {
    await t.test(name, () => {
      assert.equal(pictureSize(Uint8Array.from(bytes)), null);
    });
  }
});

/** A PNG chunk (its CRC left zero: nothing here checks it). */
const chunk = (type, body = []) => [...be32(body.length), ...ascii(type), ...body, 0, 0, 0, 0];
/** A PNG of a colour type and bit depth with the chunks given between its IHDR and its IDAT. */
const pngOf = (colourType, depth, chunks = []) => [
  ...pngSignature,
  ...chunk('IHDR', [...be32(640), ...be32(320), depth, colourType, 0, 0, 0]),
  ...chunks.flat(),
  ...chunk('IDAT', [0x78, 0x9c]),
];
const iccApp2 = segment(0xe2, [...ascii('ICC_PROFILE'), 0, 1, 1, ...Array(16).fill(0)]);
const scan = segment(0xda, [1, 1, 0, 0, 63, 0]);

test("a header says whether the browser's default decoding keeps the stored pixel values", async (t) => {
  const rows = [
    ['PNG, RGB of 8 bits, a text chunk', pngOf(2, 8, [chunk('tEXt', ascii('a\0b'))]), true],
    ['PNG, grey of 8 bits', pngOf(0, 8), true],
    ['PNG, a palette without transparency', pngOf(3, 8, [chunk('PLTE', [0, 0, 0])]), true],
    ['PNG, RGB with alpha', pngOf(6, 8), false],
    ['PNG, grey with alpha', pngOf(4, 8), false],
    [
      'PNG, a palette with transparency',
      pngOf(3, 8, [chunk('PLTE', [0, 0, 0]), chunk('tRNS', [0])]),
      false,
    ],
    ['PNG, RGB of 16 bits', pngOf(2, 16), false],
    ['PNG, a gamma', pngOf(2, 8, [chunk('gAMA', be32(100000))]), false],
    ['PNG, an ICC profile', pngOf(2, 8, [chunk('iCCP', [...ascii('p'), 0, 0, 0x78])]), false],
    ['PNG, sRGB', pngOf(2, 8, [chunk('sRGB', [0])]), false],
    ['PNG, chromaticities', pngOf(2, 8, [chunk('cHRM', Array(32).fill(0))]), false],
    ['PNG, coding-independent code points', pngOf(2, 8, [chunk('cICP', [9, 16, 0, 1])]), false],
    ['PNG cut before its IDAT', pngOf(2, 8, [chunk('tEXt', ascii('a'))]).slice(0, 40), false],
    [
      'JPEG, APP0, APP1 and its tables',
      [0xff, 0xd8, ...app0, ...app1, ...dqt, ...sof(0xc0, 64, 64), ...scan],
      true,
    ],
    [
      'JPEG, an ICC profile after its frame header',
      [0xff, 0xd8, ...app0, ...sof(0xc0, 64, 64), ...iccApp2, ...scan],
      false,
    ],
    [
      'JPEG, an APP2 of another kind',
      [0xff, 0xd8, ...segment(0xe2, ascii('MPF\0abcdefghijk')), ...scan],
      true,
    ],
    ['JPEG cut before its scan', [0xff, 0xd8, ...app0, ...sof(0xc0, 64, 64)], false],
    ['GIF', gif(320, 200), false],
    ['BMP', bmpInfo(100, 100), false],
    ['no bytes', [], false],
  ];
  for (const [name, bytes, plain] of rows) {
    await t.test(name, () => {
      assert.equal(decodesAsStored(Uint8Array.from(bytes)), plain);
    });
  }
});

test('the skin leaves out pictures whose pixels pass its bounds, with a note naming each', async (t) => {
  // Each row loads its pictures in turn; those the browser would decode count toward the skin's.
  const rows = [
    ['one flat 16384 x 16384 PNG', [['Skin/nail.png', png(16384, 16384)]], []],
    ['a 300 dpi A3 plan', [['Skin/map.png', png(4961, 3508)]], ['Skin/map.png']],
    ['8192 x 8192, the most one may take', [['Skin/big.png', png(8192, 8192)]], ['Skin/big.png']],
    ['one pixel row more', [['Skin/big.png', png(8192, 8193)]], []],
    [
      'one past the skin between others, a smaller one after it still in',
      [
        ['Skin/a.png', png(8192, 8192)],
        ['Skin/b.png', png(8192, 6144)],
        ['Skin/c.png', png(8192, 4096)],
        ['Skin/d.gif', gif(8192, 2048)],
      ],
      ['Skin/a.png', 'Skin/b.png', 'Skin/d.gif'],
    ],
    ['bytes of no readable size', [['Skin/a.jpg', [0xff, 0xd8, ...app0]]], []],
  ];
  const realImage = globalThis.Image;
  const realWarn = console.warn;
  try {
    for (const [name, pictures, decoded] of rows) {
      await t.test(name, async () => {
        const entries = new Map(pictures.map(([ref, bytes]) => [ref, Uint8Array.from(bytes)]));
        const handed = [];
        let current = '';
        // The browser's decoder: it records what it is given and takes the size from the test.
        globalThis.Image = class {
          set src(url) {
            this.url = url;
          }
          async decode() {
            const ref = current;
            handed.push(ref);
            const size = pictureSize(entries.get(ref));
            this.naturalWidth = size.width;
            this.naturalHeight = size.height;
          }
        };
        const notes = [];
        console.warn = (text) => notes.push(text);
        const images = new ArchiveImages({
          has: (ref) => entries.has(ref),
          bytes: async (ref) => entries.get(ref),
        });
        const loaded = [];
        for (const [ref] of pictures) {
          current = ref;
          loaded.push(await images.load(ref));
        }
        assert.deepEqual(handed, decoded, 'what the browser was given to decode');
        assert.deepEqual(
          loaded.map((picture, i) => (picture ? pictures[i][0] : null)).filter(Boolean),
          decoded,
        );
        const refused = pictures.map(([ref]) => ref).filter((ref) => !decoded.includes(ref));
        const readable = refused.filter((ref) => pictureSize(entries.get(ref)));
        assert.equal(notes.length, readable.length, notes.join('\n'));
        readable.forEach((ref, i) => assert.ok(notes[i].includes(ref), notes[i]));
      });
    }
  } finally {
    globalThis.Image = realImage;
    console.warn = realWarn;
  }
});
