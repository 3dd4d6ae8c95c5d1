// The observation editor on a real project: a renamed station reaches the project only with "&Übernehmen", in
// one undo step that gives the old station back; a new station gets its targets in the station target editor,
// which refuses a target named like the station and stays open; closing the task discards every change.

#include "obstasks/ui/KxObsEditDialog.h"
#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "OrtelaFixtureTypes.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "app/ui/KxCoreApp.h"
#include "api/KxPointTypeDecision.h"
#include "objects/KxObjectTypes.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTarget.h"
#include "obstasks/ui/KxObsStatDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QImage>
#include <QWidget>
#include <cmath>
#include <numbers>
#include <gtest/gtest.h>

namespace obseditdialogtest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Text;
using kxpointdialogtest::Type;

// The direction is the same 50 for each target; a test that depends on directions sets its own
// afterwards.
KxObsTarget EditTarget(const char* name, double e)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDistance | kxObsDirection;
    t.e = e;
    t.hz = 50;
    t.sigmaE = 0.002;
    t.sigmaHz = 0.0003;
    return t;
}

// Three stations that see each other, and the editor started on them as a task. The editor changes
// a working copy, so the tests look at two places: the dialog's list and fields for the copy, and
// data for what has reached the project. The snapshot in before is the state that undoing or
// closing has to bring back.
class KxObsEditDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
        data = geo->GetObsData(1);
        KxRecordingFeedback added;
        // The distances agree in both directions, 100 between A and B and 80 between A and C, and
        // the stations are added in the order of their names, so rows 0 to 2 are A, B and C.
        data->AddStation({QStringLiteral("A"), QString(), {EditTarget("B", 100), EditTarget("C", 80)}}, true, added);
        data->AddStation({QStringLiteral("B"), QString(), {EditTarget("A", 100)}}, true, added);
        data->AddStation({QStringLiteral("C"), QString(), {EditTarget("A", 80)}}, true, added);
        // Copied once all three stations are in, so later changes in the project do not reach it.
        before = data->GetStations();
    }
    void TearDown() override { kxpointdialogtest::EndDialog(host); }
    // Starts the editor on the first station with 0 and on the row for a new station with 1. The
    // result is null when the call gives back no observation editor, which each test checks before
    // going on.
    KxObsEditDialog* Start(int startNew)
    {
        KxTaskCall call;
        call.function = QStringLiteral("RunObsEditDialog");
        call.arg = startNew;
        call.project = &project;
        call.view = &host;
        // Unlike a modal dialog this task goes on after the call. The host keeps it, and the
        // pointer there becomes null when the task ends, which the rename test uses to see that
        // the take-over closed it.
        host.task = geo->RunTask(call);
        auto* dialog = dynamic_cast<KxObsEditDialog*>(host.task);
        // The editor's questions then go to the fixture's feedback, where a test can answer or
        // count them.
        if (dialog) dialog->SetFeedback(feedback);
        return dialog;
    }
    QStringList Names() const
    {
        QStringList names;
        for (const KxObsStationRecord& s : data->GetStations())
            names.append(s.name);
        return names;
    }

    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
    KxGeoFacade* geo = nullptr;
    KxObsData* data = nullptr;
    QList<KxObsStationRecord> before;
    KxRecordingFeedback feedback;
};

TEST_F(KxObsEditDialogTest, ListsTheStationsAndTheNewRow)
{
    KxObsEditDialog* dialog = Start(0);
    ASSERT_NE(dialog, nullptr);
    KxListCtrl* list = dialog->GetList();
    ASSERT_NE(list, nullptr);
    // Three stations and the row for a new one, which comes last with index 3.
    ASSERT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("T"));
    EXPECT_EQ(list->GetItemText(2, 1), QStringLiteral("C"));
    EXPECT_EQ(list->GetItemText(3, 1), QStringLiteral("Neu"));
    EXPECT_EQ(dialog->GetCurrentRow(), 0);
    EXPECT_EQ(Text(*dialog, KxObsEditDialog::kName), QStringLiteral("A"));
    EXPECT_EQ(Text(*dialog, KxObsEditDialog::kTargetCount), QStringLiteral("2"));
}

TEST_F(KxObsEditDialogTest, RenameAppliesInOneUndoStep)
{
    KxObsEditDialog* dialog = Start(0);
    ASSERT_NE(dialog, nullptr);
    // The field belongs to the current row, which is row 0 after this start, so station A is the
    // one renamed.
    Type(*dialog, KxObsEditDialog::kName, QStringLiteral("D"));
    EXPECT_EQ(Names(), (QStringList{"A", "B", "C"})) << "nothing reaches the project before the take-over";
    Click(*dialog, KxObsEditDialog::kApply);
    EXPECT_EQ(host.task, nullptr) << "the task ended";
    // The renamed station moves behind C because the project's list is in the order of the names.
    // That is why its targets are looked up at the end of the list but compared with the first
    // station of the snapshot.
    EXPECT_EQ(Names(), (QStringList{"B", "C", "D"}));
    EXPECT_EQ(data->GetStations().last().targets, before[0].targets);
    ASSERT_TRUE(data->Undo(geo->GetUndo()));
    // A single undo has to restore the name and also the old place in the list, since whole lists
    // are compared.
    EXPECT_EQ(data->GetStations(), before);
}

