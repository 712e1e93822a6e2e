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
 * @param {(url: URL) => Promise<Response>} [fetcher] the page's fetch by default
 * @returns {Promise<Uint8Array>}
 * @throws {RuntimeError} when the reference leads out of the tour, or the file cannot be had
 */
export async function fetchTourFile(reference, base, fetcher = (url) => fetch(url)) {
  const url = resolveInTour(reference, base);
  if (!url) throw new RuntimeError(`${reference} lies outside the tour and is not loaded.`);
  let response;
  try {
    response = await fetcher(url);
  } catch (error) {
    throw new RuntimeError(`${reference} could not be loaded.`, { cause: error });
  }
  if (!response.ok) {
    throw new RuntimeError(`${reference} could not be loaded (${response.status} ${response.statusText}).`);
  }
  return new Uint8Array(await response.arrayBuffer());
}
