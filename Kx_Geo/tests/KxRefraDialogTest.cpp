// The refraction dialogs: the layout of the table preview (no window), the choice between constant and table,
// the range question of the constant, and the table sheet's input page (rows, ">>", saving only with more than
// two rows, rows without date left out, letters in a value refused) driven offscreen.
#include "KxTachyTestSupport.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tachy/KxRefraction.h"
#include "tachy/ui/KxRefraDialog.h"
#include "tachy/ui/KxRefraGraph.h"
#include "tachy/ui/KxRefraSheet.h"
#include "testsupport/KxModalDriverGTest.h"
#include "utilities/KxTime.h"

#include <QWidget>
#include <algorithm>

namespace
{
using RD = KxRefraDialog;
using P1 = KxRefraPage1;

/// KxTime day number of a date and time.
double Day(int year, int month, int day, int hour, int minute, int second = 0)
{
    KxTime time;
    time.SetTime(year, month, day, hour, minute, second);
    // The result counts days with the time as a fraction, so tests add 0.25 for six hours or 6.0 /
    // 86400 for six seconds.
    return time.GetTime(0);
}

TEST(KxRefraGraph, ScalesHaveTheirLeastSpans)
{
    // The left edge is x = 5 and the bottom edge y = 5 + 200 = 205, the origin used in the
    // expected positions below.
    const QRect area(5, 5, 400, 200);
    struct Case
    {
        double t0, t1; // days
        double k0, k1;
        double timeSpan;  // days the width stands for
        double valueSpan; // k the height stands for
        bool zeroLine;
    };
    const double start = Day(2026, 5, 4, 10, 0);
    const Case cases[] = {
        // Within 6 seconds: the least time span 7e-5 days; equal values: only the widening of 0.001 each side.
        {start, start + 6.0 / 86400, 0.13, 0.13, 7e-5, 0.002, false},
        {start, start + 0.5, 0.05, 0.20, 0.5, 0.152, false},
        {start, start + 0.5, -0.10, 0.20, 0.5, 0.302, true},
        // Crossing zero by less than 0.01 draws no zero line.
        {start, start + 0.5, -0.008, 0.20, 0.5, 0.210, false},
    };
    for (const Case& c : cases) {
        KxRefraction table;
        table.Insert(c.t0, c.k0);
        table.Insert(c.t1, c.k1);
        const KxRefraGraph graph = KxRefraGraph::Layout(table, area);
        // The tolerance is relative because the scales lie far apart: 400 / 0.5 = 800 pixels a day
        // against about 5.7 million for the least span.
        EXPECT_NEAR(graph.xScale, 400 / c.timeSpan, 1e-6 * graph.xScale) << c.k0;
        EXPECT_NEAR(graph.yScale, 200 / c.valueSpan, 1e-6 * graph.yScale) << c.k0;
        EXPECT_EQ(graph.zeroLine, c.zeroLine) << c.k0;
        ASSERT_EQ(graph.curve.size(), 2u);
        EXPECT_EQ(graph.curve[0].x(), 5);
        // Six seconds are 6.94e-5 days, just below the least span of 7e-5. The curve thus ends at
        // 5 + 396 = 401, short of the right edge at 405.
        EXPECT_EQ(graph.curve[1].x(), 5 + int((c.t1 - c.t0) * graph.xScale)) << "401 within 6 seconds";
        // The lower value lies 0.001 above the bottom edge (one pixel of rounding either way).
        EXPECT_NEAR(graph.curve[0].y(), 205 - (c.k0 - std::min(c.k0, c.k1) + 0.001) * graph.yScale, 1.0);
        if (c.zeroLine) {
            // k0 is the lower value in this case. With k0 = -0.10 and 200 / 0.302 = 662.3 pixels
            // per unit, -0.101 * 662.3 = -66.9, cut to -66, so the line lies at 139.
            EXPECT_EQ(graph.zeroY, 205 + int((c.k0 - 0.001) * graph.yScale));
        }
    }
}

// The table runs from noon to noon over three days, so three midnights fall inside it.
TEST(KxRefraGraph, MidnightsGetLinesAndLabelsWhereTheyFit)
{
    KxRefraction table;
    table.Insert(Day(2026, 5, 4, 12, 0), 0.10);
    table.Insert(Day(2026, 5, 7, 12, 0), 0.15);
    const KxRefraGraph wide = KxRefraGraph::Layout(table, QRect(0, 0, 600, 100));
    ASSERT_EQ(wide.days.size(), 3u); // 5, 6 and 7 May
    // 600 pixels for three days are 200 a day. The first midnight comes half a day after the
    // start, at 100, and the line stands 2 pixels further right.
    EXPECT_EQ(wide.days[0].x, int(0.5 * 200) + 2);
    for (const KxRefraGraph::DayLine& day : wide.days)
        EXPECT_FALSE(day.label.isEmpty());
    // 40 pixels a day: a label needs 50, so only every second midnight is labelled.
    const KxRefraGraph narrow = KxRefraGraph::Layout(table, QRect(0, 0, 120, 100));
    ASSERT_EQ(narrow.days.size(), 3u);
    EXPECT_FALSE(narrow.days[0].label.isEmpty());
    EXPECT_TRUE(narrow.days[1].label.isEmpty());
    EXPECT_TRUE(narrow.days[2].label.isEmpty()) << "x + 50 beyond the right edge";
    // The tool tip reads the scales back: the middle of the area is the middle time and value.
    KxTime middle;
    middle.SetTime(Day(2026, 5, 6, 0, 0), 0);
    // x = 300 is 1.5 days after noon of 4 May, which is midnight of 6 May; half the height is the
    // mean of 0.10 and 0.15.
    EXPECT_EQ(wide.TipText(QPoint(300, 50)), middle.FormatTime() + QStringLiteral(" / 0.125"));
    KxRefraction single;
    single.Insert(Day(2026, 5, 4, 12, 0), 0.10);
    // A single entry spans neither time nor values, so there is nothing to read back and the tip
    // stays empty.
    EXPECT_TRUE(KxRefraGraph::Layout(single, QRect(0, 0, 600, 100)).TipText(QPoint(10, 10)).isEmpty());
}

class KxRefraDialogTest : public KxTachyFiles
{
protected:
    void SetUp() override
    {
        KxTachyFiles::SetUp();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        // The window is destroyed before the base class members, so the pointer to it is taken
        // back first.
        app.SetMainWnd(nullptr);
        KxTachyFiles::TearDown();
    }

