// The pop-up window script (Resource/chromeless.js) as the launcher page of a published tour
// uses it: the link opens the frame in the page with the configured colours and close pictures,
// its title bar drags it, its close button and the tour's closewindow (from the skin page and
// from the published tour page in the frame, with its skin and without one) remove it; a title
// holding markup shows as text. Every page must end without a page error.
//
//   BVDRIVER=... BV_PROGRAM_DIR=... node --test test/browser/popup.test.mjs

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { build } from 'esbuild';

import { messageOf, openPage, serve, tourState } from './support/browser.mjs';
import { launch } from './support/browser.mjs';
import { encodePng, labelledGrid } from './support/pictures.mjs';
import { installHarness } from './support/skinpage.mjs';
import { framedPicture, publishSkinTour, WINDOW } from './support/skintour.mjs';
import { editConfig, publishTour } from './support/tours.mjs';

let browser;
const folders = [];

before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

const CLOSE_PICTURES = {
  'skin/cu.png': framedPicture(14, 14, [0, 200, 0], [0, 0, 0]),
  'skin/co.png': framedPicture(14, 14, [0, 0, 200], [0, 0, 0]),
  'skin/cd.png': framedPicture(14, 14, [200, 0, 0], [0, 0, 0]),
};
// Border, border while dragged, title, title while dragged.
const COLOURS = [
  [0, 0, 128],
  [255, 0, 0],
  [0, 128, 255],
  [255, 255, 0],
];
const css = ([r, g, b]) => `rgb(${r}, ${g}, ${b})`;

/** Publishes the skin tour as a pop-up tour and opens its launcher page. */
async function launcher({
  close = ['', '', ''],
  title = 'Skin tour',
  window = WINDOW,
  view = { width: 900, height: 700 },
} = {}) {
  const published = publishSkinTour({
    popup: true,
    close,
    title,
    window,
    colours: COLOURS,
    extra: CLOSE_PICTURES,
  });
  folders.push(published.dir);
  await installHarness(published.out);
  const server = await serve(published.out);
  const opened = await openPage(browser, `${server.url}tour.html`, view);
  return { ...opened, server, out: published.out };
}

/** Clicks the launcher's link and waits for the frame; returns its geometry and look. */
async function openByLink(page) {
  await page.click('a[href="#"]');
  await page.waitForSelector('.bv-popup[data-close-ready="true"]');
  return look(page);
}

function look(page) {
  return page.$eval('.bv-popup', (frame) => {
    const r = frame.getBoundingClientRect();
    const bar = frame.querySelector('.bv-popup-title');
    const close = frame.querySelector('.bv-popup-close');
    const inner = frame.querySelector('iframe').getBoundingClientRect();
    return {
      x: r.left,
      y: r.top,
      w: r.width,
      h: r.height,
      inner: [inner.width, inner.height],
      border: getComputedStyle(frame).borderTopColor,
      title: getComputedStyle(bar).backgroundColor,
      caption: frame.querySelector('.bv-popup-caption').textContent,
      captionElements: frame.querySelector('.bv-popup-caption').children.length,
      closeImage: close.querySelector('img')?.getAttribute('src') ?? null,
      cross: !!close.querySelector('.bv-popup-cross'),
      page: frame.querySelector('iframe').getAttribute('src'),
      closeBox: close.getBoundingClientRect().toJSON(),
    };
  });
}

