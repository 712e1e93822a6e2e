// The orientation tag taken out of the bytes before a picture is decoded; what a browser makes
// of the result is the browser tests' (projections and the skin's look against the program).
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { crc32 } from '../src/archive.js';
import { withoutOrientation } from '../src/orientation.js';
import { encodePng, withOrientation } from './browser/support/pictures.mjs';

// A JPEG's first bytes are all the reader looks at before the scan: SOI, a JFIF APP0, SOS.
const jpeg = Uint8Array.of(
  ...[0xff, 0xd8],
  ...[0xff, 0xe0, 0, 16, 0x4a, 0x46, 0x49, 0x46, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0],
  ...[0xff, 0xda, 0, 2, 1, 2, 3, 0xff, 0xd9],
);
const png = encodePng({ width: 2, height: 1, rgb: Uint8Array.of(1, 2, 3, 4, 5, 6) });

/** Every PNG chunk's type and whether its CRC holds. */
function pngChunks(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const chunks = [];
  for (let at = 8; at < bytes.length;) {
    const length = view.getUint32(at);
    const type = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
    const crc = view.getUint32(at + 8 + length);
    chunks.push([type, crc === crc32(bytes.subarray(at + 4, at + 8 + length))]);
    at += 12 + length;
  }
  return chunks;
}

/** The Orientation value the file's EXIF block holds (written by withOrientation). */
function orientationOf(bytes) {
  const at = Buffer.from(bytes).indexOf(Buffer.from([0x12, 0x01, 3, 0]));
  if (at >= 0) return bytes[at + 8] | (bytes[at + 9] << 8);
  const big = Buffer.from(bytes).indexOf(Buffer.from([0x01, 0x12, 0, 3]));
  return (bytes[big + 8] << 8) | bytes[big + 9];
}

test('an Orientation that turns the picture is set to 1 in a copy, the rest byte for byte', async (t) => {
  const cases = [
    ['a JPEG, Intel byte order', withOrientation(jpeg, 6)],
    ['a JPEG, Motorola byte order', withOrientation(jpeg, 8, { bigEndian: true })],
    // libjpeg skips bytes between markers ("extraneous bytes before marker"), and the readers
    // skip the Exif header's sixth byte: the browsers read both tags.
    [
      'a JPEG with two stray bytes between its APP0 and APP1',
      withOrientation(jpeg, 6, { stray: [0x00, 0x20] }),
    ],
    // A stuffed zero is no marker with a length, and a run of fill bytes is skipped whole.
    [
      'a JPEG with a stuffed 0xff 0x00 before its APP1',
      withOrientation(jpeg, 6, { stray: [0xff, 0x00] }),
    ],
    [
      'a JPEG with three fill bytes before its APP1',
      withOrientation(jpeg, 6, { stray: [0xff, 0xff, 0xff] }),
    ],
    ['a JPEG whose Exif header is "Exif\\0\\xff"', withOrientation(jpeg, 6, { fill: 0xff })],
    ['a PNG, its chunk CRC computed again', withOrientation(png, 6)],
    ['a PNG, Motorola byte order', withOrientation(png, 3, { bigEndian: true })],
  ];
  for (const [name, tagged] of cases) {
    await t.test(name, () => {
      const input = new Uint8Array(tagged);
      const kept = input.slice();
      const out = withoutOrientation(input);
      assert.deepEqual(input, kept, 'the bytes given are left as they are');
      assert.equal(orientationOf(out), 1);
      const changed = [...out.keys()].filter((i) => out[i] !== input[i]);
      // The value's one byte, and a PNG's four of the chunk's CRC.
      assert.equal(changed.length <= (input[0] === 0xff ? 1 : 5), true, String(changed));
      if (input[0] !== 0xff)
        assert.ok(
          pngChunks(out).every(([, good]) => good),
          'every CRC',
        );
    });
  }
});

test('bytes that need nothing are given back themselves', () => {
  for (const bytes of [
    jpeg,
    png,
    new Uint8Array(withOrientation(jpeg, 1)),
    new Uint8Array(withOrientation(png, 1)),
    new TextEncoder().encode('GIF89a'),
    new Uint8Array(),
  ]) {
    assert.equal(withoutOrientation(bytes), bytes);
  }
});

test('an EXIF block is read within its segment only: what lies outside it is left as it is', async (t) => {
  // withOrientation's APP1 right after SOI: its TIFF block at 12, the IFD's count at 20, its
  // one entry's tag at 22.
  const tagged = () => new Uint8Array(withOrientation(jpeg, 6));
  const ifdBeyond = tagged();
  ifdBeyond[12 + 4] = 0xf0;
  // 0xFFFF entries declared, none of them an Orientation: read on, they would run out of the file.
  const manyEntries = tagged();
  manyEntries.set([0xff, 0xff, 0x00, 0x01], 20);
  // The IFD declares three entries where its segment holds one; the segment's end is followed by
  // a comment whose text holds an Orientation entry of 6 where the third would lie.
  const tiff = [
    0x49,
    0x49,
    42,
    0,
    8,
    0,
    0,
    0,
    3,
    0,
    ...[0x00, 0x01, 3, 0, 1, 0, 0, 0, 64, 0, 0, 0],
  ];
  const app1 = [0xff, 0xe1, 0, 2 + 6 + tiff.length, ...[0x45, 0x78, 0x69, 0x66, 0, 0], ...tiff];
  const orientation = [0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0];
  const comment = [0xff, 0xfe, 0, 2 + 8 + 12, ...new Array(8).fill(0x20), ...orientation];
  const pastSegment = Uint8Array.of(0xff, 0xd8, ...app1, ...comment, ...jpeg.subarray(2));
  const cases = [
    ['the first IFD beyond the block', ifdBeyond],
    ['0xFFFF IFD entries in a short file', manyEntries],
    ['an Orientation-shaped entry just past the APP1 segment', pastSegment],
  ];
  for (const [name, bytes] of cases) {
    await t.test(name, () => {
      const kept = bytes.slice();
      assert.equal(withoutOrientation(bytes), bytes);
      assert.deepEqual(bytes, kept);
    });
  }
});
