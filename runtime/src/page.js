// One published tour on its applet page: reads the applet element's attributes and PARAMs, puts
// the tour's area in the applet's place, loads the skin archive and the configuration text in it
// (with the progress bar and then the waiting image), builds the viewer, binds the whole action
// vocabulary to it, and shows the first scene or plays the default path. Whatever goes wrong is
// said in the viewer area in the page's own words; the rest of the tour goes on.
//
// Gives `readApplet` (the applet's attributes and PARAMs, read with the configuration's value
// readers), `startApplet(applet, {createSkin})` (the running `Tour`, or null when it could not
// start) and `FILE_MESSAGE`. Its rules:
// - the tour's area takes the applet's place, centred in a preview by the page's own <center>;
//   a page opened as a local file shows FILE_MESSAGE there and fetches nothing;
// - what fails before the configuration text is read is said over the tour's area, everything
//   after inside the viewer's bounds (`viewer.bounds`, a side beyond 16384 pixels held to it,
//   with a note);
// - every action of the vocabulary is registered: a jump lasts 1000 ms; `nextscene` and
//   `previousscene` wrap; `forward` and `backward` follow the playing or last played path; any
//   action ends a scene's own panning;
// - without WebGL2 the skin is still drawn and its controls work; the actions that need the
//   panorama say why they cannot run, and the waiting picture goes;
// - the skin hears of the scene, the view, the playing path and the mute through its
//   `update(state)`.

import { ActionTable, intArg, numArg, safeUrl } from './actions.js';
import { readZip } from './archive.js';
import { bool, color, parseConfig, readTour, rect } from './config.js';
import { RuntimeError, bounded, quoted } from './errors.js';
import { PathPlayer } from './paths.js';
import { withoutOrientation } from './orientation.js';
import { decodeScenePicture } from './pictures.js';
import { Sounds } from './sounds.js';
import { fetchBytes, fetchTourFile, resolveInTour } from './tourfiles.js';
import { closeTourWindow } from './tourwindow.js';
import { JUMP_TRANSITION_MS } from './transitions.js';
import { NO_WEBGL_MESSAGE } from './render/renderer.js';
import { Viewer, showMessage } from './viewer.js';
import { viewerBounds } from './skin/index.js';

/** Shown in the applet's place when the page was opened as a local file. */
export const FILE_MESSAGE =
  'This tour plays only when a web server serves it: a browser does not let a page opened ' +
  "as a file read the tour's other files.\n" +
  "In the tour's folder run\n    python3 -m http.server\n" +
  "and open http://localhost:8000/ followed by this page's name.";

/**
 * @typedef {object} AppletParams
 * @property {number} width @property {number} height @property {string} align
 * @property {string} iniFile @property {string} archive @property {string} bgcolor "#rrggbb"
 * @property {string} waitingimg @property {string} progressColor "#rrggbb"
 * @property {{x: number, y: number, w: number, h: number}} progressBounds
 * @property {boolean} closeenabled
 */

/**
 * The applet element's attributes and PARAMs. Numbers that do not read keep safe defaults.
 * @param {Element} applet
 * @returns {AppletParams}
 */
export function readApplet(applet) {
  // The PARAMs share the configuration text's value forms and readers.
  const params = new Map();
  for (const param of applet.querySelectorAll('param')) {
    const name = (param.getAttribute('name') || '').trim().toLowerCase();
    if (name) params.set(name, (param.getAttribute('value') || '').trim());
  }
  /** @param {string} name @param {number} fallback */
  const size = (name, fallback) => {
    const value = Number.parseInt(applet.getAttribute(name) || '', 10);
    return Number.isFinite(value) && value > 0 && value <= 16384 ? value : fallback;
  };
  return {
    width: size('width', 400),
    height: size('height', 300),
    align: (applet.getAttribute('align') || 'left').trim().toLowerCase(),
    iniFile: params.get('inifile') || '',
    archive: params.get('skin.archive') || '',
    bgcolor: color(params, 'skin.bgcolor', '#ffffff'),
    waitingimg: params.get('skin.waitingimg') || '',
    progressColor: color(params, 'progress.color', '#000000'),
    progressBounds: rect(params, 'progress.bounds', { x: 0, y: 0, w: 0, h: 0 }),
    closeenabled: bool(params, 'closeenabled', true),
  };
}

