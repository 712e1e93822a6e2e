// The runtime's lint (tools/lint.mjs, run by `npm run lint:js` and `lint:types`): each fixture
// of tests/fixtures/lint/js/ fails the check its marker names, on the marked line and with the
// rule or error code the marker gives, and passes the other check; the runtime itself passes
// both, through the npm scripts the tree's lint calls.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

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

/** Each fixture's marker: "// expect js: <rule>" or "// expect types: <code>" on its line. */
function expectation(file) {
  const lines = readFileSync(path.join(root, file), 'utf8').split('\n');
  const marked = lines.flatMap((line, i) => {
    const match = /\/\/ expect (js|types): (\S+)$/.exec(line);
    return match ? [{ check: match[1], what: match[2], line: i + 1 }] : [];
  });
  assert.equal(marked.length, 1, `${file} marks one line`);
  return marked[0];
}

const files = readdirSync(path.join(root, fixtures)).filter((name) => name.endsWith('.js'));

test('the fixtures are there: one for each check', () => {
  const checks = files.map((name) => expectation(`${fixtures}/${name}`).check).sort();
  assert.deepEqual(checks, ['js', 'types']);
});

// Each check loads its tools afresh: the cases run side by side.
describe('the lint', { concurrency: true }, () => {
  for (const name of files) {
    const file = `${fixtures}/${name}`;
    test(`${name} fails its check naming its file and line, and passes the other`, async () => {
      const { check, what, line } = expectation(file);
      const failing = await run(process.execPath, [lint, check, file]);
      assert.equal(failing.status, 1, failing.out);
      const findings = failing.out.split('\n').filter((text) => /^\S+:\d+:\d+: /.test(text));
      assert.equal(findings.length, 1, failing.out);
      assert.match(
        findings[0],
        new RegExp(`^${file.replace(/\./g, '\\.')}:${line}:\\d+: .*\\(${what}\\)$`),
      );
      const other = await run(process.execPath, [lint, check === 'js' ? 'types' : 'js', file]);
      assert.deepEqual(other, { status: 0, out: '' });
    });
  }

  for (const script of ['lint:js', 'lint:types']) {
    test(`the runtime passes ${script} through its npm script`, async () => {
      const result = await run('npm', ['--prefix', 'runtime', 'run', '--silent', script]);
      assert.deepEqual(result, { status: 0, out: '' });
    });
  }
});
