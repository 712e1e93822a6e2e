import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { randomBytes } from 'node:crypto';
import { deflateRawSync } from 'node:zlib';

import {
  MAX_ARCHIVE_SIZE,
  MAX_ENTRY_SIZE,
  MAX_EXPANSION,
  MAX_READING,
  crc32,
  readZip,
} from '../src/archive.js';
import { RuntimeError } from '../src/errors.js';
import { encodeBmp } from './browser/support/pictures.mjs';
import { makeZip } from './browser/support/zip.mjs';

// skin.zip was written by python's zipfile: two "Skin/" folder entries, a deflated file with a
// UTF-8 name, a third "Skin/", a stored file of the bytes 0..255, and a deflated text at the
// root, as the publisher lays its archive out.
const pythonArchive = readFileSync(new URL('./fixtures/skin.zip', import.meta.url));

// The cases that build archives of tens of MiB are titled "large: ": npm test and the file's own
// ctest test (BV_LARGE_CASES=skip) leave them to runtime.archive_large, which runs only them.
function skippedAsLarge(t) {
  if (process.env.BV_LARGE_CASES !== 'skip') return false;
  t.skip('a large case: runtime.archive_large runs it');
  return true;
}

function viewOf(bytes) {
  return new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
}

test('an archive of another writer reads: folders left out, stored and deflated files, UTF-8 names', async () => {
  const { buffer, byteOffset, byteLength } = pythonArchive;
  const archive = await readZip(buffer.slice(byteOffset, byteOffset + byteLength));
  assert.deepEqual(archive.names(), ['Skin/Knopf über.txt', 'Skin/stored.bin', 'Config_tour.txt']);
  assert.equal(await archive.text('Skin/Knopf über.txt'), 'ein Knopf\n'.repeat(20));
  assert.deepEqual(
    await archive.bytes('Skin/stored.bin'),
    Uint8Array.from({ length: 256 }, (_, i) => i),
  );
  assert.equal(await archive.text('Config_tour.txt'), 'scene.num = 0\r\niniversion = 1.25\r\n');
});

test('names are found whatever their letter case and whichever slash they use', async () => {
  const archive = await readZip(pythonArchive);
  for (const name of ['skin/STORED.BIN', 'Skin\\stored.bin', 'SKIN\\Knopf über.txt']) {
    assert.ok(archive.has(name), name);
  }
  assert.equal(archive.has('Skin/'), false, 'a folder is no file');
  assert.equal(archive.has('stored.bin'), false, 'a file is found under its folder only');
  assert.equal((await archive.bytes('skin\\STORED.bin')).length, 256);
  await assert.rejects(archive.bytes('Skin/missing.gif'), RuntimeError);
});

test('a name without the UTF-8 flag is read in code page 437', async () => {
  const archive = await readZip(
    makeZip([{ name: '', nameBytes: Uint8Array.of(0x4b, 0x81, 0x82, 0xe1) }]),
  );
  assert.deepEqual(archive.names(), ['Küéß']);
});

test('a name written twice: the later entry counts', async () => {
  const text = (s) => new TextEncoder().encode(s);
  const archive = await readZip(
    makeZip([
      { name: 'Skin/a.txt', data: text('first'), method: 8 },
      { name: 'skin/A.txt', data: text('second'), method: 8 },
    ]),
  );
  assert.equal(archive.names().length, 1);
  assert.equal(await archive.text('Skin/a.txt'), 'second');
});

test('a damaged archive is refused with a message, never read as something else', async (t) => {
  const data = new TextEncoder().encode('a picture, say '.repeat(20));
  const good = makeZip([
    { name: 'Skin/a.gif', data, method: 8 },
    { name: 'Config_tour.txt', data, method: 0 },
  ]);
  const directoryStart = good.length - 22 - (46 + 10) - (46 + 15);
  const refusedAtOpen = [
    ['no bytes at all', new Uint8Array()],
    ['no ZIP file', new TextEncoder().encode('<html>404 Not Found</html>')],
    ['the end cut off', good.subarray(0, good.length - 10)],
    [
      'the directory cut',
      Uint8Array.of(...good.subarray(0, directoryStart + 30), ...good.subarray(good.length - 22)),
    ],
    [
      // The directory declares more data than lies before it: reading it would take the
      // directory's own bytes for the entry's.
      'an entry whose data runs into the directory',
      (() => {
        const bytes = makeZip([{ name: 'a.gif', data }]);
        const directory = viewOf(bytes).getUint32(bytes.length - 22 + 16, true);
        viewOf(bytes).setUint32(directory + 20, data.length + 40, true);
        return bytes;
      })(),
    ],
    ['an encrypted entry', makeZip([{ name: 'a.gif', data, flags: 1 }])],
    ['another compression', makeZip([{ name: 'a.gif', data, method: 12 }])],
  ];
  for (const [name, bytes] of refusedAtOpen) {
    await t.test(name, () => assert.rejects(readZip(bytes), RuntimeError));
  }
  const refusedAtRead = [
    [
      'a deflated file whose checksum fails',
      makeZip([{ name: 'a.gif', data, method: 8, crc: 1234 }]),
    ],
    ['a stored file whose checksum fails', makeZip([{ name: 'a.gif', data, crc: 1234 }])],
    [
      'deflated data that is no deflate',
      (() => {
        const bytes = makeZip([{ name: 'a.gif', data, method: 8 }]);
        bytes.fill(0xff, 35, 45);
        return bytes;
      })(),
    ],
  ];
  for (const [name, bytes] of refusedAtRead) {
    await t.test(name, async () => {
      const archive = await readZip(bytes);
      await assert.rejects(archive.bytes('a.gif'), RuntimeError);
    });
  }
});