/**
 * @param {HTMLElement} parent @param {{x: number, y: number, w: number, h: number}} bounds
 * @param {Partial<CSSStyleDeclaration>} [style]
 */
function box(parent, { x, y, w, h }, style = {}) {
  const element = document.createElement('div');
  Object.assign(element.style, {
    position: 'absolute',
    left: `${x}px`,
    top: `${y}px`,
    width: `${w}px`,
    height: `${h}px`,
    ...style,
  });
  parent.appendChild(element);
  return element;
}

/**
 * Says what went wrong in an area of the tour: a bad input's own message, bounded; any other
 * fault in general words, with the fault itself on the console.
 * @param {HTMLElement} root @param {unknown} error
 */
function report(root, error) {
  showMessage(
    root,
    error instanceof RuntimeError
      ? bounded(error.message)
      : 'The tour stopped on an unexpected fault.',
  );
  if (!(error instanceof RuntimeError)) console.error(error);
}

/** The actions that need the panorama on show; without a viewer they say why they cannot run. */
const VIEWER_ACTIONS = [
  'playpano',
  'playpath',
  'playmovie',
  'stopmovie',
  'autopanatrate',
  'nextscene',
  'previousscene',
  'forward',
  'backward',
  'reset',
  'stop',
];

/**
 * The tour's area in the applet's place, sized and coloured as the applet was.
 * @param {Element} applet @param {AppletParams} params
 */
function makeArea(applet, params) {
  const area = document.createElement('div');
  area.className = 'bv-tour';
  Object.assign(area.style, {
    position: 'relative',
    display: 'inline-block',
    overflow: 'hidden',
    width: `${params.width}px`,
    height: `${params.height}px`,
    background: params.bgcolor,
    verticalAlign: params.align === 'middle' ? 'middle' : 'top',
    textAlign: 'left',
  });
  if (params.align === 'left') area.style.float = 'left';
  applet.replaceWith(area);
  return area;
}

/**
 * Plays the tour of one applet element.
 * @param {Element} applet
 * @param {{createSkin?: Function|null}} [options] the skin's factory, when the bundle has one
 * @returns {Promise<object|null>} the running tour, null when it could not start
 */
export async function startApplet(applet, { createSkin = null } = {}) {
  const params = readApplet(applet);
  const area = makeArea(applet, params);
  area.dataset.state = 'loading';
  // Until the configuration text is read there is no viewer area: the message takes the tour's.
  /** @param {unknown} error */
  const fail = (error) => report(area, error);
  if (location.protocol === 'file:') {
    showMessage(area, FILE_MESSAGE);
    area.dataset.state = 'message';
    return null;
  }
  const progress = box(area, params.progressBounds, {
    border: `1px solid ${params.progressColor}`,
  });
  const bar = box(
    progress,
    { x: 0, y: 0, w: 0, h: params.progressBounds.h },
    { background: params.progressColor, width: '0%' },
  );
  try {
    const bytes = await fetchTourFile(params.archive, document.baseURI, {
      onProgress: (share) => {
        bar.style.width = `${share * 100}%`;
      },
    });
    const archive = await readZip(bytes);
    if (!params.iniFile || !archive.has(params.iniFile)) {
      throw new RuntimeError(
        `The skin archive holds no configuration text ${quoted(params.iniFile)}.`,
      );
    }
    const config = parseConfig(await archive.bytes(params.iniFile));
    progress.remove();
    const tour = new Tour(area, params, archive, config, createSkin);
    await tour.start();
    area.dataset.state = 'ready';
    return tour;
  } catch (error) {
    progress.remove();
    fail(error);
    area.dataset.state = 'message';
    return null;
  }
}

