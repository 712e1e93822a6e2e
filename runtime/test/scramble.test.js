import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

import { RuntimeError } from '../src/errors.js';
import { needsUnscramble, parseScramblerTables, unscramble } from '../src/scramble.js';

const shippedTables = fileURLToPath(
  new URL('../../resources/program/resource/scrambler.txt', import.meta.url),
);
const numbers = (count, from = 0) => Array.from({ length: count }, (_, i) => from + i).join(' ');

test('the shipped scrambler tables parse: a permutation of 0..25 and 26 key bytes', () => {
  const tables = parseScramblerTables(readFileSync(shippedTables, 'latin1'));
  assert.deepEqual(
    [...tables.permutation].sort((a, b) => a - b),
    [...Array(26).keys()],
  );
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

// scrambled.json holds, for each length, the bytes (i * 37 + 11) mod 256 (i from 0) as the
// program's CImageScrambler scrambles them: a throw-away C++ program that Parse()d
// resources/program/resource/scrambler.txt and called Scramble() on each input, linked with
// publish/CImageScrambler.cpp. Lengths 1 and 26 are only combined with the key, 27 and 52 have
// their first block permuted, 53 and 79 their first two.
const scrambled = JSON.parse(
  readFileSync(new URL('./fixtures/scrambled.json', import.meta.url), 'utf8'),
);
const fromHex = (hex) => Uint8Array.from(hex.match(/../g), (byte) => parseInt(byte, 16));

test('a picture scrambled by the program comes back byte for byte', async (t) => {
  const tables = parseScramblerTables(readFileSync(shippedTables, 'latin1'));
  for (const [length, hex] of Object.entries(scrambled)) {
    await t.test(`${length} bytes`, () => {
      const expected = Uint8Array.from({ length: Number(length) }, (_, i) => (i * 37 + 11) % 256);
      const input = fromHex(hex);
      assert.deepEqual(unscramble(input, tables), expected);
      assert.deepEqual(input, fromHex(hex), 'the scrambled bytes are left as they were');
    });
  }
  await t.test('nothing', () =>
    assert.deepEqual(unscramble(new Uint8Array(), tables), new Uint8Array()),
  );
});

test('which scene pictures are unscrambled: a scrambled name, or no picture signature', async (t) => {
  const jpeg = Uint8Array.of(0xff, 0xd8, 0xff, 0xe0, 0, 0x10);
  const png = Uint8Array.of(0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0);
  const gif = new TextEncoder().encode('GIF89a...');
  const bmp = new TextEncoder().encode('BM....');
  const other = fromHex(scrambled['53']);
  const cases = [
    ['Scene/hall.jp1', other, true],
    ['Scene/HALL.PN1', png, true],
    ['Scene/a.gi1?v=2', gif, true],
    ['Scene/hall.jpg', jpeg, false],
    ['Scene/hall.png', png, false],
    ['Scene/hall.gif', gif, false],
    ['Scene/hall.bmp', bmp, false],
    // Encrypt keeps a .jpeg scene's name and scrambles it all the same.
    ['Scene/hall.jpeg', other, true],
    ['Scene/hall.jpeg', jpeg, false],
    ['Scene/short.jpg', Uint8Array.of(0xff, 0xd8), true],
    ['Scene/empty.jpg', new Uint8Array(), true],
  ];
  for (const [name, bytes, expected] of cases) {
    await t.test(`${name} (${bytes.length} bytes)`, () =>
      assert.equal(needsUnscramble(name, bytes), expected),
    );
  }
});
