// Writes NAME.br and NAME.gz beside every file a player downloads from a web build folder, so
// that a server (web/serve.mjs, or any static host set up as docs/WEB.md says) can send the
// compressed form with Content-Encoding instead of compressing on every request.
//   node tools/precompress.mjs APP_DIR [NAME ...]     (names: only those files; none: every one)
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

export const SHIPPED = /\.(html|js|css|wasm|data|json|webmanifest|svg|ico)$/;

const [dir, ...only] = process.argv.slice(2);
if (!dir) {
  console.error('usage: node tools/precompress.mjs APP_DIR');
  process.exit(2);
}
for (const name of only.length ? only : readdirSync(dir)) {
  const file = path.join(dir, name);
  if (!SHIPPED.test(name) || !statSync(file).isFile()) continue;
  const raw = readFileSync(file);
  const br = brotliCompressSync(raw, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: raw.length },
  });
  writeFileSync(`${file}.br`, br);
  writeFileSync(`${file}.gz`, gzipSync(raw, { level: 9 }));
}
