// Published tours at their edges in headless chromium: files named as an author may name them,
// an archive another tool wrote (names in code page 437) or a bomb wrote (1 MB declaring
// 959 MiB), the waiting picture while a scene comes, and a viewer taken down while it moves.
//
//   BVDRIVER=... BV_PROGRAM_DIR=... node --test test/browser/edges.test.mjs

import assert from 'node:assert/strict';
import {
  copyFileSync,
  cpSync,
  existsSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  rmSync,
  statSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { deflateRawSync } from 'node:zlib';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { build } from 'esbuild';

import { MAX_ENTRY_SIZE, crc32, readZip } from '../../src/archive.js';
import { parseConfig, readTour } from '../../src/config.js';
import { WAIT_MS, launch, messageOf, openPage, serve, tourState } from './support/browser.mjs';
import { encodePng, flatPng, labelledGrid } from './support/pictures.mjs';
import { APPLET_PAGE, projectXml, publishProject } from './support/tours.mjs';
import { makeZip } from './support/zip.mjs';

let browser;
const folders = [];

before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});

function freshFolder() {
  const dir = mkdtempSync(join(tmpdir(), 'bv-edges-'));
  folders.push(dir);
  return dir;
}

describe('file names', () => {
  test('a tour whose pictures, sound and page are named with #, ?, %41, 100%, ü, a blank and ; plays', async () => {
    const dir = freshFolder();
    const names = ['room #2', 'plan?', 'pct_%41', '100%', 'grün ü', 'a;b'];
    for (const name of names)
      writeFileSync(join(dir, `${name}.png`), encodePng(labelledGrid(512, 256, 32)));
    const sound = 'bell #1 ?%41 100% ü;';
    copyFileSync(
      fileURLToPath(new URL('./fixtures/tone-mulaw.au', import.meta.url)),
      join(dir, `${sound}.au`),
    );
    // Each scene jumps to the next by a hotspot in the middle of its start view.
    const scenes = names.map((name, i) => ({
      file: `.\\${name}.png`,
      kind: 0,
      name,
      sound: i === 0 ? `.\\${sound}.au` : '',
      hotspots:
        i + 1 < names.length
          ? [{ kind: 'scene', target: `.\\${names[i + 1]}.png`, x: 236, y: 118, w: 40, h: 20 }]
          : [],
    }));
    const project = join(dir, 'tour.vtp');
    writeFileSync(project, projectXml({ viewer: [10, 10, 400, 300], scenes }));
    const out = join(dir, 'out');
    publishProject(project, join(out, 'tour #1.html'));
    const appletPage = readdirSync(out).find(
      (file) =>
        file.endsWith('.html') && readFileSync(join(out, file), 'latin1').includes('<applet'),
    );
    assert.ok(appletPage?.includes('#1'), `the applet page ${appletPage} keeps its name`);
    // What the publisher wrote: the names kept, each picture and the sound under its own.
    const page = readFileSync(join(out, appletPage), 'latin1');
    const archiveName = /name\s*=\s*"?skin\.archive"?\s+value\s*=\s*"([^"]*)"/i.exec(page)?.[1];
    assert.ok(archiveName, `the page names its archive: ${page.match(/<param[^>]*>/gi)}`);
    const archive = await readZip(readFileSync(join(out, archiveName)));
    const inifile = /name\s*=\s*"?inifile"?\s+value\s*=\s*"([^"]*)"/i.exec(page)?.[1];
    const tour = readTour(parseConfig(await archive.bytes(inifile)));
    // The publisher's own naming (it writes a blank as "_"), the characters that matter kept.
    const references = [...tour.scenes.map((s) => s.img), ...tour.sounds];
    assert.equal(references.length, names.length + 1);
    for (const reference of references)
      assert.ok(existsSync(join(out, reference)), `${reference} published`);
    for (const kept of ['#', '?', '%41', '100%', 'ü', ';']) {
      assert.ok(
        tour.scenes.some((s) => s.img.includes(kept)) && tour.sounds[0].includes(kept),
        `${kept} kept`,
      );
    }

    const server = await serve(out);
    const opened = await openPage(browser, server.url + encodeURIComponent(appletPage));
    try {
      assert.equal(await tourState(opened.page), 'ready', await messageOf(opened.page));
      for (let i = 0; i < names.length; i += 1) {
        await opened.page.waitForFunction(
          (n) => {
            const canvas = document.querySelector('canvas.bv-view');
            return (
              canvas?.dataset.scene === String(n) &&
              canvas.dataset.pan !== undefined &&
              !canvas.dataset.transition
            );
          },
          { polling: 50 },
          i,
        );
        if (i + 1 < names.length) await opened.page.click('.bv-hotspot');
      }
      assert.equal(await messageOf(opened.page), '', 'nothing failed to load');
      // The first click made the audio: the scene's sound was fetched and played.
      await opened.page.click('.bv-hotspot').catch(() => {});
      await opened.page.waitForFunction(() => window.__audio.started.length > 0, { polling: 50 });
      // The server, which decodes once, was asked for the files under their own names.
      for (const name of [archiveName, ...tour.scenes.map((s) => s.img), ...tour.sounds]) {
        assert.ok(
          server.requests.includes(`/${name}`),
          `${name} asked for (${server.requests.join(' | ')})`,
        );
      }
      assert.deepEqual(opened.errors, []);
    } finally {
      await opened.page.close();
      await server.close();
    }
  });
});

