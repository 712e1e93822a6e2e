// Bundles the runtime into the one classic script a published tour loads.
//
//   node build.mjs --outfile <bvviewer.js> --tables <scramblerTables.js>
//
// The scrambler tables are generated into the build tree; the import of
// ./generated/scramblerTables.js is pointed at that file, so the source tree stays clean.

import { build } from 'esbuild';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const here = dirname(fileURLToPath(import.meta.url));
const { values } = parseArgs({
  options: { outfile: { type: 'string' }, tables: { type: 'string' } },
});
if (!values.outfile || !values.tables) {
  console.error('usage: build.mjs --outfile <bvviewer.js> --tables <scramblerTables.js>');
  process.exit(2);
}

const generatedTables = {
  name: 'generated-tables',
  setup(builder) {
    builder.onResolve({ filter: /[\\/]generated[\\/]scramblerTables\.js$/ }, () => ({
      path: resolve(values.tables),
    }));
  },
};

try {
  await build({
    entryPoints: [resolve(here, 'src/main.js')],
    outfile: resolve(values.outfile),
    bundle: true,
    format: 'iife',
    target: 'es2020',
    platform: 'browser',
    // Every character beyond ASCII escaped: the page names no encoding for the script and a
    // server may name none, so a browser reads it in the page's (often windows-1252).
    charset: 'ascii',
    legalComments: 'none',
    logLevel: 'warning',
    plugins: [generatedTables],
  });
} catch {
  // esbuild has printed the errors.
  process.exit(1);
}
