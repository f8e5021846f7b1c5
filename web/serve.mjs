// The static file server of the web build, on 127.0.0.1 only: `make web` (through
// tools/serve.mjs) and the browser tests use it. Serves .wasm as application/wasm, so that the
// browser compiles it while it streams in; sends the precompressed copy (NAME.br or NAME.gz,
// made by tools/precompress.mjs) with Content-Encoding when the browser takes it and the copy
// is not older than the file; gives every answer an ETag and Last-Modified and lets caches
// keep it only after asking again (no-cache), so a new build is never hidden by an old one.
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

const ENCODINGS = [
  { name: 'br', suffix: '.br' },
  { name: 'gzip', suffix: '.gz' },
];

// The precompressed copy of `file` to send for this Accept-Encoding, or null for the file itself.
async function pickEncoding(file, stat, accepted) {
  const takes = new Set(accepted.split(',').map((part) => part.split(';')[0].trim().toLowerCase()));
  for (const encoding of ENCODINGS) {
    if (!takes.has(encoding.name)) continue;
    try {
      const copy = await fs.stat(file + encoding.suffix);
      if (copy.isFile() && copy.mtimeMs >= stat.mtimeMs) return { ...encoding, file: file + encoding.suffix, stat: copy };
    } catch {
      // no copy of this kind
    }
  }
  return null;
}

/// Serves files from the first of `roots` that has them (a folder gives its index.html), on
/// 127.0.0.1 at `port` (0: a free one); `onRequest(pathname)` hears of every request. Resolves
/// to { url, close() }.
export function serve(roots, port = 0, { onRequest = null } = {}) {
  const resolved = roots.map((r) => path.resolve(r));
  const server = createServer(async (req, res) => {
    const pathname = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    if (onRequest) onRequest(pathname);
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
        const encoding = await pickEncoding(file, stat, req.headers['accept-encoding'] ?? '');
        const sent = encoding ? encoding.stat : stat;
        const etag = `"${sent.size.toString(16)}-${Math.floor(sent.mtimeMs).toString(16)}${encoding ? '-' + encoding.name : ''}"`;
        const headers = {
          'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
          'Cache-Control': 'no-cache',
          ETag: etag,
          'Last-Modified': new Date(Math.floor(sent.mtimeMs / 1000) * 1000).toUTCString(),
          Vary: 'Accept-Encoding',
        };
        if (encoding) headers['Content-Encoding'] = encoding.name;
        const match = req.headers['if-none-match'];
        if (match && match.split(',').some((tag) => tag.trim() === etag)) {
          res.writeHead(304, headers).end();
          return;
        }
        headers['Content-Length'] = sent.size;
        res.writeHead(200, headers);
        if (req.method === 'HEAD') res.end();
        else createReadStream(encoding ? encoding.file : file).pipe(res);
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
