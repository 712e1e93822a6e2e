// The runtime's lint: ESLint's recommended rules, strict equality and const wherever a binding
// is never reassigned. The runtime's own modules run in the browser; the tests, the tools and
// the build run in node, and the browser tests hand functions to the page as well, so they see
// both sets of globals.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['node_modules/'] },
  js.configs.recommended,
  {
    rules: {
      eqeqeq: 'error',
      'prefer-const': 'error',
    },
  },
  {
    files: ['src/**/*.js'],
    languageOptions: { globals: globals.browser },
  },
  {
    files: ['build.mjs', 'tools/**', 'test/*.js', 'eslint.config.js'],
    languageOptions: { globals: globals.node },
  },
  {
    files: ['test/browser/**', 'bench/**'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
