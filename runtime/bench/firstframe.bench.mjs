// The first frame of a published tour against Pannellum's (the web viewer from npm), on the same
// equirectangular picture at 4096 x 2048 and 8192 x 4096, the pages opened in turns so all see
// the same machine load. A page's first frame is the time from its navigation to the first
// animation frame that finds the picture drawn, a pixel then read back so the GPU's work counts
// (Chromium queues the drawing and returns). Two more rows a size:
//   chain frame   the tour's animation frame that builds the picture's mipmap chain after the
//                 first, a pixel read back at its end;
//   moving frame  what a frame costs while the mouse drags the view, on a page of its own that
//                 runs on the tests' clock: the frames drawn in two seconds, each a step of the
//                 drag and a pixel read back, so the display's refresh rate hides nothing. The
//                 tour's only: Pannellum's page runs on its own clock and animation frames.
// Run by hand (not by scripts/test); Pannellum is installed once into a folder of its own:
//   BVDRIVER=build/tests/driver/bvdriver BV_PROGRAM_DIR=build/brimvale \
//     node runtime/bench/firstframe.bench.mjs [ROUNDS]
// PANNELLUM_DIR names a folder holding pannellum.js and pannellum.css instead. BASELINE_VIEWER
// names the bvviewer.js of another build (an earlier one, say): the same tour with it is a third
// page in the turns. It prints, a size and a measure a line, the medians and the median of the
// rounds' ratios, tour to Pannellum (and tour to the baseline).

