// The reader of lines: the configuration text's bytes to its keys and values.
//
// Takes the file as stored: ISO 8859-1 bytes, characters beyond that range written as \uXXXX,
// lines ended by CR LF as the publisher writes, or by LF or a lone CR as editors may leave them.
// Gives a map of every key (trimmed) to the value of its last line. Its rules:
// - a line without " = " is no key (a button text's raw line breaks leave such lines), nor is
//   one whose key is empty;
// - \uXXXX is decoded everywhere, one pass, so what an escape makes is never read again;
// - \r and \n are decoded only in the texts a visitor reads (`isVisitorText`): references,
//   addresses, actions and fonts keep their backslashes as written.
// Never throws.

/**
 * @param {Uint8Array} bytes the file as stored
 * @returns {Map<string, string>} every key with the value of its last line
 */
export function parseConfig(bytes) {
  /** @type {Map<string, string>} */
  const map = new Map();
  // Each byte is the code point of the same value.
  let text = '';
  for (let at = 0; at < bytes.length; at += 0x8000) {
    text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
  }
  // CR LF as the publisher writes, LF or a lone CR as editors may leave them.
  for (const line of text.split(/\r\n|\r|\n/)) {
    // A button text may hold raw line breaks; its later lines carry no " = " and are no keys.
    const equals = line.indexOf(' = ');
    if (equals < 0) continue;
    const key = decodeEscapes(line.slice(0, equals), false).trim();
    if (key === '') continue;
    const raw = line.slice(equals + 3);
    map.set(key, decodeEscapes(raw, isVisitorText(key)));
  }
  return map;
}

/**
 * The keys whose values a visitor reads as text: scene names and descriptions, the texts and
 * hints of buttons, toggles, viewer and scene and map hotspots, labels and text links, the
 * agent's name, phone and fax. The publisher escapes every line break as \r and \n; only these
 * are decoded, so a reference, an address or an action keeps its backslashes as written.
 */
const VISITOR_TEXT = [
  /^s\d+\.(name|description)$/,
  /\.(text|selectedtext|hint\.text|hint\.selectedtext)$/,
  /^agentinfo\.(name|phone|fax)$/,
];

/** @param {string} key */
export function isVisitorText(key) {
  return VISITOR_TEXT.some((pattern) => pattern.test(key));
}

/**
 * \uXXXX always; \r and \n only where the publisher escaped line breaks. One pass, so what an
 * escape produces is never read as an escape again.
 * @param {string} text
 * @param {boolean} lineBreaks
 */
function decodeEscapes(text, lineBreaks) {
  const pattern = lineBreaks ? /\\(u[0-9a-fA-F]{4}|r|n)/g : /\\(u[0-9a-fA-F]{4})/g;
  return text.replace(pattern, (_, escape) => {
    if (escape === 'r') return '\r';
    if (escape === 'n') return '\n';
    return String.fromCharCode(parseInt(escape.slice(1), 16));
  });
}
