// KxPlaneObsDialog offscreen, started as the geodetic part starts it: the station choice (none serves: 21257 and no
// dialog; two: the choice "Wahl des Standpunktes", cancelled: no dialog); one row per zenith target, ticked when it
// has a direction; the rays meet the shifted plane where numpy's linear solve puts them, with and without the
// correction z' = arccos(cos z + d^2 / (2 D R) (1 - k)) (data/objects3d/planeobs_reference.py), k = 1 giving RCORR 0,
// a ray along the plane counted by 24682; a row named "?" stops the take-over before any change; the stored points
// are one undo step; the list goes through the program's report writer without complaint; the view's observation
// display is given back at the end.

#include "objects3d/ui/KxPlaneObsDialog.h"

#include "KxObsListFiles.h"
#include "KxSightTargets.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/ui/KxSelectDialog.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxObjects3DFacade.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"
#include "objects/KxObjectType.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxDC.h"
#include "platform/KxIds.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <memory>

namespace kxplaneobsdialogtest
{
// planeobs_reference.py, the plane shifted 0.25 m: the first and the corrected intersection, then the values of
// the corrected ray's list row.
struct Ray
{
    // The target name as OracleStation gives it; the take-over stores the intersection under the
    // same name.
    const char* name;
    // East, north and height where the ray with the measured zenith angle meets the plane; the
    // pass without the correction is checked against these.
    double first[3];
    // The place after the correction. The height is the station height plus ih - th plus rise plus
    // hcorr; for Z1 250 - 0.25 + 3.086126 + 0.000664 = 252.836790.
    double east, north, height, u, v;
    // zenith2 is the measured zenith angle plus rcorr plus kcorr, in gon: for Z1 98 - 0.00049068 +
    // 0.00006379 = 97.99957311. For Z1 and Z2 kcorr is -k times rcorr; for k = 1 both are 0. rise
    // belongs to the first intersection, and dist3d is reckoned from the station's own height,
    // without ih.
    double zenith2, rcorr, kcorr, rise, hcorr, dist2d, dist3d;
};
// In the order of the station's targets, because the test compares the i-th list value with the
// i-th entry. Z4 and N1 have no entry, since neither yields an intersection.
const Ray kRays[] = {
    {"Z1", {1037.5803254583736, 2090.7269314106984, 252.83612602464444}, 1037.5803866680096, 2090.7270791838318,
     252.83679020426746, -2.5258688503435067, 0.80054807021705177, 97.999573109977277, -0.00049067818703806237,
     6.3788164314948116e-05, 3.0861260246444431, 0.00066417962301557054, 98.202282862194238, 98.243247798560887},
    {"Z2", {1052.9987587223939, 2086.4861138417255, 255.88221277945334}, 1052.9988508593178, 2086.4862641955206,
     255.88292699020857, 13.448445891183397, 3.9332414227548025, 96.499559171060938, -0.00050669992995689501,
     6.5870990894396352e-05, 5.5822127794533287, 0.00071421075523403488, 101.43348602362829, 101.60394144361585},
    {"Z3", {1029.9292930974598, 2092.112892661024, 248.47850791187045}, 1029.9292930974598, 2092.112892661024,
     248.47850791187045, -10.230731162501378, -3.6815756574135499, 101, 0, 0, -1.5214920881295484, 0,
     96.853226996806811, 96.865177013564747},
};
// In gon. R1 lies at bearing 0 (400) and is read 385, R2 at 100 and is read 85, so both give 15. A
// plain 15 here would be 5e-9 off and fail the test's tolerance of 1e-9.
constexpr double kOrientation = 14.999999994692168;
constexpr double kPlace = 1e-9;

using kxsighttargets::Direction;
using kxsighttargets::Zenith;
} // namespace kxplaneobsdialogtest

