// Entry of bvviewer.js: starts a tour in place of each applet element of the page that names a
// configuration text (`iniFile`) and a skin archive (`skin.archive`), with the skin's
// `createSkin` (skin/index.js). It exports nothing.

import { startApplet } from './page.js';
import { createSkin } from './skin/index.js';

function start() {
  for (const applet of document.querySelectorAll('applet')) {
    const names = new Set(
      [...applet.querySelectorAll('param')].map((param) =>
        (param.getAttribute('name') || '').trim().toLowerCase(),
      ),
    );
    if (!names.has('inifile') || !names.has('skin.archive')) continue;
    startApplet(applet, { createSkin });
  }
}

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
else start();