/** A skin's thumbnail strip of 160 x 120 thumbnails along the window's foot. */
const THUMBNAILS = `<SkinElement><Thumbnail><Position><X>0</X><Y>320</Y></Position><Size><Width>640</Width><Height>140</Height></Size>
  <BackColor><Red>0</Red><Green>0</Green><Blue>0</Blue></BackColor>
  <SelectColor><Red>255</Red><Green>0</Green><Blue>0</Blue></SelectColor><MOSelectColor><Red>0</Red><Green>0</Green><Blue>255</Blue></MOSelectColor>
  <MDSelectColor><Red>255</Red><Green>0</Green><Blue>0</Blue></MDSelectColor><LineMode>true</LineMode><SceneNameVisible>false</SceneNameVisible>
  <ElementWidth>160</ElementWidth><ElementHeight>120</ElementHeight><BorderColor><Red>64</Red><Green>64</Green><Blue>64</Blue></BorderColor>
  <SceneNameColor><Red>255</Red><Green>255</Green><Blue>255</Blue></SceneNameColor></Thumbnail></SkinElement>`;

/**
 * Publishes a tour of one picture a scene (the given file names) with a thumbnail strip; gives
 * the output folder and the archive's name there.
 */
function publishThumbnailTour(names) {
  const dir = freshFolder();
  const scenes = names.map((name, i) => {
    writeFileSync(join(dir, name), encodePng(labelledGrid(512 + 32 * i, 256, 32)));
    return { file: `.\\${name}`, kind: 0, name: `Room ${i}` };
  });
  const project = join(dir, 'tour.vtp');
  writeFileSync(
    project,
    projectXml({ window: [640, 460], viewer: [0, 0, 640, 320], scenes, controls: [THUMBNAILS] }),
  );
  const out = join(dir, 'out');
  publishProject(project, join(out, 'tour.html'));
  const archive = readdirSync(out).find((file) => file.endsWith('.zip'));
  return { out, archive };
}

/**
 * The archive at `path` written again entry by entry (deflated, names in UTF-8 with the flag
 * that says so); `change(name, bytes)` gives an entry's new fields, or nothing to keep it.
 */
async function rewriteArchive(path, change) {
  const archive = await readZip(readFileSync(path));
  const entries = [];
  for (const name of archive.names()) {
    const data = await archive.bytes(name);
    entries.push({ name, data, method: 8, flags: 1 << 11, ...change(name, data) });
  }
  writeFileSync(path, makeZip(entries));
}