/**
 * Runs fn with DecompressionStream's output counted on its way to the reader, the number of
 * bytes the archive reader took from the decompressor.
 */
async function countingUnpacked(fn) {
  const Real = globalThis.DecompressionStream;
  const counted = { bytes: 0 };
  globalThis.DecompressionStream = class {
    constructor(format) {
      const real = new Real(format);
      this.writable = real.writable;
      const source = real.readable.getReader();
      this.readable = new ReadableStream(
        {
          async pull(controller) {
            const { done, value } = await source.read();
            if (done) controller.close();
            else {
              counted.bytes += value.length;
              controller.enqueue(value);
            }
          },
          cancel(reason) {
            return source.cancel(reason);
          },
        },
        { highWaterMark: 0 },
      );
    }
  };
  try {
    await fn();
  } finally {
    globalThis.DecompressionStream = Real;
  }
  return counted.bytes;
}

test('large: an entry whose size is not the declared one is refused, a bomb before it is unpacked', async (t) => {
  if (skippedAsLarge(t)) return;
  const zeros = new Uint8Array(32 * 1024 * 1024);
  const text = new TextEncoder().encode('a line of a skin text\r\n'.repeat(200));
  // Data that really unpacks to one byte beyond the limit, with its true size and checksum:
  // only the limit refuses it, before anything is unpacked.
  const beyond = new Uint8Array(MAX_ENTRY_SIZE + 1);
  const tooLarge = `The skin archive's a.gif is too large for this viewer (${beyond.length} bytes).`;
  const cases = [
    // 32 MiB of zeros deflate to about 32 KB; the directory says 1000 bytes.
    [
      'unpacking to more than declared',
      { name: 'a.gif', method: 8, data: zeros, size: 1000, crc: crc32(zeros) },
      4 * 1024 * 1024,
    ],
    [
      'unpacking to less than declared',
      { name: 'a.gif', method: 8, data: text, size: text.length + 100 },
      Infinity,
    ],
    [
      // Beside stored noise long enough that the archive's own bounds admit what it declares.
      'deflated, one byte beyond the limit',
      [
        { name: 'noise.bin', data: randomBytes(MAX_ENTRY_SIZE / 16) },
        { name: 'a.gif', method: 8, data: beyond },
      ],
      0,
      tooLarge,
    ],
    ['stored, one byte beyond the limit', { name: 'a.gif', data: beyond }, 0, tooLarge],
  ];
  for (const [name, entry, mostRead, message] of cases) {
    await t.test(name, async () => {
      const archive = await readZip(makeZip([entry].flat()));
      let error = null;
      const read = await countingUnpacked(() =>
        archive.bytes('a.gif').catch((e) => {
          error = e;
        }),
      );
      assert.ok(error instanceof RuntimeError, `refused with a message, not ${error}`);
      if (message) assert.equal(error.message, message);
      else assert.match(error.message, /a\.gif/, 'the message names the entry');
      assert.ok(read <= mostRead, `${read} bytes unpacked`);
    });
  }
  const fine = await readZip(makeZip([{ name: 'z.bin', method: 8, data: zeros }]));
  assert.equal(
    (await fine.bytes('z.bin')).length,
    zeros.length,
    'an honest large entry still reads',
  );
});

