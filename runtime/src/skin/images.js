// Skin pictures come from the skin archive. Each reference is read once and handed out as an
// object URL, its EXIF orientation taken out (orientation.js: the program shows the pixels as
// stored); a reference the archive lacks, or bytes that are no picture, give null and the
// control is drawn without that picture. A fault of our own is said on the console, and the
// picture counts as missing so the skin still settles.
//
// A picture's size is read from its header before it is decoded (picturesize.js): one whose
// decoded pixels would take more than MOST_PICTURE_BYTES, or would take the skin's pictures
// together past MOST_SKIN_BYTES, is not decoded and counts as missing, with a note on the
// console naming it. The bounds hold the largest picture a skin has reason to carry (a map plan
// scanned at 300 dpi on A3 is 4961 x 3508, 70 MB decoded) and keep a skin archive, small as it
// may be, from making the browser set aside gigabytes; bytes whose size cannot be read are no
// picture of the kinds a skin holds and are not handed to the browser either.
//
// Gives `ArchiveImages(archive)`: `load(ref)` (a `SkinPicture`, its URL and size, or null) and
// `settled()` (once every picture asked for so far is read or found missing); and
// `statePictures`, the normal, mouse-over and mouse-down pictures of a control's keys.

import { RuntimeError } from '../errors.js';
import { withoutOrientation } from '../orientation.js';
import { pictureSize } from '../picturesize.js';

/** The most one skin picture may take decoded, four bytes a pixel: 8192 x 8192. */
export const MOST_PICTURE_BYTES = 256 * 2 ** 20;
/** The most the skin's decoded pictures may take together. */
export const MOST_SKIN_BYTES = 512 * 2 ** 20;

const TYPES = new Map([
  ['gif', 'image/gif'],
  ['png', 'image/png'],
  ['jpg', 'image/jpeg'],
  ['jpeg', 'image/jpeg'],
  ['bmp', 'image/bmp'],
]);

/**
 * The picture type by the bytes' signature, else by the name's extension.
 * @param {string} name
 * @param {Uint8Array} bytes
 */
function pictureType(name, bytes) {
  if (bytes[0] === 0xff && bytes[1] === 0xd8) return 'image/jpeg';
  if (bytes[0] === 0x89 && bytes[1] === 0x50 && bytes[2] === 0x4e && bytes[3] === 0x47)
    return 'image/png';
  if (bytes[0] === 0x47 && bytes[1] === 0x49 && bytes[2] === 0x46) return 'image/gif';
  if (bytes[0] === 0x42 && bytes[1] === 0x4d) return 'image/bmp';
  const dot = name.lastIndexOf('.');
  return TYPES.get(name.slice(dot + 1).toLowerCase()) ?? 'application/octet-stream';
}

/**
 * @typedef {object} StatePictures  a control's pictures for each pointer state
 * @property {SkinPicture|null} normal @property {SkinPicture|null} over
 * @property {SkinPicture|null} down
 */

/** A decoded picture: its URL and natural size. */
export class SkinPicture {
  /** @param {string} url @param {number} width @param {number} height */
  constructor(url, width, height) {
    this.url = url;
    this.width = width;
    this.height = height;
  }
}

export class ArchiveImages {
  /**
   * @param {{has(name: string): boolean, bytes(name: string): Promise<Uint8Array<ArrayBuffer>>}|null} archive
   */
  constructor(archive) {
    this.archive = archive;
    /** @type {Map<string, Promise<SkinPicture|null>>} */
    this.cache = new Map();
    /** what the pictures let through so far take decoded, in bytes */
    this.decodedBytes = 0;
  }

  /**
   * The picture of a reference ("Skin/logo.gif"), decoded, or null.
   * @param {string|null|undefined} ref
   * @returns {Promise<SkinPicture|null>}
   */
  load(ref) {
    if (!ref || !this.archive) return Promise.resolve(null);
    const key = ref.replace(/\\/g, '/').toLowerCase();
    let found = this.cache.get(key);
    if (!found) {
      found = this.read(ref);
      this.cache.set(key, found);
    }
    return found;
  }

  /**
   * Settles once every picture asked for so far (and those asked for meanwhile) has been read
   * or found missing.
   */
  async settled() {
    let seen = -1;
    while (seen !== this.cache.size) {
      seen = this.cache.size;
      await Promise.all(this.cache.values());
    }
  }

  /** @param {string} ref */
  async read(ref) {
    try {
      if (!this.archive.has(ref)) return null;
      const bytes = withoutOrientation(await this.archive.bytes(ref));
      const size = pictureSize(bytes);
      if (!size || size.width === 0 || size.height === 0) return null;
      const decoded = size.width * size.height * 4;
      if (decoded > MOST_PICTURE_BYTES || this.decodedBytes + decoded > MOST_SKIN_BYTES) {
        const what = decoded > MOST_PICTURE_BYTES ? 'more than one picture may' : 'past the skin';
        console.warn(
          `The skin picture ${ref} (${size.width} x ${size.height} pixels) is left out: decoded it would take ${what} (${MOST_PICTURE_BYTES / 2 ** 20} MiB each, ${MOST_SKIN_BYTES / 2 ** 20} MiB together).`,
        );
        return null;
      }
      this.decodedBytes += decoded;
      const url = URL.createObjectURL(new Blob([bytes], { type: pictureType(ref, bytes) }));
      const image = new Image();
      image.src = url;
      try {
        await image.decode();
      } catch {
        // Bytes that are no picture.
        URL.revokeObjectURL(url);
        this.decodedBytes -= decoded;
        return null;
      }
      if (!image.naturalWidth || !image.naturalHeight) {
        URL.revokeObjectURL(url);
        this.decodedBytes -= decoded;
        return null;
      }
      return new SkinPicture(url, image.naturalWidth, image.naturalHeight);
    } catch (error) {
      // A damaged entry is bad input; anything else is a slip of ours.
      if (!(error instanceof RuntimeError)) console.error(error);
      return null;
    }
  }
}

/**
 * The pictures of a control's three mouse states, by their keys under `stem`
 * ("btn0.img", "btn0.mouseoverimg", "btn0.mousedownimg" by default); a missing one is null.
 * @param {ArchiveImages} images @param {Map<string,string>} config @param {string} stem
 * @param {[string, string, string]} [keys] the keys of the normal, mouse-over and mouse-down pictures
 * @returns {Promise<StatePictures>}
 */
export async function statePictures(
  images,
  config,
  stem,
  keys = ['img', 'mouseoverimg', 'mousedownimg'],
) {
  const [normal, over, down] = await Promise.all(
    keys.map((k) => images.load(config.get(`${stem}.${k}`))),
  );
  return { normal, over, down };
}
