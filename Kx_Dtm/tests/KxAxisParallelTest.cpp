// Parallels of an alignment: the parallel lies at the offset from the reference at every station in both modes, an
// error code names the horizontal and the gradient element, a position beside the reference gives its offset, and
// the dialog adds the parallel under the proposed name in one undo step or stays open naming the failing element.
// The expected points come from tests/data/axistasks/parallel/parallel_oracle.py (numpy, scipy foot-point search).

#include "axistasks/KxAxisParallel.h"
#include "axistasks/ui/KxAxisParallelDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kxaxisparalleltest
{
/// The reference: from (1000, 2000) on bearing 50 gon, 100 m straight, 100 m arc of radius 200 turning right,
/// 60 m straight; stations 0 to 260.
std::unique_ptr<KxAxis> Reference(const QString& name = QStringLiteral("Achse 01"))
{
    auto axis = std::make_unique<KxAxis>(name);
    struct Piece
    {
        double length, curvature;
    };
    // Running state at the end of the last piece. Each pass starts an element from it and then
    // advances it, so a piece needs just its length and curvature.
    double x = 1000.0, y = 2000.0, bearing = 50.0, station = 0.0;
    for (const Piece& piece : {Piece{100.0, 0.0}, Piece{100.0, 1.0 / 200.0}, Piece{60.0, 0.0}}) {
        EXPECT_EQ(axis->AddHzElement(x, y, bearing, station, station + piece.length, piece.curvature, piece.curvature,
                                     kHzLinear),
                  1);
        KxPoint end;
        // Asks the alignment itself for the end of the element just added, so the next one joins
        // without a gap or a kink. The end direction is the return value.
        bearing = axis->GetElementEnd(axis->GetHzElementCount() - 1, &end, nullptr, nullptr);
        x = end.x;
        y = end.y;
        station += piece.length;
    }
    return axis;
}

// One row of the reference table: where the parallel must be at a station of its own, and which
// station of the reference lies opposite.
struct Expected
{
    // Station and foot differ beyond the start of the arc. At 3.456 m to the right the arc has
    // radius 196.544, so foot 150 lies at 100 + 50 * 196.544 / 200 = 149.136 on the parallel; to
    // the left it is 150.864.
    double offset, station, x, y, foot;
};

// parallel_oracle.py: the parallel's point at its own station and the station of its foot on the reference.
const Expected kExpected[] = {
    {3.456, 0.0000000000, 1002.4437610358, 1997.5562389642, 0.0000001443},
    {3.456, 60.0000000000, 1044.8701679070, 2039.9826458354, 60.0000000000},
    {3.456, 149.1360000000, 1111.8585233263, 2098.3300475121, 150.0000000000},
    {3.456, 228.2720000000, 1185.5836176466, 2126.3292302914, 230.0000000000},
    {3.456, 258.2720000000, 1214.3701065461, 2134.7754162256, 259.9999923869},
    {-3.456, 0.0000000000, 997.5562389642, 2002.4437610358, 0.0000005050},
    {-3.456, 60.0000000000, 1039.9826458354, 2044.8701679070, 60.0000000000},
    {-3.456, 150.8640000000, 1108.3321347912, 2104.2748206701, 150.0000000000},
    {-3.456, 231.7280000000, 1183.6376164073, 2132.9616373338, 230.0000000000},
    {-3.456, 261.7280000000, 1212.4241053069, 2141.4078232681, 259.9999923869},
};

// Point on the alignment itself at the given station, that is at offset 0. The direction is
// required as an output but not used.
KxPoint PointAt(const KxAxis& axis, double station)
{
    double point[2], direction[4];
    axis.GetPosition(station, 0.0, point, direction, 1);
    return KxPoint(point[0], point[1]);
}

KxAxesFacade* AxesOf(KxTestProject& project)
{
    // Gives null if the facade were of another type.
    return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
}

// Checks each point twice: against the coordinates of the table, and by projecting it back onto
// the reference, which must return the offset and the foot station.
TEST(KxAxisParallel, TheParallelLiesAtTheOffsetFromTheReferenceAtEveryStation)
{
    const auto reference = Reference();
    // Both modes share one table, because the parallel of a straight or an arc is again a straight
    // or an arc and can be met exactly.
    for (const int mode : {0, 1}) {
        for (const Expected& e : kExpected) {
            // Starts at -1, so the 0 expected below shows that Build has written it.
            std::int64_t error = -1;
            const auto parallel = KxAxisParallel::Build(*reference, e.offset, mode, 0, &error);
            ASSERT_TRUE(parallel) << mode << " " << e.offset;
            EXPECT_EQ(error, 0);
            const KxPoint p = PointAt(*parallel, e.station);
            EXPECT_NEAR(p.x, e.x, 1e-6) << mode << " " << e.offset << " " << e.station;
            EXPECT_NEAR(p.y, e.y, 1e-6) << mode << " " << e.offset << " " << e.station;
            double result[2] = {0.0, 0.0};
            // The search range reaches 10 m beyond the stations 0 to 260, so feet at the very ends
            // are found. The result holds the offset first, then the station.
            ASSERT_NE(reference->GetStation(p.x, p.y, -10.0, 270.0, -50.0, 50.0, result, nullptr), 0);
            EXPECT_NEAR(result[0], e.offset, 1e-6) << e.station;
            // Wider than the offset's tolerance, because the table's feet come from a numerical
            // search: at the end it has 259.9999923869, which is 7.6e-6 short of 260.
            EXPECT_NEAR(result[1], e.foot, 1e-5) << e.station;
        }
    }
}

// A code packs two element numbers: the gradient element times kGradientFactor plus the horizontal
// element. The test checks that the report takes them apart again.
TEST(KxAxisParallel, AnErrorCodeNamesTheHorizontalAndTheGradientElement)
{
    KxDtmRegisterResources();
    struct Case
    {
        std::int64_t code;
        const char* named;
    };
    // 3 * kGradientFactor + 2 reads as horizontal element 2 and gradient element 3. A part that is
    // absent from the code is still printed, as 0.
    const Case cases[] = {{3 * KxAxisParallel::kGradientFactor + 2, "Grundrisselement 2 bzw. in Gradientenelement 3."},
                          {2, "Grundrisselement 2 bzw. in Gradientenelement 0."},
                          {KxAxisParallel::kGradientFactor, "Grundrisselement 0 bzw. in Gradientenelement 1."}};
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        KxAxisParallel(feedback).ReportFailure(c.code);
        ASSERT_EQ(feedback.Questions().size(), 1);
        const KxQuestion& q = feedback.Questions().front().question;
        EXPECT_EQ(q.module, QStringLiteral("AxisDlg"));
        EXPECT_EQ(q.picture, 1090u);
        EXPECT_EQ(q.flags, 10u);
        EXPECT_EQ(q.textId, KxAxisParallel::kCannotBuildText);
        EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Parallele kann nicht erzeugt werden.")))
            << feedback.Messages().front().toStdString();
        EXPECT_TRUE(feedback.Messages().front().contains(QString::fromUtf8(c.named)))
            << feedback.Messages().front().toStdString();
    }
    // 250 m to the right passes the arc's centre: the second element is named and nothing is made.
    KxRecordingFeedback feedback;
    // The arc's radius would become 200 - 250 = -50, so no parallel arc exists.
    EXPECT_FALSE(KxAxisParallel(feedback).Make(*Reference(), 250.0, 0, 0));
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("Grundrisselement 2 bzw.")));
}

