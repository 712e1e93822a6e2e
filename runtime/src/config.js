// Reads the tour's configuration text: lines "key = value" of ISO 8859-1 bytes, characters
// beyond that range written as \uXXXX. The value readers never throw: a missing key gives its
// default, a bad value (not a number, NaN, infinite, out of range, a word that is no flag)
// gives the default or the nearest allowed value and leaves a note in `problems`, which the
// page shows in the viewer area while the tour goes on.

import { quoted } from './errors.js';

/** Where a bad value's note goes; the readers push one line per bad value. */
/** @typedef {string[]} Problems */

/**
 * @param {Uint8Array} bytes the file as stored
 * @returns {Map<string, string>} every key with the value of its last line
 */
export function parseConfig(bytes) {
  /** @type {Map<string, string>} */
  const map = new Map();
  // Each byte is the code point of the same value.
  let text = '';
  for (let at = 0; at < bytes.length; at += 0x8000) {
    text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
  }
  // CR LF as the publisher writes, LF or a lone CR as editors may leave them.
  for (const line of text.split(/\r\n|\r|\n/)) {
    // A button text may hold raw line breaks; its later lines carry no " = " and are no keys.
    const equals = line.indexOf(' = ');
    if (equals < 0) continue;
    const key = decodeEscapes(line.slice(0, equals), false).trim();
    if (key === '') continue;
    const raw = line.slice(equals + 3);
    map.set(key, decodeEscapes(raw, isVisitorText(key)));
  }
  return map;
}

/**
 * The keys whose values a visitor reads as text: scene names and descriptions, the texts and
 * hints of buttons, toggles, viewer and scene and map hotspots, labels and text links, the
 * agent's name, phone and fax. The publisher escapes every line break as \r and \n; only these
 * are decoded, so a reference, an address or an action keeps its backslashes as written.
 */
const VISITOR_TEXT = [
  /^s\d+\.(name|description)$/,
  /\.(text|selectedtext|hint\.text|hint\.selectedtext)$/,
  /^agentinfo\.(name|phone|fax)$/,
];

/** @param {string} key */
export function isVisitorText(key) {
  return VISITOR_TEXT.some((pattern) => pattern.test(key));
}

/**
 * \uXXXX always; \r and \n only where the publisher escaped line breaks. One pass, so what an
 * escape produces is never read as an escape again.
 * @param {string} text
 * @param {boolean} lineBreaks
 */
function decodeEscapes(text, lineBreaks) {
  const pattern = lineBreaks ? /\\(u[0-9a-fA-F]{4}|r|n)/g : /\\(u[0-9a-fA-F]{4})/g;
  return text.replace(pattern, (_, escape) => {
    if (escape === 'r') return '\r';
    if (escape === 'n') return '\n';
    return String.fromCharCode(parseInt(escape.slice(1), 16));
  });
}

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

function note(options, key, value, why) {
  options?.problems?.push(`${quoted(key)} = ${quoted(value)}: ${why}`);
}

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

/**
 * @typedef {object} Hotspot
 * @property {string} action the action text, parsed by actions.js
 * @property {Rect} bounds in picture pixels
 * @property {string} img
 * @property {string} mouseoverimg
 * @property {string} mousedownimg
 * @property {boolean} fix shown always (fix) or only under the pointer (float)
 * @property {string} color "#rrggbb", outlines an area without an image
 * @property {string} hint
 * @property {string} hintBg "#rrggbb"
 */

/**
 * @typedef {object} Scene
 * @property {'sphere'|'cylinder'|'flat'} type
 * @property {string} name
 * @property {string} img the picture's reference ("Scene/..."), empty when it was not published
 * @property {string} nailimg the thumbnail's name in the skin archive
 * @property {number} sound index into `sounds`, -1 none
 * @property {'fade'|'zoom'|'blinds'} transition
 * @property {string} description
 * @property {number} pan degrees (a flat scene: pixels)
 * @property {number} tilt
 * @property {number} fov degrees (a flat scene: the width in pixels the viewer spans)
 * @property {number} panMin
 * @property {number} panMax
 * @property {number} tiltMin
 * @property {number} tiltMax
 * @property {number} fovMin
 * @property {number} fovMax
 * @property {boolean} movable
 * @property {number} speedrate degrees (or pixels) a second the scene pans by itself, 0 none
 * @property {Hotspot[]} hotspots
 */

/**
 * @typedef {object} Frame
 * @property {number} scene scene index, -1 none
 * @property {number} time seconds of path time
 * @property {number} pan
 * @property {number} tilt
 * @property {number} fov
 * @property {0|1|2|null} direction how the pan moves on: 1 up, 2 down, 0 straight; null unwritten
 */

