// The print view of the file manager: print formats (fields, defaults, storage), the file type of a selection, the
// print file of text, coordinate and profile files, the page table and the print job on the PDF test printer read
// back with pdfinfo (pages) and pdftotext (headers, title lines, line numbers, page orders), paging of one- and
// two-sided sheets, and the Printing tab of the main frame. Printing tests are skipped only without poppler-utils.

#include "KxBottomTabView.h"
#include "KxPrintFormat.h"
#include "KxPrintFormatDialog.h"
#include "KxPrintView.h"
#include "KxPrintZoomDialog.h"
#include "KxPrintTestHelpers.h"
#include "NkStatusBar.h"
#include "NkTestSupport.h"

#include "framework/CPrintParams.h"
#include "objects/KxObjectType.h"
#include "platform/KxPrinterService.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>

namespace
{
using kxtest::FirstWords;
using kxtest::PdfPages;
using kxtest::PdfText;

// Tests printing from the format line up to the finished PDF. The plain tests call KxPrintFormat
// directly, while the fixture runs whole jobs: Store saves the print setup, a test may save a
// format for its file type, and Start then builds a view that loads both and lays out the files.
// OnFilePrint sends the pages to a fake printer writing to one PDF, which is read back as text
// page by page. Because settings reach the view through storage alone, Store and SaveSettings have
// to come before Start. The remaining tests look at paging, previews, dialogs, tool tips and the
// tab of the main frame.
const QString kPrinter = QStringLiteral("Fake A4 600");

struct RecordCase
{
    const char* format;
    const char* name;
    // Says which values are present. In the cases below 1 fills the field of digit 1 with the
    // first value, 2 the field of digit 2 with the second, and 8 the fields of digits 4 and 5 with
    // the first and the third.
    unsigned flags;
    double first, second, third;
    const char* expected;
};

TEST(NkPrintFormatTest, RecordsAreLaidOutByTheFormatLine)
{
    // The width of a field is the number of its characters in the format line. "1111.11" is 7 wide
    // with 2 decimals, so 3.14159 becomes "   3.14". A name that is too long keeps its end (EFGH),
    // blanks after a name are dropped before it is aligned, and blanks at the end of the record
    // are cut. With a plus sign in the field 1234.5 is split at the thousands into 1+234.500. The
    // value 1.25 must round up to 1.3, where rounding halves to even would give 1.2.
    const RecordCase cases[] = {
        {"PPPP 1111.11", "12", 1, 3.14159, 0, 0, "  12    3.14"},
        {"PPPP 1111.11", "ABCDEFGH", 1, 1234.5, 0, 0, "EFGH 1234.50"},
        {"PPPP 1111.11", "12      ", 0, 3.0, 0, 0, "  12"},
        {" 1111.11", "12", 1, -2.5, 0, 0, "   -2.50"},
        {"PPPP 11.1 22.2 333.3", "7", 3, 1.0, 2.0, 3.0, "   7  1.0  2.0"},
        {"PPPP 2222+222.222", "S", 2, 1234.5, 1234.5, 0, "   S    1+234.500"},
        {"PPPP 44.4 55.5", "Q", 8, 1.25, 0, 9.75, "   Q  1.3  9.8"},
        {"PPPP TTTT 1.1", "Z", 1, 4.0, 0, 0, "   Z      4.0"},
    };
    for (const RecordCase& c : cases) {
        KxPrintFormat format(1);
        format.SetFormatLine(QString::fromLatin1(c.format));
        EXPECT_EQ(format.FormatRecord(QString::fromLatin1(c.name), c.flags, c.first, c.second, c.third),
                  QString::fromLatin1(c.expected))
            << c.format << " / " << c.name;
    }
}

TEST(NkPrintFormatTest, ObjectFieldsCarryTheCodeAndTheDescriptionOfTheObjectType)
{
    KxObjectType type;
    type.SetCode(QStringLiteral("BAUM"), 0, 0);
    type.SetDescription(QStringLiteral("  Laubbaum einzeln"));
    tag_OBJINFO info;
    // Only the address is kept, so the type has to outlive the record; it is declared first for
    // that.
    info.pObjType = &type;
    KxPrintFormat format(1);
    format.SetFormatLine(QStringLiteral("PPP KKKKKK TTTTTTTTTT BBBB|"));
    // K takes the code, left-aligned in 6 columns, and T the description without its leading
    // blanks, cut to 10 characters: "Laubbaum e". The B field stays blank and the closing bar is
    // not printed.
    EXPECT_EQ(format.FormatRecord(QStringLiteral("1"), 0, 0, 0, 0, &info), QStringLiteral("  1 BAUM   Laubbaum e"));
    // Without an object record the K and T fields are blank, and cutting the end leaves just the
    // name.
    EXPECT_EQ(format.FormatRecord(QStringLiteral("1"), 0, 0, 0, 0), QStringLiteral("  1"));
}

TEST(NkPrintFormatTest, TheTypeOfASelectionIsTheCommonTypeOfItsFiles)
{
    // Different extensions can share a type, as .3 and .K do with 1. A mixture of types, an
    // unknown extension and an empty selection all give 0, the type that the view tests use for
    // plain text.
    const std::pair<QStringList, int> cases[] = {
        {{"/d/a.K"}, 1},          {{"/d/a.3", "/d/b.K"}, 1}, {{"/d/a.0"}, 2},       {{"/d/a.1"}, 3},
        {{"/d/a.6"}, 4},          {{"/d/a.7"}, 5},           {{"/d/a.8"}, 6},       {{"/d/a.L"}, 7},
        {{"/d/a.K", "/d/b.L"}, 0}, {{"/d/readme.txt"}, 0},   {{}, 0},
    };
    for (const auto& [files, type] : cases)
        EXPECT_EQ(KxPrintFormat::DetectFileType(files), type) << files.join(u' ').toStdString();
}

// Fixture for the tests that need a view or stored print settings. It owns the view and the fake
// printers, and both have to go before the base fixture takes down the application they work with.
class NkPrintViewTest : public nktest::FrameTest
{
protected:
    void SetUp() override
    {
        nktest::FrameTest::SetUp();
        // A skip in SetUp leaves out the test body, but TearDown still runs. The pointers are
        // empty then, and resetting them does nothing.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) is not installed";
        output = root + QStringLiteral("print.pdf");
        // The output path is set first because the fake printers take it over here; each job of a
        // test is written to this one file.
        printers = std::make_unique<kxw::PrinterService::Scoped>(kxtest::FakePrinters(output));
        ASSERT_EQ(app.SetPrinterName(kPrinter), 1);
        app.feedback.SetDefaultAnswer(1);
        data = root + QStringLiteral("data/");
        QDir().mkpath(data);
    }
    void TearDown() override
    {
        // The view goes first, since it holds a pointer to app.feedback and may still use the
        // printers.
        view.reset();
        printers.reset();
        nktest::FrameTest::TearDown();
    }
    /// The general print setup on the PDF printer with a one-line header on every page, changed as the test says.
    void Store(const std::function<void(CPrintParams&)>& change = {})
    {
        // Ends a view of an earlier round before the settings change. References handed out by
        // Start are invalid from here on.
        view.reset();
        CPrintParams p;
        p.LoadINI(0);
        p.m_strPrinter = kPrinter;
        p.m_bEqualTop = 1;
        // The run of # takes the page number and the run of * the file name; the printing tests
        // find both again in the PDF text.
        p.m_strTop[1] = QStringLiteral("KOPF Seite: ### Datei: ****************\r\n");
        p.m_nTopLines[1] = p.m_nTopPrinted[1] = 1;
        p.m_bFrame[1] = 0;
        // Comes last, so a test can override any of the values set above.
        if (change)
            change(p);
        p.SaveINI();
        p.ReleaseINI();
    }
    /// The view over the given files (names in the data folder), started.
    KxPrintView& Start(const QStringList& names)
    {
        QStringList paths;
        for (const QString& name : names)
            paths << data + name;
        // The list is captured by copy, because the view asks for it again on a later OnStart(),
        // when the local one is gone. The returned reference lasts until the next Start, Store or
        // TearDown.
        view = std::make_unique<KxPrintView>([paths] { return paths; });
        view->SetFeedback(&app.feedback);
        view->OnStart();
        return *view;
    }
    void Write(const QString& name, const QString& text) { nktest::WriteFile(data + name, text.toUtf8()); }
    /// A coordinate file of n points "P001" ... with east 1000 + i and north 2000 + i; every third without height.
    void WritePoints(const QString& name, int n)
    {
        QString text = QStringLiteral("! Testpunkte\r\n");
        // For i = 3 the line holds P003, code 3, 1003.0000 and 2003.0000, then 11 blanks in place
        // of the height, which keep the bar in its column. For i = 1 the code is 7 and the height
        // 101.00000. The comment line comes first, so point i stands in line i + 1 of the file.
        for (int i = 1; i <= n; ++i)
            text += QStringLiteral("%1 %2  %3  %4  %5 |\r\n")
                        .arg(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), 16)
                        .arg(i % 3 == 0 ? 3 : 7)
                        .arg(1000.0 + i, 12, 'f', 4)
                        .arg(2000.0 + i, 12, 'f', 4)
                        .arg(i % 3 == 0 ? QString(11, u' ') : QString::number(100.0 + i, 'f', 5).rightJustified(11));
        Write(name, text);
    }
    /// The number of pages in use of the view's page table.
    std::int64_t TablePages()
    {
        std::int64_t pages = 0;
        // Page numbers start at 1, and a negative answer marks the first one not in use. The
        // expected number of printed pages is taken from this table, not from the printer.
        while (view->GetPrintParams()->GetPageOf(pages + 1) >= 0)
            ++pages;
        return pages;
    }

