// The view arithmetic of the three renderers: limits, clamping and the values a frame is drawn
// with, in single precision where the program's viewer computes in single precision, so that
// the same scene, size and view give the same frame and report the same view.
//
// Panoramas work in radians, pan 0..2 pi with pi at the picture's centre column; flat pictures
// in source pixels (pan and tilt the column and row of the visible part's centre, the field of
// view its width). A scene's values come in the configuration's units (degrees for panoramas)
// and are turned into these units by sceneToView.
//
// Gives `PanoramaView` (sphere and cylinder: the scene's limits, the hard limits of the picture,
// a partial sphere's or cylinder's tilt held inside the picture, the reduction to sample, the
// projection of a hotspot's place), `FlatView` (the placement of the visible part, pan and tilt
// held inside the picture), `makeView(kind)`, `sceneToView`, and `wrapPan`, `toRadians`,
// `toDegrees` in the program's precision. Each view's `report()` is the view as the viewer
// reports it, in the scene's units; `drawnAt(width, height)` the same view for an output of
// another size (a canvas of the screen's own pixels), whose limits and report stay this one's.

const f32 = Math.fround;

export const PI = f32(3.1415927);
export const TWO_PI = f32(6.2831855);
const TEN_DEGREES = f32(0.17453294);
const PAN_STEP_BOUND = f32(16 * TWO_PI);

/** Wraps a pan into 0..2 pi (2 pi itself stays); non-finite values give NaN. @param {number} pan */
export function wrapPan(pan) {
  pan = f32(pan);
  if (!(Math.abs(pan) <= PAN_STEP_BOUND)) pan = f32(pan % TWO_PI);
  while (pan > TWO_PI) pan = f32(pan - TWO_PI);
  while (pan < 0) pan = f32(pan + TWO_PI);
  return pan;
}

/** Degrees as the program's scenes turn them into radians. @param {number} degrees */
export function toRadians(degrees) {
  return f32(f32(f32(degrees) * PI) / 180);
}

/** Radians back into the degrees a viewer reports. @param {number} radians */
export function toDegrees(radians) {
  return f32(f32(f32(radians) * 180) / PI);
}

// Cuts a range to the hard limits, swapping it when the minimum ends above the maximum.
/**
 * @param {number} maximum
 * @param {number} minimum
 * @param {number} hardMax
 * @param {number} hardMin
 */
function applyRange(maximum, minimum, hardMax, hardMin) {
  let max = Math.min(maximum, hardMax);
  if (max < hardMin) max = hardMin;
  let min = Math.max(minimum, hardMin);
  if (min > hardMax) min = hardMax;
  return min > max ? [max, min] : [min, max];
}

/**
 * The reduction by halves that keeps at least one texel for each output pixel, for `spread`
 * texels of level 0 per output pixel.
 * @param {number} spread
 * @param {number} levels
 */
function levelForSpread(spread, levels) {
  let level = 0;
  while (level < levels - 1 && spread >= 2) {
    spread /= 2;
    level += 1;
  }
  return level;
}

/**
 * @typedef {object} SceneView  a scene's view and limits in the configuration's units
 * @property {number} pan @property {number} tilt @property {number} fov
 * @property {number} panMin @property {number} panMax @property {number} tiltMin
 * @property {number} tiltMax @property {number} fovMin @property {number} fovMax
 */

/** The spherical and cylindrical view (kind 'sphere' or 'cylinder'). */
export class PanoramaView {
  /** @param {'sphere'|'cylinder'} kind */
  constructor(kind) {
    this.kind = kind;
    this.sourceWidth = 0;
    this.sourceHeight = 0;
    this.width = 0;
    this.height = 0;
    this.halfWidth = 0;
    this.halfHeight = 0;
    this.pan = 0;
    this.panMin = 0;
    this.panMax = 0;
    this.panHardMin = 0;
    this.panHardMax = 0;
    this.tilt = 0;
    this.tiltMin = 0;
    this.tiltMax = 0;
    this.tiltHardMin = 0;
    this.tiltHardMax = 0;
    this.fov = 0;
    this.fovMin = 0;
    this.fovMax = 0;
    this.fovHardMin = 0;
    this.fovHardMax = 0;
    this.halfFov = 0;
    this.halfVerticalFov = 0;
    this.focal = 0;
    this.cosTilt = 1;
    this.sinTilt = 0;
    this.pixelsPerRadian = 0;
    this.verticalExtent = 0;
    this.verticalPixelsPerRadian = 0;
  }

