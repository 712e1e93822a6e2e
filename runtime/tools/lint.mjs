// The runtime's three checks: ESLint (eslint.config.js), TypeScript's reading of the JSDoc
// types (tsconfig.json) and the layout Prettier gives (.prettierrc.json), each finding printed
// as "file:line:column: message" with the file relative to the working folder when it lies
// inside, so an editor or a terminal can jump to it.
//
//   node tools/lint.mjs js|types|format [file...]
//
// Without files: the runtime itself (js and format: every script of this folder but what
// .prettierignore leaves out; types: tsconfig.json's files). With files: those files under the
// same rules and options, files of this folder as the runtime's own run takes them (the lint's
// check of changed files), and files outside it (its fixtures) as if they lay here. Exits 1
// when there is any finding, 2 on a wrong call. `npm run format` lays the runtime out as the
// format check wants.
import { ESLint } from 'eslint';
import ts from 'typescript';
import * as prettier from 'prettier';
import fs from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

const runtime = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
// npm runs a script in this folder and says in INIT_CWD where it was called from.
const caller = process.env.INIT_CWD || process.cwd();

/** @param {string} folder @param {string} file */
function inside(folder, file) {
  const relative = path.relative(folder, file);
  return relative !== '' && !relative.startsWith('..') && !path.isAbsolute(relative);
}

/** A file as printed: relative to the caller's folder when inside it. @param {string} file */
function shown(file) {
  return inside(caller, file) ? path.relative(caller, file) : file;
}

/** @param {string[]} files */
function allOwn(files) {
  return files.every((file) => inside(runtime, file));
}

/**
 * @param {string[]} files absolute paths, or none for the runtime's own
 * @returns {Promise<string[]>} the findings
 */
async function lintJs(files) {
  // ESLint reads only files under its configuration's base path: the runtime, or with a
  // configuration given, the working folder, here the given files' common folder. The runtime's
  // own files keep the runtime as that folder, which its configuration's globs are written from.
  const own = files.length === 0;
  const base = own || allOwn(files) ? runtime : commonFolder(files);
  const eslint = new ESLint({
    cwd: base,
    overrideConfigFile: path.join(runtime, 'eslint.config.js'),
    errorOnUnmatchedPattern: true,
  });
  const given = [];
  for (const file of files) if (!(await eslint.isPathIgnored(file))) given.push(file);
  if (!own && given.length === 0) return [];
  const results = await eslint.lintFiles(own ? ['.'] : given);
  const findings = [];
  for (const result of results) {
    for (const message of result.messages) {
      const rule = message.ruleId ? ` (${message.ruleId})` : '';
      findings.push(
        `${shown(result.filePath)}:${message.line ?? 0}:${message.column ?? 0}: ` +
          `${message.message}${rule}`,
      );
    }
  }
  return findings;
}

/** @param {string[]} files */
function commonFolder(files) {
  let folder = path.dirname(files[0]);
  while (!files.every((file) => file.startsWith(folder + path.sep))) folder = path.dirname(folder);
  return folder;
}

/**
 * @param {string[]} files absolute paths, or none for the runtime's own
 * @returns {string[]} the findings
 */
function lintTypes(files) {
  const configPath = path.join(runtime, 'tsconfig.json');
  const read = ts.readConfigFile(configPath, ts.sys.readFile);
  if (read.error) return [describe(read.error)];
  const config = ts.parseJsonConfigFileContent(read.config, ts.sys, runtime, undefined, configPath);
  const program = ts.createProgram(files.length > 0 ? files : config.fileNames, config.options);
  return [...config.errors, ...ts.getPreEmitDiagnostics(program)].map(describe);
}

/** @param {import('typescript').Diagnostic} diagnostic */
function describe(diagnostic) {
  const text = ts.flattenDiagnosticMessageText(diagnostic.messageText, '\n  ');
  if (!diagnostic.file || diagnostic.start === undefined)
    return `tsconfig.json: ${text} (TS${diagnostic.code})`;
  const { line, character } = diagnostic.file.getLineAndCharacterOfPosition(diagnostic.start);
  return `${shown(diagnostic.file.fileName)}:${line + 1}:${character + 1}: ${text} (TS${diagnostic.code})`;
}

/**
 * Each file that Prettier would lay out otherwise, at its first line that differs.
 * @param {string[]} files absolute paths, or none for the runtime's own
 * @returns {Promise<string[]>} the findings
 */
async function lintFormat(files) {
  const own = files.length === 0;
  const ignorePath = path.join(runtime, '.prettierignore');
  const findings = [];
  for (const file of own ? await scriptsOf(runtime) : files) {
    const ignorable = own || inside(runtime, file);
    if (ignorable && (await prettier.getFileInfo(file, { ignorePath })).ignored) continue;
    const options = {
      ...(await prettier.resolveConfig(path.join(runtime, 'x.js'))),
      filepath: file,
    };
    const text = await fs.readFile(file, 'utf8');
    const laidOut = await prettier.format(text, options);
    if (laidOut === text) continue;
    const have = text.split('\n');
    const want = laidOut.split('\n');
    let line = 0;
    while (line < have.length && have[line] === want[line]) line++;
    findings.push(`${shown(file)}:${line + 1}:1: not laid out as Prettier lays it out (prettier)`);
  }
  return findings;
}

/** Every .js and .mjs file under a folder, node_modules left out. @param {string} folder */
async function scriptsOf(folder) {
  const found = [];
  for (const entry of await fs.readdir(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory() && entry.name !== 'node_modules')
      found.push(...(await scriptsOf(full)));
    else if (entry.isFile() && /\.m?js$/.test(entry.name)) found.push(full);
  }
  return found.sort();
}

const [check, ...rest] = process.argv.slice(2);
const files = rest.map((file) => path.resolve(file));
let findings;
if (check === 'js') findings = await lintJs(files);
else if (check === 'types') findings = lintTypes(files);
else if (check === 'format') findings = await lintFormat(files);
else {
  console.error('usage: lint.mjs js|types|format [file...]');
  process.exit(2);
}
for (const finding of findings) console.log(finding);
process.exitCode = findings.length > 0 ? 1 : 0;
