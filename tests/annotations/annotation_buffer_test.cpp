#include "annotations/annotation_buffer.h"
#include "common/outcome.h"
#include "common/temporary_folder.h"
#include "files/read_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace halvorn {
namespace {

class AnnotationBufferTest : public ::testing::Test {
  protected:
    test::TemporaryFolder folder{"halvorn-buffer"};
    std::string file = folder.file("Game.HVN");
    std::string plotBox;
    AnnotationBuffer buffer{plotBox};
};

// Unsaved means: something in the buffer, a file to go to, and a difference from the copy
// last loaded or saved.
TEST_F(AnnotationBufferTest, UnsavedNeedsTextAFileAndAChange) {
    struct Case {
        const char* saved;
        const char* now;
        bool withFile;
        bool unsaved;
    };
    const Case cases[] = {
        {"", "L,1,2,3,4,5\r\n", true, true},
        {"L,1,2,3,4,5\r\n", "L,1,2,3,4,5\r\n", true, false},
        {"L,1,2,3,4,5\r\n", "C,1,2,3,4\r\n", true, true},
        // "Clear HVN" empties the buffer on purpose; the file keeps its annotations.
        {"L,1,2,3,4,5\r\n", "", true, false},
        // Before a map file is chosen there is no file to save to.
        {"", "L,1,2,3,4,5\r\n", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + " -> " + c.now);
        buffer.setPath(c.withFile ? file : "");
        plotBox = c.saved;
        buffer.markSaved();
        plotBox = c.now;
        EXPECT_EQ(buffer.unsaved(), c.unsaved);
    }
}

TEST_F(AnnotationBufferTest, ASaveWritesTheFileAndMakesTheBufferTheSavedCopy) {
    buffer.setPath(file);
    plotBox = "L,1,2,3,4,5\r\n";
    ASSERT_TRUE(buffer.unsaved());
    EXPECT_EQ(test::FailureOf(buffer.save()), std::nullopt);
    EXPECT_FALSE(buffer.unsaved());
    EXPECT_EQ(test::ValueOf(ReadWholeFile(file)), "L,1,2,3,4,5\r\n");
}

TEST_F(AnnotationBufferTest, AFailedSaveLeavesTheBufferUnsaved) {
    // A folder of the name cannot be replaced.
    std::filesystem::create_directory(file);
    buffer.setPath(file);
    plotBox = "L,1,2,3,4,5\r\n";
    std::optional<std::string> error = test::FailureOf(buffer.save());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->rfind("Could not save to " + file + ": ", 0), 0u) << *error;
    EXPECT_TRUE(buffer.unsaved());
}

TEST_F(AnnotationBufferTest, WithoutAFileASaveIsRefused) {
    plotBox = "L,1,2,3,4,5\r\n";
    EXPECT_EQ(test::FailureOf(buffer.save()),
              "Could not save the annotations: no game has been loaded");
}

} // namespace
} // namespace halvorn
