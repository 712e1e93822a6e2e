// The first frame of a published tour against Pannellum's (the web viewer from npm), on the same
// equirectangular picture at 4096 x 2048 and 8192 x 4096, the two pages opened in turns so both
// see the same machine load. A page's first frame is the time from its navigation to the first
// animation frame that finds the picture drawn, a pixel then read back so the GPU's work counts
// (Chromium queues the drawing and returns). For the tour it also gives the frame that builds the
// picture's mipmap chain after the first: generateMipmap and a pixel read back.
// Run by hand (not by scripts/test); Pannellum is installed once into a folder of its own:
//   BVDRIVER=build/tests/driver/bvdriver BV_PROGRAM_DIR=build/brimvale \
//     node runtime/bench/firstframe.bench.mjs [ROUNDS]
// PANNELLUM_DIR names a folder holding pannellum.js and pannellum.css instead. It prints, a size
// a line, the medians and the median of the rounds' ratios, tour to Pannellum.

import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { launch, openPage, serve } from '../test/browser/support/browser.mjs';
import { encodePng, labelledGrid } from '../test/browser/support/pictures.mjs';
import { APPLET_PAGE, publishTour } from '../test/browser/support/tours.mjs';

const ROUNDS = Number(process.argv[2] ?? 7);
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
// pixel is read back and the time since navigation kept. On the tour's page the mipmap chain's
// building is timed too, with a pixel read back after it.
function firstFrameProbe() {
  const readBack = (canvas) => {
    const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
  };
  const generate = WebGL2RenderingContext.prototype.generateMipmap;
  WebGL2RenderingContext.prototype.generateMipmap = function (target) {
    const start = performance.now();
    generate.call(this, target);
    this.readPixels(0, 0, 1, 1, this.RGBA, this.UNSIGNED_BYTE, new Uint8Array(4));
    window.__mipmaps = performance.now() - start;
  };
  const look = () => {
    const tour = document.querySelector('canvas.bv-view[data-pan]');
    const canvas =
      tour ?? (window.__drawn && document.querySelector('.pnlm-render-container canvas'));
    if (!canvas) {
      requestAnimationFrame(look);
      return;
    }
    readBack(canvas);
    window.__first = performance.now();
  };
  requestAnimationFrame(look);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/** One page's first frame (and for the tour its mipmap frame), in ms. */
async function firstFrame(browser, url) {
  const { page } = await openPage(browser, url, { width: 800, height: 600, init: firstFrameProbe });
  try {
    await page.waitForFunction(() => window.__first !== undefined, { polling: 50 });
    const first = await page.evaluate(() => window.__first);
    const mipmaps = await page
      .waitForFunction(() => window.__mipmaps, { polling: 50, timeout: 2000 })
      .then((handle) => handle.jsonValue())
      .catch(() => NaN);
    return { first, mipmaps };
  } finally {
    await page.close();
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
        const other = join(out, 'pannellum');
        mkdirSync(other);
        writeFileSync(join(other, 'index.html'), PANNELLUM_PAGE);
        for (const file of ['pannellum.js', 'pannellum.css'])
          copyFileSync(join(pannellum, file), join(other, file));
        copyFileSync(join(dir, 'scene.png'), join(other, 'scene.png'));
        const server = await serve(out);
        const runs = { tour: [], pannellum: [], mipmaps: [], ratios: [] };
        try {
          for (let round = 0; round < ROUNDS; round += 1) {
            // Turns: each round starts with the other page.
            const order = round % 2 === 0 ? ['tour', 'pannellum'] : ['pannellum', 'tour'];
            const got = {};
            for (const kind of order) {
              const url =
                kind === 'tour' ? server.url + APPLET_PAGE : `${server.url}pannellum/index.html`;
              got[kind] = await firstFrame(browser, url);
            }
            runs.tour.push(got.tour.first);
            runs.pannellum.push(got.pannellum.first);
            runs.mipmaps.push(got.tour.mipmaps);
            runs.ratios.push(got.tour.first / got.pannellum.first);
          }
        } finally {
          await server.close();
        }
        console.log(
          `${width} x ${height}: first frame tour ${median(runs.tour).toFixed(0)} ms, ` +
            `Pannellum ${median(runs.pannellum).toFixed(0)} ms, ratio ${median(runs.ratios).toFixed(2)}x ` +
            `(rounds ${runs.ratios.map((r) => r.toFixed(2)).join(' ')}); ` +
            `the tour's mipmap frame ${median(runs.mipmaps).toFixed(0)} ms`,
        );
      } finally {
        rmSync(dir, { recursive: true, force: true });
      }
    }
  } finally {
    await browser.close();
  }
}

await main();
