// The print job without a grid: the order in which a run tells its start and end, opens and
// finishes its device and fires the print events, on the ways it can end.

#include "grid/print/GridPrinter.h"

#include "PrintTestSupport.h"
#include "support/CaseName.h"

#include <QImage>
#include <QObject>
#include <QPainter>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;
using test::TablePrintSource;

using Log = std::vector<std::string>;

// A page image as the device; it logs its steps and fails where told.
class LoggingDevice final : public GridPrintDevice {
public:
    LoggingDevice(Log& log, bool opens, bool finishes)
        : m_log(log), m_opens(opens), m_finishes(finishes), m_image(210, 297, QImage::Format_RGB32),
          m_painter(&m_image), m_sink(m_painter, m_image.rect(), QSize(2100, 2970))
    {
    }
    IPrintPageSink* open() override
    {
        m_log.push_back("open");
        return m_opens ? &m_sink : nullptr;
    }
    bool finish() override
    {
        m_log.push_back("finish");
        return m_finishes;
    }

private:
    Log& m_log;
    bool m_opens;
    bool m_finishes;
    QImage m_image;
    QPainter m_painter;
    PainterPageSink m_sink;
};

struct RunCase {
    const char* name;
    GridPrintMode mode;
    bool opens;
    bool startCancels;
    bool finishes;
    int answer;
    Log expected;
};

const RunCase kRuns[] = {
    {"PrintTellsEveryStepInOrder",
     GridPrintMode::Print,
     true,
     false,
     true,
     1,
     {"start", "open", "row 0", "row 1", "row 2", "announce 1", "page 1", "done page 1", "finish",
      "end"}},
    {"DeviceThatDoesNotOpenStillEnds",
     GridPrintMode::Print,
     false,
     false,
     true,
     0,
     {"start", "open", "end"}},
    {"CancelledStartAbandonsTheJob",
     GridPrintMode::Print,
     true,
     true,
     true,
     0,
     {"start", "open", "row 0", "row 1", "row 2", "announce 1", "end"}},
    {"FailedFinishAnswersNothing",
     GridPrintMode::Print,
     true,
     false,
     false,
     0,
     {"start", "open", "row 0", "row 1", "row 2", "announce 1", "page 1", "done page 1", "finish",
      "end"}},
    {"PreviewPagesKnowTheyArePreviewed",
     GridPrintMode::Preview,
     true,
     false,
     true,
     1,
     {"start", "open", "row 0", "row 1", "row 2", "announce 1 preview", "page 1 preview",
      "done page 1", "finish", "end"}},
    {"DrawAnnouncesAndTellsNothing",
     GridPrintMode::Draw,
     true,
     true,
     true,
     1,
     {"open", "page 1", "done page 1", "finish"}},
};

// A printer with its sender, events and page numbers (pages 1 to 1, none counted yet).
struct PrinterRig {
    QObject sender;
    ExtGridPrintApi api;
    int from = 1;
    int to = 1;
    int num = 0;
    GridPrinter printer{sender, api, {from, to, num}};
};

class GridPrinterRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(GridPrinterRun, StepsInOrder)
{
    const RunCase& c = GetParam();
    Log log;
    PrinterRig rig;
    ExtGridPrintApi& api = rig.api;
    GridPrinter& printer = rig.printer;
    api.OnPrintStart = [&](QObject* s, int n, int& f, int& t) {
        EXPECT_EQ(s, &rig.sender);
        log.push_back("announce " + std::to_string(n)
                      + (printer.state().preview ? " preview" : ""));
        if (c.startCancels)
            f = t + 1;
    };
    api.OnPrintPage = [&](QObject*, QPainter&, int page, int, int) {
        log.push_back("page " + std::to_string(page) + (printer.state().preview ? " preview" : ""));
    };
    api.OnPrintPageDone = [&](QObject*, QPainter&, int, int, int page, int, int) {
        log.push_back("done page " + std::to_string(page));
    };

