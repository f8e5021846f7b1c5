// Writes the portal package of a web build: one zip of the files the page loads (the page, its
// scripts, the program, its data, build.json, the service worker, the manifest and its icons),
// all at the top of the archive under relative names, no precompressed copies. The entries are
// deflated by zlib, then again by advzip (advancecomp's zopfli deflate, some 4 % smaller) when
// it is installed. Prints the zip's size and fails when it is over the budget or when a file
// of the page refers to another host or to the root of the site (a package must work from any
// folder of any host).
//   node tools/package-web.mjs APP_DIR OUT_ZIP [BUDGET_BYTES]     (default budget 1,000,000)
import { spawnSync } from 'node:child_process';
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { crc32, deflateRawSync } from 'node:zlib';

import { PAGE_FILES } from './stamp-web-build.mjs';

/// The names of the files a package of `dir` holds, sorted.
export function packageFiles(dir) {
  return readdirSync(dir)
    .filter((name) => PAGE_FILES.test(name) || name === 'build.json' || name === 'service-worker.js')
    .sort();
}

// Addresses in the page's own markup and scripts that would leave the package's folder: an
// absolute URL in src/href, or a path from the site's root.
const LEAVING = /\b(?:src|href)\s*=\s*["'](?:[a-z]+:\/\/|\/\/|\/)[^"']*["']/gi;

/// Problems of the files of a package (texts), empty when none.
export function checkRelative(files) {
  const problems = [];
  for (const [name, bytes] of files) {
    if (!/\.(html|webmanifest)$/.test(name)) continue;
    const text = bytes.toString('utf8');
    for (const match of text.matchAll(LEAVING)) problems.push(`${name}: ${match[0]}`);
    if (name.endsWith('.webmanifest')) {
      const manifest = JSON.parse(text);
      const urls = [manifest.start_url, manifest.scope, manifest.id, ...(manifest.icons ?? []).map((i) => i.src)];
      for (const url of urls) if (url && /^(?:[a-z]+:|\/)/i.test(url)) problems.push(`${name}: ${url}`);
    }
  }
  return problems;
}

/// A zip archive (deflated entries, no folders) of `files`, a list of [name, bytes].
export function zip(files) {
  const locals = [];
  const central = [];
  let offset = 0;
  // 1 January 2000, 00:00: every entry gets the same stamp, so the same build zips to the same bytes.
  const time = 0;
  const date = ((2000 - 1980) << 9) | (1 << 5) | 1;
  for (const [name, bytes] of files) {
    const nameBytes = Buffer.from(name, 'utf8');
    const packed = deflateRawSync(bytes, { level: 9, memLevel: 9 });
    const stored = packed.length >= bytes.length;
    const body = stored ? bytes : packed;
    const crc = crc32(bytes);
    const head = Buffer.alloc(30);
    head.writeUInt32LE(0x04034b50, 0);
    head.writeUInt16LE(20, 4);
    head.writeUInt16LE(0x0800, 6); // names in UTF-8
    head.writeUInt16LE(stored ? 0 : 8, 8);
    head.writeUInt16LE(time, 10);
    head.writeUInt16LE(date, 12);
    head.writeUInt32LE(crc, 14);
    head.writeUInt32LE(body.length, 18);
    head.writeUInt32LE(bytes.length, 22);
    head.writeUInt16LE(nameBytes.length, 26);
    head.writeUInt16LE(0, 28);
    locals.push(head, nameBytes, body);
    const entry = Buffer.alloc(46);
    entry.writeUInt32LE(0x02014b50, 0);
    entry.writeUInt16LE(20, 4);
    entry.writeUInt16LE(20, 6);
    entry.writeUInt16LE(0x0800, 8);
    entry.writeUInt16LE(stored ? 0 : 8, 10);
    entry.writeUInt16LE(time, 12);
    entry.writeUInt16LE(date, 14);
    entry.writeUInt32LE(crc, 16);
    entry.writeUInt32LE(body.length, 20);
    entry.writeUInt32LE(bytes.length, 24);
    entry.writeUInt16LE(nameBytes.length, 28);
    entry.writeUInt32LE(0, 38); // attributes
    entry.writeUInt32LE(offset, 42);
    central.push(entry, nameBytes);
    offset += head.length + nameBytes.length + body.length;
  }
  const directory = Buffer.concat(central);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(files.length, 8);
  end.writeUInt16LE(files.length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, directory, end]);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir, out, budgetArg] = process.argv.slice(2);
  if (!dir || !out) {
    console.error('usage: node tools/package-web.mjs APP_DIR OUT_ZIP [BUDGET_BYTES]');
    process.exit(2);
  }
  const budget = Number(budgetArg ?? 1_000_000);
  const names = packageFiles(dir);
  for (const needed of ['index.html', 'velmorant.wasm', 'build.json', 'service-worker.js'])
    if (!names.includes(needed)) {
      console.error(`package-web: no ${needed} in ${dir} (a web build, stamped by tools/stamp-web-build.mjs)`);
      process.exit(1);
    }
  const files = names.map((name) => [name, readFileSync(path.join(dir, name))]);
  const problems = checkRelative(files);
  if (problems.length) {
    console.error(`package-web: addresses that leave the package's folder:\n  ${problems.join('\n  ')}`);
    process.exit(1);
  }
  writeFileSync(out, zip(files));
  const tighter = spawnSync('advzip', ['--recompress', '-4', '--quiet', out], { stdio: 'inherit' });
  if (tighter.error) console.log('package-web: advzip (advancecomp) is not installed; the entries stay as zlib deflated them');
  else if (tighter.status !== 0) {
    console.error(`package-web: advzip failed on ${out}`);
    process.exit(1);
  }
  const size = statSync(out).size;
  const build = JSON.parse(readFileSync(path.join(dir, 'build.json'), 'utf8')).version;
  console.log(`${out}: ${files.length} files of build ${build}, ${size} bytes (budget ${budget})`);
  if (size > budget) {
    console.error(`package-web: ${size} bytes is over the budget of ${budget}`);
    process.exit(1);
  }
}
