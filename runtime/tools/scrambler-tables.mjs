// Writes the scrambler tables of the program's resource file as an ES module, so that the
// bundle carries the very tables the publisher scrambles with. Fails the build when the file
// does not parse.
//
//   node tools/scrambler-tables.mjs <scrambler.txt> <out.js>

import { readFileSync, renameSync, writeFileSync, mkdirSync } from 'node:fs';
import { dirname } from 'node:path';
import { parseScramblerTables } from '../src/scramble.js';

const [source, target] = process.argv.slice(2);
if (!source || !target) {
  console.error('usage: scrambler-tables.mjs <scrambler.txt> <out.js>');
  process.exit(2);
}
let tables;
try {
  tables = parseScramblerTables(readFileSync(source, 'latin1'));
} catch (error) {
  console.error(`${source}: ${error.message}`);
  process.exit(1);
}
const text =
  `// Generated from ${source.split(/[\\/]/).pop()} by tools/scrambler-tables.mjs.\n` +
  `export const PERMUTATION = Uint8Array.of(${tables.permutation.join(', ')});\n` +
  `export const KEY = Uint8Array.of(${tables.key.join(', ')});\n`;
mkdirSync(dirname(target), { recursive: true });
// Written beside and renamed, so a reader never sees half a module.
writeFileSync(`${target}.tmp`, text);
renameSync(`${target}.tmp`, target);