import { execFileSync } from 'node:child_process';
import {
  copyFileSync,
  cpSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  rmSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { launch, openPage, serve } from '../test/browser/support/browser.mjs';
import { encodePng, labelledGrid } from '../test/browser/support/pictures.mjs';
import { APPLET_PAGE, publishTour } from '../test/browser/support/tours.mjs';

const ROUNDS = Number(process.argv[2] ?? 7);
const BASELINE = process.env.BASELINE_VIEWER ?? '';
const MOVING_MS = 2000;
const PANNELLUM_VERSION = '2.5.7';
const SIZES = [
  [4096, 2048],
  [8192, 4096],
];

/** The folder of Pannellum's build, installed from npm the first time. */
function pannellumDir() {
  if (process.env.PANNELLUM_DIR) return process.env.PANNELLUM_DIR;
  const prefix = join(tmpdir(), `bv-bench-pannellum-${PANNELLUM_VERSION}`);
  const build = join(prefix, 'node_modules', 'pannellum', 'build');
  if (!existsSync(join(build, 'pannellum.js'))) {
    mkdirSync(prefix, { recursive: true });
    execFileSync(
      'npm',
      [
        'install',
        '--prefix',
        prefix,
        '--no-save',
        '--no-package-lock',
        '--ignore-scripts',
        `pannellum@${PANNELLUM_VERSION}`,
      ],
      { stdio: 'inherit' },
    );
  }
  return build;
}

const PANNELLUM_PAGE = `<!doctype html><html><head>
<link rel="stylesheet" href="pannellum.css"><script src="pannellum.js"></script></head>
<body style="margin:0"><div id="p" style="width:800px;height:600px"></div><script>
pannellum.viewer('p', { type: 'equirectangular', panorama: 'scene.png', autoLoad: true,
  hfov: 90, showControls: false }).on('load', () => { window.__drawn = true; });
</script></body></html>`;

// Runs in each page before its scripts: at every animation frame, once the picture is drawn, a
// pixel is read back and the time since navigation kept. The animation frame callback that
// builds the mipmap chain is timed, with a pixel read back at its end.
function firstFrameProbe() {
  const readBack = (gl) => gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
  let drewOn = null;
  let chains = 0;
  for (const Context of [WebGLRenderingContext, WebGL2RenderingContext]) {
    const drawArrays = Context.prototype.drawArrays;
    Context.prototype.drawArrays = function (...args) {
      drewOn = this;
      return drawArrays.apply(this, args);
    };
    const generate = Context.prototype.generateMipmap;
    Context.prototype.generateMipmap = function (target) {
      chains += 1;
      return generate.call(this, target);
    };
  }
  const frame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (fn) =>
    frame((time) => {
      const start = performance.now();
      const before = chains;
      drewOn = null;
      fn(time);
      if (!drewOn) return;
      readBack(drewOn);
      const cost = performance.now() - start;
      if (chains !== before) window.__mipmaps = cost;
    });
  const look = () => {
    const tour = document.querySelector('canvas.bv-view[data-pan]');
    const canvas =
      tour ?? (window.__drawn && document.querySelector('.pnlm-render-container canvas'));
    if (!canvas) {
      frame(look);
      return;
    }
    readBack(canvas.getContext('webgl2') || canvas.getContext('webgl'));
    window.__first = performance.now();
  };
  frame(look);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/**
 * The cost of a frame while the view is dragged, ms: on the tests' clock each frame moves the
 * clock on by 16 ms, which steps the drag, and reads a pixel back.
 */
async function movingFrame(browser, url) {
  const { page } = await openPage(browser, url, { width: 800, height: 600, clock: true });
  try {
    await page.waitForFunction(
      () => {
        window.__clock.advance(16);
        return !!document.querySelector('canvas.bv-view[data-pan]');
      },
      { polling: 20 },
    );
    await page.mouse.move(400, 300);
    await page.mouse.down();
    await page.mouse.move(600, 300, { steps: 5 });
    const { cost, moved } = await page.evaluate((ms) => {
      const canvas = document.querySelector('canvas.bv-view');
      const gl = canvas.getContext('webgl2');
      const probe = new Uint8Array(4);
      const frame = () => {
        window.__clock.advance(16);
        gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, probe);
      };
      // The first frames still build the chain.
      for (let i = 0; i < 5; i += 1) frame();
      const pan = canvas.dataset.pan;
      const start = Date.now();
      let frames = 0;
      while (Date.now() - start < ms || frames < 20) {
        frame();
        frames += 1;
      }
      return { cost: (Date.now() - start) / frames, moved: canvas.dataset.pan !== pan };
    }, MOVING_MS);
    await page.mouse.up();
    if (!moved) throw new Error('the drag did not move the view: no frame was drawn');
    return cost;
  } finally {
    await page.close();
  }
}

/**
 * One page's first frame, its chain frame and its moving frame, ms; for Pannellum's page the
 * first alone, the rest NaN.
 */
async function measure(browser, url, kind) {
  const { page } = await openPage(browser, url, { width: 800, height: 600, init: firstFrameProbe });
  let first;
  let mipmaps = NaN;
  try {
    await page.waitForFunction(() => window.__first !== undefined, { polling: 50 });
    first = await page.evaluate(() => window.__first);
    if (kind !== 'pannellum') {
      mipmaps = await page
        .waitForFunction(() => window.__mipmaps, { polling: 50, timeout: 60000 })
        .then((handle) => handle.jsonValue())
        .catch(() => NaN);
    }
  } finally {
    await page.close();
  }
  return { first, mipmaps, moving: kind === 'pannellum' ? NaN : await movingFrame(browser, url) };
}

/** Prints a size's rows: each measure's medians and the medians of the rounds' ratios. */
function report(size, runs) {
  const rows = [
    ['first frame', 'first', 'ms'],
    ['chain frame', 'mipmaps', 'ms'],
    ['moving frame', 'moving', 'ms'],
  ];
  for (const [label, key, unit] of rows) {
    const parts = [];
    for (const [kind, got] of Object.entries(runs)) {
      const values = got.map((run) => run[key]);
      if (values.some(Number.isNaN)) continue;
      parts.push(`${kind} ${median(values).toFixed(key === 'moving' ? 1 : 0)} ${unit}`);
    }
    for (const other of ['pannellum', 'baseline']) {
      if (!runs[other] || runs[other].some((run) => Number.isNaN(run[key]))) continue;
      const ratios = runs.tour.map((run, i) => run[key] / runs[other][i][key]);
      parts.push(
        `tour / ${other} ${median(ratios).toFixed(2)}x (rounds ${ratios.map((r) => r.toFixed(2)).join(' ')})`,
      );
    }
    console.log(`${size} ${label}: ${parts.join(', ')}`);
  }
}

async function main() {
  const pannellum = pannellumDir();
  const browser = await launch();
  try {
    for (const [width, height] of SIZES) {
      const dir = mkdtempSync(join(tmpdir(), 'bv-bench-'));
      try {
        writeFileSync(join(dir, 'scene.png'), encodePng(labelledGrid(width, height)));
        const out = publishTour(dir, {
          window: [800, 600],
          viewer: [0, 0, 800, 600],
          scenes: [{ file: '.\\scene.png', kind: 0, pan: 0, tilt: 0, fov: 90 }],
        });
        const kinds = ['tour', 'pannellum'];
        const pages = { tour: APPLET_PAGE, pannellum: 'pannellum/index.html' };
        if (BASELINE) {
          // The same tour, played by the other build's runtime.
          cpSync(out, join(dir, 'baseline'), { recursive: true });
          copyFileSync(BASELINE, join(dir, 'baseline', 'Resource', 'bvviewer.js'));
          cpSync(join(dir, 'baseline'), join(out, 'baseline'), { recursive: true });
          kinds.push('baseline');
          pages.baseline = `baseline/${APPLET_PAGE}`;
        }
        const other = join(out, 'pannellum');
        mkdirSync(other);
        writeFileSync(join(other, 'index.html'), PANNELLUM_PAGE);
        for (const file of ['pannellum.js', 'pannellum.css'])
          copyFileSync(join(pannellum, file), join(other, file));
        copyFileSync(join(dir, 'scene.png'), join(other, 'scene.png'));
        const server = await serve(out);
        /** @type {Record<string, Array<Awaited<ReturnType<typeof measure>>>>} */
        const runs = Object.fromEntries(kinds.map((kind) => [kind, []]));
        try {
          // A round first that is not counted: the browser's first pages start its GPU process
          // and fill its caches, which would weigh on whichever page came first.
          for (let round = -1; round < ROUNDS; round += 1) {
            // Turns: each round starts with the next page.
            const order = kinds.map((_, i) => kinds[(i + Math.max(0, round)) % kinds.length]);
            for (const kind of order) {
              const got = await measure(browser, server.url + pages[kind], kind);
              if (round >= 0) runs[kind].push(got);
            }
          }
        } finally {
          await server.close();
        }
        report(`${width} x ${height}`, runs);
      } finally {
        rmSync(dir, { recursive: true, force: true });
      }
    }
  } finally {
    await browser.close();
  }
}

await main();
