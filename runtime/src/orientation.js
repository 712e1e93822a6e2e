// Pictures are shown as stored. The program's picture loader reads no orientation tag, so the
// author placed every view and hotspot on the pixels as the file holds them; a browser turns a
// JPEG or PNG whose EXIF Orientation is not 1 (phones write it for every portrait shot) before
// it draws it, whatever the decode options say. So the tag is set to 1 in a copy of the bytes
// before they are decoded.
//
// Gives `withoutOrientation(bytes)`: the same bytes when they hold no Orientation other than 1,
// else a copy whose Orientation is 1 in every EXIF block the browser reads it from (a JPEG's
// APP1 "Exif" segments, a PNG's eXIf chunks, whose CRC is computed again). Anything that does
// not parse is left as it is: the decoder says what is wrong with it.

import { crc32 } from './archive.js';

const ORIENTATION_TAG = 0x0112;
const SHORT = 3;
const LONG = 4;
const EXIF_HEADER = [0x45, 0x78, 0x69, 0x66, 0]; // "Exif\0", before a byte of any value
const PNG_EXIF_HEADER = [...EXIF_HEADER, 0];
const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

/**
 * @param {Uint8Array<ArrayBuffer>} bytes a picture file
 * @returns {Uint8Array<ArrayBuffer>} `bytes` itself, or a copy with every Orientation set to 1
 */
export function withoutOrientation(bytes) {
  if (bytes[0] === 0xff && bytes[1] === 0xd8) return patchJpeg(bytes);
  if (startsWith(bytes, 0, PNG_SIGNATURE)) return patchPng(bytes);
  return bytes;
}

/** @param {Uint8Array} bytes @param {number} at @param {number[]} signature */
function startsWith(bytes, at, signature) {
  if (at + signature.length > bytes.length) return false;
  return signature.every((byte, i) => bytes[at + i] === byte);
}

/**
 * Walks the markers as libjpeg, which the browsers decode with, walks them: bytes other than 0xFF
 * before a marker are skipped (libjpeg warns of "extraneous bytes before marker" and reads on),
 * and so are 0xFF fill bytes and a stuffed 0xFF 0x00. The metadata ends where the scan begins.
 * @param {Uint8Array<ArrayBuffer>} bytes
 */
function patchJpeg(bytes) {
  const view = viewOf(bytes);
  /** @type {Patch[]} */
  const patches = [];
  let at = 2;
  for (;;) {
    while (at < bytes.length && bytes[at] !== 0xff) at += 1;
    while (at < bytes.length && bytes[at] === 0xff) at += 1;
    if (at >= bytes.length) break;
    const marker = bytes[at];
    at += 1;
    // A stuffed zero is no marker, and these markers have no length.
    if (marker === 0 || marker === 0x01 || (marker >= 0xd0 && marker <= 0xd8)) continue;
    if (marker === 0xda || marker === 0xd9 || at + 2 > bytes.length) break;
    const length = view.getUint16(at);
    const end = at + length;
    if (length < 2 || end > bytes.length) break;
    // "Exif\0" and a sixth byte the readers skip unread: most writers put 0 there, some not.
    if (marker === 0xe1 && startsWith(bytes, at + 2, EXIF_HEADER)) {
      patches.push(...orientationsIn(view, at + 2 + EXIF_HEADER.length + 1, end));
    }
    at = end;
  }
  return applied(bytes, patches, () => {});
}

/** @param {Uint8Array<ArrayBuffer>} bytes */
function patchPng(bytes) {
  const view = viewOf(bytes);
  /** @type {Patch[]} */
  const patches = [];
  /** @type {{start: number, end: number}[]} the eXIf chunks' type and data, which the CRC covers */
  const chunks = [];
  let at = PNG_SIGNATURE.length;
  while (at + 12 <= bytes.length) {
    const length = view.getUint32(at);
    const start = at + 8;
    const end = start + length;
    if (end + 4 > bytes.length) break;
    const type = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
    if (type === 'eXIf') {
      // The chunk holds the TIFF block itself; some writers put the JPEG's "Exif\0\0" first.
      const tiff = startsWith(bytes, start, PNG_EXIF_HEADER)
        ? start + PNG_EXIF_HEADER.length
        : start;
      const found = orientationsIn(view, tiff, end);
      if (found.length > 0) {
        patches.push(...found);
        chunks.push({ start: at + 4, end });
      }
    }
    if (type === 'IEND') break;
    at = end + 4;
  }
  return applied(bytes, patches, (copy) => {
    for (const { start, end } of chunks) {
      viewOf(copy).setUint32(end, crc32(copy.subarray(start, end)));
    }
  });
}

/**
 * @typedef {object} Patch  one Orientation value in the file
 * @property {number} at where the value lies
 * @property {number} size 2 (SHORT) or 4 (LONG)
 * @property {boolean} little the TIFF block's byte order
 */

/**
 * The Orientation entries of the first IFD (the picture's own; the next one is the thumbnail's)
 * of a TIFF block from `start` to `end`; none when the block does not parse.
 * @param {DataView} view @param {number} start @param {number} end
 * @returns {Patch[]}
 */
function orientationsIn(view, start, end) {
  if (start + 8 > end) return [];
  const order = view.getUint16(start);
  if (order !== 0x4949 && order !== 0x4d4d) return [];
  const little = order === 0x4949;
  if (view.getUint16(start + 2, little) !== 42) return [];
  const ifd = start + view.getUint32(start + 4, little);
  if (ifd < start + 8 || ifd + 2 > end) return [];
  const count = view.getUint16(ifd, little);
  /** @type {Patch[]} */
  const found = [];
  for (let i = 0; i < count; i++) {
    const entry = ifd + 2 + i * 12;
    if (entry + 12 > end) break;
    if (view.getUint16(entry, little) !== ORIENTATION_TAG) continue;
    const type = view.getUint16(entry + 2, little);
    if (view.getUint32(entry + 4, little) !== 1) continue;
    if (type === SHORT) found.push({ at: entry + 8, size: 2, little });
    else if (type === LONG) found.push({ at: entry + 8, size: 4, little });
  }
  return found;
}

/**
 * The bytes with every patch's value set to 1, in a copy; the bytes themselves when every value
 * is 1 already. `finish` mends the copy's checksums.
 * @param {Uint8Array<ArrayBuffer>} bytes @param {Patch[]} patches
 * @param {(copy: Uint8Array<ArrayBuffer>) => void} finish
 */
function applied(bytes, patches, finish) {
  const view = viewOf(bytes);
  /** @param {Patch} p */
  const value = (p) =>
    p.size === 2 ? view.getUint16(p.at, p.little) : view.getUint32(p.at, p.little);
  if (patches.every((p) => value(p) === 1)) return bytes;
  const copy = bytes.slice();
  const out = viewOf(copy);
  for (const p of patches) {
    if (p.size === 2) out.setUint16(p.at, 1, p.little);
    else out.setUint32(p.at, 1, p.little);
  }
  finish(copy);
  return copy;
}

/** @param {Uint8Array} bytes */
function viewOf(bytes) {
  return new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
}