// Sets points at a known station and offset and expects OffsetAt to recover the offset with its
// sign, negative to the left.
TEST(KxAxisParallel, APositionBesideTheReferenceGivesItsOffset)
{
    const auto reference = Reference();
    struct Case
    {
        double station, offset;
        bool found;
    };
    // A position 99 m away still counts as beside the reference, one 150 m away on either side
    // does not.
    const Case cases[] = {
        {60.0, 3.456, true}, {150.0, -3.456, true}, {60.0, 99.0, true}, {60.0, 150.0, false}, {150.0, -150.0, false}};
    for (const Case& c : cases) {
        double point[2], direction[4];
        reference->GetPosition(c.station, c.offset, point, direction, 1);
        double offset = -1.0;
        EXPECT_EQ(KxAxisParallel::OffsetAt(*reference, point[0], point[1], offset), c.found) << c.offset;
        // The offset is compared only where one was found.
        if (c.found) EXPECT_NEAR(offset, c.offset, 1e-6);
    }
}

// ---- The dialog -----------------------------------------------------------------------------------------------

using D = KxAxisParallelDialog;

// Fixture with a project that holds the reference alignment at index 0, a host that counts how
// often the dialog ended, and recorded feedback in place of message boxes.
class KxAxisParallelDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        axes = AxesOf(project);
        axes->AddAxis(Reference(), 0);
    }
    void TearDown() override
    {
        // The dialog goes first, while the project, the alignments and the host it was given still
        // exist. Several passes follow so that events posted during one pass are handled too.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Opens the dialog on the reference, replacing an earlier one. The fixture keeps ownership and
    // the caller gets a plain pointer. Feedback is connected before any click, so no report is
    // missed.
    D* Open()
    {
        dialog = std::make_unique<D>(project.base(), *axes, axes->GetAxis(std::int64_t{0}), &view);
        dialog->SetFeedback(feedback);
        return dialog.get();
    }

    KxTaskEndHost view;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    // Declared last and therefore destroyed first, as it refers to the members above.
    std::unique_ptr<D> dialog;
};

