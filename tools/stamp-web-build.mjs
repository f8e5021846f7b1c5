// Stamps a web build folder with its version: writes build.json (the version and, for each file
// the page loads, its size and SHA-256) and service-worker.js (web/offline/service-worker.js
// with that list built in), and their precompressed copies. The version is a digest of the
// files themselves, so a build that changes any of them gets a new one, and a build that
// changes none keeps it. Files are rewritten only when their contents change.
//   node tools/stamp-web-build.mjs APP_DIR
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const TEMPLATE = path.join(ROOT, 'web', 'offline', 'service-worker.js');
/// What the page loads from the build folder (service-worker.js is the browser's, not the page's).
export const PAGE_FILES = /^(index\.html|shell\.js|velmorant\.(js|wasm|data|webmanifest)|[\w-]+\.png)$/;

function sha256(bytes) {
  return createHash('sha256').update(bytes).digest('hex');
}

function writeIfChanged(file, text) {
  if (existsSync(file) && readFileSync(file, 'utf8') === text) return false;
  writeFileSync(file, text);
  const raw = Buffer.from(text);
  writeFileSync(`${file}.br`, brotliCompressSync(raw, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }));
  writeFileSync(`${file}.gz`, gzipSync(raw, { level: 9 }));
  return true;
}

/// Writes build.json and service-worker.js into `dir`; returns the build's version.
export function stamp(dir) {
  const names = readdirSync(dir).filter((name) => PAGE_FILES.test(name)).sort();
  for (const needed of ['index.html', 'velmorant.js', 'velmorant.wasm'])
    if (!names.includes(needed)) throw new Error(`no ${needed} in ${dir}`);
  const files = {};
  const whole = createHash('sha256');
  for (const name of names) {
    const bytes = readFileSync(path.join(dir, name));
    files[name] = { bytes: bytes.length, sha256: sha256(bytes) };
    whole.update(`${name}\n${files[name].sha256}\n`);
  }
  const version = whole.digest('hex').slice(0, 16);
  const build = { version, files };
  writeIfChanged(path.join(dir, 'build.json'), `${JSON.stringify(build, null, 1)}\n`);
  // The worker keeps build.json too (the page reads it offline); its own digest cannot be in it.
  const kept = { ...files, 'build.json': null };
  const worker = readFileSync(TEMPLATE, 'utf8');
  const line = 'const BUILD = null; // filled in by tools/stamp-web-build.mjs';
  if (!worker.includes(line)) throw new Error(`${TEMPLATE} has no line "${line}"`);
  const filled = worker.replace(line, `const BUILD = ${JSON.stringify({ version, files: kept })};`);
  writeIfChanged(path.join(dir, 'service-worker.js'), filled);
  return version;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node tools/stamp-web-build.mjs APP_DIR');
    process.exit(2);
  }
  try {
    console.log(`web build ${stamp(dir)}`);
  } catch (error) {
    console.error(`stamp-web-build: ${error.message}`);
    process.exit(1);
  }
}
