// The page's side of the web build: prepares window.velmorant and the Module settings, then
// loads velmorant.js (which fetches velmorant.wasm and velmorant.data beside it).
//   window.velmorant  frames (frames run so far), ready (true after the first frame), paused,
//                     width/height (drawing buffer), storage ("loading", "indexeddb",
//                     "memory"), error (text of the first fatal error, if any); the program
//                     keeps these current.
//   Address query     each key=value becomes "--key value" on the command line, a bare key a
//                     switch: index.html?seed=7&frames=600 runs with --seed 7 --frames 600.
(function () {
  'use strict';

  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var velmorant = (window.velmorant = window.velmorant || {});
  velmorant.frames = 0;
  velmorant.ready = false;
  velmorant.paused = false;
  velmorant.storage = 'loading';
  velmorant.error = null;
  velmorant.onready = function () {
    status.hidden = true;
  };

  function fail(text) {
    if (!velmorant.error) velmorant.error = text;
    status.textContent = 'Velmorant stopped: ' + text;
    status.hidden = false;
    console.error('Velmorant: ' + text);
  }

  window.addEventListener('error', function (event) {
    fail(event.message || String(event.error));
  });
  window.addEventListener('unhandledrejection', function (event) {
    var reason = event.reason;
    fail(reason && reason.message ? reason.message : String(reason));
  });
  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    fail('the WebGL context was lost');
  });
  canvas.addEventListener('contextmenu', function (event) {
    event.preventDefault();
  });

  function argumentsFromQuery() {
    var args = [];
    new URLSearchParams(window.location.search).forEach(function (value, key) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    return args;
  }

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
    setStatus: function (text) {
      if (text && !velmorant.ready) status.textContent = text;
    },
    onAbort: function (what) {
      fail(String(what));
    },
  };

  var script = document.createElement('script');
  script.src = 'velmorant.js';
  script.async = true;
  script.onerror = function () {
    fail('velmorant.js could not be loaded');
  };
  document.body.appendChild(script);
})();