    std::unique_ptr<kxw::PrinterService::Scoped> printers;
    std::unique_ptr<KxPrintView> view;
    QString output;
    QString data;
};

TEST_F(NkPrintViewTest, ACoordinateFilePrintsThroughItsFormatWithHeadersAndRecordNumbers)
{
    // Switches on the record numbers in the margin, which the "2 P001" match further down looks
    // for.
    Store([](CPrintParams& p) { p.m_bIndex = 1; });
    KxPrintFormat format(1);
    format.SetTitleLines({QStringLiteral("NAME WERT")});
    format.SetFormatLine(QStringLiteral("PPPP 1111.11"));
    // Stored before the start, since the view is handed no format and loads the one saved for type
    // 1.
    format.SaveSettings();
    WritePoints(QStringLiteral("PUNKTE.K"), 150);

    KxPrintView& v = Start({QStringLiteral("PUNKTE.K")});
    ASSERT_EQ(v.GetFileType(), 1);
    // The comment line of the file is not a record, so 150 points give exactly 150 lines.
    EXPECT_EQ(v.GetLineCount(), 150);
    ASSERT_GT(TablePages(), 1);
    ASSERT_GT(v.OnFilePrint(), 0);

    EXPECT_EQ(PdfPages(output), TablePages());
    const QStringList pages = PdfText(output);
    ASSERT_EQ(pages.size(), TablePages());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("KOPF Seite:\\s+1 Datei: .*PUNKTE\\.")).match(pages[0]).hasMatch())
        << pages[0].toStdString();
    // The blank after the 2 in the pattern keeps a page number such as 20 from matching.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("KOPF Seite:\\s+2 ")).match(pages[1]).hasMatch());
    for (const QString& page : pages)
        EXPECT_TRUE(page.contains(QStringLiteral("NAME WERT")));
    // Names right-aligned in four characters, the first value with two decimals, the record number (the file's
    // line: the comment is line 1) in the margin.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\b2\\s+P001 1001\\.00")).match(pages[0]).hasMatch())
        << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("P150")) || pages.last().contains(QStringLiteral("P150")));
}

