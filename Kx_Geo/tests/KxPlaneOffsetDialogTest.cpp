// KxPlaneOffsetDialog offscreen, opened as the menu opens it: the points with position and height (all, or the
// selected ones when the project has a selection) listed with their local u, v, w and foot on the plane as numpy
// gives them (data/objects3d/offsets_reference.py); 24640 and 24641 when no point takes part; foot points named by
// the pattern stored as one undo step; "*" refused under unique names and taken without.

#include "objects3d/ui/KxPlaneOffsetDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxAttributeAssignmentDecision.h"
#include "objects3d/KxO3DOffsets.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "points/KxPointArray.h"
#include "KxO3DTaskTestLog.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxplaneoffsetdialogtest
{
// offsets_reference.py, the plane: u, v, w, foot east, north, height of A and B.
const double kExpected[2][6] = {
    {0.90746500852678569, -1.2566944536882498, 1.3417717050112032, 4567100.687217298, 5432101.2668877728,
     119.92947265689413},
    {5.6089352914843191, 1.6170434665084752, -3.6297403933840728, 4567096.5224311985, 5432104.6306116497,
     121.23412237153283},
};
// East and north lie between 2^22 and 2^23, where neighbouring doubles are about 9.3e-10 apart. A
// tolerance of 1e-9 would leave hardly one step of rounding; 1e-8 leaves about ten.
constexpr double kFootPlace = 1e-8;

// Opens the dialog through the task call and reads its results from the recorded report log.
// Feedback and reports are set right after the opening, so the tests see what the dialog says from
// then on.
class KxPlaneOffsetDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.Create(new QWidget);
        m_objects = KxO3Ddialog::GetObjects3D(m_project.get());
        ASSERT_NE(m_objects, nullptr);
        // The project's sole 3D object, so it has index 0, which Open passes on.
        m_objects->ReplaceObject3D(
            -1,
            std::make_unique<KxO3Dplane>(
                QStringLiteral("2|Dach|4567100|5432100|120.5|75|30|0|-5|-2.5|5|-2.5|5|2.5|-5|2.5|0|0|"), nullptr),
            -1, 0);
        // Some tests switch the rule of unique names in the program's settings, which are not part
        // of the fixture, so TearDown puts this value back. Mind the order of arguments:
        // SetSetting takes the value first and then the number.
        m_unique = KxCoreServices::Get().GetSetting(50);
    }
    void TearDown() override
    {
        m_dialog.reset();
        KxCoreServices::Get().SetSetting(m_unique, 50);
        QCoreApplication::processEvents();
    }
    void AddPoint(const char* name, double x, double y, double z, std::uint32_t validity)
    {
        int mode = 0;
        // The point array receives a pointer into this string's buffer, so the string must live
        // through the call.
        const QString text = QString::fromLatin1(name);
        m_project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(text.utf16()), validity, x, y, z,
                                             nullptr, nullptr, -1, &mode, 1);
    }
    void AddFixturePoints()
    {
        // A and B lie on opposite sides of the plane, w = 1.34 and -3.63, so both signs are
        // covered. C has a position alone and must drop out.
        AddPoint("A", 4567101.25, 5432101.5, 121.125, 7);
        AddPoint("B", 4567095.0, 5432104.0, 118.0, 7);
        AddPoint("C", 4567098.0, 5432099.0, 0.0, 3);
        m_project.CountStorePoints();
    }
    void Open()
    {
        m_dialog.reset(
            kxo3dtasktest::Started<KxPlaneOffsetDialog>(*m_objects, "RunOffsetPlaneDialog", m_project.base(), &m_host, 0));
        ASSERT_NE(m_dialog, nullptr);
        m_dialog->SetFeedback(m_feedback);
        m_dialog->SetReports(&m_reports);
    }
    QList<double> Listed(const QString& name) const { return kxo3dtasktest::Listed(m_reports, name); }
    std::int64_t PointIndex(const char* name) const { return kxo3dtasktest::PointIndex(*m_project, name); }

    KxTestProject m_project;
    KxTaskEndHost m_host;
    KxRecordingFeedback m_feedback;
    KxRecordingReports m_reports;
    KxObjects3DFacade* m_objects = nullptr;
    std::unique_ptr<KxPlaneOffsetDialog> m_dialog;
    int m_unique = 0;
};

