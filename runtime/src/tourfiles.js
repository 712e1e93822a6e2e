// Fetches the files of a published tour. Every reference the configuration text makes is
// relative to the applet page; one that leads out of the page's folder (an absolute address,
// "..", another host) is refused, so a tampered or careless tour fetches nothing of elsewhere.

import { RuntimeError } from './errors.js';

/**
 * The address of a reference inside the tour's folder.
 * @param {string} reference such as "Scene/hall.jpg" (backslashes taken as slashes)
 * @param {string|URL} base the applet page's address (or any address in the tour's folder)
 * @returns {URL|null} null when the reference leads out of the folder or does not parse
 */
export function resolveInTour(reference, base) {
  const folder = new URL('.', base);
  const text = reference.trim().replace(/\\/g, '/');
  if (text === '') return null;
  let url;
  try {
    url = new URL(text, folder);
  } catch {
    return null;
  }
  if (url.origin !== folder.origin || url.protocol !== folder.protocol) return null;
  // Compared as the browser will ask for them: both percent-encoded the same way.
  if (!url.pathname.startsWith(folder.pathname) || url.pathname === folder.pathname) return null;
  return url;
}

/**
 * The bytes of a tour file.
 * @param {string} reference
 * @param {string|URL} base
 * @param {{fetcher?: (url: URL) => Promise<Response>, onProgress?: (share: number) => void}} [options]
 *   fetcher: the page's fetch by default; onProgress hears the share received, 0..1, when the
 *   server says the length
 * @returns {Promise<Uint8Array>}
 * @throws {RuntimeError} when the reference leads out of the tour, or the file cannot be had
 */
export async function fetchTourFile(reference, base, options = {}) {
  const url = resolveInTour(reference, base);
  if (!url) throw new RuntimeError(`${reference} lies outside the tour and is not loaded.`);
  return fetchBytes(url, reference, options);
}

/**
 * @param {string|URL} url
 * @param {string} name for the message
 * @param {{fetcher?: (url: URL) => Promise<Response>, onProgress?: (share: number) => void}} [options]
 * @returns {Promise<Uint8Array>}
 */
export async function fetchBytes(url, name, { fetcher = (address) => fetch(address), onProgress } = {}) {
  let response;
  try {
    response = await fetcher(new URL(url));
  } catch (error) {
    throw new RuntimeError(`${name} could not be loaded.`, { cause: error });
  }
  if (!response.ok) {
    throw new RuntimeError(`${name} could not be loaded (${response.status} ${response.statusText}).`);
  }
  const total = Number(response.headers.get('Content-Length')) || 0;
  if (!onProgress || !response.body || total <= 0) return new Uint8Array(await response.arrayBuffer());
  const parts = [];
  let received = 0;
  const reader = response.body.getReader();
  for (;;) {
    let chunk;
    try {
      chunk = await reader.read();
    } catch (error) {
      throw new RuntimeError(`${name} could not be loaded.`, { cause: error });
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