describe('the pop-up window', () => {
  test('the launcher link opens the frame in the configured colours with its close pictures; its title bar drags it and its button closes it', async () => {
    const { page, errors, server } = await launcher({
      close: ['.\\skin\\cu.png', '.\\skin\\co.png', '.\\skin\\cd.png'],
    });
    try {
      const shown = await openByLink(page);
      assert.deepEqual(shown.inner, WINDOW, 'the tour page in a frame of the window size');
      assert.equal(shown.page, 'Brimscope_tour.html');
      assert.equal(shown.border, css(COLOURS[0]));
      assert.equal(shown.title, css(COLOURS[2]));
      assert.equal(shown.caption, 'Skin tour');
      // Centred in the page, the close picture at the title bar's right.
      assert.ok(
        Math.abs(shown.x + shown.w / 2 - 450) <= 1 && Math.abs(shown.y + shown.h / 2 - 350) <= 1,
        JSON.stringify(shown),
      );
      assert.match(shown.closeImage, /cu\.png$/);
      assert.ok(
        shown.closeBox.right <= shown.x + shown.w && shown.closeBox.right > shown.x + shown.w - 10,
      );

      const cx = shown.closeBox.x + shown.closeBox.width / 2;
      const cy = shown.closeBox.y + shown.closeBox.height / 2;
      await page.mouse.move(cx, cy);
      await page.waitForSelector('.bv-popup-close[data-state="over"] img[src$="co.png"]');

      // A drag of the title bar: the mouse-down colours while it lasts, the frame moved after.
      await page.mouse.move(shown.x + 40, shown.y + 8);
      await page.mouse.down();
      await page.waitForSelector('.bv-popup[data-dragging="true"]');
      await page.mouse.move(shown.x + 60, shown.y + 20, { steps: 4 });
      await page.mouse.move(shown.x + 80, shown.y + 38, { steps: 4 });
      const dragged = await look(page);
      assert.equal(dragged.border, css(COLOURS[1]));
      assert.equal(dragged.title, css(COLOURS[3]));
      await page.mouse.up();
      await page.waitForSelector('.bv-popup[data-dragging="false"]');
      const moved = await look(page);
      assert.deepEqual([moved.x - shown.x, moved.y - shown.y], [40, 30]);
      assert.equal(moved.border, css(COLOURS[0]));

      const close = moved.closeBox;
      await page.mouse.move(close.x + 7, close.y + 7);
      await page.mouse.down();
      await page.waitForSelector('.bv-popup-close[data-state="down"] img[src$="cd.png"]');
      await page.mouse.up();
      await page.waitForSelector('.bv-popup', { hidden: true });
      assert.equal(await page.$('.bv-popup'), null);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });

  test('a frame larger than the view is brought into view whole by scrolling the page, its close button too', async () => {
    // An 800 x 600 window framed in views lower than it, one of them narrower too.
    for (const view of [
      { width: 1280, height: 560 },
      { width: 640, height: 480 },
    ]) {
      const { page, errors, server } = await launcher({ window: [800, 600], view });
      const label = JSON.stringify(view);
      try {
        const shown = await openByLink(page);
        assert.deepEqual(shown.inner, [800, 600], label);
        assert.ok(shown.y >= 0 && shown.x >= 0, `the title bar in view: ${JSON.stringify(shown)}`);
        // The page reaches the frame's far corner; a frame over the view would leave it out.
        const reach = await page.evaluate(() => {
          const s = document.scrollingElement;
          return [s.scrollWidth, s.scrollHeight];
        });
        assert.ok(
          reach[0] >= shown.x + shown.w && reach[1] >= shown.y + shown.h,
          `${label}: the page reaches ${reach}, the frame's corner ${[shown.x + shown.w, shown.y + shown.h]}`,
        );

        // The wheel over the title bar scrolls the page until the frame's corner shows.
        const cornerShows = () =>
          page.waitForFunction(() => {
            const r = document.querySelector('.bv-popup').getBoundingClientRect();
            const root = document.scrollingElement;
            return (
              r.right <= root.clientWidth &&
              r.bottom <= root.clientHeight &&
              document.querySelector('.bv-popup') ===
                document.elementFromPoint(r.right - 1, r.bottom - 1)
            );
          });
        await page.mouse.move(shown.x + 40, shown.y + 8);
        await page.mouse.wheel({ deltaX: 1000, deltaY: 1000 });
        await cornerShows();

        // Back up over the frame's own border, the page still scrolled to the frame's right
        // edge: the close button shows whole and closes the frame.
        const frameBox = await page.$eval('.bv-popup', (e) => e.getBoundingClientRect().toJSON());
        assert.ok((await look(page)).closeBox.y < 0, 'the page scrolled off the close button');
        await page.mouse.move(frameBox.right - 1, frameBox.bottom - 1);
        await page.mouse.wheel({ deltaY: -1000 });
        await page.waitForFunction(() => {
          const r = document.querySelector('.bv-popup-close').getBoundingClientRect();
          const root = document.scrollingElement;
          return r.top >= 0 && r.left >= 0 && r.right <= root.clientWidth;
        });
        const button = (await look(page)).closeBox;
        await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
        await page.waitForSelector('.bv-popup', { hidden: true });
        assert.deepEqual(errors, [], label);
      } finally {
        await page.close();
        await server.close();
      }
    }
  });

  test('without close pictures the launcher still opens the frame, with a drawn cross; a missing one falls back to the next given', async () => {
    const cases = [
      { close: ['', '', ''], image: null },
      { close: ['', '.\\skin\\co.png', ''], image: /co\.png$/ },
      { close: ['', '', '.\\skin\\cd.png'], image: /cd\.png$/ },
    ];
    for (const c of cases) {
      const { page, errors, server, out } = await launcher({ close: c.close });
      try {
        const html = readFileSync(join(out, 'tour.html'), 'latin1');
        assert.equal(html.includes('var cU'), false, 'the launcher declares no close-up picture');
        const shown = await openByLink(page);
        if (c.image) {
          assert.match(shown.closeImage, c.image, JSON.stringify(c.close));
        } else {
          assert.equal(shown.closeImage, null);
          assert.ok(shown.cross, 'the drawn cross');
        }
        await page.click('.bv-popup-close');
        await page.waitForSelector('.bv-popup', { hidden: true });
        assert.deepEqual(errors, [], JSON.stringify(c.close));
      } finally {
        await page.close();
        await server.close();
      }
    }
  });

  test('a title holding markup shows as text', async () => {
    const title = '<b>Bold</b> & <img src=x onerror=alert(1)>';
    const { page, errors, server } = await launcher({ title });
    try {
      const shown = await openByLink(page);
      assert.equal(shown.caption, title);
      assert.equal(shown.captionElements, 0);
      assert.equal(await page.$('.bv-popup img[src="x"], .bv-popup b'), null);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });

  test('the tour closes its frame by closewindow, except where closing is not enabled', async () => {
    const { page, errors, server, out } = await launcher();
    try {
      // The same applet page with closing switched off, as a preview writes it.
      const applet = readFileSync(join(out, 'Brimscope_tour.html'), 'latin1');
      writeFileSync(
        join(out, 'closed.html'),
        applet.replace(
          '<PARAM name = comappletname',
          '<PARAM name = closeenabled value = "false">\r\n<PARAM name = comappletname',
        ),
        'latin1',
      );
      await page.evaluate(() => {
        window.__messages = [];
        window.addEventListener('message', (e) => window.__messages.push(e.data));
      });
      // The second frame at a corner given to the call.
      for (const [query, closes, corner] of [
        ['?page=closed.html', false, [null, null]],
        ['', true, [25, 35]],
      ]) {
        await page.evaluate(
          (q, [x, y]) => window.openIT(`skin-harness.html${q}`, 640, 480, x, y, 'disppano'),
          query,
          corner,
        );
        const frameElement = await page.waitForSelector('.bv-popup iframe');
        if (corner[0] !== null) assert.deepEqual((({ x, y }) => [x, y])(await look(page)), corner);
        const frame = await frameElement.contentFrame();
        await frame.waitForSelector('body[data-ready="true"]');
        // The skin's close button (button kind 12), clicked where it shows in the launcher page.
        const r = await (await frame.$('[data-control="btn4"]')).boundingBox();
        await page.mouse.click(r.x + r.width / 2, r.y + r.height / 2);
        if (closes) {
          await page.waitForSelector('.bv-popup', { hidden: true });
        } else {
          // Messages from the frame arrive in order: once this one is in, a close would be too.
          await frame.evaluate(() => parent.postMessage({ sentinel: true }, '*'));
          await page.waitForFunction(() => window.__messages.some((m) => m && m.sentinel));
          assert.ok(await page.$('.bv-popup'), 'the frame stays');
          assert.equal(
            await page.evaluate(() => window.__messages.filter((m) => m && m.bv).length),
            0,
          );
          await page.evaluate(() => {
            window.__messages.length = 0;
          });
        }
      }
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });

  test('a closewindow control of the tour page itself, opened by the launcher link, removes the frame', async () => {
    const { page, errors, server } = await launcher();
    try {
      await openByLink(page);
      const frame = await (await page.$('.bv-popup iframe')).contentFrame();
      assert.equal(await tourState(frame), 'ready', await messageOf(frame));
      // The skin's close button (button kind 12), clicked where it shows in the launcher page.
      const r = await (await frame.$('[data-control="btn4"]')).boundingBox();
      await page.mouse.click(r.x + r.width / 2, r.y + r.height / 2);
      await page.waitForSelector('.bv-popup', { hidden: true });
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });

  test("a tour page without a skin closes its frame from a scene hotspot's closewindow, except where closing is not enabled", async () => {
    const dir = mkdtempSync(join(tmpdir(), 'bv-popup-'));
    folders.push(dir);
    writeFileSync(join(dir, 'a.png'), encodePng(labelledGrid(1024, 512)));
    // One hotspot in the middle of the start view, its action written as a skin would fire it.
    const out = publishTour(dir, {
      popup: true,
      scenes: [
        {
          file: '.\\a.png',
          kind: 0,
          pan: 0,
          tilt: 0,
          fov: 70,
          hotspots: [{ kind: 'url', href: 'http://example.test/', x: 492, y: 241, w: 40, h: 30 }],
        },
      ],
    });
    editConfig(out, { 's0.hs0.action': 'closewindow' });
    writeFileSync(join(out, 'Resource', 'bvviewer.js'), await skinlessRuntime(dir));
    const applet = readFileSync(join(out, 'Brimscope_tour.html'), 'latin1');
    writeFileSync(
      join(out, 'closed.html'),
      applet.replace(
        '<PARAM name = comappletname',
        '<PARAM name = closeenabled value = "false">\r\n<PARAM name = comappletname',
      ),
      'latin1',
    );
    const server = await serve(out);
    const { page, errors } = await openPage(browser, `${server.url}tour.html`, {
      width: 900,
      height: 700,
    });
    try {
      await page.evaluate(() => {
        window.__messages = [];
        window.addEventListener('message', (e) => window.__messages.push(e.data));
      });
      for (const [open, closes] of [
        ['closed.html', false],
        [null, true],
      ]) {
        if (open)
          await page.evaluate((u) => window.openIT(u, 420, 320, null, null, 'disppano'), open);
        else await page.click('a[href="#"]');
        const frame = await (await page.waitForSelector('.bv-popup iframe')).contentFrame();
        assert.equal(await tourState(frame), 'ready', await messageOf(frame));
        assert.equal(await frame.$('.bv-skin'), null, 'no skin');
        await frame.waitForSelector('canvas.bv-view[data-pan]');
        await (await frame.waitForSelector('.bv-hotspot', { visible: true })).click();
        if (closes) {
          await page.waitForSelector('.bv-popup', { hidden: true });
        } else {
          await frame.evaluate(() => parent.postMessage({ sentinel: true }, '*'));
          await page.waitForFunction(() => window.__messages.some((m) => m && m.sentinel));
          assert.ok(await page.$('.bv-popup'), 'the frame stays');
          assert.equal(
            await page.evaluate(() => window.__messages.filter((m) => m && m.bv).length),
            0,
          );
          assert.equal(await messageOf(frame), '', 'closing, not enabled, is no fault');
          await page.click('.bv-popup-close');
          await page.waitForSelector('.bv-popup', { hidden: true });
        }
      }
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });
});

/**
 * The runtime bundled as the published one is, but without its skin: the page's own actions
 * are the ones that run. The scrambler tables are generated as the build generates them.
 */
async function skinlessRuntime(dir) {
  const runtime = fileURLToPath(new URL('../..', import.meta.url));
  const tables = join(dir, 'scramblerTables.js');
  execFileSync(process.execPath, [
    join(runtime, 'tools', 'scrambler-tables.mjs'),
    fileURLToPath(new URL('../../../resources/program/resource/scrambler.txt', import.meta.url)),
    tables,
  ]);
  const result = await build({
    stdin: {
      contents:
        "import { startApplet } from './src/page.js';\n" +
        "for (const applet of document.querySelectorAll('applet')) startApplet(applet);\n",
      resolveDir: runtime,
      sourcefile: 'skinless.js',
    },
    bundle: true,
    format: 'iife',
    target: 'es2020',
    write: false,
    logLevel: 'silent',
    plugins: [
      {
        name: 'tables',
        setup(builder) {
          builder.onResolve({ filter: /[\\/]generated[\\/]scramblerTables\.js$/ }, () => ({
            path: tables,
          }));
        },
      },
    ],
  });
  return result.outputFiles[0].text;
}
