// KxSinglePtDialog offscreen: the observation list of one point of the point stack with measured, computed and
// difference values (tests/data/singlept, numpy), toggling and recomputing, a GNSS baseline's components
// switched together, the differences of directions in metres, angle units or seconds, the drawing of the rays,
// and the end: OK writes the point's list (through the program's templates) and hands the result to the owner
// with message 1045, Cancel hands none.

#include "ptcalc/ui/KxSinglePtDialog.h"

#include "KxObsListFiles.h"
#include "KxSinglePtFixture.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "ptstack/KxSinglePtCalc.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxsp = kxsingleptfixture;

namespace kxsingleptdialogtest
{
/// The project view (draw requests) or the point stack dialog (end of the task).
class SinglePtHost : public kxw::Wnd
{
public:
    kxw::LRESULT OnTaskEnded()
    {
        // Counts instead of setting a flag, so that a task end announced twice would fail the
        // tests that expect exactly 1.
        ++ended;
        return 0;
    }
    kxw::LRESULT OnTaskDraw()
    {
        ++draws;
        return 0;
    }
    int ended = 0;
    int draws = 0;
    KXW_DECLARE_MAP();
};
// Ties the messages to the counters; without these entries the handlers would not be reached and
// the counters would stay at 0.
KXW_MAP(SinglePtHost, kxw::Wnd)
    .on(kxm::TaskEnded, &SinglePtHost::OnTaskEnded)
    .on(kxm::TaskDraw, &SinglePtHost::OnTaskDraw);

class KxSinglePtDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        // The base goes first, then both host windows, because the dialog is handed their
        // addresses when a test opens it.
        KxObsListFiles::SetUp();
        m_view.Create(new QWidget);
        m_stack.Create(new QWidget);
    }
    void TearDown() override
    {
        // The dialog goes before pending events are processed and before the base cleans up, while
        // its hosts and tables still exist. Deleting a null pointer does nothing, which covers
        // tests that have already deleted it.
        delete m_dialog;
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    void Open()
    {
        // The null arguments leave out the surrounding program objects, so a test depends on the
        // fixture's points and tables alone. Mask 7 asks for position and height.
        m_dialog = new KxSinglePtDialog(&m_view, &m_stack, nullptr, nullptr, m_data.points, QStringLiteral("N"), 0,
                                        nullptr, nullptr, m_data.plain, m_data.working, m_data.result, 7);
    }
    KxListCtrl& List() { return *m_dialog->ObsList(); }
    // Rows are looked up by key, so the tests do not depend on the order in which the list shows
    // them. A negative result means that the key is not listed.
    int ListRow(qsizetype key) { return List().SeekIndexOfKey(std::uint64_t(key)); }
    // Reads the displayed text, so the values are rounded to the shown decimals. Text that is not
    // a number becomes 0, which a comparison with an expected value near 0 would not notice.
    double Cell(qsizetype key, int column) { return List().GetItemText(ListRow(key), column).toDouble(); }
    double Field(unsigned id)
    {
        kxw::test::UiProbe ui(m_dialog);
        // Sigma fields carry a leading +/- that would make the conversion fail and return 0, so it
        // is removed first; coordinate fields pass through unchanged.
        return ui.text(int(id)).remove(QStringLiteral("+/-")).trimmed().toDouble();
    }

    kxsp::SinglePtFixture m_data;
    SinglePtHost m_view;
    SinglePtHost m_stack;
    KxSinglePtDialog* m_dialog = nullptr;
};
} // namespace kxsingleptdialogtest

using kxsingleptdialogtest::KxSinglePtDialogTest;
using SinglePtDlg = KxSinglePtDialog;

