// The file export of native builds: a whole file in the data folder, replaced in one step, and
// never written through a symbolic link or over what is not a file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/storage/FileExport.h"

namespace td {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// the same here.
std::string ReadExported(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class FileExportTest : public ::testing::Test {
 protected:
  // The process id keeps runs at the same time apart, and the removal clears what a killed run
  // with the same id left. The folder is not created here, so the first test needs the exporter to
  // make both dir and data.
  FileExportTest() {
    dir = fs::temp_directory_path() / ("td-export-" + std::to_string(getpid()));
    fs::remove_all(dir);
  }
  ~FileExportTest() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(FileExportTest, TheFileLandsInTheFolderAndReplacesTheLastOneWhole) {
  auto exporter = MakeFolderExport((dir / "data").string());
  FileExport::Result r = exporter->Export("practice.csv", "a,b\n1,2\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(fs::path(r.where), fs::absolute(dir / "data" / "practice.csv"));
  EXPECT_EQ(ReadExported(r.where), "a,b\n1,2\n");
  // The second text is 4 bytes against 8, so writing over the old file without cutting it would
  // leave "1,2" at the end.
  r = exporter->Export("practice.csv", "a,b\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(ReadExported(r.where), "a,b\n");
  EXPECT_FALSE(fs::exists(dir / "data" / "practice.csv.tmp"));
}

TEST_F(FileExportTest, ALinkOrAFolderInTheFilesPlaceIsLeftAloneAndSaid) {
  fs::create_directories(dir);
  { std::ofstream(dir / "elsewhere.txt") << "precious"; }
  fs::create_symlink(dir / "elsewhere.txt", dir / "practice.csv");
  auto exporter = MakeFolderExport(dir.string());
  FileExport::Result r = exporter->Export("practice.csv", "a,b\n");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("symbolic link"), std::string::npos) << r.error;
  // The target's text shows that nothing was written through the link; the check after it shows
  // that no rename put a file in the link's place.
  EXPECT_EQ(ReadExported(dir / "elsewhere.txt"), "precious");
  EXPECT_TRUE(fs::is_symlink(dir / "practice.csv"));

  fs::create_directories(dir / "other.csv");
  r = exporter->Export("other.csv", "a,b\n");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("not a regular file"), std::string::npos) << r.error;
  // The first name would land beside the folder, where the last check looks. The other two name no
  // file inside it.
  for (const char* name : {"../escape.csv", "", ".."}) EXPECT_FALSE(exporter->Export(name, "x").ok) << name;
  EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.csv"));
}

TEST_F(FileExportTest, AStaleTemporaryLinkIsNotFollowed) {
  fs::create_directories(dir);
  { std::ofstream(dir / "elsewhere.txt") << "precious"; }
  // Opening this name for plain writing would empty elsewhere.txt. Unlike a link at the final
  // name, this one must not stop the export.
  fs::create_symlink(dir / "elsewhere.txt", dir / "practice.csv.tmp");
  FileExport::Result r = MakeFolderExport(dir.string())->Export("practice.csv", "a,b\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(ReadExported(dir / "elsewhere.txt"), "precious");
  EXPECT_EQ(ReadExported(dir / "practice.csv"), "a,b\n");
}

}  // namespace
}  // namespace td
