// KxGpsToUtmDialog offscreen in an ETRS89 / UTM 32 project: the GNSS stations N1 (baselines to N2, N3, N4) and M1
// (to M2) at PROJ's positions (tests/data/gps/toutm/toutm_points.txt) make two networks; the project holds N1 and N2
// with position and height (N2 5 cm east of PROJ's), N3 and M1 with a position only. The drop-down list names the
// networks, the list shows each network's points with their residuals, the fit texts follow the control points;
// "Übernehmen" warns about the networks lacking control points, stores nothing on "&Verwerfen", and on "&Akzeptieren"
// stores the new points in one undo group that one undo takes back, keeping the points within 0.1 m; the close button
// leaves the project and the baselines untouched; the view's display comes back; a picked point selects its row; the
// drawing.

#include "gps/ui/KxGpsToUtmDialog.h"

#include "KxObsListFiles.h"
#include "KxUtmTestDatum.h"
#include "api/KxProject.h"
#include "app/KxReportWindowLink.h"
#include "ctrltrans/ui/KxTrans1dDialog.h"
#include "ctrltrans/ui/KxTrans2dDialog.h"
#include "facade/KxGeoFacade.h"
#include "gps/KxGpsData.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>

namespace kxgpstoutmdialogtest
{
// Drives the dialog through a UI probe on a test project and compares what it shows, stores and
// draws with positions read from a data file. Each grid point carries the same place twice: east,
// north and height feed the project's points, and the geocentric coordinates feed the baselines,
// so the expected result of a fit is known beforehand. The fixture fills the project in SetUp; a
// test adds its stations, then opens the dialog, which takes its networks from them. Answers to
// questions are queued before the click that raises them, and pending events are processed before
// the outcome is checked.
constexpr double kZoneEast = 32000000.0;

struct GridPoint
{
    double east, north, height;
    std::array<double, 3> xyz;
};

// A file that cannot be opened gives an empty map, which the size check in SetUp turns into a
// failure. Blank lines are skipped through their empty name.
std::map<QString, GridPoint> ReadGridPoints()
{
    std::map<QString, GridPoint> points;
    QFile file(kxtest::DataPath(QStringLiteral("gps/toutm/toutm_points.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return points;
    QTextStream in(&file);
    // The first line holds no point and is passed over.
    in.readLine();
    while (!in.atEnd()) {
        QString name;
        GridPoint p{};
        in >> name >> p.east >> p.north >> p.height >> p.xyz[0] >> p.xyz[1] >> p.xyz[2];
        // The file's east values lack the zone number. With it, 499000 becomes 32499000, the form
        // the project and the dialog use.
        p.east += kZoneEast;
        if (!name.isEmpty()) points[name] = p;
    }
    return points;
}

/// Counts the list reports shown instead of showing them.
class ShownLists : public KxReportWindowLink
{
public:
    // The one call that is counted; the other overrides do nothing, so no report window opens
    // during a test.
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

// Fixture that owns the dialog: Open creates it and TearDown deletes it, also after the task has
// ended. A test that opens a second one must delete the first itself.
class KxGpsToUtmDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        // Installed ahead of the assertions, so that TearDown has the previous link to put back
        // even when one of them ends SetUp early.
        m_previousLink = KxReportWindowLink::Install(&m_shown);
        ASSERT_EQ(SetUtmTestDatum(*m_project->GetOrMakeDatum()), 1);
        m_grid = ReadGridPoints();
        // N1 to N4, M1 and M2. The lookups with at() further down throw if a name is missing.
        ASSERT_EQ(m_grid.size(), 6u);
        // Validity 7 means position and height, 3 position only. N4 and M2 are left out on
        // purpose: they are the points the dialog has to add.
        AddPoint("N1", 7);
        // 5 cm is enough to show in the residuals, yet within the 0.1 m up to which a project
        // point is kept.
        AddPoint("N2", 7, 0.05);
        AddPoint("N3", 3);
        AddPoint("M1", 3);
        m_project.CountStorePoints();
        m_host.Create(new QWidget);
    }
    void TearDown() override
    {
        // The dialog goes first, while the counting link is still installed and the project still
        // exists. Deleting a null pointer is harmless for tests that stopped before Open.
        delete m_dialog;
        QCoreApplication::processEvents();
        KxReportWindowLink::Install(m_previousLink);
        KxObsListFiles::TearDown();
    }
    void AddPoint(const char* name, std::uint32_t validity, double eastOffset = 0)
    {
        // Must stay a named variable: the call below gets a pointer into its characters.
        const QString n = QString::fromLatin1(name);
        const kxgpstoutmdialogtest::GridPoint& p = m_grid.at(n);
        int mode = 0;
        // Bit 4 of the validity stands for the height; without it 0.0 is passed, so no real height
        // slips in.
        m_project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(n.utf16()), validity,
                                             p.east + eastOffset, p.north, validity & 4 ? p.height : 0.0, nullptr,
                                             nullptr, -1, &mode, 1);
    }
    void AddStation(const char* name, std::initializer_list<const char*> rovers)
    {
        KxGpsData* data = m_geo.GetGpsData(1);
        KxGpsStationRecord r;
        r.name = QString::fromLatin1(name);
        const std::array<double, 3>& from = m_grid.at(r.name).xyz;
        r.flags = kxGpsVector;
        // The station takes its geocentric position from the file, the same values the vectors
        // below are measured from.
        r.x = from[0], r.y = from[1], r.z = from[2];
        KxGpsStation station(data->GetPoints(), r);
        for (const char* rover : rovers) {
            KxGpsTarget t;
            t.name = QString::fromLatin1(rover);
            t.flags = kxGpsVector | kxGpsSigmas;
            for (int k = 0; k < 3; ++k) {
                // Rover minus station. Both ends come from the same file, so the baselines agree
                // with the grid positions apart from rounding, and 3 mm is a plausible sigma for
                // them.
                t.d[k] = m_grid.at(t.name).xyz[k] - from[k];
                t.s[k] = 0.003;
            }
            station.AppendTarget(t);
        }
        data->ReplaceStation(-1, station, -1, false);
        // Clears the mark left by the set-up, so that a later GetModified tells what the dialog
        // did.
        m_geo.SetModified(0);
    }
    void AddNets()
    {
        AddStation("N1", {"N2", "N3", "N4"});
        AddStation("M1", {"M2"});
    }
    void Open() { m_dialog = new KxGpsToUtmDialog(&m_host, m_project.base(), m_geo, {}, &m_feedback); }
    KxListCtrl& List() const { return *m_dialog->GetList(); }
    // Trimmed, so that a cell holding blanks counts as empty in the residual checks.
    QString Cell(int row, int column) const { return List().GetItemText(row, column).trimmed(); }
    /// The project's points as "name x y z validity" lines.
    QStringList ProjectPoints() const
    {
        QStringList lines;
        KxPointArray& store = *m_project->GetPointArray();
        for (std::int64_t i = 0; i < store.GetCount(); ++i) {
            double x = 0, y = 0, z = 0;
            const std::uint32_t v = store.GetPoint(i, &x, &y, &z);
            // Entries with validity 0 hold no point and are left out. Four decimals make two lists
            // equal when the coordinates agree to 0.1 mm, and the mask keeps the three coordinate
            // bits.
            if (v)
                lines << kxw::Format(QStringLiteral("%s %.4f %.4f %.4f %d"), store.GetName(i).trimmed(), x, y, z,
                                     int(v & 7));
        }
        return lines;
    }
    /// The baselines as their file holds them, without the header's time of writing (two calls a minute apart
    /// differ in it).
    QStringList BaselineLines()
    {
        QStringList lines = m_geo.GetGpsData(1)->FormatLines(KxFeedback::Silent());
        lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("! Folgende Daten wurden")); });
        return lines;
    }

    KxTestProject m_project;
    // Declared after the project because its initializer dereferences it; it is also destroyed
    // before it.
    KxGeoFacade m_geo{*m_project};
    KxRecordingFeedback m_feedback;
    KxTaskEndHost m_host;
    ShownLists m_shown;
    KxReportWindowLink* m_previousLink = nullptr;
    std::map<QString, GridPoint> m_grid;
    KxGpsToUtmDialog* m_dialog = nullptr;
};
} // namespace kxgpstoutmdialogtest
using kxgpstoutmdialogtest::KxGpsToUtmDialogTest;

