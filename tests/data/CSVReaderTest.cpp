#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/CSVReader.h"

namespace td {
namespace {

using Names = std::vector<std::string>;

TEST(CSVReader, SplitsAtEveryCommaAndLineFeedKeepingEmptyPieces) {
  const struct {
    const char* text;
    Names names;
  } cases[] = {
      {"", {""}},
      {"Ann", {"Ann"}},
      {"Ann,Bob\nCid", {"Ann", "Bob", "Cid"}},
      {"Ann\n", {"Ann", ""}},  // a text ending in a line feed adds one empty name
      {"Ann,,Bob", {"Ann", "", "Bob"}},
      {",\n", {"", "", ""}},
      {"Ann\r\nBob\r\n", {"Ann\r", "Bob\r", ""}},  // the carriage return stays with its name
      {" Ann , Bob ", {" Ann ", " Bob "}},
  };
  for (const auto& c : cases) {
    Names got;
    CSVReader::AppendNames(c.text, got);
    EXPECT_EQ(got, c.names) << '"' << c.text << '"';
  }
}

TEST(CSVReader, AppendsWithoutClearing) {
  Names names{"Zed"};
  CSVReader::AppendNames("Ann,Bob", names);
  EXPECT_EQ(names, (Names{"Zed", "Ann", "Bob"}));
}

// The shipped list: an empty or doubled name would show up as an opponent.
TEST(CSVReader, ShippedNicknamesAreAtLeast200DistinctNonEmptyNames) {
  CSVReader::EnNames.clear();
  ASSERT_TRUE(CSVReader::InitEnemyNames());
  const Names& names = CSVReader::EnNames;
  EXPECT_GE(names.size(), 200u);
  std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), names.size());
  for (const std::string& n : names) {
    EXPECT_FALSE(n.empty()) << "an empty name: does nickname.txt end with a line feed?";
    EXPECT_EQ(n.find_first_of("\r\t "), std::string::npos) << '"' << n << '"';
    EXPECT_LE(n.size(), 24u) << n;
  }
  // A second load appends the list again, as the game does once per run.
  ASSERT_TRUE(CSVReader::InitEnemyNames());
  EXPECT_EQ(CSVReader::EnNames.size(), 2 * distinct.size());
  CSVReader::EnNames.clear();
}

}  // namespace
}  // namespace td
