// What the program's publisher writes, read back by the runtime: a tour published by
// `bvdriver publish` (BVDRIVER and BV_PROGRAM_DIR, which ctest sets) with Encrypt on, so the
// skin archive, the configuration text and the scrambled pictures are those of a user's tour.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import {
  copyFileSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  rmSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { parseAction } from '../src/actions.js';
import { MAX_ARCHIVE_SIZE, readZip } from '../src/archive.js';
import { TOUR_KEYS, parseConfig, readTour, unknownKeys } from '../src/config.js';
import { PathState, keyframesOf, viewAt } from '../src/pathtiming.js';
import { needsUnscramble, parseScramblerTables, unscramble } from '../src/scramble.js';
import { encodePng, labelledGrid } from './browser/support/pictures.mjs';
import { button } from './browser/support/skintour.mjs';
import { BVDRIVER, PROGRAM_DIR, publishTour } from './browser/support/tours.mjs';

const fixture = (name) => new URL(`./fixtures/${name}`, import.meta.url);

const tour = {
  encrypt: true,
  defaultPath: 'Walk',
  scenes: [
    {
      file: '.\\hall.png',
      kind: 0,
      name: 'Hall',
      pan: -45,
      tilt: 10,
      fov: 75,
      loading: 1,
      speed: 5,
      sound: '.\\bell.au',
      limits: { panMin: -170, panMax: 170.9, tiltMin: -45.5, tiltMax: 45, fovMin: 30, fovMax: 100 },
      // In the configuration's order (hs0 first).
      hotspots: [
        { kind: 'scene', target: '.\\court.jpeg', x: 1, y: 2, w: 30, h: 40, color: [255, 0, 0] },
        {
          kind: 'url',
          href: 'http://a.example/f(1).htm?a=1, 2',
          targetCode: 2,
          x: 5,
          y: 6,
          w: 7,
          h: 8,
        },
        {
          kind: 'sound',
          target: '.\\bell.au',
          x: 9,
          y: 10,
          w: 11,
          h: 12,
          hint: 'Ring',
          visible: false,
        },
        { kind: 'path', target: 'Walk', x: 13, y: 14, w: 15, h: 16 },
      ],
    },
    { file: '.\\court.jpeg', kind: 1, name: 'Court', loading: 0 },
  ],
  paths: [
    {
      name: 'Walk',
      sound: '.\\bell.au',
      autoplay: true,
      loop: true,
      frames: [
        // Up through 180, down through 180, a zoom in place, a scene change, a whole turn.
        { time: 1, pan: 170, tilt: 0, fov: 90, direction: true, file: '.\\hall.png' },
        { time: 4, pan: -170, tilt: 10, fov: 60, direction: false, file: '.\\hall.png' },
        { time: 6, pan: 30, tilt: 10, fov: 60, direction: true, file: '.\\hall.png' },
        { time: 8, pan: 30, tilt: -20, fov: 100, direction: true, file: '.\\hall.png' },
        { time: 9, pan: 10, tilt: 0, fov: 90, direction: true, file: '.\\court.jpeg' },
        { time: 11, pan: 10, tilt: 0, fov: 90, direction: false, file: '.\\court.jpeg' },
      ],
    },
  ],
};