TEST_F(KxAxisParallelDialogTest, AClickBesideTheReferenceTakesItsOffsetAndOkAddsTheParallelInOneUndoStep)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Parallele zu 'Achse 01'"));
    EXPECT_EQ(ui.text(D::kName), QStringLiteral("Achse 02"));
    EXPECT_EQ(ui.text(D::kOffset), QStringLiteral("0.0"));
    EXPECT_EQ(d->Wanted(), 5u);

    const KxAxis& reference = *axes->GetAxis(std::int64_t{0});
    double point[2], direction[4];
    reference.GetPosition(60.0, 150.0, point, direction, 1);
    // A click too far away is refused with 0 and must leave the offset field as it was.
    EXPECT_EQ(d->CatchCoords(point[0], point[1], 1.0, 1), 0) << "150 m away";
    EXPECT_EQ(ui.text(D::kOffset), QStringLiteral("0.0"));
    reference.GetPosition(60.0, 3.456, point, direction, 1);
    EXPECT_EQ(d->CatchCoords(point[0], point[1], 1.0, 1), 1);
    EXPECT_EQ(ui.text(D::kOffset), QStringLiteral("3.456"));
    const auto preview = d->Preview();
    ASSERT_TRUE(preview);
    // Row 2 lies on the arc at offset 3.456, so the preview must already use the clicked offset
    // with the changed radius.
    EXPECT_NEAR(PointAt(*preview, kExpected[2].station).x, kExpected[2].x, 1e-6);

    // Switches the mode after the preview; the parallel added by OK must still meet the table.
    ui.click(D::kExact);
    ui.click(IDOK);
    EXPECT_EQ(view.ended, 1);
    ASSERT_EQ(axes->GetCount(), 2);
    const KxAxis& added = *axes->GetAxis(std::int64_t{1});
    EXPECT_EQ(added.GetName(), QStringLiteral("Achse 02"));
    EXPECT_NEAR(PointAt(added, kExpected[3].station).y, kExpected[3].y, 1e-6);
    EXPECT_TRUE(feedback.Questions().isEmpty());

    // A single undo takes the alignment away completely, which shows that adding and naming it
    // form one step.
    project.Undo();
    EXPECT_EQ(axes->GetCount(), 1);
    project.Redo();
    ASSERT_EQ(axes->GetCount(), 2);
    // Read through the facade again, because the reference taken before the undo may no longer
    // refer to a live alignment.
    EXPECT_EQ(axes->GetName(1), QStringLiteral("Achse 02"));
}

// The offset field keeps its initial 0.0, and OK accepts it as a plain copy.
TEST_F(KxAxisParallelDialogTest, OffsetZeroCopiesTheReferenceUnderTheNewName)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ui.type(D::kName, QStringLiteral("Kopie"));
    ui.click(IDOK);
    EXPECT_EQ(view.ended, 1);
    ASSERT_EQ(axes->GetCount(), 2);
    const KxAxis& copy = *axes->GetAxis(std::int64_t{1});
    EXPECT_EQ(copy.GetName(), QStringLiteral("Kopie"));
    // The names differ, yet the two must compare equal, so this looks at the geometry within 1e-9.
    EXPECT_TRUE(copy.IsEqual(*axes->GetAxis(std::int64_t{0}), 0, 1e-9, 1e-9, 1e-9));
}

TEST_F(KxAxisParallelDialogTest, AParallelThatCannotBeBuiltIsReportedAndTheDialogStaysOpen)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ui.type(D::kOffset, QStringLiteral("250"));
    // Preview answers a parallel that cannot be built with null.
    EXPECT_FALSE(d->Preview());
    ui.click(IDOK);
    EXPECT_EQ(view.ended, 0);
    EXPECT_EQ(axes->GetCount(), 1);
    // Exactly one message although Preview failed before: the preview stays silent and OK reports.
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("Grundrisselement 2 bzw. in Gradientenelement 0")));

    ui.type(D::kOffset, QStringLiteral("abc"));
    EXPECT_FALSE(d->Preview());
    // The answer is registered before the click, because the box is modal and would otherwise hold
    // up the test inside click.
    modal.onBox(u"Bitte geben Sie als Abstand eine Zahl ein.", IDOK);
    ui.click(IDOK);
    // After both failures the dialog is still open and no alignment has been added.
    EXPECT_EQ(view.ended, 0);
    EXPECT_EQ(axes->GetCount(), 1);
}
} // namespace kxaxisparalleltest