TEST_F(KxObsEditDialogTest, NewStationGetsItsTargetsInTheTargetEditor)
{
    KxObsEditDialog* dialog = Start(1);
    ASSERT_NE(dialog, nullptr);
    // Indexes 0 to 2 are the existing stations, so 3 is the row for a new one.
    EXPECT_EQ(dialog->GetCurrentRow(), 3) << "started on the new row";
    EXPECT_TRUE(Text(*dialog, KxObsEditDialog::kName).isEmpty());
    Type(*dialog, KxObsEditDialog::kName, QStringLiteral("S"));
    tag_OBJINFO tree;
    // T1 brings an object of type BAUM into the project before the callback below looks for that
    // code among the rows of the type choice.
    tree.pObjType = ortelatest::FixtureObjectType(QStringLiteral("BAUM"));
    KxRecordingFeedback pointAdded;
    int mode = 10;
    ASSERT_GE(project.AddTaskPoint(QStringLiteral("T1"), KxPoint3D(200, 200, 0), 3, tree, &mode, pointAdded), 0);
    feedback.DecideWith([](KxDecision& decision) {
        auto& choice = static_cast<KxPointTypeDecision&>(decision);
        // If no row has the code, the choice keeps the row it came with, and the later checks for
        // BAUM fail.
        for (std::size_t i = 0; i < choice.rows.size(); ++i)
            if (choice.rows[i].code == u"BAUM") choice.row = int(i);
        return true;
    });
    int shown = 0;
    // The target editor runs inside the click on the targets button further down, so its handler
    // is registered before that click.
    modal.onModal(KxObsStatDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        ++shown;
        auto* editor = dynamic_cast<KxObsStatDialog*>(d.dialog());
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->GetList()->GetItemCount(), 1) << "a new station starts with one empty row";
        // The name of the station itself is entered on purpose: OK must ask and keep the editor
        // open, so the handler can correct the name to A and press OK again.
        d.type(KxObsStatDialog::kName, QStringLiteral("S"));
        // Only a distance is entered and no direction, which decides the flags expected at the
        // end.
        d.type(KxObsStatDialog::kFirst, QStringLiteral("25.500"));
        d.click(IDOK);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.textId, 21119u) << "a target named like its station";
        d.type(KxObsStatDialog::kName, QStringLiteral("A"));
        d.click(KxObsStatDialog::kPointType);
        // The row's cells are joined by "|" and the type code is in the one with index 10. With
        // value() a row with fewer cells gives an empty text, so the check fails without reading
        // past the end.
        EXPECT_EQ(editor->GetRow(0).split(u'|').value(10), QStringLiteral("BAUM")) << "the target's type in its row";
        d.click(IDOK);
    });
    Click(*dialog, KxObsEditDialog::kTargets);
    EXPECT_EQ(shown, 1);
    // The new station took index 3, and the row for a further one makes five. The project itself
    // still has three stations at this point.
    ASSERT_EQ(dialog->GetList()->GetItemCount(), 5);
    EXPECT_EQ(dialog->GetList()->GetItemText(3, 1), QStringLiteral("S"));
    EXPECT_EQ(Text(*dialog, KxObsEditDialog::kTargetCount), QStringLiteral("1"));
    Click(*dialog, KxObsEditDialog::kApply);
    ASSERT_EQ(Names(), (QStringList{"A", "B", "C", "S"}));
    const KxObsStationRecord& added = data->GetStations().last();
    ASSERT_EQ(added.targets.size(), 1);
    EXPECT_EQ(added.targets[0].name, QStringLiteral("A"));
    // The mask leaves only the bits for observed values, so other flags do not matter here; a
    // direction bit would show that the empty field was taken as a value.
    EXPECT_EQ(added.targets[0].flags & kxObsValueFlags, kxObsDistance);
    EXPECT_DOUBLE_EQ(added.targets[0].e, 25.5);
    // Only the start is compared because attribute values may follow the type code.
    EXPECT_TRUE(added.targets[0].objInfo.startsWith(QStringLiteral("BAUM")));
}

