// The foot points of dropped points: names from the mask ("X-*" names the foot of point 17 "X-17", a plain name
// counted up), the four height choices with their validity, the messages of too long and of constant names, and
// the modal dialog "Fußpunkte speichern" storing its points in one undo step.

#include "axistasks/ui/KxAddPointsDialog.h"

#include "KxAxisListFixture.h"
#include "KxAxisTaskChainSettings.h"
#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "axistasks/KxFootPoints.h"
#include "framework/KxUndoMemory.h"
#include "framework/ui/KxWinApp.h"
#include "geometry/KxPoint3D.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace kxaddpointsdialogtest
{
/// A straight east from (0, 0), stations 0..100, with a grade of 2 % from height 100.
class Feet : public ::testing::Test
{
protected:
    // The gradient rises from 100 to 102 over stations 0 to 100, so the axis height is 100 + 0.02
    // * station: 100.6 at point 17 and 100.8 at point 18.
    void SetUp() override
    {
        KxDtmRegisterResources();
        axis.AddVtElement(100.0, 102.0, 0.0, 100.0, 0.0, 0.0);
        // 17 with a height at station 30, 4 m right; 18 without at station 40, 3 m left.
        Add("17", 30.0, -4.0, 99.0, 7);
        Add("18", 40.0, 3.0, 0.0, 3);
    }
    // Puts the point into the project and appends its index and its station to two parallel
    // arrays; entry i of one belongs to entry i of the other. The station is simply x, because the
    // axis runs east from the origin. Validity 3 means a position alone, 7 a position with height.
    void Add(const char* name, double x, double y, double z, std::uint32_t validity)
    {
        const std::u16string text = QString::fromLatin1(name).toStdU16String();
        points.Add(
            project->GetPointArray()->AddPoint(text.c_str(), validity, x, y, z, nullptr, nullptr, -1, nullptr, 1));
        project->LockView(0);
        stations.Add(x);
    }
    // The input keeps addresses of fixture members, so a test that changes the axis or the arrays
    // changes what the feet are computed from. The mask is left at its default, under which point
    // 17 gets the foot "X-17".
    KxFootPointsInput Input(int heights)
    {
        KxFootPointsInput input;
        input.axis = &axis;
        input.points = &points;
        input.stations = &stations;
        input.heights = heights;
        return input;
    }
    /// Name, position, height and validity of the project's point.
    QString Point(const QString& name) const
    {
        const std::int64_t index = project->GetPointIndex(name, nullptr);
        // A missing point becomes a text of its own, so a failed comparison shows it and no point
        // is read at a negative index.
        if (index < 0) return QStringLiteral("missing");
        const KxPoint3D p = project->GetPoint3D(index);
        // The lower three bits are kept. Bit 4 marks a valid height; without it the height is
        // written as 0.000, whatever z is stored, as in "40.000 0.000 0.000 3".
        const std::uint32_t v = project->GetPointValidity(index) & 7u;
        return QStringLiteral("%1 %2 %3 %4")
            .arg(p.x, 0, 'f', 3)
            .arg(p.y, 0, 'f', 3)
            .arg(v & 4u ? p.z : 0.0, 0, 'f', 3)
            .arg(v);
    }

    KxAxis axis{QStringLiteral("A"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(100.0, 0.0)}};
    KxTestProject project;
    KxIntArray points;
    KxDoubleArray stations;
    KxRecordingFeedback feedback;
};

// One height choice and the expected feet of points 17 and 18, in the format that Point() writes.
struct HeightCase
{
    int heights;
    const char* foot17;
    const char* foot18;
};

// At station 30 the axis height is 100.6, so point 17 with its own height of 99 gives 99 - 100.6 =
// -1.6 for the difference. Point 18 has no height: its foot gets one from the axis, but stays at
// validity 3 for both choices that need its own.
TEST_F(Feet, TheFourHeightChoicesGiveTheFeetTheirHeightsAndValidity)
{
    const HeightCase cases[] = {
        {KxFootPointsInput::kNoHeight, "30.000 0.000 0.000 3", "40.000 0.000 0.000 3"},
        {KxFootPointsInput::kAxisHeight, "30.000 0.000 100.600 7", "40.000 0.000 100.800 7"},
        {KxFootPointsInput::kOwnHeight, "30.000 0.000 99.000 7", "40.000 0.000 0.000 3"},
        {KxFootPointsInput::kOwnMinusAxis, "30.000 0.000 -1.600 7", "40.000 0.000 0.000 3"},
    };
    for (const HeightCase& c : cases) {
        KxFootPointsInput input = Input(c.heights);
        // All choices store into the same project. The number of the choice in the mask keeps the
        // names of one round apart from those of the others.
        input.mask = QStringLiteral("H%1-*").arg(c.heights);
        KxFootPoints feet(feedback, KxCoreServices::Get());
        ASSERT_TRUE(feet.CheckNames(*project, input));
        EXPECT_EQ(feet.Store(*project, input, nullptr), 2);
        EXPECT_EQ(Point(QStringLiteral("H%1-17").arg(c.heights)), QString::fromLatin1(c.foot17)) << c.heights;
        EXPECT_EQ(Point(QStringLiteral("H%1-18").arg(c.heights)), QString::fromLatin1(c.foot18)) << c.heights;
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(Feet, TheFeetLieOnTheParallelAndAreListed)
{
    KxFootPointsInput input = Input(KxFootPointsInput::kNoHeight);
    // A positive distance lies to the right of the axis: the axis runs east, so the feet get y =
    // -2.5.
    input.parallel = 2.5;
    input.list = 1;
    axislists::RecordingReports reports;
    KxFootPoints feet(feedback, KxCoreServices::Get());
    EXPECT_EQ(feet.Store(*project, input, &reports), 2);
    EXPECT_EQ(Point(QStringLiteral("X-17")), QStringLiteral("30.000 -2.500 0.000 3"));
    EXPECT_EQ(reports.loaded, QStringList{QStringLiteral("Axis.OffsetPoints2")});
    // The name is a field of each row, so it is recorded twice, whereas the height choice below is
    // recorded once for the whole list.
    EXPECT_EQ(reports.Field(QStringLiteral("$NAME2")), (QStringList{QStringLiteral("X-17"), QStringLiteral("X-18")}));
    EXPECT_EQ(reports.Field(QStringLiteral("$ELEV")), QStringList{QString::fromUtf8("Keine Höhe")});
    EXPECT_EQ(reports.outputs, 1);
}

TEST_F(Feet, NamesTooLongOrConstantAreRefused)
{
    KxFootPointsInput input = Input(KxFootPointsInput::kNoHeight);
    // The part before the star has 15 characters. With "17" or "18" in its place the name has 17,
    // one more than the 16 allowed.
    input.mask = QStringLiteral("LANGERNAME-123-*");
    KxFootPoints feet(feedback, KxCoreServices::Get());
    EXPECT_FALSE(feet.CheckNames(*project, input));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 16901u);
    EXPECT_EQ(feedback.Messages()[0], QString::fromUtf8("Die Namen der Fußpunkte haben eine Länge bis zu 17 Zeichen "
                                                        "und übersteigen damit die zulässige Länge von 16."));

    // The core settings are shared by the whole process, so the value found is put back. That
    // happens before the ASSERT further down, which would leave the test at once and skip it.
    const int kept = KxCoreServices::Get().GetSetting(KxFootPoints::kUniqueNamesSetting);
    // Without a star the mask gives both feet the same name. That is accepted or refused according
    // to the setting for unique names.
    input.mask = QStringLiteral("FEST");
    KxCoreServices::Get().SetSetting(0, KxFootPoints::kUniqueNamesSetting);
    EXPECT_TRUE(feet.CheckNames(*project, input)) << "allowed while the setting is off";
    KxCoreServices::Get().SetSetting(1, KxFootPoints::kUniqueNamesSetting);
    EXPECT_FALSE(feet.CheckNames(*project, input));
    KxCoreServices::Get().SetSetting(kept, KxFootPoints::kUniqueNamesSetting);
    ASSERT_EQ(feedback.Questions().size(), 2);
    // Entry 0 is still the message about the long name, as the feedback collects over the whole
    // test.
    EXPECT_EQ(feedback.Questions()[1].question.textId, 16902u);
    EXPECT_EQ(feedback.Questions()[1].question.picture, 1090u);
}

// ---- The dialog ---------------------------------------------------------------------------------------------------

class KxAddPointsDialogTest : public Feet
{
protected:
    // The base comes first, since it creates the points and the gradient that the dialog is opened
    // on. The stored settings are put into a known state before a dialog can read them.
    void SetUp() override
    {
        Feet::SetUp();
        parent.Create(new QWidget);
        app.SetMainWnd(&parent);
        settings.Reset();
        names.Reset();
    }
    // Undoes SetUp in reverse order. The main window is withdrawn last, while the parent member
    // still exists.
    void TearDown() override
    {
        names.Restore();
        settings.Restore();
        app.SetMainWnd(nullptr);
    }
    // DoModal blocks until the dialog closes, so the script is registered beforehand and runs
    // inside that call. It has to close the dialog itself, with OK or Cancel; the id it closed
    // with is returned. The probe is of use inside the script alone, because the dialog lives on
    // this function's stack.
    int Run(const std::function<void(kxw::test::UiProbe&)>& script)
    {
        modal.onModal(KxAddPointsDialog::kTemplateId, script);
        KxAddPointsDialog dialog(project.get(), &axis, &points, &stations, 0.0, -60.0, 60.0, 0, &parent, nullptr,
                                 nullptr);
        // Messages go to the recorder, where the tests count them, and no box waits for an answer.
        dialog.SetFeedback(feedback);
        return dialog.DoModal();
    }

    KxWinApp app;
    kxw::Wnd parent;
    kxw::test::ModalDriver modal;
    KxStoredSettings settings{QStringLiteral("AddAxisPointsDialog"), {}, {{"RADIO", 0}, {"LIST", 0}, {"INCNAME", 0}}};
    // The mask the dialog opens with: tests that type no other one name their feet "X-17" and
    // "X-18".
    axistasksettings::ChainSettings names{QStringLiteral("IncrementNames"), {{"ADDPNAME", "X-*"}}};
};

TEST_F(KxAddPointsDialogTest, XStarNamesTheFootOfPoint17X17InOneUndoStep)
{
    using D = KxAddPointsDialog;
    const int result = Run([](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.caption(), QString::fromUtf8("Fußpunkte speichern"));
        EXPECT_EQ(ui.text(D::kMask), QStringLiteral("X-*"));
        EXPECT_FALSE(ui.enabled(D::kIncrement)) << "only a plain name is counted up";
        EXPECT_TRUE(ui.enabled(D::kAxisHeight)) << "the alignment has a gradient";
        ui.click(D::kAxisHeight);
        ui.click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Point(QStringLiteral("X-17")), QStringLiteral("30.000 0.000 100.600 7"));
    EXPECT_EQ(Point(QStringLiteral("X-18")), QStringLiteral("40.000 0.000 100.800 7"));
    // One undo has to remove both feet; the index -1 afterwards means that the name is no longer
    // in the project.
    ASSERT_EQ(project->GetUndoMemory()->CanUndo(), 1);
    project.Undo();
    EXPECT_EQ(project->GetPointIndex(QStringLiteral("X-17"), nullptr), -1);
    EXPECT_EQ(project->GetPointIndex(QStringLiteral("X-18"), nullptr), -1);
}

TEST_F(KxAddPointsDialogTest, APlainMaskIsCountedUpAndWithoutGradientTheAxisHeightsAreNotOffered)
{
    using D = KxAddPointsDialog;
    // The gradient is removed before the dialog opens. Both choices that use the axis height are
    // then disabled, while a point's own height needs no gradient and remains.
    axis.FreeVtTable();
    Run([](kxw::test::UiProbe& ui) {
        EXPECT_FALSE(ui.enabled(D::kAxisHeight));
        EXPECT_FALSE(ui.enabled(D::kOwnMinusAxis));
        EXPECT_TRUE(ui.enabled(D::kOwnHeight)) << "point 17 has a height";
        // The mask is typed first, because the box for counting up is enabled for a name without a
        // star.
        ui.type(D::kMask, QStringLiteral("P100"));
        ASSERT_TRUE(ui.enabled(D::kIncrement));
        ui.click(D::kIncrement);
        ui.click(IDOK);
    });
    // The first foot takes the mask as it stands and the next one counts on from it: P100, P101.
    // The height choice was left at the preset one, so both have validity 3.
    EXPECT_EQ(Point(QStringLiteral("P100")), QStringLiteral("30.000 0.000 0.000 3"));
    EXPECT_EQ(Point(QStringLiteral("P101")), QStringLiteral("40.000 0.000 0.000 3"));
}

TEST_F(KxAddPointsDialogTest, ATooLongNameKeepsTheDialogOpen)
{
    using D = KxAddPointsDialog;
    const int result = Run([this](kxw::test::UiProbe& ui) {
        ui.type(D::kMask, QStringLiteral("LANGERNAME-123-*"));
        ui.click(IDOK);
        EXPECT_EQ(feedback.Questions().size(), 1);
        EXPECT_TRUE(ui.window()->IsWindowVisible()) << "still open";
        // The refused OK left the dialog running, so DoModal would not return without this.
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // The two points from SetUp are still the only ones: the refusal comes before anything is
    // stored.
    EXPECT_EQ(project->GetPointCount(), 2);
}
} // namespace kxaddpointsdialogtest