// Sets up a project with the wall and two possible stations and opens the dialog through the
// facade's task call instead of building it directly. Observations must be added before the
// opening, because the station is chosen during it.
class KxPlaneObsDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        host.Create(new QWidget);
        // Validity 7 marks a point with position and height, 3 one with position alone. S1 and S3
        // need the height to serve as stations; R1 and R2 are sighted for the orientation and can
        // do without.
        Add("S1", 1000.0, 2000.0, 250.0, 7);
        Add("S3", 1100.0, 2200.0, 260.0, 7);
        Add("R1", 1000.0, 2300.0, 0.0, 3);
        Add("R2", 1300.0, 2000.0, 0.0, 3);
        objects = KxO3Ddialog::GetObjects3D(project.get());
        ASSERT_NE(objects, nullptr);
        // Start looks the plane up by the name Wand, so the name here and there must agree.
        objects->ReplaceObject3D(
            -1,
            std::make_unique<KxO3Dplane>(
                QStringLiteral("2|Wand|1040|2090|252|220|85|0|-20|-10|20|-10|20|10|-20|10|0|0|"), nullptr),
            -1, 0);
        obs = geo.GetObsData(1);
        ASSERT_NE(obs, nullptr);
        // The corrected reference values depend on R. Another radius would show up as puzzling
        // differences in the rays, so the test stops here instead.
        ASSERT_DOUBLE_EQ(geo.GetEarthRadius(), 6371000.0) << "the radius of the oracle";
    }
    void TearDown() override
    {
        // The dialog goes while the view, the feedback and the project it was given still exist,
        // and queued events are run before the base cleans up.
        dialog.reset();
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    void Add(const char* name, double x, double y, double z, std::uint32_t validity)
    {
        kxsighttargets::AddPoint(*project, name, x, y, z, validity);
    }
    void Station(const char* name, QList<KxObsTarget> targets)
    {
        kxsighttargets::AddStation(*obs, name, std::move(targets));
    }
    /// S1 of the oracle, oriented 15 gon by R1 and R2: three rays that meet the wall, a level one along it and a
    /// zenith angle without direction.
    void OracleStation()
    {
        using namespace kxplaneobsdialogtest;
        // The direction 0.0 is a filler: clearing the flag below turns this into a target without
        // direction.
        KxObsTarget level = Zenith("N1", 0.0, 99.0, 1.5, 1.5, 0.13);
        level.flags &= ~kxObsDirection;
        // The bearing of a ray is its direction plus 15 gon: Z1 10 + 15 = 25, Z2 35, Z3 20, Z4
        // 120. Z4 is level at zenith 100 and runs parallel to the wall, so it has no intersection.
        // The numbers after the zenith angle are ih, th and k.
        Station("S1", {Direction("R1", 385.0), Zenith("Z1", 10.0, 98.0, 1.55, 1.80, 0.13), Direction("R2", 85.0),
                       Zenith("Z2", 20.0, 96.5, 1.60, 1.30, 0.13), Zenith("Z3", 5.0, 101.0, 1.5, 1.5, 1.0),
                       Zenith("Z4", 105.0, 100.0, 1.5, 1.5, 0.13), level});
    }
    /// What the starter of the geodetic part gives for the plane.
    KxTaskDialog* Start()
    {
        KxTaskCall call;
        call.function = QStringLiteral("RunIntersectPlaneDialog");
        call.project = project.base();
        call.view = &host;
        call.index = objects->GetObject3DIndex(QStringLiteral("Wand"));
        call.feedback = &feedback;
        // nullptr when no dialog came about; otherwise the caller takes the dialog over. The task
        // counts as available even when no station serves or the choice is cancelled.
        KxTaskDialog* started = geo.RunTask(call);
        EXPECT_TRUE(call.available);
        return started;
    }
    /// The dialog on S1.
    void Open()
    {
        // Adds the station anew on each call, so a test that opens repeatedly adds it once itself
        // and then calls OpenAgain.
        OracleStation();
        OpenAgain();
    }
    void OpenAgain()
    {
        // Start runs before reset releases the old dialog, so on a second opening both exist for a
        // moment.
        dialog.reset(dynamic_cast<KxPlaneObsDialog*>(Start()));
        ASSERT_NE(dialog, nullptr);
        dialog->SetFeedback(feedback);
    }
    KxListCtrl& List() const { return *dialog->GetList(); }
    // The first row whose first column holds the text, or -1. The list itself is read, so a row
    // renamed by a test is found under its new text.
    int RowOf(const char* target) const
    {
        for (int row = 0; row < List().GetItemCount(); ++row)
            if (List().GetItemText(row, 0) == QLatin1String(target)) return row;
        return -1;
    }
    void Compute(bool correction)
    {
        // The reference was solved for a plane shifted by 0.25 m, so the shift has to be entered
        // before computing.
        dialog->SetDlgItemText(int(KxPlaneObsDialog::kPlaneShift), QStringLiteral("0.25"));
        dialog->CheckDlgButton(int(KxPlaneObsDialog::kCorrection), correction ? 1 : 0);
        dialog->OnCompute();
    }
    QList<double> Listed(const KxRecordingReports& reports, const char* key) const
    {
        QList<double> values;
        // The equals sign belongs to the prefix so that a key such as ZENITH does not also gather
        // ZENITH2. The values keep the order of the log.
        const QString prefix = QString::fromLatin1(key) + u'=';
        for (const QString& line : reports.log)
            if (line.startsWith(prefix)) values << line.mid(prefix.size()).toDouble();
        return values;
    }
    std::int64_t PointIndex(const char* name) const
    {
        return project->GetPointIndex(QString::fromLatin1(name), nullptr);
    }

    KxTestProject project;
    KxGeoFacade geo{*project};
    KxRecordingFeedback feedback;
    // Counts the ended dialogs over the whole test, so it goes on rising when a test opens a
    // second one.
    KxTaskEndHost host;
    KxObjects3DFacade* objects = nullptr;
    KxObsData* obs = nullptr;
    // Declared last and so destroyed first, should TearDown not have released it already.
    std::unique_ptr<KxPlaneObsDialog> dialog;
};

