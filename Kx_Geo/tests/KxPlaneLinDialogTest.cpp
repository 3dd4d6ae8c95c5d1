// KxPlaneLinDialog offscreen: a shifted plane met by lifted spatial lines where numpy's linear solve puts the points
// (data/objects3d/planelin_reference.py), lines meeting it only on their extension listed with LAMBDA beyond their
// ends, a line parallel to the plane shown "?" and counted by 24682; a row to store named "?" stops the take-over
// before any change (the point store's refusal); the stored points are one undo step; a changed tick needs a new computation.
// The point type kept as "CODE" types the stored points; the one chosen is kept only when the task stores.

#include "objects3d/ui/KxPlaneLinDialog.h"

#include "api/KxGeoO3Dline.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPointInfosDecision.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "KxO3DTaskTestLog.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "app/ui/KxCoreApp.h"
#include "tests/KxTestInstallation.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxplanelindialogtest
{
// Where a line meets the plane: u and v in the plane's own axes, the position in the project, and
// lambda, the distance along the line from its start.
struct Met
{
    const char* name;
    // The lift acts at right angles to the line, not straight up. Kurz falls with zenith 160 gon
    // from height 140, so its height is 140 + 0.2 * cos(60 gon) + 17.3197 * cos(160 gon), that is
    // 140 + 0.1176 - 14.0120 = 126.1056.
    double u, v, east, north, height, lambda;
};
// planelin_reference.py: the plane shifted 0.3 m, the lines lifted 0.2 m.
const Met kMet[] = {
    {"Steil", 54.882066226444621, -42.263835234869354, 4567113.9142299099, 5432165.1673831539, 101.57992227617768,
     64.915986868847028},
    {"Kurz", -11.102776176857866, 11.758587627121972, 4567094.695212448, 5432085.7851267168, 126.10558903084217,
     17.319744967427145},
};
// Coordinates near 4.5e6 m carry about 1e-9 m of rounding in each step.
constexpr double kPlace = 1e-7;

class KxPlaneLinDialogTest : public ::testing::Test
{
protected:
    // Builds one plane and three spatial lines, two that meet the plane on their extension and one
    // parallel to it, and opens the dialog last, because its rows are made from the lines present
    // at opening.
    void SetUp() override
    {
        m_host.Create(new QWidget);
        m_objects = KxO3Ddialog::GetObjects3D(m_project.get());
        ASSERT_NE(m_objects, nullptr);
        // The normal has bearing 75 and zenith 30 gon. Flach below runs level with bearing 375,
        // which is 300 gon away and so at right angles to the normal; no shift of the plane or
        // lift of the line makes them meet.
        Add(std::make_unique<KxO3Dplane>(
            QStringLiteral("2|Dach|4567100|5432100|120.5|75|30|0|-5|-2.5|5|-2.5|5|2.5|-5|2.5|0|0|"), nullptr));
        // After the position come bearing and zenith in gon, then the stretch along the line:
        // Steil runs from 0 to 12 m and Kurz from 0 to 3 m, both far short of the plane.
        Add(std::make_unique<KxO3Dline>(QStringLiteral("1|Steil|4567101.25|5432101.5|101.125|12.5|99.75|0|12|"),
                                        nullptr));
        Add(std::make_unique<KxO3Dline>(QStringLiteral("1|Kurz|4567090|5432095|140|170|160|0|3|"), nullptr));
        // Along the plane's u axis: parallel to it.
        Add(std::make_unique<KxO3Dline>(QStringLiteral("1|Flach|4567100|5432100|125|375|100|0|10|"), nullptr));
        // The index is asked for only now, since each line added is sorted in front of the plane
        // and moves it.
        m_dialog = std::make_unique<KxPlaneLinDialog>(*m_objects, &m_host, m_project.base(), PlaneIndex());
        m_dialog->SetFeedback(m_feedback);
        m_dialog->SetReports(&m_reports);
    }
    void TearDown() override
    {
        m_dialog.reset();
        QCoreApplication::processEvents();
    }
    /// The container keeps its objects by kind: the lines come first.
    std::int64_t PlaneIndex() const { return m_objects->GetObject3DIndex(QStringLiteral("Dach")); }
    void Add(std::unique_ptr<KxObject3D> object) { m_objects->ReplaceObject3D(-1, std::move(object), -1, 0); }
    void Type(unsigned id, const QString& text) { m_dialog->SetDlgItemText(int(id), text); }
    KxListCtrl& List() const { return *m_dialog->GetList(); }
    // Searches column 0, which holds the name of the line; column 1 holds the name of the point
    // and may be edited. Returns -1 when no row has the name.
    int RowOf(const char* line) const
    {
        for (int row = 0; row < List().GetItemCount(); ++row)
            if (List().GetItemText(row, 0) == QLatin1String(line)) return row;
        return -1;
    }
    // Types the two shifts of the reference values and computes. It checks nothing itself, because
    // the outcome depends on the ticks: with Flach ticked a message follows, without it none.
    void ComputeShifted()
    {
        Type(KxPlaneLinDialog::kPlaneShift, QStringLiteral("0.3"));
        Type(KxPlaneLinDialog::kLineShift, QStringLiteral("0.2"));
        m_dialog->OnCompute();
    }
    // Gives the values logged under the name in the order of the log, so a test can compare their
    // number as well as each value.
    QList<double> Listed(const QString& name) const { return kxo3dtasktest::Listed(m_reports, name); }
    std::int64_t PointIndex(const char* name) const { return kxo3dtasktest::PointIndex(*m_project, name); }

    KxTestProject m_project;
    KxTaskEndHost m_host;
    KxRecordingFeedback m_feedback;
    KxRecordingReports m_reports;
    KxObjects3DFacade* m_objects = nullptr;
    std::unique_ptr<KxPlaneLinDialog> m_dialog;
};

TEST_F(KxPlaneLinDialogTest, TheStarterOpensTheDialogOverTheProjectsSpatialLines)
{
    KxTaskCall call;
    call.function = QStringLiteral("RunIntersectPlaneDialog");
    call.project = m_project.base();
    call.view = &m_host;
    // The plane was added first but does not stand at index 0, so its index has to be looked up.
    call.index = PlaneIndex();
    std::unique_ptr<KxTaskDialog> started(m_objects->RunTask(call));
    EXPECT_TRUE(call.available);
    auto* dialog = dynamic_cast<KxPlaneLinDialog*>(started.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetDlgItemText(int(KxPlaneLinDialog::kPlaneName)), QStringLiteral("Dach"));
    ASSERT_EQ(dialog->GetList()->GetItemCount(), 3) << "one row per spatial line";
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(dialog->GetList()->GetCheck(row), 1);
        EXPECT_EQ(dialog->GetList()->GetItemText(row, 1), dialog->GetList()->GetItemText(row, 0))
            << "the point takes the line's name";
    }
}

