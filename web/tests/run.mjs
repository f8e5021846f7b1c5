// Browser tests of the web build.
//   node web/tests/run.mjs BUILD_DIR [WORD...]
// Serves the web app of BUILD_DIR (velmorant.js, .wasm, .data and the shell, found in
// BUILD_DIR/app or BUILD_DIR itself; shell files missing there come from web/) on 127.0.0.1,
// opens it in Debian's Chromium through playwright-core with a software WebGL, and runs every
// case file web/tests/*.case.mjs in its own fresh browser context, BROWSER_JOBS cases at a
// time (default 3; no two share a page, a context or their storage), then the cases that must
// run alone. A case fails when it throws, times out, or when the page logs a console error,
// throws a page error or fails to load a file. Prints one PASS or FAIL line per case as it ends; exits 1 when any fails, 2 on
// bad usage. With WORDs, only the case files whose names contain one of them run.
//
// A case file exports:
//   name         what the case checks (the PASS/FAIL line)
//   query        optional address query, e.g. '?seed=7' (becomes --seed 7)
//   context      optional playwright context options (viewport, hasTouch, ...)
//   files        optional {path: text}: files in the program's file system before it starts
//                (window.velmorant.files, see web/shell.js)
//   initScript   optional function run in the page before its own scripts, at every load
//                (listeners a case needs ahead of the page's)
//   expectedErrors  optional list of RegExps: console errors the case wants (each must show;
//                   matching ones do not fail the case)
//   allowedErrors   optional list of RegExps: console errors that may show or not (random
//                   outcomes the case does not control); matching ones do not fail the case
//   timeout      optional: ms the case may take (CASE_TIMEOUT_MS unless set; a case that plays
//                whole levels needs more)
//   alone        optional true: the case runs while no other does (it waits on work the browser
//                does only when it has time to spare, such as looking for a new service worker)
//   run(t)       async; t = { page, url, open(query), screenshot(file), outDir, appDir (the
//                served build's folder), buildDir (BUILD_DIR) }
//
// Every case starts with an empty data folder, so it is a first start, at which the game logs
// each save file it does not find yet as an error, by design: those messages never fail a case
// (support.mjs, isFirstStartError).
import { existsSync, mkdirSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { CHROMIUM_ARGS, findChromium, isFirstStartError, serve } from './support.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const SHELL_DIR = path.resolve(HERE, '..');
const CASE_TIMEOUT_MS = 120000;
const DEFAULT_CONTEXT = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 };

function usage(message) {
  console.error(`${message}\nusage: node web/tests/run.mjs BUILD_DIR [WORD...]`);
  process.exit(2);
}

function findApp(buildDir) {
  for (const dir of [path.join(buildDir, 'app'), buildDir]) {
    if (['velmorant.js', 'velmorant.wasm'].every((f) => existsSync(path.join(dir, f)))) return dir;
  }
  return null;
}

async function loadCases(words) {
  const files = readdirSync(HERE)
    .filter((f) => f.endsWith('.case.mjs') && (!words.length || words.some((w) => f.includes(w))))
    .sort();
  const cases = [];
  for (const file of files) {
    const module = await import(pathToFileURL(path.join(HERE, file)).href);
    cases.push({ file, ...module });
  }
  return cases;
}

function withTimeout(promise, ms, what) {
  let timer;
  return Promise.race([
    promise,
    new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`${what} took longer than ${ms / 1000} s`)), ms);
    }),
  ]).finally(() => clearTimeout(timer));
}

