// Draws the views of views.js with WebGL2: one program per projection, the scene's picture as
// a texture of its own pixels and one of its mipmapped reductions, and off-screen frames for
// the transitions, which blend a frame of the old view with one of the new.
//
// A picture's first frame is drawn from its own pixels alone (level 0, linear filtering) as soon
// as they are on the GPU: building the whole mipmap chain of an 8192 x 4096 picture takes about
// as long again as the upload, and the visitor would wait for it with nothing on show. The
// picture's texture has that one level: storage for a whole chain, which WebGL clears before the
// pixels come, makes the upload half as long again in software GL, and a texture defined by
// texImage2D is set up once more at its first draw. The chain is a second texture from half
// the size down: its first level drawn from the picture (the mean of each 2 x 2 pixels), the rest
// by generateMipmap, in the animation frame after the picture was first drawn; that frame draws
// the canvas again from it when the picture is still what the canvas last showed. From then on
// every frame samples the level the view needs, the picture's own or the chain's.
//
// `Renderer(canvas)` (a RuntimeError with NO_WEBGL_MESSAGE when the browser gives no WebGL2):
// `createPicture(source)` (a picture reduced to fit the texture size limit, never refused) and
// `deletePicture`, `createFrame` and `deleteFrame`, `draw(view, picture, frame?)`, `drawFade`,
// `drawStrips` and `drawFrame` for the transitions, `resize`, `destroy`. When the browser takes
// the context away, everything made on it is gone: the renderer listens to its canvas for that,
// asks the context back and tells its `lost` listener; once the browser gave it back it makes its
// programs again (`restore()`) and tells its `restored` listener. `lost` says whether the context
// is away, and `holds(picture)` tells a picture made before (or while it was lost) from one that
// can be drawn; the viewer makes such pictures again.

import { RuntimeError } from '../errors.js';
import {
  COPY_FRAGMENT,
  FADE_FRAGMENT,
  FLAT_FRAGMENT,
  FULL_FRAME_VERTEX,
  PANORAMA_FRAGMENT,
  REDUCE_FRAGMENT,
  STRIPS_FRAGMENT,
} from './shaders.js';
import { stripsFor } from './strips.js';

/** The message shown in the viewer area when the browser gives no WebGL2. */
export const NO_WEBGL_MESSAGE =
  'This browser cannot show the panorama: it offers no WebGL 2 drawing. ' +
  'Turn on hardware acceleration or open the tour in a current browser.';

/**
 * @typedef {object} Picture  a scene picture on the GPU
 * @property {WebGLTexture} texture  level 0: the picture's pixels
 * @property {WebGLTexture|null} chain  levels 1 and on, once built
 * @property {number} sourceWidth   the picture's own size, which the views compute with
 * @property {number} sourceHeight
 * @property {number} textureWidth  level 0 of the texture: smaller when the picture was reduced
 * @property {number} textureHeight
 * @property {number} levels        mipmap levels, level 0 counted
 * @property {boolean} mipmapped    whether the chain is built (until then level 0 alone is drawn)
 * @property {number} generation    the context's life it was made in (-1: while it was lost)
 */

/**
 * @typedef {object} Frame  an off-screen frame of the canvas's size
 * @property {WebGLFramebuffer} framebuffer
 * @property {WebGLTexture} texture
 * @property {number} generation
 */

/** @param {WebGL2RenderingContext} gl @param {number} type @param {string} source */
function compile(gl, type, source) {
  const shader = gl.createShader(type);
  gl.shaderSource(shader, source);
  gl.compileShader(shader);
  if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) {
    throw new Error(`Renderer: shader does not compile: ${gl.getShaderInfoLog(shader)}`);
  }
  return shader;
}