TEST_F(NkPrintViewTest, TextFilesBreakPagesAtFormFeedsAndStartEachFileOnANewPage)
{
    Store();
    Write(QStringLiteral("a.txt"), QStringLiteral("ERSTE vor\fZWEITE nach\r\nnoch\r\n"));
    Write(QStringLiteral("b.txt"), QStringLiteral("DRITTE b\r\n"));
    // The form feed at the head of the file falls together with the page break that a new file
    // brings anyway. It must not add an empty page: two pages for a.txt and one each for b.txt and
    // c.txt make 4.
    Write(QStringLiteral("c.txt"), QStringLiteral("\fVIERTE c\r\n"));
    KxPrintView& v = Start({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
    ASSERT_EQ(v.GetFileType(), 0);
    ASSERT_EQ(TablePages(), 4);
    ASSERT_EQ(v.OnFilePrint(), 4);
    EXPECT_EQ(PdfPages(output), 4);
    EXPECT_EQ(FirstWords(output, QStringLiteral("(ERSTE|ZWEITE|DRITTE|VIERTE)")),
              (QStringList{"ERSTE", "ZWEITE", "DRITTE", "VIERTE"}));
    EXPECT_EQ(v.GetFileNameOfLine(v.GetLineCount()), data + QStringLiteral("c.txt"));
    // Taken from the header lines: the file name there follows the page, and a.txt shows up twice
    // because it fills two pages.
    EXPECT_EQ(FirstWords(output, QStringLiteral("[abc]\\.txt")), (QStringList{"a.txt", "a.txt", "b.txt", "c.txt"}));
}

TEST_F(NkPrintViewTest, EachProfileSectionStartsAPageWithItsNameAndStationInTheTitle)
{
    Store();
    KxPrintFormat format(4);
    format.SetTitleLines({QStringLiteral("SECTION: ************** STATION: ####.###")});
    format.SetFormatLine(QStringLiteral("PPPP 2222.222 11.111"));
    format.SaveSettings();
    // A line with -3 after the name opens a section, and its last value is the station, 12.5 and
    // then 40. The lines with code 7 below it are the points of that section.
    Write(QStringLiteral("QP.6"), QStringLiteral("              A1-3        0.0000       12.5000\r\n"
                                                 "              P1 7       -2.0000       12.5000    101.23400 |\r\n"
                                                 "              P2 7        1.5000       12.5000    101.00000 |\r\n"
                                                 "              A1-3        0.0000       40.0000\r\n"
                                                 "              P3 7        0.0000       40.0000    100.50000 |\r\n"));
    KxPrintView& v = Start({QStringLiteral("QP.6")});
    ASSERT_EQ(v.GetFileType(), 4);
    ASSERT_EQ(v.GetGroups().size(), 2u);
    EXPECT_EQ(v.GetGroups()[0].FirstLine, 1);
    EXPECT_EQ(v.GetGroups()[0].LastLine, 2);
    // Groups are numbered from 0, so a line of the second section gives 1.
    EXPECT_EQ(v.FindGroupOfLine(v.GetGroups()[1].FirstLine), 1);
    ASSERT_EQ(TablePages(), 2);
    ASSERT_EQ(v.OnFilePrint(), 2);
    EXPECT_EQ(PdfPages(output), 2);
    const QStringList pages = PdfText(output);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("SECTION: Cross Section"))) << pages[0].toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("STATION:\\s+12\\.500")).match(pages[0]).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("STATION:\\s+40\\.000")).match(pages[1]).hasMatch())
        << pages[1].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("P3")));
    // A section must not carry over points of the one before it.
    EXPECT_FALSE(pages[1].contains(QStringLiteral("P1")));
}

