#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/WebStore.h"

namespace td {
namespace {

// The wasm tests run under Node, which has no localStorage: this stands in for the browser's,
// with a size limit to play a full storage and a switch to play one that refuses every access.
constexpr const char* kFakeStorage = R"JS(
(function() {
  var data = new Map();
  var state = {limit: Infinity, refused: false};
  var check = function() {
    if (state.refused) { var e = new Error("denied"); e.name = "SecurityError"; throw e; }
  };
  globalThis.tdFakeStorage = state;
  globalThis.localStorage = {
    get length() { check(); return data.size; },
    key: function(i) { check(); var keys = Array.from(data.keys()); return i < keys.length ? keys[i] : null; },
    getItem: function(k) { check(); k = String(k); return data.has(k) ? data.get(k) : null; },
    setItem: function(k, v) {
      check();
      k = String(k); v = String(v);
      var size = k.length + v.length;
      data.forEach(function(value, key) { if (key !== k) size += key.length + value.length; });
      if (size > state.limit) { var e = new Error("quota"); e.name = "QuotaExceededError"; throw e; }
      data.set(k, v);
    },
    removeItem: function(k) { check(); data.delete(String(k)); },
    clear: function() { data.clear(); },
  };
})();
)JS";

class WebStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs for each test and replaces the whole object, so items, limit and refusal do not carry
    // over, even from the test that deletes localStorage.
    emscripten_run_script(kFakeStorage);
    log.Subscribe([this](const std::string& message, const std::string&, LogType type) {
      if (type == LogType::Error || type == LogType::Warning) problems.push_back(message);
    });
  }
  static void Script(const std::string& js) { emscripten_run_script(js.c_str()); }
  static std::string Item(const std::string& name) {
    std::string js = "(function(){ var v = localStorage.getItem(" + Quote(name) + "); return v === null ? '<none>' : v; })()";
    return emscripten_run_script_string(js.c_str());
  }
  // Makes a JavaScript string literal: a"b becomes "a\"b". Only quotes and backslashes are
  // escaped, so names passed in must not contain line breaks.
  static std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) out += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    return out + "\"";
  }

  LogStream log;
  std::vector<std::string> problems;
};

TEST_F(WebStoreTest, ValuesOfAnyBytesComeBackOneItemPerKey) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  {
    auto store = WebStore::Open(log);
    EXPECT_TRUE(store->Values().empty());
    store->SetString("save", "{\"coins\":10}");
    store->SetString("bytes", all);
    store->SetString("unicode", "\xF0\x9F\xA5\x8A \xC3\xA9");
    store->SetString(std::string("k\0", 2), "nul key");
    ASSERT_TRUE(store->Save());
  }
  // Read straight from storage: text that needs no encoding is kept as it is, under the key with
  // its prefix.
  EXPECT_EQ(Item("timesduel/save"), "{\"coins\":10}");
  auto store = WebStore::Open(log);
  EXPECT_EQ(store->GetString("bytes"), all);
  EXPECT_EQ(store->GetString("unicode"), "\xF0\x9F\xA5\x8A \xC3\xA9");
  EXPECT_EQ(store->GetString(std::string("k\0", 2)), "nul key");
  // Four keys were set and four come back, so encoding added no entries of its own.
  EXPECT_EQ(store->Values().size(), 4u);
  EXPECT_TRUE(problems.empty());
}

TEST_F(WebStoreTest, DeletedKeysLoseTheirItemAndOtherItemsAreUntouched) {
  // Only the second item has the store's prefix. The first must not be loaded, changed or removed.
  Script("localStorage.setItem('elsewhere', 'x'); localStorage.setItem('timesduel/old', 'y');");
  auto store = WebStore::Open(log);
  EXPECT_EQ(store->GetString("old"), "y");
  store->DeleteKey("old");
  store->SetString("new", "z");
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(Item("timesduel/old"), "<none>");
  EXPECT_EQ(Item("timesduel/new"), "z");
  EXPECT_EQ(Item("elsewhere"), "x");
}

