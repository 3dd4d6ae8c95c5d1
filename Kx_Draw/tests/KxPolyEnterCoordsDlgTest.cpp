// The relative-coordinates child offscreen, owned by a recording window as the polyline dialog owns it: values
// typed polar and rectangular, in the grid and along the last segment, the gradient height, the reduction switched
// on and off, ">>" sending 1058 with the point and proposing the next name, the name continuing through the
// settings section shared with the point edit task, the pick mode and the end message.

#include "KxCoorTestSupport.h"
#include "KxDatumTestSupport.h"
#include "api/KxDatum.h"
#include "coorbase/KxCoorBase.h"
#include "app/KxCoreServices.h"
#include "files/KxPersistence.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "polytasks/ui/KxPolyEnterCoordsDlg.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace kxpolyentercoordstest
{
/// What the owner was handed on message 1058.
struct TakenPoint
{
    QString name;
    double x = 0.0, y = 0.0, z = 0.0;
    // Bit mask as GetNewPoint returns it: 3 stands for x and y without a height, 7 for all three
    // coordinates, and 0 makes the owner leave the base alone.
    std::uint32_t validity = 0;
};

/// The owner: takes the point on 1058 and re-bases the child on it, as the polyline dialog does; deletes the child
/// after its end message.
class CoordsOwner : public kxw::Wnd
{
public:
    // Plain owning pointer. OnTaskEnded sets it to null before the dialog is deleted, and TearDown
    // deletes whatever is still open, so the dialog is deleted once on either path.
    KxPolyEnterCoordsDlg* child = nullptr;
    std::vector<TakenPoint> taken;
    int ends = 0;

    // The message is only the signal; the values are fetched from the child while it waits for the
    // handler to return. The result is recorded before the validity check, so an empty list means
    // that no 1058 with a live handler came at all, not merely that the point was bad.
    kxw::LRESULT OnTakeCoords()
    {
        TakenPoint p;
        tag_OBJINFO info;
        p.validity = child->GetNewPoint(&p.name, &p.x, &p.y, &p.z, &info);
        taken.push_back(p);
        if (!p.validity) return 0;
        const KxPoint3D point(p.x, p.y, p.z);
        // The old base becomes the previous vertex, so the segment just taken is the one the next
        // point can refer to. After a point at (100, 205) from the base (100, 200), the base is
        // (100, 205) and the previous vertex (100, 200).
        child->SetBase(point, lastBase, 0.0, QString());
        // Has to follow SetBase: assigned earlier, base and previous vertex would coincide and the
        // last segment would have no direction.
        lastBase = point;
        return 0;
    }
    kxw::LRESULT OnTaskEnded()
    {
        ++ends;
        KxPolyEnterCoordsDlg* done = child;
        child = nullptr;
        // The dialog is still inside its own message handling when it reports its end, so it can't
        // be deleted here. The zero timer deletes it from the event loop; a test that needs it
        // gone has to process events first.
        QTimer::singleShot(0, Context(), [done] { delete done; });
        return 0;
    }
    // The vertex the next point starts from. Open sets it to the base given to the dialog, so the
    // first point taken already passes the right previous vertex.
    KxPoint3D lastBase;
    KXW_DECLARE_MAP();
};

KXW_MAP(CoordsOwner, kxw::Wnd)
    .on(kxm::TakeCoords, &CoordsOwner::OnTakeCoords)
    .on(kxm::TaskEnded, &CoordsOwner::OnTaskEnded);

/// The view: swallows the redraw requests.
class CoordsView : public kxw::Wnd
{
public:
    int redraws = 0;
    kxw::LRESULT OnTaskDraw()
    {
        ++redraws;
        return 0;
    }
    KXW_DECLARE_MAP();
};

KXW_MAP(CoordsView, kxw::Wnd).on(kxm::TaskDraw, &CoordsView::OnTaskDraw);

// Marks a coordinate that isn't there. It goes in as the z of a base without height and comes back
// from GetNewPoint when no height results, so it is compared exactly and must not be calculated
// with.
constexpr double kCoordsUnset = 1e100;

class KxPolyEnterCoordsDlgTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        view.Create(new QWidget);
        owner.Create(new QWidget);
    }
    void TearDown() override
    {
        // The dialog was given pointers to the project, the owner and the view, so it has to go
        // while these members still exist. After an end message the pointer is null and the delete
        // does nothing.
        delete owner.child;
        owner.child = nullptr;
        // Runs deletions still waiting on a zero timer while the owner is alive. The repeated
        // passes also reach events that an earlier pass has posted.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Builds the dialog and registers it with the owner. The pointer is overwritten without a
    // delete, so a dialog opened before must have ended first; tests that open two send IDCANCEL
    // in between. The default for previous stands for a base with no vertex before it.
    KxPolyEnterCoordsDlg& Open(const KxPoint3D& base, const KxPoint3D& previous = KxPoint3D(), KxDatum* datum = nullptr,
                               int reduction = 0)
    {
        owner.lastBase = base;
        owner.child = new KxPolyEnterCoordsDlg(&project, base, previous, 0.0, QString(), &owner, &view, reduction, datum);
        return *owner.child;
    }
    static void Command(KxPolyEnterCoordsDlg& dialog, unsigned id)
    {
        dialog.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0);
    }
    QString Stored(int scope, const char* section, const char* key)
    {
        // Preset to a text that no test expects, so a load that leaves the variable untouched
        // can't pass for a stored value.
        QString value = QStringLiteral("-");
        app.GetPersist()->LoadKey(scope, QString::fromLatin1(section), QString::fromLatin1(key), &value);
        return value;
    }

    CoordsView view;
    CoordsOwner owner;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
};
} // namespace kxpolyentercoordstest