  /** The unit of animated motion: 1/12 degree. */
  get step() {
    return f32(0.0014544411);
  }

  isFullSphere() {
    return this.kind === 'sphere' && Math.abs(this.verticalExtent - PI) <= 0.00001;
  }

  /**
   * Takes a picture of the given size and the scene's limits (radians), then the output size;
   * the view itself follows with setPan, setTilt and setFov.
   * @param {number} sourceWidth
   * @param {number} sourceHeight
   * @param {SceneView} limits
   */
  setScene(sourceWidth, sourceHeight, limits) {
    this.sourceWidth = sourceWidth;
    this.sourceHeight = sourceHeight;
    this.pixelsPerRadian = f32(sourceWidth / TWO_PI);
    if (this.kind === 'sphere') {
      let extent = f32(f32(TWO_PI * sourceHeight) / sourceWidth);
      if (extent > PI) extent = PI;
      this.verticalExtent = extent;
      this.verticalPixelsPerRadian = f32((sourceHeight - 1) / extent);
      this.panHardMax = TWO_PI;
      this.panHardMin = 0;
      this.tiltHardMax = f32(extent / 2);
      this.tiltHardMin = -this.tiltHardMax;
      this.fovHardMax = extent;
      this.fovHardMin = TEN_DEGREES;
    } else {
      this.panHardMax = TWO_PI;
      this.panHardMin = 0;
      this.tiltHardMax = f32(Math.atan((sourceHeight * Math.PI) / sourceWidth));
      this.tiltHardMin = -this.tiltHardMax;
      this.fovHardMin = TEN_DEGREES;
      this.updateCylinderFovMax();
    }
    this.setPanRange(limits.panMax, limits.panMin);
    this.setTiltRange(limits.tiltMax, limits.tiltMin);
    this.limits = limits;
  }

  /**
   * The output size; applies the scene's field-of-view limits again, as they depend on it.
   * @param {number} width
   * @param {number} height
   */
  setOutput(width, height) {
    this.width = width;
    this.height = height;
    this.halfWidth = f32(width / 2);
    this.halfHeight = f32(height / 2);
    this.halfColumns = Math.trunc(this.halfWidth + 0.5);
    if (this.kind === 'cylinder') this.updateCylinderFovMax();
    if (this.limits) this.setFovRange(this.limits.fovMax, this.limits.fovMin);
  }

  updateCylinderFovMax() {
    if (this.width <= 0 || this.height <= 0) return;
    this.fovHardMax = f32(2 * Math.atan((Math.tan(this.tiltHardMax) * this.width) / this.height));
  }

  /** @param {number} max @param {number} min */
  setPanRange(max, min) {
    if (!Number.isFinite(max) || !Number.isFinite(min)) return;
    [this.panMin, this.panMax] = applyRange(
      wrapPan(max),
      wrapPan(min),
      this.panHardMax,
      this.panHardMin,
    );
  }

  /** @param {number} max @param {number} min */
  setTiltRange(max, min) {
    if (!Number.isFinite(max) || !Number.isFinite(min)) return;
    [this.tiltMin, this.tiltMax] = applyRange(
      f32(max),
      f32(min),
      this.tiltHardMax,
      this.tiltHardMin,
    );
  }

  /** @param {number} max @param {number} min */
  setFovRange(max, min) {
    if (!Number.isFinite(max) || !Number.isFinite(min)) return;
    [this.fovMin, this.fovMax] = applyRange(f32(max), f32(min), this.fovHardMax, this.fovHardMin);
  }

  /** @param {number} pan */
  setPan(pan) {
    if (!Number.isFinite(pan)) return;
    pan = wrapPan(pan);
    if (pan > this.panMax) pan = this.panMax;
    else if (pan < this.panMin) pan = this.panMin;
    this.pan = pan;
  }