/** @param {WebGL2RenderingContext} gl @param {string} fragmentSource */
function link(gl, fragmentSource) {
  const program = gl.createProgram();
  gl.attachShader(program, compile(gl, gl.VERTEX_SHADER, FULL_FRAME_VERTEX));
  gl.attachShader(program, compile(gl, gl.FRAGMENT_SHADER, fragmentSource));
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) {
    throw new Error(`Renderer: program does not link: ${gl.getProgramInfoLog(program)}`);
  }
  const uniforms = new Map();
  const count = gl.getProgramParameter(program, gl.ACTIVE_UNIFORMS);
  for (let i = 0; i < count; i += 1) {
    const name = gl.getActiveUniform(program, i).name.replace(/\[0\]$/, '');
    uniforms.set(name, gl.getUniformLocation(program, name));
  }
  return { program, uniforms };
}

export class Renderer {
  /**
   * @param {HTMLCanvasElement} canvas
   * @param {{lost?: () => void, restored?: () => void}} [listeners] told when the browser took
   *     the context away, and when it gave it back and the programs are made again
   * @throws {RuntimeError} with NO_WEBGL_MESSAGE when WebGL2 is missing
   */
  constructor(canvas, { lost = () => {}, restored = () => {} } = {}) {
    const gl = canvas.getContext('webgl2', {
      alpha: false,
      antialias: false,
      depth: false,
      stencil: false,
      preserveDrawingBuffer: false,
    });
    if (!gl) throw new RuntimeError(NO_WEBGL_MESSAGE);
    this.canvas = canvas;
    this.gl = gl;
    // Counts the context's lives: what was made in an earlier one is gone.
    this.generation = 0;
    /** @type {Set<Picture>} pictures drawn whose mipmap chain is still to be built */
    this.unmipmapped = new Set();
    this.mipmapFrame = 0;
    /**
     * The last draw straight onto the canvas, while nothing was drawn there since.
     * @type {{view: import('./views.js').PanoramaView|import('./views.js').FlatView, picture: Picture, background: number[]}|null}
     */
    this.lastDraw = null;
    this.build();
    this.onLost = (/** @type {Event} */ event) => {
      // Without this the browser never gives the context back.
      event.preventDefault();
      lost();
    };
    this.onRestored = () => {
      try {
        this.restore();
      } catch (error) {
        // Taken away again at once: the next restore tries again.
        if (this.lost) return;
        throw error;
      }
      restored();
    };
    canvas.addEventListener('webglcontextlost', this.onLost);
    canvas.addEventListener('webglcontextrestored', this.onRestored);
  }

  /** Makes the programs and sets the drawing state, on a new context or a restored one. */
  build() {
    const gl = this.gl;
    this.maxTextureSize = gl.getParameter(gl.MAX_TEXTURE_SIZE);
    const [viewportWidth, viewportHeight] = gl.getParameter(gl.MAX_VIEWPORT_DIMS);
    /** The longest side the canvas may have: its frames are textures of its size. */
    this.maxSide = Math.min(this.maxTextureSize, viewportWidth, viewportHeight);
    this.panorama = link(gl, PANORAMA_FRAGMENT);
    this.flat = link(gl, FLAT_FRAGMENT);
    this.copy = link(gl, COPY_FRAGMENT);
    this.fade = link(gl, FADE_FRAGMENT);
    this.strips = link(gl, STRIPS_FRAGMENT);
    this.reduce = link(gl, REDUCE_FRAGMENT);
    // Drawing needs a bound vertex array even though the vertices come from gl_VertexID.
    gl.bindVertexArray(gl.createVertexArray());
    gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
  }

  /** Whether the browser has taken the context away. */
  get lost() {
    return this.gl.isContextLost();
  }

  /** Once the browser gave the context back: its programs made again, older objects forgotten. */
  restore() {
    this.generation += 1;
    this.build();
  }

  /**
   * Whether a picture can be drawn: made in the context's present life.
   * @param {Picture|null} picture
   */
  holds(picture) {
    return !!picture && picture.generation === this.generation && !this.lost;
  }

  get width() {
    return this.canvas.width;
  }

  get height() {
    return this.canvas.height;
  }