TEST_F(KxPlaneLinDialogTest, LiftedLinesMeetTheShiftedPlaneAsNumpySolvesAndAParallelOneShowsAQuestionMark)
{
    ComputeShifted();
    // One line that misses the plane does not spoil the computation: the result counts as computed
    // and the other rows can be listed.
    EXPECT_EQ(m_dialog->IsComputed(), 1);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxPlaneLinDialog::kNotMet);
    EXPECT_EQ(m_feedback.Questions()[0].question.Formatted(), QStringLiteral("1 Raumgeraden konnten nicht mit der Ebene "
                                                                        "geschnitten werden."));
    EXPECT_EQ(List().GetItemText(RowOf("Flach"), 1), QStringLiteral("?"));
    // The row that failed also becomes the current one, so the user is led to it.
    EXPECT_EQ(List().GetCurSel(), RowOf("Flach"));

    m_dialog->OnResult();
    const QStringList& log = m_reports.log;
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), QStringLiteral("Load O3D.IntersectPlaneLine1 1"));
    EXPECT_EQ(Listed(QStringLiteral("PARAL")), QList<double>{0.3});
    EXPECT_EQ(Listed(QStringLiteral("SHIFT")), QList<double>{0.2});
    EXPECT_EQ(log.count(QStringLiteral("Load O3D.IntersectPlaneLine3 0")), 2) << "the parallel line is not listed";
    const QList<double> u = Listed(QStringLiteral("UVALUE")), v = Listed(QStringLiteral("VVALUE"));
    const QList<double> east = Listed(QStringLiteral("EAST")), north = Listed(QStringLiteral("NORTH"));
    const QList<double> height = Listed(QStringLiteral("HEIGHT")), lambda = Listed(QStringLiteral("LAMBDA"));
    const QList<double> length = Listed(QStringLiteral("LENGTH"));
    // The sizes are asserted before the loop, which reads these lists by index.
    ASSERT_EQ(u.size(), 2);
    ASSERT_EQ(length.size(), 2);
    // EAST, NORTH and HEIGHT follow the plane's own list row first.
    ASSERT_EQ(east.size(), 3);
    QStringList names;
    // The prefix "$PNAME=" has seven characters, so mid(7) leaves the bare point name.
    for (const QString& line : log)
        if (line.startsWith(QStringLiteral("$PNAME="))) names << line.mid(7);
    ASSERT_EQ(names.size(), 2);
    for (int row = 0; row < 2; ++row) {
        // The rows are matched by name and not by position, so the order of the list does not
        // matter. A name other than Steil is taken for Kurz, and the next check then fails if it
        // is neither.
        const int i = names[row] == QLatin1String(kMet[0].name) ? 0 : 1;
        EXPECT_EQ(names[row], QLatin1String(kMet[i].name));
        EXPECT_NEAR(u[row], kMet[i].u, 1e-8) << kMet[i].name;
        EXPECT_NEAR(v[row], kMet[i].v, 1e-8) << kMet[i].name;
        // The index is one higher because entry 0 is the plane's own position; u, v and lambda
        // have no such entry.
        EXPECT_NEAR(east[row + 1], kMet[i].east, kPlace) << kMet[i].name;
        EXPECT_NEAR(north[row + 1], kMet[i].north, kPlace) << kMet[i].name;
        EXPECT_NEAR(height[row + 1], kMet[i].height, kPlace) << kMet[i].name;
        EXPECT_NEAR(lambda[row], kMet[i].lambda, 1e-8) << kMet[i].name;
        // Steil is 12 m long and meets the plane at 64.9 m, Kurz is 3 m long and meets it at 17.3
        // m.
        EXPECT_GT(lambda[row], length[row]) << kMet[i].name << " meets the plane beyond its end";
    }
}

