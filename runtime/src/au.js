// Decodes Sun/NeXT audio (".au", the only sound kind the program's sound pickers offer) into
// samples for Web Audio, which decodes no such file itself. A header of big-endian words
// (".snd", data offset, data size, encoding, sample rate, channels), then interleaved frames.
//
// `decodeAu(bytes)` gives the sample rate and one `Float32Array` per channel, for mu-law, A-law,
// and 8- and 16-bit linear PCM; another encoding or a cut header is a `RuntimeError`.

import { RuntimeError } from './errors.js';

const MAGIC = 0x2e736e64; // ".snd"
const HEADER_SIZE = 24;
const UNKNOWN_SIZE = 0xffffffff;
const MAX_CHANNELS = 32;

const MU_LAW = 1;
const LINEAR_8 = 2;
const LINEAR_16 = 3;
const A_LAW = 27;

/** @param {number} byte @returns {number} in -32124..32124 */
function muLaw(byte) {
  const u = ~byte & 0xff;
  const magnitude = ((((u & 0x0f) << 3) + 0x84) << ((u >> 4) & 7)) - 0x84;
  return u & 0x80 ? 0 - magnitude : magnitude;
}

/** @param {number} byte @returns {number} in -32256..32256 */
function aLaw(byte) {
  const a = byte ^ 0x55;
  const exponent = (a >> 4) & 7;
  const mantissa = a & 0x0f;
  const magnitude =
    exponent === 0 ? (mantissa << 4) + 8 : ((mantissa << 4) + 0x108) << (exponent - 1);
  return a & 0x80 ? magnitude : -magnitude;
}

/** @param {(byte: number) => number} decode */
function table(decode) {
  const values = new Float32Array(256);
  for (let byte = 0; byte < 256; byte++) values[byte] = decode(byte) / 32768;
  return values;
}

/** @type {Record<number, Float32Array>|null} the decoders' tables by encoding, made once */
let tables = null;

/**
 * @typedef {{sampleRate: number, channels: Float32Array<ArrayBuffer>[]}} DecodedAudio
 */

/**
 * @param {Uint8Array} bytes the whole file
 * @returns {DecodedAudio} one array per channel, samples in -1..1
 * @throws {RuntimeError} when it is no .au file, or of an encoding the runtime lacks
 */
export function decodeAu(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (bytes.length < HEADER_SIZE || view.getUint32(0) !== MAGIC) {
    throw new RuntimeError('The sound is no .au file.');
  }
  const offset = view.getUint32(4);
  const declared = view.getUint32(8);
  const encoding = view.getUint32(12);
  const sampleRate = view.getUint32(16);
  const channelCount = view.getUint32(20);
  if (offset < HEADER_SIZE || offset > bytes.length) {
    throw new RuntimeError('The .au sound is damaged: its data lies outside the file.');
  }
  if (channelCount < 1 || channelCount > MAX_CHANNELS || sampleRate < 1) {
    throw new RuntimeError('The .au sound is damaged: it gives no channels or no sample rate.');
  }
  const width = { [MU_LAW]: 1, [A_LAW]: 1, [LINEAR_8]: 1, [LINEAR_16]: 2 }[encoding];
  if (width === undefined) {
    throw new RuntimeError(`The .au sound's encoding ${encoding} cannot be played.`);
  }
  // A size of "unknown", or one beyond a file cut short, gives the frames that are there.
  const available = bytes.length - offset;
  const size = declared === UNKNOWN_SIZE ? available : Math.min(declared, available);
  const frames = Math.floor(size / (width * channelCount));
  const channels = Array.from({ length: channelCount }, () => new Float32Array(frames));
  tables ??= { [MU_LAW]: table(muLaw), [A_LAW]: table(aLaw) };
  const lookup = tables[encoding];
  let at = offset;
  for (let frame = 0; frame < frames; frame++) {
    for (let c = 0; c < channelCount; c++) {
      let sample;
      if (lookup) sample = lookup[bytes[at]];
      else if (width === 1) sample = view.getInt8(at) / 128;
      else sample = view.getInt16(at) / 32768;
      channels[c][frame] = sample;
      at += width;
    }
  }
  return { sampleRate, channels };
}

export { muLaw as decodeMuLawSample, aLaw as decodeALawSample };