/** Sums the resident memory of a process and all its descendants, in bytes. */
function treeRss(root) {
  const children = new Map();
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'latin1');
      const parent = stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1];
      children.set(parent, [...(children.get(parent) ?? []), pid]);
    } catch {
      // The process ended while the table was read.
    }
  }
  let total = 0;
  const walk = (pid) => {
    try {
      const kb = /VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'latin1'))?.[1];
      total += Number(kb ?? 0) * 1024;
    } catch {
      // Ended meanwhile.
    }
    for (const child of children.get(String(pid)) ?? []) walk(child);
  };
  walk(root);
  return total;
}

// Ticks on the page's own thread from before its first script; the longest gap between two
// ticks is the longest the page was held. The notes the page puts on the console are kept too.
function stallProbe() {
  window.__notes = [];
  const warn = console.warn.bind(console);
  console.warn = (...args) => {
    window.__notes.push(args.join(' '));
    warn(...args);
  };
  window.__stall = { longest: 0 };
  let last = performance.now();
  const tick = () => {
    const now = performance.now();
    window.__stall.longest = Math.max(window.__stall.longest, now - last);
    last = now;
    setTimeout(tick, 5);
  };
  setTimeout(tick, 5);
}

/**
 * Plays a folder's tour until `settled` says it settled; its longest stall, the browser's
 * growth, its errors and the notes it put on the console.
 */
async function playMeasured(folder, settled) {
  const pid = browser.process()?.pid;
  assert.ok(pid, 'the browser is a process of ours');
  const server = await serve(folder);
  const before = treeRss(pid);
  let most = before;
  const sampler = setInterval(() => {
    most = Math.max(most, treeRss(pid));
  }, 100);
  const opened = await openPage(browser, `${server.url}${APPLET_PAGE}`, { init: stallProbe });
  try {
    const state = await tourState(opened.page);
    await settled(opened.page, state);
    // Whatever the start left running has its time to hold the page too.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const longest = await opened.page.evaluate(() => window.__stall.longest);
    const notes = await opened.page.evaluate(() => window.__notes);
    return { state, longest, growth: most - before, errors: opened.errors, notes };
  } finally {
    clearInterval(sampler);
    await opened.page.close();
    await server.close();
  }
}

