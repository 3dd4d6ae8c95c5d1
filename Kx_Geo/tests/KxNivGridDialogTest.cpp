// KxNivGridDialog offscreen, made as the geodetic starter "RunNivGridDialog" makes it (view, project): levelled points
// without plan coordinates are offered ticked, OK moves every ticked point to its grid position in one undo group
// (positions against numpy: data/niv/grid/grid_oracle.py and grid_oracle.out), and the refusals 22272, 22273 and
// 22274 keep the dialog open.

#include "niv/ui/KxNivGridDialog.h"

#include "KxObsListFiles.h"
#include "api/KxProject.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxnivgriddialogtest
{
using D = KxNivGridDialog;

// Each test adds its points, builds the dialog with Start(), types into its fields and calls
// OnOK() or Close(). What the dialog did is then read from three places: the project's points, the
// messages in feedback, and view.ended, which turns 1 when the dialog has finished and stays 0
// after a refusal.
class KxNivGridDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        // The base class is set up first and torn down last, so everything this fixture adds lives
        // inside its lifetime.
        KxObsListFiles::SetUp();
        // Two surveyed points span the project's extent around (1000, 2000).
        Add("X1", 500.0, 700.0, 3.0, 7);
        Add("X2", 1500.0, 3300.0, 4.0, 7);
        project.SetUndoFeedback(&feedback);
        view.Create(new QWidget);
    }
    void TearDown() override
    {
        // The dialog was given the view and the project, so it goes first. Events still posted are
        // then delivered before the base class tears down.
        dialog.reset();
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    // The validity is a bit mask: 4 marks the height, 1 and 2 the two plan coordinates, so 7 is a
    // fully known point and 4 a levelled one. Coordinates whose bit is missing are passed as 0.0
    // but do not count as a position.
    std::int64_t Add(const char* name, double x, double y, double z, std::uint32_t validity)
    {
        int mode = 0;
        const std::int64_t index = project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z), validity,
                                                         tag_OBJINFO(), &mode, KxFeedback::Silent());
        EXPECT_GE(index, 0);
        return index;
    }
    /// A levelled point without plan coordinates.
    std::int64_t AddLevelled(const char* name, double z = 100.0) { return Add(name, 0.0, 0.0, z, 4); }
    std::int64_t Index(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    // make_unique builds the new dialog before the assignment destroys the previous one. A test
    // that needs the old dialog gone beforehand calls dialog.reset() itself.
    void Start()
    {
        // As the geodetic starter "RunNivGridDialog" makes it.
        dialog = std::make_unique<KxNivGridDialog>(&view, project.base());
        dialog->SetFeedback(feedback);
    }
    void Type(unsigned id, const char* text) { dialog->SetDlgItemText(int(id), QString::fromLatin1(text)); }
    QString Text(unsigned id) const { return dialog->GetDlgItemText(int(id)); }
    // A missing point ends only this helper, before its index is used; the calling test goes on.
    // The height has the tighter tolerance because the move computes new plan coordinates but has
    // to leave the height as it was.
    void ExpectAt(const char* name, double east, double north, double height)
    {
        const std::int64_t k = Index(name);
        ASSERT_GE(k, 0) << name;
        EXPECT_EQ(project->GetPointValidity(k) & 7u, 7u) << name;
        const KxPoint3D p = project->GetPoint3D(k);
        EXPECT_NEAR(p.x, east, 1e-6) << name;
        EXPECT_NEAR(p.y, north, 1e-6) << name;
        EXPECT_NEAR(p.z, height, 1e-9) << name;
    }
    // The mask must be exactly 4, so a point that received just one plan coordinate fails as well.
    void ExpectUnplaced(const char* name) { EXPECT_EQ(project->GetPointValidity(Index(name)) & 7u, 4u) << name; }

    KxTestProject project;
    KxRecordingFeedback feedback;
    KxTaskEndHost view;
    // Declared last and therefore destroyed first, ahead of the view, feedback and project it
    // works with, even if TearDown() did not get to reset it.
    std::unique_ptr<KxNivGridDialog> dialog;
};

