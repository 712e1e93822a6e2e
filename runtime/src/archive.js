// Reads the tour's skin archive: a standard ZIP file of stored and deflated entries (the
// publisher deflates every file; other writers may store some). Only the central directory is
// trusted for names and sizes, as local headers may carry zeros when a data descriptor follows.
//
// `readZip(bytes)` gives a `ZipArchive`: `names()`, `has(name)`, `bytes(name)` (a copy of its
// own) and `text(name)` (UTF-8). Its rules:
// - names are found without regard to ASCII case and with `\` or `/` between folders; names are
//   UTF-8 when the entry's flag says so, else code page 437; a name written twice: the later
//   entry counts;
// - every entry's CRC-32 is checked; an entry declared beyond MAX_ENTRY_SIZE (64 MiB) is
//   refused unread, and one that unpacks to more than its declared size is stopped there;
// - an archive whose entries' data overlap (several directory entries naming one stored file),
//   or whose files declare more than it may (below), is refused when it is opened, before
//   anything is unpacked: either lets a small archive unpack to more than memory holds;
// - at most MAX_READING files are read at once, the others wait their turn, so a reader that
//   asks for every picture at once holds only a few unpacked at a time;
// - a cut or damaged archive, encryption, ZIP64 and methods other than stored and deflated are
//   a `RuntimeError`.
//
// What an archive may declare. Its files together may declare MAX_FREE_SIZE (64 MiB) whatever
// its length; beyond that, at most MAX_EXPANSION (20) times its own length, and never past
// MAX_ARCHIVE_SIZE (1 GiB). The publisher's archives declare 2.8 to 4.8 times their length
// (photographs and thumbnails hardly deflate; the configuration text does), so twenty times
// leaves them four times their room. A small archive declaring hundreds of MiB is a bomb: every
// byte it declares is unpacked on the page's thread and the skin keeps each picture it decoded
// for the tour's life, so 1 MB declaring 959 MiB would freeze the tab for minutes and grow it by
// gigabytes, where refusing it costs the visitor a message.
// Flat colour deflates about a thousand to one, as a bomb does: a skin of flat-colour BMP
// pictures cannot be told from a bomb by its sizes, so it reads while it declares under 64 MiB
// (ten flat 1920 x 1080 BMP pictures, 59 MiB, still read) and is refused beyond. The floor is
// what one entry may declare anyway (MAX_ENTRY_SIZE), so the most a bomb below it gets through
// is one picture of the largest size a skin holds.
//
// Deflated data is handed to the browser's own decompressor wrapped as a one-member gzip
// stream, with the entry's CRC-32 and size as its trailer: "gzip" is the one format every
// DecompressionStream knows (raw deflate came later to some), and the decompressor then checks
// the CRC for us. It is fed in small slices, so a stop comes soon after the output passes the
// entry's size.

import { RuntimeError, quoted } from './errors.js';

const END_OF_DIRECTORY = 0x06054b50;
const DIRECTORY_ENTRY = 0x02014b50;
const LOCAL_HEADER = 0x04034b50;
const END_OF_DIRECTORY_SIZE = 22;
const DIRECTORY_ENTRY_SIZE = 46;
const LOCAL_HEADER_SIZE = 30;
const MAX_COMMENT = 0xffff;
const FLAG_ENCRYPTED = 1 << 0;
const FLAG_UTF8 = 1 << 11;
const STORED = 0;
const DEFLATED = 8;
/** No picture or text of a skin comes near this; a larger entry is taken for a bomb. */
export const MAX_ENTRY_SIZE = 64 * 1024 * 1024;
/**
 * The most the files of one archive may declare together, however long the archive. The
 * publisher's archive holds the skin pictures, one thumbnail a scene and the configuration text:
 * a tour of 2,000 scenes with a skin of three screen-sized photographs declares under 70 MiB.
 * Pictures hardly deflate, so a real archive declaring this much would be a download of about as
 * much before the tour could start.
 */