TEST_F(KxPlaneObsDialogTest, WithoutAServingStationTheUserIsToldAndNoDialogOpens)
{
    using namespace kxplaneobsdialogtest;
    // Oriented, but no zenith angle; and zenith angles from a point without height.
    Station("S1", {Direction("R1", 385.0), Direction("R2", 85.0)});
    // Validity 3 is what rules S5 out; it has the directions and the zenith angle that a serving
    // station needs.
    Add("S5", 1010.0, 2010.0, 0.0, 3);
    Station("S5", {Direction("R1", 385.0), Direction("R2", 85.0), Zenith("Z1", 10.0, 98.0, 1.5, 1.5, 0.13)});
    EXPECT_EQ(Start(), nullptr);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& told = feedback.Questions()[0].question;
    EXPECT_EQ(told.textId, KxPlaneObsDialog::kNoStation);
    EXPECT_EQ(told.module, QStringLiteral("Geo"));
    EXPECT_EQ(told.picture, 1105u);
    EXPECT_EQ(told.helpId, 24690u);
    EXPECT_TRUE(told.Formatted().startsWith(QStringLiteral("Es wurden keine Standpunkte mit folgenden Eigenschaften")));
}

TEST_F(KxPlaneObsDialogTest, OfTwoServingStationsTheUserChoosesOneAndCancellingOpensNothing)
{
    using namespace kxplaneobsdialogtest;
    OracleStation();
    // S3 is oriented with 0: R1 lies 100 m west and 100 m north of it, bearing 350 gon, R2 200 m
    // east and 200 m south, bearing 150, both equal to the readings.
    Station("S3", {Direction("R1", 350.0), Direction("R2", 150.0), Zenith("Y1", 231.0, 100.0, 1.5, 1.5, 0.13)});
    kxw::test::ModalDriver modal;
    QString caption;
    int rows = 0;
    unsigned helpId = 0;
    // The two handlers answer the choice in turn: the first Start meets the one that takes a row,
    // the second the one that cancels.
    modal.onModal(KxSelectDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        caption = ui.caption();
        auto& select = *dynamic_cast<KxSelectDialog*>(ui.dialog());
        rows = select.GetItemCount();
        helpId = select.GetHelpID();
        // Row 1 is the second station, S3. Its single zenith target Y1 tells it from S1, which
        // would fill five rows.
        select.GetCheckListCtrl()->SetCurSel(1);
        ui.click(IDOK);
    });
    modal.onModal(KxSelectDialog::kTemplateId, [](kxw::test::UiProbe& ui) { ui.click(IDCANCEL); });
    dialog.reset(dynamic_cast<KxPlaneObsDialog*>(Start()));
    EXPECT_EQ(caption, QStringLiteral("Wahl des Standpunktes"));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(helpId, 24690u);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(List().GetItemCount(), 1) << "the rows of the chosen station";
    EXPECT_EQ(List().GetItemText(0, 0), QStringLiteral("Y1"));
    dialog.reset();
    EXPECT_EQ(Start(), nullptr) << "cancelled";
    EXPECT_TRUE(feedback.Questions().empty());
}

