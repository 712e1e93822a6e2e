// The action vocabulary of the configuration text ("playpano(2)", "openurl(http://a/, _self)",
// "nextscene", ...) and the one table every hotspot and skin control fires its action through.
//
// Gives `parseAction(text)` (the name and its arguments; openurl's address runs to the last
// ", ", as an address may hold commas), `ActionTable` (`register(name, handler)` once per
// name, `run(text)`: what cannot run, an unknown name or a handler's RuntimeError, is handed to
// its `onError`, never thrown to the control that fired it), `safeUrl` (only http, https,
// mailto and relative addresses, else null), and `intArg`, `numArg` (an argument as a whole or
// decimal number, null when it is none).

import { parseInteger, parseNumber } from './config.js';
import { RuntimeError, quoted } from './errors.js';

/**
 * @typedef {{name: string, args: string[]}} Action
 */

/**
 * Splits an action text into its lower-case name and its arguments. For openurl the address
 * is everything up to the last ", " (an address may hold ", " and ")" itself) and the target
 * the rest without the final ")"; showhelp's one argument is everything between the brackets
 * (a picture's name may hold a comma); other actions' arguments are split at every comma.
 * @param {string} text
 * @returns {Action|null} null for an empty or malformed text
 */
export function parseAction(text) {
  const trimmed = text.trim();
  if (trimmed === '') return null;
  const open = trimmed.indexOf('(');
  if (open < 0) {
    return /^[A-Za-z]\w*$/.test(trimmed) ? { name: trimmed.toLowerCase(), args: [] } : null;
  }
  const name = trimmed.slice(0, open).trim().toLowerCase();
  if (!/^[a-z]\w*$/.test(name) || !trimmed.endsWith(')')) return null;
  const inner = trimmed.slice(open + 1, -1);
  if (name === 'openurl') {
    const comma = inner.lastIndexOf(', ');
    if (comma < 0) return { name, args: [inner.trim(), ''] };
    return { name, args: [inner.slice(0, comma).trim(), inner.slice(comma + 2).trim()] };
  }
  if (inner.trim() === '') return { name, args: [] };
  if (name === 'showhelp') return { name, args: [inner.trim()] };
  return { name, args: inner.split(',').map((arg) => arg.trim()) };
}

const SAFE_PROTOCOLS = new Set(['http:', 'https:', 'mailto:']);
// Any base will do: it only makes a relative address parse as one of http's.
const PARSE_BASE = 'https://tour.invalid/';

/**
 * The address a web link may open: http, https, mailto, or relative to the tour. Parsed as the
 * browser will parse it (so "java\tscript:" and " JavaScript:" are seen for what they are);
 * javascript:, data:, file: and every other scheme open nothing.
 * @param {string} address
 * @returns {string|null} the address to open, or null
 */
export function safeUrl(address) {
  const trimmed = address.trim();
  if (trimmed === '') return null;
  let url;
  try {
    url = new URL(trimmed, PARSE_BASE);
  } catch {
    return null;
  }
  return SAFE_PROTOCOLS.has(url.protocol) ? trimmed : null;
}

/**
 * @callback ActionHandler
 * @param {string[]} args the action's arguments as written
 * @param {Action} action
 * @returns {void}
 */

export class ActionTable {
  /**
   * @param {{onError?: (error: RuntimeError) => void}} [options] where an action that cannot
   *   run is reported (the page shows it in the viewer area); actions fire from events, so
   *   nothing is thrown
   */
  constructor(options = {}) {
    /** @type {Map<string, ActionHandler>} */
    this._handlers = new Map();
    this._onError = options.onError ?? (() => {});
  }

  /**
   * @param {string} name any letter case
   * @param {ActionHandler} handler
   */
  register(name, handler) {
    this._handlers.set(name.toLowerCase(), handler);
  }

  /** @param {string} name @returns {boolean} */
  has(name) {
    return this._handlers.has(name.toLowerCase());
  }

  /**
   * Runs an action text.
   * @param {string} text
   * @returns {boolean} whether a handler ran without throwing
   */
  run(text) {
    const action = parseAction(text);
    if (!action) {
      this._onError(new RuntimeError(`The action "${quoted(text)}" cannot be read.`));
      return false;
    }
    const handler = this._handlers.get(action.name);
    if (!handler) {
      this._onError(new RuntimeError(`The action "${quoted(text)}" is not known.`));
      return false;
    }
    try {
      handler(action.args, action);
      return true;
    } catch (error) {
      this._onError(
        error instanceof RuntimeError
          ? error
          : new RuntimeError(`The action "${quoted(text)}" failed.`, { cause: error }),
      );
      return false;
    }
  }
}

/**
 * An argument as a whole number (the indices of playpano, playpath, playsound, ...).
 * @param {string|undefined} arg
 * @returns {number|null} null when it is none
 */
export function intArg(arg) {
  const value = arg === undefined ? NaN : parseInteger(arg);
  return Number.isNaN(value) ? null : value;
}

/**
 * An argument as a finite number (autopanatrate's rates).
 * @param {string|undefined} arg
 * @returns {number|null}
 */
export function numArg(arg) {
  const value = arg === undefined ? NaN : parseNumber(arg);
  return Number.isNaN(value) ? null : value;
}