TEST_F(KxSinglePtDialogTest, EveryObservationIsListedWithMeasuredComputedAndDifference)
{
    // Opening is enough to get results: no button is pressed before the values below are read, so
    // the dialog must compute by itself.
    Open();
    kxw::test::UiProbe ui(m_dialog);
    EXPECT_EQ(m_dialog->GetWindowText(), QStringLiteral("Einzelpunkt N berechnen"));
    ASSERT_EQ(List().GetItemCount(), kxsp::kRows);
    struct Case
    {
        qsizetype key;
        const char* cells; ///< from, to and type
        double measured, computed, difference;
    };
    // singlept_oracle.py, "rows at the point"; directions with their lateral difference (m), as the dialog opens.
    const Case cases[] = {
        {kxsp::kDistA, "N|A|Strecke", 94.3438, 94.336333, 0.007467},
        {kxsp::kDistD, "N|D|Strecke", 187.4154, 186.817824, 0.597576},
        {kxsp::kDirB, "N|B|Richtung", 55.769927, 55.773755, -0.009392},
        {kxsp::kLevelledA, "A|N|DH (niv.)", 1.502, 1.5, 0.002},
        {kxsp::kHeightB, "B|N|DH (sonst.)", -0.53, -0.5, -0.03},
        {kxsp::kGnssNorth, "C|N|D-Hoch", 149.996, 150.007312, -0.011312},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        const int row = ListRow(c.key);
        ASSERT_GE(row, 0);
        const QStringList cells = QString::fromUtf8(c.cells).split(u'|');
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(List().GetItemText(row, column).trimmed(), cells[column]);
        // The tolerance allows for the rounding of the displayed text and is therefore wider than
        // in the tests of the calculation itself.
        EXPECT_NEAR(Cell(c.key, 3), c.measured, 1e-4);
        EXPECT_NEAR(Cell(c.key, 4), c.computed, 1e-4);
        EXPECT_NEAR(Cell(c.key, 5), c.difference, 1e-4);
        EXPECT_EQ(List().GetCheck(row), c.key == kxsp::kDistD ? 0 : 1) << "beyond 0.3 m: off from the start";
    }
    EXPECT_NEAR(Field(SinglePtDlg::kEast), kxsp::kAllOn.east, 1e-4);
    EXPECT_NEAR(Field(SinglePtDlg::kNorth), kxsp::kAllOn.north, 1e-4);
    EXPECT_NEAR(Field(SinglePtDlg::kHeight), kxsp::kHeight, 1e-4);
    EXPECT_NEAR(Field(SinglePtDlg::kSigmaEast), kxsp::kAllOn.sigmaEast, 1e-4);
    EXPECT_NEAR(Field(SinglePtDlg::kSigmaHeight), kxsp::kHeightSigma, 1e-4);
    EXPECT_TRUE(ui.text(SinglePtDlg::kSigmaNorth).startsWith(QStringLiteral("+/- ")));
    // Calculate and OK exclude each other: with current values there is nothing to compute and the
    // result may be accepted; after a tick change it is the other way round.
    EXPECT_FALSE(ui.enabled(SinglePtDlg::kCalculate));
    EXPECT_TRUE(ui.enabled(IDOK));
    EXPECT_EQ(m_dialog->IsDrawingOn(), 1);
}

TEST_F(KxSinglePtDialogTest, ATickChangeMakesTheValuesStaleUntilTheyAreRecomputed)
{
    Open();
    kxw::test::UiProbe ui(m_dialog);
    // N-C carries the 0.05 m blunder, so removing it moves the point measurably: east from
    // 1080.000467 to 1080.001510 and north by 7.6 mm, both well above the tolerance of 0.1 mm.
    List().SetCheck(ListRow(kxsp::kDistC), 0);
    EXPECT_TRUE(ui.enabled(SinglePtDlg::kCalculate));
    EXPECT_FALSE(ui.enabled(IDOK));
    EXPECT_EQ(m_dialog->IsDrawingOn(), 0);
    EXPECT_NEAR(Field(SinglePtDlg::kEast), kxsp::kAllOn.east, 1e-4) << "nothing computed yet";
    ui.click(SinglePtDlg::kCalculate);
    EXPECT_NEAR(Field(SinglePtDlg::kEast), kxsp::kWithoutDistC.east, 1e-4);
    EXPECT_NEAR(Field(SinglePtDlg::kNorth), kxsp::kWithoutDistC.north, 1e-4);
    EXPECT_NEAR(Field(SinglePtDlg::kSigmaEast), kxsp::kWithoutDistC.sigmaEast, 1e-4);
    // The recomputation must not reset the tick that caused it.
    EXPECT_EQ(List().GetCheck(ListRow(kxsp::kDistC)), 0);
    EXPECT_FALSE(ui.enabled(SinglePtDlg::kCalculate));
    EXPECT_TRUE(ui.enabled(IDOK));
    EXPECT_EQ(m_dialog->IsDrawingOn(), 1);
}

