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
  // An EXIF block whose first IFD lies beyond its end: nothing read from outside it.
  const broken = new Uint8Array(withOrientation(jpeg, 6));
  broken[2 + 4 + 6 + 4] = 0xf0;
  assert.equal(withoutOrientation(broken), broken);
});