    static KxRefraSheet& Sheet(kxw::test::UiProbe& s) { return *dynamic_cast<KxRefraSheet*>(s.dialog()); }
    /// Types a row's value and date, then ">>".
    static void EnterRow(kxw::test::UiProbe& page, KxRefraPage1& p1, double time, const QString& value)
    {
        KxTime shown;
        shown.SetTime(time, 0);
        // Writes into the selected row. ">>" then moves the selection on and appends an empty row
        // after the last one, so repeated calls fill one row after the other.
        const int row = p1.GetList()->GetCurSel();
        p1.GetList()->SetItemText(row, 0, shown.FormatDate());
        p1.GetList()->SetItemText(row, 1, shown.FormatTime());
        p1.GetList()->SetItemText(row, 2, value);
        page.click(P1::kNextId);
    }

    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};

// The second argument false shuts out the table: its radio, button and file name are disabled and
// the constant is the one choice left.
TEST_F(KxRefraDialogTest, ConstantOnlyWithoutTable)
{
    KxRefraction refraction(0.13);
    int date = 1;
    int time = 2;
    modal.onModal(RD::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(RD::kConstantId), QStringLiteral("0.13"));
        EXPECT_EQ(d.check(RD::kConstantRadio), 1);
        EXPECT_FALSE(d.enabled(RD::kTableRadio));
        EXPECT_FALSE(d.enabled(RD::kTableButton));
        EXPECT_FALSE(d.enabled(RD::kFileNameId));
        EXPECT_FALSE(d.enabled(RD::kDateFormatId)) << "formats only for a table";
        EXPECT_EQ(d.comboItems(RD::kDateFormatId),
                  (QStringList{QStringLiteral("Tag-Monat-Jahr"), QStringLiteral("Monat-Tag-Jahr"),
                               QStringLiteral("Jahr-Monat-Tag")}));
        EXPECT_EQ(d.comboSel(RD::kTimeFormatId), 2);
        // A comma is accepted as the decimal sign as well as a point.
        d.type(RD::kConstantId, QStringLiteral("0,17"));
        d.click(IDOK);
    });
    ASSERT_TRUE(RD::RunRefraDialog(refraction, false, &date, &time));
    EXPECT_DOUBLE_EQ(refraction.GetConstant(), 0.17);
    EXPECT_EQ(refraction.GetMode(), 0);
    // The formats come back as they were passed in, since nothing could be chosen in the disabled
    // lists.
    EXPECT_EQ(date, 1);
    EXPECT_EQ(time, 2);
}

