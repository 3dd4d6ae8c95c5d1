// The tide gauge sheet: the layout of the level curve (no window: scales with their least spans, midnights with
// their labels where they fit, the zero line only when the levels cross zero, the tool tip read back), and the sheet
// driven offscreen: ">>" after the last row, an edited reading that makes OK ask to save it (cancel keeps the sheet,
// "Ja" writes the file), coordinates shown as "%.3f" and read back that leave the gauge unmodified, rows without a
// readable time left out, a level with letters refused, the station fields and the curve of a loaded gauge file.

#include "tide/ui/KxTideSheet.h"

#include "KxDtmListFileFixture.h"
#include "KxDtmRegisterResources.h"
#include "files/ui/KxFileDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "tide/KxGauge.h"
#include "tide/KxTideCurve.h"
#include "tide/ui/KxTideCurveCtrl.h"
#include "utilities/KxTime.h"

#include "framework/ui/KxDateTimeCtrl.h"

#include <QFile>
#include <QWidget>

#include <cmath>
#include <memory>

namespace kxtidesheettest
{
using Probe = kxw::test::UiProbe;
using P1 = KxTidePage1;
using P2 = KxTidePage2;

// Tests the level curve as plain numbers first, then the whole sheet through its modal loop. The
// sheet tests register a handler with the modal driver and queue the answers to expected questions
// before calling DoModal; the handler works the pages while DoModal runs, and the gauge and the
// recorded questions are checked after it returns. Data moves between the pages and the gauge when
// a page is left or OK is clicked, so a test changes the page before it looks at the gauge. Times
// are in days, with 1/1440 for a minute.
double Day(int month, int day, int hour, int minute)
{
    KxTime time;
    time.SetTime(2024, month, day, hour, minute, 0);
    return time.GetTime(0);
}

std::unique_ptr<KxGauge> TwoReadings(double first, double second, double span = 1.0)
{
    auto gauge = std::make_unique<KxGauge>(20);
    gauge->AddValue(Day(6, 1, 10, 0), first);
    gauge->AddValue(Day(6, 1, 10, 0) + span, second);
    return gauge;
}

TEST(KxTideCurve, ScalesHaveTheirLeastSpansAndTheZeroLineNeedsLevelsAcrossZero)
{
    const QRect area(5, 5, 400, 200);
    struct Case
    {
        const char* name;
        double span; // days between the readings
        double first, second;
        double timeSpan, levelSpan; // what the width and the height stand for
        bool zeroLine;
    };
    // The third case dips to -0.009 and still expects no zero line, so a level barely below zero
    // does not count as crossing it. The last one has 5 seconds (5.8e-5 days) between equal
    // levels: both spans fall under their minimum, and 7e-5 days and 0.001 take their place, which
    // also keeps the scales from dividing by zero.
    const Case cases[] = {
        {"one day from 0.2 to 0.5", 1.0, 0.2, 0.5, 1.0, 0.3, false},
        {"one day from -0.3 to 0.5", 1.0, -0.3, 0.5, 1.0, 0.8, true},
        {"just below zero", 1.0, -0.009, 0.5, 1.0, 0.509, false},
        {"within 6 seconds, equal levels", 5.0 / 86400, 1.5, 1.5, 7e-5, 0.001, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The gauge is a temporary that dies at the end of this statement, so the checks below
        // rely on the layout holding its own values.
        const KxTideCurve curve = KxTideCurve::Layout(*TwoReadings(c.first, c.second, c.span), area);
        EXPECT_NEAR(curve.xScale, 400 / c.timeSpan, 1e-6 * curve.xScale);
        EXPECT_NEAR(curve.yScale, 200 / c.levelSpan, 1e-6 * curve.yScale);
        EXPECT_EQ(curve.zeroLine, c.zeroLine);
        ASSERT_EQ(curve.curve.size(), 2u);
        EXPECT_EQ(curve.curve[0].x(), 5);
        // With the least time span in force the curve stops short of the right edge: 5.787e-5 *
        // 400 / 7e-5 is 330.7, cut to 330, so the last case ends at x = 335.
        EXPECT_EQ(curve.curve[1].x(), 5 + int(c.span * curve.xScale));
        // Pixel rows grow downwards, so the lowest level has the largest y: 5 + 200 = 205.
        EXPECT_EQ(std::max(curve.curve[0].y(), curve.curve[1].y()), 205) << "the lowest level on the bottom edge";
        if (c.zeroLine) {
            // For levels from -0.3 to 0.5 the scale is 200 / 0.8 = 250 pixels per unit, which puts
            // the zero line at 205 - 75 = 130.
            EXPECT_EQ(curve.zeroY, 205 + int(std::min(c.first, c.second) * curve.yScale));
        }
    }
    // One reading spans neither time nor level, so there is no curve and the tip stays empty.
    KxGauge single(20);
    single.AddValue(Day(6, 1, 10, 0), 1.0);
    const KxTideCurve none = KxTideCurve::Layout(single, area);
    EXPECT_TRUE(none.curve.empty());
    EXPECT_TRUE(none.TipText(QPoint(50, 50)).isEmpty());
}

TEST(KxTideCurve, MidnightsGetLinesAndLabelsWhereTheyFitAndTheTipReadsTheScalesBack)
{
    KxGauge gauge(20);
    gauge.AddValue(Day(5, 4, 12, 0), 1.0);
    gauge.AddValue(Day(5, 7, 12, 0), 2.0);
    // Three days on 600 pixels are 200 pixels a day. From noon on 4 May the first midnight is half
    // a day away, at 100, and the third 2.5 days away, at 500; the lines stand 2 pixels further
    // right.
    const KxTideCurve wide = KxTideCurve::Layout(gauge, QRect(0, 0, 600, 100));
    ASSERT_EQ(wide.days.size(), 3u); // 5, 6 and 7 May
    EXPECT_EQ(wide.days[0].x, 100 + 2);
    EXPECT_EQ(wide.days[2].x, 500 + 2);
    KxTime fifth;
    fifth.SetTime(Day(5, 5, 0, 0), 0);
    EXPECT_EQ(wide.days[0].label, fifth.FormatDate());
    for (const KxTideCurve::DayLine& day : wide.days)
        EXPECT_FALSE(day.label.isEmpty());
    // 40 pixels a day: a label takes 50, so the second midnight gets none; the third would run past the edge.
    const KxTideCurve narrow = KxTideCurve::Layout(gauge, QRect(0, 0, 120, 100));
    ASSERT_EQ(narrow.days.size(), 3u);
    EXPECT_FALSE(narrow.days[0].label.isEmpty());
    EXPECT_TRUE(narrow.days[1].label.isEmpty());
    EXPECT_TRUE(narrow.days[2].label.isEmpty());
    KxTime middle;
    middle.SetTime(Day(5, 6, 0, 0), 0);
    // x = 300 is 1.5 days after noon on 4 May, which is midnight of 6 May; y = 50 is half the
    // height, which is 1.5 between the levels 1.0 and 2.0.
    EXPECT_EQ(wide.TipText(QPoint(300, 50)), middle.FormatTime() + QStringLiteral(" / 1.500"));
}

class KxTideSheetTest : public dtmlistfile::Fixture
{
protected:
    void SetUp() override
    {
        dtmlistfile::Fixture::SetUp();
        KxDtmRegisterResources();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        // The application must let go of the main window here, because mainWindow is a member of
        // the fixture and is destroyed right after TearDown.
        app.SetMainWnd(nullptr);
        dtmlistfile::Fixture::TearDown();
    }

    static KxTideSheet& Sheet(Probe& s) { return *dynamic_cast<KxTideSheet*>(s.dialog()); }
    static void SetPickers(KxTidePage2& page, double time)
    {
        Probe probe(&page);
        // The date picker gets the whole days and the time picker the full value; PickersTime
        // gives both back as one time.
        dynamic_cast<KxDateTimeCtrl*>(probe.ctrl(P2::kDateId))->SetTime(std::floor(time));
        dynamic_cast<KxDateTimeCtrl*>(probe.ctrl(P2::kTimeId))->SetTime(time);
    }
    /// A gauge "Hafen" at a position with more decimals than the page shows, two readings, not modified.
    static std::unique_ptr<KxGauge> Hafen()
    {
        auto gauge = TwoReadings(1.50, 1.62, 10.0 / 1440);
        gauge->SetName(QStringLiteral("Hafen"));
        gauge->SetPosition(3439691.12345, 5946328.98765, 0.0, 3);
        // Comes after the setters, so that a question to save in a test stems from what the test
        // itself changed.
        gauge->SetModified(0);
        return gauge;
    }

    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
};

TEST_F(KxTideSheetTest, NextOnTheLastRowProposesThePickerTimePlusTenMinutes)
{
    const double start = Day(6, 1, 10, 0);
    KxTideSheet sheet(feedback);
    sheet.SetNumber(3);
    modal.onModal(KxTideSheet::kSessionId, [&](Probe& s) {
        EXPECT_EQ(s.caption(), QStringLiteral("Pegel 3"));
        EXPECT_TRUE(s.visible(IDOK));
        EXPECT_FALSE(s.visible(IDCANCEL)) << "the sheet shows only OK";
        Probe file(&sheet.GetPage1());
        // The enabled states are read after an idle pass.
        file.kickIdle();
        EXPECT_FALSE(file.enabled(P1::kNameId)) << "no station without readings";
        EXPECT_FALSE(file.enabled(P1::kSaveId));
        EXPECT_TRUE(file.text(P1::kSpanId).isEmpty());
        ASSERT_TRUE(sheet.SetActivePage(1));
        KxTidePage2& page = sheet.GetPage2();
        Probe input(&page);
        KxListCtrl& list = *page.GetList();
        EXPECT_EQ(list.GetItemCount(), 1) << "an empty row waits";
        EXPECT_EQ(input.text(P2::kLevelId), QStringLiteral("1.00"));
        SetPickers(page, start);
        // On the last row the button stores the pickers' time and the level in that row, appends
        // an empty one and moves the pickers on by ten minutes. The second click below therefore
        // needs a new level but no new time.
        input.click(P2::kNextId);
        ASSERT_EQ(list.GetItemCount(), 2);
        KxTime shown;
        shown.SetTime(start, 0);
        EXPECT_EQ(list.GetItemText(0, 0), shown.FormatDate());
        EXPECT_EQ(list.GetItemText(0, 1).trimmed(), shown.FormatTime().trimmed());
        EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("1.00"));
        EXPECT_NEAR(page.PickersTime(), start + 10.0 / 1440, 1e-6);
        input.type(P2::kLevelId, QStringLiteral("1.25"));
        input.click(P2::kNextId);
        ASSERT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(list.GetItemText(1, 2), QStringLiteral("1.25"));
        EXPECT_NEAR(page.PickersTime(), start + 20.0 / 1440, 1e-6);
        // Leaving the page takes the two rows as readings.
        ASSERT_TRUE(sheet.SetActivePage(0));
        s.click(IDOK);
    });
    // -2 is "Nein": the sheet closes with OK and the readings stay in the gauge without being
    // written to a file.
    feedback.AnswerNext(-2);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    KxGauge* gauge = sheet.GetGauge();
    ASSERT_EQ(gauge->GetCount(), 2);
    EXPECT_NEAR(gauge->GetTime(1), start + 10.0 / 1440, 1e-6);
    EXPECT_DOUBLE_EQ(gauge->GetValue(1), 1.25);
    EXPECT_EQ(feedback.Questions().size(), 1) << "new readings are a modified gauge";
}

TEST_F(KxTideSheetTest, AnEditedReadingMakesOkAskAndCancellingTheQuestionKeepsTheSheet)
{
    KxTideSheet sheet(feedback);
    sheet.GetPage1().SetGauge(Hafen());
    bool stayed = false;
    modal.onModal(KxTideSheet::kSessionId, [&](Probe& s) {
        ASSERT_TRUE(sheet.SetActivePage(1));
        KxListCtrl& list = *sheet.GetPage2().GetList();
        ASSERT_EQ(list.GetItemCount(), 3) << "two readings and the empty row";
        EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("1.50"));
        EXPECT_EQ(list.GetCurSel(), 2);
        // Changes the list only; the gauge takes the new level when the page is left in the next
        // step.
        list.SetItemText(0, 2, QStringLiteral("1.55"));
        ASSERT_TRUE(sheet.SetActivePage(2));
        EXPECT_TRUE(sheet.GetGauge()->IsModified());
        EXPECT_DOUBLE_EQ(sheet.GetGauge()->GetValue(0), 1.55);
        s.click(IDOK);
        // Read inside the handler, since the sheet's window is up only while DoModal runs. The
        // first OK meets the answer -3 and must leave it visible, the second meets -2 and closes
        // it.
        stayed = s.window()->IsWindowVisible();
        s.click(IDOK);
    });
    feedback.AnswerNext(-3);
    feedback.AnswerNext(-2);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(stayed) << "Abbrechen keeps the sheet open";
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("Sonar"));
    EXPECT_TRUE(feedback.Messages().front().startsWith(
        QString::fromUtf8("Daten der Pegelstation Hafen wurden geändert. Möchten Sie die Werte auf T-Datei")))
        << feedback.Messages().front().toStdString();
}