TEST_F(KxSinglePtDialogTest, ABaselinesComponentsFollowEachOther)
{
    Open();
    // Off is triggered by the middle component and on by the last one, so the coupling is tested
    // from different members of the baseline and in both directions.
    List().SetCheck(ListRow(kxsp::kGnssNorth), 0);
    for (qsizetype key : {qsizetype(kxsp::kGnssEast), qsizetype(kxsp::kGnssNorth), qsizetype(kxsp::kGnssHeight)})
        EXPECT_EQ(List().GetCheck(ListRow(key)), 0) << key;
    // The height difference from B is an observation of its own and must not follow the baseline.
    EXPECT_EQ(List().GetCheck(ListRow(kxsp::kHeightB)), 1);
    List().SetCheck(ListRow(kxsp::kGnssHeight), 1);
    for (qsizetype key : {qsizetype(kxsp::kGnssEast), qsizetype(kxsp::kGnssNorth), qsizetype(kxsp::kGnssHeight)})
        EXPECT_EQ(List().GetCheck(ListRow(key)), 1) << key;
}

TEST_F(KxSinglePtDialogTest, DirectionDifferencesInMetresAngleUnitsOrSeconds)
{
    Open();
    kxw::test::UiProbe ui(m_dialog);
    EXPECT_EQ(ui.check(SinglePtDlg::kLateral), 1);
    // The dialog opens with lateral differences in metres; one click turns to angle differences,
    // which the rest of this test relies on.
    ui.click(SinglePtDlg::kLateral);
    ASSERT_EQ(ui.check(SinglePtDlg::kLateral), 0);
    EXPECT_NEAR(Cell(kxsp::kDirA, 5), 0.004492, 2e-5) << "gon";
    EXPECT_NEAR(Cell(kxsp::kDistA, 5), 0.007467, 1e-4) << "distances stay in metres";

    // The setting belongs to the shared program object, so its value is kept and put back before
    // anything is compared; otherwise later tests would run with seconds. SetSetting takes the
    // value first and the index second.
    const int unit = app.GetSetting(45);
    app.SetSetting(1, 45);
    // The handler is called directly to rebuild the cells in the new unit. A click would also flip
    // the check box back to metres.
    m_dialog->OnLateralDeviation();
    const QString seconds = List().GetItemText(ListRow(kxsp::kDirA), 5).trimmed();
    app.SetSetting(unit, 45);
    EXPECT_EQ(seconds, KxSinglePtDialog::FormatSeconds(m_dialog->Calc().Rows().at(kxsp::kDirA).difference));
    // The quote stands for the decimal sign, so this prefix needs an angle setting with at least
    // five decimals; with fewer, the seconds are written as a whole number without a quote.
    EXPECT_TRUE(seconds.startsWith(QStringLiteral("14\""))) << seconds.toStdString(); // 0.004492 gon = 14.55''
}

TEST_F(KxSinglePtDialogTest, SecondsUseTheAngleDecimalsLessFourAndAQuoteAsDecimalSign)
{
    // One gon has 3240 seconds, so 0.001 gon is 3.24 seconds. Four angle decimals give 3, five
    // give 3"2 and six give 3"24; the expected text has no further digits, so it holds for up to
    // six.
    const int decimals = std::max(0, app.GetDecimals(3) - 4);
    const QString expected =
        decimals == 0 ? QStringLiteral("3") : QStringLiteral("3\"") + QStringLiteral("24").left(decimals);
    EXPECT_EQ(KxSinglePtDialog::FormatSeconds(0.001), expected);
    EXPECT_EQ(KxSinglePtDialog::FormatSeconds(-0.001).left(1), QStringLiteral("-"));
}

