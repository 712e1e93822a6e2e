// Fetches the files of a published tour. Every reference the configuration text makes is a
// file's path relative to the applet page, written as the author named the file: "#", "?", "%"
// and ";" are parts of the name, never of an address. A reference that would lead out of the
// page's folder ("..", a leading "/", a scheme such as "http:", an encoded slash) is refused,
// so a tampered or careless tour fetches nothing of elsewhere.
//
// Gives `resolveInTour(reference, base)`, the reference as an address inside the tour's folder
// or null when refused; `fetchTourFile(reference, base, options)`, its bytes with progress; and
// `fetchBytes(url, name, options)` for an address already resolved. A refused reference and a
// failed fetch are a `RuntimeError` naming the file.
//
// The references fetched so are `skin.archive` of the applet page, the sounds' `aN.path` and
// the scenes' `sN.img`; thumbnails and every other picture the skin names are looked up in the
// skin archive by name, never fetched. A reference's rules:
// - each path segment is percent-encoded before it is resolved, so `#`, `?`, `;`, `%`, blanks
//   and letters beyond ASCII reach the server as parts of the name;
// - `\` is a slash; `.` and empty segments are dropped; `..` goes up a folder but never above
//   the page's;
// - refused: a reference that begins with `/` or `\` (the server's root, not the tour's
//   folder) or with a scheme (`http:`, `file:`, `data:`, a drive letter `C:`), one holding
//   `%2F`, `%5C` or `%00` in any letter case, or a NUL (a server that decodes them would follow
//   the slash).

import { RuntimeError, quoted } from './errors.js';

// An address rather than a file: "http:", "file:", "data:", a drive letter "C:".
const SCHEME = /^[A-Za-z][A-Za-z0-9+.-]*:/;
// A slash, a backslash or a NUL that a server would decode out of the name and then follow.
const ENCODED_SEPARATOR = /%(2f|5c|00)|\0/i;

/**
 * The address of a reference inside the tour's folder.
 * @param {string} reference such as "Scene/hall #2.jpg" (backslashes taken as slashes)
 * @param {string|URL} base the applet page's address (or any address in the tour's folder)
 * @returns {URL|null} null when the reference leads out of the folder or names no file
 */
export function resolveInTour(reference, base) {
  const text = reference.trim().replace(/\\/g, '/');
  if (text === '' || text.startsWith('/') || SCHEME.test(text) || ENCODED_SEPARATOR.test(text))
    return null;
  const segments = [];
  for (const segment of text.split('/')) {
    if (segment === '' || segment === '.') continue;
    if (segment === '..') {
      if (segments.length === 0) return null;
      segments.pop();
      continue;
    }
    try {
      segments.push(encodeURIComponent(segment));
    } catch {
      return null; // a lone surrogate: no file has that name
    }
  }
  if (segments.length === 0) return null;
  let folder;
  try {
    folder = new URL('.', base);
  } catch {
    return null;
  }
  return new URL(segments.join('/'), folder);
}

/**
 * The bytes of a tour file.
 * @param {string} reference
 * @param {string|URL} base
 * @param {{fetcher?: (url: URL) => Promise<Response>, onProgress?: (share: number) => void}} [options]
 *   fetcher: the page's fetch by default; onProgress hears the share received, 0..1, when the
 *   server says the length
 * @returns {Promise<Uint8Array<ArrayBuffer>>}
 * @throws {RuntimeError} when the reference leads out of the tour, or the file cannot be had
 */
export async function fetchTourFile(reference, base, options = {}) {
  const url = resolveInTour(reference, base);
  if (!url) throw new RuntimeError(`${quoted(reference)} lies outside the tour and is not loaded.`);
  return fetchBytes(url, reference, options);
}

/**
 * @param {string|URL} url
 * @param {string} name for the message
 * @param {{fetcher?: (url: URL) => Promise<Response>, onProgress?: (share: number) => void}} [options]
 * @returns {Promise<Uint8Array<ArrayBuffer>>}
 */
export async function fetchBytes(
  url,
  name,
  { fetcher = (address) => fetch(address), onProgress } = {},
) {
  let response;
  try {
    response = await fetcher(new URL(url));
  } catch (error) {
    throw new RuntimeError(`${quoted(name)} could not be loaded.`, { cause: error });
  }
  if (!response.ok) {
    throw new RuntimeError(
      `${quoted(name)} could not be loaded (${response.status} ${quoted(response.statusText)}).`,
    );
  }
  const total = Number(response.headers.get('Content-Length')) || 0;
  if (!onProgress || !response.body || total <= 0)
    return new Uint8Array(await response.arrayBuffer());
  const parts = [];
  let received = 0;
  const reader = response.body.getReader();
  for (;;) {
    let chunk;
    try {
      chunk = await reader.read();
    } catch (error) {
      throw new RuntimeError(`${quoted(name)} could not be loaded.`, { cause: error });
    }
    if (chunk.done) break;
    parts.push(chunk.value);
    received += chunk.value.length;
    onProgress(Math.min(1, received / total));
  }
  const bytes = new Uint8Array(received);
  let offset = 0;
  for (const part of parts) {
    bytes.set(part, offset);
    offset += part.length;
  }
  return bytes;
}