    const TablePrintSource source(2, 3);
    GridPrintRun run;
    run.mode = c.mode;
    run.range = test::wholeRange(source);
    run.notice = [&](GridPrintNotice n, int row) {
        log.push_back(n == GridPrintNotice::Start  ? "start"
                      : n == GridPrintNotice::Done ? "end"
                                                   : "row " + std::to_string(row));
    };
    LoggingDevice device(log, c.opens, c.finishes);

    EXPECT_EQ(printer.run(source, test::plainSettings(), run, device), c.answer);
    EXPECT_EQ(log, c.expected);
    EXPECT_FALSE(printer.state().preview);
}

INSTANTIATE_TEST_SUITE_P(Runs, GridPrinterRun, ::testing::ValuesIn(kRuns), CaseName());

// The fit factor scales the fonts of the pages while they are output, and no longer: a
// caller's MapFontHeight after a fitted print is the plain one again, also when the run ends
// by an exception.
TEST(GridPrinterScale, FitFactorOnlyWhileThePagesAreOutput)
{
    PrinterRig rig;
    ExtGridPrintApi& api = rig.api;
    GridPrinter& printer = rig.printer;
    double during = 0;
    api.OnPrintPage = [&](QObject*, QPainter&, int, int, int) { during = printer.state().scale; };
    TablePrintSource source(30, 3);
    source.text = [](int, int) { return QString(40, QChar(u'w')); };
    PrintPageSettings settings = test::plainSettings();
    settings.FitToPage = TFitToPage::fpAlways;
    GridPrintRun run;
    run.range = test::wholeRange(source);
    Log log;
    for (const bool throws : {false, true}) {
        LoggingDevice device(log, true, true);
        if (throws)
            api.OnPrintPageDone = [](QObject*, QPainter&, int, int, int, int, int) {
                throw std::runtime_error("page");
            };
        if (throws)
            EXPECT_THROW(printer.run(source, settings, run, device), std::runtime_error);
        else
            EXPECT_EQ(printer.run(source, settings, run, device), 1);
        EXPECT_GT(during, 0.0) << throws;
        EXPECT_LT(during, 1.0) << throws;
        EXPECT_EQ(printer.state().scale, 1.0) << throws;
    }
}

// While a page is output its own strip's measures are the ones asked for: an owner drawing
// in the page events under a column of the second strip used to get the first strip's.
TEST(GridPrinterMeasures, FollowTheStripOfThePageOutput)
{
    PrinterRig rig;
    GridPrinter& printer = rig.printer;
    struct Seen {
        int pageWidth;
        int firstOffset;
        int lastOffset;
    };
    std::vector<Seen> seen;
    rig.api.OnPrintPage = [&](QObject*, QPainter&, int, int, int) {
        seen.push_back({printer.state().pageWidth, printer.colOffset(0), printer.colOffset(2)});
    };
    TablePrintSource source(3, 3);
    // Two columns fill the first strip; the wider third makes a strip of its own.
    source.text = [](int c, int) { return QString(c == 2 ? 50 : 30, QChar(u'w')); };
    const PrintPageSettings settings = test::plainSettings();
    GridPrintRun run;
    run.range = test::wholeRange(source);
    Log log;
    LoggingDevice device(log, true, true);
    ASSERT_EQ(printer.run(source, settings, run, device), 2);
    ASSERT_EQ(seen.size(), 2u);
    // Each strip centred on the page, at its own width.
    EXPECT_EQ(seen[0].firstOffset, (2100 - seen[0].pageWidth) / 2);
    EXPECT_EQ(seen[1].lastOffset, (2100 - seen[1].pageWidth) / 2);
    EXPECT_EQ(seen[1].pageWidth, printer.colWidth(2) + 20);
    EXPECT_NE(seen[0].pageWidth, seen[1].pageWidth);
}

}  // namespace
}  // namespace zfw