TEST_F(KxNivGridDialogTest, PositionTwoRowThreeMovesAtBearingZeroAndOneHundredGon)
{
    AddLevelled("1001001", 101.5);
    AddLevelled("1002003", 102.5);
    // The expected place is that of 1002003. 1001001 has the lowest row and position, so it lies
    // on the origin at either bearing.
    struct Case
    {
        const char* bearing;
        double east, north;
    };
    // Rows run along the bearing and positions to its right. 1002003 is two rows and one position
    // from the origin: at 0 gon that is 2 m north and 1 m east, at 100 gon 2 m east and 1 m south.
    // The second pass reuses the points, so it depends on the undo of the first.
    for (const Case& c : {Case{"0.0000", 1001.0, 2002.0}, Case{"100.0000", 1002.0, 1999.0}}) {
        Start();
        EXPECT_EQ(dialog->GetCandidates().size(), 2u) << "the surveyed points are not offered";
        EXPECT_EQ(Text(D::kRowRange), QStringLiteral("14-16"));
        EXPECT_EQ(Text(D::kPosRange), QStringLiteral("11-13"));
        // X1 and X2 give (500 + 1500) / 2 = 1000 and (700 + 3300) / 2 = 2000. If the levelled
        // points counted with their 0/0, the centre would be 750/1650 instead.
        EXPECT_EQ(Text(D::kOriginEast), QStringLiteral("1000.0")) << "the centre of the project";
        EXPECT_EQ(Text(D::kOriginNorth), QStringLiteral("2000.0"));
        Type(D::kBearing, c.bearing);
        EXPECT_EQ(dialog->IsDrawEnabled(), 1);
        dialog->OnOK();
        EXPECT_EQ(view.ended, 1);
        ExpectAt("1002003", c.east, c.north, 102.5);
        ExpectAt("1001001", 1000.0, 2000.0, 101.5);
        EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
        // A single undo has to take back both points; separate undo groups would leave one of them
        // placed.
        project.Undo();
        ExpectUnplaced("1002003");
        ExpectUnplaced("1001001");
        dialog.reset();
        view.ended = 0;
    }
}

/// grid_oracle.out: positions 4-6 and rows 7-9 at 4.0 and 2.5 m, origin (1000, 2000), bearing 37.5 gon.
struct OraclePoint
{
    const char* name;
    double east, north;
};
// With dr metres along the rows and dp along the positions, east is 1000 + dr sin b + dp cos b and
// north is 2000 + dr cos b - dp sin b. For 9005008, dr is 2.5 and dp is 4.0; 37.5 gon has sine
// 0.55557 and cosine 0.83147, which gives 1004.7148 and 1999.8564.
const OraclePoint kOracle[] = {
    {"9004007", 1000.000000000, 2000.000000000}, {"9004008", 1001.388925583, 2002.078674031},
    {"9004009", 1002.777851165, 2004.157348062}, {"9005007", 1003.325878449, 1997.777719068},
    {"9005008", 1004.714804032, 1999.856393099}, {"9005009", 1006.103729614, 2001.935067129},
    {"9006007", 1006.651756898, 1995.555438136}, {"9006008", 1008.040682481, 1997.634112167},
    {"9006009", 1009.429608064, 1999.712786197},
};

TEST_F(KxNivGridDialogTest, OneOkMovesEveryTickedPointAsNumpyRotatesTheGridAndOneUndoRestoresThem)
{
    for (const OraclePoint& p : kOracle)
        AddLevelled(p.name);
    AddLevelled("9001001"); // unticked below: would move the grid's minimum
    Start();
    KxPtListCtrl* list = dialog->GetList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetItemCount(), 10);
    // The row is searched by name, so the test does not depend on the order in which the list
    // shows the points.
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row, 0) == QStringLiteral("9001001")) list->SetCheck(row, 0);
    Type(D::kRowSpacing, "2.5");
    Type(D::kPosSpacing, "4.0");
    Type(D::kBearing, "37.5");
    // The layout is read before OK. Its minima come from the ticked names only: with 9001001 still
    // included both would be 1, and all nine points would be shifted away from the expected
    // places.
    dialog->Refresh(false);
    EXPECT_EQ(dialog->GetLayout().rows.min, 7);
    EXPECT_EQ(dialog->GetLayout().positions.min, 4);
    dialog->OnOK();
    EXPECT_EQ(view.ended, 1);
    for (const OraclePoint& p : kOracle)
        ExpectAt(p.name, p.east, p.north, 100.0);
    ExpectUnplaced("9001001");
    project.Undo();
    for (const OraclePoint& p : kOracle)
        ExpectUnplaced(p.name);
}