TEST_F(KxObsEditDialogTest, ClosingDiscardsTheChanges)
{
    KxObsEditDialog* dialog = Start(0);
    ASSERT_NE(dialog, nullptr);
    // Row 0 is current after the start, so A is deleted; B, C and the row for a new station
    // remain.
    Click(*dialog, KxObsEditDialog::kDelete);
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 3);
    EXPECT_EQ(Text(*dialog, KxObsEditDialog::kName), QStringLiteral("B")) << "the next station takes the row";
    dialog->Close();
    EXPECT_EQ(data->GetStations(), before);
    // An empty undo list shows that the task never wrote to the project, not even to write and
    // then take it back.
    EXPECT_EQ(geo->GetUndo().GetCount(), 0u);
}
// The view shows the working copy: a station deleted in the task vanishes from the picture before anything reaches
// the project. D at (200, 0) sees C at the origin (bearing 300 gon) and A at (0, 100) with directions oriented by
// 300 gon, so its sight to C runs along the plan's x axis.
TEST_F(KxObsEditDialogTest, TheViewShowsTheWorkingCopy)
{
    // The view needs plan coordinates for the stations; the other tests manage without them.
    kxpointdialogtest::AddPoint(project, "A", 0, 100, 0, 3);
    kxpointdialogtest::AddPoint(project, "B", 100, 100, 0, 3);
    kxpointdialogtest::AddPoint(project, "C", 0, 0, 0, 3);
    kxpointdialogtest::AddPoint(project, "D", 200, 0, 0, 3);
    KxObsTarget toC = EditTarget("C", 200);
    toC.hz = 0;
    KxObsTarget toA = EditTarget("A", std::hypot(200.0, 100.0));
    // The bearing from D to A is 400 - 70.483 = 329.517 gon, and less the orientation of 300 this
    // leaves a direction of 29.517. With 0 to C, both sights give the same orientation.
    toA.hz = 400 - std::atan2(200.0, 100.0) * 200 / std::numbers::pi - 300;
    KxRecordingFeedback added;
    // D comes after the fixture's snapshot and is the fourth station, so it gets row 3.
    data->AddStation({QStringLiteral("D"), QString(), {toC, toA}}, true, added);
    KxObsEditDialog* dialog = Start(0);
    ASSERT_NE(dialog, nullptr);
    // Paints anew at each call, so the answer follows the working copy. One pixel on the line from
    // D to C is tested and anything but white counts as drawn; no other sight may cross it, or it
    // would not turn white once D is gone.
    const auto sightToC = [&] {
        const QImage image = kxpointdialogtest::PaintTask(*dialog, 300, 200, 150);
        return image.pixelColor(100, 150) != QColor(Qt::white);
    };
    EXPECT_TRUE(sightToC());
    ASSERT_EQ(dialog->GetList()->GetItemText(3, 1), QStringLiteral("D"));
    // Deleting works on the current row, so D has to be selected first; the start left row 0
    // current.
    dialog->OnListClick(kxw::ListClick{3, 1, 0}, 0);
    Click(*dialog, KxObsEditDialog::kDelete);
    EXPECT_FALSE(sightToC());
    EXPECT_EQ(data->GetStationCount(), 4) << "the project keeps D until the take-over";
    // A click near the point of a listed station selects its row; a click far from everything hits nothing.
    EXPECT_EQ(dialog->CatchCoords(1, 99, 3, 1), 1);
    // The position (1, 99) is about 1.4 away from A at (0, 100), so row 0 becomes current.
    EXPECT_EQ(dialog->GetCurrentRow(), 0);
    EXPECT_EQ(Text(*dialog, KxObsEditDialog::kName), QStringLiteral("A"));
    // The nearest points, B and D, are both about 71 away from (150, 50), far too much for a hit.
    EXPECT_EQ(dialog->CatchCoords(150, 50, 3, 1), 0);
    EXPECT_EQ(dialog->CatchCoords(1, 99, 3, 2), 0) << "only a left button press";
}

// "&Punktart..." runs the project's object-type choice; the type chosen reaches the station with the take-over.
TEST_F(KxObsEditDialogTest, TheStationsObjectTypeIsChosenInItsDialog)
{
    tag_OBJINFO tree;
    // As in the test of the new station, a point of type BAUM is added before the type choice is
    // answered with that code.
    tree.pObjType = ortelatest::FixtureObjectType(QStringLiteral("BAUM"));
    KxRecordingFeedback added;
    int mode = 10;
    ASSERT_GE(project.AddTaskPoint(QStringLiteral("T1"), KxPoint3D(200, 200, 0), 3, tree, &mode, added), 0);
    KxObsEditDialog* dialog = Start(0);
    ASSERT_NE(dialog, nullptr);
    feedback.DecideWith([](KxDecision& decision) {
        auto& choice = static_cast<KxPointTypeDecision&>(decision);
        for (std::size_t i = 0; i < choice.rows.size(); ++i)
            if (choice.rows[i].code == u"BAUM") choice.row = int(i);
        return true;
    });
    // The choice is answered by the callback within this click, so the field can be read in the
    // next line.
    Click(*dialog, KxObsEditDialog::kPointType);
    EXPECT_TRUE(Text(*dialog, KxObsEditDialog::kPointTypeShown).startsWith(QStringLiteral("BAUM")));
    EXPECT_TRUE(data->GetStation(0)->objInfo.isEmpty()) << "nothing reaches the project before the take-over";
    Click(*dialog, KxObsEditDialog::kApply);
    // The name did not change, so the station is still the first in the project's list after the
    // take-over.
    const QString chosen = data->GetStation(0)->objInfo;
    EXPECT_TRUE(chosen.startsWith(QStringLiteral("BAUM"))) << chosen.toStdString();
}

} // namespace obseditdialogtest