using namespace kxpolyentercoordstest;

TEST_F(KxPolyEnterCoordsDlgTest, PolarInTheGridFromTheOrigin)
{
    KxPolyEnterCoordsDlg& dialog = Open(KxPoint3D(0.0, 0.0, kCoordsUnset));
    kxw::test::UiProbe probe(&dialog);
    // Polar is the starting mode, and the edits of the two modes exclude each other: the angle is
    // shown while the first rectangular value is hidden.
    EXPECT_EQ(dialog.EntryMode(), KxRelativePoint::kPolar);
    EXPECT_EQ(dialog.SegmentRelative(), 0) << "no previous vertex";
    QAction* segment = dialog.ToolBar().FindButton(KxPolyEnterCoordsDlg::kSegmentCommand);
    ASSERT_NE(segment, nullptr);
    EXPECT_FALSE(segment->isEnabled());
    EXPECT_TRUE(probe.visible(KxPolyEnterCoordsDlg::kAngleId));
    EXPECT_FALSE(probe.visible(KxPolyEnterCoordsDlg::kFirstId));

    dialog.SetDlgItemText(KxPolyEnterCoordsDlg::kAngleId, QStringLiteral("100"));
    // Bearings run clockwise from north with 100 as a quarter turn, so angle 100 and distance 10
    // lead to (10, 0). The distance is typed last, when the angle is already in place.
    probe.type(KxPolyEnterCoordsDlg::kDistanceId, QStringLiteral("10"));
    ASSERT_TRUE(dialog.NewPoint().Valid());
    EXPECT_NEAR(dialog.NewPoint().x, 10.0, 1e-9);
    EXPECT_NEAR(dialog.NewPoint().y, 0.0, 1e-9);
    // The hidden rectangular edits are kept in step with the polar ones, so switching the mode
    // finds the same point. Values derived from typing show three decimals here, while a pick or a
    // change of the reduction writes four.
    EXPECT_EQ(probe.text(KxPolyEnterCoordsDlg::kFirstId), QStringLiteral("10.000"));
    EXPECT_EQ(probe.text(KxPolyEnterCoordsDlg::kSecondId), QStringLiteral("0.000"));
}

