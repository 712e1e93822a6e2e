// The value readers: a value of the configuration's map (lines.js) read as a number, a whole
// number, a flag, a colour, a rectangle, a word of a set or a text.
//
// Each reader takes the map, the key, the default and, for all but `str`, options: a range
// (`min`, `max`) and `problems`, where a bad value's note goes. Their rules:
// - they never throw: a missing key gives the default;
// - a bad value (not a number, NaN, infinite, beyond the double range, hexadecimal, a word that
//   is no flag or not of the set, the wrong count of parts) gives the default and leaves one
//   line in `problems`, which the page shows in the viewer area while the tour goes on;
// - a number out of its range gives the nearest end of the range, with a note; a whole number's
//   range is never wider than a 32-bit signed integer's; a colour's or rectangle's part out of
//   range gives the default.
// `parseNumber` and `parseInteger`, beneath them, give NaN for what does not read.

import { quoted } from '../errors.js';

/** Where a bad value's note goes; the readers push one line per bad value. */
/** @typedef {string[]} Problems */

const NUMBER = /^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i;
const INTEGER = /^[+-]?\d+$/;

/**
 * A decimal number as the publisher writes one (blanks around it allowed), or NaN: no words,
 * no hexadecimal, no infinities, nothing beyond the double range.
 * @param {string} text
 * @returns {number}
 */
export function parseNumber(text) {
  const trimmed = text.trim();
  const value = NUMBER.test(trimmed) ? Number(trimmed) : NaN;
  return Number.isFinite(value) ? value : NaN;
}

/**
 * A whole number in decimal digits (blanks around it allowed), or NaN.
 * @param {string} text
 * @returns {number}
 */
export function parseInteger(text) {
  const trimmed = text.trim();
  return INTEGER.test(trimmed) ? Number(trimmed) : NaN;
}
const INT_RANGE = { min: -2147483648, max: 2147483647 };

/**
 * @typedef {object} ReadOptions
 * @property {number} [min]
 * @property {number} [max]
 * @property {Problems} [problems] where a bad value's note goes
 */

/**
 * @param {ReadOptions|undefined} options
 * @param {string} key
 * @param {string} value
 * @param {string} why
 */
function note(options, key, value, why) {
  options?.problems?.push(`${quoted(key)} = ${quoted(value)}: ${why}`);
}

/**
 * @param {number} value
 * @param {string} key
 * @param {string} text
 * @param {ReadOptions|undefined} options
 */
function inRange(value, key, text, options) {
  const min = options?.min ?? -Infinity;
  const max = options?.max ?? Infinity;
  if (value < min || value > max) {
    note(options, key, text, `out of range ${min} to ${max}`);
    return Math.min(max, Math.max(min, value));
  }
  return value;
}

/**
 * A decimal number; NaN, infinities and words give the default, a number out of range the
 * nearest end of the range.
 * @param {Map<string,string>} map
 * @param {string} key
 * @param {number} def
 * @param {ReadOptions} [options]
 * @returns {number}
 */
export function num(map, key, def, options) {
  const text = map.get(key);
  if (text === undefined) return def;
  const value = parseNumber(text);
  if (Number.isNaN(value)) {
    note(options, key, text, 'not a number');
    return def;
  }
  return inRange(value, key, text, options);
}

/**
 * A whole number within the range (by default a 32-bit signed integer).
 * @param {Map<string,string>} map
 * @param {string} key
 * @param {number} def
 * @param {ReadOptions} [options]
 * @returns {number}
 */
export function int(map, key, def, options) {
  const text = map.get(key);
  if (text === undefined) return def;
  const value = parseInteger(text);
  if (Number.isNaN(value)) {
    note(options, key, text, 'not a whole number');
    return def;
  }
  return inRange(value, key, text, {
    min: Math.max(options?.min ?? INT_RANGE.min, INT_RANGE.min),
    max: Math.min(options?.max ?? INT_RANGE.max, INT_RANGE.max),
    problems: options?.problems,
  });
}

/**
 * "true" or "false", any letter case.
 * @param {Map<string,string>} map
 * @param {string} key
 * @param {boolean} def
 * @param {ReadOptions} [options]
 * @returns {boolean}
 */
export function bool(map, key, def, options) {
  const text = map.get(key);
  if (text === undefined) return def;
  const word = text.trim().toLowerCase();
  if (word === 'true') return true;
  if (word === 'false') return false;
  note(options, key, text, 'neither true nor false');
  return def;
}

/**
 * Whole numbers separated by commas, each within 0..255 for colours or int range otherwise.
 * @param {Map<string, string>} map
 * @param {string} key
 * @param {number} count
 * @param {{min: number, max: number}} limit
 * @param {ReadOptions} [options]
 * @returns {number[]|null}
 */
function integers(map, key, count, limit, options) {
  const text = map.get(key);
  if (text === undefined) return null;
  const values = text.split(',').map(parseInteger);
  if (values.length !== count || values.some(Number.isNaN)) {
    note(options, key, text, `not ${count} whole numbers`);
    return null;
  }
  if (values.some((value) => value < limit.min || value > limit.max)) {
    note(options, key, text, `out of range ${limit.min} to ${limit.max}`);
    return null;
  }
  return values;
}

/**
 * "r, g, b" as "#rrggbb".
 * @param {Map<string,string>} map
 * @param {string} key
 * @param {string|null} def
 * @param {ReadOptions} [options]
 * @returns {string|null}
 */
export function color(map, key, def, options) {
  const values = integers(map, key, 3, { min: 0, max: 255 }, options);
  if (!values) return def;
  return `#${values.map((value) => value.toString(16).padStart(2, '0')).join('')}`;
}

/**
 * @typedef {{x: number, y: number, w: number, h: number}} Rect
 */

/**
 * "x, y, width, height".
 * @param {Map<string,string>} map
 * @param {string} key
 * @param {Rect|null} def
 * @param {ReadOptions} [options]
 * @returns {Rect|null}
 */
export function rect(map, key, def, options) {
  const values = integers(map, key, 4, INT_RANGE, options);
  if (!values) return def;
  const [x, y, w, h] = values;
  return { x, y, w, h };
}

/**
 * @param {Map<string,string>} map
 * @param {string} key
 * @param {string} def
 * @returns {string}
 */
export function str(map, key, def = '') {
  return map.get(key) ?? def;
}

/**
 * One of a set of words (any letter case); another word gives the default with a note.
 * @template {string} W
 * @param {Map<string,string>} map
 * @param {string} key
 * @param {W[]} words
 * @param {W} def
 * @param {ReadOptions} [options]
 * @returns {W}
 */
export function word(map, key, words, def, options) {
  const text = map.get(key);
  if (text === undefined) return def;
  const found = words.find((candidate) => candidate === text.trim().toLowerCase());
  if (found === undefined) note(options, key, text, `not one of ${words.join(', ')}`);
  return found ?? def;
}