TEST_F(KxPlaneLinDialogTest, ARowNamedQuestionMarkStopsTheTakeOverAndTheRestIsOneUndoStep)
{
    const std::int64_t before = m_project->GetPointCount();
    ComputeShifted();
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    // As the user leaves the "?" of a failed row on a row that meets the plane.
    List().SetItemText(RowOf("Steil"), 1, QStringLiteral("?"));
    // Flach is named "?" as well, but it has no point to store. The refusal is about Steil, which
    // has one, and it comes before the first point is written, so Steil and Kurz are both missing
    // from the project.
    m_dialog->OnToProject();
    EXPECT_EQ(m_project->GetPointCount(), before) << "nothing stored while a row to store is named \"?\"";
    EXPECT_EQ(m_host.ended, 0);
    ASSERT_EQ(m_feedback.Questions().size(), 2);
    EXPECT_TRUE(m_feedback.Questions()[1].question.Formatted().startsWith(QStringLiteral("Der Punktname '?' ist ungültig.")))
        << qPrintable(m_feedback.Questions()[1].question.Formatted());

    List().SetItemText(RowOf("Steil"), 1, QStringLiteral("Steil"));
    // Without the tick Flach takes no part in the next computation, so its message does not come
    // again.
    List().SetCheck(RowOf("Flach"), 0);
    // Lets the dialog handle the changed tick before its state is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_dialog->IsComputed(), 0) << "a changed tick needs a new computation";
    // With the computation out of date, OnToProject leaves the project as it is, although the
    // names are valid again.
    m_dialog->OnToProject();
    EXPECT_EQ(m_project->GetPointCount(), before);
    m_dialog->OnCompute();
    EXPECT_EQ(m_feedback.Questions().size(), 2) << "every ticked line meets the plane";
    m_dialog->OnToProject();
    EXPECT_EQ(m_host.ended, 1);
    ASSERT_EQ(m_project->GetPointCount(), before + 2);
    for (const Met& met : kMet) {
        const std::int64_t index = PointIndex(met.name);
        ASSERT_GE(index, 0) << met.name;
        const KxPoint3D p = m_project->GetPoint3D(index);
        EXPECT_NEAR(p.x, met.east, kPlace) << met.name;
        EXPECT_NEAR(p.y, met.north, kPlace) << met.name;
        EXPECT_NEAR(p.z, met.height, kPlace) << met.name;
        // The three lowest bits must all be set; higher bits are ignored, so 7 and 15 both pass.
        EXPECT_EQ(m_project->GetPointValidity(index) & 7u, 7u);
    }
    // Both points go with a single Undo, so they were stored together.
    m_project.Undo();
    EXPECT_EQ(m_project->GetPointCount(), before);
}
TEST_F(KxPlaneLinDialogTest, AClickNearALineMakesItsRowCurrentAndAClickFarAwayIsUsedUpUnchanged)
{
    // The click lies 0.11 m beside the start of Kurz and so within the 0.5 m given as the search
    // distance.
    ASSERT_EQ(m_dialog->CatchCoords(4567090.1, 5432095.05, 0.5, 1), 1);
    EXPECT_EQ(List().GetCurSel(), RowOf("Kurz"));
    // More than 100 m from any of the lines: the dialog still reports the click as used and leaves
    // the current row alone.
    EXPECT_EQ(m_dialog->CatchCoords(4567300.0, 5432300.0, 0.5, 1), 1);
    EXPECT_EQ(List().GetCurSel(), RowOf("Kurz"));
    // This is exactly the start of Steil, so the position would match; the last argument alone
    // makes the dialog decline.
    EXPECT_EQ(m_dialog->CatchCoords(4567101.25, 5432101.5, 0.5, 2), 0) << "other flags are not this dialog's";
    EXPECT_EQ(m_dialog->CatchObj3D(PlaneIndex()), 0) << "the plane is no row";
}
/// The dialog in an installed program, whose user settings keep the dialogs' sections.
class KxPlaneLinDialogSettingsTest : public KxPlaneLinDialogTest
{
protected:
    // The program is installed before the base SetUp opens the dialog, because the dialog reads
    // its kept settings when it opens. The current folder is remembered first so that TearDown can
    // return to it.
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_folder = QDir::currentPath();
        m_main.Create(new QWidget);
        m_app.SetMainWnd(&m_main);
        ASSERT_FALSE(kxtest::InstallWithDataFolders(m_app, m_temp.path() + u'/').work.isEmpty());
        KxPlaneLinDialogTest::SetUp();
    }
    // The reverse of SetUp: the dialog closes while the program still exists, then the main window
    // is detached, since m_main is destroyed before m_app, and the old folder is current again
    // before m_temp removes the installation.
    void TearDown() override
    {
        KxPlaneLinDialogTest::TearDown();
        m_app.SetMainWnd(nullptr);
        QDir::setCurrent(m_folder);
    }
    /// The dialog opened again (the one before it gone first).
    void Reopen()
    {
        // Reset on its own, because assigning the new dialog directly would construct it while the
        // old one still existed.
        m_dialog.reset();
        m_dialog = std::make_unique<KxPlaneLinDialog>(*m_objects, &m_host, m_project.base(), PlaneIndex());
        m_dialog->SetFeedback(m_feedback);
        m_dialog->SetReports(&m_reports);
    }
    /// A point type "code" in the program's table.
    KxObjectType* MakeType(const char* code)
    {
        KxObjectTypes& types = *m_app.GetObjectTypes();
        // Gives null when the table refuses the type; the test asserts on that before it uses the
        // pointer.
        if (!types.AddObjectType(types.CreateNewObjectType(QString::fromLatin1(code)), 3)) return nullptr;
        return types.GetObjectType(QString::fromLatin1(code), 0, 1);
    }
    QString KeptCode()
    {
        // Stays empty when nothing is kept under the key, so a comparison with a code then fails.
        QString code;
        m_app.GetPersist()->LoadKey(1, QStringLiteral("PlaneLinDialog"), QStringLiteral("CODE"), &code);
        return code;
    }
    /// The list's columns widened by the factor, as the user drags them.
    void Widen(double factor) { List().SetTitle(QStringLiteral("Raumgerade         |Schnittpunkt    "), factor); }

    QTemporaryDir m_temp;
    QString m_folder;
    // A member of the derived fixture, so it is destroyed before m_dialog of the base; TearDown
    // has to close the dialog earlier.
    KxCoreApp m_app;
    kxw::Wnd m_main;
};