  /**
   * Puts a decoded picture on the GPU. A picture beyond the texture size limit is reduced to fit
   * it, keeping its proportions; the views still compute with its own size.
   * @param {ImageBitmap|HTMLImageElement|HTMLCanvasElement} source
   * @returns {Picture}
   */
  createPicture(source) {
    const gl = this.gl;
    const sourceWidth = source.width;
    const sourceHeight = source.height;
    let pixels = source;
    let textureWidth = sourceWidth;
    let textureHeight = sourceHeight;
    const largest = Math.max(sourceWidth, sourceHeight);
    if (largest > this.maxTextureSize) {
      const scale = this.maxTextureSize / largest;
      textureWidth = Math.max(1, Math.floor(sourceWidth * scale));
      textureHeight = Math.max(1, Math.floor(sourceHeight * scale));
      pixels = document.createElement('canvas');
      pixels.width = textureWidth;
      pixels.height = textureHeight;
      const context = pixels.getContext('2d');
      context.imageSmoothingQuality = 'high';
      context.drawImage(source, 0, 0, textureWidth, textureHeight);
    }
    const levels = Math.floor(Math.log2(Math.max(textureWidth, textureHeight))) + 1;
    // Level 0 alone; the chain is built after the first frame (see the head).
    const texture = this.texture(1, textureWidth, textureHeight);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    const generation = this.lost ? -1 : this.generation;
    return {
      texture,
      chain: null,
      sourceWidth,
      sourceHeight,
      textureWidth,
      textureHeight,
      levels,
      mipmapped: levels === 1,
      generation,
    };
  }