async function runCase(browser, baseUrl, testCase, outDir, dirs) {
  const context = await browser.newContext({ ...DEFAULT_CONTEXT, ...(testCase.context ?? {}) });
  const page = await context.newPage();
  if (testCase.files)
    await page.addInitScript((files) => {
      window.velmorant = Object.assign(window.velmorant || {}, { files });
    }, testCase.files);
  if (testCase.initScript) await page.addInitScript(testCase.initScript);
  const problems = [];
  const expected = (testCase.expectedErrors ?? []).map((pattern) => ({ pattern, seen: false }));
  page.on('console', (message) => {
    if (message.type() !== 'error') return;
    if (isFirstStartError(message.text())) return;
    const match = expected.find((e) => e.pattern.test(message.text()));
    if (match) match.seen = true;
    else if (!(testCase.allowedErrors ?? []).some((pattern) => pattern.test(message.text())))
      problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()} ${request.failure()?.errorText ?? ''}`));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  const open = (query = testCase.query ?? '') => page.goto(`${baseUrl}index.html${query}`, { waitUntil: 'load' });
  const t = {
    page,
    url: baseUrl,
    outDir,
    ...dirs,
    open,
    async screenshot(file) {
      const target = path.join(outDir, file);
      const bytes = await page.locator('#canvas').screenshot({ path: target });
      return { path: target, bytes };
    },
  };
  try {
    await open();
    await withTimeout(testCase.run(t), testCase.timeout ?? CASE_TIMEOUT_MS, testCase.name);
    for (const e of expected) if (!e.seen) problems.push(`no console error matched ${e.pattern}`);
    if (problems.length) throw new Error(problems.join('\n'));
  } finally {
    await context.close();
  }
}

async function main() {
  const [buildArg, ...words] = process.argv.slice(2);
  if (!buildArg) usage('missing BUILD_DIR');
  const appDir = findApp(path.resolve(buildArg));
  if (!appDir) usage(`no velmorant.js and velmorant.wasm in ${buildArg} or ${path.join(buildArg, 'app')}`);

  let chromium;
  try {
    ({ chromium } = await import('playwright-core'));
  } catch {
    console.log('FAIL web: playwright-core is not installed (npm ci at the repository root)');
    process.exit(1);
  }
  const executablePath = findChromium();
  if (!executablePath) {
    console.log('FAIL web: no chromium on PATH or at /usr/bin/chromium');
    process.exit(1);
  }

  const outDir = path.join(path.resolve(buildArg), 'web-tests');
  mkdirSync(outDir, { recursive: true });
  const cases = await loadCases(words);
  if (!cases.length) {
    console.log(`FAIL web: no case files (*.case.mjs${words.length ? ` matching ${words.join(' ')}` : ''}) in ${HERE}`);
    process.exit(1);
  }

  const server = await serve([appDir, SHELL_DIR]);
  let failures = 0;
  const jobs = Math.max(1, Number(process.env.BROWSER_JOBS) || 3);
  // The long cases (those that set a longer timeout) first, so that they never run last alone.
  const waiting = [...cases].sort((a, b) => (b.timeout ?? 0) - (a.timeout ?? 0));
  // Each worker has a browser of its own: the pages of one browser draw through its one GPU
  // process (software WebGL), so two games there take turns at every frame.
  const worker = async () => {
    const browser = await chromium.launch({ executablePath, headless: true, args: CHROMIUM_ARGS });
    try {
      for (let testCase = waiting.shift(); testCase; testCase = waiting.shift()) {
        const started = Date.now();
        try {
          await runCase(browser, server.url, testCase, outDir, { appDir, buildDir: path.resolve(buildArg) });
          console.log(`PASS ${testCase.name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
        } catch (error) {
          failures += 1;
          const lines = String(error?.message ?? error).split('\n').map((line) => `    ${line}`);
          console.log([`FAIL ${testCase.name} (${testCase.file})`, ...lines].join('\n'));
        }
      }
    } finally {
      await browser.close();
    }
  };
  try {
    const alone = waiting.filter((c) => c.alone);
    waiting.splice(0, waiting.length, ...waiting.filter((c) => !c.alone));
    await Promise.all(Array.from({ length: Math.min(jobs, waiting.length) }, worker));
    waiting.push(...alone);
    await worker();
  } finally {
    await server.close();
  }
  console.log(failures ? `FAIL web: ${failures} of ${cases.length} cases failed` : `PASS web: all ${cases.length} cases`);
  process.exit(failures ? 1 : 0);
}

main().catch((error) => {
  console.log(`FAIL web: ${error?.stack ?? error}`);
  process.exit(1);
});
