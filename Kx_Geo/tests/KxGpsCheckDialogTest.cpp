// KxGpsCheckDialog offscreen on the net of KxGpsCheckTestNet.h in an ETRS89 / UTM 32 project that holds P1 (position
// and height) and P2 (position only): the misclosure rows, the view's observation display switched and restored, the
// position the build stores marking the GNSS data modified while the baselines stay, the report written once however
// often it is asked for and kept only then, picking a baseline in the plan and its drawing.

#include "gps/ui/KxGpsCheckDialog.h"

#include "KxGpsCheckTestNet.h"
#include "KxObsListFiles.h"
#include "KxUtmTestDatum.h"
#include "api/KxProject.h"
#include "app/KxReportWindowLink.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

// The tests stand in their fixture's namespace, where the network fixture's names are pulled in: at file scope
// they would be ambiguous beside another test file's in the same unity batch.
namespace kxgpscheckdialogtest
{
using namespace kxgpschecktest;

/// Counts the list reports shown instead of showing them.
class ShownReports : public KxReportWindowLink
{
public:
    // A call here is the one trace this link keeps; the other overrides do nothing, so shown stays
    // 0 in a test that never asks for the report.
    void ShowListReport(KxReports&) override { ++shown; }
    void ShowErrorReport(KxReports&, int) override {}
    void ShowErrText(KxReports&) override {}
    void ShowErrMessage(KxReports&, const QString&) override {}
    void WriteOnView(KxReports&, const QString&, int) override {}
    void MarkListWindow(KxReports&) override {}
    void RemarkListWindow(KxReports&) override {}
    std::int64_t ListWindowLines(const KxReports&) override { return 0; }
    void ErrorLine(KxReports&, const QString&, int) override {}
    void ErrorBlockEnd(KxReports&) override {}
    void SetStatusText(kxw::Wnd*, const QString&) override {}
    void DestroyView(KxReportView*) override {}

    int shown = 0;
};

class KxGpsCheckDialogTest : public KxObsListFiles
{
protected:
    // The order matters. The link is swapped before any dialog exists, and the oracle is read
    // before AddPoint, which looks its point up with at() and would throw on a missing name.
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        m_previousLink = KxReportWindowLink::Install(&m_shown);
        SetUtmTestDatum(*m_project->GetOrMakeDatum());
        m_oracle = ReadOraclePoints();
        // ReadOraclePoints returns an empty map when its data file cannot be opened; stopping here
        // reports that as a plain size mismatch.
        ASSERT_EQ(m_oracle.size(), 4u);
        // Validity 7 contains the bit 4 that AddPoint tests, so P1 gets its height; 3 lacks it, so
        // P2 is stored with 0.0 in the height argument.
        AddPoint("P1", 7);
        AddPoint("P2", 3);
        m_host.Create(new QWidget);
    }
    // The dialog goes first, while the host, the facade and the feedback it was given still live.
    // The old link must be back before the fixture dies, because m_shown is a member of it. A test
    // that never opened the dialog deletes a null pointer, which does nothing.
    void TearDown() override
    {
        delete m_dialog;
        QCoreApplication::processEvents();
        KxReportWindowLink::Install(m_previousLink);
        KxObsListFiles::TearDown();
    }
    void AddPoint(const char* name, std::uint32_t validity)
    {
        const QString n = QString::fromLatin1(name);
        const OraclePoint& p = m_oracle.at(n);
        int mode = 0;
        m_project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(n.utf16()), validity, p.east + kZone,
                                             p.north, validity & 4 ? p.height : 0.0, nullptr, nullptr, -1, &mode, 1);
    }
    // Clearing the modified flag last lets a test attribute a later 1 to the dialog and not to
    // this setup.
    void AddNet()
    {
        KxGpsData* data = m_geo.GetGpsData(1);
        for (const KxGpsStation& s : NetStations(m_oracle, data->GetPoints()))
            data->ReplaceStation(-1, s, -1, false);
        m_geo.SetModified(0);
    }
    // Call it after the net is in place: the tests find the rows filled as soon as the constructor
    // returns. TearDown owns the deletion, so open one dialog per test.
    void Open() { m_dialog = new KxGpsCheckDialog(&m_host, m_project.base(), m_geo, {}, &m_feedback); }
    KxListCtrl& List() const { return *m_dialog->GetList(); }
    // Cells are trimmed, so column padding plays no part in comparisons. Empty cells stay visible
    // as adjacent bars: three empty misclosures between R and 10.000 give "R||||10.000".
    QString Row(int row) const
    {
        QStringList columns;
        for (int column = 0; column < 8; ++column)
            columns << List().GetItemText(row, column).trimmed();
        return columns.join(u'|');
    }
    /// The device point of a plan position as the view maps it.
    static QPoint Device(double x, double y, double scale, double orgX, double orgY)
    {
        // Adding 0.5 before the cut to int rounds a non-negative offset: 1236 m at scale 0.1 gives
        // 123.6 + 0.5, so 124. North is subtracted from the origin because device y grows
        // downwards.
        return QPoint(int((x - orgX) * scale + 0.5), int((orgY - y) * scale + 0.5));
    }

    KxTestProject m_project;
    // Built from the project, so it must stay declared after m_project; members are destroyed in
    // reverse order, the facade before its project.
    KxGeoFacade m_geo{*m_project};
    KxRecordingFeedback m_feedback;
    KxTaskEndHost m_host;
    ShownReports m_shown;
    KxReportWindowLink* m_previousLink = nullptr;
    std::map<QString, OraclePoint> m_oracle;
    KxGpsCheckDialog* m_dialog = nullptr;
};

