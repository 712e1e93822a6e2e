import { test } from 'node:test';
import assert from 'node:assert/strict';

import { RuntimeError } from '../src/errors.js';
import { fetchTourFile, resolveInTour } from '../src/tourfiles.js';

const page = 'http://127.0.0.1:8000/tours/my%20tour/Brimscope_tour.html';

test('references resolve inside the tour\'s folder only', () => {
  const cases = [
    ['Scene/hall.jpg', 'http://127.0.0.1:8000/tours/my%20tour/Scene/hall.jpg'],
    ['Scene\\hall.jp1', 'http://127.0.0.1:8000/tours/my%20tour/Scene/hall.jp1'],
    ['Sound/bell ü.au', 'http://127.0.0.1:8000/tours/my%20tour/Sound/bell%20%C3%BC.au'],
    ['Skin_tour.zip', 'http://127.0.0.1:8000/tours/my%20tour/Skin_tour.zip'],
    ['Scene/../Skin_tour.zip', 'http://127.0.0.1:8000/tours/my%20tour/Skin_tour.zip'],
    ['../other/Scene/a.jpg', null],
    ['Scene/../../x.jpg', null],
    ['..\\x.jpg', null],
    ['/tours/my%20tour/Scene/a.jpg', 'http://127.0.0.1:8000/tours/my%20tour/Scene/a.jpg'],
    ['/etc/passwd', null],
    ['http://elsewhere.example/a.jpg', null],
    ['//elsewhere.example/a.jpg', null],
    ['https://127.0.0.1:8000/tours/my%20tour/a.jpg', null],
    ['file:///etc/passwd', null],
    ['data:image/png;base64,AAAA', null],
    ['.', null],
    ['', null],
  ];
  for (const [reference, expected] of cases) {
    assert.equal(resolveInTour(reference, page)?.href ?? null, expected, reference);
  }
});

test('a tour file is fetched from inside the tour, and a failure is a message', async () => {
  const asked = [];
  const fetcher = async (url) => {
    asked.push(url.href);
    if (url.pathname.endsWith('missing.jpg')) return new Response('no', { status: 404, statusText: 'Not Found' });
    if (url.pathname.endsWith('offline.jpg')) throw new TypeError('Failed to fetch');
    return new Response(Uint8Array.of(1, 2, 3));
  };
  assert.deepEqual(await fetchTourFile('Scene/a.jpg', page, { fetcher }), Uint8Array.of(1, 2, 3));
  await assert.rejects(fetchTourFile('Scene/missing.jpg', page, { fetcher }), (error) =>
    error instanceof RuntimeError && /404/.test(error.message));
  await assert.rejects(fetchTourFile('Scene/offline.jpg', page, { fetcher }), RuntimeError);
  await assert.rejects(fetchTourFile('../secret.jpg', page, { fetcher }), RuntimeError);
  assert.equal(asked.length, 3, 'nothing outside the tour was asked for');
});

test('progress is reported while a file of known length arrives, and the bytes come whole', async () => {
  const parts = [Uint8Array.of(1, 2), Uint8Array.of(3), Uint8Array.of(4, 5, 6, 7)];
  const fetcher = async () => new Response(new ReadableStream({
    pull(controller) {
      if (parts.length) controller.enqueue(parts.shift());
      else controller.close();
    },
  }), { headers: { 'Content-Length': '7' } });
  const shares = [];
  const bytes = await fetchTourFile('Skin_tour.zip', page, { fetcher, onProgress: (share) => shares.push(share) });
  assert.deepEqual(bytes, Uint8Array.of(1, 2, 3, 4, 5, 6, 7));
  assert.deepEqual(shares, [2 / 7, 3 / 7, 1]);
  const broken = async () => new Response(new ReadableStream({
    pull(controller) { controller.error(new TypeError('connection reset')); },
  }), { headers: { 'Content-Length': '7' } });
  await assert.rejects(fetchTourFile('Skin_tour.zip', page, { fetcher: broken, onProgress: () => {} }), RuntimeError);
});