/// A grouped data file of the print view: its lines, the output format, and what the print file must hold.
struct GroupedFileCase
{
    const char* file;
    // Both the type the view must detect and the type under which the format is stored.
    int type;
    QStringList lines;
    const char* format;
    QStringList printed;                ///< the print-file lines, "\f" for a page break
    std::vector<unsigned> records;      ///< the source line of each print-file line, 0 for a page break
    QStringList groups;                 ///< the group names, one page each
};

/// An observation station line: name right-aligned in 16 columns, "-1" at 16 and 17, "|" at 60.
QString ObsStation(const char* name)
{
    // The 16 columns of the name, the 2 of the code and 42 blanks put the bar at column 60,
    // counted from 0.
    return QString::fromLatin1(name).rightJustified(16) + QStringLiteral("-1") + QString(42, u' ') + u'|';
}

/// An observation target line: name, code at 17, distance in 19-31, direction in 33-45, height difference in 47-58
/// (blank fields for values the code lacks), "|" at 96.
QString ObsTarget(const char* name, char code, const char* e, const char* hz, const char* dh)
{
    // A value longer than its field is not cut and would push the later columns to the right, so
    // callers must keep within the widths.
    const auto field = [](const char* value, int width) { return QString::fromLatin1(value).rightJustified(width); };
    const QString line = QString::fromLatin1(name).rightJustified(16) + u' ' + QLatin1Char(code) + u' ' +
                         field(e, 13) + u' ' + field(hz, 13) + u' ' + field(dh, 12);
    return line.leftJustified(96) + u'|';
}

/// A GNSS baseline file line: name, "-7" for a reference station or " 7" for a baseline, the three values in 14, 14
/// and 13 columns, " |".
QString GnssLine(const char* name, bool station, double a, double b, double c)
{
    // 16 + 2 + 14 + 14 + 13 make 59 columns, so the bar follows at column 60 after one blank.
    return QString::fromLatin1(name).rightJustified(16) + (station ? QStringLiteral("-7") : QStringLiteral(" 7")) +
           QString::number(a, 'f', 4).rightJustified(14) + QString::number(b, 'f', 4).rightJustified(14) +
           QString::number(c, 'f', 4).rightJustified(13) + QStringLiteral(" |");
}