// The two boxes are told apart by the value in their text. "Nein" to 3.5 keeps the dialog open,
// "Ja" to 2.5 lets the value through although it is out of range.
TEST_F(KxRefraDialogTest, ConstantOutOfRangeKeepsTheDialogUnlessConfirmed)
{
    KxRefraction refraction(0.13);
    modal.onModal(RD::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(RD::kConstantId, QStringLiteral("3.5"));
        d.click(IDOK); // "Nein": stays
        d.type(RD::kConstantId, QStringLiteral("2.5"));
        d.click(IDOK); // "Ja"
    });
    modal.onBoxContaining(QStringLiteral("scheint mit 3.50 außerhalb"), -2);
    modal.onBoxContaining(QStringLiteral("scheint mit 2.50 außerhalb"), 1);
    ASSERT_TRUE(RD::RunRefraDialog(refraction, true, nullptr, nullptr));
    EXPECT_DOUBLE_EQ(refraction.GetConstant(), 2.5);
    EXPECT_EQ(modal.boxes().size(), 2);
}

// The text begins with the letter O. It is refused as no number before the range is looked at, so
// there is one box, not two.
TEST_F(KxRefraDialogTest, LettersInTheConstantAreRefusedAndTheCoefficientStays)
{
    KxRefraction refraction(0.13);
    bool stayed = false;
    modal.onModal(RD::kTemplateId, [&](kxw::test::UiProbe& d) {
        d.type(RD::kConstantId, QStringLiteral("O.17"));
        d.click(IDOK);
        stayed = d.window()->IsWindowVisible();
        EXPECT_EQ(d.focusId(), int(RD::kConstantId));
        d.close();
    });
    modal.onBox(kxw::DataExchange::MsgNumber(), 1);
    EXPECT_FALSE(RD::RunRefraDialog(refraction, true, nullptr, nullptr));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(modal.boxes().size(), 1) << "no range question for a coefficient of 0";
    EXPECT_DOUBLE_EQ(refraction.GetConstant(), 0.13);
}

// The typed value has to stay inside the dialog until OK; closing it returns false and leaves the
// caller's object alone.
TEST_F(KxRefraDialogTest, CancelKeepsTheCallersRefraction)
{
    KxRefraction refraction(0.13);
    modal.onModal(RD::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(RD::kConstantId, QStringLiteral("0.20"));
        d.close();
    });
    EXPECT_FALSE(RD::RunRefraDialog(refraction, true, nullptr, nullptr));
    EXPECT_DOUBLE_EQ(refraction.GetConstant(), 0.13);
}

