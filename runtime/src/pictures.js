// Decodes scene pictures of the tour's Scene/ folder: unscrambled when the publisher scrambled
// them, then decoded off the main thread where the browser can.
//
// Gives `decodeScenePicture(bytes, name)`: unscrambled when the name or the first bytes say so
// (scramble.js), its EXIF orientation taken out (orientation.js: the program shows the pixels as
// stored), decoded by `createImageBitmap` without colour conversion or premultiplying (the
// program draws the file's own pixel values), by an <img> where the browser lacks it. A picture
// that does not decode is a `RuntimeError`, and so is one whose header (picturesize.js) declares
// MOST_SCENE_PIXELS or more: decoded it would take a gigabyte, which no browser gives a page to
// spare. A smaller one past the context's largest texture is reduced to fit where it is drawn. The page fetches the bytes and keeps them while the
// scene shows, to decode them again for a context the browser gave back.

import { RuntimeError, quoted } from './errors.js';
import { KEY, PERMUTATION } from './generated/scramblerTables.js';
import { withoutOrientation } from './orientation.js';
import { decodesAsStored, pictureSize } from './picturesize.js';
import { needsUnscramble, unscramble } from './scramble.js';

/** A scene picture of this many pixels or more is refused: 16384 x 16384, 1 GiB decoded. */
export const MOST_SCENE_PIXELS = 16384 * 16384;

const TABLES = { permutation: PERMUTATION, key: KEY };

/**
 * The decoded picture of bytes as stored in the tour.
 * @param {Uint8Array<ArrayBuffer>} stored
 * @param {string} name the picture's reference, for the scrambled extensions and the message
 * @returns {Promise<ImageBitmap|HTMLImageElement>}
 * @throws {RuntimeError} when it does not decode
 */
export async function decodeScenePicture(stored, name) {
  const bytes = withoutOrientation(
    needsUnscramble(name, stored) ? unscramble(stored, TABLES) : stored,
  );
  const size = pictureSize(bytes);
  if (size && size.width * size.height >= MOST_SCENE_PIXELS) {
    throw new RuntimeError(
      `The scene picture ${quoted(name)} is too large for this viewer: ${size.width} x ${size.height} pixels.`,
    );
  }
  const blob = new Blob([bytes]);
  try {
    if (typeof createImageBitmap === 'function') {
      // The program draws the file's own pixel values: no colour profile, no premultiplying.
      // Where the header says the browser's defaults change nothing they are kept: with either
      // turned off Chromium takes half as long again to decode.
      return await createImageBitmap(
        blob,
        decodesAsStored(bytes) ? {} : { colorSpaceConversion: 'none', premultiplyAlpha: 'none' },
      );
    }
    return await decodeAsImage(blob);
  } catch (error) {
    throw new RuntimeError(`The scene picture ${quoted(name)} is damaged or of an unknown kind.`, {
      cause: error,
    });
  }
}

/** @param {Blob} blob */
function decodeAsImage(blob) {
  return new Promise((resolve, reject) => {
    const url = URL.createObjectURL(blob);
    const image = new Image();
    image.onload = () => {
      URL.revokeObjectURL(url);
      resolve(image);
    };
    image.onerror = (event) => {
      URL.revokeObjectURL(url);
      reject(event);
    };
    image.src = url;
  });
}