TEST_F(KxPlaneObsDialogTest, TheRowsAreTheZenithTargetsAndTheViewShowsOnlyTheRaysUntilTheEnd)
{
    // Set before the opening, since that is when the dialog puts its own flags in place. The
    // pattern differs from the dialog's in the first three flags, so a display not given back
    // would be noticed.
    KxObsViewOptions::Flags before{1, 1, 1, 0, 1};
    geo.SetViewShow(before, 0);
    Open();
    const char* const names[] = {"Z1", "Z2", "Z3", "Z4", "N1"};
    ASSERT_EQ(List().GetItemCount(), 5);
    // The rows keep the order of the station's targets; R1 and R2 are missing because they carry
    // no zenith angle.
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(List().GetItemText(row, 0), QLatin1String(names[row]));
        EXPECT_EQ(List().GetCheck(row), row < 4 ? 1 : 0) << names[row] << ": ticked when it has a direction";
    }
    EXPECT_EQ(List().GetItemText(RowOf("Z1"), 3), QStringLiteral("-0.2500")) << "ih - th";
    EXPECT_EQ(List().GetItemText(RowOf("N1"), 1), QString()) << "no direction";
    EXPECT_EQ(dialog->IsDlgButtonChecked(int(KxPlaneObsDialog::kCorrection)), 1);
    KxObsViewOptions::Flags shown{};
    // The return value is 1 while the dialog holds the display and the 0 set above again
    // afterwards.
    EXPECT_EQ(geo.GetViewShow(shown), 1);
    EXPECT_EQ(shown, (KxObsViewOptions::Flags{0, 0, 0, 0, 1}));
    // The display comes back with the end itself: the dialog object still exists when the flags
    // are compared.
    dialog->OnCancel();
    EXPECT_EQ(host.ended, 1);
    EXPECT_EQ(geo.GetViewShow(shown), 0);
    EXPECT_EQ(shown, before);
}

TEST_F(KxPlaneObsDialogTest, TheRaysMeetTheShiftedPlaneAsNumpySolvesWithAndWithoutTheCorrection)
{
    using namespace kxplaneobsdialogtest;
    OracleStation();
    // The station is added once and serves both passes. Their order matters for the count of ended
    // dialogs below: the corrected pass ends the first, the plain one the second.
    for (const bool correction : {true, false}) {
        SCOPED_TRACE(correction ? "corrected" : "plain");
        // The questions pile up over both passes, so each pass counts from here.
        const qsizetype asked = feedback.Questions().size();
        OpenAgain();
        KxRecordingReports reports;
        dialog->SetReports(&reports);
        Compute(correction);
        // Z4 has no intersection, yet the computation counts as done and the other three rays can
        // be taken over.
        EXPECT_EQ(dialog->IsComputed(), 1);
        ASSERT_EQ(feedback.Questions().size(), asked + 1) << "the ray along the plane";
        EXPECT_EQ(feedback.Questions().last().question.textId, KxPlaneObsDialog::kNotMet);
        EXPECT_EQ(feedback.Questions().last().question.Formatted(),
                  QStringLiteral("1 Raumgeraden konnten nicht mit der Ebene geschnitten werden."));
        const std::int64_t before = project->GetPointCount();
        dialog->OnToProject();
        EXPECT_EQ(host.ended, correction ? 1 : 2);
        EXPECT_EQ(reports.log.first(), QStringLiteral("Load O3D.IntersectPlaneObs1 1"));
        EXPECT_EQ(Listed(reports, "PARAL"), QList<double>{0.25});
        EXPECT_EQ(reports.log.count(QStringLiteral("Load O3D.IntersectPlaneObs3 0")), 3);
        EXPECT_EQ(Listed(reports, "ORIENT").size(), 1);
        EXPECT_NEAR(Listed(reports, "ORIENT").value(0), kOrientation, 1e-9);
        // EAST, NORTH and HEIGHT of the plane and the station come first.
        const QList<double> east = Listed(reports, "EAST"), north = Listed(reports, "NORTH");
        const QList<double> height = Listed(reports, "HEIGHT"), zenith2 = Listed(reports, "ZENITH2");
        const QList<double> rcorr = Listed(reports, "RCORR"), kcorr = Listed(reports, "KCORR");
        const QList<double> hcorr = Listed(reports, "HCORR"), rise = Listed(reports, "RISE");
        const QList<double> dist2d = Listed(reports, "DIST2D"), dist3d = Listed(reports, "DIST3D");
        // One for the plane, one for the station and three for the rays, which is why the rays
        // start at index 2.
        ASSERT_EQ(east.size(), 5);
        ASSERT_EQ(zenith2.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const Ray& ray = kRays[i];
            SCOPED_TRACE(ray.name);
            const double expected[3] = {correction ? ray.east : ray.first[0], correction ? ray.north : ray.first[1],
                                        correction ? ray.height : ray.first[2]};
            EXPECT_NEAR(east[i + 2], expected[0], kPlace);
            EXPECT_NEAR(north[i + 2], expected[1], kPlace);
            EXPECT_NEAR(height[i + 2], expected[2], kPlace);
            // Checked before the branch because the value is the same with and without the
            // correction.
            EXPECT_NEAR(rise[i], ray.rise, kPlace);
            if (!correction) {
                EXPECT_EQ(zenith2[i], i == 0 ? 98.0 : i == 1 ? 96.5 : 101.0);
                EXPECT_EQ(rcorr[i], 0.0);
                EXPECT_EQ(hcorr[i], 0.0);
                continue;
            }
            EXPECT_NEAR(zenith2[i], ray.zenith2, 1e-9);
            EXPECT_NEAR(rcorr[i], ray.rcorr, 1e-9);
            EXPECT_NEAR(kcorr[i], ray.kcorr, 1e-9);
            EXPECT_NEAR(hcorr[i], ray.hcorr, kPlace);
            EXPECT_NEAR(dist2d[i], ray.dist2d, kPlace);
            EXPECT_NEAR(dist3d[i], ray.dist3d, kPlace);
        }
        // Zero in both passes: in the corrected one because 1 - k vanishes, in the plain one
        // because nothing is corrected.
        EXPECT_EQ(rcorr[2], 0.0) << "k = 1";
        ASSERT_EQ(project->GetPointCount(), before + 3);
        for (const Ray& ray : kRays) {
            const std::int64_t index = PointIndex(ray.name);
            ASSERT_GE(index, 0) << ray.name;
            const KxPoint3D p = project->GetPoint3D(index);
            EXPECT_NEAR(p.x, correction ? ray.east : ray.first[0], kPlace) << ray.name;
            EXPECT_NEAR(p.y, correction ? ray.north : ray.first[1], kPlace) << ray.name;
            EXPECT_NEAR(p.z, correction ? ray.height : ray.first[2], kPlace) << ray.name;
            EXPECT_EQ(project->GetPointValidity(index) & 7u, 7u);
        }
        // One call must take back three points. It also frees their names, so the plain pass
        // stores into the same state as the corrected one.
        project.Undo();
        EXPECT_EQ(project->GetPointCount(), before) << "one undo step";
    }
}

