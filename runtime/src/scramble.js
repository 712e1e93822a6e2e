// Reads the scrambler's two tables from the text the program ships beside its runtime files:
// a line "permutation" and a line "key", each followed by 26 decimal numbers. The rules are
// the program's own, so a file the program refuses is refused here too, at build time.
//
// Gives `parseScramblerTables` (shared with the build's tools/scrambler-tables.mjs, which writes
// the tables into the bundle), `needsUnscramble` (a scrambled extension .jp1, .pn1 or .gi1, or
// bytes that begin with no JPEG, PNG, GIF or BMP signature: Encrypt keeps a ".jpeg" name) and
// `unscramble`, the exact reverse of the publisher's scrambler, on a copy.

import { RuntimeError } from './errors.js';

export const BLOCK_LENGTH = 26;

/**
 * @typedef {{permutation: number[], key: number[]}} ScramblerTables
 */

/**
 * @param {string} text
 * @returns {ScramblerTables}
 * @throws {RuntimeError} when a line is missing or repeated, a count is not 26, a value is out
 *   of range or the permutation repeats a position
 */
export function parseScramblerTables(text) {
  /** @type {Map<string, number[]>} */
  const tables = new Map();
  for (const line of text.split('\n')) {
    const words = line.split(/\s+/).filter((word) => word !== '');
    if (words.length === 0) continue;
    const [name, ...numbers] = words;
    if (name !== 'permutation' && name !== 'key') {
      throw new RuntimeError(`scrambler tables: unknown line "${name}"`);
    }
    if (tables.has(name)) throw new RuntimeError(`scrambler tables: "${name}" given twice`);
    tables.set(name, parseNumbers(name, numbers));
  }
  for (const name of ['permutation', 'key']) {
    if (!tables.has(name)) throw new RuntimeError(`scrambler tables: no "${name}" line`);
  }
  return { permutation: tables.get('permutation'), key: tables.get('key') };
}

/**
 * @param {string} name
 * @param {string[]} words
 * @returns {number[]}
 */
function parseNumbers(name, words) {
  if (words.length !== BLOCK_LENGTH) {
    throw new RuntimeError(`scrambler tables: "${name}" holds ${words.length} numbers, not 26`);
  }
  const permutation = name === 'permutation';
  const limit = permutation ? BLOCK_LENGTH - 1 : 255;
  const seen = new Set();
  return words.map((word) => {
    if (!/^[0-9]{1,3}$/.test(word) || Number(word) > limit) {
      throw new RuntimeError(`scrambler tables: "${name}" value "${word}" out of range`);
    }
    const value = Number(word);
    if (permutation) {
      if (seen.has(value)) throw new RuntimeError(`scrambler tables: position ${value} repeats`);
      seen.add(value);
    }
    return value;
  });
}

// The signatures of the picture formats a scene may be published in. A scene picture that
// begins with none of them was scrambled, whatever its name: Encrypt keeps a ".jpeg" name.
const SIGNATURES = [
  [0xff, 0xd8, 0xff], // JPEG
  [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], // PNG
  [0x47, 0x49, 0x46, 0x38], // GIF8
  [0x42, 0x4d], // BM
];
const SCRAMBLED_EXTENSION = /\.(jp1|pn1|gi1)$/i;

/**
 * Whether a scene picture must be unscrambled before it decodes.
 * @param {string} name the picture's file name or address
 * @param {Uint8Array} bytes its contents
 * @returns {boolean}
 */
export function needsUnscramble(name, bytes) {
  const path = name.replace(/[?#].*$/, '');
  if (SCRAMBLED_EXTENSION.test(path)) return true;
  return !SIGNATURES.some(
    (signature) =>
      bytes.length >= signature.length && signature.every((byte, i) => bytes[i] === byte),
  );
}

/**
 * The picture the publisher scrambled, back as it was: every byte combined again with the key
 * at its position in the whole file, then each 26-byte block that has a byte after it put back
 * in order (the last block, even a full one, was never permuted).
 * @param {Uint8Array} bytes the scrambled file
 * @param {{permutation: ArrayLike<number>, key: ArrayLike<number>}} tables
 * @returns {Uint8Array<ArrayBuffer>} a new array of the same length
 */
export function unscramble(bytes, tables) {
  const { permutation, key } = tables;
  const length = bytes.length;
  const plain = new Uint8Array(length);
  for (let i = 0; i < length; i++) plain[i] = bytes[i] ^ key[i % BLOCK_LENGTH];
  const output = plain.slice();
  for (let p = 0; p + BLOCK_LENGTH < length; p += BLOCK_LENGTH) {
    for (let k = 0; k < BLOCK_LENGTH; k++) output[p + k] = plain[p + permutation[k]];
  }
  return output;
}