export const MAX_ARCHIVE_SIZE = 1024 * 1024 * 1024;
/** What the files of an archive of any length may declare together (see the head). */
export const MAX_FREE_SIZE = 64 * 1024 * 1024;
/** Beyond MAX_FREE_SIZE, how many times its own length an archive's files may declare. */
export const MAX_EXPANSION = 20;
/**
 * How many files are read (unpacked) at once; the others wait their turn. Unpacking runs on the
 * page's thread, so more at once would finish none sooner, only hold more in memory.
 */
export const MAX_READING = 2;
// Deflated data is fed in slices this long, so what one slice can unpack to (at most about a
// thousand times its length) is all that is held beyond the declared size before we stop.
const INFLATE_SLICE = 4096;

// Code page 437, the names' encoding when an entry lacks the UTF-8 flag: bytes 0x80..0xFF.
const CP437_HIGH =
  'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
  'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';

/**
 * @typedef {object} ZipEntry
 * @property {string} name the name as written, "/" between folders
 * @property {number} method 0 stored, 8 deflated
 * @property {number} flags
 * @property {number} crc CRC-32 of the contents
 * @property {number} compressedSize
 * @property {number} size
 * @property {number} localOffset where the entry's local header begins
 * @property {number} dataStart where its data begins, behind the local header
 */

/**
 * The key a name is found under: "\" and "/" alike, ASCII letters without regard to case.
 * @param {string} name
 */
function keyOf(name) {
  return name.replace(/\\/g, '/').replace(/[A-Z]/g, (c) => c.toLowerCase());
}

/** @param {string} what */
function damaged(what) {
  return new RuntimeError(`The skin archive is damaged: ${what}.`);
}

export class ZipArchive {
  /**
   * @param {Uint8Array} bytes the whole archive
   * @param {ZipEntry[]} entries its file entries in directory order (folders left out)
   */
  constructor(bytes, entries) {
    this._bytes = bytes;
    this._reading = 0;
    /** @type {(() => void)[]} the reads waiting for their turn */
    this._waiting = [];
    /** @type {Map<string, ZipEntry>} */
    this._entries = new Map();
    // A name written twice: the later entry counts, as a later write replaces an earlier.
    for (const entry of entries) {
      this._entries.delete(keyOf(entry.name));
      this._entries.set(keyOf(entry.name), entry);
    }
  }

  /** @returns {string[]} the file names, folders left out */
  names() {
    return [...this._entries.values()].map((entry) => entry.name);
  }

  /** @param {string} name @returns {boolean} */
  has(name) {
    return this._entries.has(keyOf(name));
  }

  /**
   * @param {string} name
   * @returns {Promise<Uint8Array<ArrayBuffer>>} a copy of its own
   * @throws {RuntimeError} when there is no such file or its data is damaged
   */
  async bytes(name) {
    const entry = this._entries.get(keyOf(name));
    if (!entry) throw new RuntimeError(`The skin archive holds no file ${quoted(name)}.`);
    if (entry.size > MAX_ENTRY_SIZE) {
      throw new RuntimeError(
        `The skin archive's ${quoted(name)} is too large for this viewer (${entry.size} bytes).`,
      );
    }
    const data = this._bytes.subarray(entry.dataStart, entry.dataStart + entry.compressedSize);
    const contents = await this._inTurn(() =>
      entry.method === STORED ? data.slice() : inflate(data, entry.crc, entry.size, name),
    );
    if (contents.length !== entry.size)
      throw damaged(`${quoted(name)} is not ${entry.size} bytes long`);
    if (entry.method === STORED && crc32(contents) !== entry.crc) {
      throw damaged(`${quoted(name)} fails its checksum`);
    }
    return contents;
  }

  /**
   * The file as UTF-8 text (invalid sequences replaced).
   * @param {string} name
   * @returns {Promise<string>}
   */
  async text(name) {
    return new TextDecoder('utf-8').decode(await this.bytes(name));
  }

