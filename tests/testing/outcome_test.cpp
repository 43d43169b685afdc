/*
 * Tests the helpers that unwrap a Result or Status for comparison, including the text they print
 * when a comparison fails. EXPECT_NONFATAL_FAILURE catches the inner failure and passes only if
 * its message contains the given text.
 */
#include "common/outcome.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace halvorn {
namespace {

Result<std::string> failedRead() {
    return Failure{"it is a named pipe"};
}

// A check on a read that failed says why, not only that there was no value.
TEST(ValueOf, AFailedReadPrintsItsReason) {
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(test::ValueOf(failedRead()), "text"),
                            "no value, because: it is a named pipe");
    // A failed read must not compare equal to an empty string either.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(test::ValueOf(failedRead()), ""), "it is a named pipe");
}

TEST(ValueOf, AValueReadIsComparedAndPrinted) {
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(test::ValueOf(Result<std::vector<int>>(std::vector<int>{2400, 2401})),
              (std::vector<int>{2400, 2401}));
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(test::ValueOf(Result<int>(2400)), 2401), "2400");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(test::ValueOf(Result<bool>(false)), true), "false");
}

TEST(FailureOf, GivesTheReasonOrNothing) {
    EXPECT_EQ(test::FailureOf(Status()), std::nullopt);
    EXPECT_EQ(test::FailureOf(Status(Failure{"the disk is full"})), "the disk is full");
}

} // namespace
} // namespace halvorn