TEST_F(KxGpsCheckDialogTest, ListsEveryBaselineAndClosingRestoresTheViewAndKeepsTheBaselines)
{
    AddNet();
    // Held by value: the dialog works on the live list, and a reference would compare that list
    // with itself.
    const QList<KxGpsStation> before = m_geo.GetGpsData()->GetStations();
    // Flags and mode both differ from what the dialog sets, so the later checks can tell switching
    // from restoring.
    m_geo.SetViewShow({1, 1, 1, 1, 0}, 0);
    Open();
    KxObsViewOptions::Flags shown{};
    EXPECT_EQ(m_geo.GetViewShow(shown), 1) << "as observed while the task runs";
    EXPECT_EQ(shown, (KxObsViewOptions::Flags{0, 0, 0, 0, 0})) << "the GNSS vectors as they were";

    ASSERT_NE(m_dialog->GetList(), nullptr);
    ASSERT_EQ(List().GetItemCount(), 7);
    // The misclosure has the opposite sign of the error put into the baseline, here turned into
    // east, north, up and rounded: 0.009782 shows as 0.010. The last three columns are the
    // observed vector.
    EXPECT_EQ(Row(3), QStringLiteral("P2|P3|0.010|-0.004|-0.022|-811.386|-938.832|736.362"));
    EXPECT_EQ(Row(4).section(u'|', 0, 4), QStringLiteral("P2|P4|-0.151|0.319|-0.126"));
    EXPECT_EQ(Row(6), QStringLiteral("Q|R||||10.000|-20.000|5.000")) << "no network position";
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(List().GetKey(row), std::uint64_t(row));
    EXPECT_EQ(List().GetCurSel(), 0);
    // The build stored the position of station P2 (from its project point): the data are modified, the baselines
    // are not.
    EXPECT_EQ(m_geo.GetModified(), 1);
    // Index 1 is P2, which NetStations creates without a stored position.
    EXPECT_TRUE(m_geo.GetGpsData()->GetStation(1)->IsKnown());
    const QList<KxGpsStation>& after = m_geo.GetGpsData()->GetStations();
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype s = 0; s < after.size(); ++s)
        EXPECT_EQ(after[s].GetTargets(), before[s].GetTargets()) << s;

    m_dialog->Close();
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_EQ(m_geo.GetViewShow(shown), 0);
    EXPECT_EQ(shown, (KxObsViewOptions::Flags{1, 1, 1, 1, 0}));
    EXPECT_EQ(m_shown.shown, 0);
    EXPECT_EQ(ListText(), QStringLiteral("\n")) << "without the report the list file stays as it was";
    EXPECT_TRUE(m_feedback.Messages().isEmpty()) << m_feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxGpsCheckDialogTest, TheReportPressedTwiceIsWrittenOnceShownTwiceAndKept)
{
    AddNet();
    Open();
    kxw::test::UiProbe ui(m_dialog);
    ui.click(KxGpsCheckDialog::kReport);
    EXPECT_TRUE(m_dialog->IsReportMade());
    ui.click(KxGpsCheckDialog::kReport);
    // Shown twice but written once: the counter covers the showing, the heading counts below cover
    // the writing.
    EXPECT_EQ(m_shown.shown, 2);
    ui.click(IDCANCEL);
    EXPECT_EQ(m_host.ended, 1);
    const QString text = ListText();
    for (const char* head :
         {"Prüfung der GNSS-Basislinien am WGS-Netz", "Aufbau des WGS-Netzes aus GNSS-Basislinien",
          "Punkte des WGS-Netzes", "Widersprüche der GNSS-Basislinien gegen das WGS-Netz [m]", "Referenzpunkt P2"})
        EXPECT_EQ(text.count(QString::fromUtf8(head)), 1) << head << "\n" << text.toStdString();
    // These three remarks come from P2 to P4, whose sigmas are 0; with a sigma of 0 even a tiny
    // misclosure gets four question marks.
    EXPECT_TRUE(text.contains(QStringLiteral("????  ????  ????")));
}

