// korvane's command line: what it takes and the one-line refusals.
#include "app/ui/KorvaneOptions.h"

#include <gtest/gtest.h>

namespace {

// Splits only on single spaces and drops the empty pieces that runs of spaces leave, with no
// quoting, so no argument can hold a space; "a  b" gives "a" (start 0, end 1), nothing at start 2
// (end 2), then "b" from start 3.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        if (end > start) out.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// One line carrying every option; the part after the first "=" of --simulate is the scenario, and
// the Device page maps to tab 5 while Settings has no tab (-1).
TEST(KorvaneOptions, AcceptedLines)
{
    KorvaneOptions o;
    std::string error;
    ASSERT_TRUE(ParseKorvaneOptions(Split("--simulate=usb=0 --wire-log=/tmp/w -hide -autorun --model=201 "
                                          "--screenshot=/tmp/s.png --page=device --lang=2052"),
                                    o, error))
        << error;
    EXPECT_TRUE(o.simulate);
    EXPECT_EQ(o.scenario, "usb=0");
    EXPECT_TRUE(o.hide);
    EXPECT_TRUE(o.autorun);
    EXPECT_EQ(o.model, 201);
    EXPECT_EQ(o.screenshot, "/tmp/s.png");
    EXPECT_EQ(o.page, ScreenshotPage::Device);
    EXPECT_EQ(o.language, 2052);
    EXPECT_EQ(TabIndexOf(o.page), 5);
    EXPECT_EQ(TabIndexOf(ScreenshotPage::Settings), -1);
}

TEST(KorvaneOptions, RefusedLines)
{
    const char* lines[] = {
        "--page=device",                       // without a screenshot
        "--screenshot=/tmp/s.png --page=nope", // unknown page
        "--screenshot=",                       // no file
        "--lang=9999",                         // no such language file
        "--lang=abc",
        "--model=0",
        "--wire-log=/tmp/w", // without --simulate
        "--simulate=bogus=1",
        "--frobnicate",
    };
    // Each refused line has to fail and leave a non-empty error that is a single line.
    for (const char* line : lines) {
        KorvaneOptions o;
        std::string error;
        EXPECT_FALSE(ParseKorvaneOptions(Split(line), o, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
        EXPECT_EQ(error.find('\n'), std::string::npos) << line;
    }
}

} // namespace