TEST_F(KxGpsToUtmDialogTest, ShowsEachNetworkWithItsPointsResidualsAndFits)
{
    AddNets();
    // Set before Open, which remembers the display. With all five switched on, the test sees both
    // the four the dialog turns off and the one it leaves alone.
    m_geo.SetViewShow({1, 1, 1, 1, 1}, 0);
    Open();
    KxObsViewOptions::Flags shown{};
    EXPECT_EQ(m_geo.GetViewShow(shown), 1) << "as observed while the task runs";
    EXPECT_EQ(shown, (KxObsViewOptions::Flags{0, 0, 0, 0, 1})) << "the GNSS vectors as they were";
    kxw::test::UiProbe d(m_dialog);
    EXPECT_EQ(d.caption(), QStringLiteral("GNSS Basislinien ins Landessystem"));
    EXPECT_EQ(d.comboItems(KxGpsToUtmDialog::kNetwork), (QStringList{"Teilnetz 1", "Teilnetz 2"}));
    EXPECT_EQ(d.comboSel(KxGpsToUtmDialog::kNetwork), 0);
    ASSERT_NE(m_dialog->GetList(), nullptr);
    ASSERT_EQ(List().GetItemCount(), 4);
    const QStringList names{"N1", "N2", "N3", "N4"};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Cell(row, 0), names[row]);
        const kxgpstoutmdialogtest::GridPoint& p = m_grid.at(names[row]);
        // The network build's refinement already leans on the project's points (N2 lies 5 cm off).
        EXPECT_NEAR(Cell(row, 1).toDouble(), p.east, 0.06) << "before the fit";
        EXPECT_NEAR(Cell(row, 2).toDouble(), p.north, 0.002);
        // N1, N2 and N3 are in the project and have a position residual; N4 in row 3 has nothing
        // to compare with.
        EXPECT_EQ(Cell(row, 4).isEmpty(), row == 3) << "dR against the project point";
        // N3 in row 2 has a position but no height, so its dZ stays empty like that of N4.
        EXPECT_EQ(Cell(row, 6).isEmpty(), row >= 2) << "dZ only with a project height";
        // Keys count through all networks, not per list: the first takes 0 to 3, so M2 in row 1 of
        // the second has key 5.
        EXPECT_EQ(List().GetKey(row), std::uint64_t(row));
    }
    EXPECT_EQ(d.text(KxGpsToUtmDialog::kHzFitText), QStringLiteral("Automatisch"));
    EXPECT_EQ(d.text(KxGpsToUtmDialog::kVtFitText), QStringLiteral("Automatisch"));

    d.select(KxGpsToUtmDialog::kNetwork, 1);
    // Network numbers start at 1 while the drop-down list starts at 0.
    ASSERT_EQ(m_dialog->SelectedNetwork(), 2);
    ASSERT_EQ(List().GetItemCount(), 2);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("M1"));
    EXPECT_EQ(Cell(1, 0), QStringLiteral("M2"));
    EXPECT_EQ(List().GetKey(1), std::uint64_t(5));
    // M1 is this network's single control point and has no height. One position allows a shift but
    // no rotation or scale, and the height fit has nothing to work with, so its text is empty and
    // the button for the position fit is disabled.
    EXPECT_EQ(d.text(KxGpsToUtmDialog::kHzFitText), QStringLiteral("Parallelverschiebung"));
    EXPECT_EQ(d.text(KxGpsToUtmDialog::kVtFitText), QString());
    EXPECT_FALSE(d.enabled(KxGpsToUtmDialog::kHzFit));

    d.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_geo.GetViewShow(shown), 0) << "the display comes back";
    EXPECT_EQ(shown, (KxObsViewOptions::Flags{1, 1, 1, 1, 1}));
}

