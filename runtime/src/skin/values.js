// The configuration value readers the skin uses, in one place: the skin reads every value of
// its keys through these, so a value that does not parse falls back to the given default. The
// number, flag, colour and rectangle readers are config.js's (their rules in config/values.js);
// `text` is a value as written, or the default when the key is missing.
export { num, int, bool, color, rect } from '../config.js';

/**
 * A text value, or `def` when the key is missing.
 * @param {Map<string,string>} config @param {string} key @param {string|null} [def]
 */
export function text(config, key, def = null) {
  const value = config.get(key);
  return value === undefined ? def : value;
}
