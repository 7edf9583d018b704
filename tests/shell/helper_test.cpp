/*
 * Checks decimal text for integers up to both ends of int, and the starting values of the
 * process-wide variables.
 */
#include "shell/helper.h"

#include <gtest/gtest.h>

#include <climits>

#include "shell/globals.h"

namespace {

TEST(HelperToString, PlainDecimal) {
  const std::pair<int, const char*> cases[] = {
      {-7, "-7"},
      {0, "0"},
      {42, "42"},
      {1000000, "1000000"},
      {INT_MIN, "-2147483648"},
      {INT_MAX, "2147483647"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(_Helper::ToString(value), text) << value;
}

// Reads shared state, so a test that changed it earlier in the same process would show here.
TEST(ProcessWideVariables, StartAtTheirFirstLaunchValues) {
  EXPECT_EQ(_Helper::KLIKBUTTON, 1);
  EXPECT_EQ(bab, 0);
  EXPECT_EQ(sub_bab, 0);
  EXPECT_EQ(opsiCostum, 0);
}

}  // namespace
