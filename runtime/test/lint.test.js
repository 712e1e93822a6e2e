// The runtime's lint (tools/lint.mjs, run by `npm run lint:js`, `lint:types` and
// `lint:format`): each fixture of tests/fixtures/lint/js/ fails the check its marker names, on
// the marked line and with the rule or error code the marker gives, and passes the other checks;
// every check and every rule the ESLint configuration adds to the recommended ones has its
// fixture; the runtime itself passes all three, through the npm scripts the tree's lint calls.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import js from '@eslint/js';
import config from '../eslint.config.js';

const runtime = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const root = path.dirname(runtime);
const fixtures = 'tests/fixtures/lint/js';
const lint = path.join(runtime, 'tools/lint.mjs');
// Findings are printed relative to the caller's folder, which npm names in INIT_CWD.
const env = { ...process.env };
delete env.INIT_CWD;

/** @returns {Promise<{status: number, out: string}>} the exit status and what was printed */
function run(command, args) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { cwd: root, env });
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
    });
    child.stderr.on('data', (chunk) => {
      out += chunk;
    });
    child.on('error', reject);
    child.on('close', (status) => resolve({ status, out }));
  });
}

const checks = ['format', 'js', 'types'];

/**
 * Each fixture's marker on its line: "// expect js: <rule>", "// expect types: <code>" or
 * "// expect format: prettier".
 */
function expectation(file) {
  const lines = readFileSync(path.join(root, file), 'utf8').split('\n');
  const marked = lines.flatMap((line, i) => {
    const match = /\/\/ expect (js|types|format): (\S+)$/.exec(line);
    return match ? [{ check: match[1], what: match[2], line: i + 1 }] : [];
  });
  assert.equal(marked.length, 1, `${file} marks one line`);
  return marked[0];
}

const files = readdirSync(path.join(root, fixtures)).filter((name) => name.endsWith('.js'));

test('the fixtures are there: one for each check and each rule the configuration adds', () => {
  const marked = files.map((name) => expectation(`${fixtures}/${name}`));
  assert.deepEqual([...new Set(marked.map(({ check }) => check))].sort(), checks);
  const added = config
    .filter((entry) => entry !== js.configs.recommended && entry.rules)
    .flatMap((entry) => Object.keys(entry.rules ?? {}));
  assert.ok(added.length > 0, 'the configuration adds rules');
  for (const rule of added) {
    assert.ok(
      marked.some(({ check, what }) => check === 'js' && what === rule),
      `a fixture breaks ${rule}`,
    );
  }
});

// Each check loads its tools afresh: the cases run side by side.
describe('the lint', { concurrency: true }, () => {
  for (const name of files) {
    const file = `${fixtures}/${name}`;
    test(`${name} fails its check naming its file and line`, async () => {
      const { check, what, line } = expectation(file);
      const failing = await run(process.execPath, [lint, check, file]);
      assert.equal(failing.status, 1, failing.out);
      const findings = failing.out.split('\n').filter((text) => /^\S+:\d+:\d+: /.test(text));
      assert.equal(findings.length, 1, failing.out);
      assert.match(
        findings[0],
        new RegExp(`^${file.replace(/\./g, '\\.')}:${line}:\\d+: .*\\(${what}\\)$`),
      );
    });
  }

  // So each fixture breaks its own check's rule only.
  for (const check of checks) {
    test(`the fixtures of the other checks pass ${check}`, async () => {
      const others = files
        .map((name) => `${fixtures}/${name}`)
        .filter((file) => expectation(file).check !== check);
      assert.ok(others.length > 0);
      assert.deepEqual(await run(process.execPath, [lint, check, ...others]), {
        status: 0,
        out: '',
      });
    });
  }

  for (const script of ['lint:js', 'lint:types', 'lint:format']) {
    test(`the runtime passes ${script} through its npm script`, async () => {
      const result = await run('npm', ['--prefix', 'runtime', 'run', '--silent', script]);
      assert.deepEqual(result, { status: 0, out: '' });
    });
  }
});
