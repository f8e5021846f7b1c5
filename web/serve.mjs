// The static file server of the web build, on 127.0.0.1 only: `make web` (through
// tools/serve.mjs) and the browser tests use it. Serves .wasm as application/wasm, so that the
// browser compiles it while it streams in, and never lets caches keep an old build.
import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json',
};

/// Serves files from the first of `roots` that has them (a folder gives its index.html), on
/// 127.0.0.1 at `port` (0: a free one). Resolves to { url, close() }.
export function serve(roots, port = 0) {
  const resolved = roots.map((r) => path.resolve(r));
  const server = createServer(async (req, res) => {
    const pathname = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    for (const root of resolved) {
      let file = path.join(root, pathname);
      if (file !== root && !file.startsWith(root + path.sep)) break;
      try {
        let stat = await fs.stat(file);
        if (stat.isDirectory()) {
          file = path.join(file, 'index.html');
          stat = await fs.stat(file);
        }
        if (!stat.isFile()) continue;
        res.writeHead(200, {
          'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
          'Content-Length': stat.size,
          'Cache-Control': 'no-store',
        });
        if (req.method === 'HEAD') res.end();
        else createReadStream(file).pipe(res);
        return;
      } catch {
        // not in this root
      }
    }
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const { port: bound } = server.address();
      resolve({ url: `http://127.0.0.1:${bound}/`, close: () => new Promise((done) => server.close(done)) });
    });
  });
}