  /** @param {number} tilt */
  setTilt(tilt) {
    if (!Number.isFinite(tilt)) return;
    tilt = f32(tilt);
    if (tilt > this.tiltMax) tilt = this.tiltMax;
    else if (tilt < this.tiltMin) tilt = this.tiltMin;
    if (this.kind === 'cylinder' || !this.isFullSphere()) {
      if (f32(tilt + this.halfVerticalFov) > this.tiltHardMax) {
        tilt = f32(this.tiltHardMax - this.halfVerticalFov);
      }
      if (f32(tilt - this.halfVerticalFov) < this.tiltHardMin) {
        tilt = f32(this.tiltHardMin + this.halfVerticalFov);
      }
    }
    this.tilt = tilt;
    this.cosTilt = f32(Math.cos(tilt));
    this.sinTilt = f32(Math.sin(tilt));
  }

  /** @param {number} fov */
  setFov(fov) {
    if (!Number.isFinite(fov)) return;
    fov = f32(fov);
    if (fov > this.fovMax) fov = this.fovMax;
    else if (fov < this.fovMin) fov = this.fovMin;
    this.halfFov = f32(fov / 2);
    const bounded = this.kind === 'cylinder' || !this.isFullSphere();
    if (bounded && this.width > 0 && this.height > 0) {
      this.halfVerticalFov = f32(Math.atan((Math.tan(this.halfFov) * this.height) / this.width));
      if (this.halfVerticalFov > this.tiltHardMax) {
        this.halfVerticalFov = this.tiltHardMax;
        this.halfFov = f32(Math.atan((Math.tan(this.halfVerticalFov) * this.width) / this.height));
        fov = f32(2 * this.halfFov);
      }
      if (this.kind === 'sphere') this.setTilt(this.tilt);
    }
    this.fov = fov;
    this.halfFov = f32(fov / 2);
    this.focal = f32(this.halfWidth / Math.tan(this.halfFov));
    if (this.kind === 'cylinder') this.setTilt(this.tilt);
  }

  /**
   * The same view drawn into an output of another size (the canvas at the screen's own pixels):
   * the same pan, tilt and field of view, the output's arithmetic of that size, the limits of
   * this one's.
   * @param {number} width
   * @param {number} height
   */
  drawnAt(width, height) {
    if (width === this.width && height === this.height) return this;
    const drawn = Object.assign(Object.create(PanoramaView.prototype), this);
    drawn.width = width;
    drawn.height = height;
    drawn.halfWidth = f32(width / 2);
    drawn.halfHeight = f32(height / 2);
    drawn.halfColumns = Math.trunc(drawn.halfWidth + 0.5);
    drawn.focal = f32(drawn.halfWidth / Math.tan(this.halfFov));
    return drawn;
  }

  /** Rows per unit of the row mapping: R for the cylinder, Rv for the sphere. */
  get rowScale() {
    return this.kind === 'sphere' ? this.verticalPixelsPerRadian : this.pixelsPerRadian;
  }

  /**
   * The reduction a frame samples: the smallest that still has a pixel for every output pixel
   * at the view's centre. `textureWidth` is the width of the texture's level 0, smaller than
   * the picture when the picture was reduced to fit the texture size limit.
   * @param {number} textureWidth
   * @param {number} levels
   */
  levelFor(textureWidth, levels) {
    if (!(this.focal > 0)) return 0;
    const spread = Math.min(this.pixelsPerRadian, this.rowScale) / this.focal;
    return levelForSpread(spread * (textureWidth / this.sourceWidth), levels);
  }

  /** The view in the units the viewer reports: degrees, pan -180..180. */
  report() {
    return {
      pan: toDegrees(f32(this.pan - PI)),
      tilt: toDegrees(this.tilt),
      fov: toDegrees(this.fov),
    };
  }

