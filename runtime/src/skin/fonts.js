// The configuration's fonts ("Arial, bold, 9": family, style word, whole points) as CSS. The
// page ships no font files, so each family is followed by the faces drawn with its metrics
// where it is missing (the ones the program's own drawing falls back on), then the generic
// family a visitor's browser has in its place. The size is the program's: whole pixels of
// 96 per inch, so a label takes the width the skin page gives it.
//
// Gives `parseFont` and `cssFont`; the metric faces for Times New Roman, Arial and Courier New;
// `genericFamily` (serif, monospace, cursive, else sans-serif). A style word or size that does
// not parse keeps DEFAULT_FONT's.

/** @type {ReadonlyMap<string, string>} family (lower case) -> generic family */
const GENERIC = new Map([
  ['times new roman', 'serif'],
  ['times', 'serif'],
  ['georgia', 'serif'],
  ['garamond', 'serif'],
  ['book antiqua', 'serif'],
  ['palatino linotype', 'serif'],
  ['palatino', 'serif'],
  ['century schoolbook', 'serif'],
  ['bookman old style', 'serif'],
  ['cambria', 'serif'],
  ['constantia', 'serif'],
  ['simsun', 'serif'],
  ['mingliu', 'serif'],
  ['courier new', 'monospace'],
  ['courier', 'monospace'],
  ['lucida console', 'monospace'],
  ['consolas', 'monospace'],
  ['fixedsys', 'monospace'],
  ['terminal', 'monospace'],
  ['comic sans ms', 'cursive'],
  ['monotype corsiva', 'cursive'],
]);

// Faces with the widths of the common Windows families, as font configurations substitute
// them; without them a browser falls back on its generic face, which is much wider.
const TIMES = ['Liberation Serif', 'Tinos', 'Nimbus Roman', 'Times'];
const ARIAL = ['Liberation Sans', 'Arimo', 'Nimbus Sans', 'Helvetica'];
const COURIER = ['Liberation Mono', 'Cousine', 'Nimbus Mono PS', 'Courier'];
/** @type {ReadonlyMap<string, string[]>} family (lower case) -> faces of its metrics */
const METRIC_TWINS = new Map([
  ['times new roman', TIMES],
  ['times', TIMES],
  ['arial', ARIAL],
  ['helvetica', ARIAL],
  ['courier new', COURIER],
  ['courier', COURIER],
]);

/** The skin page's font when a control names none or one it cannot read. */
export const DEFAULT_FONT = Object.freeze({
  family: 'System',
  bold: false,
  italic: false,
  points: 10,
});

const STYLES = new Map([
  ['plain', [false, false]],
  ['bold', [true, false]],
  ['italic', [false, true]],
  ['bolditalic', [true, true]],
]);

/**
 * Reads a font value. A missing family, an unknown style word or a size that is no whole
 * number from 1 to 400 falls back to that part of the default font.
 * @param {string|undefined} text
 * @returns {{family: string, bold: boolean, italic: boolean, points: number}}
 */
export function parseFont(text) {
  if (typeof text !== 'string') return { ...DEFAULT_FONT };
  // The family may itself hold ", " only before the last two fields.
  const parts = text.split(',');
  if (parts.length < 3) return { ...DEFAULT_FONT };
  const points = Number(parts.pop().trim());
  const style = STYLES.get(parts.pop().trim().toLowerCase());
  const family = parts.join(',').trim();
  return {
    family: family || DEFAULT_FONT.family,
    bold: style ? style[0] : DEFAULT_FONT.bold,
    italic: style ? style[1] : DEFAULT_FONT.italic,
    points: Number.isInteger(points) && points >= 1 && points <= 400 ? points : DEFAULT_FONT.points,
  };
}

/**
 * The generic CSS family standing in for a family the browser may lack.
 * @param {string} family
 */
export function genericFamily(family) {
  return GENERIC.get(family.trim().toLowerCase()) ?? 'sans-serif';
}

/**
 * The character height in pixels of a size in points, as the program rounds it.
 * @param {number} points
 */
export function pixelHeight(points) {
  return Math.round((points * 96) / 72);
}

/**
 * A CSS font shorthand: style, weight, size in pixels, the family quoted, the faces of its
 * metrics, then its generic one.
 * @param {{family: string, bold: boolean, italic: boolean, points: number}} font
 */
export function cssFont(font) {
  /** @param {string} name */
  const quote = (name) => `"${name.replace(/["\\]/g, (c) => '\\' + c).replace(/[\r\n]/g, ' ')}"`;
  const twins = METRIC_TWINS.get(font.family.trim().toLowerCase()) ?? [];
  const families = [font.family, ...twins].map(quote).join(', ');
  return (
    `${font.italic ? 'italic' : 'normal'} ${font.bold ? 'bold' : 'normal'} ${pixelHeight(font.points)}px ` +
    `${families}, ${genericFamily(font.family)}`
  );
}