TEST_F(KxTideSheetTest, CoordinatesReadBackUnchangedDoNotMarkTheGauge)
{
    struct Case
    {
        const char* name;
        const char* station;
        const char* east;
        bool asked;
        double x; // the gauge's easting afterwards
    };
    // The field shows three decimals of 3439691.12345. Left alone, it must not replace the finer
    // value, and no question comes. Once the name changes, the position is taken from the fields
    // as well, so the easting becomes 3439691.123 although nobody typed in it.
    const Case cases[] = {
        {"as shown", nullptr, nullptr, false, 3439691.12345},
        {"easting 2 mm on", nullptr, "3439691.125", true, 3439691.125},
        {"another name", "Hafen Ost", nullptr, true, 3439691.123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A recorder for each case, so that the count of questions starts at zero; its default -2
        // lets the asked cases close too.
        KxRecordingFeedback told;
        told.SetDefaultAnswer(-2);
        KxTideSheet sheet(told);
        sheet.GetPage1().SetGauge(Hafen());
        modal.onModal(KxTideSheet::kSessionId, [&](Probe& s) {
            Probe file(&sheet.GetPage1());
            EXPECT_EQ(file.text(P1::kEastId), QStringLiteral("3439691.123"));
            EXPECT_EQ(file.text(P1::kNorthId), QStringLiteral("5946328.988"));
            if (c.station) file.type(P1::kNameId, QString::fromUtf8(c.station));
            if (c.east) file.type(P1::kEastId, QString::fromUtf8(c.east));
            s.click(IDOK);
        });
        ASSERT_EQ(sheet.DoModal(), IDOK);
        EXPECT_EQ(told.Questions().size(), c.asked ? 1 : 0);
        double x = 0.0;
        double y = 0.0;
        sheet.GetGauge()->GetPosition(&x, &y);
        EXPECT_NEAR(x, c.x, 1e-9);
    }
}

TEST_F(KxTideSheetTest, JaWritesTheGaugeFileThatReadsBack)
{
    const QString path = folders.work + QStringLiteral("hafen.T");
    KxTideSheet sheet(feedback);
    sheet.GetPage1().SetGauge(Hafen());
    modal.onModal(KxTideSheet::kSessionId, [&](Probe& s) {
        Probe file(&sheet.GetPage1());
        file.type(P1::kNameId, QStringLiteral("Hafen Nord"));
        s.click(IDOK);
    });
    // The file dialog opens from within the sheet's OK once the question is answered with 1, so
    // its handler has to be in place before DoModal.
    modal.onModal(KxFileDialog::kTemplateId, [&](Probe& f) {
        EXPECT_EQ(f.window()->GetWindowText(), QStringLiteral("Pegelwerte speichern"));
        f.type(1156, path);
        f.click(IDOK);
    });
    feedback.AnswerNext(1);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(sheet.GetGauge()->IsModified());
    // A fresh gauge, so that what is checked below can come only from the written file.
    KxGauge reread(20);
    ASSERT_EQ(reread.LoadFile(path, feedback), 1);
    EXPECT_EQ(reread.GetName(), QStringLiteral("Hafen Nord"));
    ASSERT_EQ(reread.GetCount(), 2);
    EXPECT_NEAR(reread.GetTime(1), Day(6, 1, 10, 10), 1e-9);
    EXPECT_DOUBLE_EQ(reread.GetValue(1), 1.62);
    double x = 0.0;
    double y = 0.0;
    EXPECT_EQ(reread.GetPosition(&x, &y), 3u);
    EXPECT_NEAR(x, 3439691.123, 1e-9) << "a new name takes the position as the fields show it";
}

TEST_F(KxTideSheetTest, RowsWithoutAReadableTimeAreLeftOutAndALevelWithLettersKeepsThePage)
{
    KxTideSheet sheet(feedback);
    bool refused = false;
    modal.onModal(KxTideSheet::kSessionId, [&](Probe& s) {
        ASSERT_TRUE(sheet.SetActivePage(1));
        KxTidePage2& page = sheet.GetPage2();
        KxListCtrl& list = *page.GetList();
        KxTime at;
        at.SetTime(Day(6, 1, 10, 0), 0);
        const QString date = at.FormatDate();
        list.SetItemText(0, 0, date);
        list.SetItemText(0, 1, QStringLiteral("10:00"));
        list.SetItemText(0, 2, QStringLiteral("1.50"));
        list.EditInsert(date + QStringLiteral("|10:20|1.70"), 1);
        // This row has no date and the next one an unreadable date; the level 9.99 would give them
        // away among the readings.
        list.EditInsert(QStringLiteral("|10:30|9.99"), 2);
        list.EditInsert(QStringLiteral("kein Datum|10:40|9.99"), 3);
        // ReadList fills a separate gauge, which leaves the sheet's own gauge empty for the check
        // after the refused page change.
        KxGauge read(20);
        // Skipped rows are no failure: the list still counts as read, with two of its four rows.
        ASSERT_TRUE(page.ReadList(read));
        ASSERT_EQ(read.GetCount(), 2);
        EXPECT_DOUBLE_EQ(read.GetValue(1), 1.70);
        // Starts with a small letter L, not the digit one. The page change must fail, show this
        // text in the level field and leave the gauge untouched.
        list.SetItemText(1, 2, QStringLiteral("l.70"));
        refused = !sheet.SetActivePage(0);
        EXPECT_EQ(Probe(&page).text(P2::kLevelId), QStringLiteral("l.70"));
        EXPECT_EQ(sheet.GetGauge()->GetCount(), 0);
        s.close();
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(refused);
    // The one question is the complaint about the number; closing the sheet asks nothing about
    // saving.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().front(), kxw::DataExchange::MsgNumber());
}

TEST_F(KxTideSheetTest, ALoadedGaugeShowsItsStationItsSpanAndItsCurveEveryTimeTheSheetOpens)
{
    auto gauge = std::make_unique<KxGauge>(20);
    ASSERT_EQ(gauge->LoadFile(kxtest::DataPath(QStringLiteral("tide/station.T")), feedback), 1);
    KxTideSheet sheet(feedback);
    sheet.GetPage1().SetGauge(std::move(gauge));
    EXPECT_EQ(sheet.GetGaugeTitle(), QStringLiteral("Musterhafen"));
    EXPECT_EQ(sheet.HasValues(), 1);
    // The same sheet opens twice, so fields or rows left over from the first run would show in the
    // second, for instance as more than 4 rows.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        modal.onModal(KxTideSheet::kSessionId, [&](Probe& s) {
            Probe file(&sheet.GetPage1());
            file.kickIdle();
            EXPECT_EQ(file.text(P1::kNameId), QStringLiteral("Musterhafen"));
            EXPECT_EQ(file.text(P1::kEastId), QStringLiteral("3439691.000"));
            // A long path is shortened to kShownPath characters at most, and the file name at its
            // end has to survive.
            EXPECT_LE(file.text(P1::kFileNameId).size(), P1::kShownPath);
            EXPECT_TRUE(file.text(P1::kFileNameId).endsWith(QStringLiteral("station.T")));
            EXPECT_TRUE(file.text(P1::kSpanId).contains(QStringLiteral(" ... ")));
            EXPECT_TRUE(file.enabled(P1::kSaveId));
            ASSERT_TRUE(sheet.SetActivePage(1));
            // Three readings and the empty row.
            EXPECT_EQ(sheet.GetPage2().GetList()->GetItemCount(), 4);
            EXPECT_NEAR(sheet.GetPage2().PickersTime(), sheet.GetGauge()->GetLastTime() + 10.0 / 1440, 1e-6)
                << "the empty row waits with the last reading's time plus 10 minutes";
            ASSERT_TRUE(sheet.SetActivePage(2));
            const KxTideCurve& curve = sheet.GetPage3().GetCurve()->GetLayout(true);
            EXPECT_EQ(curve.curve.size(), 3u);
            EXPECT_TRUE(curve.zeroLine) << "levels from -0.05 to 1.62";
            EXPECT_FALSE(curve.TipText(curve.area.center()).isEmpty());
            s.click(IDOK);
        });
        ASSERT_EQ(sheet.DoModal(), IDOK);
    }
    // Both runs leave the list page and click OK, so reading unchanged rows and fields back must
    // not mark the gauge as modified.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace kxtidesheettest