TEST_F(KxGpsToUtmDialogTest, OneNetworkIsTheWholeNetwork)
{
    // Three baselines from one station join four points into one network, which gets a name of its
    // own instead of a number.
    AddStation("N1", {"N2", "N3", "N4"});
    Open();
    kxw::test::UiProbe d(m_dialog);
    EXPECT_EQ(d.comboItems(KxGpsToUtmDialog::kNetwork), QStringList{"Gesamtnetz"});
    EXPECT_EQ(List().GetItemCount(), 4);
}

TEST_F(KxGpsToUtmDialogTest, WithoutBaselinesThereIsNoNetworkAndNothingToStore)
{
    Open();
    kxw::test::UiProbe d(m_dialog);
    EXPECT_TRUE(d.comboItems(KxGpsToUtmDialog::kNetwork).isEmpty());
    EXPECT_EQ(List().GetItemCount(), 0);
    const QStringList before = ProjectPoints();
    // No answer is queued here: with no network the button ends the task directly and leaves the
    // points as they were.
    d.click(IDOK);
    QCoreApplication::processEvents();
    EXPECT_EQ(ProjectPoints(), before);
    EXPECT_EQ(m_host.ended, 1);
}

TEST_F(KxGpsToUtmDialogTest, DiscardingTheWarningKeepsTheDialogOpenAndStoresNothing)
{
    AddNets();
    Open();
    const QStringList before = ProjectPoints();
    // Queued before the click, since the question is answered while the click is being handled.
    m_feedback.AnswerNext(-2); // "&Verwerfen"
    kxw::test::UiProbe d(m_dialog);
    d.click(IDOK);
    QCoreApplication::processEvents();
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    const KxQuestion& q = m_feedback.Questions()[0].question;
    EXPECT_EQ(q.module, QStringLiteral("GpsDlgs"));
    EXPECT_EQ(q.helpId, 21580u);
    EXPECT_EQ(q.picture, 1095u);
    // Two messages with a blank line between them, then the button texts after bars. Both counts
    // are 1: the second network has one position and no height, while the first has three
    // positions and two heights.
    EXPECT_EQ(q.Formatted(), kxw::Format(kxw::LoadString(21589), std::int64_t(1)) + QStringLiteral("\n\n") +
                                 kxw::Format(kxw::LoadString(21590), std::int64_t(1)) +
                                 QStringLiteral("|&Akzeptieren|&Verwerfen"));
    EXPECT_EQ(ProjectPoints(), before);
    EXPECT_EQ(m_host.ended, 0) << "still open";
}