TEST_F(KxNivGridDialogTest, RefusalsKeepTheDialogOpenAndMoveNothing)
{
    AddLevelled("1001001");
    AddLevelled("1002003");
    struct Case
    {
        unsigned field;
        const char* text;
        const char* message;
    };
    // Each case spoils one field, and both kinds of refusal are tried on the row field and on the
    // position field. The order of the cases does not matter, as each gets its own dialog and an
    // emptied recorder.
    const Case cases[] = {
        {D::kRowRange, "16-14", "Die Grenzen 'Von-Bis' sind auf 1-16 beschränkt"},
        {D::kPosRange, "0-3", "Die Grenzen 'Von-Bis' sind auf 1-16 beschränkt"},
        {D::kRowRange, "15-17", "Die Grenzen 'Von-Bis' sind auf 1-16 beschränkt"},
        {D::kRowRange, "11-13", "Die Grenzen 'Von-Bis' sind auf 1-16 beschränkt"}, // with 11-13 after the next
        {D::kRowSpacing, "0.0005", "Die Abstände zwischen den Rasterpunkten sind zu klein."},
        {D::kPosSpacing, "0.0005", "Die Abstände zwischen den Rasterpunkten sind zu klein."},
    };
    for (const Case& c : cases) {
        Start();
        // Rows 11-13 and positions 13-16 are each valid alone and share only character 13, so one
        // common character is enough for the refusal.
        if (c.field == D::kRowRange && QLatin1String(c.text) == QLatin1String("11-13")) Type(D::kPosRange, "13-16");
        Type(c.field, c.text);
        dialog->OnOK();
        ASSERT_EQ(feedback.Questions().size(), 1) << c.text;
        EXPECT_EQ(feedback.Questions()[0].question.picture, 1090u);
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("NivDlgs"));
        // Only the beginning is compared, so the message may go on after this sentence. fromUtf8
        // is needed for the umlauts, which fromLatin1 would turn into two characters each.
        EXPECT_TRUE(feedback.Messages()[0].startsWith(QString::fromUtf8(c.message)))
            << feedback.Messages()[0].toStdString();
        EXPECT_EQ(view.ended, 0) << c.text;
        EXPECT_EQ(dialog->IsDrawEnabled(), 0);
        ExpectUnplaced("1002003");
        // Assigning a fresh value empties the recorder but keeps its address, so the pointer
        // handed to project.SetUndoFeedback() in SetUp() stays valid.
        feedback = KxRecordingFeedback();
    }
}

TEST_F(KxNivGridDialogTest, OneRowAndPositionOrNothingTickedIsTooFew)
{
    AddLevelled("1002003");
    // The two names differ only in character 10, which lies outside both ranges. They therefore
    // fall on the same grid place, and two ticked points are still too few.
    AddLevelled("2002003"); // the same row 003 and position 002
    Start();
    dialog->OnOK();
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Es sind zu wenig Punkte in der Liste ausgewählt."));
    KxPtListCtrl* list = dialog->GetList();
    for (int row = 0; row < list->GetItemCount(); ++row)
        list->SetCheck(row, 0);
    // The first refusal left the dialog open, so the same one is asked again, and its message is
    // the second in the recorder.
    dialog->OnOK();
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_EQ(feedback.Messages()[1], QStringLiteral("Es sind zu wenig Punkte in der Liste ausgewählt."));
    EXPECT_EQ(view.ended, 0);
    ExpectUnplaced("1002003");
}

TEST_F(KxNivGridDialogTest, TwoSelectedPointsAreOfferedEvenWithPlanCoordinates)
{
    // Both points already have a position, which would normally keep them out of the list. Being
    // the two selected points, they are offered and moved, while the unselected levelled point
    // stays out.
    const std::int64_t a = Add("1001001", 5.0, 6.0, 100.0, 7);
    const std::int64_t b = Add("1002003", 7.0, 8.0, 101.0, 7);
    AddLevelled("1003003"); // not selected
    project->SetPointSel(a, 1);
    project->SetPointSel(b, 1);
    Start();
    ASSERT_EQ(dialog->GetCandidates().size(), 2u);
    Type(D::kOriginEast, "0");
    Type(D::kOriginNorth, "0");
    dialog->OnOK();
    // 1001001 now lies at 0/0 and still has validity 7: the validity bits tell whether a point is
    // placed, not the value of its coordinates.
    ExpectAt("1001001", 0.0, 0.0, 100.0);
    ExpectAt("1002003", 1.0, 2.0, 101.0);
    ExpectUnplaced("1003003");
}