/** One running tour: the viewer, its scenes, paths, sounds and actions. */
export class Tour {
  /**
   * @param {HTMLElement} area @param {AppletParams} params
   * @param {import('./archive.js').ZipArchive} archive @param {Map<string, string>} config
   * @param {Function|null} createSkin the skin's factory, when the bundle has one
   */
  constructor(area, params, archive, config, createSkin) {
    this.area = area;
    this.params = params;
    this.archive = archive;
    this.config = config;
    this.createSkin = createSkin;
    this.viewerArea = null;
    this.viewer = null;
    this.paths = null;
    // Every message from here on goes into the viewer's bounds, over no other control.
    /** @param {unknown} error */
    const fail = (error) => report(this.viewerArea ?? area, error);
    this.fail = fail;
    this.tour = readTour(config);
    this.pictureUrls = new Map();
    this.skin = null;
    this.actions = new ActionTable({ onError: fail });
    this.sounds = new Sounds(
      this.tour.sounds,
      (reference) => fetchTourFile(reference, document.baseURI),
      fail,
    );
    this.showing = null;
    /**
     * The first scene's picture, loading from the start on.
     * @type {{index: number, loading: ReturnType<Tour['loadPicture']>}|null}
     */
    this.early = null;
  }

  async start() {
    const { tour, area, params } = this;
    const bounds = viewerBounds(
      this.config,
      { width: params.width, height: params.height },
      tour.problems,
    );
    const viewerArea = box(area, bounds, { overflow: 'hidden' });
    viewerArea.className = 'bv-viewer';
    this.viewerArea = viewerArea;
    if (tour.problems.length > 0) {
      const shown = tour.problems.slice(0, 3).join('; ');
      const more = tour.problems.length > 3 ? ` and ${tour.problems.length - 3} more` : '';
      this.fail(
        new RuntimeError(`The configuration text has values the tour cannot use: ${shown}${more}.`),
      );
    }
    // A path that plays at start opens on its first frame's scene; a path without frames
    // plays nothing, as the program's player refuses an empty path.
    const path = tour.autoplay ? tour.paths[tour.defaultPath] : null;
    const autoplay = path && path.frames.length > 0;
    const first = autoplay && tour.scenes[path.frames[0].scene] ? path.frames[0].scene : 0;
    // The first scene's picture is fetched and decoded (off the page's thread) while the
    // viewer's programs and the skin are made, not after them.
    if (tour.scenes[first]) {
      const loading = this.loadPicture(first);
      // Its failure is told when the scene is shown, not as a rejection nobody waited for.
      loading.catch(() => {});
      this.early = { index: first, loading };
    }
    const waiting = await this.showWaiting(area);
    try {
      this.viewer = new Viewer(viewerArea, {
        width: bounds.w,
        height: bounds.h,
        run: (text) => this.actions.run(text),
      });
    } catch (error) {
      // No panorama, but the skin needs no WebGL: its controls still show and work.
      viewerArea.replaceChildren();
      this.fail(error);
      if (!(error instanceof RuntimeError)) throw error;
    }
    if (this.viewer) {
      this.paths = new PathPlayer(this.viewer, {
        changeScene: (index, view, durationMs) => this.showScene(index, { view, durationMs }),
        onState: (playing) => this.pathState(playing),
      });
      this.viewer.on('press', () => this.paths.stop());
      this.viewer.on('stop', () => this.paths.stop());
    }
    this.registerActions();
    if (this.createSkin) {
      this.skin = this.createSkin({
        root: area,
        config: this.config,
        archive: this.archive,
        tour,
        actions: this.actions,
        viewer: this.viewer ?? { root: viewerArea },
        params,
      });
    }
    if (!this.viewer) {
      waiting?.remove();
      this.takeEarly(-1);
      return;
    }
    if (tour.scenes.length === 0) this.fail(new RuntimeError('The tour has no scene to show.'));
    else await this.showScene(first, autoplay ? { view: path.frames[0] } : {});
    waiting?.remove();
    if (autoplay) this.actions.run(`playpath(${tour.defaultPath})`);
  }

  /** @param {HTMLElement} parent */
  async showWaiting(parent) {
    const reference = this.params.waitingimg;
    if (!reference || !this.archive.has(reference)) return null;
    const image = document.createElement('img');
    image.src = await this.pictureUrl(reference);
    // Centred on the window, over the skin while it comes, as the loading screen places it.
    Object.assign(image.style, {
      position: 'absolute',
      left: '50%',
      top: '50%',
      transform: 'translate(-50%, -50%)',
      zIndex: '20',
    });
    image.className = 'bv-waiting';
    parent.appendChild(image);
    return image;
  }

  /**
   * An object URL of a picture in the skin archive ('' when it holds none of that name).
   * @param {string} reference
   */
  async pictureUrl(reference) {
    if (this.pictureUrls.has(reference)) return this.pictureUrls.get(reference);
    let url = '';
    if (this.archive.has(reference)) {
      url = URL.createObjectURL(
        new Blob([withoutOrientation(await this.archive.bytes(reference))]),
      );
    }
    this.pictureUrls.set(reference, url);
    return url;
  }

