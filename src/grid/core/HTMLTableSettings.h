#pragma once
// What an HTML table export of the grid is set up with: the grid keeps these as its HTML
// settings, the widget-free writer reads them.

#include <QList>
#include <QString>

namespace zfw {

struct HTMLTableSettings {
    bool AutoPreview = false;
    bool ConvertSpecialChars = false;
    bool NonBreakingText = false;
    bool SaveColor = true;
    bool SaveFonts = true;
    QString FooterFile;
    QString HeaderFile;
    int BorderSize = 1;
    int CellSpacing = 0;
    int CellPadding = 0;
    QString TableStyle;
    QString PrefixTag;
    QString SuffixTag;
    QString Summary;
    // Table width in percent.
    int Width = 100;
    // Column widths written into the cells; empty: none.
    QList<int> ColWidths;
    bool XHTML = false;
    bool ExportImages = true;
};

}  // namespace zfw
