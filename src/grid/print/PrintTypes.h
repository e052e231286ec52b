#pragma once
// The grid's print settings that the page engine reads: the choices, and the settings as the
// grid's PrintSettings holds them (it derives from PrintPageSettings, so the engine reads the
// grid's own fields).

#include <QFont>
#include <QString>
#include <QStringList>

namespace zfw {

enum class TPrintPosition {
    ppNone,
    ppTopLeft,
    ppTopRight,
    ppTopCenter,
    ppBottomLeft,
    ppBottomRight,
    ppBottomCenter
};
enum class TPrintBorders {
    pbNoborder,
    pbSingle,
    pbDouble,
    pbVertical,
    pbHorizontal,
    pbAround,
    pbAroundVertical,
    pbAroundHorizontal,
    pbCustom
};
enum class TFitToPage { fpNever, fpGrow, fpShrink, fpAlways, fpCustom };

// The colour of the printed lines is the print source's (IPrintSource::borderColor): the grid
// keeps it as a colour value that only it can resolve.
struct PrintPageSettings {
    TPrintPosition Time = TPrintPosition::ppNone;
    TPrintPosition Date = TPrintPosition::ppNone;
    TPrintPosition PageNr = TPrintPosition::ppNone;
    TPrintPosition Title = TPrintPosition::ppNone;
    QString PageNumSep = QStringLiteral("/");
    // Day, month and year tokens of the printed date ("nn" are minutes).
    QString DateFormat = QStringLiteral("dd/mm/yyyy");
    QString TitleText;
    // Used when TitleText is empty.
    QStringList TitleLines;
    QString PagePrefix;
    QString PageSuffix;
    QFont HeaderFont;
    QFont FooterFont;
    // Normal cells when the grid's UseDisplayFont is off; also the page's base line height.
    QFont Font;
    TPrintBorders Borders = TPrintBorders::pbSingle;
    bool Centered = true;
    bool RepeatFixedRows = false;
    bool RepeatFixedCols = false;
    int FooterSize = 0;
    int HeaderSize = 0;
    int LeftSize = 0;
    int RightSize = 0;
    // Extra width per printed column; 20 is always added.
    int ColumnSpacing = 0;
    int RowSpacing = 0;
    int TitleSpacing = 0;
    int FixedHeight = 0;
    bool UseFixedHeight = false;
    int FixedWidth = 0;
    bool UseFixedWidth = false;
    TFitToPage FitToPage = TFitToPage::fpNever;
    bool NoAutoSize = false;
    bool NoAutoSizeRow = false;
    int PageNumberOffset = 0;
    int MaxPagesOffset = 0;
};

}  // namespace zfw
