// Pictures for the browser tests: the labelled grid the projections are compared on, written as
// PNG or BMP, and the readers of what comes back (browser screenshots as PNG, the driver's views
// as PPM). Only node's zlib; the formats are the plain 8-bit RGB kinds.

import { deflateSync, inflateSync } from 'node:zlib';
import { readFileSync } from 'node:fs';

// 3 x 5 digit glyphs, one row of three bits per entry, top row first.
const DIGITS = [
  [7, 5, 5, 5, 7],
  [2, 6, 2, 2, 7],
  [7, 1, 7, 4, 7],
  [7, 1, 7, 1, 7],
  [5, 5, 7, 1, 1],
  [7, 4, 7, 1, 7],
  [7, 4, 7, 5, 7],
  [7, 1, 1, 1, 1],
  [7, 5, 7, 5, 7],
  [7, 5, 7, 1, 7],
];

/**
 * A grid of cells, each in its own colour with dark lines and its column and row number drawn
 * in digits, so that any shifted, mirrored or scaled view differs clearly from the right one.
 * @returns {{width: number, height: number, rgb: Uint8Array}} top-down RGB
 */
export function labelledGrid(width, height, cell = 64) {
  const rgb = new Uint8Array(width * height * 3);
  const set = (x, y, r, g, b) => {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const i = (y * width + x) * 3;
    rgb[i] = r;
    rgb[i + 1] = g;
    rgb[i + 2] = b;
  };
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const cx = Math.floor(x / cell);
      const cy = Math.floor(y / cell);
      const line = x % cell < 2 || y % cell < 2;
      if (line) set(x, y, 20, 20, 30);
      else set(x, y, 90 + ((cx * 53) % 150), 90 + ((cy * 71) % 150), 90 + (((cx + cy) * 37) % 150));
    }
  }
  const scale = Math.max(1, Math.floor(cell / 16));
  for (let cy = 0; cy * cell < height; cy += 1) {
    for (let cx = 0; cx * cell < width; cx += 1) {
      const text = `${cx}.${cy}`;
      let penX = cx * cell + 4;
      for (const ch of text) {
        if (ch === '.') {
          set(penX, cy * cell + 4 + 5 * scale - 1, 0, 0, 0);
          penX += 2 * scale;
          continue;
        }
        const glyph = DIGITS[Number(ch)];
        for (let gy = 0; gy < 5; gy += 1) {
          for (let gx = 0; gx < 3; gx += 1) {
            if (!(glyph[gy] & (4 >> gx))) continue;
            for (let sy = 0; sy < scale; sy += 1) {
              for (let sx = 0; sx < scale; sx += 1) {
                set(penX + gx * scale + sx, cy * cell + 4 + gy * scale + sy, 255, 255, 255);
              }
            }
          }
        }
        penX += 4 * scale;
      }
    }
  }
  return { width, height, rgb };
}

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n += 1) {
    let c = n;
    for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  Buffer.from(data).copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

/** An 8-bit RGB PNG of a top-down RGB picture. */
export function encodePng({ width, height, rgb }) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  const raw = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y += 1) {
    Buffer.from(rgb.buffer, rgb.byteOffset + y * width * 3, width * 3).copy(
      raw,
      y * (width * 3 + 1) + 1,
    );
  }
  return Buffer.concat([
    Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

/**
 * A PNG of one grey level, one bit a pixel: a few kilobytes that decode to width x height
 * pixels, as a picture bomb is.
 */
export function flatPng(width, height) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 1;
  header[9] = 0;
  const rows = Buffer.alloc((1 + Math.ceil(width / 8)) * height);
  return Buffer.concat([
    Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

/**
 * An EXIF block (a TIFF header and one IFD) holding only an Orientation, in either byte order.
 * @returns {Buffer}
 */
function exifBlock(orientation, bigEndian) {
  const tiff = Buffer.alloc(8 + 2 + 12 + 4);
  const u16 = (value, at) =>
    bigEndian ? tiff.writeUInt16BE(value, at) : tiff.writeUInt16LE(value, at);
  const u32 = (value, at) =>
    bigEndian ? tiff.writeUInt32BE(value, at) : tiff.writeUInt32LE(value, at);
  tiff.write(bigEndian ? 'MM' : 'II', 0, 'latin1');
  u16(42, 2);
  u32(8, 4);
  u16(1, 8);
  u16(0x0112, 10); // Orientation
  u16(3, 12); // SHORT
  u32(1, 14);
  u16(orientation, 18);
  u32(0, 22); // no next IFD
  return tiff;
}

/**
 * A JPEG or PNG file with an EXIF Orientation written into it, as a phone writes one: a JPEG's
 * APP1 "Exif" segment right after its start, a PNG's eXIf chunk right after its header.
 * For a JPEG, as other writers lay it out: `stray` bytes put between the file's
 * APP0 and the APP1, which then follows the APP0, and `fill` the Exif header's sixth byte.
 * @param {Uint8Array} file @param {number} orientation 1..8
 * @param {{bigEndian?: boolean, stray?: number[], fill?: number}} [options]
 * @returns {Buffer}
 */
export function withOrientation(file, orientation, { bigEndian = false, stray, fill = 0 } = {}) {
  const bytes = Buffer.from(file);
  const tiff = exifBlock(orientation, bigEndian);
  if (bytes[0] === 0xff && bytes[1] === 0xd8) {
    const body = Buffer.concat([Buffer.from('Exif\0', 'latin1'), Buffer.of(fill), tiff]);
    const segment = Buffer.alloc(4);
    segment.writeUInt16BE(0xffe1, 0);
    segment.writeUInt16BE(body.length + 2, 2);
    let at = 2;
    if (stray) {
      if (bytes[2] !== 0xff || bytes[3] !== 0xe0) throw new Error('withOrientation: no APP0');
      at = 4 + bytes.readUInt16BE(4);
    }
    return Buffer.concat([
      bytes.subarray(0, at),
      Buffer.from(stray ?? []),
      segment,
      body,
      bytes.subarray(at),
    ]);
  }
  if (bytes.toString('latin1', 12, 16) !== 'IHDR')
    throw new Error('withOrientation: no JPEG or PNG');
  const afterHeader = 8 + 12 + bytes.readUInt32BE(8);
  return Buffer.concat([
    bytes.subarray(0, afterHeader),
    chunk('eXIf', tiff),
    bytes.subarray(afterHeader),
  ]);
}

/** A 24-bit bottom-up BMP of a top-down RGB picture. */
export function encodeBmp({ width, height, rgb }) {
  const stride = Math.ceil((width * 3) / 4) * 4;
  const out = Buffer.alloc(54 + stride * height);
  out.write('BM', 0, 'latin1');
  out.writeUInt32LE(out.length, 2);
  out.writeUInt32LE(54, 10);
  out.writeUInt32LE(40, 14);
  out.writeInt32LE(width, 18);
  out.writeInt32LE(height, 22);
  out.writeUInt16LE(1, 26);
  out.writeUInt16LE(24, 28);
  out.writeUInt32LE(stride * height, 34);
  for (let y = 0; y < height; y += 1) {
    const row = 54 + (height - 1 - y) * stride;
    for (let x = 0; x < width; x += 1) {
      const i = (y * width + x) * 3;
      out[row + x * 3] = rgb[i + 2];
      out[row + x * 3 + 1] = rgb[i + 1];
      out[row + x * 3 + 2] = rgb[i];
    }
  }
  return out;
}

/** Decodes an 8-bit RGB or RGBA PNG (what a browser screenshot is) into top-down RGB. */
export function decodePng(bytes) {
  const buffer = Buffer.from(bytes);
  let offset = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('decodePng: 8-bit, not interlaced only');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error(`decodePng: colour type ${body[9]}`);
    } else if (type === 'IDAT') data.push(body);
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const line = width * channels;
  const pixels = new Uint8Array(line * height);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (line + 1)];
    const input = raw.subarray(y * (line + 1) + 1, (y + 1) * (line + 1));
    const out = pixels.subarray(y * line, (y + 1) * line);
    const previous = y > 0 ? pixels.subarray((y - 1) * line, y * line) : new Uint8Array(line);
    for (let i = 0; i < line; i += 1) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let value = input[i];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = value & 0xff;
    }
  }
  const rgb = new Uint8Array(width * height * 3);
  for (let i = 0, j = 0; i < pixels.length; i += channels, j += 3) {
    rgb[j] = pixels[i];
    rgb[j + 1] = pixels[i + 1];
    rgb[j + 2] = pixels[i + 2];
  }
  return { width, height, rgb };
}

/** Reads a binary PPM (P6, maxval 255) into top-down RGB. */
export function readPpm(path) {
  const bytes = readFileSync(path);
  const text = bytes.toString('latin1', 0, 64);
  const match = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(text);
  if (!match) throw new Error(`readPpm: ${path} is no binary PPM`);
  const width = Number(match[1]);
  const height = Number(match[2]);
  return { width, height, rgb: new Uint8Array(bytes.subarray(match[0].length)) };
}

/**
 * Mean absolute difference per channel of two pictures of one size, leaving out the pixels
 * `masked(x, y)` says; the largest of the three channel means.
 */
export function meanDifference(a, b, masked = () => false) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`meanDifference: ${a.width}x${a.height} against ${b.width}x${b.height}`);
  }
  const sums = [0, 0, 0];
  let count = 0;
  for (let y = 0; y < a.height; y += 1) {
    for (let x = 0; x < a.width; x += 1) {
      if (masked(x, y)) continue;
      const i = (y * a.width + x) * 3;
      for (let c = 0; c < 3; c += 1) sums[c] += Math.abs(a.rgb[i + c] - b.rgb[i + c]);
      count += 1;
    }
  }
  return Math.max(...sums.map((s) => s / Math.max(count, 1)));
}
