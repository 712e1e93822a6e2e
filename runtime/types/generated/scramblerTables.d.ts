// The module tools/scrambler-tables.mjs writes into the build tree, which build.mjs bundles in
// place of src/generated/scramblerTables.js: the type check reads these declarations instead
// (tsconfig.json's rootDirs lay this folder over src/), so it needs no build.
export const PERMUTATION: Uint8Array;
export const KEY: Uint8Array;
