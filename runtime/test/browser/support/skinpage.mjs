// Serves a published skin tour with the skin harness page beside it and opens it.

import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';

import { openPage, serve } from './browser.mjs';

let bundle = null;

/** The harness bundled once per run. */
async function harnessScript() {
  if (!bundle) {
    const result = await build({
      entryPoints: [fileURLToPath(new URL('./skinharness.js', import.meta.url))],
      bundle: true,
      format: 'iife',
      target: 'es2020',
      write: false,
      logLevel: 'silent',
    });
    bundle = result.outputFiles[0].text;
  }
  return bundle;
}

/** Puts skin-harness.html and its script into the tour's folder. */
export async function installHarness(out) {
  writeFileSync(join(out, 'skin-harness.js'), await harnessScript());
  writeFileSync(
    join(out, 'skin-harness.html'),
    '<!doctype html><html><head><style>body{margin:0}</style></head><body><div id="tour"></div>' +
      '<script src="skin-harness.js"></script></body></html>',
  );
}

/**
 * Puts the harness into the tour's folder, serves it and opens it at the window's size, waiting
 * until the skin has drawn every picture. `query` goes to the harness (`?config=NAME`: a
 * configuration text of the folder in place of the archive's; `?page=NAME`: another applet page).
 * @returns {Promise<{page: import('puppeteer-core').Page, errors: string[], opened: string[][],
 *   server: {url: string, requests: string[], close: () => Promise<void>}}>}
 */
export async function openSkin(browser, out, { width = 640, height = 480, query = '' } = {}) {
  await installHarness(out);
  const server = await serve(out);
  const opened = await openPage(browser, `${server.url}skin-harness.html${query}`, {
    width,
    height,
  });
  await opened.page.waitForSelector('body[data-ready]');
  const ready = await opened.page.$eval('body', (b) => b.dataset.ready);
  if (ready !== 'true')
    throw new Error(`the skin harness did not start: ${opened.errors.join('; ')}`);
  return { ...opened, server };
}