TEST_F(KxGpsToUtmDialogTest, AcceptingStoresTheNewPointsInOneUndoGroup)
{
    AddNets();
    // Taken before Open, so the comparison at the end covers everything the dialog does.
    const QStringList baselines = BaselineLines();
    Open();
    const QStringList before = ProjectPoints();
    m_feedback.AnswerNext(1); // "&Akzeptieren"
    kxw::test::UiProbe d(m_dialog);
    d.click(IDOK);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_host.ended, 1);
    const QStringList after = ProjectPoints();
    ASSERT_EQ(after.size(), before.size() + 2) << after.join(u'\n').toStdString();
    // The points within 0.1 m of the project's keep their coordinates (those without a height gain it); N4 and M2
    // are new, near PROJ's positions.
    for (const QString& line : before) {
        // Compares name, x and y only, because N3 and M1 go from validity 3 to 7 and gain a
        // height. The blank at the end keeps a longer number from matching.
        const QString position = line.section(u' ', 0, 2) + u' ';
        EXPECT_EQ(after.filter(position).size(), 1) << line.toStdString();
        EXPECT_TRUE(after.filter(position).value(0).endsWith(QStringLiteral(" 7"))) << line.toStdString();
    }
    for (const char* name : {"N4", "M2"}) {
        SCOPED_TRACE(name);
        // Anchored at the line start and closed by a blank, so the name matches as a whole. A
        // missing point yields one empty field and fails the size check instead of being indexed.
        const QStringList line =
            after.filter(QRegularExpression(QStringLiteral("^%1 ").arg(name))).value(0).split(u' ');
        ASSERT_EQ(line.size(), 5);
        const kxgpstoutmdialogtest::GridPoint& p = m_grid.at(QString::fromLatin1(name));
        EXPECT_NEAR(line[1].toDouble(), p.east, 0.01);
        EXPECT_NEAR(line[2].toDouble(), p.north, 0.01);
        EXPECT_EQ(line[4], QStringLiteral("7"));
    }
    EXPECT_EQ(BaselineLines(), baselines);
    const QString text = ListText();
    EXPECT_EQ(text.count(QStringLiteral("GNSS Basislinien ins Landessystem")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Eingepasste Punkte im Landessystem"))) << text.toStdString();
    // The new-point list names the new points and those that gain a height, not N1 and N2 (within 0.1 m).
    const QString listed = text.section(QStringLiteral("Neue und geänderte Punkte"), 1);
    ASSERT_FALSE(listed.isEmpty()) << text.toStdString();
    for (const char* name : {"N4", "M2", "N3", "M1"})
        EXPECT_TRUE(listed.contains(QStringLiteral("\n  %1  ").arg(name))) << name;
    for (const char* name : {"N1", "N2"})
        EXPECT_FALSE(listed.contains(QStringLiteral("\n  %1  ").arg(name))) << name;
    m_project.Undo();
    EXPECT_EQ(ProjectPoints(), before) << "one undo takes the whole result back";
}

TEST_F(KxGpsToUtmDialogTest, ClosingLeavesProjectAndBaselinesUntouched)
{
    AddNets();
    const QStringList baselines = BaselineLines();
    const QStringList before = ProjectPoints();
    Open();
    kxw::test::UiProbe d(m_dialog);
    // Shows the result list without storing anything; the counting link records the call.
    d.click(KxGpsToUtmDialog::kResult);
    EXPECT_EQ(m_shown.shown, 1);
    d.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_EQ(ProjectPoints(), before);
    EXPECT_EQ(BaselineLines(), baselines);
    // Means something because AddStation cleared the mark after adding the baselines.
    EXPECT_EQ(m_geo.GetModified(), 0);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
    EXPECT_FALSE(ListText().contains(QStringLiteral("Landessystem"))) << "the temporary lists are dropped";
}

TEST_F(KxGpsToUtmDialogTest, APickedPointSelectsItsRowInTheChosenNetwork)
{
    AddNets();
    Open();
    // CatchPoint takes an index into the project's points, not a row, so the dialog has to find
    // the row itself.
    const auto index = [&](const char* name) { return m_project->GetPointIndex(QString::fromLatin1(name), nullptr); };
    ASSERT_GE(index("N2"), 0);
    EXPECT_EQ(m_dialog->CatchPoint(index("N2")), 1);
    EXPECT_EQ(List().GetCurSel(), 1);
    // M1 belongs to the second network while the first is chosen: the pick is refused and the row
    // selected before stays.
    EXPECT_EQ(m_dialog->CatchPoint(index("M1")), 0) << "another network";
    EXPECT_EQ(List().GetCurSel(), 1);
}

TEST_F(KxGpsToUtmDialogTest, DrawsTheChosenNetworkWithItsBaselines)
{
    AddNets();
    Open();
    kxw::RecordingDC dc;
    m_dialog->Draw(&dc, 0.1, 32499000.0, 0.1, 5711000.0, 0x0000ff, 1.0);
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Line).size(), 3) << "N1 to N2, N3, N4";
    // Row 0 is selected on opening, so N1 is drawn once with the others and once more as the
    // selection: 4 + 1 ellipses, and its name again at the end of the texts.
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Ellipse).size(), 5) << "four points, the selected one again";
    QStringList texts;
    for (const kxw::RecordingDC::Op& op : dc.OpsOf(kxw::RecordingDC::Op::Text))
        texts << op.text;
    EXPECT_EQ(texts, (QStringList{"N1", "N2", "N3", "N4", "N1"}));
}

