import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

import { RuntimeError } from '../src/errors.js';
import { parseScramblerTables } from '../src/scramble.js';

const shippedTables = fileURLToPath(
  new URL('../../resources/program/resource/scrambler.txt', import.meta.url),
);
const numbers = (count, from = 0) => Array.from({ length: count }, (_, i) => from + i).join(' ');

test('the shipped scrambler tables parse: a permutation of 0..25 and 26 key bytes', () => {
  const tables = parseScramblerTables(readFileSync(shippedTables, 'latin1'));
  assert.deepEqual([...tables.permutation].sort((a, b) => a - b), [...Array(26).keys()]);
  assert.equal(tables.key.length, 26);
  assert.ok(tables.key.every((byte) => byte >= 0 && byte <= 255));
});

test('scrambler tables the program would refuse are refused', async (t) => {
  const good = { permutation: `permutation ${numbers(26)}`, key: `key ${numbers(26, 200)}` };
  const cases = [
    ['no key line', good.permutation],
    ['no permutation line', good.key],
    ['a line repeated', `${good.permutation}\n${good.key}\n${good.key}`],
    ['an unknown line', `${good.permutation}\n${good.key}\nsalt 1`],
    ['25 numbers', `permutation ${numbers(25)}\n${good.key}`],
    ['27 numbers', `${good.permutation}\nkey ${numbers(27)}`],
    ['a key byte above 255', `${good.permutation}\nkey ${numbers(26, 231)}`],
    ['a position above 25', `permutation ${numbers(26, 1)}\n${good.key}`],
    ['a repeated position', `permutation 0 0 ${numbers(24, 2)}\n${good.key}`],
    ['a signed number', `permutation +0 ${numbers(25, 1)}\n${good.key}`],
    ['a number of four digits', `${good.permutation}\nkey 0001 ${numbers(25)}`],
  ];
  for (const [name, text] of cases) {
    await t.test(name, () => assert.throws(() => parseScramblerTables(text), RuntimeError));
  }
  await t.test('CR LF line ends and blank lines are fine', () => {
    const tables = parseScramblerTables(`\r\n${good.permutation}\r\n\r\n${good.key}\r\n`);
    assert.equal(tables.key[25], 225);
  });
});