TEST_F(KxPlaneOffsetDialogTest, PointsWithHeightAreListedWithTheirPlaceAndFootAsNumpyGives)
{
    AddFixturePoints();
    Open();
    EXPECT_EQ(m_dialog->GetSelectionMode(), 0) << "nothing selected: all points";
    EXPECT_EQ(m_dialog->GetDlgItemText(int(KxPlaneOffsetDialog::kObjectText)), QStringLiteral("Dach"));
    // OnOK makes the list but does not end the dialog; storing the foot points does that.
    m_dialog->OnOK();
    EXPECT_EQ(m_dialog->IsListed(), 1);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
    const QStringList& log = m_reports.log;
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), QStringLiteral("Load O3D.OffsetPlane1 1"));
    EXPECT_EQ(log.count(QStringLiteral("$NAME=C")), 0) << "a point without height is skipped";
    const QList<double> u = Listed(QStringLiteral("UVAL")), v = Listed(QStringLiteral("VVAL")),
                        w = Listed(QStringLiteral("WVAL")), e = Listed(QStringLiteral("EASTP")),
                        n = Listed(QStringLiteral("NORTHP")), h = Listed(QStringLiteral("HEIGHTP"));
    ASSERT_EQ(u.size(), 2);
    ASSERT_EQ(h.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(u[i], kExpected[i][0], 1e-9);
        EXPECT_NEAR(v[i], kExpected[i][1], 1e-9);
        // The size of w is also the distance to the foot: for A the differences 0.5628, 0.2331 and
        // 1.1955 give a length of 1.3418.
        EXPECT_NEAR(w[i], kExpected[i][2], 1e-9);
        EXPECT_NEAR(e[i], kExpected[i][3], kFootPlace);
        EXPECT_NEAR(n[i], kExpected[i][4], kFootPlace);
        EXPECT_NEAR(h[i], kExpected[i][5], kFootPlace);
    }
}

TEST_F(KxPlaneOffsetDialogTest, ASelectionOpensOnTheSelectedPointsAndAnEmptyOneSays24640)
{
    AddFixturePoints();
    // Selected before the opening, since the dialog takes its starting mode from the selection it
    // finds then.
    m_project->SetPointSel(PointIndex("B"), 1);
    Open();
    ASSERT_EQ(m_dialog->GetSelectionMode(), 1);
    m_dialog->OnOK();
    EXPECT_EQ(Listed(QStringLiteral("UVAL")).size(), 1);
    EXPECT_TRUE(m_reports.log.contains(QStringLiteral("$NAME=B")));

    m_project->SetPointSel(PointIndex("B"), 0);
    // This sets the marks of the two buttons; the click message sent after it is what makes the
    // dialog react.
    m_dialog->CheckRadioButton(KxPlaneOffsetDialog::kAllPoints, KxPlaneOffsetDialog::kSelectedPoints,
                               KxPlaneOffsetDialog::kSelectedPoints);
    m_dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxPlaneOffsetDialog::kSelectedPoints, kxm::BN_CLICKED), 0);
    EXPECT_EQ(m_dialog->IsListed(), 0) << "a changed selection mode resets";
    // B is no longer selected and the mode is on the selection, so nothing takes part: the user is
    // told and no list counts as made.
    m_dialog->OnOK();
    EXPECT_EQ(m_dialog->IsListed(), 0);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, unsigned(KxPlaneOffsetDialog::kNothingSelected));
}

TEST_F(KxPlaneOffsetDialogTest, WithoutAPointWithHeightTheComputationSays24641)
{
    // A point takes part here, since the mode is all points, but it has no height. That case has
    // its own message, apart from the empty selection.
    AddPoint("C", 4567098.0, 5432099.0, 0.0, 3);
    m_project.CountStorePoints();
    Open();
    m_dialog->OnOK();
    EXPECT_EQ(Listed(QStringLiteral("UVAL")).size(), 0);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, unsigned(KxPlaneOffsetDialog::kNoValidPoint));
    EXPECT_EQ(m_feedback.Questions()[0].question.flags, 1u);
}