TEST_F(KxPlaneObsDialogTest, ARowNamedQuestionMarkIsRefusedAndNothingIsStored)
{
    Open();
    KxRecordingReports reports;
    dialog->SetReports(&reports);
    Compute(true);
    ASSERT_EQ(dialog->IsComputed(), 1);
    const std::int64_t before = project->GetPointCount();
    // Renamed after the computation, in the list alone. The computation stays valid, so the
    // take-over gets as far as checking the names.
    List().SetItemText(RowOf("Z2"), 0, QStringLiteral("?"));
    dialog->OnToProject();
    EXPECT_EQ(project->GetPointCount(), before);
    EXPECT_EQ(host.ended, 0);
    // The first question is the count of rays not met, for Z4; the refusal is the second.
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_TRUE(feedback.Questions()[1].question.Formatted().startsWith(QStringLiteral("Der Punktname '?' ist ungültig.")));
    EXPECT_EQ(List().GetCurSel(), RowOf("?"));
    EXPECT_TRUE(reports.log.filter(QStringLiteral("Output")).isEmpty()) << "no list either";

    // The row is found under its new text from now on. Unticking it takes it out of the take-over
    // and so out of the name check.
    List().SetCheck(RowOf("?"), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->IsComputed(), 0) << "a changed tick needs a new computation";
    dialog->OnToProject();
    EXPECT_EQ(project->GetPointCount(), before);
    // With that row left out, Z1 and Z3 remain to be stored, hence before + 2.
    dialog->OnCompute();
    dialog->OnToProject();
    EXPECT_EQ(host.ended, 1);
    EXPECT_EQ(project->GetPointCount(), before + 2);
    EXPECT_LT(PointIndex("?"), 0);
}

