// Where the ten strips of the strip transition lie at a percentage: strip i shows the new
// frame's columns [sourceX[i], + sourceWidth) squeezed into [destX[i], + destWidth). Each
// position is rounded by itself, so a width that is no multiple of ten still ends flush with
// the frame; at 100 percent each strip is one pixel wider than its place.

const f32 = Math.fround;

/**
 * @param {number} width the frame's width
 * @param {number} percent 0..100
 * @returns {{sourceX: Int32Array, destX: Int32Array, sourceWidth: number, destWidth: number}}
 */
export function stripsFor(width, percent) {
  const s = f32(width / 10);
  const d = f32(f32(percent * s) / 100);
  let x = f32(f32(s / 2) - f32(d / 2));
  let u = 0;
  const sourceX = new Int32Array(10);
  const destX = new Int32Array(10);
  for (let i = 0; i < 10; i += 1) {
    sourceX[i] = Math.trunc(f32(u + 0.5));
    destX[i] = Math.trunc(f32(x + 0.5));
    x = f32(x + s);
    u = f32(u + s);
  }
  return {
    sourceX,
    destX,
    sourceWidth: Math.trunc(f32(s + 0.5)),
    destWidth: Math.trunc(f32(d + 1)),
  };
}
