#include "platform/storage/WebStore.h"

#include <utility>

#include <emscripten/emscripten.h>

#include "platform/core/Json.h"
#include "platform/core/Log.h"

// The JavaScript half. Each call leaves its text (the items, or why it failed) in
// Module.tdWebStoreText for WebStoreTextLength and WebStoreTextCopy to hand over. Every access
// to localStorage sits in a try: a page may not even be allowed to look at it.

EM_JS(void, WebStoreSetText, (const char* text), { Module["tdWebStoreText"] = UTF8ToString(text); });

EM_JS(int, WebStoreTextLength, (), { return lengthBytesUTF8(Module["tdWebStoreText"] || ""); });

EM_JS(void, WebStoreTextCopy, (char* out, int size), { stringToUTF8(Module["tdWebStoreText"] || "", out, size); });

// Moves an unreadable item to a name outside every prefix ("corrupt-1-timesduel/data"), so it
// is kept but never loaded again; false when the browser refuses the copy.
EM_JS(int, WebStoreKeepAside, (const char* nameText), {
  try {
    return Module["tdWebStoreKeepAside"](globalThis.localStorage, UTF8ToString(nameText)) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// The items under prefix, as {"items": {key: value}, "keptAside": n, "leftInPlace": m}: items
// holding broken UTF-16, which no JSON can carry, are kept aside (or left where they are when
// the browser refuses). -1 when storage cannot be read at all.
EM_JS(int, WebStoreLoad, (const char* prefixText), {
  Module["tdWebStoreKeepAside"] = function(storage, name) {
    var value = storage.getItem(name);
    if (value === null) return false;
    for (var n = 1; n < 100000; ++n) {
      var aside = "corrupt-" + n + "-" + name;
      if (storage.getItem(aside) !== null) continue;
      try {
        storage.setItem(aside, value);
      } catch (full) {
        return false;
      }
      storage.removeItem(name);
      return true;
    }
    return false;
  };
  var prefix = UTF8ToString(prefixText);
  try {
    var storage = globalThis.localStorage;
    if (!storage) throw new Error("this browser offers no localStorage");
    var names = [];
    for (var i = 0; i < storage.length; ++i) {
      var name = storage.key(i);
      if (name !== null && name.substring(0, prefix.length) === prefix) names.push(name);
    }
    var result = {items: {}, keptAside: 0, leftInPlace: 0};
    names.forEach(function(name) {
      var value = storage.getItem(name);
      if (value === null) return;
      try {
        encodeURIComponent(name);
        encodeURIComponent(value);
      } catch (broken) {
        if (Module["tdWebStoreKeepAside"](storage, name)) ++result.keptAside;
        else ++result.leftInPlace;
        return;
      }
      result.items[name.substring(prefix.length)] = value;
    });
    Module["tdWebStoreText"] = JSON.stringify(result);
    return 0;
  } catch (e) {
    Module["tdWebStoreText"] = (e && e.name ? e.name + ": " : "") + (e && e.message ? e.message : String(e));
    return -1;
  }
});

// Applies {"set": {key: value}, "remove": [key]} to the items under prefix; 0 when done, else 1
// with what those items held before put back as far as the browser allows.
EM_JS(int, WebStoreSave, (const char* prefixText, const char* changeText), {
  var describe = function(e) {
    if (e && e.name === "QuotaExceededError") return "the browser storage is full";
    if (e && e.name === "SecurityError") return "the browser refuses storage to this page (private mode or blocked)";
    return (e && e.name ? e.name + ": " : "") + (e && e.message ? e.message : String(e));
  };
  var prefix = UTF8ToString(prefixText);
  var storage;
  var change;
  var before = Object.create(null);
  try {
    storage = globalThis.localStorage;
    if (!storage) throw new Error("this browser offers no localStorage");
    change = JSON.parse(UTF8ToString(changeText));
    Object.keys(change.set).concat(change.remove).forEach(function(key) {
      before[prefix + key] = storage.getItem(prefix + key);
    });
  } catch (e) {
    Module["tdWebStoreText"] = describe(e);
    return 1;
  }
  try {
    change.remove.forEach(function(key) { storage.removeItem(prefix + key); });
    Object.keys(change.set).forEach(function(key) {
      if (before[prefix + key] !== change.set[key]) storage.setItem(prefix + key, change.set[key]);
    });
    return 0;
  } catch (e) {
    Module["tdWebStoreText"] = describe(e);
    try {
      var names = Object.keys(before);
      names.forEach(function(name) {
        if (before[name] === null) storage.removeItem(name);
      });
      names.forEach(function(name) {
        if (before[name] !== null && storage.getItem(name) !== before[name]) storage.setItem(name, before[name]);
      });
    } catch (ignored) {
    }
    return 1;
  }
});

namespace td {

namespace {
std::string TakeText() {
  int length = WebStoreTextLength();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  WebStoreTextCopy(text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  WebStoreSetText("");
  return text;
}
}  // namespace

std::unique_ptr<WebStore> WebStore::Open(LogStream& log, std::string prefix) {
  std::unique_ptr<WebStore> store(new WebStore(log, std::move(prefix)));
  store->Load();
  return store;
}

void WebStore::Load() {
  if (WebStoreLoad(prefix_.c_str()) != 0) {
    log_.Error("The browser storage cannot be read (" + TakeText() + "): progress will not be saved.");
    return;
  }
  std::string error;
  std::optional<Json> result = ParseJson(TakeText(), error);
  const Json* items = nullptr;
  int64_t keptAside = 0, leftInPlace = 0;
  if (!result || !GetObject(*result, "items", items, error) || !GetInt64(*result, "keptAside", keptAside, error) ||
      !GetInt64(*result, "leftInPlace", leftInPlace, error)) {
    log_.Error("The browser storage could not be read (" + error + "): starting from an empty store.");
    return;
  }
  for (const auto& [encodedKey, encodedValue] : items->items()) {
    std::string key, value;
    bool readable = encodedValue.is_string() && DecodeBytesFromJson(encodedKey, key) &&
                    DecodeBytesFromJson(encodedValue.get_ref<const std::string&>(), value);
    if (!readable) {
      if (WebStoreKeepAside((prefix_ + encodedKey).c_str()) != 0)
        ++keptAside;
      else
        ++leftInPlace;
      continue;
    }
    stored_.insert(key);
    values_[std::move(key)] = std::move(value);
  }
  if (keptAside > 0 || leftInPlace > 0)
    log_.Warning("Some items under \"" + prefix_ + "\" in the browser storage could not be read: " +
                 std::to_string(keptAside) + " kept aside under names starting \"corrupt-\", " +
                 std::to_string(leftInPlace) + " left in place untouched.");
}

bool WebStore::WriteToStorage() {
  Json change = {{"set", Json::object()}, {"remove", Json::array()}};
  for (const auto& [key, value] : values_) change["set"][EncodeBytesForJson(key)] = EncodeBytesForJson(value);
  for (const std::string& key : stored_)
    if (values_.count(key) == 0) change["remove"].push_back(EncodeBytesForJson(key));
  bool saved = WebStoreSave(prefix_.c_str(), DumpJson(change).c_str()) == 0;
  // After a refusal the items may be partly written: remember them all so a later save can
  // remove the deleted ones.
  if (saved) stored_.clear();
  for (const auto& entry : values_) stored_.insert(entry.first);
  if (saved) {
    failureReported_ = false;
    return true;
  }
  const std::string why = TakeText();
  // Every pause saves: a storage that stays full would otherwise put the same error up each time.
  if (!std::exchange(failureReported_, true))
    log_.Error("Cannot save to the browser storage (" + why + "); what it held before is kept. Further failures are not "
               "reported until a save succeeds.");
  return false;
}

}  // namespace td