// The calls are nested: the table button opens the sheet, OK there brings up the question about
// the changed table, and after that the choice dialog goes on with the table selected.
TEST_F(KxRefraDialogTest, TableSheetWithTwoEntriesSwitchesToTheTable)
{
    KxRefraction refraction(0.13);
    const double t0 = Day(2026, 5, 4, 8, 0);
    modal.onModal(KxRefraSheet::kSessionId, [&](kxw::test::UiProbe& s) {
        KxRefraPage1& p1 = Sheet(s).GetPage1();
        kxw::test::UiProbe page(&p1);
        EXPECT_EQ(p1.GetList()->GetItemCount(), 1) << "one empty row to begin with";
        EnterRow(page, p1, t0, QStringLiteral("0.12"));
        EXPECT_EQ(p1.GetList()->GetItemCount(), 2) << ">> on the last row appends an empty row";
        EnterRow(page, p1, t0 + 0.25, QStringLiteral("0.18"));
        EXPECT_EQ(p1.GetList()->GetItemCount(), 3);
        // A row without date is left out.
        p1.GetList()->SetItemText(2, 2, QStringLiteral("0.50"));
        // Reads the rows into a separate table, so the check does not touch the one the sheet
        // hands over.
        KxRefraction read;
        p1.ReadList(read);
        ASSERT_EQ(read.GetCount(), 2);
        EXPECT_NEAR(read.GetTime(1), t0 + 0.25, 1e-6);
        EXPECT_DOUBLE_EQ(read.GetValue(1), 0.18);
        s.click(IDOK);
    });
    // The answer is "Nein", and the entries still reach the refraction object.
    modal.onBoxContaining(QStringLiteral("Die Refraktionstabelle wurde geändert."), -2);
    modal.onModal(RD::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_FALSE(d.enabled(RD::kTableRadio)) << "no table yet";
        d.click(RD::kTableButton);
        EXPECT_TRUE(d.enabled(RD::kTableRadio));
        EXPECT_EQ(d.check(RD::kTableRadio), 1);
        EXPECT_TRUE(d.enabled(RD::kDateFormatId));
        EXPECT_FALSE(d.enabled(RD::kConstantId));
        d.click(IDOK);
    });
    ASSERT_TRUE(RD::RunRefraDialog(refraction, true, nullptr, nullptr));
    EXPECT_EQ(refraction.GetMode(), 1);
    ASSERT_EQ(refraction.GetCount(), 2);
    // Three hours after t0 lies halfway between the entries, so linear interpolation gives (0.12 +
    // 0.18) / 2 = 0.15.
    EXPECT_NEAR(refraction.GetCoefficient(t0 + 0.125), 0.15, 1e-9);
}

// One entry is not enough to interpolate. The sheet closes with OK, but the table stays empty, its
// radio stays disabled and the constant remains in force.
TEST_F(KxRefraDialogTest, SheetWithFewerThanTwoEntriesChangesNothing)
{
    KxRefraction refraction(0.13);
    modal.onModal(KxRefraSheet::kSessionId, [&](kxw::test::UiProbe& s) {
        KxRefraPage1& p1 = Sheet(s).GetPage1();
        kxw::test::UiProbe page(&p1);
        EnterRow(page, p1, Day(2026, 5, 4, 8, 0), QStringLiteral("0.12"));
        s.click(IDOK);
    });
    modal.onModal(RD::kTemplateId, [](kxw::test::UiProbe& d) {
        d.click(RD::kTableButton);
        EXPECT_EQ(d.check(RD::kConstantRadio), 1);
        EXPECT_FALSE(d.enabled(RD::kTableRadio));
        d.click(IDOK);
    });
    ASSERT_TRUE(RD::RunRefraDialog(refraction, true, nullptr, nullptr));
    EXPECT_EQ(refraction.GetMode(), 0);
    EXPECT_EQ(refraction.GetCount(), 0);
}