test(
  'a tour published with Encrypt on reads back whole',
  { skip: !BVDRIVER && 'BVDRIVER is not set' },
  async (t) => {
    assert.ok(existsSync(BVDRIVER), `no driver at ${BVDRIVER}`);
    const dir = mkdtempSync(join(tmpdir(), 'bv-published-'));
    t.after(() => rmSync(dir, { recursive: true, force: true }));
    const hall = encodePng({
      width: 8,
      height: 4,
      rgb: Uint8Array.from({ length: 96 }, (_, i) => (i * 37) % 256),
    });
    writeFileSync(join(dir, 'hall.png'), hall);
    copyFileSync(fixture('hall.jpeg'), join(dir, 'court.jpeg'));
    copyFileSync(fixture('stereo-mulaw.au'), join(dir, 'bell.au'));
    const out = publishTour(dir, tour);

    const archive = await readZip(readFileSync(join(out, 'Skin_tour.zip')));
    // The skin folder's files behind their repeated "Skin/" entries, deflated by the publisher.
    assert.deepEqual(archive.names(), ['Skin/waiting.gif', 'Config_tour.txt']);
    const waiting = await archive.bytes('skin\\WAITING.GIF');
    assert.deepEqual(
      Buffer.from(waiting),
      readFileSync(join(PROGRAM_DIR, 'resource', 'waiting.gif')),
    );
    const map = parseConfig(await archive.bytes('Config_tour.txt'));
    const read = readTour(map);
    assert.deepEqual(read.problems, []);
    assert.equal(read.version, '1.25');
    assert.deepEqual(read.sounds, ['Sound/bell.au']);

    const [hallScene, courtScene] = read.scenes;
    assert.deepEqual(
      [
        hallScene.type,
        hallScene.name,
        hallScene.sound,
        hallScene.transition,
        hallScene.speedrate,
        hallScene.movable,
      ],
      ['sphere', 'Hall', 0, 'zoom', 5, true],
    );
    assert.deepEqual(
      [
        hallScene.pan,
        hallScene.tilt,
        hallScene.fov,
        hallScene.panMin,
        hallScene.panMax,
        hallScene.tiltMin,
        hallScene.tiltMax,
        hallScene.fovMin,
        hallScene.fovMax,
      ],
      [-45, 10, 75, -170, 170, -45, 45, 30, 100],
    );
    assert.deepEqual(
      [courtScene.type, courtScene.transition, courtScene.sound],
      ['cylinder', 'fade', -1],
    );
    assert.deepEqual(
      hallScene.hotspots.map((h) => [parseAction(h.action), h.bounds, h.fix, h.hint]),
      [
        [{ name: 'playpano', args: ['1'] }, { x: 1, y: 2, w: 30, h: 40 }, true, ''],
        [
          { name: 'openurl', args: ['http://a.example/f(1).htm?a=1, 2', '_self'] },
          { x: 5, y: 6, w: 7, h: 8 },
          true,
          '',
        ],
        [{ name: 'playsound', args: ['0'] }, { x: 9, y: 10, w: 11, h: 12 }, false, 'Ring'],
        [{ name: 'playpath', args: ['1'] }, { x: 13, y: 14, w: 15, h: 16 }, true, ''],
      ],
    );
    assert.equal(hallScene.hotspots[0].color, '#ff0000');

    // The project always holds the slide show's path, first.
    assert.deepEqual(
      read.paths.map((p) => p.name),
      ['_slideshow_', 'Walk'],
    );
    assert.deepEqual([read.defaultPath, read.slideshowPath, read.autoplay], [1, 0, true]);
    const walk = read.paths[1];
    assert.deepEqual([walk.name, walk.sound, walk.loop], ['Walk', 0, true]);
    assert.deepEqual(
      walk.frames.map((f) => [f.scene, f.time, f.pan, f.tilt, f.fov, f.direction]),
      [
        [0, 1, 170, 0, 90, 1],
        [0, 4, -170, 10, 60, 2],
        // Equal pans while the fields of view differ: the publisher writes 0, a zoom in place.
        [0, 6, 30, 10, 60, 0],
        [0, 8, 30, -20, 100, 1],
        [1, 9, 10, 0, 90, 1],
        [1, 11, 10, 0, 90, 2],
      ],
    );
    const keyframes = keyframesOf(walk);
    assert.deepEqual([viewAt(keyframes, 7000).pan, viewAt(keyframes, 7000).fov], [30, 80]);
    assert.equal(viewAt(keyframes, 8500).state, PathState.SCENE_CHANGE);

    await t.test("the path's views equal the program player's (bvdriver path-views)", () => {
      // Path times before the first keyframe, on keyframes, between them, in the scene change,
      // at and after the end.
      const times = [0, 1000, 1234, 2500, 4000, 5000, 7000, 8500, 9000, 10000, 11000, 20000];
      const run = spawnSync(
        BVDRIVER,
        ['path-views', join(dir, 'tour.vtp'), '1', '--at', times.join(',')],
        {
          env: { ...process.env, BV_PROGRAM_DIR: PROGRAM_DIR },
          encoding: 'utf8',
        },
      );
      // A driver without the verb fails here: the comparison is what this case is for.
      assert.doesNotMatch(run.stderr, /unknown verb/, `${BVDRIVER} has no path-views verb`);
      assert.equal(run.status, 0, run.stderr);
      const program = run.stdout
        .trim()
        .split('\n')
        .map((line) => line.split(' ').map(Number));
      assert.equal(program.length, times.length);
      times.forEach((ms, i) => {
        const view = viewAt(keyframes, ms);
        const [scene, pan, tilt, fov, state] = program[i];
        assert.deepEqual([view.scene, view.state], [scene, state], `scene and state at ${ms} ms`);
        for (const [name, ours, theirs] of [
          ['pan', view.pan, pan],
          ['tilt', view.tilt, tilt],
          ['fov', view.fov, fov],
        ]) {
          // %g prints six significant digits.
          assert.ok(
            Math.abs(ours - theirs) <= 1e-5 * Math.max(1, Math.abs(theirs)),
            `${name} at ${ms} ms: ${ours}, the program ${theirs}`,
          );
        }
      });
    });

    // The keys the tour reader leaves are the skin's: here the scroll bars' and the viewer's.
    const skinKeys = unknownKeys(map, TOUR_KEYS);
    assert.deepEqual(skinKeys, [
      'hsbar.bgcolor',
      'vsbar.bgcolor',
      'viewer.z',
      'viewer.bounds',
      'viewer.bgcolor',
    ]);

    // The scrambled pictures come back byte for byte: the .png under its scrambled name, the
    // .jpeg under its own, known by its missing signature.
    const tables = parseScramblerTables(
      readFileSync(join(PROGRAM_DIR, 'resource', 'scrambler.txt'), 'latin1'),
    );
    const scenes = readdirSync(join(out, 'Scene')).sort();
    assert.deepEqual(scenes, ['court.jpeg', 'hall.pn1']);
    assert.equal(hallScene.img, 'Scene/hall.pn1');
    for (const [name, original] of [
      ['hall.pn1', hall],
      ['court.jpeg', readFileSync(fixture('hall.jpeg'))],
    ]) {
      const stored = new Uint8Array(readFileSync(join(out, 'Scene', name)));
      assert.ok(needsUnscramble(`Scene/${name}`, stored), name);
      assert.deepEqual(Buffer.from(unscramble(stored, tables)), Buffer.from(original), name);
    }
  },
);