  /**
   * Output position (column, row from the top) of a picture position, where the viewer puts
   * a hotspot's mark; null behind the viewer.
   * @param {number} hx
   * @param {number} hy
   */
  project(hx, hy) {
    const ws = this.sourceWidth;
    const hs = this.sourceHeight;
    let a;
    let b;
    if (this.kind === 'sphere') {
      a = f32(f32(f32(hx - f32(ws / 2)) / ws) * TWO_PI);
      b = f32(f32(f32(f32(hs / 2) - hy) / hs) * this.verticalExtent);
    } else {
      a = f32(f32(f32(hx - f32(ws / 2)) / ws) * TWO_PI);
      b = f32(Math.atan2(f32(f32(f32(hs / 2) - hy) * TWO_PI), ws));
    }
    const panOffset = f32(this.pan - PI);
    let tilt = this.tilt;
    if (Math.abs(tilt - f32(1.5707964)) < 0.00001) tilt = f32(1.570786);
    else if (Math.abs(tilt + f32(1.5707964)) < 0.00001) tilt = f32(-1.570786);
    const cosP = f32(Math.cos(panOffset));
    const sinP = f32(Math.sin(panOffset));
    const cosT = f32(Math.cos(tilt));
    const sinT = f32(Math.sin(tilt));
    const cosA = f32(Math.cos(a));
    const sinA = f32(Math.sin(a));
    const cosB = f32(Math.cos(b));
    const sinB = f32(Math.sin(b));
    const z = cosP * cosT * cosA * cosB + sinP * cosT * sinA * cosB + sinT * sinB;
    if (!(z > 0)) return null;
    const k = f32(this.focal / z);
    const column = f32(Math.sin(a - panOffset)) * k * cosB + this.width / 2;
    const lift = Math.trunc((k * sinB - this.focal * sinT) / cosT);
    const row = this.height / 2 - lift;
    return { x: Math.trunc(column), y: Math.trunc(row) };
  }
}

/**
 * One axis of a flat picture's placement: a visible span narrower than the picture keeps its
 * centre inside the picture (`moved` when it had to be moved) and fills the output; a span as
 * wide as the picture shows it whole, `wholeSize` output pixels centred in the output.
 * @param {number} centre
 * @param {number} span
 * @param {number} size
 * @param {number} output
 * @param {number} wholeSize
 */
function placeAxis(centre, span, size, output, wholeSize) {
  if (span < size) {
    const half = Math.trunc((span + 1) / 2);
    let placed = centre;
    if (centre < half) placed = half;
    else if (centre + half > size) placed = size - half;
    return {
      centre: placed,
      moved: placed !== centre,
      source: placed - half,
      span,
      dest: 0,
      destSize: output,
    };
  }
  return {
    centre: Math.trunc((size + 1) / 2),
    moved: true,
    source: 0,
    span: size,
    dest: Math.trunc((output - wholeSize) / 2),
    destSize: wholeSize,
  };
}

/** The flat picture's view (kind 'flat'), in source pixels. */
export class FlatView {
  constructor() {
    /** @type {'flat'} */
    this.kind = 'flat';
    this.sourceWidth = 0;
    this.sourceHeight = 0;
    this.width = 0;
    this.height = 0;
    this.pan = 0;
    this.panColumn = 0;
    this.panMin = 0;
    this.panMax = 0;
    this.tilt = 0;
    this.tiltRow = 0;
    this.tiltMin = 0;
    this.tiltMax = 0;
    this.fov = 0;
    this.fovMin = 0;
    this.fovMax = 0;
    this.fovHardMin = 0;
    this.fovHardMax = 0;
    this.placement = null;
  }

  get step() {
    return 2;
  }

  /** @param {number} sourceWidth @param {number} sourceHeight @param {SceneView} limits */
  setScene(sourceWidth, sourceHeight, limits) {
    this.sourceWidth = sourceWidth;
    this.sourceHeight = sourceHeight;
    this.limits = limits;
  }

  /** @param {number} width @param {number} height */
  setOutput(width, height) {
    this.width = width;
    this.height = height;
    const ws = this.sourceWidth;
    const hs = this.sourceHeight;
    if (width <= 0 || height <= 0) this.fovHardMax = 0;
    else if (width >= ws && height >= hs) this.fovHardMax = width;
    else {
      const imageAspect = f32(ws / hs);
      const outputAspect = f32(width / height);
      this.fovHardMax = imageAspect > outputAspect ? ws : Math.trunc(f32(hs * outputAspect));
    }
    this.fovHardMin = Math.trunc(width / 9);
    const l = this.limits;
    if (!l) return;
    [this.panMin, this.panMax] = applyRange(Math.trunc(l.panMax), Math.trunc(l.panMin), ws, 0);
    [this.tiltMin, this.tiltMax] = applyRange(Math.trunc(l.tiltMax), Math.trunc(l.tiltMin), hs, 0);
    this.setFovRange(l.fovMax, l.fovMin);
  }

  /** @param {number} max @param {number} min */
  setFovRange(max, min) {
    if (!Number.isFinite(max) || !Number.isFinite(min)) return;
    [this.fovMin, this.fovMax] = applyRange(f32(max), f32(min), this.fovHardMax, this.fovHardMin);
  }

