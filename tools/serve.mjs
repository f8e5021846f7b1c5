// A small static file server for the web build, on 127.0.0.1 only.
//   node tools/serve.mjs DIR [PORT]     (PORT 0 or none: a free port)
// Prints the address once it listens. Serves .wasm as application/wasm, so that the browser
// compiles it while it streams in.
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

const [dirArg, portArg] = process.argv.slice(2);
if (!dirArg) {
  console.error('usage: node tools/serve.mjs DIR [PORT]');
  process.exit(2);
}
const root = path.resolve(dirArg);

const server = createServer(async (req, res) => {
  const url = new URL(req.url, 'http://127.0.0.1');
  let file = path.join(root, decodeURIComponent(url.pathname));
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  try {
    let stat = await fs.stat(file);
    if (stat.isDirectory()) {
      file = path.join(file, 'index.html');
      stat = await fs.stat(file);
    }
    res.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
      'Content-Length': stat.size,
      'Cache-Control': 'no-store',
    });
    if (req.method === 'HEAD') res.end();
    else createReadStream(file).pipe(res);
  } catch {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
  }
});

server.listen(Number(portArg ?? 0), '127.0.0.1', () => {
  const { port } = server.address();
  console.log(`Serving ${root} at http://127.0.0.1:${port}/ (Ctrl+C to stop)`);
});