TEST_F(KxPolyEnterCoordsDlgTest, RectangularAlongTheLastSegment)
{
    KxPolyEnterCoordsDlg& dialog = Open(KxPoint3D(10.0, 0.0, kCoordsUnset), KxPoint3D(0.0, 0.0, kCoordsUnset));
    // The last segment runs from (0, 0) to (10, 0), due east, which is the bearing 100.
    EXPECT_NEAR(dialog.TangentBearing(), 100.0, 1e-9);
    Command(dialog, KxPolyEnterCoordsDlg::kRectangularCommand);
    Command(dialog, KxPolyEnterCoordsDlg::kSegmentCommand);
    kxw::test::UiProbe probe(&dialog);
    // The rectangular edits serve both references; only their labels are exchanged, so the same
    // number can mean DX or a distance along the segment.
    EXPECT_TRUE(probe.visible(KxPolyEnterCoordsDlg::kFirstSegmentLabelId));
    EXPECT_FALSE(probe.visible(KxPolyEnterCoordsDlg::kFirstGridLabelId));
    EXPECT_TRUE(dialog.ToolBar().FindButton(KxPolyEnterCoordsDlg::kSegmentCommand)->isChecked());

    probe.type(KxPolyEnterCoordsDlg::kFirstId, QStringLiteral("5"));
    probe.type(KxPolyEnterCoordsDlg::kSecondId, QStringLiteral("0"));
    EXPECT_NEAR(dialog.NewPoint().x, 15.0, 1e-9) << "5 m further east";
    EXPECT_NEAR(dialog.NewPoint().y, 0.0, 1e-9);
    // On an eastward segment the right-hand side is south: 5 along and 2 across from (10, 0) give
    // (15, -2). The distance is the root of 25 + 4, about 5.385.
    probe.type(KxPolyEnterCoordsDlg::kSecondId, QStringLiteral("2"));
    EXPECT_NEAR(dialog.NewPoint().x, 15.0, 1e-9);
    EXPECT_NEAR(dialog.NewPoint().y, -2.0, 1e-9) << "2 m to the right, south";
    EXPECT_EQ(probe.text(KxPolyEnterCoordsDlg::kDistanceId), QStringLiteral("5.385"));

    // Switching the reference leaves the texts 5 and 2 alone and calculates the point anew from
    // them: (10 + 5, 0 + 2). The changed sign of y shows that the meaning changed and not the
    // input.
    Command(dialog, KxPolyEnterCoordsDlg::kGridCommand);
    EXPECT_NEAR(dialog.NewPoint().x, 15.0, 1e-9) << "the same texts as DX and DY";
    EXPECT_NEAR(dialog.NewPoint().y, 2.0, 1e-9);
}

