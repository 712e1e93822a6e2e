import { test } from 'node:test';
import assert from 'node:assert/strict';

import { RuntimeError } from '../src/errors.js';
import { fetchTourFile, resolveInTour } from '../src/tourfiles.js';

const page = 'http://127.0.0.1:8000/tours/my%20tour/Brimscope_tour.html';

test("references are file paths inside the tour's folder, named as the author named them", () => {
  const inTour = 'http://127.0.0.1:8000/tours/my%20tour/';
  const cases = [
    ['Scene/hall.jpg', 'Scene/hall.jpg'],
    ['Scene\\hall.jp1', 'Scene/hall.jp1'],
    ['Sound/bell ü.au', 'Sound/bell%20%C3%BC.au'],
    ['Skin_tour.zip', 'Skin_tour.zip'],
    ['Scene/../Skin_tour.zip', 'Skin_tour.zip'],
    ['./Scene//a.jpg', 'Scene/a.jpg'],
    // What an address would read as a fragment, a query or an escape is part of the name.
    ['Scene/room #2.jpg', 'Scene/room%20%232.jpg'],
    ['Scene/plan?.jpg', 'Scene/plan%3F.jpg'],
    ['Scene/pct_%41.jpg', 'Scene/pct_%2541.jpg'],
    ['Scene/100%.jpg', 'Scene/100%25.jpg'],
    ['Scene/a;b.jpg', 'Scene/a%3Bb.jpg'],
    ['Skin_tour #1.zip', 'Skin_tour%20%231.zip'],
    ['Scene/%2e%2e/x.jpg', 'Scene/%252e%252e/x.jpg'],
    // Out of the folder, or no file at all.
    ['../other/Scene/a.jpg', null],
    ['Scene/../../x.jpg', null],
    ['..\\x.jpg', null],
    // A leading slash would name the server's root, not the tour's folder.
    ['/tours/my%20tour/Scene/a.jpg', null],
    ['/etc/passwd', null],
    ['\\Scene\\a.jpg', null],
    // A scheme makes an address, and no address is a tour file.
    ['http://elsewhere.example/a.jpg', null],
    ['//elsewhere.example/a.jpg', null],
    ['https://127.0.0.1:8000/tours/my%20tour/a.jpg', null],
    ['file:///etc/passwd', null],
    ['data:image/png;base64,AAAA', null],
    ['C:\\tours\\a.jpg', null],
    // A slash, backslash or NUL a server would decode and follow.
    ['..%2F..%2Fx', null],
    ['..%2fx', null],
    ['Scene/..%5C..%5Cx', null],
    ['%00', null],
    ['Scene/a.jpg\0.txt', null],
    ['Scene/\ud800.jpg', null],
    ['.', null],
    ['Scene/..', null],
    ['', null],
  ];
  for (const [reference, expected] of cases) {
    assert.equal(
      resolveInTour(reference, page)?.href ?? null,
      expected && inTour + expected,
      reference,
    );
  }
});

test('a tour file is fetched from inside the tour, and a failure is a message', async () => {
  const asked = [];
  const fetcher = async (url) => {
    asked.push(url.href);
    if (url.pathname.endsWith('missing.jpg'))
      return new Response('no', { status: 404, statusText: 'Not Found' });
    if (url.pathname.endsWith('offline.jpg')) throw new TypeError('Failed to fetch');
    return new Response(Uint8Array.of(1, 2, 3));
  };
  assert.deepEqual(await fetchTourFile('Scene/a.jpg', page, { fetcher }), Uint8Array.of(1, 2, 3));
  await assert.rejects(
    fetchTourFile('Scene/missing.jpg', page, { fetcher }),
    (error) => error instanceof RuntimeError && /404/.test(error.message),
  );
  await assert.rejects(fetchTourFile('Scene/offline.jpg', page, { fetcher }), RuntimeError);
  await assert.rejects(fetchTourFile('../secret.jpg', page, { fetcher }), RuntimeError);
  assert.equal(asked.length, 3, 'nothing outside the tour was asked for');
});

test('progress is reported while a file of known length arrives, and the bytes come whole', async () => {
  const parts = [Uint8Array.of(1, 2), Uint8Array.of(3), Uint8Array.of(4, 5, 6, 7)];
  const fetcher = async () =>
    new Response(
      new ReadableStream({
        pull(controller) {
          if (parts.length) controller.enqueue(parts.shift());
          else controller.close();
        },
      }),
      { headers: { 'Content-Length': '7' } },
    );
  const shares = [];
  const bytes = await fetchTourFile('Skin_tour.zip', page, {
    fetcher,
    onProgress: (share) => shares.push(share),
  });
  assert.deepEqual(bytes, Uint8Array.of(1, 2, 3, 4, 5, 6, 7));
  assert.deepEqual(shares, [2 / 7, 3 / 7, 1]);
  const broken = async () =>
    new Response(
      new ReadableStream({
        pull(controller) {
          controller.error(new TypeError('connection reset'));
        },
      }),
      { headers: { 'Content-Length': '7' } },
    );
  await assert.rejects(
    fetchTourFile('Skin_tour.zip', page, { fetcher: broken, onProgress: () => {} }),
    RuntimeError,
  );
});
