import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { deflateRawSync } from 'node:zlib';

import { MAX_ARCHIVE_SIZE, MAX_ENTRY_SIZE, MAX_READING, crc32, readZip } from '../src/archive.js';
import { RuntimeError } from '../src/errors.js';

// skin.zip was written by python's zipfile: two "Skin/" folder entries, a deflated file with a
// UTF-8 name, a third "Skin/", a stored file of the bytes 0..255, and a deflated text at the
// root, as the publisher lays its archive out.
const pythonArchive = readFileSync(new URL('./fixtures/skin.zip', import.meta.url));

/**
 * A ZIP file of the given entries, for the cases no ordinary writer makes.
 * @param {{name: string, data?: Uint8Array, method?: number, flags?: number, crc?: number,
 *   nameBytes?: Uint8Array}[]} entries
 */
function makeZip(entries) {
  // size and compressed: what the directory declares, when it lies about the data.
  const locals = [];
  const directory = [];
  let offset = 0;
  for (const entry of entries) {
    const data = entry.data ?? new Uint8Array();
    const stored = entry.compressed ?? (entry.method === 8 ? deflateRawSync(data) : data);
    const name = entry.nameBytes ?? new TextEncoder().encode(entry.name);
    const crc = entry.crc ?? crc32(data);
    const local = Buffer.alloc(30 + name.length);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4);
    local.writeUInt16LE(entry.flags ?? 0, 6);
    local.writeUInt16LE(entry.method ?? 0, 8);
    local.writeUInt32LE(crc, 14);
    local.writeUInt32LE(stored.length, 18);
    local.writeUInt32LE(data.length, 22);
    local.writeUInt16LE(name.length, 26);
    local.set(name, 30);
    const central = Buffer.alloc(46 + name.length);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(20, 4);
    central.writeUInt16LE(20, 6);
    central.writeUInt16LE(entry.flags ?? 0, 8);
    central.writeUInt16LE(entry.method ?? 0, 10);
    central.writeUInt32LE(crc, 16);
    central.writeUInt32LE(stored.length, 20);
    central.writeUInt32LE(entry.size ?? data.length, 24);
    central.writeUInt16LE(name.length, 28);
    central.writeUInt32LE(offset, 42);
    central.set(name, 46);
    locals.push(local, stored);
    directory.push(central);
    offset += local.length + stored.length;
  }
  const size = directory.reduce((sum, part) => sum + part.length, 0);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(entries.length, 8);
  end.writeUInt16LE(entries.length, 10);
  end.writeUInt32LE(size, 12);
  end.writeUInt32LE(offset, 16);
  return new Uint8Array(Buffer.concat([...locals, ...directory, end]));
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

test('an entry whose size is not the declared one is refused, a bomb before it is unpacked', async (t) => {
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
      'deflated, one byte beyond the limit',
      { name: 'a.gif', method: 8, data: beyond },
      0,
      tooLarge,
    ],
    ['stored, one byte beyond the limit', { name: 'a.gif', data: beyond }, 0, tooLarge],
  ];
  for (const [name, entry, mostRead, message] of cases) {
    await t.test(name, async () => {
      const archive = await readZip(makeZip([entry]));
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

test('an archive that could unpack to more than it holds is refused when opened', async (t) => {
  const data = new TextEncoder().encode('a picture, say '.repeat(20));
  // The second directory entry names the first entry's local header: one stored file read
  // under two names, as often as the directory repeats it.
  const shared = makeZip([
    { name: 'Skin/a.gif', data, method: 8 },
    { name: 'Skin/b.gif', data, method: 8 },
  ]);
  const directory = viewOf(shared).getUint32(shared.length - 22 + 16, true);
  viewOf(shared).setUint32(directory + 46 + 'Skin/a.gif'.length + 42, 0, true);
  // Each file within the entry limit, together past the archive's.
  const count = Math.floor(MAX_ARCHIVE_SIZE / MAX_ENTRY_SIZE) + 1;
  const many = makeZip(
    Array.from({ length: count }, (_, i) => ({
      name: `Skin/${i}.gif`,
      data,
      method: 8,
      size: MAX_ENTRY_SIZE,
    })),
  );
  const cases = [
    [
      'two entries sharing one local header',
      shared,
      /Skin\/a\.gif and Skin\/b\.gif share their data/,
    ],
    [
      'declared sizes summing past the budget',
      many,
      new RegExp(`too large for this viewer: its files unpack to ${count * MAX_ENTRY_SIZE} bytes`),
    ],
  ];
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
  // Just within the budget still opens.
  const within = makeZip(
    Array.from({ length: count - 1 }, (_, i) => ({ name: `Skin/${i}.gif`, data, method: 8 })),
  );
  assert.equal((await readZip(within)).names().length, count - 1);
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
