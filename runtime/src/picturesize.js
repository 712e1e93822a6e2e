// The size of a picture read from its first bytes, before anything decodes it: a picture of a
// few hundred kilobytes may declare a billion pixels, and the browser would set aside four bytes
// for each of them. Reads PNG (IHDR), JPEG (the first SOF frame header, after whatever APP and
// other segments come before it), GIF (the logical screen) and BMP (core or info header).
//
// Gives `pictureSize(bytes)`: `{width, height}`, or null when the bytes are none of these kinds or
// are cut before the size.

/**
 * @param {Uint8Array} bytes
 * @returns {{width: number, height: number}|null}
 */
export function pictureSize(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const n = bytes.length;
  if (n >= 8 && bytes[0] === 0x89 && bytes[1] === 0x50 && bytes[2] === 0x4e && bytes[3] === 0x47) {
    // The signature, then the IHDR chunk: its length, its type, the width and the height.
    if (n < 24 || String.fromCharCode(...bytes.subarray(12, 16)) !== 'IHDR') return null;
    return { width: view.getUint32(16), height: view.getUint32(20) };
  }
  if (n >= 2 && bytes[0] === 0xff && bytes[1] === 0xd8) return jpegSize(bytes, view);
  if (n >= 3 && bytes[0] === 0x47 && bytes[1] === 0x49 && bytes[2] === 0x46) {
    if (n < 10) return null;
    return { width: view.getUint16(6, true), height: view.getUint16(8, true) };
  }
  if (n >= 2 && bytes[0] === 0x42 && bytes[1] === 0x4d) {
    if (n < 18) return null;
    const header = view.getUint32(14, true);
    if (header === 12) {
      if (n < 22) return null;
      return { width: view.getUint16(18, true), height: view.getUint16(20, true) };
    }
    if (n < 26) return null;
    // A negative height is a picture stored top row first.
    return { width: Math.abs(view.getInt32(18, true)), height: Math.abs(view.getInt32(22, true)) };
  }
  return null;
}

/**
 * The frame header's size: the segments before it are stepped over by their lengths, fill
 * bytes (0xFF runs) before a marker skipped.
 * @param {Uint8Array} bytes @param {DataView} view
 */
function jpegSize(bytes, view) {
  let i = 2;
  while (i < bytes.length) {
    if (bytes[i] !== 0xff) return null;
    while (i < bytes.length && bytes[i] === 0xff) i += 1;
    if (i >= bytes.length) return null;
    const marker = bytes[i];
    i += 1;
    // Markers without a length: TEM and the restart markers; a stuffed zero is no marker here.
    if (marker === 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;
    if (marker === 0x00 || marker === 0xd8 || marker === 0xd9 || marker === 0xda) return null;
    if (i + 2 > bytes.length) return null;
    const length = view.getUint16(i);
    if (length < 2) return null;
    const frame = marker >= 0xc0 && marker <= 0xcf && ![0xc4, 0xc8, 0xcc].includes(marker);
    if (frame) {
      if (length < 7 || i + 7 > bytes.length) return null;
      return { width: view.getUint16(i + 5), height: view.getUint16(i + 3) };
    }
    i += length;
  }
  return null;
}

// PNG chunks that give the pixels a colour meaning of their own: a browser decoding with its
// defaults converts the pixels by them (cICP and mDCv are the HDR ones).
const PNG_COLOUR_CHUNKS = new Set(['iCCP', 'sRGB', 'gAMA', 'cHRM', 'cICP', 'mDCv']);

/**
 * Whether a browser's decoding with its defaults (colours converted by the picture's profile,
 * alpha premultiplied) gives the file's own pixel values: an opaque PNG of 8 bits or fewer a
 * channel without colour chunks, or a JPEG without an ICC profile. Every other picture, and
 * one whose header is cut, is decoded with conversion and premultiplying turned off, which
 * takes the browser longer.
 * @param {Uint8Array} bytes
 */
export function decodesAsStored(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const n = bytes.length;
  if (n >= 8 && bytes[0] === 0x89 && bytes[1] === 0x50 && bytes[2] === 0x4e && bytes[3] === 0x47) {
    if (n < 33 || chunkType(bytes, 12) !== 'IHDR') return false;
    const depth = bytes[24];
    const colourType = bytes[25];
    // Grey, RGB and palette pictures have no alpha channel; a tRNS chunk would give them one.
    if (depth > 8 || ![0, 2, 3].includes(colourType)) return false;
    for (let i = 8; i + 8 <= n;) {
      const type = chunkType(bytes, i + 4);
      if (type === 'IDAT') return true;
      if (type === 'tRNS' || PNG_COLOUR_CHUNKS.has(type)) return false;
      i += 12 + view.getUint32(i);
    }
    return false;
  }
  if (n >= 2 && bytes[0] === 0xff && bytes[1] === 0xd8) {
    for (let i = 2; i < n;) {
      if (bytes[i] !== 0xff) return false;
      while (i < n && bytes[i] === 0xff) i += 1;
      if (i + 3 > n) return false;
      const marker = bytes[i];
      i += 1;
      if (marker === 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;
      // The scan's start: no profile came before it.
      if (marker === 0xda) return true;
      if (marker === 0x00 || marker === 0xd8 || marker === 0xd9) return false;
      const length = view.getUint16(i);
      if (length < 2) return false;
      if (
        marker === 0xe2 &&
        String.fromCharCode(...bytes.subarray(i + 2, i + 14)) === 'ICC_PROFILE\0'
      )
        return false;
      i += length;
    }
  }
  return false;
}

/** @param {Uint8Array} bytes @param {number} at */
function chunkType(bytes, at) {
  return String.fromCharCode(...bytes.subarray(at, at + 4));
}
