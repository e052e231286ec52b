#pragma once
// The string grid's settings for what leaves the grid: HTML output, printing, and drag and
// drop. Data with defaults and Assign; the grid reads them when it writes, prints or takes
// part in a drag.

#include "common/SettingsFields.h"
#include "grid/core/HTMLTableSettings.h"
#include "grid/print/PrintTypes.h"
#include "platform/Colors.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <tuple>

namespace zfw {

class TExtStringGrid;

class THTMLSettings : public HTMLTableSettings {
public:
    // Everything but ExportImages and ColWidths.
    void Assign(const THTMLSettings& Source);

    // The stored settings, in the order they are listed; Assign copies through it.
    static constexpr auto fields()
    {
        return std::tuple{settingsField("AutoPreview", &THTMLSettings::AutoPreview),
                          settingsField("ConvertSpecialChars", &THTMLSettings::ConvertSpecialChars),
                          settingsField("NonBreakingText", &THTMLSettings::NonBreakingText),
                          settingsField("SaveColor", &THTMLSettings::SaveColor),
                          settingsField("SaveFonts", &THTMLSettings::SaveFonts),
                          settingsField("FooterFile", &THTMLSettings::FooterFile),
                          settingsField("HeaderFile", &THTMLSettings::HeaderFile),
                          settingsField("BorderSize", &THTMLSettings::BorderSize),
                          settingsField("CellSpacing", &THTMLSettings::CellSpacing),
                          settingsField("CellPadding", &THTMLSettings::CellPadding),
                          settingsField("TableStyle", &THTMLSettings::TableStyle),
                          settingsField("PrefixTag", &THTMLSettings::PrefixTag),
                          settingsField("SuffixTag", &THTMLSettings::SuffixTag),
                          settingsField("Summary", &THTMLSettings::Summary),
                          settingsField("Width", &THTMLSettings::Width),
                          settingsField("ColWidths", &THTMLSettings::ColWidths, FieldCopy::Kept),
                          settingsField("XHTML", &THTMLSettings::XHTML),
                          settingsField("ExportImages", &THTMLSettings::ExportImages,
                                        FieldCopy::Kept)};
    }
};

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum class TPrinterOrientation { poPortrait, poLandscape };

// Lengths in tenths of a millimetre.
class TPrintSettings : public PrintPageSettings {
public:
    explicit TPrintSettings(TExtStringGrid* Grid = nullptr) : FGrid(Grid) {}

    TExtStringGrid* Grid() const { return FGrid; }

    // The settings the page engine reads are PrintPageSettings' (grid/print/PrintTypes.h); the
    // print reads them in place. These are the grid's own.
    TPenStyle BorderStyle = TPenStyle::psSolid;
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    bool PrintGraphics = false;
    QString JobName;
    // Fixed cells when UseDisplayFont is off.
    QFont FixedFont;
    bool UseDisplayFont = true;
    bool UseDefaultOrientation = false;
    bool FixedCellsAlways = false;
    TColor BorderColor = clBlack;
    // The colours of Font, HeaderFont and FooterFont, kept with the print settings.
    TColor FontColor = clBlack;
    TColor HeaderFontColor = clBlack;
    TColor FooterFontColor = clBlack;

    // Every setting, fonts and title lines by value; the grid stays this object's own.
    void Assign(const TPrintSettings& Source);

