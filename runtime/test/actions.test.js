import { test } from 'node:test';
import assert from 'node:assert/strict';

import { ActionTable, intArg, numArg, parseAction, safeUrl } from '../src/actions.js';
import { RuntimeError } from '../src/errors.js';

test('action texts split into name and arguments', () => {
  const cases = [
    ['playpano(3)', { name: 'playpano', args: ['3'] }],
    ['playpano(-1)', { name: 'playpano', args: ['-1'] }],
    ['  PlayPath( 2 ) ', { name: 'playpath', args: ['2'] }],
    ['nextscene', { name: 'nextscene', args: [] }],
    ['stop()', { name: 'stop', args: [] }],
    ['autopanatrate(1.5, 0, -2)', { name: 'autopanatrate', args: ['1.5', '0', '-2'] }],
    ['showhelp(Skin/help.gif)', { name: 'showhelp', args: ['Skin/help.gif'] }],
    // A picture's name may hold commas; it is never split.
    ['showhelp(Skin/help,1.png)', { name: 'showhelp', args: ['Skin/help,1.png'] }],
    ['showhelp( Skin/a, b ,c.gif )', { name: 'showhelp', args: ['Skin/a, b ,c.gif'] }],
    // The address runs to the last ", ", and may hold ", " and ")" itself.
    [
      'openurl(http://a.example/, _self)',
      { name: 'openurl', args: ['http://a.example/', '_self'] },
    ],
    [
      'openurl(http://a.example/f(1).htm?x=1, 2, _top)',
      { name: 'openurl', args: ['http://a.example/f(1).htm?x=1, 2', '_top'] },
    ],
    ['openurl(page.html, )', { name: 'openurl', args: ['page.html', ''] }],
    ['openurl(page.html,_self)', { name: 'openurl', args: ['page.html,_self', ''] }],
    ['openurl(mailto:a@b.example)', { name: 'openurl', args: ['mailto:a@b.example', ''] }],
    ['', null],
    ['   ', null],
    ['playpano(3', null],
    ['(3)', null],
    ['play pano', null],
    ['2dimage(1)', null],
  ];
  for (const [text, expected] of cases) assert.deepEqual(parseAction(text), expected, text);
});

test('web links open only http, https, mailto and relative addresses', () => {
  const cases = [
    ['http://a.example/x', 'http://a.example/x'],
    ['HTTPS://a.example/', 'HTTPS://a.example/'],
    ['mailto:someone@a.example', 'mailto:someone@a.example'],
    ['more/page.html', 'more/page.html'],
    ['../up.html#top', '../up.html#top'],
    ['  page.html  ', 'page.html'],
    ['javascript:alert(1)', null],
    ['JavaScript:alert(1)', null],
    [' javascript:alert(1)', null],
    ['java\tscript:alert(1)', null],
    ['java\nscript:alert(1)', null],
    ['\u0001javascript:alert(1)', null],
    ['data:text/html,<script>alert(1)</script>', null],
    ['vbscript:msgbox', null],
    ['file:///etc/passwd', null],
    ['ftp://a.example/', null],
    ['', null],
    ['http://[::1', null],
  ];
  for (const [address, expected] of cases)
    assert.equal(safeUrl(address), expected, JSON.stringify(address));
});

test('the table runs registered actions and reports what it cannot run', () => {
  const errors = [];
  const calls = [];
  const table = new ActionTable({ onError: (error) => errors.push(error) });
  table.register('playPano', (args) => calls.push(['playpano', intArg(args[0])]));
  table.register('autopanatrate', (args) => calls.push(['autopanatrate', ...args.map(numArg)]));
  table.register('broken', () => {
    throw new TypeError('a fault of its own');
  });
  assert.equal(table.run('PLAYPANO(2)'), true);
  assert.equal(table.run('autopanatrate(10, -0.5, 1e3)'), true);
  assert.deepEqual(calls, [
    ['playpano', 2],
    ['autopanatrate', 10, -0.5, 1000],
  ]);
  assert.equal(table.run('fly(1)'), false);
  assert.equal(table.run('playpano(2'), false);
  assert.equal(table.run('broken'), false);
  assert.equal(errors.length, 3);
  assert.ok(errors.every((error) => error instanceof RuntimeError));
  assert.match(errors[0].message, /fly\(1\)/);
  assert.ok(errors[2].cause instanceof TypeError);
  // Without a report place, a bad action is still no exception.
  assert.equal(new ActionTable().run('fly'), false);
});

test('argument readers refuse what is no number', () => {
  assert.deepEqual(['3', ' -1 ', '1.5', 'x', '', undefined].map(intArg), [
    3,
    -1,
    null,
    null,
    null,
    null,
  ]);
  assert.deepEqual(['1.5', '-2', '1e999', 'NaN', 'inf', undefined].map(numArg), [
    1.5,
    -2,
    null,
    null,
    null,
    null,
  ]);
});
