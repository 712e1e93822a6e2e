// The status bar's text of a view, as the program's status bar shows it: the labels, the
// values truncated toward zero, no blanks ("Pan:30,Tilt:-5,Fov:100").

/**
 * @param {number} pan @param {number} tilt @param {number} fov
 * @param {{pan: string, tilt: string, fov: string}} [labels]
 */
export function viewStatusText(pan, tilt, fov, labels = { pan: 'Pan', tilt: 'Tilt', fov: 'Fov' }) {
  const whole = (v) => (Number.isFinite(v) ? Math.trunc(v) || 0 : 0);
  return `${labels.pan}:${whole(pan)},${labels.tilt}:${whole(tilt)},${labels.fov}:${whole(fov)}`;
}