  /**
   * Runs a read once fewer than MAX_READING others run; a read that ends hands its turn on to
   * the longest waiting.
   * @template T @param {() => T|Promise<T>} read @returns {Promise<T>}
   */
  async _inTurn(read) {
    if (this._reading < MAX_READING) this._reading += 1;
    else await new Promise((resolve) => this._waiting.push(() => resolve(undefined)));
    try {
      return await read();
    } finally {
      const next = this._waiting.shift();
      if (next) next();
      else this._reading -= 1;
    }
  }
}

/**
 * Reads an archive's directory; the entries' data is read when asked for.
 * @param {ArrayBuffer|Uint8Array} data
 * @returns {Promise<ZipArchive>}
 * @throws {RuntimeError} when the directory is missing, cut or inconsistent, or an entry uses a
 *   method or feature the reader lacks (encryption, ZIP64, compression other than deflate)
 */
export async function readZip(data) {
  const bytes = data instanceof Uint8Array ? data : new Uint8Array(data);
  const view = viewOf(bytes);
  const end = findEndOfDirectory(bytes, view);
  const count = view.getUint16(end + 10, true);
  const size = view.getUint32(end + 12, true);
  const offset = view.getUint32(end + 16, true);
  if (count === 0xffff || size === 0xffffffff || offset === 0xffffffff) {
    throw new RuntimeError('The skin archive is too large for this viewer (ZIP64).');
  }
  if (offset + size > end) throw damaged('its directory is cut short');

  /** @type {ZipEntry[]} */
  const entries = [];
  let at = offset;
  for (let i = 0; i < count; i++) {
    if (at + DIRECTORY_ENTRY_SIZE > offset + size || view.getUint32(at, true) !== DIRECTORY_ENTRY) {
      throw damaged('its directory is cut short');
    }
    const flags = view.getUint16(at + 8, true);
    const method = view.getUint16(at + 10, true);
    const nameLength = view.getUint16(at + 28, true);
    const extraLength = view.getUint16(at + 30, true);
    const commentLength = view.getUint16(at + 32, true);
    const next = at + DIRECTORY_ENTRY_SIZE + nameLength + extraLength + commentLength;
    if (next > offset + size) throw damaged('its directory is cut short');
    const nameBytes = bytes.subarray(
      at + DIRECTORY_ENTRY_SIZE,
      at + DIRECTORY_ENTRY_SIZE + nameLength,
    );
    const name = flags & FLAG_UTF8 ? new TextDecoder('utf-8').decode(nameBytes) : cp437(nameBytes);
    const entry = {
      name,
      method,
      dataStart: 0,
      flags,
      crc: view.getUint32(at + 16, true),
      compressedSize: view.getUint32(at + 20, true),
      size: view.getUint32(at + 24, true),
      localOffset: view.getUint32(at + 42, true),
    };
    at = next;
    // Folder entries (the publisher repeats "Skin/" before every file) hold nothing to read.
    if (/[\\/]$/.test(name)) continue;
    if (flags & FLAG_ENCRYPTED)
      throw new RuntimeError(`The skin archive's ${quoted(name)} is encrypted.`);
    if (method !== STORED && method !== DEFLATED) {
      throw new RuntimeError(
        `The skin archive's ${quoted(name)} is compressed in a way this viewer lacks.`,
      );
    }
    if (entry.localOffset >= offset) throw damaged(`${quoted(name)} lies outside its data`);
    entries.push(entry);
  }
  checkSpans(view, entries, offset);
  const declared = entries.reduce((sum, entry) => sum + entry.size, 0);
  if (declared > MAX_ARCHIVE_SIZE) {
    throw new RuntimeError(
      `The skin archive is too large for this viewer: its files unpack to ${declared} bytes.`,
    );
  }
  if (declared > MAX_FREE_SIZE && declared > MAX_EXPANSION * bytes.length) {
    throw new RuntimeError(
      `The skin archive is too large for this viewer: its files unpack to ${declared} bytes, ` +
        `more than ${MAX_EXPANSION} times its own ${bytes.length}.`,
    );
  }
  return new ZipArchive(bytes, entries);
}

/**
 * Finds each entry's data behind its local header, and requires every entry's header and data
 * to lie before the directory, apart from every other's.
 * @param {DataView} view @param {ZipEntry[]} entries @param {number} directory where the directory begins
 */
