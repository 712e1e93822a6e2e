// The bundle as the build writes it (build.mjs, with tables generated as the build generates
// them) is plain ASCII, so a browser reads it alike in any encoding the page or the server gives
// or leaves out; that it still reads code page 437 names is the browser tests' (edges).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const runtime = fileURLToPath(new URL('..', import.meta.url));

test('the built bvviewer.js holds no byte over 0x7F', (t) => {
  const dir = mkdtempSync(join(tmpdir(), 'bv-bundle-'));
  t.after(() => rmSync(dir, { recursive: true, force: true }));
  const tables = join(dir, 'scramblerTables.js');
  const bundle = join(dir, 'bvviewer.js');
  execFileSync(process.execPath, [
    join(runtime, 'tools/scrambler-tables.mjs'),
    join(runtime, '../resources/program/resource/scrambler.txt'),
    tables,
  ]);
  execFileSync(
    process.execPath,
    [join(runtime, 'build.mjs'), '--outfile', bundle, '--tables', tables],
    {
      cwd: runtime,
    },
  );
  const bytes = readFileSync(bundle);
  const high = bytes.findIndex((byte) => byte > 0x7f);
  assert.equal(
    high,
    -1,
    `a byte over 0x7F at ${high}: ${bytes.subarray(Math.max(0, high - 20), high + 20).toString('latin1')}`,
  );
});