TEST_F(KxPolyEnterCoordsDlgTest, TheGradientContinuesAndAnEmptyZGivesNoHeight)
{
    // The segment climbs from 9 to 10 over 20 m, a gradient of 0.05. Base and previous vertex both
    // need a height for this.
    KxPolyEnterCoordsDlg& dialog = Open(KxPoint3D(0.0, 0.0, 10.0), KxPoint3D(-20.0, 0.0, 9.0));
    kxw::test::UiProbe probe(&dialog);
    EXPECT_EQ(probe.comboItems(KxPolyEnterCoordsDlg::kHeightModeId),
              (QStringList{QStringLiteral("Z"), QStringLiteral("DZ"), QStringLiteral("Verl."), QStringLiteral("Neig.")}));
    dialog.SetDlgItemText(KxPolyEnterCoordsDlg::kAngleId, QStringLiteral("100"));
    probe.type(KxPolyEnterCoordsDlg::kDistanceId, QStringLiteral("10"));
    double z = 0.0;
    // Outputs that aren't wanted may be null. z starts at 0.0, so the check after this one also
    // proves that the missing height is written out as unset instead of leaving the variable as it
    // was.
    EXPECT_EQ(dialog.GetNewPoint(nullptr, nullptr, nullptr, &z, nullptr), 3u) << "Z empty: no height";
    EXPECT_EQ(z, kCoordsUnset);

    probe.select(KxPolyEnterCoordsDlg::kHeightModeId, 2);
    EXPECT_EQ(dialog.HeightMode(), KxRelativePoint::kGradient);
    EXPECT_EQ(dialog.GetNewPoint(nullptr, nullptr, nullptr, &z, nullptr), 7u);
    // The gradient 0.05 continued over the distance of 10 m adds 0.5 to the base height of 10.
    EXPECT_NEAR(z, 10.5, 1e-9);
    EXPECT_FALSE(probe.visible(KxPolyEnterCoordsDlg::kHeightId)) << "Verl. has no edit";

    // A base without height offers only "Z".
    dialog.SetBase(KxPoint3D(5.0, 5.0, kCoordsUnset), KxPoint3D(0.0, 0.0, 9.0), 0.0, QString());
    // The other three modes calculate from the base height. The gradient mode chosen above is
    // therefore no longer on offer, and the dialog has to fall back to the plain height instead of
    // keeping a mode that its list lacks.
    EXPECT_EQ(probe.comboItems(KxPolyEnterCoordsDlg::kHeightModeId), QStringList{QStringLiteral("Z")});
    EXPECT_EQ(dialog.HeightMode(), KxRelativePoint::kHeight);
}