TEST_F(WebStoreTest, FullStorageRefusesTheSaveAndKeepsWhatWasThere) {
  {
    auto store = WebStore::Open(log);
    store->SetString("a", "first");
    store->SetString("save", "{\"coins\":10}");
    ASSERT_TRUE(store->Save());
  }
  auto store = WebStore::Open(log);
  // The fake adds up the lengths of names and values. With "second" the two items take 17 + 26 =
  // 43 and fit; the 1000-letter value brings the total to 17 + 14 + 1000 = 1031 and is refused.
  Script("tdFakeStorage.limit = 200;");
  store->SetString("a", "second");  // fits, and is written before the save item fails
  store->SetString("save", std::string(1000, 'z'));
  EXPECT_FALSE(store->Save());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("full"), std::string::npos) << problems[0];
  // The new value had already been written, so the failed save must put the old one back;
  // otherwise storage would hold half of each state.
  EXPECT_EQ(Item("timesduel/a"), "first");
  EXPECT_EQ(Item("timesduel/save"), "{\"coins\":10}");

  Script("tdFakeStorage.limit = Infinity;");
  EXPECT_TRUE(store->Save()) << "room again: the same store saves";
  EXPECT_EQ(Item("timesduel/a"), "second");
}

TEST_F(WebStoreTest, AFailureIsReportedOnceUntilASaveSucceeds) {
  auto store = WebStore::Open(log);
  // The item's name alone has 14 characters, so not even an empty value would fit.
  Script("tdFakeStorage.limit = 10;");
  store->SetString("save", std::string(100, 'z'));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(store->Save());
  EXPECT_EQ(problems.size(), 1u) << "every pause saves; the same failure is said once";
  Script("tdFakeStorage.limit = Infinity;");
  ASSERT_TRUE(store->Save());
  Script("tdFakeStorage.limit = 10;");
  store->SetString("save", std::string(200, 'y'));
  EXPECT_FALSE(store->Save());
  EXPECT_FALSE(store->Save());
  ASSERT_EQ(problems.size(), 2u) << "a failure after a success is news again";
  EXPECT_NE(problems[1].find("full"), std::string::npos) << problems[1];
}

TEST_F(WebStoreTest, RefusedStorageKeepsTheGameRunning) {
  // The item is placed first, since a refusing storage would throw on this call as well.
  Script("localStorage.setItem('timesduel/save', 'kept'); tdFakeStorage.refused = true;");
  auto store = WebStore::Open(log);
  EXPECT_TRUE(store->Values().empty());
  ASSERT_EQ(problems.size(), 1u);
  store->SetString("save", "new");
  EXPECT_FALSE(store->Save());
  // The report from opening does not silence the one from saving: each is said once.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[1].find("refuses"), std::string::npos) << problems[1];
  EXPECT_EQ(store->GetString("save"), "new");
  // Lifted before the check, because Item reads through the same storage and would be refused too.
  Script("tdFakeStorage.refused = false;");
  EXPECT_EQ(Item("timesduel/save"), "kept");

  // Goes further than refusal: the object is gone altogether, and opening must still give a store
  // whose Save returns false.
  Script("delete globalThis.localStorage;");
  EXPECT_FALSE(WebStore::Open(log)->Save());
}

TEST_F(WebStoreTest, UnreadableItemsAreKeptAsideNotLoaded) {
  // Broken UTF-16 (half a surrogate pair), and a value that claims an encoding it does not have.
  Script("localStorage.setItem('timesduel/broken', 'a\\uD800b');"
         "localStorage.setItem('timesduel/bad', '\\u0001base64:!!');"
         "localStorage.setItem('timesduel/good', 'fine');");
  auto store = WebStore::Open(log);
  EXPECT_EQ(store->Values(), (std::map<std::string, std::string>{{"good", "fine"}}));
  // Both bad items are covered by one message that gives their number.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("2 kept aside"), std::string::npos) << problems[0];
  EXPECT_EQ(Item("timesduel/broken"), "<none>");
  // The literal is split because a hex escape takes in every hex digit after it, and the b and a
  // of "base64" are such digits.
  EXPECT_EQ(Item("corrupt-1-timesduel/bad"), "\x01" "base64:!!");
  // Compared inside JavaScript, because half a surrogate pair has no valid UTF-8 form and would
  // not reach C++ unchanged.
  EXPECT_EQ(emscripten_run_script_int("localStorage.getItem('corrupt-1-timesduel/broken') === 'a\\uD800b' ? 1 : 0"), 1);

  store->SetString("good", "still fine");
  EXPECT_TRUE(store->Save());
  // Items set aside are not among the store's values, yet a save must not remove them as if they
  // were deleted keys.
  EXPECT_EQ(Item("corrupt-1-timesduel/bad"), "\x01" "base64:!!");
}

}  // namespace
}  // namespace td
