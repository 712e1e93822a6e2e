// The one error kind the runtime throws on its own account: bad input (a cut archive, a
// picture that does not decode, an action it does not know). The page catches it and shows its
// message in the viewer area, so the message is written for the visitor, not the developer.
//
// Gives `RuntimeError`, and the bounds of what a message shows: `quoted` (a name or value a
// message quotes, at most MOST_QUOTED = 80 characters) and `bounded` (a whole message, at most
// MOST_SHOWN = 1000). Any other error reaching the page is a slip of the runtime's own code:
// the page says so in general words and puts the error on the console.

export class RuntimeError extends Error {
  /**
   * @param {string} message what the visitor reads
   * @param {{cause?: unknown}} [options]
   */
  constructor(message, options) {
    super(message, options);
    this.name = 'RuntimeError';
  }
}

/** The longest value a message quotes; a longer one is cut, so a message stays readable. */
export const MOST_QUOTED = 80;
/** The longest message the viewer area shows. */
export const MOST_SHOWN = 1000;

/**
 * A value of the tour (a name, a key's value, an action) as a message quotes it: at most
 * MOST_QUOTED characters, a cut one ending in "...".
 * @param {unknown} value
 */
export function quoted(value) {
  const text = String(value);
  return text.length <= MOST_QUOTED ? text : `${text.slice(0, MOST_QUOTED - 3)}...`;
}

/**
 * A message as the viewer area shows it: at most MOST_SHOWN characters.
 * @param {string} text
 */
export function bounded(text) {
  return text.length <= MOST_SHOWN ? text : `${text.slice(0, MOST_SHOWN - 3)}...`;
}