describe('the skin archive', () => {
  test("an archive of 1 MB declaring 959 MiB is refused with its message, the page held no longer than the tour's own start", async (t) => {
    const names = Array.from({ length: 15 }, (_, i) => `room${i}.png`);
    const { out, archive } = publishThumbnailTour(names);
    // The same tour, its fifteen thumbnails each a valid entry of 64 MiB - 1 of zeros, deflated
    // to about 64 KB.
    const bombed = `${out}-bombed`;
    cpSync(out, bombed, { recursive: true });
    const zeros = new Uint8Array(MAX_ENTRY_SIZE - 1);
    const bomb = { data: zeros, compressed: deflateRawSync(zeros), crc: crc32(zeros) };
    let replaced = 0;
    await rewriteArchive(join(bombed, archive), (name) => {
      if (!name.endsWith('$nail$.jpg')) return {};
      replaced += 1;
      return bomb;
    });
    assert.equal(replaced, 15);
    const length = statSync(join(bombed, archive)).size;
    assert.ok(length < 1.2 * 1024 * 1024, `the archive is ${length} bytes`);

    const own = await playMeasured(out, async (page, state) => {
      assert.equal(state, 'ready', await messageOf(page));
      await page.waitForFunction(
        (count) => document.querySelectorAll('.bv-thumbnail img').length === count,
        { polling: 50 },
        names.length,
      );
      await page.waitForSelector('canvas.bv-view[data-pan]');
    });
    let message = '';
    const refused = await playMeasured(bombed, async (page) => {
      message = await messageOf(page);
    });
    t.diagnostic(`the tour's own start: longest stall ${own.longest.toFixed(0)} ms`);
    t.diagnostic(
      `the bombed archive: longest stall ${refused.longest.toFixed(0)} ms, the browser grew by ${(refused.growth / 2 ** 20).toFixed(0)} MiB`,
    );
    assert.deepEqual(own.errors, []);
    assert.deepEqual(refused.errors, []);
    assert.ok(
      refused.longest <= own.longest,
      `held ${refused.longest} ms, the tour's own start ${own.longest} ms`,
    );
    assert.ok(refused.growth < 2 ** 30, `the browser grew by ${refused.growth} bytes`);
    assert.equal(refused.state, 'message');
    assert.match(
      message,
      new RegExp(
        `too large for this viewer: its files unpack to \\d+ bytes, more than 20 times its own ${length}`,
      ),
    );
  });

  test("a thumbnail of 16384 x 16384 flat pixels in a small archive is left out with a note, the browser growing no more than by a picture's bound", async (t) => {
    const names = ['room0.png', 'room1.png', 'room2.png'];
    const { out, archive } = publishThumbnailTour(names);
    const flat = `${out}-flat`;
    cpSync(out, flat, { recursive: true });
    let replaced = '';
    await rewriteArchive(join(flat, archive), (name) => {
      if (!/^room0\$nail\$\.jpg$/i.test(name)) return {};
      replaced = name;
      return { data: new Uint8Array(flatPng(16384, 16384)) };
    });
    assert.ok(replaced, "scene 0's thumbnail is in the archive");
    const length = statSync(join(flat, archive)).size;
    assert.ok(length < 256 * 1024, `the archive is ${length} bytes`);
    // Scenes 1 and 2 show their thumbnails; scene 0's is drawn or said to be left out.
    const settled = async (page, state) => {
      assert.equal(state, 'ready', await messageOf(page));
      await page.waitForSelector('canvas.bv-view[data-pan]');
      for (const scene of ['1', '2'])
        await page.waitForSelector(`.bv-thumbnail[data-scene="${scene}"] img`);
      await page.waitForFunction(
        () =>
          window.__notes.length > 0 || document.querySelector('.bv-thumbnail[data-scene="0"] img'),
        { polling: 50 },
      );
    };
    // The browser's first page of a run grows it by what any page would: that one is not counted.
    await playMeasured(out, settled);
    const own = await playMeasured(out, settled);
    let shown = -1;
    const left = await playMeasured(flat, async (page, state) => {
      await settled(page, state);
      shown = await page.$$eval('.bv-thumbnail[data-scene="0"] img', (i) => i.length);
    });
    assert.equal(shown, 0, "scene 0's thumbnail is missing");
    t.diagnostic(
      `the browser grew by ${(own.growth / 2 ** 20).toFixed(0)} MiB for the plain tour, ${(left.growth / 2 ** 20).toFixed(0)} MiB with the flat thumbnail`,
    );
    assert.deepEqual(own.errors, []);
    assert.deepEqual(left.errors, []);
    assert.deepEqual(own.notes, []);
    assert.equal(left.notes.length, 1, left.notes.join('\n'));
    assert.ok(left.notes[0].includes(replaced), left.notes[0]);
    assert.ok(left.notes[0].includes('16384 x 16384'), left.notes[0]);
    assert.ok(
      left.growth <= own.growth + 256 * 2 ** 20,
      `grew by ${left.growth} bytes, the plain tour by ${own.growth}`,
    );
  });

  test('a thumbnail named in code page 437 without the UTF-8 flag, as other tools write one, is drawn', async () => {
    const { out, archive } = publishThumbnailTour(['Café.png', 'plain.png']);
    let renamed = '';
    await rewriteArchive(join(out, archive), (name) => {
      if (!name.includes('é')) return {};
      renamed = name;
      // Code page 437 writes é as 0x82.
      const nameBytes = Uint8Array.from(name, (c) => (c === 'é' ? 0x82 : c.charCodeAt(0)));
      return { nameBytes, flags: 0 };
    });
    assert.match(renamed, /^Café\$nail\$\.jpg$/i, 'the thumbnail is named after its picture');
    const server = await serve(out);
    const opened = await openPage(browser, `${server.url}${APPLET_PAGE}`);
    try {
      assert.equal(await tourState(opened.page), 'ready', await messageOf(opened.page));
      for (const scene of ['0', '1']) {
        await opened.page.waitForFunction(
          (n) => document.querySelector(`.bv-thumbnail[data-scene="${n}"] img`)?.naturalWidth > 0,
          { polling: 50 },
          scene,
        );
      }
      assert.deepEqual(opened.errors, []);
    } finally {
      await opened.page.close();
      await server.close();
    }
  });
});

