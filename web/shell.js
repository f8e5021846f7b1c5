// The page's side of the web build: prepares window.velmorant and the Module settings, checks
// that the browser can run the game, then loads velmorant.js (which fetches velmorant.wasm and
// velmorant.data beside it), showing the download's progress.
//   window.velmorant  files (set before the page loads: path to text, written into the program's
//                     file system before it starts), frames (frames run so far), ready (true after the first frame), paused,
//                     width/height (drawing buffer), storage ("loading", "waiting" while another
//                     tab has the saves, "indexeddb", "memory"), muted (the game's sound
//                     switch), error (text of the first fatal error, if any), notices (texts
//                     shown to the player); the program and this script keep these current.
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

  velmorant.onready = function () {
    loading.hidden = true;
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

  if (!hasWebGL2()) {
    velmorant.error = 'no WebGL 2';
    showMessage(
      'This browser cannot show the game',
      'Velmorant needs WebGL 2, which this browser does not offer or has turned off. ' +
        'Open the game in a current Chrome, Firefox, Safari or Edge, and check that hardware acceleration is on.',
    );
    console.warn('Velmorant: WebGL 2 is not available');
    return;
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
    // The loader reports "Downloading data... (loaded/total)" and '' when it is done; once the
    // game has stopped on an error, nothing here may cover that error up.
    setStatus: function (text) {
      if (velmorant.error || velmorant.ready) return;
      var match = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (match && Number(match[2]) > 0) showProgress(0.9 * Math.min(1, Number(match[1]) / Number(match[2])));
      else if (!text) showProgress(0.95, 'Starting…');
    },
    onAbort: function (what) {
      fail(String(what));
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

  showProgress(0);
  var script = document.createElement('script');
  script.src = 'velmorant.js';
  script.async = true;
  script.onerror = function () {
    fail('The game could not be downloaded (velmorant.js).');
  };
  document.body.appendChild(script);
})();
