// The status bar's text of a view, as the program's status bar shows it: the labels and the
// values with no blanks ("Pan:30,Tilt:-5,Fov:100"). A panorama's renderer reports each angle
// plus one half in single precision and the bar truncates that toward zero, so a panorama's
// values round (a half down below zero); a flat scene's pixels are truncated toward zero.
// Gives `viewStatusText`.

const INT_MAX = 2147483647;
const INT_MIN = -2147483648;

/**
 * The status bar's conversion of a single-precision value: NaN 0, held to the int range.
 * @param {number} value
 */
function truncToInt(value) {
  if (Number.isNaN(value)) return 0;
  if (value >= 2147483520) return INT_MAX;
  if (value <= INT_MIN) return INT_MIN;
  return Math.trunc(value) || 0;
}

/**
 * @param {number} pan @param {number} tilt @param {number} fov
 * @param {{pan: string, tilt: string, fov: string}} [labels]
 * @param {{flat?: boolean}} [kind] whether the scene on show is a flat picture
 */
export function viewStatusText(
  pan,
  tilt,
  fov,
  labels = { pan: 'Pan', tilt: 'Tilt', fov: 'Fov' },
  { flat = false } = {},
) {
  /** @param {number} v */
  const shown = (v) => truncToInt(flat ? Math.fround(v) : Math.fround(v + 0.5));
  return `${labels.pan}:${shown(pan)},${labels.tilt}:${shown(tilt)},${labels.fov}:${shown(fov)}`;
}
