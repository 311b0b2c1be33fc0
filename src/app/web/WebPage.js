// The page side of the browser front end (see WebPage.h): the script API, the ready mark and the
// page's life. The page shell (web/index.html) provides #loading and a stand-in window.timesduel.
mergeInto(LibraryManager.library, {
  td_page_install__deps: ['$showPageError', '$installInput'],
  td_page_install: function (maxLineBytes) {
    // One byte over the limit is enough for the driver to refuse the line, and bounds the copy.
    var keepUnits = maxLineBytes + 1;
    function commandText(line) {
      if (typeof line !== 'string') {
        return JSON.stringify({ok: false, error: 'command needs a line of text, not ' + typeof line});
      }
      if (line.length > keepUnits) line = line.slice(0, keepUnits);
      var length = lengthBytesUTF8(line);
      var buffer = _malloc(length + 1);
      if (!buffer) return JSON.stringify({ok: false, error: 'out of memory for the command'});
      try {
        stringToUTF8(line, buffer, length + 1);
        return UTF8ToString(_td_command(buffer, length));
      } catch (e) {
        // Nothing in the game throws on purpose, and nothing catches: what is left is unknown.
        showPageError('The game stopped because of an error. Reload the page to start again.');
        throw new Error('the game failed on the command "' + line.slice(0, 80) + '": ' + e);
      } finally {
        _free(buffer);
      }
    }
    window.timesduel = {
      // The reply as an object. Integers past 2^53 (file times) lose precision: use commandText.
      command: function (line) { return JSON.parse(commandText(line)); },
      // The reply exactly as the driver wrote it, one JSON line.
      commandText: commandText,
    };
    document.addEventListener('visibilitychange', function () {
      _td_page_hidden(document.visibilityState === 'hidden' ? 1 : 0);
    });
    // The page going away is the app quitting; phones may skip it, but hidden always comes first.
    window.addEventListener('pagehide', function () { _td_page_quit(); });
    installInput();
  },

  // Mouse, pen and touch alike through pointer events, in the canvas's backing-store pixels; the
  // pointer is captured so that a press released outside the canvas still ends.
  $installInput: function () {
    var canvas = document.getElementById('canvas');
    if (!canvas) return;
    function send(phase, e) {
      var r = canvas.getBoundingClientRect();
      if (!(r.width > 0) || !(r.height > 0)) return;
      _td_pointer(phase, (e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height);
    }
    canvas.addEventListener('pointerdown', function (e) {
      if (!e.isPrimary || e.button > 0) return;
      canvas.focus();
      try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
      send(0, e);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', function (e) { if (e.isPrimary) send(1, e); });
    canvas.addEventListener('pointerup', function (e) { if (e.isPrimary) send(2, e); });
    canvas.addEventListener('pointercancel', function (e) { if (e.isPrimary) send(2, e); });
    window.addEventListener('keydown', function (e) {
      if (e.ctrlKey || e.metaKey || e.altKey) return;
      var taken = false;
      var length = lengthBytesUTF8(e.key);
      var name = _malloc(length + 1);
      if (name) {
        stringToUTF8(e.key, name, length + 1);
        taken = _td_key(name) !== 0;
        _free(name);
      }
      // One character is typing as well (a digit is a key for the bindings and text for a field).
      var code = e.key.codePointAt(0);
      if (code !== undefined && String.fromCodePoint(code) === e.key) {
        _td_char(code);
        taken = true;
      }
      if (taken) e.preventDefault();
    });
  },

  td_page_has_query_flag: function (name) {
    try {
      return new URLSearchParams(window.location.search).has(UTF8ToString(name)) ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  td_page_ready: function () {
    var loading = document.getElementById('loading');
    if (loading) loading.hidden = true;
    document.body.dataset.ready = '1';
  },

  td_page_error__deps: ['$showPageError'],
  td_page_error: function (message) { showPageError(UTF8ToString(message)); },

  $showPageError: function (text) {
    var loading = document.getElementById('loading');
    if (loading) {
      loading.hidden = false;
      loading.classList.add('failed');
      loading.textContent = text;
    }
    document.body.dataset.failed = '1';
    console.error(text);
  },
});