TEST_F(KxPolyEnterCoordsDlgTest, TakingSendsThePointAndProposesTheNextNameAcrossTheSharedSection)
{
    KxPolyEnterCoordsDlg& dialog = Open(KxPoint3D(100.0, 200.0, 50.0));
    kxw::test::UiProbe probe(&dialog);
    EXPECT_EQ(probe.text(KxPolyEnterCoordsDlg::kNameId), QStringLiteral("1")) << "the stored \"0\" counted up";

    probe.type(KxPolyEnterCoordsDlg::kNameId, QString());
    // The answer must be registered before the click, because the box opens and is answered while
    // the click is still running. The list of boxes grows over the whole test, hence one here and
    // two after the next refusal.
    modal.onBoxContaining(QStringLiteral("Namen ein"), IDOK);
    probe.click(IDOK);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(owner.taken.empty()) << "an empty name takes nothing";

    // A name the point store refuses ("*" is not allowed) is reported by the check and nothing is taken.
    probe.type(KxPolyEnterCoordsDlg::kNameId, QStringLiteral("A*B"));
    modal.onBoxMatching([](const kxw::MessageBoxRecord&) { return true; }, IDOK);
    probe.click(IDOK);
    EXPECT_EQ(modal.boxes().size(), 2);
    EXPECT_TRUE(owner.taken.empty());
    EXPECT_EQ(probe.text(KxPolyEnterCoordsDlg::kNameId), QStringLiteral("A*B")) << "the name stays to be mended";

    probe.type(KxPolyEnterCoordsDlg::kNameId, QStringLiteral("1008"));
    dialog.SetDlgItemText(KxPolyEnterCoordsDlg::kAngleId, QStringLiteral("0"));
    probe.type(KxPolyEnterCoordsDlg::kDistanceId, QStringLiteral("5"));
    probe.type(KxPolyEnterCoordsDlg::kHeightId, QStringLiteral("51.5"));
    // The whole exchange happens inside this click: the owner is notified, reads the point and
    // sets the new base before the dialog proposes the next name. Angle 0 points north, so 5 m
    // from (100, 200) end at (100, 205).
    probe.click(IDOK);
    ASSERT_EQ(owner.taken.size(), 1u);
    EXPECT_EQ(owner.taken[0].name, QStringLiteral("1008"));
    EXPECT_NEAR(owner.taken[0].x, 100.0, 1e-9);
    EXPECT_NEAR(owner.taken[0].y, 205.0, 1e-9);
    // Compared exactly, since the typed height is an absolute Z that is taken over without
    // calculation.
    EXPECT_EQ(owner.taken[0].z, 51.5);
    EXPECT_EQ(owner.taken[0].validity, 7u);
    EXPECT_EQ(probe.text(KxPolyEnterCoordsDlg::kNameId), QStringLiteral("1009"));
    EXPECT_EQ(owner.child, &dialog) << "the dialog stays open";

    // The owner re-based it on the new point: the next point is relative to 1008.
    probe.click(IDOK);
    // Nothing was typed between the clicks. Angle, distance and height survive the change of base,
    // so the same 5 m north are applied again, from 205 to 210.
    ASSERT_EQ(owner.taken.size(), 2u);
    EXPECT_EQ(owner.taken[1].name, QStringLiteral("1009"));
    EXPECT_NEAR(owner.taken[1].y, 210.0, 1e-9);

    dialog.SendMessage(kxm::WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(owner.ends, 1);
    // Lets the deferred delete run. From here on the reference to the first dialog is dangling and
    // must not be used.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // The section keeps the last name taken, not the proposal after it. The next dialog counts up
    // from there, so storing the proposal would skip a name.
    EXPECT_EQ(Stored(2, "EditPointDialog", "NAME"), QStringLiteral("1009"));
    EXPECT_EQ(Stored(2, "EditPointDialog", "ZVAL"), QStringLiteral("51.5"));

    // The point edit task writes the same section: a name it stored is where the next dialog continues.
    QString stored = QStringLiteral("P17");
    app.GetPersist()->SaveKey(2, QStringLiteral("EditPointDialog"), QStringLiteral("NAME"), &stored);
    KxPolyEnterCoordsDlg& next = Open(KxPoint3D(0.0, 0.0, kCoordsUnset));
    EXPECT_EQ(next.GetDlgItemText(KxPolyEnterCoordsDlg::kNameId), QStringLiteral("P18"));
}

TEST_F(KxPolyEnterCoordsDlgTest, ReductionOnAndOffTwiceRestoresTheOffsets)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    const KxPoint3D base(32600000.0, 5500000.0, 100.0);
    KxPolyEnterCoordsDlg& dialog = Open(base, KxPoint3D(), &utm, 0);
    kxw::test::UiProbe probe(&dialog);
    Command(dialog, KxPolyEnterCoordsDlg::kRectangularCommand);
    probe.type(KxPolyEnterCoordsDlg::kFirstId, QStringLiteral("12.345"));
    probe.type(KxPolyEnterCoordsDlg::kSecondId, QStringLiteral("-6.789"));
    EXPECT_FALSE(probe.visible(KxPolyEnterCoordsDlg::kReductionMarkId));
    // The point from the unreduced offsets, kept as the reference: switching the reduction may
    // change the texts but not the place they lead to.
    const KxPoint grid = dialog.NewPoint();

    dialog.SetReduction(&utm, 1);
    EXPECT_TRUE(probe.visible(KxPolyEnterCoordsDlg::kReductionMarkId));
    EXPECT_EQ(probe.text(KxPolyEnterCoordsDlg::kReductionMarkId), QStringLiteral("( r )"));
    EXPECT_NE(probe.text(KxPolyEnterCoordsDlg::kFirstId), QStringLiteral("12.3450")) << "now in the horizon";
    // The tolerance leaves room for offsets rounded to four decimals, which can be off by up to
    // 0.00005.
    EXPECT_NEAR(dialog.NewPoint().x, grid.x, 1e-4) << "the same point";
    dialog.SetReduction(&utm, 0);
    dialog.SetReduction(&utm, 1);
    // Each switch converts the offsets. If the rounded texts were the source every time, the
    // errors could add up; the two checks below expect the typed digits back exactly after the
    // repeated changes.
    dialog.SetReduction(&utm, 0);
    EXPECT_EQ(probe.text(KxPolyEnterCoordsDlg::kFirstId), QStringLiteral("12.3450"));
    EXPECT_EQ(probe.text(KxPolyEnterCoordsDlg::kSecondId), QStringLiteral("-6.7890"));

    // A typed distance enters the grid as the datum reduces it (at the base height, Z being empty).
    dialog.SetReduction(&utm, 1);
    Command(dialog, KxPolyEnterCoordsDlg::kPolarCommand);
    dialog.SetDlgItemText(KxPolyEnterCoordsDlg::kAngleId, QStringLiteral("100"));
    probe.type(KxPolyEnterCoordsDlg::kDistanceId, QStringLiteral("10"));
    // The expected distance is asked of the datum itself, for the base position and the base
    // height of 100. The test thus fixes which arguments the dialog has to use and not a scale
    // factor of its own.
    const double at[3] = {base.x, base.y, 100.0};
    // Eastings of 32.6e6 m resolve to 4e-9 m.
    EXPECT_NEAR(dialog.NewPoint().x - base.x, utm.ReduceDist(at, 10.0, 100.0, 1), 1e-8);
}

