// Which anchors of cell texts a click may open.

#include "markup/HtmlAnchor.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

using test::CaseName;

// One row: the anchor text and whether SafeAnchorUrl gives a valid URL for it.
struct AnchorCase {
    const char* name;
    QString anchor;
    bool opens;
};

class AnchorClick : public ::testing::TestWithParam<AnchorCase> {};

// In the table only http and https with a host and mailto with an address give a valid URL, and
// the scheme may be upper case.
TEST_P(AnchorClick, OpensOnlyWebAndMailAddresses)
{
    const AnchorCase& c = GetParam();
    EXPECT_EQ(SafeAnchorUrl(c.anchor).isValid(), c.opens);
}

const AnchorCase kAnchors[] = {
    {"Http", "http://example.org/a?b=c", true},
    {"HttpsUpperCase", "HTTPS://example.org", true},
    {"Mail", "mailto:someone@example.org", true},
    {"LocalFile", "file:///etc/passwd", false},
    {"PlainPath", "/usr/bin/xterm", false},
    {"Program", "calc.exe", false},
    {"Javascript", "javascript:alert(1)", false},
    {"HttpWithoutHost", "http:///x", false},
    {"MailWithoutAddress", "mailto:", false},
    {"Broken", "http://exa mple.org", false},
    {"Empty", "", false},
};

INSTANTIATE_TEST_SUITE_P(Table, AnchorClick, ::testing::ValuesIn(kAnchors), CaseName());

TEST(AnchorClick, CellAnchors)
{
    EXPECT_EQ(CellAnchorTarget("CELL://B3"), "B3");
    EXPECT_EQ(CellAnchorTarget("cell://r2c4"), "r2c4");
    EXPECT_EQ(CellAnchorTarget("http://x"), "");
}

}  // namespace
}  // namespace zfw
