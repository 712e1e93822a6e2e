// Checks that every package of the lock admits the oldest node the runtime is built and tested
// with: Debian 12's own nodejs. npm only warns (EBADENGINE) when a package asks for a newer
// node, so a lock refreshed on a newer machine would otherwise pass unseen.
//
//   node check-engines.mjs [package-lock.json] [node version]
//
// Prints each package whose `engines.node` does not admit the version, and a range this check
// cannot read, and exits 1 when there is any.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

export const OLDEST_NODE = '18.19.0';

// A version of the range: major, minor, patch, each a number or null where left open (x, X, *
// or missing).
function parsePartial(text) {
  const match = /^v?(\d+|[xX*])(?:\.(\d+|[xX*]))?(?:\.(\d+|[xX*]))?$/.exec(text);
  if (!match) throw new Error(`unreadable version "${text}"`);
  const parts = match.slice(1, 4).map((p) => (p === undefined || /^[xX*]$/.test(p) ? null : +p));
  // Whatever follows an open part is open too (1.x.3 is 1.x).
  for (let i = 1; i < 3; i++) if (parts[i - 1] === null) parts[i] = null;
  return parts;
}

function compare(a, b) {
  for (let i = 0; i < 3; i++) if (a[i] !== b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

// The lowest version above every version the given leading parts begin.
function bumped(parts, count) {
  if (count === 0) return [Infinity, 0, 0];
  const next = parts.slice(0, count).concat([0, 0, 0]).slice(0, 3);
  next[count - 1] += 1;
  for (let i = count; i < 3; i++) next[i] = 0;
  return next;
}

const filled = (parts) => parts.map((p) => p ?? 0);
const known = (parts) => parts.filter((p) => p !== null).length;

// One comparator as a test of a full version.
function comparatorTest(op, parts) {
  const n = known(parts);
  const low = filled(parts);
  const at = (v) => compare(v, low);
  switch (op) {
    case '':
    case '=':
      if (n === 0) return () => true;
      return (v) => at(v) >= 0 && compare(v, bumped(parts, n)) < 0;
    case '>=':
      return (v) => at(v) >= 0;
    case '>':
      if (n === 0) return () => false;
      return (v) => compare(v, n === 3 ? low : bumped(parts, n)) >= (n === 3 ? 1 : 0);
    case '<':
      if (n === 0) return () => false;
      return (v) => at(v) < 0;
    case '<=':
      if (n === 0) return () => true;
      return (v) => (n === 3 ? at(v) <= 0 : compare(v, bumped(parts, n)) < 0);
    case '~': {
      const upper = bumped(parts, n >= 2 ? 2 : n);
      return (v) => at(v) >= 0 && compare(v, upper) < 0;
    }
    case '^': {
      // Up to the first part that is not zero nothing may change; with none, up to the last
      // part given (^0.x is below 1, ^0.0.0 is 0.0.0 alone).
      const first = parts.slice(0, n).findIndex((p) => p !== 0);
      const upper = bumped(parts, first >= 0 ? first + 1 : n);
      return (v) => at(v) >= 0 && compare(v, upper) < 0;
    }
    default:
      throw new Error(`unknown operator "${op}"`);
  }
}

// Whether a node version (a full x.y.z) satisfies an engines range in npm's range syntax:
// alternatives joined by ||, comparators joined by spaces, hyphen ranges, x-ranges, ~ and ^.
// Throws on anything else rather than guess.
export function admits(range, version) {
  const v = parsePartial(version);
  if (known(v) !== 3) throw new Error(`not a full version "${version}"`);
  return String(range)
    .split('||')
    .some((alternative) => {
      const text = alternative.trim();
      const hyphen = /^(\S+)\s+-\s+(\S+)$/.exec(text);
      if (hyphen) {
        return (
          comparatorTest('>=', parsePartial(hyphen[1]))(v) &&
          comparatorTest('<=', parsePartial(hyphen[2]))(v)
        );
      }
      // An operator may stand apart from its version (">= 10.*").
      const comparators = text
        .replace(/(>=|<=|>|<|=|~|\^)\s+/g, '$1')
        .split(/\s+/)
        .filter(Boolean);
      if (comparators.length === 0) return true;
      return comparators.every((c) => {
        const [, op, rest] = /^(>=|<=|>|<|=|~>?|\^)?(.*)$/.exec(c);
        return comparatorTest((op ?? '').replace('~>', '~'), parsePartial(rest))(v);
      });
    });
}

// The packages of a lock (lockfileVersion 2 or 3) whose engines.node does not admit the version,
// as "name@version: range" lines.
export function refusing(lock, version) {
  const refused = [];
  for (const [where, entry] of Object.entries(lock.packages ?? {})) {
    const range = entry.engines?.node;
    if (range === undefined) continue;
    const name = `${where.replace(/^.*node_modules\//, '') || lock.name}@${entry.version}`;
    let ok;
    try {
      ok = admits(range, version);
    } catch (error) {
      refused.push(`${name}: "${range}" (${error.message})`);
      continue;
    }
    if (!ok) refused.push(`${name}: "${range}"`);
  }
  return refused;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const lockPath = process.argv[2] ?? path.join(here, '..', 'package-lock.json');
  const version = process.argv[3] ?? OLDEST_NODE;
  const lock = JSON.parse(readFileSync(lockPath, 'utf8'));
  if (!lock.packages) {
    console.error(`${lockPath}: no "packages" (lockfileVersion 2 or later is needed)`);
    process.exit(1);
  }
  const refused = refusing(lock, version);
  for (const line of refused) console.error(`${lockPath}: ${line} does not admit node ${version}`);
  if (refused.length) process.exit(1);
  console.log(`every package of ${path.basename(lockPath)} admits node ${version}`);
}