  /**
   * A texture of a picture's kind, bound to the active unit, its storage for `levels` levels.
   * @param {number} levels @param {number} width @param {number} height
   */
  texture(levels, width, height) {
    const gl = this.gl;
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texStorage2D(gl.TEXTURE_2D, levels, gl.RGBA8, width, height);
    // The views sample whole levels (views.js levelFor): one level's four pixels a sample,
    // which filtering between two levels would double in software GL to the same colour.
    gl.texParameteri(
      gl.TEXTURE_2D,
      gl.TEXTURE_MIN_FILTER,
      levels > 1 ? gl.LINEAR_MIPMAP_NEAREST : gl.LINEAR,
    );
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    // Columns wrap round a panorama's seam; rows stop at the picture's edges.
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.REPEAT);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    return texture;
  }

  /** @param {Picture|null} picture */
  deletePicture(picture) {
    if (!picture) return;
    this.unmipmapped.delete(picture);
    if (this.lastDraw?.picture === picture) this.lastDraw = null;
    if (picture.generation !== this.generation) return;
    this.gl.deleteTexture(picture.texture);
    if (picture.chain) this.gl.deleteTexture(picture.chain);
  }

  /** Builds the mipmap chain of a drawn picture in the next animation frame. @param {Picture} picture */
  mipmapLater(picture) {
    this.unmipmapped.add(picture);
    if (this.mipmapFrame) return;
    this.mipmapFrame = requestAnimationFrame(() => {
      this.mipmapFrame = 0;
      this.buildMipmaps();
    });
  }

  /** Builds the chains asked for, and draws the canvas again if it shows one of them. */
  buildMipmaps() {
    const gl = this.gl;
    const pictures = [...this.unmipmapped];
    this.unmipmapped.clear();
    let redraw = false;
    for (const picture of pictures) {
      if (!this.holds(picture) || picture.mipmapped) continue;
      const width = Math.max(1, picture.textureWidth >> 1);
      const height = Math.max(1, picture.textureHeight >> 1);
      gl.activeTexture(gl.TEXTURE0);
      const chain = this.texture(picture.levels - 1, width, height);
      const framebuffer = gl.createFramebuffer();
      gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, chain, 0);
      gl.viewport(0, 0, width, height);
      gl.useProgram(this.reduce.program);
      this.bindTexture(0, picture.texture, this.reduce.uniforms.get('u_picture'));
      gl.uniform2f(this.reduce.uniforms.get('u_size'), width, height);
      gl.drawArrays(gl.TRIANGLES, 0, 3);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.deleteFramebuffer(framebuffer);
      gl.bindTexture(gl.TEXTURE_2D, chain);
      gl.generateMipmap(gl.TEXTURE_2D);
      picture.chain = chain;
      picture.mipmapped = true;
      if (this.lastDraw?.picture === picture) redraw = true;
    }
    const last = this.lastDraw;
    if (redraw && last) this.draw(last.view, last.picture, null, last.background);
  }

  /**
   * Sets the canvas's drawing size (pixels); off-screen frames must be made again.
   * @param {number} width
   * @param {number} height
   */
  resize(width, height) {
    this.lastDraw = null;
    this.canvas.width = width;
    this.canvas.height = height;
  }

  /** @returns {Frame} */
  createFrame() {
    const gl = this.gl;
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texStorage2D(gl.TEXTURE_2D, 1, gl.RGBA8, this.width, this.height);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    const framebuffer = gl.createFramebuffer();
    gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    return { framebuffer, texture, generation: this.lost ? -1 : this.generation };
  }

  /** @param {Frame|null} frame */
  deleteFrame(frame) {
    if (!frame || frame.generation !== this.generation) return;
    this.gl.deleteFramebuffer(frame.framebuffer);
    this.gl.deleteTexture(frame.texture);
  }

  /**
   * @param {{program: WebGLProgram, uniforms: Map<string, WebGLUniformLocation|null>}} program
   * @param {Frame|null} target
   */
  begin(program, target) {
    const gl = this.gl;
    gl.bindFramebuffer(gl.FRAMEBUFFER, target ? target.framebuffer : null);
    gl.viewport(0, 0, this.width, this.height);
    gl.useProgram(program.program);
    return program.uniforms;
  }

  /**
   * @param {number} unit
   * @param {WebGLTexture|null} texture
   * @param {WebGLUniformLocation|null} location
   */
  bindTexture(unit, texture, location) {
    const gl = this.gl;
    gl.activeTexture(gl.TEXTURE0 + unit);
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.uniform1i(location, unit);
  }

  /**
   * Binds the texture that holds the level of a picture a view needs, and sets the level to
   * sample in it: level 0 is the picture's texture, level n the chain's n - 1.
   * @param {Picture} picture @param {number} level
   * @param {Map<string, WebGLUniformLocation|null>} uniforms
   */
  bindPicture(picture, level, uniforms) {
    const chained = level > 0 && picture.chain;
    this.bindTexture(0, chained ? picture.chain : picture.texture, uniforms.get('u_picture'));
    this.gl.uniform1f(uniforms.get('u_lod'), chained ? level - 1 : 0);
  }

  /**
   * Draws a view of a picture into the canvas, or into an off-screen frame.
   * @param {import('./views.js').PanoramaView|import('./views.js').FlatView} view
   * @param {Picture} picture
   * @param {Frame|null} [target]
   * @param {number[]} [background] the flat picture's background, 0..1 per channel
   */
  draw(view, picture, target = null, background = [212 / 255, 208 / 255, 200 / 255]) {
    const gl = this.gl;
    const level = picture.mipmapped ? view.levelFor(picture.textureWidth, picture.levels) : 0;
    if (view.kind === 'flat') {
      const u = this.begin(this.flat, target);
      this.bindPicture(picture, level, u);
      const p = view.placement || {
        sourceX: 0,
        sourceY: 0,
        sourceWidth: 0,
        sourceHeight: 0,
        destX: 0,
        destY: 0,
        destWidth: 0,
        destHeight: 0,
      };
      gl.uniform1i(u.get('u_height'), this.height);
      gl.uniform4i(u.get('u_source'), p.sourceX, p.sourceY, p.sourceWidth, p.sourceHeight);
      gl.uniform4i(u.get('u_dest'), p.destX, p.destY, p.destWidth, p.destHeight);
      gl.uniform2i(u.get('u_sourceSize'), picture.sourceWidth, picture.sourceHeight);
      gl.uniform3fv(u.get('u_background'), background);
    } else {
      const u = this.begin(this.panorama, target);
      this.bindPicture(picture, level, u);
      gl.uniform1i(u.get('u_width'), this.width);
      gl.uniform1i(u.get('u_halfColumns'), view.halfColumns);
      gl.uniform1f(u.get('u_halfWidth'), view.halfWidth);
      gl.uniform1f(u.get('u_halfHeight'), view.halfHeight);
      gl.uniform1f(u.get('u_focal'), view.focal);
      gl.uniform1f(u.get('u_pan'), view.pan);
      gl.uniform1f(u.get('u_sinTilt'), view.sinTilt);
      gl.uniform1f(u.get('u_cosTilt'), view.cosTilt);
      gl.uniform1f(u.get('u_columnScale'), view.pixelsPerRadian);
      gl.uniform1f(u.get('u_middleRow'), Math.trunc(picture.sourceHeight / 2));
      gl.uniform1f(u.get('u_rowScale'), view.rowScale);
      gl.uniform1i(u.get('u_angleRows'), view.kind === 'sphere' ? 1 : 0);
      gl.uniform2f(u.get('u_sourceSize'), picture.sourceWidth, picture.sourceHeight);
    }
    gl.drawArrays(gl.TRIANGLES, 0, 3);
    this.lastDraw = target ? this.lastDraw : { view, picture, background };
    if (!picture.mipmapped) this.mipmapLater(picture);
  }

  /** Shows an off-screen frame as it is. @param {Frame} frame */
  drawFrame(frame) {
    this.lastDraw = null;
    const u = this.begin(this.copy, null);
    this.bindTexture(0, frame.texture, u.get('u_frame'));
    this.gl.drawArrays(this.gl.TRIANGLES, 0, 3);
  }

  /**
   * The cross-fade at a percentage (0..100).
   * @param {Frame} from
   * @param {Frame} to
   * @param {number} percent
   */
  drawFade(from, to, percent) {
    this.lastDraw = null;
    const u = this.begin(this.fade, null);
    this.bindTexture(0, from.texture, u.get('u_from'));
    this.bindTexture(1, to.texture, u.get('u_to'));
    this.gl.uniform1i(u.get('u_weight'), Math.trunc((percent << 10) / 100));
    this.gl.drawArrays(this.gl.TRIANGLES, 0, 3);
  }

  /**
   * The strips opening at a percentage (0..100).
   * @param {Frame} from
   * @param {Frame} to
   * @param {number} percent
   */
  drawStrips(from, to, percent) {
    const gl = this.gl;
    this.lastDraw = null;
    const u = this.begin(this.strips, null);
    this.bindTexture(0, from.texture, u.get('u_from'));
    this.bindTexture(1, to.texture, u.get('u_to'));
    const strips = stripsFor(this.width, percent);
    gl.uniform1i(u.get('u_width'), this.width);
    gl.uniform1iv(u.get('u_sourceX'), strips.sourceX);
    gl.uniform1iv(u.get('u_destX'), strips.destX);
    gl.uniform1i(u.get('u_sourceWidth'), strips.sourceWidth);
    gl.uniform1i(u.get('u_destWidth'), strips.destWidth);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
  }

  /** Frees the GPU objects and the context. */
  destroy() {
    // The loss below is the renderer's own end, no loss to tell of.
    this.canvas.removeEventListener('webglcontextlost', this.onLost);
    this.canvas.removeEventListener('webglcontextrestored', this.onRestored);
    if (this.mipmapFrame) cancelAnimationFrame(this.mipmapFrame);
    this.mipmapFrame = 0;
    this.unmipmapped.clear();
    this.lastDraw = null;
    const lose = this.gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
  }
}
