/*
 * OfficeGrid puts an OfficeExchange over a CellStore through GridOps, with a locale written into
 * the exchange settings. It fills and reads texts row by row. workbookParts builds the parts of a
 * minimal one-sheet workbook keyed by path, so a test can swap or drop one before zipOf packs them
 * into archive bytes.
 */
#pragma once
// A small grid over the office exchange, hand-made workbooks from XML parts, and the golden
// files of tests/data/grid/io/office.

#include "grid/io/office/OfficeExchange.h"
#include "grid/io/office/ZipArchive.h"

#include "support/Files.h"

#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace zfw::test {

struct OfficeGrid {
    explicit OfficeGrid(int cols = 3, int rows = 3, QLocale locale = QLocale::c())
        : store(cols, rows), ops(store), io(ops)
    {
        // The locale goes into the exchange settings at construction, before any test calls the
        // exchange; the default is the C locale.
        io.settings().Locale = std::move(locale);
    }
    CellStore store;
    GridOps ops;
    OfficeExchange io;

    void fill(const std::vector<std::vector<QString>>& rows)
    {
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < int(rows[r].size()); ++c)
                store.SetCellEx(c, r, rows[r][c]);
    }
    // This reads ColCount columns, which leaves hidden ones out (a 4-column store hiding one
    // reports 3). IOGrid::texts reads TotalColCount instead.
    std::vector<std::vector<QString>> texts() const
    {
        std::vector<std::vector<QString>> t(store.RowCount());
        for (int r = 0; r < store.RowCount(); ++r)
            for (int c = 0; c < store.ColCount(); ++c)
                t[r].push_back(store.GetCellEx(c, r));
        return t;
    }
};

inline QString officeGolden(const QString& name)
{
    return QStringLiteral(ZFW_TEST_DATA_DIR "/grid/io/office/") + name;
}

inline const char* kSheetNs =
    R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

// The parts of a one-sheet workbook; a test replaces or removes one.
inline QMap<QString, QByteArray> workbookParts(const QByteArray& sheetData)
{
    // The sheet is named "S", and its rId1 relation points at worksheets/sheet1.xml. The given
    // rows are pasted unchecked inside sheetData.
    QMap<QString, QByteArray> p;
    p["[Content_Types].xml"] = "<?xml version=\"1.0\"?><Types/>";
    p["xl/workbook.xml"] = QByteArray("<workbook ") + kSheetNs
                           + "><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
                             "</workbook>";
    p["xl/_rels/workbook.xml.rels"] =
        "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
        "</Relationships>";
    p["xl/worksheets/sheet1.xml"] = QByteArray("<worksheet ") + kSheetNs + "><sheetData>"
                                    + sheetData + "</sheetData></worksheet>";
    return p;
}

inline QByteArray zipOf(const QMap<QString, QByteArray>& parts)
{
    // Parts are added in the map's sorted key order. A failed finish fails the test, but the bytes
    // are returned anyway.
    ZipWriter w;
    for (auto it = parts.begin(); it != parts.end(); ++it)
        w.add(it.key(), it.value());
    QByteArray out;
    QString error;
    EXPECT_TRUE(w.finish(out, &error)) << error.toStdString();
    return out;
}

}  // namespace zfw::test
