// The tour's configuration text, read in three steps, each in its own module of config/:
//   config/lines.js   `parseConfig`: the file's bytes to a map of keys and values
//   config/values.js  the value readers `num`, `int`, `bool`, `color`, `rect`, `word`, `str`
//                     (and `parseNumber`, `parseInteger` beneath them) that never throw
//   config/tour.js    `readTour`: the sounds, scenes, hotspots, paths and frames; `TOUR_KEYS`
//                     and `unknownKeys`, the keys no reader knows
// Each module's head says what it takes and gives and its rules. The rest of the runtime
// imports this module only, never those three.

export * from './config/lines.js';
export * from './config/values.js';
export * from './config/tour.js';
