// The tests' entry point: GoogleTest's own, except that a run whose every test was skipped says so
// in its exit status. ctest runs a suite at a time and reports that status as a skipped suite.
#include <gtest/gtest.h>

namespace {
constexpr int kAllSkipped = 77;  // the test registration (cmake/ListTestSuites.cmake) knows it too
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
  if (status == 0 && run.successful_test_count() == 0 && run.skipped_test_count() > 0) return kAllSkipped;
  return status;
}