TEST_F(KxNivGridDialogTest, CancelKeepsTheRangesAndSpacingsButNotTheOrigin)
{
    AddLevelled("1001001");
    Start();
    Type(D::kRowRange, "12-14");
    Type(D::kPosRange, "15-16");
    Type(D::kRowSpacing, "2.5");
    Type(D::kPosSpacing, "0.5");
    Type(D::kOriginEast, "5.0");
    // The fields are kept without passing the checks of OK: a single point would be refused there
    // as too few.
    dialog->Close();
    EXPECT_EQ(view.ended, 1);
    ExpectUnplaced("1001001");
    // The old dialog is destroyed before the next is built, so the values found afterwards must
    // have been kept outside the dialog object.
    dialog.reset();
    Start();
    EXPECT_EQ(Text(D::kRowRange), QStringLiteral("12-14"));
    EXPECT_EQ(Text(D::kPosRange), QStringLiteral("15-16"));
    EXPECT_EQ(Text(D::kRowSpacing), QStringLiteral("2.5"));
    EXPECT_EQ(Text(D::kPosSpacing), QStringLiteral("0.5"));
    EXPECT_EQ(Text(D::kOriginEast), QStringLiteral("1000.0")) << "the origin is the project's centre again";
}

TEST_F(KxNivGridDialogTest, DrawsTheOutlineAndTheTickedPointsAndAClickPicksTheNearest)
{
    AddLevelled("1001001");
    AddLevelled("1002003");
    Start();
    kxw::RecordingDC dc;
    // One metre per pixel, the plan's top left corner at (990, 2010): (1000, 2000) is pixel (10, 10).
    dialog->Draw(&dc, 1.0, 990.0, 1.0, 2010.0, 0, 1.0);
    const QList<kxw::RecordingDC::Op> outline = dc.OpsOf(kxw::RecordingDC::Op::Polyline);
    ASSERT_EQ(outline.size(), 1);
    // Pixel rows grow downwards, so the corner (1001, 2002) is pixel (11, 8). The outline goes
    // along the positions first, then along the rows, and repeats its first point to close.
    EXPECT_EQ(outline[0].points,
              QPolygon({QPoint(10, 10), QPoint(11, 10), QPoint(11, 8), QPoint(10, 8), QPoint(10, 10)}));
    const QList<kxw::RecordingDC::Op> marks = dc.OpsOf(kxw::RecordingDC::Op::Ellipse);
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0].rect.center(), QPoint(10, 10));
    EXPECT_TRUE(marks[0].brushColor.isValid()) << "the current point is filled";
    EXPECT_EQ(marks[1].rect.center(), QPoint(11, 8));
    QStringList names;
    for (const kxw::RecordingDC::Op& text : dc.OpsOf(kxw::RecordingDC::Op::Text))
        names << text.text;
    EXPECT_EQ(names, (QStringList{QStringLiteral("1001001"), QStringLiteral("1002003")}));

    // The click is 0.28 m from 1002003 and 2.16 m from 1001001. The first is beyond the catch
    // distance of 0.1 m itself but within ten times that, 1 m.
    EXPECT_EQ(dialog->CatchCoords(1001.2, 2001.8, 0.1, 1), 1);
    KxPtListCtrl* list = dialog->GetList();
    EXPECT_EQ(list->GetItemText(list->GetCurSel(), 0), QStringLiteral("1002003"));
    EXPECT_EQ(Text(D::kRowChars), QStringLiteral("003"));
    EXPECT_EQ(Text(D::kPosChars), QStringLiteral("002"));
    // The distances are counted from the lowest number: (3 - 1) * 1.000 for the row and (2 - 1) *
    // 1.000 for the position.
    EXPECT_EQ(Text(D::kRowDistance), QStringLiteral("2.000"));
    EXPECT_EQ(Text(D::kPosDistance), QStringLiteral("1.000"));
    EXPECT_EQ(dialog->CatchCoords(1500.0, 2500.0, 0.1, 1), 0) << "nothing within ten catch distances";
    // The coordinates hit 1002003 exactly, so only the last argument can be the reason for the 0.
    EXPECT_EQ(dialog->CatchCoords(1001.0, 2002.0, 0.1, 0), 0) << "a move is no click";
}
} // namespace kxnivgriddialogtest