    // The stored settings, in the order they are listed; Assign copies through it. The grid
    // printed is no setting and stays.
    static constexpr auto fields()
    {
        return std::tuple{settingsField("Time", &TPrintSettings::Time),
                          settingsField("Date", &TPrintSettings::Date),
                          settingsField("PageNr", &TPrintSettings::PageNr),
                          settingsField("PageNumSep", &TPrintSettings::PageNumSep),
                          settingsField("DateFormat", &TPrintSettings::DateFormat),
                          settingsField("Title", &TPrintSettings::Title),
                          settingsField("Font", &TPrintSettings::Font),
                          settingsField("HeaderFont", &TPrintSettings::HeaderFont),
                          settingsField("FooterFont", &TPrintSettings::FooterFont),
                          settingsField("FixedFont", &TPrintSettings::FixedFont),
                          settingsField("Borders", &TPrintSettings::Borders),
                          settingsField("BorderStyle", &TPrintSettings::BorderStyle),
                          settingsField("TitleText", &TPrintSettings::TitleText),
                          settingsField("TitleLines", &TPrintSettings::TitleLines),
                          settingsField("Centered", &TPrintSettings::Centered),
                          settingsField("RepeatFixedRows", &TPrintSettings::RepeatFixedRows),
                          settingsField("RepeatFixedCols", &TPrintSettings::RepeatFixedCols),
                          settingsField("FooterSize", &TPrintSettings::FooterSize),
                          settingsField("HeaderSize", &TPrintSettings::HeaderSize),
                          settingsField("LeftSize", &TPrintSettings::LeftSize),
                          settingsField("RightSize", &TPrintSettings::RightSize),
                          settingsField("ColumnSpacing", &TPrintSettings::ColumnSpacing),
                          settingsField("RowSpacing", &TPrintSettings::RowSpacing),
                          settingsField("TitleSpacing", &TPrintSettings::TitleSpacing),
                          settingsField("Orientation", &TPrintSettings::Orientation),
                          settingsField("PagePrefix", &TPrintSettings::PagePrefix),
                          settingsField("PageSuffix", &TPrintSettings::PageSuffix),
                          settingsField("FixedHeight", &TPrintSettings::FixedHeight),
                          settingsField("UseFixedHeight", &TPrintSettings::UseFixedHeight),
                          settingsField("FixedWidth", &TPrintSettings::FixedWidth),
                          settingsField("UseFixedWidth", &TPrintSettings::UseFixedWidth),
                          settingsField("FitToPage", &TPrintSettings::FitToPage),
                          settingsField("NoAutoSize", &TPrintSettings::NoAutoSize),
                          settingsField("PrintGraphics", &TPrintSettings::PrintGraphics),
                          settingsField("JobName", &TPrintSettings::JobName),
                          settingsField("NoAutoSizeRow", &TPrintSettings::NoAutoSizeRow),
                          settingsField("PageNumberOffset", &TPrintSettings::PageNumberOffset),
                          settingsField("MaxPagesOffset", &TPrintSettings::MaxPagesOffset),
                          settingsField("UseDisplayFont", &TPrintSettings::UseDisplayFont),
                          settingsField("UseDefaultOrientation",
                                        &TPrintSettings::UseDefaultOrientation),
                          settingsField("FixedCellsAlways", &TPrintSettings::FixedCellsAlways),
                          settingsField("BorderColor", &TPrintSettings::BorderColor),
                          settingsField("FontColor", &TPrintSettings::FontColor),
                          settingsField("HeaderFontColor", &TPrintSettings::HeaderFontColor),
                          settingsField("FooterFontColor", &TPrintSettings::FooterFontColor)};
    }

private:
    TExtStringGrid* FGrid = nullptr;
};

class TDragDropSettings {
public:
    explicit TDragDropSettings(TExtStringGrid* Grid = nullptr) : FGrid(Grid) {}

    // OleDropTarget was written: the grid registers or withdraws itself as a drop target
    // (not at design time).
    std::function<void(TDragDropSettings* Sender, bool DropTarget)> OnDropTargetChange;

    TExtStringGrid* Grid() const { return FGrid; }

    // Rich text is offered and taken. Writing it switches rich text for every grid of the
    // application (the drags read that switch); the value read is this grid's own.
    bool OleDropRTF() const { return FOleDropRTF; }
    void SetOleDropRTF(bool Value);
    bool OleAcceptText = true;
    bool OleEntireRows = false;
    bool OleDropSource = false;
    bool OleRemoveRows = false;
    bool OleAcceptFiles = true;
    bool OleAcceptURLs = true;
    bool OleInsertRows = false;
    bool OleAppendRows = false;
    bool OleCopyAlways = false;
    bool OleColumnDragDrop = false;
    bool OleColumnReorder = false;
    bool OleColumnsOnly = false;
    bool ShowCells = true;

    bool OleDropTarget() const { return FOleDropTarget; }
    // Stores and fires OnDropTargetChange.
    void SetOleDropTarget(bool Value);

    // Every flag, OleDropTarget and OleDropRTF included, without their writers: registers
    // nothing and leaves the application's rich-text switch.
    void Assign(const TDragDropSettings& Source);

    // The stored settings, in the order they are listed; Assign copies through it, without
    // telling the grid. The grid is no setting and stays.
    static constexpr auto fields()
    {
        return std::tuple{settingsField("OleDropRTF", &TDragDropSettings::FOleDropRTF),
                          settingsField("OleAcceptText", &TDragDropSettings::OleAcceptText),
                          settingsField("OleEntireRows", &TDragDropSettings::OleEntireRows),
                          settingsField("OleDropSource", &TDragDropSettings::OleDropSource),
                          settingsField("OleRemoveRows", &TDragDropSettings::OleRemoveRows),
                          settingsField("OleAcceptFiles", &TDragDropSettings::OleAcceptFiles),
                          settingsField("OleAcceptURLs", &TDragDropSettings::OleAcceptURLs),
                          settingsField("OleDropTarget", &TDragDropSettings::FOleDropTarget),
                          settingsField("OleInsertRows", &TDragDropSettings::OleInsertRows),
                          settingsField("OleAppendRows", &TDragDropSettings::OleAppendRows),
                          settingsField("OleCopyAlways", &TDragDropSettings::OleCopyAlways),
                          settingsField("OleColumnDragDrop", &TDragDropSettings::OleColumnDragDrop),
                          settingsField("OleColumnReorder", &TDragDropSettings::OleColumnReorder),
                          settingsField("OleColumnsOnly", &TDragDropSettings::OleColumnsOnly),
                          settingsField("ShowCells", &TDragDropSettings::ShowCells)};
    }

private:
    TExtStringGrid* FGrid = nullptr;
    bool FOleDropRTF = false;
    bool FOleDropTarget = false;
};

}  // namespace zfw