  /**
   * Fetches and decodes scene `index`'s picture. The bytes are kept while the scene shows: a
   * context the browser gives back after taking it away needs the picture decoded again, and
   * the tour's server may be gone by then.
   * @param {number} index a scene of the tour
   * @returns {Promise<{source: ImageBitmap|HTMLImageElement,
   *   decode: () => Promise<ImageBitmap|HTMLImageElement>}>}
   * @throws {RuntimeError} when the picture cannot be had or does not decode
   */
  async loadPicture(index) {
    const scene = this.tour.scenes[index];
    const url = resolveInTour(scene.img, document.baseURI);
    if (!url)
      throw new RuntimeError(`Scene ${index} (${quoted(scene.name)}) has no picture to show.`);
    const stored = await fetchBytes(url, `The scene picture ${scene.img}`);
    const decode = () => decodeScenePicture(stored, scene.img);
    return { source: await decode(), decode };
  }

  /**
   * The picture loaded at start when it is scene `index`'s, once; any other index lets it go.
   * @param {number} index
   */
  takeEarly(index) {
    const early = this.early;
    this.early = null;
    if (!early) return null;
    if (early.index === index) return early.loading;
    early.loading.then(
      ({ source }) => {
        if ('close' in source) source.close();
      },
      () => {},
    );
    return null;
  }

  /**
   * Shows scene `index`, at a view (the scene's start view when none) through its transition.
   * A scene that cannot be shown says so and leaves the one on show.
   * @param {number} index
   * @returns {Promise<boolean>} whether the scene is on show
   */
  async showScene(index, { view = null, durationMs = 0 }) {
    const scene = this.tour.scenes[index];
    if (!scene) {
      this.fail(new RuntimeError(`The tour has no scene ${index}.`));
      return false;
    }
    const showing = {};
    this.showing = showing;
    let picture;
    let decode;
    try {
      const loaded = await (this.takeEarly(index) ?? this.loadPicture(index));
      decode = loaded.decode;
      picture = this.viewer.renderer.createPicture(loaded.source);
      if ('close' in loaded.source) loaded.source.close();
    } catch (error) {
      this.fail(
        error instanceof RuntimeError
          ? error
          : new RuntimeError(
              `The picture of scene ${index} (${quoted(scene.name)}) cannot be shown.`,
            ),
      );
      return false;
    }
    if (this.showing !== showing) {
      this.viewer.renderer.deletePicture(picture);
      return false;
    }
    const urls = new Map();
    for (const hotspot of scene.hotspots) {
      for (const reference of [hotspot.img, hotspot.mouseoverimg, hotspot.mousedownimg]) {
        if (reference) urls.set(reference, await this.pictureUrl(reference));
      }
    }
    const options = { durationMs, decode };
    if (view) Object.assign(options, { pan: view.pan, tilt: view.tilt, fov: view.fov });
    this.viewer.hotspots.clear();
    await this.viewer.showScene(index, scene, picture, options);
    this.viewer.hotspots.setHotspots(scene.hotspots, (reference) => urls.get(reference) || '');
    this.viewer.draw();
    if (scene.sound >= 0) this.sounds.play('scene', scene.sound, { loop: true });
    else this.sounds.stop('scene');
    if (scene.speedrate && this.paths.playing < 0) this.viewer.autopan(scene.speedrate, 0, 0);
    this.skin?.update?.(this.state());
    return true;
  }

  state() {
    const view = this.viewer?.getView() || { scene: -1, pan: 0, tilt: 0, fov: 0 };
    return { ...view, playingPath: this.paths?.playing ?? -1, muted: this.sounds.muted };
  }

  /** @param {number} playing the path playing, -1 none */
  pathState(playing) {
    if (playing >= 0) {
      const path = this.tour.paths[playing];
      if (path && path.sound >= 0) this.sounds.play('path', path.sound, { loop: path.loop });
    } else {
      this.sounds.stop('path');
    }
    this.skin?.update?.(this.state());
  }