/**
 * @typedef {object} Path
 * @property {string} name
 * @property {number} sound index into `sounds`, -1 none
 * @property {boolean} loop
 * @property {Frame[]} frames
 */

/**
 * @typedef {object} Tour
 * @property {string} version
 * @property {string[]} sounds references ("Sound/...")
 * @property {Scene[]} scenes
 * @property {Path[]} paths
 * @property {number} defaultPath path index, -1 none
 * @property {number} slideshowPath path index, -1 none
 * @property {boolean} autoplay the default path plays at start
 * @property {Problems} problems a note per bad value
 */

// Guards against absurd values only; a value beyond them is taken as the nearest end.
const ANGLE = { min: -100000, max: 100000 };
const SIZE = { min: 0, max: 100000 };

/**
 * For every series of items (a, s, p, sN.hs, pN.f), one above the highest index that any key
 * names: a count beyond it would only make the viewer build items no line describes.
 * @param {Map<string,string>} map
 * @returns {Map<string, number>}
 */
function writtenItems(map) {
  const highest = new Map();
  const seen = (series, digits) => {
    const next = Number(digits) + 1;
    if (next > (highest.get(series) ?? 0)) highest.set(series, next);
  };
  for (const key of map.keys()) {
    const item = /^([asp])(\d+)\./.exec(key);
    if (!item) continue;
    seen(item[1], item[2]);
    const inner = /^([sp]\d+\.(?:hs|f))(\d+)\./.exec(key);
    if (inner) seen(inner[1], inner[2]);
  }
  return highest;
}

/**
 * A count of items of `series`, held to the items the text writes; all the counts together
 * make no more items than the text has keys (`budget`), however the indices are spread. Each
 * item the publisher writes has lines of its own, so a cut only meets a text made elsewhere.
 * @param {{written: Map<string, number>, left: number}} budget
 */
function count(map, key, series, problems, budget) {
  const declared = int(map, key, 0, { min: 0, problems });
  const made = Math.min(declared, budget.written.get(series) ?? 0, budget.left);
  budget.left -= made;
  if (made < declared) problems.push(`${quoted(key)} = ${declared}: only ${made} written`);
  return made;
}

/**
 * An index into a list of `length` items, -1 for none; one outside the list names nothing
 * (taking the nearest item would play the wrong scene or sound).
 */
function index(map, key, length, problems) {
  const value = int(map, key, -1, { problems });
  if (value < -1 || value >= length) {
    problems.push(`${quoted(key)} = ${quoted(map.get(key))}: names none of the ${length}`);
    return -1;
  }
  return value;
}

/**
 * Everything the publisher writes about sounds, scenes with their hotspots, and tour paths.
 * @param {Map<string,string>} map
 * @returns {Tour}
 */
export function readTour(map) {
  /** @type {Problems} */
  const problems = [];
  const budget = { written: writtenItems(map), left: map.size };
  const sounds = [];
  for (let i = 0, n = count(map, 'audio.num', 'a', problems, budget); i < n; i++) {
    sounds.push(str(map, `a${i}.path`));
  }
  const soundIndex = (key) => index(map, key, sounds.length, problems);

  const scenes = [];
  for (let i = 0, n = count(map, 'scene.num', 's', problems, budget); i < n; i++) {
    scenes.push(readScene(map, `s${i}`, soundIndex, problems, budget));
  }

  const paths = [];
  const pathCount = count(map, 'path.num', 'p', problems, budget);
  for (let i = 0; i < pathCount; i++) {
    const p = `p${i}`;
    const frames = [];
    for (let k = 0, n = count(map, `${p}.frame.num`, `${p}.f`, problems, budget); k < n; k++) {
      frames.push(readFrame(map, `${p}.f${k}`, scenes.length, problems));
    }
    paths.push({
      name: str(map, `${p}.name`),
      sound: soundIndex(`${p}.sound`),
      loop: bool(map, `${p}.loop`, false, { problems }),
      frames,
    });
  }
  const pathIndex = (key) => index(map, key, pathCount, problems);
  return {
    version: str(map, 'iniversion'),
    sounds,
    scenes,
    paths,
    defaultPath: pathIndex('path.default'),
    slideshowPath: pathIndex('path.slideshow'),
    autoplay: bool(map, 'path.autoplay', false, { problems }),
    problems,
  };
}

