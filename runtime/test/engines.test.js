// The lock's engines check: npm's range syntax read as npm reads it (each row's answer is what
// npm's own semver gives), and the packages of a lock that refuse a node version named.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { admits, refusing } from '../tools/check-engines.mjs';

const script = fileURLToPath(new URL('../tools/check-engines.mjs', import.meta.url));

test('ranges admit and refuse a node version as npm reads them', () => {
  const rows = [
    // range, version, admitted
    ['>=18', '18.19.0', true],
    ['>=18.20.0', '18.19.0', false],
    ['>18', '18.19.0', false], // above every 18.x
    ['>18.18', '18.19.0', true],
    ['>18.19.0', '18.19.0', false],
    ['<18.20', '18.19.0', true],
    ['<=18', '18.19.0', true],
    ['<=18.18.9', '18.19.0', false],
    ['^18.20', '18.19.0', false],
    ['^18', '20.20.2', false],
    ['^0.2.3', '0.2.5', true],
    ['^0.2.3', '0.3.0', false],
    ['^0.0.3', '0.0.4', false],
    ['^0.x', '0.3.0', true],
    ['~18.18.5', '18.19.0', false],
    ['~18', '18.19.0', true],
    ['18.x', '18.19.0', true],
    ['18.19', '18.20.4', false],
    ['*', '18.19.0', true],
    ['', '18.19.0', true],
    ['6.* || 8.* || >= 10.*', '18.19.0', true],
    ['>=20.19.0 <22.0.0 || >=22.12.0', '18.19.0', false],
    ['>=20.19.0 <22.0.0 || >=22.12.0', '22.11.0', false],
    ['>=20.19.0 <22.0.0 || >=22.12.0', '20.20.2', true],
    ['^20.19.0 || ^22.12.0 || >=23', '18.20.4', false],
    ['^17.0.0 || ^18.0.0', '18.19.0', true],
    ['17 - 18.19', '18.19.0', true],
    ['17 - 18.18', '18.19.0', false],
    ['>=16 <18.19', '18.19.0', false],
    ['= 18.19.0', '18.19.0', true],
  ];
  for (const [range, version, admitted] of rows) {
    assert.equal(admits(range, version), admitted, `"${range}" for ${version}`);
  }
});

test('a range the check cannot read is an error, not an answer', () => {
  for (const range of ['>=18.0.0-rc.1', 'latest', '>=18 <', 'node >= 18']) {
    assert.throws(() => admits(range, '18.19.0'), /unreadable|unknown/, range);
  }
});

const lock = {
  name: 'runtime',
  lockfileVersion: 3,
  packages: {
    '': { name: 'runtime', version: '0.1.0' },
    'node_modules/old-enough': { version: '1.0.0', engines: { node: '>=14' } },
    'node_modules/too-new': { version: '2.0.0', engines: { node: '>=20' } },
    'node_modules/a/node_modules/nested-too-new': { version: '3.0.0', engines: { node: '^22' } },
    'node_modules/bare-only': { version: '1.0.0', engines: { bare: '>=1.20.0' } },
    'node_modules/no-engines': { version: '1.0.0' },
    'node_modules/odd': { version: '1.0.0', engines: { node: 'latest' } },
  },
};

test("the lock's refusing packages are named, nested ones too, and an unreadable range", () => {
  const refused = refusing(lock, '18.19.0');
  assert.deepEqual(
    refused.map((line) => line.split(':')[0]),
    ['too-new@2.0.0', 'nested-too-new@3.0.0', 'odd@1.0.0'],
  );
  assert.deepEqual(
    refusing(lock, '22.1.0').map((line) => line.split(':')[0]),
    ['odd@1.0.0'],
  );
});

test('run on a lock, the check fails naming what refuses, and passes a lock that admits', () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'bvengines'));
  try {
    const file = path.join(folder, 'package-lock.json');
    writeFileSync(file, JSON.stringify(lock));
    assert.throws(
      () => execFileSync(process.execPath, [script, file, '18.19.0'], { stdio: 'pipe' }),
      (error) => error.status === 1 && /too-new@2\.0\.0/.test(error.stderr),
    );
    const admitting = structuredClone(lock);
    for (const name of ['too-new', 'a/node_modules/nested-too-new', 'odd']) {
      delete admitting.packages[`node_modules/${name}`];
    }
    writeFileSync(file, JSON.stringify(admitting));
    const out = execFileSync(process.execPath, [script, file, '18.19.0'], { encoding: 'utf8' });
    assert.match(out, /admits node 18\.19\.0/);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
