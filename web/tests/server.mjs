// SPDX-License-Identifier: GPL-3.0-or-later
// The page served from the test's own process on localhost, as a static
// host serves build/web/: the tests and the benchmark open it from here.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';

const kTypy = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json' };

/// Serves adresar on a free port of 127.0.0.1; resolves to its address
/// (ending in /) and a function that stops the server. With zabalit, it
/// sends gzip to a browser that takes it, as a compressing host does.
export async function obsluhuj(adresar, { zabalit = false } = {}) {
  const server = createServer((req, res) => {
    const cesta = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^\/+/, '') || 'index.html';
    try {
      const data = readFileSync(join(adresar, cesta));
      const hlavicky = { 'Content-Type': kTypy[extname(cesta)] ?? 'application/octet-stream' };
      if (zabalit && /\bgzip\b/.test(req.headers['accept-encoding'] ?? '')) {
        res.writeHead(200, { ...hlavicky, 'Content-Encoding': 'gzip' });
        res.end(gzipSync(data, { level: 9 }));
        return;
      }
      res.writeHead(200, hlavicky);
      res.end(data);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((hotovo) => server.listen(0, '127.0.0.1', hotovo));
  return { adresa: `http://127.0.0.1:${server.address().port}/`, zastav: () => server.close() };
}
