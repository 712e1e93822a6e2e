// The browser side of the tests: a static server on 127.0.0.1 (port 0) over one folder that
// records every address asked for, and Debian's chromium driven headless by puppeteer-core with
// software WebGL2 (or firefox, see `launch`). Each page collects its errors; a test requires them
// empty.

import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.zip': 'application/zip',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg',
  '.gif': 'image/gif',
  '.au': 'audio/basic',
};

/** @returns {Promise<{url: string, requests: string[], close: () => Promise<void>}>} */
export async function serve(root) {
  const requests = [];
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x/').pathname);
    requests.push(path);
    const file = normalize(join(root, path));
    let size = -1;
    try {
      if (file.startsWith(normalize(root) + sep))
        size = statSync(file).isFile() ? statSync(file).size : -1;
    } catch {
      size = -1;
    }
    if (size < 0) {
      response.statusCode = 404;
      response.end();
      return;
    }
    response.setHeader(
      'Content-Type',
      TYPES[extname(file).toLowerCase()] ?? 'application/octet-stream',
    );
    response.setHeader('Content-Length', size);
    createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    close: () =>
      new Promise((resolve) => {
        server.close(resolve);
        // The browser keeps its connections open; they would hold the close back for minutes.
        server.closeAllConnections();
      }),
  };
}

/** The longest any wait on a page's state may take. */
export const WAIT_MS = 180000;

/**
 * The browser the tests drive: Debian's chromium, or with BV_BROWSER=firefox Debian's
 * firefox-esr over WebDriver BiDi (scripts/test runs chromium only). Headless firefox gives no
 * WebGL2; BV_HEADLESS=false runs it in a window, which under xvfb-run has software WebGL2.
 */
export const BROWSER = process.env.BV_BROWSER === 'firefox' ? 'firefox' : 'chrome';

export async function launch() {
  const headless = process.env.BV_HEADLESS !== 'false';
  if (BROWSER === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.BV_FIREFOX ?? '/usr/bin/firefox-esr',
      headless,
      extraPrefsFirefox: {
        // Sound starts only after a gesture, and is not heard, as chromium is told below.
        'media.autoplay.default': 1,
        'media.autoplay.blocking_policy': 0,
        'media.volume_scale': '0.0',
      },
    });
  }
  return puppeteer.launch({
    executablePath: process.env.BV_CHROMIUM ?? '/usr/bin/chromium',
    headless,
    args: [
      '--no-sandbox',
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--autoplay-policy=user-gesture-required',
      '--mute-audio',
    ],
  });
}

// Replaces the page's clock with one the test moves: performance.now() stands still and
// animation frames wait until the test calls advance(ms), which runs them at the new time.
function installClock() {
  let now = 0;
  let queue = [];
  performance.now = () => now;
  window.requestAnimationFrame = (fn) => {
    queue.push(fn);
    return queue.length;
  };
  window.__clock = {
    // Moves the clock on in frames of at most 16 ms, running the frames asked for.
    advance(ms) {
      let left = ms;
      do {
        const step = Math.min(16, left);
        now += step;
        left -= step;
        const due = queue;
        queue = [];
        for (const fn of due) fn(now);
      } while (left > 0);
      return now;
    },
    get now() {
      return now;
    },
    get pending() {
      return queue.length;
    },
  };
}

// Records every audio context the page makes, every gain node and every buffer it starts.
function recordAudio() {
  const Context = window.AudioContext;
  window.__audio = { contexts: [], started: [], gains: [] };
  window.AudioContext = class extends Context {
    constructor(...args) {
      super(...args);
      window.__audio.contexts.push(this);
      const gain = this.createGain.bind(this);
      this.createGain = () => {
        const node = gain();
        window.__audio.gains.push(node);
        return node;
      };
      const create = this.createBufferSource.bind(this);
      this.createBufferSource = () => {
        const source = create();
        const start = source.start.bind(source);
        source.start = (...a) => {
          window.__audio.started.push(source.buffer);
          return start(...a);
        };
        return source;
      };
    }
  };
}

/**
 * Opens a page at its size with errors collected. `clock` installs the test-driven clock;
 * `scale` is the screen's device pixels per CSS pixel; `touch` gives the screen touch input;
 * `init` runs in the page before its own scripts.
 * @returns {Promise<{page: import('puppeteer-core').Page, errors: string[], opened: string[]}>}
 */
export async function openPage(
  browser,
  url,
  { width = 640, height = 480, clock = false, scale = 1, touch = false, init = null } = {},
) {
  const page = await browser.newPage();
  // Software WebGL on a machine whose every core is busy can take long; a wait ends on the
  // page's state, this only bounds a wait that would never end.
  page.setDefaultTimeout(WAIT_MS);
  const errors = [];
  const opened = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error' && !/Failed to load resource/.test(message.text())) {
      errors.push(message.text());
    }
  });
  await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch });
  if (clock) await page.evaluateOnNewDocument(installClock);
  if (init) await page.evaluateOnNewDocument(init);
  await page.evaluateOnNewDocument(recordAudio);
  // window.open is intercepted: the test reads what would have opened.
  await page.exposeFunction('__opened', (address, target, features) =>
    opened.push([address, target, features]),
  );
  await page.evaluateOnNewDocument(() => {
    window.open = (address, target, features) => {
      window.__opened(String(address), String(target), String(features));
      return null;
    };
  });
  await page.goto(url);
  return { page, errors, opened };
}

/** Waits until the tour's area has left its loading state; returns the state. */
export async function tourState(page) {
  await page.waitForSelector('.bv-tour:not([data-state="loading"])');
  return page.$eval('.bv-tour', (area) => area.dataset.state);
}

/** The reported view off the canvas. */
export function viewOf(page) {
  return page.$eval('canvas.bv-view', (canvas) => ({
    scene: Number(canvas.dataset.scene),
    pan: Number(canvas.dataset.pan),
    tilt: Number(canvas.dataset.tilt),
    fov: Number(canvas.dataset.fov),
  }));
}

/** The message shown in the tour's area ('' none). */
export function messageOf(page) {
  return page.$eval('.bv-tour', (area) => area.querySelector('.bv-message')?.textContent ?? '');
}