describe('while the tour loads', () => {
  test('the waiting picture is centred on the window, not on the viewer, and goes once the scene shows', async () => {
    const dir = freshFolder();
    writeFileSync(join(dir, 'a.png'), encodePng(labelledGrid(512, 256, 32)));
    const project = join(dir, 'tour.vtp');
    // The viewer in the window's top-left corner: its middle is far from the window's.
    writeFileSync(
      project,
      projectXml({
        window: [420, 320],
        viewer: [0, 0, 200, 150],
        scenes: [{ file: '.\\a.png', kind: 0 }],
      }),
    );
    const out = join(dir, 'out');
    publishProject(project, join(out, 'tour.html'));
    const server = await serve(out);
    const page = await browser.newPage();
    page.setDefaultTimeout(WAIT_MS);
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    // The scene picture is held back, so the tour waits with its waiting picture up.
    const held = [];
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (request.url().includes('/Scene/')) held.push(request);
      else request.continue();
    });
    try {
      await page.setViewport({ width: 640, height: 480, deviceScaleFactor: 1 });
      await page.goto(`${server.url}${APPLET_PAGE}`);
      await page.waitForFunction(
        () =>
          document.querySelector('.bv-waiting')?.complete &&
          document.querySelector('.bv-waiting').naturalWidth > 0,
      );
      const [area, picture] = await page.evaluate(() =>
        [document.querySelector('.bv-tour'), document.querySelector('.bv-waiting')].map((e) =>
          e.getBoundingClientRect().toJSON(),
        ),
      );
      const centre = (r) => [r.x + r.width / 2, r.y + r.height / 2];
      const [[ax, ay], [px, py]] = [centre(area), centre(picture)];
      assert.ok(
        Math.abs(px - ax) <= 1 && Math.abs(py - ay) <= 1,
        `the picture's middle ${px},${py}, the window's ${ax},${ay}`,
      );
      while (held.length === 0)
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
      for (const request of held.splice(0)) request.continue();
      assert.equal(await tourState(page), 'ready', await messageOf(page));
      await page.waitForSelector('canvas.bv-view[data-pan]');
      assert.equal(await page.$('.bv-waiting'), null);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });
});

describe('taking a viewer down', () => {
  test('Viewer.destroy cancels its pending frame and no frame runs after it', async () => {
    const dir = freshFolder();
    const bundled = await build({
      stdin: {
        contents: "import { Viewer } from './viewer.js'; window.Viewer = Viewer;",
        resolveDir: fileURLToPath(new URL('../../src/', import.meta.url)),
      },
      bundle: true,
      format: 'iife',
      target: 'es2020',
      write: false,
      logLevel: 'silent',
    });
    writeFileSync(join(dir, 'viewer.js'), bundled.outputFiles[0].text);
    writeFileSync(
      join(dir, 'index.html'),
      '<!doctype html><div id="v" style="position:relative"></div><script src="viewer.js"></script>',
    );
    const server = await serve(dir);
    const opened = await openPage(browser, `${server.url}index.html`);
    try {
      const ran = await opened.page.evaluate(async () => {
        const viewer = new window.Viewer(document.getElementById('v'), {
          width: 64,
          height: 48,
          run: () => {},
        });
        const tick = viewer.tick.bind(viewer);
        const counts = { ticks: 0, animated: 0 };
        viewer.tick = () => {
          counts.ticks += 1;
          tick();
        };
        viewer.animate(() => {
          counts.animated += 1;
          return true;
        });
        const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
        while (counts.animated < 2) await frame();
        // A frame is pending now: the animation asks for the next one every frame.
        const before = { ...counts };
        viewer.destroy();
        viewer.request();
        for (let i = 0; i < 5; i += 1) await frame();
        return { before, after: { ...counts } };
      });
      assert.deepEqual(ran.after, ran.before, 'no frame ran after destroy');
      assert.deepEqual(opened.errors, []);
    } finally {
      await opened.page.close();
      await server.close();
    }
  });
});