TEST_F(KxSinglePtDialogTest, OkWritesThePointsListAndHandsTheResultToTheOwner)
{
    Open();
    kxw::test::UiProbe ui(m_dialog);
    ui.click(IDOK);
    EXPECT_EQ(m_stack.ended, 1);
    double xyz[3];
    // Starts with a text so that the later check for an empty string proves that GetResult has
    // written to it.
    QString info = QStringLiteral("x");
    // The result is fetched after OK has ended the task, so the dialog must still exist at that
    // moment; it is deleted in TearDown.
    EXPECT_EQ(m_dialog->GetResult(xyz, &info), 7u);
    EXPECT_NEAR(xyz[0], kxsp::kAllOn.east, 1e-4);
    EXPECT_NEAR(xyz[1], kxsp::kAllOn.north, 1e-4);
    EXPECT_NEAR(xyz[2], kxsp::kHeight, 1e-6);
    EXPECT_TRUE(info.isEmpty()) << "no facade, no object information";
    const QString text = ListText();
    EXPECT_TRUE(text.contains(QStringLiteral("Anschluss"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("???")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("D-Höhe"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("quer [m]"))) << "differences in metres: Geo.CalcPointStack5";
}

TEST_F(KxSinglePtDialogTest, CancelHandsNoResult)
{
    Open();
    kxw::test::UiProbe ui(m_dialog);
    ui.click(IDCANCEL);
    EXPECT_EQ(m_stack.ended, 1);
    double xyz[3];
    // Zero means that no component is valid, so xyz must not be read. The object information is
    // optional here and passed as null.
    EXPECT_EQ(m_dialog->GetResult(xyz, nullptr), 0u);
    EXPECT_FALSE(ListText().contains(QStringLiteral("Anschluss")));
}

TEST_F(KxSinglePtDialogTest, DrawsTheRaysTheEllipseAndThePointOnlyWhileCurrent)
{
    Open();
    kxw::RecordingDC dc;
    m_dialog->Draw(&dc, 1.0, 1000.0, 1.0, 2100.0, 0x000000, 1.0);
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Text).size(), 1);
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Text).first().text, QStringLiteral("N"));
    ASSERT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Ellipse).size(), 1);
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Ellipse).first().brushColor, QColor(255, 0, 0));
    // At least eight of the lines belong to the ellipse outline; the lower bound leaves its exact
    // number of segments open.
    EXPECT_GE(dc.OpsOf(kxw::RecordingDC::Op::Line).size(), 4 + 8) << "four rays and the ellipse";
    // Clears the recording first, or the operations of the first drawing would hide that the
    // second one draws nothing.
    dc.Clear();
    List().SetCheck(ListRow(kxsp::kDistA), 0);
    m_dialog->Draw(&dc, 1.0, 1000.0, 1.0, 2100.0, 0x000000, 1.0);
    EXPECT_TRUE(dc.Ops().isEmpty()) << "stale values are not drawn";
}

TEST_F(KxSinglePtDialogTest, APositionOnlyDisablesTheHeightFieldsAndListsWithoutHeightValues)
{
    // The shared fixture contains heights, so this test brings its own tables for the position
    // alone, with 4 distances, 4 directions and 2 baseline components.
    kxsp::SinglePtFixture data(3);
    m_dialog = new KxSinglePtDialog(&m_view, &m_stack, nullptr, nullptr, data.points, QStringLiteral("N"), 0, nullptr,
                                    nullptr, data.plain, data.working, data.result, 3);
    kxw::test::UiProbe ui(m_dialog);
    EXPECT_FALSE(ui.enabled(SinglePtDlg::kHeight));
    EXPECT_FALSE(ui.enabled(SinglePtDlg::kSigmaHeight));
    EXPECT_TRUE(ui.enabled(SinglePtDlg::kEast));
    EXPECT_EQ(List().GetItemCount(), 10) << "distances, directions and two baseline components";
    ui.click(IDOK);
    double xyz[3];
    EXPECT_EQ(m_dialog->GetResult(xyz, nullptr), 3u);
    const QString text = ListText();
    EXPECT_TRUE(text.contains(QStringLiteral("D-Hoch"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("D-Höhe"))) << text.toStdString();
    // The dialog was given tables that are local to this test, so it is deleted while they still
    // exist. The pointer is then cleared, or TearDown would delete the dialog a second time.
    delete m_dialog;
    m_dialog = nullptr;
}
