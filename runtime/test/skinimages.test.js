// The skin's pictures when reading one fails: bad input (the archive's RuntimeError) is a
// missing picture and nothing more; any other fault is a slip of the runtime's own, said on the
// console, and the picture still counts as missing so the skin settles.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { RuntimeError } from '../src/errors.js';
import { ArchiveImages } from '../src/skin/images.js';

test('a picture that cannot be read is missing; only a fault of our own is said on the console', async (t) => {
  const cases = [
    [
      'a damaged entry',
      new RuntimeError('The skin archive is damaged: a.gif fails its checksum.'),
      0,
    ],
    ['a slip of the code', new TypeError('x is not a function'), 1],
  ];
  for (const [name, error, logged] of cases) {
    await t.test(name, async () => {
      const images = new ArchiveImages({
        has: () => true,
        bytes: async () => {
          throw error;
        },
      });
      const said = [];
      const real = console.error;
      console.error = (...args) => said.push(args);
      try {
        assert.equal(await images.load('Skin/a.gif'), null);
        await images.settled();
      } finally {
        console.error = real;
      }
      assert.deepEqual(said, logged ? [[error]] : []);
    });
  }
});
