// The program's publish fixtures (tests/fixtures/publish) as tours a browser can show: each
// copied into a fresh folder with the pictures it names written beside it, so that the skin page
// and the runtime both draw real pictures where the fixture has only names. The skin stays as
// the fixture lays it out; only what a fixture lacks to open and play is added.

import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';

import { encodeBmp, encodePng, labelledGrid } from './pictures.mjs';
import { framedPicture } from './skintour.mjs';
import { publishOptionXml, publishProject } from './tours.mjs';

const FIXTURES = new URL('../../../../tests/fixtures/publish/', import.meta.url);

// Elements whose value names a scene to go to rather than a picture to show; a fixture may name
// a scene there that it does not hold, and that stays so.
const SCENE_REFERENCES = new Set(['FileName', 'ActionImagePath', 'LinkImage', 'LinkedPanorama']);

/** A fill colour of its own for each picture name, so that a picture in the wrong place shows. */
function colourOf(name) {
  let hash = 0;
  for (const ch of name.toLowerCase()) hash = (hash * 31 + ch.charCodeAt(0)) >>> 0;
  return [40 + (hash % 200), 40 + ((hash >>> 8) % 200), 40 + ((hash >>> 16) % 200)];
}

/** The project's text with a second scene after the first where it holds only one. */
function withTwoScenes(text) {
  const scenes = text.match(/<Scene>[\s\S]*?<\/Scene>/g) ?? [];
  if (scenes.length !== 1) return text;
  const second = scenes[0]
    .replace(/<SID>[^<]*<\/SID>/, '<SID>2</SID>')
    .replace(/<FilePath>[^<]*<\/FilePath>/, '<FilePath>.\\second.png</FilePath>')
    .replace(/<SceneName>([^<]*)<\/SceneName>/, '<SceneName>$1 two</SceneName>');
  return text.replace(scenes[0], `${scenes[0]}\n    ${second}`);
}

/**
 * Copies the fixture `name` into a fresh folder and publishes it into `out/`. In the copy every
 * JPEG and GIF picture is named as a PNG of the same name (the tests write PNG and BMP only), a
 * one-scene project gets a second scene, and a project without publish options gets the plain
 * ones. Each picture it shows is written: scenes as labelled grids, the rest as framed pictures
 * of a colour by name, the map picture `mapPicture`.
 * @returns {{dir: string, project: string, out: string, pictures: Map<string, object>}}
 *   pictures: what was written, by the project's path
 */
export function publishFixtureTour(
  name,
  { mapPicture = framedPicture(160, 110, [180, 220, 180], [0, 100, 0]) } = {},
) {
  let text = readFileSync(new URL(name, FIXTURES), 'utf8').replace(
    /(>\.\\[^<]*)\.(jpe?g|gif)</gi,
    '$1.png<',
  );
  text = withTwoScenes(text);
  if (!text.includes('<PublishOption>'))
    text = text.replace(
      '</VirtualTour>',
      `${publishOptionXml()}\n  <LinkMap></LinkMap>\n</VirtualTour>`,
    );

  const scenes = new Set(
    [...text.matchAll(/<Scene>[\s\S]*?<FilePath>([^<]*)<\/FilePath>/g)].map((m) => m[1]),
  );
  const map = /<Map>\s*<FilePath>([^<]*)<\/FilePath>/.exec(text)?.[1];
  const pictures = new Map();
  for (const [, element, path] of text.matchAll(/<(\w+)>(\.\\[^<]*\.(?:png|bmp))<\/\1>/gi)) {
    if (pictures.has(path) || (SCENE_REFERENCES.has(element) && !scenes.has(path))) continue;
    const base = path.split('\\').pop();
    if (scenes.has(path)) pictures.set(path, labelledGrid(512, 256, pictures.size % 2 ? 64 : 32));
    else if (path === map) pictures.set(path, mapPicture);
    else if (element === 'BackImage')
      pictures.set(path, framedPicture(300, 200, colourOf(base), [60, 30, 0]));
    else pictures.set(path, framedPicture(24, 24, colourOf(base), [0, 0, 0]));
  }

  const dir = mkdtempSync(join(tmpdir(), 'bv-fixture-'));
  for (const [path, picture] of pictures) {
    const file = join(dir, ...path.split('\\').slice(1));
    mkdirSync(dirname(file), { recursive: true });
    writeFileSync(file, /\.bmp$/i.test(path) ? encodeBmp(picture) : encodePng(picture));
  }
  const project = join(dir, name);
  writeFileSync(project, text);
  const out = join(dir, 'out');
  publishProject(project, join(out, 'tour.html'));
  return { dir, project, out, pictures };
}