TEST_F(KxPolyEnterCoordsDlgTest, PickModeFillsTheValuesFromTheViewAndAClickedPointEndsIt)
{
    // Placed at (3, 4) so that the distance from the origin is exactly 5.
    kxcoortest::AddPoints(project, {{QStringLiteral("7"), 3.0, 4.0, 0.0, 3, QString(), QString()}});
    KxPolyEnterCoordsDlg& dialog = Open(KxPoint3D(0.0, 0.0, kCoordsUnset));
    kxw::test::UiProbe probe(&dialog);
    EXPECT_EQ(dialog.Wanted(), unsigned(KxTaskDialog::kWantPoint));
    EXPECT_EQ(dialog.AcceptPointSnap(), 1);
    // The last argument tells the two uses apart: with 1 the call switches the pick mode on, with
    // 0 it passes on a position while the mode runs.
    EXPECT_EQ(dialog.CatchCoords(1.0, 1.0, 0.1, 1), 1);
    EXPECT_EQ(dialog.PickMode(), 1);
    // Two metres south of the base: the distance is 2, and the second rectangular value carries
    // the sign. Both sets of edits follow the position, whichever mode is shown.
    dialog.CatchCoords(0.0, -2.0, 0.1, 0);
    EXPECT_EQ(probe.text(KxPolyEnterCoordsDlg::kDistanceId), QStringLiteral("2.0000"));
    EXPECT_EQ(probe.text(KxPolyEnterCoordsDlg::kSecondId), QStringLiteral("-2.0000"));
    EXPECT_EQ(dialog.Wanted(), unsigned(KxTaskDialog::kWantPoint)) << "the wish mask is back after the event";

    EXPECT_EQ(dialog.CatchPoint(project.GetPointIndex(QStringLiteral("7"))), 1);
    EXPECT_EQ(dialog.PickMode(), 0) << "the clicked point ends the pick mode";
    EXPECT_NEAR(dialog.NewPoint().x, 3.0, 1e-9);
    EXPECT_EQ(probe.text(KxPolyEnterCoordsDlg::kDistanceId), QStringLiteral("5.0000"));
}