TEST_F(KxPlaneLinDialogSettingsTest, TheListsWidthFactorIsKeptOnlyWhenTheTaskStoresAndComesBackAtTheNextOpening)
{
    const double opened = List().GetFactor();
    EXPECT_NEAR(opened, 1.0, 0.02);
    Widen(2.2);
    m_dialog->OnCancel();
    Reopen();
    EXPECT_NEAR(List().GetFactor(), opened, 0.02) << "Cancel keeps nothing";
    Widen(1.7);
    // The factor the list really took is read back and compared later, instead of the 1.7 asked
    // for.
    const double widened = List().GetFactor();
    ASSERT_GT(widened, 1.5);
    List().SetCheck(RowOf("Flach"), 0);
    QCoreApplication::processEvents();
    ComputeShifted();
    m_dialog->OnToProject();
    // The task has ended twice: once by OnCancel and once by the successful take-over.
    ASSERT_EQ(m_host.ended, 2);
    Reopen();
    EXPECT_NEAR(List().GetFactor(), widened, 0.02) << "the next opening takes the factor the stored task had";
}
TEST_F(KxPlaneLinDialogSettingsTest, ThePointTypeKeptUnderCodeTypesTheStoredPointsAndIsKeptOnlyWhenTheTaskStores)
{
    KxObjectType* mast = MakeType("MAST");
    KxObjectType* vp = MakeType("VP");
    ASSERT_NE(mast, nullptr);
    ASSERT_NE(vp, nullptr);
    QString code = QStringLiteral("MAST");
    // Written to the same section and key that KeptCode reads, and before Reopen, since the dialog
    // opened in SetUp has already read its settings.
    ASSERT_EQ(m_app.GetPersist()->SaveKey(1, QStringLiteral("PlaneLinDialog"), QStringLiteral("CODE"), &code), 1);
    QString asked;
    // Answers the point type question by choosing vp and keeps its text for the check. Returning
    // false leaves other decisions unanswered here. It stays in force for both calls of
    // OnPointType.
    m_feedback.DecideWith([&](KxDecision& decision) {
        auto* choice = dynamic_cast<KxPointInfosDecision*>(&decision);
        if (!choice) return false;
        asked = choice->GetText();
        choice->type = vp;
        return true;
    });
    Reopen();
    EXPECT_EQ(m_dialog->GetPointType().pObjType, mast) << "the kept code opens as the point type";
    m_dialog->OnPointType();
    EXPECT_EQ(asked, QString::fromUtf8("Objektart für Schnittpunkte"));
    EXPECT_EQ(m_dialog->GetPointType().pObjType, vp);
    m_dialog->OnCancel();
    EXPECT_EQ(KeptCode(), QStringLiteral("MAST")) << "Cancel keeps nothing";

    // After the cancelled choice the dialog must start from MAST again, which shows that vp was
    // held just by the dialog that was closed.
    Reopen();
    EXPECT_EQ(m_dialog->GetPointType().pObjType, mast);
    // Chooses VP once more; this time the task goes on to store, so the choice reaches both the
    // points and the settings.
    m_dialog->OnPointType();
    List().SetCheck(RowOf("Flach"), 0);
    QCoreApplication::processEvents();
    ComputeShifted();
    m_dialog->OnToProject();
    ASSERT_EQ(m_host.ended, 2);
    for (const Met& met : kMet) {
        const std::int64_t index = PointIndex(met.name);
        ASSERT_GE(index, 0) << met.name;
        EXPECT_EQ(m_project->GetPointObjInfo(index).pObjType, vp) << met.name << " has the type chosen";
    }
    EXPECT_EQ(KeptCode(), QStringLiteral("VP"));
    Reopen();
    EXPECT_EQ(m_dialog->GetPointType().pObjType, vp) << "the next opening starts with the type stored last";
}
} // namespace kxplanelindialogtest