test(
  'the archive the publisher writes for 2,000 scenes and a skin of large pictures opens and reads',
  { skip: !BVDRIVER && 'BVDRIVER is not set' },
  async (t) => {
    const dir = mkdtempSync(join(tmpdir(), 'bv-published-'));
    t.after(() => rmSync(dir, { recursive: true, force: true }));
    // Photographs the size of a large screen, which no compression makes smaller: noise.
    mkdirSync(join(dir, 'skin'));
    const large = ['back.png', 'panel.png', 'logo.png'].map((name) => {
      const bytes = encodePng({ width: 3000, height: 2000, rgb: randomBytes(3000 * 2000 * 3) });
      writeFileSync(join(dir, 'skin', name), bytes);
      return [name, bytes];
    });
    const scene = encodePng(labelledGrid(512, 256, 32));
    const scenes = Array.from({ length: 2000 }, (_, i) => {
      const file = `s${String(i).padStart(4, '0')}.png`;
      writeFileSync(join(dir, file), scene);
      return { file: `.\\${file}`, kind: 0, name: `Room ${i}` };
    });
    const out = publishTour(dir, {
      window: [1024, 768],
      backImage: '.\\skin\\back.png',
      scenes,
      controls: [
        `<SkinElement><ImageSet><Position><X>0</X><Y>0</Y></Position><Size><Width>300</Width><Height>200</Height></Size>
        <SizeMode>2</SizeMode><Image>.\\skin\\panel.png</Image>
        <Action><Kind>2</Kind><ActionImagePath></ActionImagePath><Href>http://a.test/</Href><TargetKind>0</TargetKind></Action></ImageSet></SkinElement>`,
        button({ bounds: [10, 700, 300, 60], kind: 7, image: '.\\skin\\logo.png' }),
        `<SkinElement><Thumbnail><Position><X>0</X><Y>600</Y></Position><Size><Width>1024</Width><Height>160</Height></Size>
        <BackColor><Red>0</Red><Green>0</Green><Blue>0</Blue></BackColor>
        <SelectColor><Red>255</Red><Green>0</Green><Blue>0</Blue></SelectColor><MOSelectColor><Red>0</Red><Green>0</Green><Blue>255</Blue></MOSelectColor>
        <MDSelectColor><Red>255</Red><Green>0</Green><Blue>0</Blue></MDSelectColor><LineMode>true</LineMode><SceneNameVisible>true</SceneNameVisible>
        <ElementWidth>160</ElementWidth><ElementHeight>120</ElementHeight><BorderColor><Red>64</Red><Green>64</Green><Blue>64</Blue></BorderColor>
        <SceneNameColor><Red>255</Red><Green>255</Green><Blue>255</Blue></SceneNameColor></Thumbnail></SkinElement>`,
      ],
    });

    const archive = await readZip(readFileSync(join(out, 'Skin_tour.zip')));
    const names = archive.names();
    const thumbnails = names.filter((name) => name.endsWith('$nail$.jpg'));
    assert.equal(thumbnails.length, 2000);
    // The case is as large as it says: the pictures and thumbnails unpack to this much.
    const read = await Promise.all(names.map((name) => archive.bytes(name)));
    const total = read.reduce((sum, bytes) => sum + bytes.length, 0);
    t.diagnostic(`the archive's files unpack to ${total} bytes`);
    assert.ok(total > 60 * 1024 * 1024 && total < MAX_ARCHIVE_SIZE, `${total} bytes`);
    for (const [name, bytes] of large) {
      assert.ok(Buffer.from(await archive.bytes(`Skin/${name}`)).equals(bytes), name);
    }
    for (const name of thumbnails) {
      const bytes = read[names.indexOf(name)];
      assert.deepEqual([bytes[0], bytes[1]], [0xff, 0xd8], name);
    }
    const config = readTour(parseConfig(await archive.bytes('Config_tour.txt')));
    assert.equal(config.scenes.length, 2000);
  },
);
