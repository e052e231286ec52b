// Tables read by position whose rows carry child elements, and that are written through the
// last row holding a key.

#include "ruleedit/core/URuleFormatBuild.h"
#include "ruleedit/core/URuleTable.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Five rules directly under the root; a row may hold a <Note Text=".."/> kept as its object.
RuleFileFormat notedFormat(bool throughLastKey)
{
    RuleTableFormat t;
    t.rowCount = 6;
    t.keyAttribute = QStringLiteral("Key");
    // With writeThroughLastKey the written rows run to the last row whose key is not blank, so the
    // blank key of row 2 in kFile does not end the list. The second test shows writtenRowCount
    // becoming 4 with the option and 1 without it.
    t.writeThroughLastKey = throughLastKey;
    t.columns = {ruleformat::numberColumn(0), ruleformat::enableColumn(0),
                 ruleformat::column(u"Key", 0)};
    // Called for each row element read. A row without a Note child is left untouched. A Note with
    // Text sets the row's object. A Note without Text leaves no object and adds a line to the
    // report's row notes instead.
    t.readRowChildren = [](RuleTable& table, int row, const XmlElement& e, QStringList& notes) {
        const XmlElement note = childElement(e, u"Note");
        if (note.isNull())
            return;
        if (const auto text = note.attribute(u"Text"))
            table.setRowObject(row, *text);
        else
            notes.append(QStringLiteral("row %1: note without text").arg(row));
    };
    // A Note child is added only where the row has a valid object, so rows without a note are
    // written with no children.
    t.writeRowChildren = [](const RuleTable& table, int row, ProjectXmlElement& e) {
        const QVariant note = table.rowObject(row);
        if (note.isValid())
            e.addChild(QStringLiteral("Note"))
                .setAttribute(QStringLiteral("Text"), note.toString());
    };
    RuleFileFormat f;
    f.rootElement = QStringLiteral("Root");
    f.tables = {t};
    return f;
}

// Row 1 has a note, row 2 has a blank key, row 3 has a Note without Text, and row 4 has a note.
// This exercises every branch of the read hook.
const QByteArray kFile =
    "<Root>"
    "<row Enable=\"Y\" Key=\"a\"><Note Text=\"first\"/></row>"
    "<row Enable=\"N\" Key=\"\"/>"
    "<row Enable=\"Y\" Key=\"c\"><Note/></row>"
    "<row Enable=\"Y\" Key=\"d\"><Note Text=\"fourth\"/></row>"
    "</Root>";

TEST(RuleRowChildren, ReadIntoRowObjectsAndFaultsReported)
{
    RuleFile file(notedFormat(true));
    const RuleLoadReport report = loadRuleFile(file,
                                               parseProjectXml(kFile, QStringLiteral("noted.xml")));
    const RuleTable& t = file.tables[0];
    EXPECT_EQ(t.rowObject(1).toString(), QStringLiteral("first"));
    // Row 3's Note lacks Text, so it gets no object and its fault goes to rowNotes under its row
    // number.
    EXPECT_FALSE(t.rowObject(3).isValid());
    EXPECT_EQ(t.rowObject(4).toString(), QStringLiteral("fourth"));
    EXPECT_EQ(report.rowNotes, QStringList{QStringLiteral("row 3: note without text")});
    // A row note alone is enough to make the report ask before the file is overwritten.
    EXPECT_TRUE(report.askBeforeOverwrite());
}

TEST(RuleRowChildren, WrittenThroughLastKeyWithChildren)
{
    RuleFile file(notedFormat(true));
    loadRuleFile(file, parseProjectXml(kFile, QStringLiteral("noted.xml")));
    // Row 4 is the last row with a key, so rows 1 to 4 are written, row 2's blank key included.
    // Nothing with content lies below them, so rowsBelowRuleList is 0.
    EXPECT_EQ(file.tables[0].writtenRowCount(), 4);
    EXPECT_EQ(file.tables[0].rowsBelowRuleList(), 0);
    const QByteArray bytes = ruleFileBytes(file);
    EXPECT_EQ(bytes.count("<row "), 4);
    EXPECT_TRUE(bytes.contains("<Note Text=\"fourth\"/>")) << bytes.toStdString();

    // Without the option the list still ends at the first empty key.
    RuleFile plain(notedFormat(false));
    loadRuleFile(plain, parseProjectXml(kFile, QStringLiteral("noted.xml")));
    // Without the option the list ends at row 2's blank key, so only row 1 is written.
    EXPECT_EQ(plain.tables[0].writtenRowCount(), 1);
    EXPECT_EQ(ruleFileBytes(plain).count("<row "), 1);
}

}  // namespace
}  // namespace zfw