TEST_F(KxGpsToUtmDialogTest, TheFitDialogsReplaceTheFitOnlyWhenConfirmed)
{
    struct Case
    {
        int button, fitText;
        unsigned dialog;
        int answer;
        const char* text;
    };
    // Both buttons are tried with cancel and with OK. The cancelled cases show that opening a fit
    // dialog alone changes nothing.
    const Case cases[] = {
        {KxGpsToUtmDialog::kHzFit, KxGpsToUtmDialog::kHzFitText, KxTrans2dDialog::kTemplate, IDCANCEL, "Automatisch"},
        {KxGpsToUtmDialog::kHzFit, KxGpsToUtmDialog::kHzFitText, KxTrans2dDialog::kTemplate, IDOK, "Helmert 2D"},
        {KxGpsToUtmDialog::kVtFit, KxGpsToUtmDialog::kVtFitText, KxTrans1dDialog::kTemplate, IDCANCEL, "Automatisch"},
        {KxGpsToUtmDialog::kVtFit, KxGpsToUtmDialog::kVtFitText, KxTrans1dDialog::kTemplate, IDOK, "Höheneinpassung"},
    };
    AddNets();
    const QStringList before = ProjectPoints();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new dialog for each case, so that a fit confirmed in one does not carry over into the
        // next. The baselines stay in the project and are added once.
        delete m_dialog;
        Open();
        kxw::test::UiProbe d(m_dialog);
        // The first network has enough control points for both fits, unlike the second, whose
        // button is disabled.
        ASSERT_TRUE(d.enabled(c.button));
        int shown = 0;
        kxw::test::ModalDriver modal;
        // Registered before the click, because the fit dialog is modal and the click returns only
        // after it has closed.
        modal.onModal(c.dialog, [&](kxw::test::UiProbe& fit) {
            ++shown;
            if (c.answer == IDOK)
                fit.click(IDOK);
            else
                fit.close();
        });
        d.click(c.button);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(d.text(c.fitText), QString::fromUtf8(c.text));
        // An automatic fit has kind 1, so two of them add up to 2. Confirming one dialog turns its
        // kind into 2, and 2 + 1 = 3 holds whichever of the two it was.
        EXPECT_EQ(m_dialog->GetTransfer()->GetNetwork(1).hzKind + m_dialog->GetTransfer()->GetNetwork(1).vtKind,
                  c.answer == IDOK ? 3u : 2u)
            << "the confirmed kind 2 beside the other automatic fit";
        EXPECT_EQ(ProjectPoints(), before) << "the fit dialogs only review";
    }
}