// The button goes by the number of rows, the trailing empty one included: one entry makes two
// rows, two entries make three.
TEST_F(KxRefraDialogTest, SavingNeedsMoreThanTwoRowsAndClearsTheModifiedMark)
{
    const QString file = folders.work + QStringLiteral("K.R");
    modal.onModal(KxRefraSheet::kSessionId, [&](kxw::test::UiProbe& s) {
        KxRefraPage1& p1 = Sheet(s).GetPage1();
        kxw::test::UiProbe page(&p1);
        // The state of the button is brought up to date by an idle pass, so one is needed before
        // each check of it.
        page.kickIdle();
        EXPECT_FALSE(page.enabled(P1::kSaveId));
        EnterRow(page, p1, Day(2026, 5, 4, 8, 0), QStringLiteral("0.12"));
        page.kickIdle();
        EXPECT_FALSE(page.enabled(P1::kSaveId)) << "two rows, one of them the empty one";
        EnterRow(page, p1, Day(2026, 5, 4, 9, 0), QStringLiteral("0.14"));
        page.kickIdle();
        EXPECT_TRUE(page.enabled(P1::kSaveId)) << "the empty row that >> appended counts";
        // Called directly in place of a page change. The page takes over its rows here, and the
        // check after it finds the mark that saving then clears.
        EXPECT_TRUE(p1.OnKillActive());
        EXPECT_TRUE(p1.IsModified());
        page.click(P1::kSaveId);
        EXPECT_FALSE(p1.IsModified());
        s.click(IDOK);
    });
    // The file dialog opens inside the click on the save button, so this handler too is registered
    // before the sheet runs.
    modal.onModal(1130, [&](kxw::test::UiProbe& f) {
        EXPECT_EQ(f.window()->GetWindowText(), QStringLiteral("Refraktionstabelle speichern"));
        f.type(1156, file);
        f.click(IDOK);
    });
    KxRefraSheet sheet(nullptr);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Loading into a new object proves what is in the file: two entries, without the empty row.
    KxRefraction reread;
    ASSERT_TRUE(reread.LoadTable(file, nullptr));
    ASSERT_EQ(reread.GetCount(), 2);
    EXPECT_DOUBLE_EQ(reread.GetValue(0), 0.12);
    // 1e-6 days are about 0.09 seconds, so a time off by a whole second would fail.
    EXPECT_NEAR(reread.GetTime(1), Day(2026, 5, 4, 9, 0), 1e-6);
}

// The sheet runs here without the choice dialog, so its return value and its table can be checked
// directly.
TEST_F(KxRefraDialogTest, LettersInATableValueKeepTheInputPageAndTheTable)
{
    bool stayed = false;
    modal.onModal(KxRefraSheet::kSessionId, [&](kxw::test::UiProbe& s) {
        KxRefraPage1& p1 = Sheet(s).GetPage1();
        kxw::test::UiProbe page(&p1);
        EnterRow(page, p1, Day(2026, 5, 4, 8, 0), QStringLiteral("0.12"));
        // ">>" accepts the text with the letter O; the refusal comes with OK, which makes the
        // single box counted at the end.
        EnterRow(page, p1, Day(2026, 5, 4, 9, 0), QStringLiteral("O.14"));
        s.click(IDOK);
        stayed = s.window()->IsWindowVisible();
        // The page goes back to the offending row and shows its text for correction.
        EXPECT_EQ(p1.GetList()->GetCurSel(), 1) << "the row with the letters";
        EXPECT_EQ(page.text(P1::kValueId), QStringLiteral("O.14"));
        EXPECT_FALSE(p1.IsModified());
        // The first row is valid, yet it is not taken over either: the table gets the whole list
        // or nothing.
        EXPECT_EQ(Sheet(s).GetTable().GetCount(), 0);
        s.click(IDCANCEL);
    });
    modal.onBox(kxw::DataExchange::MsgNumber(), 1);
    KxRefraSheet sheet(nullptr);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(modal.boxes().size(), 1);
}
} // namespace