// Polar preview: a dotted line to the reference point north of the base, the line to the new point and the arc
// between them, counter-clockwise from the new point's direction.
TEST_F(KxPolyEnterCoordsDlgTest, PolarPreview)
{
    KxPolyEnterCoordsDlg& dialog = Open(KxPoint3D(0.0, 0.0, kCoordsUnset));
    dialog.SetDlgItemText(KxPolyEnterCoordsDlg::kAngleId, QStringLiteral("100"));
    kxw::test::UiProbe(&dialog).type(KxPolyEnterCoordsDlg::kDistanceId, QStringLiteral("10"));
    kxw::RecordingDC dc;
    // 10 pixels per metre, the plan's top left at (-50, 50).
    dialog.Draw(&dc, 10.0, -50.0, 10.0, 50.0, 0x0000FF, 1.0);
    // With this scale a plan point (x, y) lands on pixel ((x + 50) * 10, (50 - y) * 10): the base
    // on (500, 500), 10 m north on (500, 400) and 10 m east on (600, 500).
    const QList<kxw::RecordingDC::Op> lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].from, QPoint(500, 500));
    EXPECT_EQ(lines[0].to, QPoint(500, 400)) << "10 m north";
    EXPECT_EQ(lines[1].to, QPoint(600, 500)) << "10 m east";
    const QList<kxw::RecordingDC::Op> arcs = dc.OpsOf(kxw::RecordingDC::Op::Arc);
    ASSERT_EQ(arcs.size(), 1);
    // A square of 40 pixels centred on the base, so the arc has a radius of 20. The two points
    // after it lie on the lines' far ends and give only the directions; exchanged, they would
    // describe the other three quarters of the circle.
    EXPECT_EQ(arcs[0].rect, QRect(480, 480, 40, 40));
    EXPECT_EQ(arcs[0].from, QPoint(600, 500));
    EXPECT_EQ(arcs[0].to, QPoint(500, 400));
}

// The object information comes from the shared section: a known type is taken with its attributes, a code the
// object types do not know is dropped rather than made up.
TEST_F(KxPolyEnterCoordsDlgTest, TheStoredObjectInformationIsTakenOnlyWithAKnownType)
{
    // Checks the premise first: without this type in the object types, the test would say nothing
    // about how a known code is read.
    ASSERT_NE(kxcoortest::InfoOf(QStringLiteral("BAUM")).pObjType, nullptr);
    QString known = QStringLiteral("BAUM|Linde");
    // Code and attributes share one text, parted by the bar. It must be stored before Open, as the
    // dialog takes it from the section when it starts.
    app.GetPersist()->SaveKey(2, QStringLiteral("EditPointDialog"), QStringLiteral("INFO"), &known);
    KxPolyEnterCoordsDlg& dialog = Open(KxPoint3D(0.0, 0.0, kCoordsUnset));
    kxw::test::UiProbe(&dialog).type(KxPolyEnterCoordsDlg::kDistanceId, QStringLiteral("1"));
    tag_OBJINFO info;
    ASSERT_EQ(dialog.GetNewPoint(nullptr, nullptr, nullptr, nullptr, &info), 3u);
    ASSERT_NE(info.pObjType, nullptr);
    EXPECT_EQ(info.pObjType->GetCode(), QStringLiteral("BAUM"));
    EXPECT_TRUE(info.attributes.startsWith(QStringLiteral("Linde")));
    // The first dialog must be gone before Open replaces the owner's pointer. The unknown code is
    // stored after that, so nothing the first one might still write can replace it.
    dialog.SendMessage(kxm::WM_COMMAND, IDCANCEL, 0);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    QString unknown = QStringLiteral("NIXDA123|x");
    app.GetPersist()->SaveKey(2, QStringLiteral("EditPointDialog"), QStringLiteral("INFO"), &unknown);
    KxPolyEnterCoordsDlg& next = Open(KxPoint3D(0.0, 0.0, kCoordsUnset));
    tag_OBJINFO none;
    // No distance was typed, so the validity is of no interest here; only the object information
    // is looked at.
    next.GetNewPoint(nullptr, nullptr, nullptr, nullptr, &none);
    EXPECT_EQ(none.pObjType, nullptr);
    EXPECT_EQ(KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("NIXDA123"), 0, 0), nullptr)
        << "no type was made for the unknown code";
}