TEST_F(KxGpsCheckDialogTest, AClickNearABaselineSelectsItsRowAndTheDrawingHighlightsIt)
{
    AddNet();
    Open();
    const OraclePoint& p2 = m_oracle.at(QStringLiteral("P2"));
    const OraclePoint& p3 = m_oracle.at(QStringLiteral("P3"));
    // The middle of P2 to P3, the baseline with key 3. The list opens with row 0 selected, so a
    // successful pick has to move the selection.
    const double midX = (p2.east + p3.east) / 2 + kZone, midY = (p2.north + p3.north) / 2;
    EXPECT_EQ(m_dialog->CatchCoords(midX + 0.3, midY, 1.0, 0), 0) << "only a left button down picks";
    EXPECT_EQ(m_dialog->CatchCoords(midX + 50.0, midY, 1.0, 1), 0) << "too far from every baseline";
    const int draws = m_host.draws;
    ASSERT_EQ(m_dialog->CatchCoords(midX + 0.3, midY, 1.0, 1), 1);
    // Compared by key and not by row index, so the check does not depend on where the row stands
    // in the list.
    EXPECT_EQ(List().GetKey(List().GetCurSel()), 3u);
    EXPECT_GT(m_host.draws, draws);

    kxw::RecordingDC dc;
    const double scale = 0.1, orgX = kZone + 499000.0, orgY = 5702000.0;
    const std::uint32_t colour = 0x0000ff;
    m_dialog->Draw(&dc, scale, orgX, scale, orgY, colour, 1.0);
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Ellipse).size(), 4) << "P1 .. P4; Q and R have no position";
    QStringList names;
    for (const kxw::RecordingDC::Op& op : dc.OpsOf(kxw::RecordingDC::Op::Text))
        names << op.text;
    EXPECT_EQ(names, (QStringList{"P1", "P2", "P3", "P4"}));
    const QList<kxw::RecordingDC::Op> lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    // Seven baselines less Q to R leaves six. The selected one is among these six, not an extra
    // line on top of them.
    ASSERT_EQ(lines.size(), 6) << "every baseline between two drawn points";
    EXPECT_EQ(lines.last().from, Device(p2.east + kZone, p2.north, scale, orgX, orgY));
    EXPECT_EQ(lines.last().to, Device(p3.east + kZone, p3.north, scale, orgX, orgY));
    const auto same = [&](const kxw::RecordingDC::Op& op) {
        return op.from == lines.last().from && op.to == lines.last().to;
    };
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), same), 1) << "the selected baseline is drawn once, last";
}

TEST_F(KxGpsCheckDialogTest, WithoutANetworkTheListStaysEmptyAndNothingIsDrawn)
{
    KxGpsData* data = m_geo.GetGpsData(1);
    // P1 and P2 are still in the project, but no GNSS station or target bears their names, so
    // nothing gives Q or R a position.
    KxGpsStation q(data->GetPoints(), KxGpsStationRecord{QStringLiteral("Q"), QString(), 0, 0, 0, 0});
    KxGpsTarget t;
    t.name = QStringLiteral("R");
    t.flags = kxGpsVector;
    t.d[0] = 10.0;
    q.AppendTarget(t);
    data->ReplaceStation(-1, q, -1, false);
    m_geo.SetModified(0);
    Open();
    ASSERT_NE(m_dialog->GetList(), nullptr);
    EXPECT_EQ(List().GetItemCount(), 0);
    kxw::RecordingDC dc;
    m_dialog->Draw(&dc, 1.0, 0.0, 1.0, 0.0, 0, 1.0);
    EXPECT_TRUE(dc.Ops().isEmpty());
    EXPECT_EQ(m_dialog->CatchCoords(0, 0, 1e9, 1), 0);
    // Without a network no station position was stored, so the flag cleared before opening stays
    // 0.
    EXPECT_EQ(m_geo.GetModified(), 0);
}
} // namespace kxgpscheckdialogtest