test('large: an archive that could unpack to more than it holds is refused when opened', async (t) => {
  if (skippedAsLarge(t)) return;
  const data = new TextEncoder().encode('a picture, say '.repeat(20));
  // The second directory entry names the first entry's local header: one stored file read
  // under two names, as often as the directory repeats it.
  const shared = makeZip([
    { name: 'Skin/a.gif', data, method: 8 },
    { name: 'Skin/b.gif', data, method: 8 },
  ]);
  const directory = viewOf(shared).getUint32(shared.length - 22 + 16, true);
  viewOf(shared).setUint32(directory + 46 + 'Skin/a.gif'.length + 42, 0, true);
  // Valid entries of 64 MiB - 1 of zeros, each deflated to about 64 KB: fifteen declare 959 MiB
  // in an archive of about 1 MB, each file within the entry limit and the sum within 1 GiB.
  const zeros = new Uint8Array(MAX_ENTRY_SIZE - 1);
  const bomb = { data: zeros, compressed: deflateRawSync(zeros), crc: crc32(zeros), method: 8 };
  const fifteen = makeZip(
    Array.from({ length: 15 }, (_, i) => ({ ...bomb, name: `Skin/${i}.bmp` })),
  );
  // Past 1 GiB in all, in an archive long enough that its length admits what it declares.
  const padding = new Uint8Array(60 * 1024 * 1024);
  const past = makeZip([
    { name: 'Skin/padding.bin', data: padding },
    ...Array.from({ length: 16 }, (_, i) => ({
      name: `Skin/${i}.gif`,
      data,
      method: 8,
      size: MAX_ENTRY_SIZE,
    })),
  ]);
  const pastDeclared = padding.length + 16 * MAX_ENTRY_SIZE;
  assert.ok(pastDeclared > MAX_ARCHIVE_SIZE && pastDeclared < MAX_EXPANSION * past.length);
  const cases = [
    [
      'two entries sharing one local header',
      shared,
      /Skin\/a\.gif and Skin\/b\.gif share their data/,
    ],
    [
      'an archive of about 1 MB declaring 15 entries of 64 MiB - 1',
      fifteen,
      new RegExp(
        `^The skin archive is too large for this viewer: its files unpack to ${15 * zeros.length} ` +
          `bytes, more than ${MAX_EXPANSION} times its own ${fifteen.length}\\.$`,
      ),
    ],
    [
      'declared sizes summing past 1 GiB',
      past,
      new RegExp(`too large for this viewer: its files unpack to ${pastDeclared} bytes\\.$`),
    ],
  ];
  assert.ok(fifteen.length < 1.1 * 1024 * 1024, `${fifteen.length} bytes`);
  for (const [name, bytes, message] of cases) {
    await t.test(name, async () => {
      const error = await readZip(bytes).then(
        () => null,
        (e) => e,
      );
      assert.ok(error instanceof RuntimeError, `refused with a message, not ${error}`);
      assert.match(error.message, message);
    });
  }
});

test('what an archive may declare: 64 MiB whatever its length, else 20 times it, never past 1 GiB', async (t) => {
  // Only the central directory's sizes are read when an archive opens: each file here holds a
  // few bytes and declares what the row needs, so nothing of what is declared is unpacked. The
  // bounds are written out, not taken from the reader, so a changed rule fails a row.
  const MiB = 2 ** 20;
  const small = new TextEncoder().encode('a picture, say');
  /** An archive of `padding` stored bytes and files declaring `sizes`. */
  const declaring = (padding, sizes) =>
    makeZip([
      ...(padding > 0 ? [{ name: 'Skin/padding.bin', data: new Uint8Array(padding) }] : []),
      ...sizes.map((size, i) => ({ name: `Skin/${i}.gif`, data: small, method: 8, size })),
    ]);
  /** Splits a total into sizes of at most 64 MiB each. */
  const split = (total) => {
    const sizes = [];
    for (let left = total; left > 0; left -= Math.min(left, 64 * MiB))
      sizes.push(Math.min(left, 64 * MiB));
    return sizes;
  };
  // 20 times an archive of 4 MiB and more is past the free 64 MiB. The archive's length does not
  // depend on the sizes it declares: measured once, then declared to the byte.
  const padding = 4 * MiB;
  const length = declaring(padding, split(80 * MiB)).length;
  const twenty = split(20 * length - padding);
  // A gigabyte is 20 times an archive of 51.2 MiB: one of 54 MiB is long enough for it.
  const longPadding = 54 * MiB;
  const rows = [
    ['64 MiB declared in a small archive', declaring(0, split(64 * MiB)), true],
    ['64 MiB and one byte declared in a small archive', declaring(0, split(64 * MiB + 1)), false],
    ['20 times its own length', declaring(padding, twenty), true],
    ['the same files in an archive one byte shorter', declaring(padding - 1, twenty), false],
    ['1 GiB in an archive long enough', declaring(longPadding, split(2 ** 30 - longPadding)), true],
    [
      '1 GiB and one byte in an archive long enough',
      declaring(longPadding, split(2 ** 30 + 1 - longPadding)),
      false,
    ],
  ];
  assert.equal(declaring(padding, twenty).length, length, 'the length is as measured');
  for (const [name, bytes, opens] of rows) {
    await t.test(name, async () => {
      const opened = await readZip(bytes).then(
        (archive) => archive,
        (e) => e,
      );
      if (opens) assert.ok(!(opened instanceof Error), String(opened));
      else {
        assert.ok(opened instanceof RuntimeError, `refused with a message, not ${opened}`);
        assert.match(opened.message, /too large for this viewer/);
      }
    });
  }
});

