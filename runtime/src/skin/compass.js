// A compass's pointer on the map: the 90-degree sector the direction dialog draws (two rays
// and five arcs around the picture's centre), turned to where the visitor looks. Gives
// `sectorDirection` (initangle minus the pan, counter-clockwise from the right),
// `sectorOpacity` ((dim + 100) / 200) and `sectorPath`.

/** Length of the sector's rays and the radii of its arcs, as the direction dialog has them. */
export const RAY_LENGTH = 300;
export const ARC_RADII = Object.freeze([50, 100, 150, 200, 250]);

/**
 * Where the sector points, in degrees counter-clockwise from the right, in [0, 360).
 * @param {number} initAngle the compass's initangle
 * @param {number} pan the current pan in degrees
 */
export function sectorDirection(initAngle, pan) {
  const a = (initAngle - pan) % 360;
  // Adding 0 turns -0 into 0.
  return a < 0 ? a + 360 : a + 0;
}

/**
 * The sector's opacity for a dim value: (dim + 100) / 200, held to [0, 1].
 * @param {number} dim
 */
export function sectorOpacity(dim) {
  const value = (dim + 100) / 200;
  if (!Number.isFinite(value)) return 1;
  return Math.min(1, Math.max(0, value));
}

/**
 * The SVG path data of the sector centred at (cx, cy), pointing at `direction` degrees
 * (counter-clockwise from the right, screen y growing downward), its rays and arcs `scale`
 * times their length, as on a plan shown at that scale.
 * @param {number} cx @param {number} cy @param {number} direction @param {number} [scale]
 */
export function sectorPath(cx, cy, direction, scale = 1) {
  /** @param {number} deg @param {number} r */
  const point = (deg, r) => {
    const t = (deg * Math.PI) / 180;
    return [cx + r * Math.cos(t), cy - r * Math.sin(t)];
  };
  /** @param {number} n */
  const f = (n) => n.toFixed(2);
  const [ax, ay] = point(direction + 45, RAY_LENGTH * scale);
  const [bx, by] = point(direction - 45, RAY_LENGTH * scale);
  let d = `M${f(cx)} ${f(cy)}L${f(ax)} ${f(ay)}M${f(cx)} ${f(cy)}L${f(bx)} ${f(by)}`;
  for (const radius of ARC_RADII) {
    const r = radius * scale;
    const [sx, sy] = point(direction - 45, r);
    const [ex, ey] = point(direction + 45, r);
    // From the clockwise ray to the counter-clockwise one: sweep flag 0 turns that way on screen.
    d += `M${f(sx)} ${f(sy)}A${f(r)} ${f(r)} 0 0 0 ${f(ex)} ${f(ey)}`;
  }
  return d;
}