function checkSpans(view, entries, directory) {
  const spans = entries.map((entry) => {
    const at = entry.localOffset;
    if (at + LOCAL_HEADER_SIZE > directory || view.getUint32(at, true) !== LOCAL_HEADER) {
      throw damaged(`no header for ${quoted(entry.name)}`);
    }
    entry.dataStart =
      at + LOCAL_HEADER_SIZE + view.getUint16(at + 26, true) + view.getUint16(at + 28, true);
    const end = entry.dataStart + entry.compressedSize;
    if (end > directory) throw damaged(`${quoted(entry.name)} is cut short`);
    return { start: at, end, name: entry.name };
  });
  spans.sort((a, b) => a.start - b.start);
  for (let i = 1; i < spans.length; i++) {
    if (spans[i].start < spans[i - 1].end) {
      throw damaged(`${quoted(spans[i - 1].name)} and ${quoted(spans[i].name)} share their data`);
    }
  }
}

/** @param {Uint8Array} bytes @param {DataView} view @returns {number} */
function findEndOfDirectory(bytes, view) {
  const last = bytes.length - END_OF_DIRECTORY_SIZE;
  const first = Math.max(0, last - MAX_COMMENT);
  for (let at = last; at >= first; at--) {
    // The record's comment must reach exactly to the end, or the signature is a stray match.
    if (
      view.getUint32(at, true) === END_OF_DIRECTORY &&
      at + END_OF_DIRECTORY_SIZE + view.getUint16(at + 20, true) === bytes.length
    ) {
      return at;
    }
  }
  throw damaged('it is no ZIP file, or it is cut short');
}

/** @param {Uint8Array} bytes */
function viewOf(bytes) {
  return new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
}

/** @param {Uint8Array} bytes */
function cp437(bytes) {
  let name = '';
  for (const byte of bytes)
    name += byte < 0x80 ? String.fromCharCode(byte) : CP437_HIGH[byte - 0x80];
  return name;
}

/**
 * @param {Uint8Array} raw deflated data
 * @param {number} crc CRC-32 the contents must have
 * @param {number} size their length
 * @param {string} name for the message
 * @returns {Promise<Uint8Array<ArrayBuffer>>}
 */
async function inflate(raw, crc, size, name) {
  const member = new Uint8Array(10 + raw.length + 8);
  member.set([0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 0xff]);
  member.set(raw, 10);
  const trailer = new DataView(member.buffer, 10 + raw.length);
  trailer.setUint32(0, crc, true);
  trailer.setUint32(4, size, true);
  const unpacker = new DecompressionStream('gzip');
  const writer = unpacker.writable.getWriter();
  const reader = unpacker.readable.getReader();
  let tooLong = false;
  // The writes wait while the unpacked side is not read, so reading is what drives them.
  const feeding = (async () => {
    for (let at = 0; at < member.length && !tooLong; at += INFLATE_SLICE) {
      await writer.write(member.subarray(at, at + INFLATE_SLICE));
    }
    if (!tooLong) await writer.close();
  })();
  feeding.catch(() => {});
  const output = new Uint8Array(size);
  let received = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (received + value.length > size) {
        tooLong = true;
        break;
      }
      output.set(value, received);
      received += value.length;
    }
    if (!tooLong) await feeding;
  } catch (error) {
    throw new RuntimeError(`The skin archive is damaged: ${quoted(name)} does not unpack.`, {
      cause: error,
    });
  }
  if (tooLong) {
    reader.cancel().catch(() => {});
    writer.abort().catch(() => {});
    throw damaged(`${quoted(name)} unpacks to more than its ${size} bytes`);
  }
  return output.subarray(0, received);
}

/** @type {Uint32Array|null} */
let crcTable = null;

/** @param {Uint8Array} bytes @returns {number} the unsigned CRC-32 */
export function crc32(bytes) {
  if (!crcTable) {
    crcTable = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      crcTable[n] = c >>> 0;
    }
  }
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