function readScene(map, s, soundIndex, problems, budget) {
  const type = word(map, `${s}.type`, ['sphere', 'cylinder', 'flat'], 'sphere', { problems });
  const angle = { ...ANGLE, problems };
  const flat = type === 'flat';
  const hotspots = [];
  for (let j = 0, n = count(map, `${s}.hotspot.num`, `${s}.hs`, problems, budget); j < n; j++) {
    hotspots.push(readHotspot(map, `${s}.hs${j}`, problems));
  }
  return {
    type,
    name: str(map, `${s}.name`),
    img: str(map, `${s}.img`),
    nailimg: str(map, `${s}.nailimg`),
    sound: soundIndex(`${s}.sound`),
    transition: word(map, `${s}.transitioneffect`, ['fade', 'zoom', 'blinds'], 'fade', { problems }),
    description: str(map, `${s}.description`),
    pan: num(map, `${s}.pan`, 0, angle),
    tilt: num(map, `${s}.tilt`, 0, angle),
    fov: num(map, `${s}.fov`, flat ? 1 : 90, flat ? { ...SIZE, problems } : angle),
    panMin: num(map, `${s}.panmin`, -180, angle),
    panMax: num(map, `${s}.panmax`, 180, angle),
    tiltMin: num(map, `${s}.tiltmin`, -90, angle),
    tiltMax: num(map, `${s}.tiltmax`, 90, angle),
    fovMin: num(map, `${s}.fovmin`, 0, angle),
    fovMax: num(map, `${s}.fovmax`, 180, angle),
    // A flat scene writes movable twice; the map keeps the later line, which is the one meant.
    movable: bool(map, `${s}.movable`, true, { problems }),
    speedrate: num(map, `${s}.speedrate`, 0, angle),
    hotspots,
  };
}

function readHotspot(map, h, problems) {
  return {
    action: str(map, `${h}.action`),
    bounds: rect(map, `${h}.bounds`, { x: 0, y: 0, w: 0, h: 0 }, { problems }),
    img: str(map, `${h}.img`),
    mouseoverimg: str(map, `${h}.mouseoverimg`),
    mousedownimg: str(map, `${h}.mousedownimg`),
    fix: word(map, `${h}.appearance`, ['fix', 'float'], 'fix', { problems }) === 'fix',
    color: color(map, `${h}.color`, '#000000', { problems }),
    hint: str(map, `${h}.hint.text`),
    hintBg: color(map, `${h}.hint.bg`, '#ffffe1', { problems }),
  };
}

function readFrame(map, f, sceneCount, problems) {
  const view = map.get(`${f}.v`);
  let [pan, tilt, fov] = [0, 0, 90];
  if (view !== undefined) {
    const values = view.split(',').map(parseNumber);
    if (values.length === 3 && !values.some(Number.isNaN)) {
      [pan, tilt, fov] = values.map((value) => Math.min(ANGLE.max, Math.max(ANGLE.min, value)));
      if (values.some((value) => value < ANGLE.min || value > ANGLE.max)) {
        problems.push(`${f}.v = ${quoted(view)}: out of range`);
      }
    } else {
      problems.push(`${f}.v = ${quoted(view)}: not three numbers`);
    }
  }
  const direction = map.has(`${f}.d`) ? int(map, `${f}.d`, 1, { min: 0, max: 2, problems }) : null;
  return {
    scene: index(map, `${f}.s`, sceneCount, problems),
    time: int(map, `${f}.t`, 0, { min: -2147483, max: 2147483, problems }),
    pan,
    tilt,
    fov,
    direction: /** @type {0|1|2|null} */ (direction),
  };
}

/** The keys readTour reads: sounds, scenes with their hotspots, tour paths with their frames. */
export const TOUR_KEYS = [
  /^iniversion$/,
  /^audio\.num$/,
  /^a\d+\.path$/,
  /^scene\.num$/,
  /^s\d+\.(type|name|img|nailimg|sound|transitioneffect|description|movable|speedrate)$/,
  /^s\d+\.(pan|tilt|fov)(min|max)?$/,
  /^s\d+\.hotspot\.num$/,
  /^s\d+\.hs\d+\.(action|bounds|img|mouseoverimg|mousedownimg|appearance|color|hint\.text|hint\.bg)$/,
  /^path\.(num|default|slideshow|autoplay)$/,
  /^p\d+\.(name|sound|loop|frame\.num)$/,
  /^p\d+\.f\d+\.[stvd]$/,
];

/**
 * The keys of the text that no reader knows, in the text's order: a tour edited by hand, or
 * written by a newer publisher, says so instead of being silently half read.
 * @param {Map<string,string>} map
 * @param {RegExp[]} known the patterns of every reader (TOUR_KEYS and the skin's)
 * @returns {string[]}
 */
export function unknownKeys(map, known) {
  return [...map.keys()].filter((key) => !known.some((pattern) => pattern.test(key)));
}