TEST_F(NkPrintViewTest, ObservationAndGnssFilesPrintEachStationOnItsOwnPageThroughTheirFormat)
{
    const QString ff(QChar(12));
    const GroupedFileCase cases[] = {
        {"MESS.7", 5,
         {QStringLiteral("! Beobachtungen"), ObsStation("S1"), ObsTarget("T1", '7', "123.4567", "45.12340", "-1.23460"),
          ObsTarget("T2", '3', "10.0000", "300.50000", ""), ObsStation("S2"),
          ObsTarget("T3", '7', "5.5000", "0.00000", "0.25000")},
         "PPPP 2222.2222 11111.111 3333.333",
         {QStringLiteral("  T1   45.1234   123.457   -1.235"), QStringLiteral("  T2  300.5000    10.000"), ff,
          QStringLiteral("  T3    0.0000     5.500    0.250")},
         {3, 4, 0, 6},
         {QStringLiteral("S1"), QStringLiteral("S2")}},
        {"BASIS.8", 6,
         {GnssLine("1001", true, 3933923.1711, 623072.2197, 4965057.7664),
          GnssLine("2001", false, -1308.8589, 2168.6093, 785.2834),
          GnssLine("2002", false, 281.7366, 4197.7054, -752.8824), GnssLine("1002", true, 0, 0, 0),
          GnssLine("1001", false, 1308.8589, -2168.6093, -785.2834)},
         "PPPP 111111.111 222222.222 333333.333",
         {QStringLiteral("2001  -1308.859   2168.609    785.283"), QStringLiteral("2002    281.737   4197.705   -752.882"),
          ff, QStringLiteral("1001   1308.859  -2168.609   -785.283")},
         {2, 3, 0, 5},
         {QStringLiteral("1001"), QStringLiteral("1002")}},
    };
    // Each round stores its own format and builds a new view, so nothing but the application
    // itself is shared between the cases.
    for (const GroupedFileCase& c : cases) {
        SCOPED_TRACE(c.file);
        Store();
        KxPrintFormat format(c.type);
        format.SetTitleLines({QStringLiteral("NAME: ################")});
        format.SetFormatLine(QString::fromLatin1(c.format));
        format.SaveSettings();
        Write(QString::fromLatin1(c.file), c.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

        KxPrintView& v = Start({QString::fromLatin1(c.file)});
        ASSERT_EQ(v.GetFileType(), c.type);
        ASSERT_EQ(v.GetLineCount(), c.printed.size());
        for (int line = 1; line <= c.printed.size(); ++line) {
            QString text;
            // ReadLine counts from 1, while the expected list counts from 0.
            ASSERT_TRUE(v.GetPrintFile().ReadLine(line, text));
            EXPECT_EQ(text, c.printed[line - 1]) << "line " << line;
        }
        EXPECT_EQ(v.GetLineRecords(), c.records);
        ASSERT_EQ(v.GetGroups().size(), 2u);
        EXPECT_EQ(v.GetGroups()[0].FirstLine, 1);
        EXPECT_EQ(v.GetGroups()[0].LastLine, 2);
        EXPECT_EQ(v.GetGroups()[1].FirstLine, 4);
        EXPECT_EQ(v.GetGroups()[1].LastLine, 4);

        ASSERT_EQ(v.OnFilePrint(), 2);
        const QStringList pages = PdfText(output);
        ASSERT_EQ(pages.size(), 2);
        for (int page = 0; page < 2; ++page)
            EXPECT_TRUE(QRegularExpression(QStringLiteral("NAME:\\s+%1\\b").arg(c.groups[page])).match(pages[page]).hasMatch())
                << pages[page].toStdString();
    }
}

/// Five pages "S1" ... "S5" of a text file.
QString FivePages()
{
    // Each form feed stands at the head of the line that opens the next page, so four of them give
    // five pages.
    return QStringLiteral("S1\r\n\fS2\r\n\fS3\r\n\fS4\r\n\fS5\r\n");
}

TEST_F(NkPrintViewTest, PrintModesAndCopiesGiveTheirPageOrders)
{
    struct ModeCase
    {
        int mode;
        int copies;
        QStringList front;
        QStringList back;
    };
    // "-" stands for a page without any of the words, the blank side that fills up the last sheet.
    // Five pages in mode 2 thus become six. Mode 1 prints from the last page to the first, and
    // mode 0 with two copies repeats the whole set instead of each page. Modes 3 and 4 send the
    // front pages first and the reverse pages as a second job; mode 4 sends the latter backwards,
    // as "-", S4, S2.
    const ModeCase cases[] = {
        {1, 1, {"S5", "S4", "S3", "S2", "S1"}, {}},
        {2, 1, {"S1", "S2", "S3", "S4", "S5", "-"}, {}},
        {0, 2, {"S1", "S2", "S3", "S4", "S5", "S1", "S2", "S3", "S4", "S5"}, {}},
        {4, 1, {"S1", "S3", "S5"}, {"-", "S4", "S2"}},
        {3, 2, {"S1", "S3", "S5", "S1", "S3", "S5"}, {"S2", "S4", "-", "S2", "S4", "-"}},
    };
    Write(QStringLiteral("five.txt"), FivePages());
    for (const ModeCase& c : cases) {
        Store([&c](CPrintParams& p) {
            p.m_nDuplex = c.mode;
            p.m_nCopies = c.copies;
        });
        // Without this the PDF of the case before could pass for the result of this one.
        QFile::remove(output);
        KxPrintView& v = Start({QStringLiteral("five.txt")});
        ASSERT_EQ(TablePages(), 5);
        const QString front = root + QStringLiteral("front.pdf");
        QFile::remove(front);
        // The question to turn the stack comes after the first job: its file is kept aside then.
        app.feedback.SetDefaultAnswer(1);
        const int sent = v.OnFilePrint();
        if (!c.back.isEmpty()) {
            EXPECT_TRUE(app.feedback.Messages().join(u'\n').contains(QStringLiteral("reinsert them")));
        }
        // The result counts the pages of both jobs, copies and blank sides included: mode 3 with
        // two copies gives 6 + 6 = 12.
        EXPECT_EQ(sent, int(c.front.size() + c.back.size())) << "mode " << c.mode;
        // The file is compared with the job sent last, which is the reverse pages wherever the
        // case has any.
        EXPECT_EQ(FirstWords(output, QStringLiteral("S[1-5]")), c.back.isEmpty() ? c.front : c.back)
            << "mode " << c.mode;
    }
}

TEST_F(NkPrintViewTest, TwoSidedSheetsCarryTwoPagesAndFlipBySheets)
{
    // In mode 2 a sheet holds two pages, here 1 and 2, 3 and 4, and 5 alone. A flip therefore
    // lands on the front page of the next sheet: 1, 3, 5.
    Store([](CPrintParams& p) { p.m_nDuplex = 2; });
    Write(QStringLiteral("five.txt"), FivePages());
    KxPrintView& v = Start({QStringLiteral("five.txt")});
    ASSERT_EQ(v.GetLastPage(), 5);
    EXPECT_EQ(v.GetCurrentPage(), 1);
    v.OnFlipForwards();
    EXPECT_EQ(v.GetCurrentPage(), 3);
    v.OnFlipForwards();
    EXPECT_EQ(v.GetCurrentPage(), 5);
    EXPECT_FALSE(v.CanFlipForwards());
    v.OnFlipBackwards();
    EXPECT_EQ(v.GetCurrentPage(), 3);
    // Page 4 is the reverse of the sheet that begins with 3, so flipping back leads to the sheet
    // before it and its front page 1, not to 3 or 2.
    v.SetCurrentPage(4);
    v.OnFlipBackwards();
    EXPECT_EQ(v.GetCurrentPage(), 1);
    EXPECT_FALSE(v.CanFlipBackwards());
}

TEST_F(NkPrintViewTest, OneSidedPagesFlipByOnePage)
{
    Store();
    Write(QStringLiteral("five.txt"), FivePages());
    KxPrintView& v = Start({QStringLiteral("five.txt")});
    v.OnFlipForwards();
    EXPECT_EQ(v.GetCurrentPage(), 2);
    // A page beyond the end is not refused but brought back to the last one, 5.
    v.SetCurrentPage(9);
    EXPECT_EQ(v.GetCurrentPage(), 5);
    EXPECT_FALSE(v.CanFlipForwards());
}

/// The dark pixels of a preview area on a picture of the view (the frame and the shadow left out).
int DarkPixels(const QImage& image, const QRect& area)
{
    // Leaves out 8 pixels on every side and counts pixels with a grey value below 128. An area of
    // 16 pixels or less in width or height gives 0, so a result of 0 means something only for a
    // preview that has been laid out.
    int dark = 0;
    for (int y = area.top() + 8; y < area.bottom() - 8; ++y)
        for (int x = area.left() + 8; x < area.right() - 8; ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

TEST_F(NkPrintViewTest, OneSidedPreviewsShowTheFrontPageAndAnEmptyReversePage)
{
    // Large type, since small strokes may turn too light for the count once the page is shrunk to
    // the preview.
    Store([](CPrintParams& p) { p.m_nFontSize2 = 24; });
    Write(QStringLiteral("five.txt"), FivePages());
    KxPrintView& v = Start({QStringLiteral("five.txt")});
    v.resize(900, 700);
    v.show();
    // The layout must have run before the geometry of the previews is read and the view is drawn
    // into a picture.
    QApplication::processEvents();
    const QImage picture = v.grab().toImage();
    // The pair of checks belongs together: the dark front proves that drawing took place, so the
    // empty reverse is not just a view without content.
    EXPECT_GT(DarkPixels(picture, v.GetFrontPreview()->geometry()), 0);
    EXPECT_EQ(DarkPixels(picture, v.GetReversePreview()->geometry()), 0);

    // The detail view draws the same page large.
    KxPrintZoomDialog zoom(v);
    zoom.show();
    QApplication::processEvents();
    const QImage large = zoom.grab().toImage();
    // More dark pixels than in the small preview show that the page is drawn at a larger scale.
    EXPECT_GT(DarkPixels(large, large.rect().adjusted(0, 60, 0, 0)), DarkPixels(picture, v.GetFrontPreview()->geometry()));
}

TEST_F(NkPrintViewTest, StoredFormatsKeepQuotesAndAnEmptyFormatIsRefused)
{
    {
        KxPrintFormat format(3);
        format.SetTitleLines({QStringLiteral("Lon \" Lat '")});
        format.SetFormatLine(QStringLiteral("PPPP 11\"11'"));
        format.SaveSettings();
    }
    const QString stored = UserSettings();
    // The number in the section name is not the file type: type 3 is stored under 1.
    EXPECT_TRUE(stored.contains(QStringLiteral("[PrintFormatOfType1]"))) << stored.toStdString();
    // Quotes do not go into the settings as they are. Looking for the raw text shows that they are
    // rewritten on saving, and the loaded format below shows that loading restores them.
    EXPECT_FALSE(stored.contains(QStringLiteral("11\"11'")));
    KxPrintFormat loaded(3);
    EXPECT_EQ(loaded.GetFormatLine(), QStringLiteral("PPPP 11\"11'"));
    EXPECT_EQ(loaded.GetTitleLine(0), QStringLiteral("Lon \" Lat '"));
    EXPECT_EQ(loaded.GetTitleLineCount(), 1);

    KxPrintFormatDialog dialog(3, KxPrintFormat::TypeName(3), app.feedback);
    EXPECT_TRUE(dialog.GetEditor()->toPlainText().contains(QStringLiteral("PPPP 11\"11'")));
    // Without any line there is no format line either, so accept() must give its message and leave
    // the dialog open.
    dialog.GetEditor()->setPlainText(QString());
    dialog.accept();
    EXPECT_TRUE(app.feedback.Messages().join(u'\n').contains(QStringLiteral("At least one format line")));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(NkPrintViewTest, TheFormatDialogExplainsTheHeadingsOfItsType)
{
    // Types 1, 3 and 7 share the wording for coordinate tables; 4, 5 and 6 each have their own.
    const std::pair<int, const char*> cases[] = {
        {1, "The coordinate table headings"}, {3, "The coordinate table headings"}, {4, "The profile headings"},
        {5, "The station headings"},          {6, "The reference point headings"},  {7, "The coordinate table headings"},
    };
    for (const auto& [type, headings] : cases) {
        KxPrintFormatDialog dialog(type, KxPrintFormat::TypeName(type), app.feedback);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Page Header and Output Format"));
        QStringList shown;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            shown << label->text();
        const QString help = QString::fromUtf8(headings)
                             + QStringLiteral(" will appear on each printed page, directly after the header lines.\n\n"
                                              "The last line serves as a format definition and will not be printed.");
        // The list is searched for a whole label text, so the heading and the fixed rest have to
        // stand together in a single label, line breaks included.
        EXPECT_TRUE(shown.contains(help)) << type << ": " << shown.join(u'|').toStdString();
    }
}

TEST_F(NkPrintViewTest, DefaultFormatsGiveTheirTitleLines)
{
    KxPrintFormat points(1);
    EXPECT_EQ(points.GetTitleLineCount(), 2);
    EXPECT_TRUE(points.GetTitleLine(0).startsWith(QStringLiteral("Point Name             Easting")));
    KxPrintFormat geographic(3);
    // The 13 columns after the 16 of the name hold the start of the first value field: six places,
    // the point, two digits and ', two digits and ".
    EXPECT_EQ(geographic.GetFormatLine().mid(16, 13), QStringLiteral("111111.11'11\""));
    // The first 33 columns are the name and the whole first value of 17 columns; cutting there
    // takes the other fields out of the result.
    geographic.SetFormatLine(geographic.GetFormatLine().left(33));
    // The decimals are split up and not converted: 12.345678 gives 34, then 56, then 7800 after
    // the 12. The value is thus taken as degrees with minutes and seconds packed behind the point.
    EXPECT_EQ(geographic.FormatRecord(QStringLiteral("G"), 1, 12.345678, 0, 0).mid(16),
              QStringLiteral("    12.34'56\"7800"));
    KxPrintFormat profile(4);
    EXPECT_EQ(profile.GetTitleLineCount(), 3);
    // Field 0 covers columns 0 to 15 and field 2 covers 17 to 28, with the single column 16
    // between them.
    EXPECT_EQ(profile.FieldStart(0), 0);
    EXPECT_EQ(profile.FieldLength(0), 16);
    EXPECT_EQ(profile.FieldStart(2), 17);
    EXPECT_EQ(profile.FieldLength(2), 12);
}

TEST_F(NkPrintViewTest, AFileWithoutRecordsFallsBackToText)
{
    Store();
    Write(QStringLiteral("leer.K"), QStringLiteral("kein Punkt hier\r\n"));
    // Has to be set before Start, as the question comes up while the file is being read.
    app.feedback.SetDefaultAnswer(3);  // "&Abbrechen" of the reader's format question
    KxPrintView& v = Start({QStringLiteral("leer.K")});
    // The extension alone would give type 1. With no record found the view turns to 0 and shows
    // the one line of the file as text.
    EXPECT_EQ(v.GetFileType(), 0);
    EXPECT_EQ(v.GetLineCount(), 1);
    // The test accepts the file name in a message as well as in a note.
    const QString told = app.feedback.Messages().join(u'\n') + app.feedback.Notes().join(u'\n');
    EXPECT_TRUE(told.contains(QStringLiteral("leer.K"))) << told.toStdString();
}

TEST_F(NkPrintViewTest, StartingAgainOnTheSameFilesKeepsTheChosenType)
{
    Store();
    WritePoints(QStringLiteral("PUNKTE.K"), 5);
    KxPrintView& v = Start({QStringLiteral("PUNKTE.K")});
    ASSERT_EQ(v.GetFileType(), 1);
    v.SetFileType(0);
    EXPECT_EQ(v.GetLineCount(), 6);  // the file as text, its comment line included
    // Detection would give 1 again. With the file list unchanged the type chosen by hand wins, and
    // the text still has its 6 lines: 5 points and the comment.
    v.OnStart();
    EXPECT_EQ(v.GetFileType(), 0);
    EXPECT_EQ(v.GetLineCount(), 6);
}

TEST_F(NkPrintViewTest, EachViewHasItsOwnPrivatePrintFile)
{
    KxPrintView first([] { return QStringList(); });
    KxPrintView second([] { return QStringList(); });
    const QString a = first.GetPrintFile().GetPath();
    const QString b = second.GetPrintFile().GetPath();
    ASSERT_TRUE(first.GetPrintFile().IsOpen());
    EXPECT_NE(a, b);
    // The file lies in a folder of its own and not directly in the shared temporary folder, so the
    // rights checked below are those of that folder.
    EXPECT_NE(QFileInfo(a).absolutePath(), QDir::tempPath());
    const QFileDevice::Permissions folder = QFileInfo(QFileInfo(a).absolutePath()).permissions();
    EXPECT_FALSE(folder & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
}

TEST_F(NkPrintViewTest, ThePrintingTabShowsThePrintView)
{
    Store();
    CMainFrame& f = OpenFrame();
    ASSERT_TRUE(f.GetBottomTabView()->isTabEnabled(1));
    // The frame makes the view only when its tab is shown; up to then there is none.
    EXPECT_EQ(f.GetPrintView(), nullptr);
    f.GetBottomTabView()->SetCurSel(1);
    // The test calls the handler itself after setting the tab, here and on the way back.
    f.TabChanged();
    ASSERT_NE(f.GetPrintView(), nullptr);
    EXPECT_TRUE(f.GetPrintView()->isVisible());
    f.GetBottomTabView()->SetCurSel(0);
    f.TabChanged();
    // The deletion is a posted event, and no event loop runs in the test to handle it. It is sent
    // by hand so that the pointer can be checked for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.GetPrintView(), nullptr);
}

TEST_F(NkPrintViewTest, TheHelpPaneShowsTheTipOfTheControlUnderTheMouseWhileTheViewIsShown)
{
    Store();
    CMainFrame& f = OpenFrame();
    f.GetBottomTabView()->SetCurSel(1);
    f.TabChanged();
    ASSERT_NE(f.GetPrintView(), nullptr);
    QCoreApplication::processEvents();
    NkStatusBar* bar = f.GetStatusBar();
    const QString help = QStringLiteral("Print the selected files");
    EXPECT_EQ(bar->GetPaneText(1), help);
    QPushButton* print = nullptr;
    // The button has no accessor here and is found by its caption, where the & marks the shortcut
    // letter and is part of the text.
    for (QPushButton* button : f.GetPrintView()->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("&Print"))
            print = button;
    ASSERT_NE(print, nullptr);
    // Sent straight to the button, so the result does not depend on where the real mouse stands.
    // Leaving must bring back the general help, not an empty pane.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(print, &enter);
    EXPECT_EQ(bar->GetPaneText(1), QStringLiteral("Start printing"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(print, &leave);
    EXPECT_EQ(bar->GetPaneText(1), help);
    f.GetPrintView()->hide();
    EXPECT_EQ(bar->GetPaneText(1), QString()) << "a view that goes empties the pane";
}

TEST_F(NkPrintViewTest, CtrlTabAndEscapePassTheViewsControlsToTheFrame)
{
    KxPrintView view([] { return QStringList(); });
    // The controls count as visible only once the view is shown; without this the loop would skip
    // them all and check nothing.
    view.show();
    for (QWidget* control : view.findChildren<QWidget*>()) {
        if (!control->isVisible() || !control->isEnabled())
            continue;
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Tab, Qt::ControlModifier}, std::pair{Qt::Key_Escape, Qt::NoModifier}}) {
            QKeyEvent press(QEvent::KeyPress, key, modifiers);
            QCoreApplication::sendEvent(control, &press);
            // Qt passes a key that a control ignores on to its parents. An event still not
            // accepted at the end means that neither the control nor the view above it kept the
            // key, so a frame around them would get it.
            EXPECT_FALSE(press.isAccepted()) << control->metaObject()->className() << " kept key " << key;
            // The key goes up again, as on a keyboard: a key left down in the key tracker would make the
            // processes of later tests see Escape held and ask whether to stop.
            QKeyEvent release(QEvent::KeyRelease, key, modifiers);
            QCoreApplication::sendEvent(control, &release);
        }
    }
}
} // namespace

TEST_F(NkPrintViewTest, EveryControlOfTheViewCarriesItsToolTip)
{
    // No a.txt is written here; the test looks at the controls and not at the content.
    KxPrintView& v = Start({QStringLiteral("a.txt")});
    // Each control named by its caption, or by its kind and place for those without one.
    QStringList tips;
    for (const QWidget* child : v.findChildren<QWidget*>()) {
        if (child->toolTip().isEmpty()) continue;
        const auto* button = qobject_cast<const QAbstractButton*>(child);
        const auto* tool = qobject_cast<const QToolButton*>(child);
        // A tool button is also an abstract button, so it has to be tested first; otherwise the
        // arrows would be named by their empty caption. Widgets that are no buttons go by their
        // class name, which is why two entries begin with QWidget.
        const QString name = tool     ? (tool->arrowType() == Qt::LeftArrow ? QStringLiteral("<") : QStringLiteral(">"))
                             : button ? button->text()
                                      : QString::fromLatin1(child->metaObject()->className());
        tips.append(name + QStringLiteral(": ") + child->toolTip());
    }
    // The order of findChildren follows the widget tree, so both lists are sorted before
    // comparing. Since the whole lists must be equal, a new control with a tool tip fails the test
    // until its entry is added.
    tips.sort();
    QStringList expected{"&Start >>: Prepare Selected Files",
                         "QLabel: Files which were selected for printing",
                         "QComboBox: Interpretation of the file(s)",
                         "Output &Format...: Title and printing format",
                         "QWidget: Front Page",
                         "QWidget: Reverse Page",
                         "QLabel: Front Page Number",
                         "QLabel: Reverse Page Number",
                         "QLineEdit: Sheet Number",
                         "&Zoom in: Switch to normal print preview",
                         "&Options...: Print settings",
                         "&Print: Start printing",
                         "<: Flip Backwards",
                         ">: Flip Forwards"};
    expected.sort();
    EXPECT_EQ(tips, expected);
}