/** A JPEG's head and noise after it: what a photograph's entropy-coded data deflates like. */
function jpegLike(length) {
  const bytes = randomBytes(length);
  bytes.set([0xff, 0xd8, 0xff, 0xe0, 0, 16, 0x4a, 0x46, 0x49, 0x46, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0]);
  bytes.set([0xff, 0xd9], length - 2);
  return bytes;
}

test('large: the archives real tours have still read whole', async (t) => {
  if (skippedAsLarge(t)) return;
  // The publisher's layout: a "Skin/" folder entry before each skin file, the thumbnails and the
  // configuration text at the root, every file deflated.
  const skin = (files) =>
    files.flatMap(([name, data]) => [{ name: 'Skin/' }, { name, data, method: 8 }]);
  const lines = Array.from(
    { length: 2000 },
    (_, i) =>
      `s${i}.name = Room ${i}\r\ns${i}.img = Scene/s${i}.jpg\r\ns${i}.nailimg = s${i}$nail$.jpg\r\n` +
      `s${i}.type = sphere\r\ns${i}.pan = 0\r\ns${i}.tilt = 0\r\ns${i}.fov = 90\r\n`,
  );
  const tour2000 = [
    // Three screen-sized photographs (3000 x 2000 at quality 95 of a detailed picture).
    ...skin(['back', 'panel', 'logo'].map((name) => [`Skin/${name}.jpg`, jpegLike(4_500_000)])),
    // A 160 x 120 thumbnail a scene, at quality 75.
    ...Array.from({ length: 2000 }, (_, i) => ({
      name: `s${i}$nail$.jpg`,
      data: jpegLike(6000),
      method: 8,
    })),
    {
      name: 'Config_tour.txt',
      data: new TextEncoder().encode(`scene.num = 2000\r\n${lines.join('')}`),
      method: 8,
    },
  ];
  // Ten flat-colour 1920 x 1080 BMP pictures: 59 MiB deflated about a thousand to one, beyond
  // any bound of length an archive can have; only the floor of what any archive may declare
  // lets them read.
  const bmps = skin(
    Array.from({ length: 10 }, (_, i) => {
      const rgb = Buffer.alloc(1920 * 1080 * 3, Buffer.from([i * 20, 128, 255 - i * 20]));
      return [`Skin/flat${i}.bmp`, encodeBmp({ width: 1920, height: 1080, rgb })];
    }),
  );
  const cases = [
    ['a 2,000-scene tour with a skin of three photographs', tour2000, 1],
    ['a skin of ten flat-colour 1920 x 1080 BMP pictures', bmps, MAX_EXPANSION],
  ];
  for (const [name, entries, leastExpansion] of cases) {
    await t.test(name, async () => {
      const bytes = makeZip(entries);
      const files = entries.filter((entry) => entry.data);
      const declared = files.reduce((sum, entry) => sum + entry.data.length, 0);
      t.diagnostic(`${bytes.length} bytes declaring ${declared}`);
      assert.ok(declared > leastExpansion * bytes.length, 'the case is as it says');
      const archive = await readZip(bytes);
      assert.deepEqual(
        archive.names(),
        files.map((entry) => entry.name),
      );
      for (const { name: file, data } of files) {
        assert.ok(Buffer.from(await archive.bytes(file)).equals(data), file);
      }
    });
  }
});

test('files asked for all at once are unpacked a few at a time, each whole', async () => {
  const files = Array.from({ length: 12 }, (_, i) =>
    new TextEncoder().encode(`thumbnail ${i} `.repeat(5000)),
  );
  const archive = await readZip(
    makeZip(files.map((data, i) => ({ name: `nail${i}.jpg`, data, method: 8 }))),
  );
  const Real = globalThis.DecompressionStream;
  let open = 0;
  let most = 0;
  globalThis.DecompressionStream = class {
    constructor(format) {
      const real = new Real(format);
      open += 1;
      most = Math.max(most, open);
      this.writable = real.writable;
      const source = real.readable.getReader();
      this.readable = new ReadableStream({
        async pull(controller) {
          const { done, value } = await source.read();
          if (done) {
            open -= 1;
            controller.close();
          } else controller.enqueue(value);
        },
      });
    }
  };
  let read;
  try {
    read = await Promise.all(files.map((_, i) => archive.bytes(`nail${i}.jpg`)));
  } finally {
    globalThis.DecompressionStream = Real;
  }
  assert.deepEqual(read, files);
  assert.equal(most, MAX_READING, `${most} unpacking at once`);
});

test('CRC-32 is the standard one', () => {
  assert.equal(crc32(new TextEncoder().encode('123456789')), 0xcbf43926);
  assert.equal(crc32(new Uint8Array()), 0);
});
