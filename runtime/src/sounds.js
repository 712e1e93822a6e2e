// The tour's sounds through Web Audio: a scene's background sound, a path's sound and the
// playsound action. Sun .au files, the only kind the program's sound pickers offer and one no
// browser decodes, go through decodeAu; every other file through the browser's decoder. A
// browser holds audio back until the visitor's first gesture, so the audio context is made (or
// resumed) at the first click or key, and a sound asked for before it starts then.
//
// `Sounds(references, load, report)`: `play(slot, index, {loop})` in one of three slots
// ('scene', 'path', 'action'), replacing what the slot played; `stop(slot)`; `toggleMute()` and
// `muted`. A sound that cannot be loaded or decoded goes to `report`, never thrown.

import { decodeAu } from './au.js';
import { RuntimeError, quoted } from './errors.js';

export class Sounds {
  /**
   * @param {string[]} references the tour's sound files ("Sound/..."), by sound index
   * @param {(reference: string) => Promise<Uint8Array>} load fetches a file of the tour
   * @param {(error: RuntimeError) => void} report shows a sound that does not play
   */
  constructor(references, load, report) {
    this.references = references;
    this.load = load;
    this.report = report;
    this.context = null;
    this.buffers = new Map();
    this.playing = new Map();
    this.muted = false;
    this.gain = null;
    this.wanted = new Map();
    this.unlock = () => this.start();
    for (const name of ['pointerdown', 'keydown']) {
      window.addEventListener(name, this.unlock, { capture: true });
    }
  }

  /** Makes or resumes the audio context; called from a gesture. */
  start() {
    if (!this.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
      this.gain = this.context.createGain();
      this.gain.gain.value = this.muted ? 0 : 1;
      this.gain.connect(this.context.destination);
    }
    if (this.context.state === 'suspended') this.context.resume().catch(() => {});
    for (const name of ['pointerdown', 'keydown']) {
      window.removeEventListener(name, this.unlock, { capture: true });
    }
    for (const [slot, request] of this.wanted) this.begin(slot, request);
    this.wanted.clear();
  }

  /**
   * Plays sound `index` in a slot ('scene', 'path' or 'action'), replacing what the slot played.
   * @param {string} slot @param {number} index @param {{loop?: boolean}} [options]
   */
  play(slot, index, { loop = false } = {}) {
    this.stop(slot);
    if (!(index >= 0 && index < this.references.length)) return;
    const request = { index, loop };
    if (!this.context) {
      this.wanted.set(slot, request);
      return;
    }
    this.begin(slot, request);
  }

  /** @param {string} slot @param {{index: number, loop: boolean}} request */
  async begin(slot, { index, loop }) {
    const token = {};
    this.playing.set(slot, { token, source: null });
    let buffer;
    try {
      buffer = await this.decode(index);
    } catch (error) {
      this.report(
        error instanceof RuntimeError
          ? error
          : new RuntimeError(`The sound ${quoted(this.references[index])} does not play.`, {
              cause: error,
            }),
      );
      return;
    }
    const entry = this.playing.get(slot);
    if (!entry || entry.token !== token) return;
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    source.connect(this.gain);
    source.start();
    entry.source = source;
  }

  /** @param {number} index */
  async decode(index) {
    if (this.buffers.has(index)) return this.buffers.get(index);
    const reference = this.references[index];
    const bytes = await this.load(reference);
    /** @type {AudioBuffer} */
    let buffer;
    if (/\.au$/i.test(reference)) {
      const audio = decodeAu(bytes);
      const length = Math.max(1, audio.channels[0]?.length ?? 0);
      buffer = this.context.createBuffer(audio.channels.length || 1, length, audio.sampleRate);
      audio.channels.forEach((samples, channel) => buffer.copyToChannel(samples, channel));
    } else {
      try {
        buffer = await this.context.decodeAudioData(bytes.slice().buffer);
      } catch (error) {
        throw new RuntimeError(`The sound ${quoted(reference)} cannot be decoded.`, {
          cause: error,
        });
      }
    }
    this.buffers.set(index, buffer);
    return buffer;
  }

  /** @param {string} slot */
  stop(slot) {
    this.wanted.delete(slot);
    const entry = this.playing.get(slot);
    if (!entry) return;
    this.playing.delete(slot);
    try {
      entry.source?.stop();
    } catch {
      /* already ended */
    }
  }

  /** Turns all sound off, or on again. */
  toggleMute() {
    this.muted = !this.muted;
    if (this.gain) this.gain.gain.value = this.muted ? 0 : 1;
    return this.muted;
  }
}