  /**
   * The scene `step` scenes on from the one on show, in the order of `order` (wrapping).
   * @param {number[]} order @param {number} step
   */
  sceneAfter(order, step) {
    if (order.length === 0) return -1;
    const at = order.indexOf(this.viewer.sceneIndex);
    if (at < 0) return order[step > 0 ? 0 : order.length - 1];
    return order[(at + step + order.length) % order.length];
  }

  registerActions() {
    const { actions, viewer, tour } = this;
    // Any action ends a scene's own panning, as a press does. Without a viewer the actions
    // that need one say why they cannot run; the others (sounds, links, help) still do.
    /** @param {string} name @param {(args: string[]) => void} fn */
    const on = (name, fn) =>
      actions.register(name, (args) => {
        if (!viewer && VIEWER_ACTIONS.includes(name)) throw new RuntimeError(NO_WEBGL_MESSAGE);
        if (viewer) viewer.moving = false;
        fn(args);
      });
    /** @param {string[]} args @param {number} count @param {string} what */
    const index = (args, count, what) => {
      const n = intArg(args[0]);
      if (n === null || n < -1 || n >= count) {
        throw new RuntimeError(`The tour has no ${what} ${quoted(args[0] ?? '')}.`);
      }
      return n;
    };
    /** @param {number} n */
    const jump = (n) => {
      if (n < 0) return;
      this.paths.stop();
      this.showScene(n, { durationMs: JUMP_TRANSITION_MS });
    };
    on('playpano', (args) => jump(index(args, tour.scenes.length, 'scene')));
    /** @param {string[]} args */
    const playPath = (args) => {
      const n = index(args, tour.paths.length, 'path');
      if (n >= 0) this.paths.play(n, tour.paths[n]);
    };
    on('playpath', playPath);
    on('playmovie', playPath);
    on('stopmovie', () => this.paths.stop());
    on('playsound', (args) => {
      const n = index(args, tour.sounds.length, 'sound');
      if (n >= 0) this.sounds.play('action', n);
    });
    on('openurl', (args) => {
      const url = safeUrl(args[0] || '');
      if (!url) return;
      window.open(url, args[1] || '_blank', 'noopener');
    });
    on('autopanatrate', (args) => {
      const rates = [0, 1, 2].map((i) => numArg(args[i]));
      if (rates.some((rate) => rate === null)) {
        throw new RuntimeError(
          `autopanatrate needs three rates, not "${quoted(args.join(', '))}".`,
        );
      }
      this.paths.stop();
      viewer.autopan(rates[0] ?? 0, rates[1] ?? 0, rates[2] ?? 0);
    });
    const sceneOrder = tour.scenes.map((_, i) => i);
    on('nextscene', () => jump(this.sceneAfter(sceneOrder, 1)));
    on('previousscene', () => jump(this.sceneAfter(sceneOrder, -1)));
    const pathOrder = () => {
      const path = tour.paths[this.paths.playing >= 0 ? this.paths.playing : this.paths.lastPlayed];
      /** @type {number[]} */
      const order = [];
      for (const frame of path ? path.frames : []) {
        if (frame.scene >= 0 && order[order.length - 1] !== frame.scene) order.push(frame.scene);
      }
      return [...new Set(order)];
    };
    on('forward', () => jump(this.sceneAfter(pathOrder(), 1)));
    on('backward', () => jump(this.sceneAfter(pathOrder(), -1)));
    on('reset', () => viewer.reset());
    on('stop', () => this.paths.stop());
    on('closewindow', () => {
      if (this.params.closeenabled) closeTourWindow(window);
    });
    on('mute', () => {
      this.sounds.toggleMute();
      this.skin?.update?.(this.state());
    });
    on('showhelp', (args) => this.showHelp(args[0] || ''));
  }

  /** @param {string} reference */
  async showHelp(reference) {
    const url = await this.pictureUrl(reference);
    if (!url) {
      this.fail(new RuntimeError(`The skin archive holds no picture ${quoted(reference)}.`));
      return;
    }
    const image = document.createElement('img');
    image.src = url;
    image.className = 'bv-help';
    Object.assign(image.style, {
      position: 'absolute',
      left: '50%',
      top: '50%',
      transform: 'translate(-50%, -50%)',
      zIndex: '5',
      cursor: 'pointer',
    });
    image.addEventListener('click', () => image.remove());
    this.viewerArea.appendChild(image);
  }
}
