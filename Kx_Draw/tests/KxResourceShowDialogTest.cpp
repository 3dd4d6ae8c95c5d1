// The overview sheets of symbols, line patterns and hatch patterns on resource files in temporary global, regional
// and local folders: the 99 built-in symbols ten per row on the first page (not made current without user symbols),
// pages of user symbols breaking below 3.2 cm without an empty page after the last, a symbol that exists locally and
// temporarily drawn from the local file, the six built-in line types followed by one section per scope, "SOLID" as a
// filled cell, "STANDARD" hatched and a pattern of large line offset reduced; the dialogs draw nothing without a
// drawing document, draw the order chosen, and the view menu's commands open them.

#include "engine/ui/KxLineShowDialog.h"
#include "engine/ui/KxPatternShowDialog.h"
#include "engine/ui/KxSymbolShowDialog.h"

#include "KxDrawRegisterResources.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawAttributes.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxCmdTarget.h"
#include "platform/KxIds.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>

#include <array>
#include <cmath>
#include <deque>
#include <functional>

namespace kxresourceshowdialogtest
{
// The tests write resource files into the fixture's folders, load them through Symbols, LineTypes
// or Patterns, and let DrawOverview or a dialog fill a drawing document. Files have to be written
// before the matching loader is called, because the loader replaces the set held by the core
// services. The finished pages are then read back: Items walks a page's elements and converts
// their stored coordinates to page centimetres, and OfType and TextsAt narrow that list for
// comparison with the expected layout. Dialogs are driven by scripts that are registered before
// the dialog opens.
constexpr double kTol = 1e-9;

/// An element of a page with its type, text, place (page cm) and resource.
struct PageItem
{
    std::uint32_t type = 0;
    QString text;
    double x = 0.0;
    double y = 0.0;
    const void* resource = nullptr;
    // Points into the page's own element list, so an item is usable only while the page keeps that
    // element.
    const tagDRAWDESC* e = nullptr;
};

// The items keep the order of the element list, and tests that compare marks by index rely on it.
// Slots 0 and 1 hold the first point of an element, which serves as its place whatever its type.
std::vector<PageItem> Items(KxDrawSheet& page)
{
    std::vector<PageItem> items;
    for (const tagDRAWDESC* e = page.GetElements(); e; e = e->pNext) {
        PageItem item;
        item.type = e->nType;
        item.resource = e->pResource;
        item.e = e;
        const KxPoint at = page.UtmToPlan(KxDrawDesc::Slots(e)[0], KxDrawDesc::Slots(e)[1]);
        item.x = at.x;
        item.y = at.y;
        if (e->nType == kDrawText) {
            const char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
            // The length is passed explicitly, so the conversion does not depend on a terminating
            // zero in the element.
            item.text = QString::fromUtf16(text, KxDrawDesc::TextLength(text));
        }
        items.push_back(item);
    }
    return items;
}

std::vector<PageItem> OfType(KxDrawSheet& page, std::uint32_t type)
{
    std::vector<PageItem> items;
    for (const PageItem& item : Items(page))
        if (item.type == type) items.push_back(item);
    return items;
}

/// The texts of a page with their heights (y).
std::map<QString, double> TextsAt(KxDrawSheet& page)
{
    // The text is the key, so a text that occurs twice on a page keeps only the height of its last
    // occurrence.
    std::map<QString, double> texts;
    for (const PageItem& item : OfType(page, kDrawText)) texts[item.text] = item.y;
    return texts;
}

// Looks for a polyline of exactly two vertices within kTol of the given ends. The direction
// counts: a line drawn from right to left does not match ends given from left to right.
bool HasLine(KxDrawSheet& page, double x1, double y1, double x2, double y2)
{
    for (const tagDRAWDESC* e = page.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawPolyline || KxDrawDesc::VertexCount(e) != 2) continue;
        const KxPoint from = page.UtmToPlan(KxDrawDesc::Slots(e)[0], KxDrawDesc::Slots(e)[1]);
        // A vertex takes four slots, so the second one starts at slot 4.
        const KxPoint to = page.UtmToPlan(KxDrawDesc::Slots(e)[4], KxDrawDesc::Slots(e)[5]);
        if (std::abs(from.x - x1) < kTol && std::abs(from.y - y1) < kTol && std::abs(to.x - x2) < kTol &&
            std::abs(to.y - y2) < kTol)
            return true;
    }
    return false;
}

