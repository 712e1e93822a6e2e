// Loads scene pictures from the tour's Scene/ folder: unscrambled when the publisher
// scrambled them, then decoded off the main thread where the browser can.
//
// Gives `loadScenePicture(url, name)` (fetched, then as below) and `decodeScenePicture(bytes,
// name)`: unscrambled when the name or the first bytes say so (scramble.js), its EXIF orientation
// taken out (orientation.js: the program shows the pixels as stored), decoded by
// `createImageBitmap` without colour conversion or premultiplying (the program draws the file's
// own pixel values), by an <img> where the browser lacks it. A picture that cannot be fetched
// or decoded is a `RuntimeError`.

import { RuntimeError, quoted } from './errors.js';
import { KEY, PERMUTATION } from './generated/scramblerTables.js';
import { withoutOrientation } from './orientation.js';
import { needsUnscramble, unscramble } from './scramble.js';
import { fetchBytes } from './tourfiles.js';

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
  const blob = new Blob([bytes]);
  try {
    if (typeof createImageBitmap === 'function') {
      // The program draws the file's own pixel values: no colour profile, no premultiplying.
      return await createImageBitmap(blob, {
        colorSpaceConversion: 'none',
        premultiplyAlpha: 'none',
      });
    }
    return await decodeAsImage(blob);
  } catch (error) {
    throw new RuntimeError(`The scene picture ${quoted(name)} is damaged or of an unknown kind.`, {
      cause: error,
    });
  }
}

/**
 * @param {string|URL} url the picture's address, inside the tour (tourfiles.js resolveInTour)
 * @param {string} name its reference ("Scene/hall.jp1"): the scrambled extensions and the message
 * @returns {Promise<ImageBitmap|HTMLImageElement>}
 * @throws {RuntimeError} when it cannot be fetched or decoded
 */
export async function loadScenePicture(url, name) {
  return decodeScenePicture(await fetchBytes(url, `The scene picture ${name}`), name);
}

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