TEST_F(KxPlaneObsDialogTest, TheListGoesThroughTheProgramsReportWriterWithoutComplaint)
{
    Open();
    Compute(true);
    // No recorder is set in this test, so the list goes to the real writer and ListText reads the
    // outcome.
    dialog->OnToProject();
    EXPECT_EQ(host.ended, 1);
    const QString text = ListText();
    EXPECT_TRUE(text.contains(QStringLiteral("Ebene mit Zielstrahlen schneiden"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Standpunkt S1"))) << text.toStdString();
    // The corrected east 1037.580387 rounds to 1037.5804, the uncorrected 1037.580325 to
    // 1037.5803, so four decimals tell them apart.
    EXPECT_TRUE(text.contains(QStringLiteral("1037.5804"))) << "the corrected point of Z1";
}

TEST_F(KxPlaneObsDialogTest, AClickNearARayMakesItsRowCurrent)
{
    Open();
    // 60 m along the ray of Z2 (bearing 35 gon), 0.3 m beside it.
    const double b = 35.0 * M_PI / 200.0;
    // (sin b, cos b) points along the bearing and (cos b, -sin b) to its right, so the 0.3 m move
    // the click sideways, to about 1031.61, 2051.00.
    const double x = 1000.0 + 60.0 * std::sin(b) + 0.3 * std::cos(b), y = 2000.0 + 60.0 * std::cos(b) - 0.3 * std::sin(b);
    // The 0.3 m are within the 0.5 given here, while the ray of Z1, 10 gon away, passes more than
    // 9 m off.
    EXPECT_EQ(dialog->CatchCoords(x, y, 0.5, 1), 1);
    EXPECT_EQ(List().GetCurSel(), RowOf("Z2"));
    // Bearing 150 gon, where no ray runs. The click still counts as handled, and the current row
    // stays instead of being cleared.
    EXPECT_EQ(dialog->CatchCoords(1000.0 + 60.0, 2000.0 - 60.0, 0.5, 1), 1);
    EXPECT_EQ(List().GetCurSel(), RowOf("Z2")) << "far from every ray";
    EXPECT_EQ(dialog->CatchCoords(x, y, 0.5, 2), 0);
}

TEST_F(KxPlaneObsDialogTest, ThePreviewDrawsTheTickedAndTheCurrentRaysUpToThePlane)
{
    Open();
    // East 950 .. 1150, north 1950 .. 2150 at two pixels per metre.
    const auto draw = [this]() {
        // 200 m at two pixels per metre fill the 400 pixels. The ground must be white, because
        // inked takes a pixel of another colour as drawn.
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        kxw::DC dc(&painter);
        dialog->Draw(&dc, 2.0, 950.0, 2.0, 2150.0, 0x0000ff, 1.0);
        painter.end();
        return image;
    };
    // Whether something is drawn within a pixel of the plan position `along` metres on the bearing from S1.
    const auto inked = [](const QImage& image, double along, double bearing) {
        const double b = bearing * M_PI / 200.0;
        // For 50 m at 25 gon: (1000 + 19.13 - 950) * 2 = 138.27, pixel 138; the row is (150 -
        // 46.19) * 2 = 207.61, pixel 208, counted down from north 2150.
        const int x = int((1000.0 + along * std::sin(b) - 950.0) * 2.0 + 0.5);
        const int y = int((2150.0 - 2000.0 - along * std::cos(b)) * 2.0 + 0.5);
        // The neighbouring pixels make up for rounding. The place asked for must lie inside the
        // image, as those below do.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.pixel(x + dx, y + dy) != qRgb(255, 255, 255)) return true;
        return false;
    };
    const QImage opened = draw();
    // Z1 leaves at 25 gon and meets the wall after about 98 m; the ray along the wall (Z4) has no end to draw.
    EXPECT_TRUE(inked(opened, 50.0, 25.0));
    EXPECT_FALSE(inked(opened, 120.0, 25.0)) << "the ray ends at the plane";
    EXPECT_FALSE(inked(opened, 50.0, 120.0));
    List().SetCheck(RowOf("Z1"), 0);
    // Another row has to become current as well, since a current ray is drawn even when unticked.
    List().SetCurSel(RowOf("Z2"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(inked(draw(), 50.0, 25.0)) << "neither ticked nor current";
    // Computed: the intersections are marked and labelled where the rays end.
    const QImage before = draw();
    // The image to compare with was drawn after the changes above, so the computation alone
    // accounts for a difference.
    dialog->OnCompute();
    ASSERT_EQ(dialog->IsComputed(), 1);
    EXPECT_NE(draw(), before);
}
