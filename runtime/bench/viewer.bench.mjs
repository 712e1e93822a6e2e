// The viewer runtime against the floor a browser sets: a minimal page that loads the same
// picture into one texture and draws it with one full-frame shader. Two measures, each run
// interleaved with the floor so both see the same machine load:
//   first frame  from navigation to the first frame of a 4096 x 2048 scene;
//   drag frame   what a frame costs while the view is dragged at 800 x 600: the frames drawn
//                in a fixed time, each with a changed view and waited for by reading a pixel
//                back (gl.finish() returns before the drawing is done in Chromium, which then
//                piles up frames), so the display's refresh rate does not hide the cost.
// Run by hand (not timed in ctest):
//   BVDRIVER=build/tests/driver/bvdriver BV_PROGRAM_DIR=build/brimvale node runtime/bench/viewer.bench.mjs [ROUNDS]
// It prints each measure's medians and their ratio to the floor, and fails when a floor
// measures nothing (a ratio that means nothing).

import { copyFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { launch, openPage, serve } from '../test/browser/support/browser.mjs';
import { encodePng, labelledGrid } from '../test/browser/support/pictures.mjs';
import { APPLET_PAGE, publishTour } from '../test/browser/support/tours.mjs';

const ROUNDS = Number(process.argv[2] ?? 5);
const DRAG_MS = 2000;

// The floor: one texture, one full-frame shader sampling it, its view moved at every frame,
// the same canvas size as the tour's viewer.
const MINIMAL_PAGE = `<!doctype html><html><body style="margin:0">
<canvas id="c" width="800" height="600" style="display:block"></canvas>
<script>
const gl = document.getElementById('c').getContext('webgl2', { antialias: false, alpha: false });
const compile = (type, text) => { const s = gl.createShader(type); gl.shaderSource(s, text); gl.compileShader(s); return s; };
const program = gl.createProgram();
gl.attachShader(program, compile(gl.VERTEX_SHADER, '#version 300 es\\nvoid main(){vec2 p=vec2(float((gl_VertexID<<1)&2),float(gl_VertexID&2));gl_Position=vec4(p*2.0-1.0,0.0,1.0);}'));
gl.attachShader(program, compile(gl.FRAGMENT_SHADER, '#version 300 es\\nprecision highp float;uniform sampler2D t;uniform float shift;out vec4 o;void main(){vec2 uv=gl_FragCoord.xy/vec2(800.0,600.0);o=texture(t,vec2(uv.x*0.25+shift,uv.y));}'));
gl.linkProgram(program);
gl.useProgram(program);
gl.bindVertexArray(gl.createVertexArray());
const shift = gl.getUniformLocation(program, 'shift');
let value = 0;
function draw() { gl.uniform1f(shift, value); gl.drawArrays(gl.TRIANGLES, 0, 3); }
const probe = new Uint8Array(4);
window.drawFrame = () => { value += 0.001; draw(); gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, probe); };
fetch('scene.png').then((r) => r.blob()).then((b) => createImageBitmap(b, { colorSpaceConversion: 'none' })).then((bitmap) => {
  const texture = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, texture);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
  gl.generateMipmap(gl.TEXTURE_2D);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR_MIPMAP_LINEAR);
  draw();
  requestAnimationFrame(() => { document.body.dataset.drawn = 'true'; });
});
</script></body></html>`;

// The time a frame costs in the page: frames drawn for `ms` of wall-clock time (20 at least),
// after three that are not counted, each by
// `drawFrame`, which changes the view, draws and waits for the GPU to finish it. Wall-clock time is Date's:
// the tour's page runs on the test-driven clock, which replaces performance.now().
function frameCost(page, ms) {
  return page.evaluate((duration) => {
    // The first frames still wait for the picture's upload and mipmaps.
    for (let i = 0; i < 3; i += 1) window.drawFrame();
    const start = Date.now();
    let frames = 0;
    while (Date.now() - start < duration || frames < 20) {
      window.drawFrame();
      frames += 1;
    }
    return (Date.now() - start) / frames;
  }, ms);
}

// On the tour's page the test-driven clock runs one animation frame at a time: the drag moves
// the view at every frame, then the viewer's canvas is waited for.
function tourFrames(page) {
  return page.evaluate(() => {
    const gl = document.querySelector('canvas.bv-view').getContext('webgl2');
    const probe = new Uint8Array(4);
    window.drawFrame = () => {
      window.__clock.advance(16);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, probe);
    };
  });
}

/** A frame's cost while dragging, on a page of its own. */
async function dragCost(browser, url, kind) {
  const { page } = await openPage(browser, url, {
    width: 800,
    height: 600,
    clock: kind === 'tour',
  });
  try {
    if (kind === 'tour') {
      // Frames run only as the test's clock moves: on until the first scene is drawn.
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
      await tourFrames(page);
      const pan = await page.$eval('canvas.bv-view', (c) => c.dataset.pan);
      const cost = await frameCost(page, DRAG_MS);
      const moved = await page.$eval('canvas.bv-view', (c) => c.dataset.pan);
      if (moved === pan) throw new Error('the drag did not move the view: no frame was drawn');
      await page.mouse.up();
      return cost;
    }
    await page.waitForSelector('body[data-drawn]', { polling: 'raf' });
    return await frameCost(page, DRAG_MS);
  } finally {
    await page.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const dir = mkdtempSync(join(tmpdir(), 'bv-bench-'));
  try {
    writeFileSync(join(dir, 'scene.png'), encodePng(labelledGrid(4096, 2048)));
    const out = publishTour(dir, {
      window: [800, 600],
      viewer: [0, 0, 800, 600],
      scenes: [{ file: '.\\scene.png', kind: 0, pan: 0, tilt: 0, fov: 90 }],
    });
    mkdirSync(join(out, 'floor'), { recursive: true });
    writeFileSync(join(out, 'floor', 'index.html'), MINIMAL_PAGE);
    copyFileSync(join(dir, 'scene.png'), join(out, 'floor', 'scene.png'));
    const server = await serve(out);
    const browser = await launch();
    const results = { tour: { first: [], drag: [] }, floor: { first: [], drag: [] } };
    try {
      for (let round = 0; round < ROUNDS; round += 1) {
        for (const kind of ['floor', 'tour']) {
          const started = Date.now();
          const url = kind === 'tour' ? server.url + APPLET_PAGE : `${server.url}floor/index.html`;
          const { page } = await openPage(browser, url, { width: 800, height: 600 });
          await page.waitForSelector(
            kind === 'tour' ? 'canvas.bv-view[data-pan]' : 'body[data-drawn]',
            { polling: 'raf' },
          );
          results[kind].first.push(Date.now() - started);
          await page.close();
          results[kind].drag.push(
            await dragCost(browser, kind === 'tour' ? server.url + APPLET_PAGE : url, kind),
          );
        }
      }
    } finally {
      await browser.close();
      await server.close();
    }
    for (const measure of ['first', 'drag']) {
      const tour = median(results.tour[measure]);
      const floor = median(results.floor[measure]);
      const ratio = tour / floor;
      if (!(floor > 0) || !Number.isFinite(ratio)) {
        throw new Error(
          `${measure}: the floor measured ${floor} ms, the tour ${tour} ms: no ratio`,
        );
      }
      const unit = measure === 'first' ? 'ms to the first frame' : 'ms a frame while dragging';
      console.log(
        `${measure.padEnd(6)} tour ${tour.toFixed(2)} / floor ${floor.toFixed(2)} ${unit}: ${ratio.toFixed(2)}x`,
      );
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

await main();