TEST_F(KxPlaneOffsetDialogTest, FootPointsNamedByThePatternAreStoredAsOneUndoStep)
{
    AddFixturePoints();
    Open();
    m_dialog->OnOK();
    const std::int64_t before = m_project->GetPointCount();
    // Set after the listing, because the rule on names comes into play when the feet are stored.
    KxCoreServices::Get().SetSetting(1, 50);
    // The refusal comes before any change: the point count stays, the dialog is not ended, and the
    // same listing serves the next attempt.
    EXPECT_EQ(m_dialog->StoreFootPoints(QStringLiteral("*")), 0) << "one name for all under unique names";
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, unsigned(KxO3DOffsets::kSameName));
    EXPECT_EQ(m_project->GetPointCount(), before);
    EXPECT_EQ(m_host.ended, 0);

    // The star is replaced by the name of the point, so the feet of A and B become Dach-A and
    // Dach-B, which are distinct and new to the project.
    ASSERT_EQ(m_dialog->StoreFootPoints(QStringLiteral("Dach-*")), 1);
    EXPECT_EQ(m_host.ended, 1);
    ASSERT_EQ(m_project->GetPointCount(), before + 2);
    const char* const feet[2] = {"Dach-A", "Dach-B"};
    for (int i = 0; i < 2; ++i) {
        const std::int64_t index = PointIndex(feet[i]);
        ASSERT_GE(index, 0) << feet[i];
        const KxPoint3D p = m_project->GetPoint3D(index);
        EXPECT_NEAR(p.x, kExpected[i][3], kFootPlace) << feet[i];
        EXPECT_NEAR(p.y, kExpected[i][4], kFootPlace) << feet[i];
        EXPECT_NEAR(p.z, kExpected[i][5], kFootPlace) << feet[i];
    }
    EXPECT_EQ(m_reports.log.count(QStringLiteral("Load O3D.OffsetPlane3 0")), 1);
    EXPECT_TRUE(m_reports.log.contains(QStringLiteral("$NAME2=Dach-B")));
    m_project.Undo();
    EXPECT_EQ(m_project->GetPointCount(), before);
}

TEST_F(KxPlaneOffsetDialogTest, OneNameForAllIsTakenWithoutUniqueNames)
{
    AddPoint("A", 4567101.25, 5432101.5, 121.125, 7);
    m_project.CountStorePoints();
    Open();
    m_dialog->OnOK();
    KxCoreServices::Get().SetSetting(0, 50);
    // A pattern without a star is taken as the name itself.
    ASSERT_EQ(m_dialog->StoreFootPoints(QStringLiteral("Fuss")), 1);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
    EXPECT_GE(PointIndex("Fuss"), 0);
}

TEST_F(KxPlaneOffsetDialogTest, TheResultsGoIntoTheChosenAttributesOfThePointsAsOneUndoStep)
{
    AddFixturePoints();
    Open();
    kxw::test::UiProbe ui(m_dialog.get());
    // The button stays disabled until the click below switches the writing of attributes on.
    EXPECT_FALSE(ui.enabled(KxPlaneOffsetDialog::kAttributes));
    ui.click(KxPlaneOffsetDialog::kWriteAttributes);
    QStringList labels;
    // Installed before the button is clicked, because that click brings up the decision answered
    // here. Decisions of another type are declined with false.
    m_feedback.DecideWith([&labels](KxDecision& decision) {
        auto* assignment = dynamic_cast<KxAttributeAssignmentDecision*>(&decision);
        if (!assignment) return false;
        for (tag_ATTRIB& record : assignment->records) {
            labels << record.name;
            // Record 1 goes to attribute 0 and record 4 to attribute 1; the -1 leaves the u and v
            // records without an attribute.
            record.index = record.number == 1 ? 0 : record.number == 4 ? 1 : -1; // name and w
        }
        return true;
    });
    ui.click(KxPlaneOffsetDialog::kAttributes);
    EXPECT_EQ(labels, (QStringList{"Ebene", "u-Wert", "v-Wert", "Abstand"}));
    // Listing and writing happen in this one step, with the assignment chosen before.
    ui.click(IDOK);
    ASSERT_EQ(m_dialog->IsListed(), 1);
    const auto attributes = [this](const char* name) {
        // The attributes come as one text divided by bars; the first two are the ones assigned
        // above.
        return m_project->GetPointObjInfo(PointIndex(name)).attributes.split(u'|').mid(0, 2);
    };
    // w is written with three decimals and without trailing zeros: 1.34177 becomes 1.342, while
    // -3.62974 rounds to -3.630 and appears as -3.63.
    EXPECT_EQ(attributes("A"), (QStringList{"Dach", "1.342"}));
    EXPECT_EQ(attributes("B"), (QStringList{"Dach", "-3.63"}));
    EXPECT_NE(attributes("C").value(0), QStringLiteral("Dach")) << "a point without height is not written";
    // A single call has to clear both points, so A and B are both looked at afterwards.
    m_project.Undo();
    EXPECT_NE(attributes("A").value(0), QStringLiteral("Dach")) << "one undo step";
    EXPECT_NE(attributes("B").value(0), QStringLiteral("Dach"));
}
} // namespace kxplaneoffsetdialogtest
