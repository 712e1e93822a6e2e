// The skin on a page of its own: reads a published tour's applet page, archive and
// configuration text as the runtime does, builds the skin over a stand-in viewer (a plain area
// whose view the test sets), and records every action the controls run. The skin tests bundle
// this file with esbuild and serve it beside the tour.

import { ActionTable } from '../../../src/actions.js';
import { readZip } from '../../../src/archive.js';
import { parseConfig, readTour } from '../../../src/config.js';
import { createSkin } from '../../../src/skin/index.js';

const ACTIONS = [
  'playpano',
  'playpath',
  'playsound',
  'openurl',
  'autopanatrate',
  'nextscene',
  'previousscene',
  'reset',
  'stop',
  'mute',
  'playmovie',
  'stopmovie',
  'backward',
  'forward',
];

async function start() {
  const query = new URLSearchParams(location.search);
  const html = await (await fetch(query.get('page') || 'Brimscope_tour.html')).text();
  const applet = new DOMParser().parseFromString(html, 'text/html').querySelector('applet');
  const params = new Map(
    [...applet.querySelectorAll('param')].map((p) => [
      p.getAttribute('name').trim().toLowerCase(),
      (p.getAttribute('value') || '').trim(),
    ]),
  );
  const width = Number(applet.getAttribute('width'));
  const height = Number(applet.getAttribute('height'));
  const archive = await readZip(await (await fetch(params.get('skin.archive'))).arrayBuffer());
  // A test may hand the skin a configuration text of its own beside the tour.
  const own = query.get('config');
  const config = parseConfig(
    own
      ? new Uint8Array(await (await fetch(own)).arrayBuffer())
      : await archive.bytes(params.get('inifile')),
  );
  const tour = readTour(config);

  const ran = [];
  const errors = [];
  const actions = new ActionTable({ onError: (e) => errors.push(e.message) });
  let skin = null;
  for (const name of ACTIONS) {
    actions.register(name, (args) => {
      ran.push(`${name}(${args.join(', ')})`);
      if (name === 'playpano') skin.update({ scene: Number(args[0]) });
      if (name === 'playmovie') skin.update({ playingPath: Number(args[0]) });
      if (name === 'stopmovie') skin.update({ playingPath: -1 });
      if (name === 'mute') skin.update({ muted: !skin.state.muted });
    });
  }

  const area = document.getElementById('tour');
  Object.assign(area.style, { position: 'relative', width: `${width}px`, height: `${height}px` });
  const [r, g, b] = (params.get('skin.bgcolor') || '255, 255, 255').split(',').map(Number);
  area.style.background = `rgb(${r}, ${g}, ${b})`;
  const viewerRoot = document.createElement('div');
  viewerRoot.className = 'harness-viewer';
  viewerRoot.style.background = '#204060';
  area.appendChild(viewerRoot);
  const listeners = new Map();
  const viewer = {
    root: viewerRoot,
    on(name, fn) {
      listeners.set(name, [...(listeners.get(name) || []), fn]);
    },
  };
  skin = createSkin({
    root: area,
    config,
    archive,
    tour,
    actions,
    viewer,
    params: { width, height, closeenabled: params.get('closeenabled') !== 'false' },
  });
  window.__harness = {
    ran,
    errors,
    emit(name, detail) {
      for (const fn of listeners.get(name) || []) fn(detail);
    },
    state: () => skin.state,
  };
  await skin.drawn;
  document.body.dataset.ready = 'true';
}

start().catch((error) => {
  document.body.dataset.ready = 'failed';
  throw error;
});
