/*
 * Checks how log types are named and parsed, and how LogStream passes entries on. An entry goes to
 * the subscribers in order and, if an echo is set, as one line of text to that too; entries
 * written before anyone listens are kept in a limited store until taken. The fixture's Listen
 * records each delivery in heard under a listener's name, so tests can compare who heard what and
 * in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace td {
namespace {

TEST(LogTest, TypeNamesAndNumbersParse) {
  const struct {
    const char* name;
    LogType type;
  } types[] = {{"Error", LogType::Error},
               {"Assert", LogType::Assert},
               {"Warning", LogType::Warning},
               {"Log", LogType::Log},
               {"Exception", LogType::Exception}};
  for (const auto& t : types) {
    // Reset before each parse, so that a call returning true without storing a result is caught
    // for every type but Log itself.
    LogType parsed = LogType::Log;
    EXPECT_STREQ(LogTypeName(t.type), t.name);
    ASSERT_TRUE(ParseLogType(t.name, parsed)) << t.name;
    EXPECT_EQ(parsed, t.type);
    std::string number = std::to_string(static_cast<int>(t.type));
    parsed = LogType::Log;
    ASSERT_TRUE(ParseLogType(number, parsed)) << number;
    EXPECT_EQ(parsed, t.type);
  }
  // The numbers are pinned because ParseLogType accepts them as text; renumbering the enum would
  // change what "0" to "4" mean.
  EXPECT_EQ(static_cast<int>(LogType::Error), 0);
  EXPECT_EQ(static_cast<int>(LogType::Exception), 4);

  // The whole text must match: "5" is one past the last type, "00" is not taken for 0, and neither
  // shortened names nor stray spaces pass.
  for (const char* bad : {"", "5", "-1", "10", "00", "Err", "Errors", " Error", "Error "}) {
    LogType parsed = LogType::Assert;
    EXPECT_FALSE(ParseLogType(bad, parsed)) << '"' << bad << '"';
    EXPECT_EQ(parsed, LogType::Assert) << "untouched on failure";
  }
}

// One delivery to one listener. The defaulted comparison covers all four fields, which lets whole
// vectors be compared.
struct Heard {
  std::string who, message, stackTrace;
  LogType type;
  bool operator==(const Heard&) const = default;
};

class LogStreamTest : public ::testing::Test {
 protected:
  uint64_t Listen(const std::string& who) {
    // who is captured by value because the callback outlives the parameter; this is captured to
    // reach heard.
    return log.Subscribe([this, who](const std::string& m, const std::string& s, LogType t) {
      heard.push_back({who, m, s, t});
    });
  }
  LogStream log;
  std::vector<Heard> heard;
};

TEST_F(LogStreamTest, SubscribersHearEveryEntryInTheOrderTheySubscribed) {
  Listen("a");
  Listen("b");
  Listen("c");
  log.Write(LogType::Exception, "boom", "at Fighter.Hit");
  log.Warning("careful");
  // Sorted by entry first and by subscriber within it. Warning takes no stack trace, so listeners
  // get an empty one.
  EXPECT_EQ(heard, (std::vector<Heard>{{"a", "boom", "at Fighter.Hit", LogType::Exception},
                                       {"b", "boom", "at Fighter.Hit", LogType::Exception},
                                       {"c", "boom", "at Fighter.Hit", LogType::Exception},
                                       {"a", "careful", "", LogType::Warning},
                                       {"b", "careful", "", LogType::Warning},
                                       {"c", "careful", "", LogType::Warning}}));
}

TEST_F(LogStreamTest, UnsubscribeRemovesOnlyThatSubscriber) {
  Listen("a");
  uint64_t b = Listen("b");
  Listen("c");
  log.Unsubscribe(b);
  log.Unsubscribe(b);      // twice is harmless
  log.Unsubscribe(12345);  // as is an unknown id
  log.Error("e");
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].who, "a");
  EXPECT_EQ(heard[1].who, "c");
  EXPECT_EQ(heard[0].type, LogType::Error);

  // A new subscriber goes last, with an id of its own.
  uint64_t d = Listen("d");
  // The id of a removed subscriber is not handed out again here; otherwise a late Unsubscribe(b)
  // would remove d.
  EXPECT_NE(d, b);
  heard.clear();
  log.Info("i");
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[2].who, "d");
  EXPECT_EQ(heard[2].type, LogType::Log);
}

TEST_F(LogStreamTest, ChangesDuringAnEntryTakeEffectAtTheNext) {
  // Captured by reference below, since the id is known only once the second listener has
  // subscribed, after the callback that removes it.
  uint64_t second = 0;
  bool changed = false;
  log.Subscribe([&](const std::string&, const std::string&, LogType) {
    // Only the first entry changes the subscriptions, so the second one shows the settled result.
    if (changed) return;
    changed = true;
    log.Unsubscribe(second);
    Listen("late");
  });
  second = Listen("second");
  log.Info("one");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].who, "second") << "the entry reaches everyone subscribed when it was written";
  heard.clear();
  log.Info("two");
  ASSERT_EQ(heard.size(), 1u);
  // "second" is gone by now and "late", added during the first entry, hears its first one.
  EXPECT_EQ(heard[0].who, "late");
}

TEST_F(LogStreamTest, ListenerThatLogsDoesNotRecurseForever) {
  int calls = 0;
  log.Subscribe([&](const std::string& m, const std::string&, LogType) {
    ++calls;
    log.Error("reacting to " + m);
  });
  log.Error("first");
  // "first" makes the call that logs "reacting to first", which makes the second call. The entry
  // that one writes is not delivered, and the chain ends.
  EXPECT_EQ(calls, 2) << "the entry and one nested entry";
}

TEST_F(LogStreamTest, EchoGetsTypeAndMessage) {
  std::vector<std::string> lines;
  log.SetEcho([&](const std::string& line) { lines.push_back(line); });
  log.Warning("low disk");
  log.Write(LogType::Assert, "x > 0");
  // Turns the echo off, so "quiet" must not show up in lines.
  log.SetEcho(nullptr);
  log.Error("quiet");
  EXPECT_EQ(lines, (std::vector<std::string>{"Warning: low disk", "Assert: x > 0"}));
}

TEST(LogTest, WhatCameBeforeTheFirstListenerIsKeptTheLatestFirstAndHandedOverOnce) {
  LogStream log;
  // Writes five more than the store holds: numbers 0 to 4 are dropped and "early 5" becomes the
  // oldest one left.
  for (size_t i = 0; i < LogStream::kEarlyLimit + 5; ++i) log.Write(LogType::Error, "early " + std::to_string(i), "trace");
  std::vector<std::string> heard;
  log.Subscribe([&](const std::string& m, const std::string&, LogType) { heard.push_back(m); });
  log.Warning("live");
  EXPECT_EQ(heard, std::vector<std::string>{"live"}) << "the early ones wait to be taken, they are not replayed";
  const std::vector<LogStream::Record> early = log.TakeEarlyEntries();
  ASSERT_EQ(early.size(), LogStream::kEarlyLimit);
  EXPECT_EQ(early.front().message, "early 5") << "the oldest give way";
  EXPECT_EQ(early.back().message, "early " + std::to_string(LogStream::kEarlyLimit + 4));
  EXPECT_EQ(early.back().stackTrace, "trace");
  // Taking the entries empties the store, and "live" was not put there because a listener had
  // already heard it.
  EXPECT_TRUE(log.TakeEarlyEntries().empty());
}

// On a terminal a raw control character would move the cursor, recolour the screen or break the
// line: the echo spells them out, and the listeners still get the message as it was.
TEST_F(LogStreamTest, EchoSpellsOutControlCharacters) {
  std::vector<std::string> lines;
  // Hides the fixture's vector of the same name; only the last message is needed here.
  std::string heard;
  log.SetEcho([&](const std::string& line) { lines.push_back(line); });
  log.Subscribe([&](const std::string& m, const std::string&, LogType) { heard = m; });
  // The message with a NUL inside is built with its length of 11, or it would stop at the NUL. The
  // bytes c2 80 and c2 9b are spelled out as code points, while c2 a0, just past that control
  // range, is kept, as are a lone c2 and a backslash.
  const struct {
    std::string message;
    std::string echoed;
  } cases[] = {
      {"two\nlines\r\tand a tab", "two\\nlines\\r\\tand a tab"},
      {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {std::string("nul \0 del \x7f", 11), "nul \\x00 del \\x7f"},
      {"csi \xc2\x9b and c1 end \xc2\x80", "csi \\u009b and c1 end \\u0080"},
      {"caf\xc3\xa9 \xc2\xa0 \xe2\x82\xac \\ kept", "caf\xc3\xa9 \xc2\xa0 \xe2\x82\xac \\ kept"},
      {"cut \xc2", "cut \xc2"},
  };
  for (const auto& c : cases) {
    lines.clear();
    log.Warning(c.message);
    // Exactly one line per entry, even for the message that contains a newline.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Warning: " + c.echoed);
    EXPECT_EQ(heard, c.message);
  }
}

}  // namespace
}  // namespace td
