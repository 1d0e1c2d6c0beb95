/*
 * Asks for a font at many sizes and in two styles, and compares how many descriptors the process
 * holds on the font file before and after, as listed under /proc/self/fd.
 */
#include "engine/render/Fonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/TestWorld.h"

using namespace engine;

namespace {

// How many of this process's open files are `path`.
int OpenDescriptorsOf(const std::filesystem::path& path) {
    int n = 0;
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code linkError;
        if (std::filesystem::read_symlink(fd.path(), linkError) == path) ++n;
    }
    return n;
}

}  // namespace

TEST(Fonts, EverySizeAndStyleComesFromOneReadOfTheFile) {
    if (!std::filesystem::exists(Fonts::kRegularPath)) GTEST_SKIP() << "DejaVu font not installed";
    TestWorld world;
    // The links in /proc name the resolved file, so a path that is itself a symlink would never
    // match and both counts would be 0.
    const auto regular = std::filesystem::canonical(Fonts::kRegularPath);
    const int before = OpenDescriptorsOf(regular);
    // 55 sizes in two styles make 110 requests.
    for (int size = 8; size < 63; ++size)
        for (FontStyle style : {FontStyle::Normal, FontStyle::Italic}) ASSERT_NE(Fonts::Get(size, style), nullptr);
    EXPECT_EQ(OpenDescriptorsOf(regular), before) << "no descriptor held per size and style";
    EXPECT_GT(Fonts::Measure("Tamsel", 20).x, Fonts::Measure("Tamsel", 10).x);
    EXPECT_NE(Fonts::Render("Tamsel", 24), nullptr);
}
