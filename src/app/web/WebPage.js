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
      // The wasm memory in bytes; it only grows, so this is also its peak so far.
      heapBytes: function () { return HEAP8.length; },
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
  $installInput__deps: ['$textEntry'],
  $installInput: function () {
    var canvas = document.getElementById('canvas');
    if (!canvas) return;
    var entry = textEntry.create(canvas);
    function point(e) {
      var r = canvas.getBoundingClientRect();
      if (!(r.width > 0) || !(r.height > 0)) return null;
      return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
    }
    function send(phase, e) {
      var p = point(e);
      if (p) _td_pointer(phase, p[0], p[1], e.pointerType === 'touch' ? 1 : 0);
    }
    canvas.addEventListener('pointerdown', function (e) {
      if (!e.isPrimary || e.button > 0) return;
      // A press on the field being edited, or on the game's own confirm key beside it, leaves the
      // page's input the focus: taking it would end the edit before the press arrives.
      var at = point(e);
      if (!at || !_td_entry_keeps_focus_at(at[0], at[1])) canvas.focus();
      try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
      send(0, e);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', function (e) { if (e.isPrimary) send(1, e); });
    canvas.addEventListener('pointerup', function (e) {
      if (!e.isPrimary) return;
      send(2, e);
      // A phone raises its keyboard only for an input focused while it handles the touch.
      var p = point(e);
      if (p) _td_entry_focus_at(p[0], p[1]);
    });
    canvas.addEventListener('pointercancel', function (e) { if (e.isPrimary) send(2, e); });
    window.addEventListener('keydown', function (e) {
      if (e.target === entry || e.ctrlKey || e.metaKey || e.altKey) return;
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

  // The page's own input laid over the game's focused text field (WebTextEntry), so that a phone
  // shows its keyboard, the numeric one for a number field. It is see-through: the game draws the
  // field; the input only takes the typing, which the field filters and the input then shows.
  $textEntry: {
    element: null,
    canvas: null,
    hiding: false,
    create: function (canvas) {
      var entry = document.createElement('input');
      entry.id = 'text-entry';
      entry.type = 'text';
      entry.hidden = true;
      entry.autocomplete = 'off';
      entry.spellcheck = false;
      entry.setAttribute('autocapitalize', 'off');
      entry.setAttribute('autocorrect', 'off');
      entry.setAttribute('enterkeyhint', 'done');
      entry.setAttribute('aria-label', 'Text field');
      document.body.appendChild(entry);
      textEntry.element = entry;
      textEntry.canvas = canvas;
      entry.addEventListener('input', function () { textEntry.mirror(); });
      // A caret moved by a tap or an arrow key shows in the game's field too.
      entry.addEventListener('keyup', function () { textEntry.mirror(); });
      entry.addEventListener('pointerup', function () { textEntry.mirror(); });
      entry.addEventListener('keydown', function (e) {
        if (e.isComposing) return;
        if (e.key === 'Enter') {
          e.preventDefault();
          textEntry.mirror();
          _td_entry_key(0);
        } else if (e.key === 'Escape' || e.key === 'Esc') {
          e.preventDefault();
          _td_entry_key(1);
        }
      });
      entry.addEventListener('blur', function () {
        if (!textEntry.hiding && !entry.hidden) _td_entry_key(2);
      });
      return entry;
    },
    mirror: function () {
      var entry = textEntry.element;
      if (!entry || entry.hidden) return;
      var value = entry.value;
      var caret = entry.selectionStart === null ? value.length : entry.selectionStart;
      var length = lengthBytesUTF8(value);
      var before = lengthBytesUTF8(value.slice(0, caret));
      var buffer = _malloc(length + 1);
      if (!buffer) return;
      stringToUTF8(value, buffer, length + 1);
      var kept = UTF8ToString(_td_entry_input(buffer, length, before));
      _free(buffer);
      if (kept !== value) {
        entry.value = kept;
        var at = _td_entry_caret();
        entry.setSelectionRange(at, at);
      }
    },
    show: function (shown, x, y, width, height, text, numeric, limit, selectionStart, caret) {
      var entry = textEntry.element;
      var canvas = textEntry.canvas;
      if (!entry || !canvas) return;
      if (!shown) {
        if (entry.hidden) return;
        textEntry.hiding = true;
        entry.blur();
        entry.hidden = true;
        textEntry.hiding = false;
        return;
      }
      // Backing-store pixels to the page's CSS pixels, through the canvas's place on the page.
      var r = canvas.getBoundingClientRect();
      var kx = canvas.width > 0 ? r.width / canvas.width : 1;
      var ky = canvas.height > 0 ? r.height / canvas.height : 1;
      entry.style.left = (r.left + x * kx) + 'px';
      entry.style.top = (r.top + y * ky) + 'px';
      entry.style.width = Math.max(1, width * kx) + 'px';
      entry.style.height = Math.max(1, height * ky) + 'px';
      entry.inputMode = numeric ? 'numeric' : 'text';
      if (numeric) entry.pattern = '-?[0-9]*'; else entry.removeAttribute('pattern');
      if (limit > 0) entry.maxLength = limit; else entry.removeAttribute('maxlength');
      if (entry.value !== text) entry.value = text;
      if (entry.hidden) {
        entry.hidden = false;
        entry.focus({preventScroll: true});
        // The field selects what it shows, so that typing replaces it.
        entry.setSelectionRange(selectionStart, caret);
      }
    },
  },

  td_page_text_entry__deps: ['$textEntry'],
  td_page_text_entry: function (shown, x, y, width, height, text, numeric, limit, selectionStart, caret) {
    textEntry.show(shown !== 0, x, y, width, height, UTF8ToString(text), numeric !== 0, limit, selectionStart, caret);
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
    // From the start of navigation to the first frame on screen, for the figures.
    if (window.timesduel) window.timesduel.firstFrameMs = performance.now();
  },

  td_page_mark: function (step) {
    if (window.performance && performance.mark) performance.mark('td:' + UTF8ToString(step));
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