  /** @param {number} pan */
  setPan(pan) {
    if (!Number.isFinite(pan)) return;
    pan = f32(Math.max(Math.min(pan, this.panMax), this.panMin));
    this.pan = pan;
    this.panColumn = Math.trunc(pan);
    this.update();
  }

  /** @param {number} tilt */
  setTilt(tilt) {
    if (!Number.isFinite(tilt)) return;
    tilt = f32(Math.max(Math.min(tilt, this.tiltMax), this.tiltMin));
    this.tilt = tilt;
    this.tiltRow = Math.trunc(tilt);
    this.update();
  }

  /** @param {number} fov */
  setFov(fov) {
    if (!Number.isFinite(fov)) return;
    fov = Math.max(Math.min(fov, this.fovMax), this.fovMin);
    this.fov = Math.trunc(fov);
    this.update();
  }

  update() {
    const fovWidth = Math.trunc(this.fov);
    const ws = this.sourceWidth;
    const hs = this.sourceHeight;
    const w = this.width;
    const h = this.height;
    if (w <= 0 || h <= 0 || fovWidth <= 0 || ws <= 0 || hs <= 0) {
      this.placement = null;
      return;
    }
    const x = placeAxis(this.panColumn, fovWidth, ws, w, Math.trunc((ws * w) / fovWidth));
    // The integer product divided by the float field of view, as the program divides it.
    const y = placeAxis(
      this.tiltRow,
      Math.trunc((h * fovWidth) / w),
      hs,
      h,
      Math.trunc(f32(hs * w) / this.fov),
    );
    this.panColumn = x.centre;
    if (x.moved) this.pan = x.centre;
    this.tiltRow = y.centre;
    if (y.moved) this.tilt = y.centre;
    const p = {
      sourceX: x.source,
      sourceY: y.source,
      sourceWidth: x.span,
      sourceHeight: y.span,
      destX: x.dest,
      destY: y.dest,
      destWidth: x.destSize,
      destHeight: y.destSize,
    };
    this.placement = p;
  }

  /**
   * The same view drawn into an output of another size, as PanoramaView's.
   * @param {number} width
   * @param {number} height
   */
  drawnAt(width, height) {
    if (width === this.width && height === this.height) return this;
    const drawn = Object.assign(Object.create(FlatView.prototype), this);
    drawn.width = width;
    drawn.height = height;
    drawn.update();
    return drawn;
  }

  /** @param {number} textureWidth @param {number} levels */
  levelFor(textureWidth, levels) {
    const p = this.placement;
    if (!p) return 0;
    return levelForSpread(
      (p.sourceWidth / p.destWidth) * (textureWidth / this.sourceWidth),
      levels,
    );
  }

  report() {
    return { pan: this.panColumn, tilt: this.tiltRow, fov: this.fov };
  }

  /** @param {number} hx @param {number} hy */
  project(hx, hy) {
    const p = this.placement;
    if (!p) return null;
    return {
      x: p.destX - Math.trunc(((p.sourceX - hx) * p.destWidth) / p.sourceWidth),
      y: p.destY - Math.trunc(((p.sourceY - hy) * p.destHeight) / p.sourceHeight),
    };
  }
}

/** The view object for a scene kind. @param {string} kind */
export function makeView(kind) {
  return kind === 'flat'
    ? new FlatView()
    : new PanoramaView(kind === 'cylinder' ? 'cylinder' : 'sphere');
}

/**
 * A scene's view and limits from the configuration's units into the view's: degrees become
 * radians with pan shifted by pi; flat pictures keep their pixels.
 * @param {string} kind
 * @param {SceneView} scene
 */
export function sceneToView(kind, scene) {
  if (kind === 'flat') return { ...scene };
  /** @param {number} degrees */
  const pan = (degrees) => f32(toRadians(degrees) + PI);
  return {
    pan: pan(scene.pan),
    tilt: toRadians(scene.tilt),
    fov: toRadians(scene.fov),
    panMin: pan(scene.panMin),
    panMax: pan(scene.panMax),
    tiltMin: toRadians(scene.tiltMin),
    tiltMax: toRadians(scene.tiltMax),
    fovMin: toRadians(scene.fovMin),
    fovMax: toRadians(scene.fovMax),
  };
}