// Makes count symbols, each a horizontal stroke of length 1 around the origin. The number is
// padded to three digits, so prefix L gives L001 to L210, names of equal length whose alphabetical
// order is also their numerical order.
QByteArray SymbolFile(int count, const QString& prefix)
{
    QByteArray content;
    for (int k = 1; k <= count; ++k)
        content += QStringLiteral("[%1%2]\r\np  0  -0.50000   0.00000\r\np  1   0.50000   0.00000\r\n")
                       .arg(prefix)
                       .arg(k, 3, 10, QChar(u'0'))
                       .toUtf8();
    return content;
}

// The parameter picks the application that the data folder fixture runs: KxCoreApp for the drawing
// and dialog tests, KxDrawApp where menu commands have to be dispatched.
template <class App>
class KxResourceShowFixture : public KxDataFoldersFixtureOf<App>
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixtureOf<App>::SetUp();
        KxDrawRegisterResources();
    }
    void TearDown() override
    {
        // A script left over means that an expected dialog did not open, which would otherwise go
        // unnoticed in a test that checks only the drawing.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    // Folder and name are joined as they are, so the folder has to end with a separator. An
    // existing file is replaced as a whole.
    void Write(const QString& folder, const QString& name, const QByteArray& content) const
    {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    /// The application's symbols, line types and patterns read anew from the files.
    KxSymbols& Symbols()
    {
        // The set is replaced on each call, so a reference from an earlier call is no longer the
        // current set. Tests call this once, after writing their files, and compare resource
        // pointers against that one set.
        KxCoreServices::Get().SetSymbols(new KxSymbols(1));
        return *KxCoreServices::Get().GetSymbols();
    }
    KxLineTypes& LineTypes()
    {
        KxCoreServices::Get().SetLineTypes(std::make_unique<KxLineTypes>(1));
        return *KxCoreServices::Get().GetLineTypes();
    }
    KxPatterns& Patterns()
    {
        KxCoreServices::Get().SetPatterns(std::make_unique<KxPatterns>(1));
        return *KxCoreServices::Get().GetPatterns();
    }

    /// The one page that the overview drew, shown, with its title.
    KxDrawSheet* OnlyPage(const KxResourceOverview::Result& result, const QString& title)
    {
        EXPECT_EQ(result.pages, 1);
        EXPECT_TRUE(result.shown);
        // Null unless the document holds exactly one sheet. Callers have to test the result before
        // they use it, because the expectations here do not end the test.
        KxDrawSheet* page = doc.GetSheetCount(-1) == 1 ? doc.GetSheet(0) : nullptr;
        EXPECT_TRUE(page && page->GetName() == title);
        return page;
    }

    kxw::test::ModalDriver modal;
    // Built together with the fixture and so before SetUp runs, which means that
    // KxCoreServices::Get() must already work once the base class is constructed.
    KxDrawDoc doc{KxCoreServices::Get()};
};

using KxResourceShowDialogTest = KxResourceShowFixture<KxCoreApp>;

TEST_F(KxResourceShowDialogTest, WithoutUserSymbolsOnePageOfTheBuiltInSymbolsTenPerRowNotMadeCurrent)
{
    KxSymbols& symbols = Symbols();
    const KxResourceOverview::Result result =
        KxSymbolShowDialog::DrawOverview(doc, symbols, KxResourceOverview::kByScope);
    ASSERT_EQ(result.pages, 1);
    EXPECT_FALSE(result.shown);
    ASSERT_EQ(doc.GetSheetCount(-1), 1);
    KxDrawSheet& page = *doc.GetSheet(0);
    EXPECT_EQ(page.GetName(), QStringLiteral("Symbole"));
    const std::vector<PageItem> marks = OfType(page, kDrawSymbol);
    ASSERT_EQ(marks.size(), 99u);
    for (int number = 1; number <= 99; ++number) {
        const PageItem& mark = marks[std::size_t(number - 1)];
        // Ten columns 1.8 apart and rows 2.2 apart, both by integer arithmetic on number - 1.
        // Symbol 42 has index 41, so column 1 and row 4, and lies at x 4.7 and y 14.8; symbol 99
        // ends the page at x 17.3 and y 3.8.
        const double x = 2.9 + ((number - 1) % 10) * 1.8;
        const double y = 23.6 - ((number - 1) / 10) * 2.2;
        EXPECT_NEAR(mark.x, x, kTol) << number;
        EXPECT_NEAR(mark.y, y, kTol) << number;
        // Compares addresses: the element refers to the symbol object of the set and not to a copy
        // of it.
        EXPECT_EQ(mark.resource, symbols.GetSymbol(number)) << number;
    }
    const std::map<QString, double> texts = TextsAt(page);
    EXPECT_TRUE(texts.count(QStringLiteral("Standardsymbole")));
    for (int number : {1, 10, 42, 99}) {
        // A symbol with a centre is labelled with +- before its number. The label stands 1.1 below
        // the mark, so that of 42 is at 13.7.
        const QString label = KxSymbol::HasCenter(number) ? QStringLiteral("+-%1").arg(number) : QString::number(number);
        ASSERT_TRUE(texts.count(label)) << label.toStdString();
        EXPECT_NEAR(texts.at(label), 23.6 - ((number - 1) / 10) * 2.2 - 1.1, kTol) << number;
    }
    // Each number has its own label, so counting map entries counts symbols. This covers all 99,
    // where the loop above takes only four samples.
    int centred = 0;
    for (const auto& [text, y] : texts) centred += text.startsWith(QStringLiteral("+-"));
    int expected = 0;
    for (int number = 1; number <= 99; ++number) expected += KxSymbol::HasCenter(number) ? 1 : 0;
    EXPECT_EQ(centred, expected);
    // Without this, the comparison above would also hold if no symbol had a centre.
    EXPECT_GT(expected, 0);
    EXPECT_TRUE(HasLine(page, 2.0, 25.8, 20.0, 25.8));
    EXPECT_TRUE(HasLine(page, 2.0, 1.6, 20.0, 1.6)) << "the bottom line";
}

// The page count includes the first page with the built-in symbols, so a single user symbol
// already makes two. The last two fields describe the final page: how many marks it holds and the
// height of its last row.
struct PageBreakCase
{
    int symbols;
    int pages;
    int onLastPage;
    double lastY;
};

class KxSymbolPageBreakTest : public KxResourceShowDialogTest, public ::testing::WithParamInterface<PageBreakCase>
{};

TEST_P(KxSymbolPageBreakTest, PagesBreakBelow3Point2AndNoEmptyPageFollowsTheLastSymbol)
{
    const PageBreakCase& c = GetParam();
    Write(settings, QStringLiteral("SYMBOL.DAT"), SymbolFile(c.symbols, QStringLiteral("L")));
    KxSymbols& symbols = Symbols();
    const KxResourceOverview::Result result =
        KxSymbolShowDialog::DrawOverview(doc, symbols, KxResourceOverview::kFromProject);
    ASSERT_EQ(result.pages, c.pages);
    EXPECT_TRUE(result.shown);
    ASSERT_EQ(doc.GetSheetCount(-1), c.pages);
    EXPECT_EQ(doc.GetSheetIndex(), 0) << "the first page of the overview is current";
    const std::map<QString, double> heading = TextsAt(*doc.GetSheet(1));
    const QString folder = QFileInfo(symbols.GetFileName(3)).path();
    ASSERT_TRUE(heading.count(QStringLiteral("Alle Symbole aus Sicht des Projektverzeichnisses ") + folder));
    EXPECT_NEAR(heading.at(QStringLiteral("Alle Symbole aus Sicht des Projektverzeichnisses ") + folder), 26.0, kTol);
    // The first user page loses a row to its heading: rows run from 23.6 down to 3.8, which makes
    // ten rows or 100 symbols.
    EXPECT_EQ(OfType(*doc.GetSheet(1), kDrawSymbol).size(), c.symbols > 100 ? 100u : std::size_t(c.symbols));
    const std::vector<PageItem> last = OfType(*doc.GetSheet(c.pages - 1), kDrawSymbol);
    ASSERT_EQ(int(last.size()), c.onLastPage);
    // With two pages the last one carries the heading and starts at 23.6. Further pages have no
    // heading and start one row higher, at 25.8.
    EXPECT_NEAR(last.front().y, c.pages == 2 ? 23.6 : 25.8, kTol);
    EXPECT_NEAR(last.back().y, c.lastY, kTol);
    for (const PageItem& mark : last) EXPECT_GE(mark.y, 3.2);
}

// The counts sit on the limits. After 100 symbols the next row would be at 1.6, below 3.2, so the
// 101st opens page three. That page has eleven rows, from 25.8 to 3.8, and is exactly full at 100
// + 110 = 210, where no fourth page may follow.
INSTANTIATE_TEST_SUITE_P(Counts, KxSymbolPageBreakTest,
                         ::testing::Values(PageBreakCase{1, 2, 1, 23.6}, PageBreakCase{100, 2, 100, 3.8},
                                           PageBreakCase{101, 3, 1, 25.8}, PageBreakCase{210, 3, 110, 3.8}));

TEST_F(KxResourceShowDialogTest, ASymbolKeptLocallyAndTemporarilyIsDrawnFromTheLocalFile)
{
    Write(dat, QStringLiteral("SYMBOL.DAT"), "[Ring]\r\np  0  -0.40000  -0.40000\r\np  1   0.40000   0.40000\r\n");
    Write(settings, QStringLiteral("SYMBOL.DAT"), "[Kreuz]\r\np  0  -0.50000   0.00000\r\np  1   0.50000   0.00000\r\n");
    KxSymbols& symbols = Symbols();
    // Adds a temporary symbol with the name of one from the local file, so that Kreuz exists in
    // two scopes at once.
    ASSERT_NE(symbols.AddNewSymbol(QStringLiteral("Kreuz"), 0), nullptr);
    // The second argument is the scope: 1 is the global file, 3 the local one and 4 the temporary
    // symbols.
    const void* local = symbols.GetData(QStringLiteral("Kreuz"), 3);
    const void* global = symbols.GetData(QStringLiteral("Ring"), 1);
    ASSERT_NE(local, nullptr);
    ASSERT_NE(symbols.GetData(QStringLiteral("Kreuz"), 4), nullptr);

    // Leaves out the built-in symbols and anything above the first row, so that what remains are
    // the user symbols in drawing order.
    const auto userMarks = [&](KxDrawSheet& page) {
        std::vector<PageItem> marks;
        for (const PageItem& mark : OfType(page, kDrawSymbol))
            if (mark.y <= 23.6 + kTol && !static_cast<const KxSymbol*>(mark.resource)->IsInternal()) marks.push_back(mark);
        return marks;
    };
    ASSERT_EQ(KxSymbolShowDialog::DrawOverview(doc, symbols, KxResourceOverview::kFromProject).pages, 2);
    std::vector<PageItem> marks = userMarks(*doc.GetSheet(1));
    ASSERT_EQ(marks.size(), 2u);
    // Kreuz comes before Ring in this order; by scope, further down, the global Ring comes first.
    EXPECT_EQ(marks[0].resource, local) << "Kreuz from the local file, not its temporary twin";
    EXPECT_EQ(marks[1].resource, global);

    // A document of its own, so that its user page is again sheet 1 and not mixed with the pages
    // drawn before.
    KxDrawDoc byScope{KxCoreServices::Get()};
    ASSERT_EQ(KxSymbolShowDialog::DrawOverview(byScope, symbols, KxResourceOverview::kByScope).pages, 2);
    KxDrawSheet& page = *byScope.GetSheet(1);
    const std::map<QString, double> texts = TextsAt(page);
    const QString globalHeading = QStringLiteral("Symbole von Datei ") + symbols.GetFileName(1);
    const QString localHeading = QStringLiteral("Symbole von Datei ") + symbols.GetFileName(3);
    ASSERT_TRUE(texts.count(globalHeading));
    ASSERT_TRUE(texts.count(localHeading));
    // No regional file is written here, and a scope without symbols gets no heading.
    EXPECT_FALSE(texts.count(QStringLiteral("Symbole von Datei ") + symbols.GetFileName(2)));
    EXPECT_NEAR(texts.at(globalHeading), 26.0, kTol);
    // The global section's row at 23.6, then 2.2 after the pass, 2.2 before the heading and its line at 19.2.
    EXPECT_NEAR(texts.at(localHeading), 19.2 + 0.2, kTol);
    marks = userMarks(page);
    ASSERT_EQ(marks.size(), 2u) << "Kreuz only in the local section";
    EXPECT_EQ(marks[0].resource, global);
    EXPECT_NEAR(marks[0].y, 23.6, kTol);
    EXPECT_EQ(marks[1].resource, local);
    // Both sections are laid out alike: the row lies 2.2 below the heading's line, 25.8 to 23.6
    // for the first and 19.2 to 17.0 for the second.
    EXPECT_NEAR(marks[1].y, 17.0, kTol);
}

TEST_F(KxResourceShowDialogTest, LinePatternsByScopeShowTheSixBuiltInTypesThenASectionPerScope)
{
    // Two types go into the global file and one into the local file, so that both the step within
    // a section and the gap between sections can be measured.
    Write(dat, QStringLiteral("LINIEN.DAT"),
          "[Doppel]\r\nPERIOD=2.000\r\np  0   0.00000   0.10000\r\np  1   1.00000   0.10000\r\n"
          "[Zaun]\r\nPERIOD=1.500\r\np  0   0.00000   0.00000\r\np  1   0.50000   0.00000\r\n");
    Write(settings, QStringLiteral("LINIEN.DAT"),
          "[Graben]\r\nPERIOD=1.000\r\np  0   0.00000   0.00000\r\np  1   0.30000   0.00000\r\n");
    KxLineTypes& lineTypes = LineTypes();
    KxDrawSheet* drawn = OnlyPage(KxLineShowDialog::DrawOverview(doc, lineTypes, KxResourceOverview::kByScope),
                                  QStringLiteral("Linienmuster"));
    // The page is dereferenced next, so a null result has to end the test here.
    ASSERT_NE(drawn, nullptr);
    KxDrawSheet& page = *drawn;
    const std::map<QString, double> texts = TextsAt(page);
    for (int number = 1; number <= 6; ++number) {
        ASSERT_TRUE(texts.count(QString::number(number))) << number;
        EXPECT_NEAR(texts.at(QString::number(number)), 27.0 - number, kTol);
    }
    // From a heading to its first type is 1.2, between types 1.0, and from the last type to the
    // next heading 1.8. So the built-in types end at 21.0, the global heading is at 19.2 with
    // types at 18.0 and 17.0, and the local heading follows at 15.2 with its type at 14.0.
    const std::vector<std::pair<QString, double>> expected = {
        {QStringLiteral("Standardmuster"), 27.2},
        {QStringLiteral("Linienmuster von Datei ") + lineTypes.GetFileName(1), 19.2},
        {QStringLiteral("Doppel"), 18.0},
        {QStringLiteral("Zaun"), 17.0},
        {QStringLiteral("Linienmuster von Datei ") + lineTypes.GetFileName(3), 15.2},
        {QStringLiteral("Graben"), 14.0}};
    for (const auto& [text, y] : expected) {
        ASSERT_TRUE(texts.count(text)) << text.toStdString();
        EXPECT_NEAR(texts.at(text), y, kTol) << text.toStdString();
    }
    EXPECT_FALSE(texts.count(QStringLiteral("Linienmuster von Datei ") + lineTypes.GetFileName(2)));
    std::map<double, const void*> samples;
    // The samples start at x 4.0, which sets them apart from the ruled lines that start at the
    // left margin of 2.0.
    for (const PageItem& line : OfType(page, kDrawPolyline))
        if (std::abs(line.x - 4.0) < kTol) samples[line.y] = line.resource;
    // The size is checked before the lookups because operator[] adds an entry for a height that is
    // not there. The lookups themselves need the exact height, without a tolerance.
    ASSERT_EQ(samples.size(), 9u) << "six built-in and three user samples";
    EXPECT_EQ(samples[26.0], lineTypes.GetLineType(1, 0));
    EXPECT_EQ(samples[21.0], lineTypes.GetLineType(6, 0));
    EXPECT_EQ(samples[18.0], lineTypes.GetData(QStringLiteral("Doppel"), 1));
    EXPECT_EQ(samples[14.0], lineTypes.GetData(QStringLiteral("Graben"), 3));
    EXPECT_TRUE(HasLine(page, 2.0, 1.6, 20.0, 1.6));
}

TEST_F(KxResourceShowDialogTest, SolidIsAFilledCellStandardIsHatchedAndALargeOffsetIsReduced)
{
    // The last number of each pattern line is the offset between its hatch lines: at most 0.5 for
    // Kreuz and 2 for Weit, one on each side of the reduction.
    Write(settings, QStringLiteral("PATTERN.DAT"),
          "[Kreuz]\r\n! Kreuzschraffur\r\n45, 0,0, 0,0.5\r\n135, 0,0, 0,0.25\r\n"
          "[Weit]\r\n! weite Schraffur\r\n0, 0,0, 0,2\r\n");
    KxPatterns& patterns = Patterns();
    KxDrawSheet* drawn = OnlyPage(KxPatternShowDialog::DrawOverview(doc, patterns, KxResourceOverview::kFromProject),
                                  QStringLiteral("Flächenmuster"));
    ASSERT_NE(drawn, nullptr);
    KxDrawSheet& page = *drawn;
    std::map<QString, PageItem> cells;
    const std::map<QString, double> texts = TextsAt(page);
    for (const PageItem& item : Items(page)) {
        if (item.type != kDrawArea) continue;
        const KxPattern* pattern = KxDrawAttributes::GetAreaPattern(item.e);
        // The name is read from the pattern on the next line, so an area without a pattern has to
        // end the test.
        ASSERT_NE(pattern, nullptr);
        cells[pattern->GetName()] = item;
    }
    ASSERT_TRUE(cells.count(QStringLiteral("SOLID")));
    ASSERT_TRUE(cells.count(QStringLiteral("STANDARD")));
    ASSERT_TRUE(cells.count(QStringLiteral("Kreuz")));
    ASSERT_TRUE(cells.count(QStringLiteral("Weit")));
    // The place of the line factors depends on the number of vertices, so the slot is worked out
    // for each cell instead of being fixed.
    const auto factor = [](const PageItem& cell) {
        const std::int64_t v = KxDrawDesc::VertexCount(cell.e);
        return KxDrawDesc::Slots(cell.e)[KxDrawDesc::LineFactorSlot(v) + 3];
    };
    EXPECT_EQ(cells.size(), 2u + 2u) << "the two standard patterns and the two of the file";
    // The standard row: 0.8 below the heading line at 24.9, cells 3.2 wide and 0.5 apart.
    EXPECT_NEAR(cells[QStringLiteral("SOLID")].y, 24.1, kTol);
    EXPECT_NEAR(factor(cells[QStringLiteral("STANDARD")]), 0.2, kTol);
    EXPECT_NEAR(factor(cells[QStringLiteral("Kreuz")]), 1.0, kTol);
    // The factor 0.5 brings the offset of 2 down to 1. Kreuz, whose largest offset is 0.5, keeps
    // the factor 1.0.
    EXPECT_NEAR(factor(cells[QStringLiteral("Weit")]), 0.5, kTol) << "largest offset 2";
    // The section: heading cell 0.8 below the standard row's bottom at 21.0, its line at 17.1, cells from 16.3.
    const QString heading = QStringLiteral("Alle Muster aus Sicht des Projektverzeichnisses ") +
                            QFileInfo(patterns.GetFileName(3)).path();
    ASSERT_TRUE(texts.count(heading));
    EXPECT_NEAR(texts.at(heading), 17.3, kTol);
    EXPECT_NEAR(cells[QStringLiteral("Kreuz")].x, 2.0, kTol);
    EXPECT_NEAR(cells[QStringLiteral("Kreuz")].y, 16.3, kTol);
    // One cell width and one gap to the right of Kreuz: 2.0 + 3.2 + 0.5.
    EXPECT_NEAR(cells[QStringLiteral("Weit")].x, 5.7, kTol);
    ASSERT_TRUE(texts.count(QStringLiteral("Weit")));
    // A cell is 3.1 high, so this one ends at 13.2. The bracket reaches 0.5 further down to 12.7,
    // and the name stands halfway, at 12.95.
    EXPECT_NEAR(texts.at(QStringLiteral("Weit")), 16.3 - 3.1 - 0.25, kTol) << "the name in the bracket";
    EXPECT_TRUE(HasLine(page, 5.7, 13.2 - 0.5, 8.9, 13.2 - 0.5)) << "the bracket's lower line";
    EXPECT_TRUE(HasLine(page, 2.0, 1.6, 20.0, 1.6));
}

/// Each dialog with its template and the first radio button of its order.
struct DialogCase
{
    unsigned templateId;
    // The button of the second order has the next id, which the test of the chosen order relies on
    // when it clicks radio + 1.
    int radio;
    std::function<std::unique_ptr<KxResourceShowDialog>(KxDrawDoc*)> make;
};

// The order symbols, lines, patterns matters: the test of the chosen order finds the line dialog's
// document at index 1.
std::vector<DialogCase> Dialogs()
{
    return {{KxSymbolShowDialog::kTemplateId, KxSymbolShowDialog::kOrderRadio,
             [](KxDrawDoc* doc) { return std::make_unique<KxSymbolShowDialog>(nullptr, doc); }},
            {KxLineShowDialog::kTemplateId, KxLineShowDialog::kOrderRadio,
             [](KxDrawDoc* doc) { return std::make_unique<KxLineShowDialog>(nullptr, doc); }},
            {KxPatternShowDialog::kTemplateId, KxPatternShowDialog::kOrderRadio,
             [](KxDrawDoc* doc) { return std::make_unique<KxPatternShowDialog>(nullptr, doc); }}};
}

TEST_F(KxResourceShowDialogTest, WithoutADrawingDocumentZeigenBuildsNothing)
{
    Symbols();
    LineTypes();
    Patterns();
    for (const DialogCase& c : Dialogs()) {
        // The script has to be registered first, because DoModal returns only after the dialog has
        // been closed from within it.
        modal.onModal(c.templateId, [](kxw::test::UiProbe& ui) { ui.click(IDOK); });
        std::unique_ptr<KxResourceShowDialog> dialog = c.make(nullptr);
        // A null document does not change how the dialog closes: it still returns IDOK, and only
        // the page count of 0 shows that nothing was drawn.
        EXPECT_EQ(dialog->DoModal(), IDOK) << c.templateId;
        EXPECT_EQ(dialog->GetResult().pages, 0) << c.templateId;
    }
}

TEST_F(KxResourceShowDialogTest, ZeigenDrawsTheChosenOrderAndCancelDrawsNothing)
{
    Write(dat, QStringLiteral("LINIEN.DAT"), "[Zaun]\r\nPERIOD=1.500\r\np  0   0.00000   0.00000\r\np  1   0.50000   0.00000\r\n");
    Symbols();
    KxLineTypes& lineTypes = LineTypes();
    Patterns();
    const std::vector<DialogCase> dialogs = Dialogs();
    // A deque builds each document in place and does not move it when more are added, so the
    // addresses handed to the dialogs stay valid.
    std::deque<KxDrawDoc> targets;
    for (std::size_t k = 0; k < dialogs.size(); ++k)
        targets.emplace_back(KxCoreServices::Get());
    for (std::size_t k = 0; k < dialogs.size(); ++k) {
        const DialogCase& c = dialogs[k];
        // Capturing by reference works because the script runs inside the DoModal call below,
        // while the case is still alive.
        modal.onModal(c.templateId, [&c](kxw::test::UiProbe& ui) {
            EXPECT_EQ(ui.check(c.radio), 1) << "order 0 at first";
            ui.close();
        });
        EXPECT_EQ(c.make(&targets[k])->DoModal(), IDCANCEL);
        // Checked before the second dialog draws into the same document, so that the sheets
        // counted afterwards come from that dialog alone.
        EXPECT_EQ(targets[k].GetSheetCount(-1), 0) << c.templateId;
        modal.onModal(c.templateId, [&c](kxw::test::UiProbe& ui) {
            // Switches from the preselected first order to the second, which for the line patterns
            // is the one by scope, as the heading checked at the end shows.
            ui.click(c.radio + 1);
            ui.click(IDOK);
        });
        std::unique_ptr<KxResourceShowDialog> dialog = c.make(&targets[k]);
        EXPECT_EQ(dialog->DoModal(), IDOK);
        // Symbols and patterns have no user file in this test, yet their built-in entries still
        // fill at least one page.
        EXPECT_GE(dialog->GetResult().pages, 1) << c.templateId;
        EXPECT_EQ(targets[k].GetSheetCount(-1), dialog->GetResult().pages) << c.templateId;
    }
    // The line patterns by scope: the global file's section.
    EXPECT_TRUE(
        TextsAt(*targets[1].GetSheet(0)).count(QStringLiteral("Linienmuster von Datei ") + lineTypes.GetFileName(1)));
}

using KxResourceShowCommandTest = KxResourceShowFixture<KxDrawApp>;

TEST_F(KxResourceShowCommandTest, TheViewMenusCommandsOpenTheOverviewDialogs)
{
    app.AddDrawTemplate(1);
    const std::vector<std::pair<unsigned, unsigned>> commands = {
        {KxDrawApp::kSymbolShowCommand, KxSymbolShowDialog::kTemplateId},
        {KxDrawApp::kLineShowCommand, KxLineShowDialog::kTemplateId},
        {KxDrawApp::kPatternShowCommand, KxPatternShowDialog::kTemplateId}};
    for (const auto& [command, templateId] : commands) {
        // Set by the script, which is tied to one template id, so a command that opened a
        // different dialog would leave it false. The dialog is modal and has run by the time
        // OnCmdMsg returns, so the flag can be read straight afterwards.
        bool opened = false;
        modal.onModal(templateId, [&opened](kxw::test::UiProbe& ui) {
            opened = true;
            ui.close();
        });
        EXPECT_TRUE(app.OnCmdMsg(command, kxw::CN_COMMAND)) << command;
        EXPECT_TRUE(opened) << command;
    }
}
} // namespace kxresourceshowdialogtest
