// The service worker of the web build: keeps one build's files so that the game opens and plays
// without a network after its first visit. tools/stamp-web-build.mjs writes this file into the
// build folder with BUILD filled in (the build's version and, for each file the page loads, its
// size and SHA-256), so every build has a worker of its own bytes and the browser installs it
// at the next visit that reaches the network.
//   install   downloads every file of the build into the cache "velmorant-<version>" and checks
//             each against its size and digest; a missing, cut-off or changed file (another
//             build half copied onto the host, a refused quota) fails the install, the cache
//             is dropped and the page goes on with what it has (the network, or the old build).
//   activate  removes the caches of other builds (only once no page of the old build is open,
//             or when the page asks for the new one: message "velmorant-update").
//   fetch     answers the build's own files from the cache, a navigation to the folder or to
//             index.html (whatever its query) with the cached page; everything else goes to the
//             network untouched.
'use strict';

const BUILD = null; // filled in by tools/stamp-web-build.mjs

const PREFIX = 'velmorant-';
const CACHE = PREFIX + BUILD.version;
const scope = new URL(self.registration.scope);

function fileUrl(name) {
  return new URL(name, scope).href;
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// One file of the build, fetched past the HTTP cache's freshness and checked against BUILD.
async function download(name) {
  const expected = BUILD.files[name];
  const response = await fetch(fileUrl(name), { cache: 'no-cache', credentials: 'same-origin' });
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const body = await response.arrayBuffer();
  if (expected === null) {
    // build.json, which cannot hold its own digest: it must name this build.
    let version = null;
    try {
      version = JSON.parse(new TextDecoder().decode(body)).version;
    } catch {
      // not JSON: not this build's
    }
    if (version !== BUILD.version) throw new Error(`${name}: it names build ${version}, not ${BUILD.version}`);
  } else {
    if (body.byteLength !== expected.bytes) throw new Error(`${name}: ${body.byteLength} bytes, not ${expected.bytes}`);
    const digest = hex(await crypto.subtle.digest('SHA-256', body));
    if (digest !== expected.sha256) throw new Error(`${name}: its contents are not this build's`);
  }
  const headers = new Headers();
  const type = response.headers.get('Content-Type');
  if (type) headers.set('Content-Type', type);
  return new Response(body, { status: 200, headers });
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      try {
        const names = Object.keys(BUILD.files);
        const responses = await Promise.all(names.map(download));
        const cache = await caches.open(CACHE);
        await Promise.all(names.map((name, i) => cache.put(fileUrl(name), responses[i])));
      } catch (error) {
        await caches.delete(CACHE);
        console.warn(`Velmorant: build ${BUILD.version} is not kept for offline play: ${error.message || error}`);
        throw error;
      }
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const key of await caches.keys()) if (key.startsWith(PREFIX) && key !== CACHE) await caches.delete(key);
    })(),
  );
});

self.addEventListener('message', (event) => {
  if (event.data === 'velmorant-update') self.skipWaiting();
  else if (event.data === 'velmorant-version' && event.source) event.source.postMessage({ version: BUILD.version });
});

// The build's file a request asks for, or null.
function fileOf(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  let name = url.pathname.slice(scope.pathname.length);
  if (name === '' && request.mode === 'navigate') name = 'index.html';
  if (!Object.prototype.hasOwnProperty.call(BUILD.files, name)) return null;
  if (url.search && name !== 'index.html') return null;
  return name;
}

self.addEventListener('fetch', (event) => {
  const name = fileOf(event.request);
  if (!name) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      const hit = await cache.match(fileUrl(name));
      return hit || fetch(event.request);
    })(),
  );
});
