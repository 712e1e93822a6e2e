// The one error kind the runtime throws on its own account: bad input (a cut archive, a
// picture that does not decode, an action it does not know). The page catches it and shows its
// message in the viewer area, so the message is written for the visitor, not the developer.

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
