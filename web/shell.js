// The page's side of the web build: prepares window.velmorant and the Module settings, checks
// that the browser can run the game, takes over the downloads the page started in its <head>
// (velmorant.wasm compiled while it streams in, velmorant.data, build.json), runs velmorant.js
// once the data is in, shows the download's progress, and after the first frame keeps the build
// for offline play through web/offline/service-worker.js.
//   window.velmorant  files (set before the page loads: path to text, written into the program's
//                     file system before it starts), frames (frames run so far), ready (true after the first frame), paused,
//                     width/height (drawing buffer), storage ("loading", "waiting" while another
//                     tab has the saves, "indexeddb", "memory"), muted (the game's sound
//                     switch), error (text of the first fatal error, if any), notices (texts
//                     shown to the player), build (the version of the running build, from
//                     build.json), offline ("unavailable", "installing", "ready": this build
//                     plays without a network, "update": a newer build is ready and offered,
//                     "failed": it could not be kept), timings (ms after navigation at which
//                     the page's start-up steps ended: wasmResponse, data, compiled,
//                     instantiated, runtime, the program's context, storage-<state>, started
//                     (its start), frameStart and frameEnd of its first frame); the program and this script
//                     keep these current.
//   Address query     each key=value becomes "--key value" on the command line, a bare key a
//                     switch: index.html?seed=7&frames=600 runs with --seed 7 --frames 600.
(function () {
  'use strict';

  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var loadingLabel = loading.querySelector('.label');
  var loadingFill = loading.querySelector('.fill');
  var message = document.getElementById('message');
  var notice = document.getElementById('notice');
  var velmorant = (window.velmorant = window.velmorant || {});
  velmorant.frames = 0;
  velmorant.ready = false;
  velmorant.paused = false;
  velmorant.storage = 'loading';
  velmorant.error = null;
  velmorant.notices = [];
  velmorant.muted = false;
  velmorant.build = null;
  velmorant.offline = 'unavailable';
  velmorant.timings = {};

  function showMessage(title, text) {
    message.textContent = '';
    var heading = document.createElement('h1');
    heading.textContent = title;
    var body = document.createElement('div');
    body.textContent = text;
    message.appendChild(heading);
    message.appendChild(body);
    message.hidden = false;
    loading.hidden = true;
  }

  function fail(text) {
    if (velmorant.error) return;
    velmorant.error = text;
    showMessage('Velmorant stopped', text + ' Reload the page to try again.');
    console.error('Velmorant: ' + text);
  }

  // A short text for the player over the game; a tap hides it, and so does time unless `sticky`.
  var noticeTimer = null;
  function showNotice(text, sticky) {
    velmorant.notices.push(text);
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    if (!sticky) noticeTimer = setTimeout(hideNotice, 8000);
  }
  function hideNotice() {
    notice.hidden = true;
  }
  notice.addEventListener('click', hideNotice);
  velmorant.notice = showNotice;

  // Called by the program as its saves become available (see WebHost).
  var toldNoStorage = false;
  velmorant.onstorage = function (state) {
    velmorant.timings['storage-' + state] = performance.now();
    if (state === 'waiting') {
      showNotice('Velmorant is open in another tab. Close that tab and the game goes on here with your progress.', true);
    } else if (state === 'memory') {
      hideNotice();
      if (!toldNoStorage) {
        toldNoStorage = true;
        showNotice('This browser does not let the game store data, so your progress will be lost when the page closes. You can still play.');
      }
    } else {
      hideNotice();
    }
  };

  var offlineStarted = false;

  // After the first frame: the tab's icon (not fetched before, so that it never slows the game's
  // own downloads) and the offline copy.
  velmorant.onready = function () {
    loading.hidden = true;
    var icon = document.querySelector('link[rel="icon"]');
    if (icon) icon.href = 'icon-192.png';
    keepForOffline();
  };

  window.addEventListener('error', function (event) {
    fail(event.message || String(event.error));
  });
  window.addEventListener('unhandledrejection', function (event) {
    var reason = event.reason;
    fail(reason && reason.message ? reason.message : String(reason));
  });
  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    fail('The graphics context was lost.');
  });
  canvas.addEventListener('contextmenu', function (event) {
    event.preventDefault();
  });

  // --- what the browser must offer ---------------------------------------------------------
  function hasWebGL2() {
    try {
      var probe = document.createElement('canvas');
      var gl = probe.getContext('webgl2');
      if (!gl) return false;
      var lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return true;
    } catch (e) {
      return false;
    }
  }

  function argumentsFromQuery() {
    var args = [];
    new URLSearchParams(window.location.search).forEach(function (value, key) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    return args;
  }

  // --- loading progress --------------------------------------------------------------------
  function showProgress(fraction, text) {
    if (velmorant.error) return;
    var percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    loadingFill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    loadingLabel.textContent = text || 'Loading… ' + percent + '%';
  }

  // index.html probed WebGL 2 before it started the downloads; a page without that probe
  // probes here.
  if (typeof velmorant.webgl2 !== 'boolean') velmorant.webgl2 = hasWebGL2();
  if (!velmorant.webgl2) {
    velmorant.error = 'no WebGL 2';
    showMessage(
      'This browser cannot show the game',
      'Velmorant needs WebGL 2, which this browser does not offer or has turned off. ' +
        'Open the game in a current Chrome, Firefox, Safari or Edge, and check that hardware acceleration is on.',
    );
    console.warn('Velmorant: WebGL 2 is not available');
    return;
  }

  // The drawing buffer at the size the program gives it (the canvas's CSS size times the pixel
  // ratio), set now, before any graphics context exists: the program then finds it right, and a
  // resize of a context's buffer at start-up is costly.
  var box = canvas.getBoundingClientRect();
  canvas.width = Math.max(1, Math.round(box.width * (window.devicePixelRatio || 1)));
  canvas.height = Math.max(1, Math.round(box.height * (window.devicePixelRatio || 1)));
  // The program's graphics context, made now while the downloads run (one for a phone's screen
  // takes some 60 to 100 ms): a canvas has one context, so the program's own request (WebHost,
  // with these attributes) gets this one instead of making it after the downloads.
  // The extensions the program's GL layer turns on when it takes the context (every one but
  // those for debugging and for losing the context: some 8 ms) are turned on now too.
  try {
    var gl = canvas.getContext('webgl2', { alpha: false, depth: true, stencil: true, antialias: true, premultipliedAlpha: true, preserveDrawingBuffer: false });
    if (gl) {
      (gl.getSupportedExtensions() || []).forEach(function (name) {
        if (!/lose_context|debug/.test(name)) gl.getExtension(name);
      });
    }
  } catch (e) {
    // the program asks again and reports what it gets
  }

  // --- the downloads ---------------------------------------------------------------------
  function get(name) {
    return fetch(name, { credentials: 'same-origin' });
  }
  var downloads = velmorant.downloads || { wasm: get('velmorant.wasm'), data: get('velmorant.data'), build: get('build.json') };
  var NAMES = { wasm: 'velmorant.wasm', data: 'velmorant.data' };
  var received = { wasm: 0, data: 0 };
  var sizes = { wasm: 0, data: 0 };

  function reportProgress() {
    var total = sizes.wasm + sizes.data;
    if (total > 0) showProgress(0.9 * Math.min(1, (received.wasm + received.data) / total));
  }

  // The response of a download, refused unless the server had the file.
  function ok(key) {
    return downloads[key].then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      if (!sizes[key]) sizes[key] = Number(response.headers.get('Content-Length')) || 0;
      return response;
    });
  }

  // Counts the bytes of `body` (a stream) as they arrive; resolves to them all when `keep`.
  function count(key, body, keep) {
    var reader = body.getReader();
    var parts = [];
    function next() {
      return reader.read().then(function (step) {
        if (step.done) return parts;
        received[key] += step.value.byteLength;
        if (keep) parts.push(step.value);
        reportProgress();
        return next();
      });
    }
    return next();
  }

  function downloadFailed(key) {
    return function (error) {
      fail('The game could not be downloaded (' + NAMES[key] + ': ' + (error && error.message ? error.message : error) + ').');
      throw error;
    };
  }

  // build.json gives the sizes for the progress bar, and the build's version.
  downloads.build
    .then(function (response) {
      return response.ok ? response.json() : null;
    })
    .then(function (build) {
      if (!build || !build.files) return;
      velmorant.build = build.version || null;
      if (build.files[NAMES.wasm]) sizes.wasm = build.files[NAMES.wasm].bytes;
      if (build.files[NAMES.data]) sizes.data = build.files[NAMES.data].bytes;
      reportProgress();
    })
    .catch(function () {
      // no list: the progress bar goes by the servers' lengths
    });

  // The program, compiled while it streams in (a server that does not send application/wasm
  // only allows compiling it once it is all there).
  var compiled = ok('wasm')
    .then(function (response) {
      velmorant.timings.wasmResponse = performance.now();
      var type = (response.headers.get('Content-Type') || '').split(';')[0].trim();
      if (type === 'application/wasm' && typeof WebAssembly.compileStreaming === 'function') {
        var counting = count('wasm', response.clone().body, false);
        return Promise.all([WebAssembly.compileStreaming(response), counting]).then(function (both) {
          velmorant.timings.compiled = performance.now();
          return both[0];
        });
      }
      return count('wasm', response.body, true).then(function (parts) {
        return WebAssembly.compile(joined(parts));
      });
    })
    .catch(downloadFailed('wasm'));

  function joined(parts) {
    var length = parts.reduce(function (sum, part) {
      return sum + part.byteLength;
    }, 0);
    var bytes = new Uint8Array(length);
    var at = 0;
    parts.forEach(function (part) {
      bytes.set(part, at);
      at += part.byteLength;
    });
    return bytes.buffer;
  }

  var data = ok('data')
    .then(function (response) {
      return count('data', response.body, true);
    })
    .then(joined)
    .catch(downloadFailed('data'));

  window.Module = {
    canvas: canvas,
    arguments: argumentsFromQuery(),
    print: function (text) {
      console.log(text);
    },
    // The program sends its own errors to console.error; other stderr text is only a warning.
    printErr: function (text) {
      console.warn(text);
    },
    // The loader reports '' when it is done; once the game has stopped on an error, nothing
    // here may cover that error up.
    setStatus: function (text) {
      if (velmorant.error || velmorant.ready) return;
      if (!text) showProgress(0.95, 'Starting…');
    },
    onRuntimeInitialized: function () {
      velmorant.timings.runtime = performance.now();
    },
    onAbort: function (what) {
      fail(String(what));
    },
    // The program from the download started above, instantiated once compiled.
    instantiateWasm: function (imports, receive) {
      compiled
        .then(function (module) {
          return WebAssembly.instantiate(module, imports).then(function (instance) {
            velmorant.timings.instantiated = performance.now();
            receive(instance, module);
          });
        })
        .catch(function (error) {
          fail('The game could not start (' + (error && error.message ? error.message : error) + ').');
        });
      return {};
    },
    // The data file, already downloaded when velmorant.js runs (see below).
    getPreloadedPackage: function () {
      var bytes = dataBytes;
      dataBytes = null;
      return bytes;
    },
    // Files put into the program's file system before it starts: window.velmorant.files, path to
    // text, set by a test before the page loads (a replay file for ?replay=PATH).
    preRun: [
      function () {
        var files = velmorant.files || {};
        var fs = window.Module.FS;
        Object.keys(files).forEach(function (path) {
          var folder = path.substring(0, path.lastIndexOf('/'));
          if (folder) fs.mkdirTree(folder);
          fs.writeFile(path, files[path]);
        });
      },
    ],
  };

  // velmorant.js runs once the data is in, so that its loader takes the data from
  // getPreloadedPackage instead of downloading it again; the program meanwhile compiles.
  var dataBytes = null;
  showProgress(0);
  data
    .then(function (bytes) {
      if (velmorant.error) return;
      dataBytes = bytes;
      velmorant.timings.data = performance.now();
      var script = document.createElement('script');
      script.src = 'velmorant.js';
      script.async = true;
      script.onerror = function () {
        fail('The game could not be downloaded (velmorant.js).');
      };
      document.body.appendChild(script);
    })
    .catch(function () {
      // reported by downloadFailed
    });
  compiled.catch(function () {
    // reported by downloadFailed
  });

  // --- offline play ------------------------------------------------------------------------
  // After the first frame (so that it never competes with the game's own downloads) the page
  // registers the service worker, which keeps this build's files. A newer build found on a
  // later visit installs beside the running one and is offered in a notice: a tap on it
  // switches over and reloads, otherwise the next visit opens it. Any failure here leaves the
  // game playing from the network.
  function keepForOffline() {
    if (offlineStarted) return;
    offlineStarted = true;
    var workers = navigator.serviceWorker;
    if (!workers || !window.isSecureContext || !/^https?:$/.test(location.protocol)) return;
    velmorant.offline = 'installing';
    var switching = false;
    workers.addEventListener('controllerchange', function () {
      if (switching) location.reload();
    });
    function offer(worker) {
      velmorant.offline = 'update';
      showNotice('A new version of Velmorant is ready. Tap here to play it.', true);
      notice.addEventListener(
        'click',
        function () {
          switching = true;
          worker.postMessage('velmorant-update');
        },
        { once: true },
      );
    }
    // `worker` installing or installed: an update when a worker already controls this page.
    function follow(worker) {
      function settle() {
        if (worker.state === 'installed' && workers.controller) offer(worker);
        else if (worker.state === 'activated' && !workers.controller) velmorant.offline = 'ready';
        else if (worker.state === 'redundant' && velmorant.offline === 'installing') velmorant.offline = 'failed';
      }
      worker.addEventListener('statechange', settle);
      settle();
    }
    // A page the worker already answers takes its registration as it is (registering again
    // queues behind the browser's own update check of the same worker and can wait long).
    var registering = workers.controller
      ? workers.getRegistration().then(function (registration) {
          return registration || workers.register('service-worker.js', { updateViaCache: 'none' });
        })
      : workers.register('service-worker.js', { updateViaCache: 'none' });
    registering
      .then(function (registration) {
        if (workers.controller) velmorant.offline = 'ready';
        else if (registration.active) velmorant.offline = 'ready';
        if (registration.waiting) follow(registration.waiting);
        if (registration.installing) follow(registration.installing);
        registration.addEventListener('updatefound', function () {
          if (registration.installing) follow(registration.installing);
        });
      })
      .catch(function (error) {
        velmorant.offline = 'failed';
        console.warn('Velmorant: the game cannot be kept for offline play: ' + (error && error.message ? error.message : error));
      });
  }
})();
