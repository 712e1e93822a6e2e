// ZIP files written entry by entry, for the cases no ordinary writer makes: sizes that lie, names
// without the UTF-8 flag, entries an archive of the publisher's is rebuilt from.

import { deflateRawSync } from 'node:zlib';

import { crc32 } from '../../../src/archive.js';

/**
 * A ZIP file of the given entries, each stored (method 0, the default) or deflated (8). size,
 * compressed and crc: what the directory declares and holds, when it lies about the data or
 * when the caller has them at hand (one large entry written many times); nameBytes: the name's
 * bytes as written, with no flag of their encoding unless flags says so.
 * @param {{name: string, data?: Uint8Array, method?: number, flags?: number, crc?: number,
 *   nameBytes?: Uint8Array, size?: number, compressed?: Uint8Array}[]} entries
 */
export function makeZip(entries) {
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
    local.writeUInt32LE(entry.size ?? data.length, 22);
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
