// Fails when the files a player downloads for the web build weigh more than the budget once
// compressed with brotli (what tools/precompress.mjs serves).
//   node tools/check-web-size.mjs APP_DIR [BUDGET_BYTES]     (default budget 1,000,000 bytes)
import { readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

const [dir, budgetArg] = process.argv.slice(2);
if (!dir) {
  console.error('usage: node tools/check-web-size.mjs APP_DIR [BUDGET_BYTES]');
  process.exit(2);
}
const budget = Number(budgetArg ?? 1_000_000);
// What the page loads: the page, its scripts, the program and its data.
const shipped = readdirSync(dir).filter((name) => /\.(html|js|json|css|wasm|data|webmanifest|png|ico)$/.test(name));
let total = 0;
const rows = [];
for (const name of shipped.sort()) {
  const file = path.join(dir, name);
  if (!statSync(file).isFile()) continue;
  const raw = readFileSync(file);
  const packed = brotliCompressSync(raw, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  total += packed;
  rows.push(`  ${name.padEnd(18)} ${String(raw.length).padStart(9)} bytes  ${String(packed).padStart(9)} brotli`);
}
console.log(rows.join('\n'));
console.log(`  ${'total'.padEnd(18)} ${' '.repeat(15)} ${String(total).padStart(9)} brotli (budget ${budget})`);
if (!shipped.some((n) => n.endsWith('.wasm'))) {
  console.error(`check-web-size: no .wasm in ${dir}`);
  process.exit(1);
}
if (total > budget) {
  console.error(`check-web-size: ${total} bytes is over the budget of ${budget}`);
  process.exit(1);
}
