// The tour: what the publisher writes about sounds, scenes with their hotspots, and tour paths,
// read from the configuration's map (lines.js) through the value readers (values.js).
//
// `readTour(map)` gives a `Tour` (the typedefs below), every bad value noted in its `problems`.
// Its rules:
// - a count makes items only up to the highest index its keys name, and all counts together no
//   more items than the text has keys; a count cut so is noted;
// - an index (a scene's or path's sound, a frame's scene, the default and slideshow paths) that
//   names none of its list gives -1, none, with a note: the nearest item would be the wrong one;
// - angles beyond +-100000 and sizes beyond 0..100000 are held to the nearest end, with a note.
// `TOUR_KEYS` are the patterns of the keys readTour reads; `unknownKeys` the keys of the text
// that no reader knows, given every reader's patterns.

import { quoted } from '../errors.js';
import { bool, color, int, num, parseNumber, rect, str, word } from './values.js';

/**
 * @typedef {object} Hotspot
 * @property {string} action the action text, parsed by actions.js
 * @property {import('./values.js').Rect} bounds in picture pixels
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
 * @property {import('./values.js').Problems} problems a note per bad value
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
  /** @param {string} series @param {string} digits */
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
 * @param {Map<string, string>} map
 * @param {string} key
 * @param {string} series
 * @param {import('./values.js').Problems} problems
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
 * @param {Map<string, string>} map
 * @param {string} key
 * @param {number} length
 * @param {import('./values.js').Problems} problems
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
  /** @type {import('./values.js').Problems} */
  const problems = [];
  const budget = { written: writtenItems(map), left: map.size };
  const sounds = [];
  for (let i = 0, n = count(map, 'audio.num', 'a', problems, budget); i < n; i++) {
    sounds.push(str(map, `a${i}.path`));
  }
  /** @param {string} key */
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
  /** @param {string} key */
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

/**
 * @param {Map<string, string>} map
 * @param {string} s
 * @param {(key: string) => number} soundIndex
 * @param {import('./values.js').Problems} problems
 * @param {{written: Map<string, number>, left: number}} budget
 */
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
    transition: word(map, `${s}.transitioneffect`, ['fade', 'zoom', 'blinds'], 'fade', {
      problems,
    }),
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

/**
 * @param {Map<string, string>} map
 * @param {string} h
 * @param {import('./values.js').Problems} problems
 */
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

/**
 * @param {Map<string, string>} map
 * @param {string} f
 * @param {number} sceneCount
 * @param {import('./values.js').Problems} problems
 */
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
