import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import { decodeALawSample, decodeAu, decodeMuLawSample } from '../src/au.js';
import { RuntimeError } from '../src/errors.js';

// Made by ffmpeg: 20 ms at 8000 Hz, left a sine of amplitude 0.5 at 440 Hz, right a constant
// -0.25, in each encoding:
//   ffmpeg -f lavfi -i "aevalsrc=0.5*sin(2*PI*440*t)|-0.25:s=8000:d=0.02" -c:a pcm_mulaw stereo-mulaw.au
// (pcm_alaw, pcm_s16be and pcm_s8 for the others). ffmpeg's header is 32 bytes, its data
// offset says so.
const fixture = (name) =>
  new Uint8Array(readFileSync(new URL(`./fixtures/${name}`, import.meta.url)));

test("ffmpeg's .au files decode to their signal in every encoding", async (t) => {
  // The tolerance is each encoding's quantisation step near the signal's amplitude.
  const cases = [
    ['stereo-mulaw.au', 0.02],
    ['stereo-alaw.au', 0.02],
    ['stereo-s16.au', 0.0001],
    ['stereo-s8.au', 0.01],
  ];
  for (const [name, tolerance] of cases) {
    await t.test(name, () => {
      const { sampleRate, channels } = decodeAu(fixture(name));
      assert.equal(sampleRate, 8000);
      assert.equal(channels.length, 2);
      assert.equal(channels[0].length, 160);
      assert.equal(channels[1].length, 160);
      for (let n = 0; n < 160; n++) {
        const left = 0.5 * Math.sin((2 * Math.PI * 440 * n) / 8000);
        assert.ok(
          Math.abs(channels[0][n] - left) <= tolerance,
          `left ${n}: ${channels[0][n]} for ${left}`,
        );
        assert.ok(Math.abs(channels[1][n] + 0.25) <= tolerance, `right ${n}: ${channels[1][n]}`);
      }
    });
  }
});

test('the companding tables of G.711 at their ends and middle', () => {
  const cases = [
    [decodeMuLawSample, 0x00, -32124],
    [decodeMuLawSample, 0x80, 32124],
    [decodeMuLawSample, 0xff, 0],
    [decodeMuLawSample, 0x7f, 0],
    [decodeMuLawSample, 0xef, 132], // exponent 1, mantissa 0: (132 << 1) - 132
    [decodeALawSample, 0xd5, 8],
    [decodeALawSample, 0x55, -8],
    [decodeALawSample, 0xaa, 32256],
    [decodeALawSample, 0x2a, -32256],
  ];
  for (const [decode, byte, expected] of cases) {
    assert.equal(decode(byte), expected, `${decode.name} ${byte.toString(16)}`);
  }
});

/** An .au header with the given words after the magic, then the data. */
function au(words, data = []) {
  const header = new DataView(new ArrayBuffer(24));
  header.setUint32(0, 0x2e736e64);
  words.forEach((word, i) => header.setUint32(4 + 4 * i, word));
  return Uint8Array.of(...new Uint8Array(header.buffer), ...data);
}

test('a size of "unknown" or beyond a file cut short gives the whole frames that are there', () => {
  const data = [0x7f, 0xff, 0x80, 0x00, 0x12, 0x34, 0x56];
  const unknown = decodeAu(au([24, 0xffffffff, 3, 22050, 1], data));
  assert.deepEqual([...unknown.channels[0]], [0x7fff / 32768, -1, 0x1234 / 32768]);
  const cut = decodeAu(au([24, 1000, 3, 22050, 2], data));
  assert.deepEqual(
    cut.channels.map((c) => c.length),
    [1, 1],
  );
  assert.equal(cut.sampleRate, 22050);
});

test('what is no playable .au file is refused with a message', async (t) => {
  const cases = [
    ['a WAV file', new TextEncoder().encode('RIFF....WAVEfmt ')],
    ['a header cut short', au([24, 0, 1, 8000, 1]).subarray(0, 20)],
    ['data beyond the file', au([400, 0, 1, 8000, 1])],
    ['data inside the header', au([16, 0, 1, 8000, 1])],
    ['no channels', au([24, 0, 1, 8000, 0])],
    ['no sample rate', au([24, 0, 1, 0, 1])],
    ['32-bit float, an encoding left out', au([24, 4, 6, 8000, 1], [0, 0, 0, 0])],
  ];
  for (const [name, bytes] of cases) {
    await t.test(name, () => assert.throws(() => decodeAu(bytes), RuntimeError));
  }
});
