// A workbook (zip bytes) into which a block of texts is written in place, into its first
// worksheet and into a new sheet: a refusal says why and gives no bytes; a written workbook
// keeps every part but the sheet, workbook, relationship, content-type, styles and
// calculation-chain parts byte for byte, and when our reader reads the sheet written it finds
// the block's texts (a number, a boolean and a date among them).

#include "FuzzSupport.h"

#include "grid/io/office/XlsxReader.h"
#include "grid/io/office/XlsxSheetWrite.h"
#include "grid/io/office/ZipArchive.h"

namespace {

using namespace zfw;

bool mayChange(const QString& part)
{
    const QString l = part.toLower();
    return l.contains(QStringLiteral("worksheets/")) || l.endsWith(QStringLiteral(".rels"))
           || l.endsWith(QStringLiteral("workbook.xml")) || l.contains(QStringLiteral("calcchain"))
           || l.endsWith(QStringLiteral("styles.xml"))
           || l == QStringLiteral("[content_types].xml");
}

void writeInto(const QByteArray& book, const QString& sheet, const SheetBlock& block)
{
    QByteArray out;
    QString why;
    if (!WriteSheetBlock(book, sheet, block, QLocale::c(), out, &why)) {
        ZFW_FUZZ_CHECK(!why.isEmpty() && out.isEmpty());
        return;
    }
    ZipReader before;
    ZipReader after;
    ZFW_FUZZ_CHECK(before.open(book, &why) && after.open(out, &why));
    for (const QString& name : before.names()) {
        QByteArray a;
        QByteArray b;
        if (mayChange(name) || !before.read(name, a, &why))
            continue;
        ZFW_FUZZ_CHECK(after.read(name, b, &why) && a == b);
    }
    XlsxReader reader;
    if (!reader.open(out, &why))
        return;
    const int index = int(reader.sheetNames().lastIndexOf(sheet));
    ZFW_FUZZ_CHECK(index >= 0);
    SheetValues v;
    if (!reader.readSheet(index, 100000, v, &why))
        return;
    int found = 0;
    for (const SheetCell& c : v.cells) {
        if (c.ref.row > 2 || c.ref.col > 3)
            continue;
        QString want;
        for (const SheetCell& w : block.cells)
            if (w.ref.row == c.ref.row && w.ref.col == c.ref.col)
                want = w.text;
        ZFW_FUZZ_CHECK(c.text == want);
        found += want.isEmpty() ? 0 : 1;
    }
    ZFW_FUZZ_CHECK(found == int(block.cells.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    SheetBlock block;
    block.area = {{1, 1}, {3, 2}};
    for (const auto& [col, row, text] :
         {std::tuple{1, 1, "a"}, std::tuple{2, 1, "1.5"}, std::tuple{3, 1, "5 Mar 2024"},
          std::tuple{1, 2, "True"}, std::tuple{2, 2, "x y"}}) {
        SheetCell c;
        c.ref = {col, row};
        c.text = QString::fromLatin1(text);
        block.cells.push_back(c);
    }
    XlsxReader reader;
    QString why;
    const QString first = reader.open(bytes, &why) && !reader.sheetNames().isEmpty()
                              ? reader.sheetNames().first()
                              : QStringLiteral("S");
    writeInto(bytes, first, block);
    writeInto(bytes, QStringLiteral("Fuzz new"), block);
    return 0;
}
