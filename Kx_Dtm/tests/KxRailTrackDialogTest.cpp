// KxRailTrackDialog and KxRailStaffDialog offscreen on a project of track-staff measurements: the defaults of a
// first use; a computation lists the good profiles, "&Übernehmen" adds their axis points in one undo group, selects
// the measured points and one undo takes the points away again; a reference distance equal to the staff length is
// refused with its focus; an incremented mask is saved as the last name while the edit keeps the typed mask; the
// staff dialog shows the defaults, takes a typed value with text after the number and the track dialog shows the new
// length; Cancel adds nothing and keeps the list only when it was shown; the staff picture marks the selected row's
// dimension in red; the preview labels each profile.

#include "rail/ui/KxRailTrackDialog.h"
#include "KxDtmListFileFixture.h"
#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "rail/KxRailTrack.h"
#include "rail/ui/KxRailStaffDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace kxrailtrackdialogtest
{
using D = KxRailTrackDialog;
using Probe = kxw::test::UiProbe;

// Fixture with a project of track-staff points, a recorded feedback and one dialog at a time. A
// test usually calls AddProfiles, then Open, and works the controls through a Probe. The dialog
// uses the project, the view and the feedback, so it is declared last and is destroyed before
// them.
class KxRailTrackDialogTest : public dtmlistfile::Fixture
{
protected:
    void SetUp() override
    {
        // The base comes first, because the object types below are taken from its app.
        dtmlistfile::Fixture::SetUp();
        KxDtmRegisterResources();
        view.Create(new QWidget);
        KxObjectTypes& types = *app.GetObjectTypes();
        // The dialog picks these codes as its default types, and AddProfiles looks them up for its
        // points, so they have to exist before either runs.
        for (const char* code : {"100", "101", "102"})
            ASSERT_TRUE(types.AddObjectType(types.CreateNewObjectType(QString::fromLatin1(code)), 3));
    }
    void TearDown() override
    {
        // The dialog goes first and pending events are then worked off, while the application set
        // up by the base still exists.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        dtmlistfile::Fixture::TearDown();
    }

    /// Level profiles across a track heading north: contact point, axis point in the middle, counter point.
    void AddProfiles(int count, double lastLength = 1.436)
    {
        KxObjectTypes& types = *app.GetObjectTypes();
        tag_OBJINFO contact, counter, axis;
        contact.pObjType = types.GetObjectType(QStringLiteral("101"), 0, 1);
        counter.pObjType = types.GetObjectType(QStringLiteral("102"), 0, 1);
        axis.pObjType = types.GetObjectType(QStringLiteral("100"), 0, 1);
        int mode = 0;
        // One group for all measured points keeps them apart from the group of a later take-over,
        // so a single undo leaves them in place.
        project->StartUndoGroup(0, 0);
        for (int i = 0; i < count; ++i) {
            const double y = 10.0 * i;
            // Only the last profile gets the other length. With 1.466 m it is 30 mm too long for
            // the default staff and drops out of the computation.
            const double length = i + 1 == count ? lastLength : 1.436;
            const QString name = QString::number(4711 + i);
            // Each profile adds contact, axis and counter point in this order, so profile i takes
            // the indices 3i to 3i + 2.
            project->AddTaskPoint(name, KxPoint3D(0.0, y, 100.16), 7, contact, &mode, KxFeedback::Silent());
            project->AddTaskPoint(name + u'M', KxPoint3D(length / 2, y, 100.16), 7, axis, &mode, KxFeedback::Silent());
            project->AddTaskPoint(name + u'G', KxPoint3D(length, y, 100.16), 7, counter, &mode, KxFeedback::Silent());
        }
        project->CloseUndoGroup();
    }

    D* Open()
    {
        // A test that opens a second dialog resets the first one beforehand, so that the new one
        // is built only after the old one has gone.
        dialog = std::make_unique<D>(project.base(), &view);
        dialog->SetFeedback(feedback);
        return dialog.get();
    }

    kxw::Wnd view;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    std::unique_ptr<D> dialog;
};

// Opens the dialog with nothing saved before and no points in the project, so the values seen are
// its own defaults.
TEST_F(KxRailTrackDialogTest, FirstUseShowsTheDefaults)
{
    Probe ui(Open());
    EXPECT_EQ(ui.caption(), QStringLiteral("Gleisachse profilweise berechnen"));
    EXPECT_EQ(ui.text(D::kStaffText), QStringLiteral("Länge der Messlatte: 1436.0 (mm)"));
    EXPECT_EQ(ui.text(D::kMask), QStringLiteral("*_A"));
    EXPECT_EQ(ui.text(D::kDistance), QStringLiteral("1500.0"));
    EXPECT_EQ(ui.comboItems(D::kReference),
              QStringList({QStringLiteral("Tiefere Schiene"), QStringLiteral("Höhere Schiene"),
                           QStringLiteral("Mittel beider Schienen")}));
    EXPECT_EQ(ui.comboSel(D::kReference), 0);
    EXPECT_FALSE(ui.enabled(D::kIncrement)) << "a mask with '*' is not counted up";
    EXPECT_FALSE(ui.enabled(D::kAttributes));
    EXPECT_TRUE(ui.enabled(D::kCompute));
    // The list and the take-over depend on a computation, so both stay disabled until one has
    // succeeded.
    EXPECT_FALSE(ui.enabled(D::kResult));
    EXPECT_FALSE(ui.enabled(D::kApply));
    EXPECT_EQ(dialog->ObjInfo(D::kContactType).pObjType->GetCode(), QStringLiteral("101"));
    EXPECT_EQ(dialog->ObjInfo(D::kCounterType).pObjType->GetCode(), QStringLiteral("102"));
    EXPECT_EQ(dialog->ObjInfo(D::kAxisType).pObjType->GetCode(), QStringLiteral("100"));
    // The new points start without an object type, unlike the three measured kinds.
    EXPECT_EQ(dialog->ObjInfo(D::kNewType).pObjType, nullptr);
    ui.type(D::kMask, QStringLiteral("A100"));
    EXPECT_TRUE(ui.enabled(D::kIncrement));
}

TEST_F(KxRailTrackDialogTest, TakeOverAddsThePointsInOneUndoAndSelectsTheMeasuredOnes)
{
    // Nine points in three profiles, of which the third is refused for its length.
    AddProfiles(3, 1.466);
    Probe ui(Open());
    ui.select(D::kReference, 2);
    ui.click(D::kCompute);
    ASSERT_TRUE(ui.enabled(D::kApply)) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(ui.enabled(D::kResult));
    EXPECT_FALSE(ui.enabled(D::kCompute));
    // The computed points sit in the track's own array; the project gets them only on take-over.
    ASSERT_EQ(dialog->Track()->Points()->GetCount(), 2);
    kxw::RecordingDC dc;
    dialog->Draw(&dc, 0.01, 0.0, -0.01, 100.0, 0x0000FF, 1.0);
    QStringList texts;
    for (const auto& op : dc.OpsOf(kxw::RecordingDC::Op::Text))
        texts << op.text;
    // Each good profile draws its two end numbers, its title and the name of the new point. The
    // mask "*_A" puts the contact point's name in place of the star, so 4711 becomes 4711_A.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("Profil 1"),
                                  QStringLiteral("4711_A"), QStringLiteral("1"), QStringLiteral("2"),
                                  QStringLiteral("Profil 2"), QStringLiteral("4712_A")}));
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Line).size(), 2);

    ui.type(D::kDistance, QStringLiteral("1600.0"));
    EXPECT_TRUE(ui.enabled(D::kCompute)) << "a changed distance asks for a new computation";
    EXPECT_FALSE(ui.enabled(D::kApply));
    // The changed distance has disabled the take-over, so a second computation is needed before
    // the click on it.
    ui.click(D::kCompute);
    ui.click(D::kApply);
    // Nine measured points and two new ones, which are appended at the indices 9 and 10.
    EXPECT_EQ(project->GetPointCount(), 11);
    EXPECT_EQ(project->GetPointName(10, 0), QStringLiteral("4712_A"));
    // The indices 0 to 5 belong to the two good profiles; 6 to 8 are the refused one and stay
    // unselected.
    for (std::int64_t i = 0; i < 9; ++i)
        EXPECT_EQ(project->IsSelPoint(i), i < 6 ? 1 : 0) << i;
    EXPECT_EQ(project->IsSelPoint(9), 0);
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_TRUE(feedback.Messages().last().startsWith(QStringLiteral(
        "Achspunkte aus 2 Profilen wurden übernommen (1 offensichtlich fehlerhafte Profile wurden nicht verwendet).")));
    const KxPoint3D axis = project->GetPoint3D(9);
    // Half of 1.436 m across the track, and 100.16 less the prism height of 0.16 for the height.
    EXPECT_NEAR(axis.x, 0.718, 1e-9);
    EXPECT_NEAR(axis.z, 100.0, 1e-9);
    EXPECT_EQ(project.Undo(), 1);
    EXPECT_EQ(project->GetPointCount(), 9) << "one undo takes both new points away";
}

TEST_F(KxRailTrackDialogTest, DistanceEqualToTheStaffIsRefusedWithItsFocus)
{
    AddProfiles(1);
    Probe ui(Open());
    // The lower limit is exclusive and the upper one inclusive: with a staff of 1436.0 mm the
    // distance has to be above 1436.0 and at most 2436.0.
    ui.type(D::kDistance, QStringLiteral("1436.0"));
    ui.click(D::kCompute);
    EXPECT_EQ(feedback.Messages(),
              QStringList(QStringLiteral("Die Schrägdistanz 1436.0 mm zur Berechnung der Überhöhung muss zwischen  "
                                         "1436.0 mm (Länge der Gleismesslatte) und 2436.0 mm liegen.")));
    EXPECT_EQ(ui.focusId(), D::kDistance);
    EXPECT_FALSE(ui.enabled(D::kApply));
    ui.type(D::kDistance, QStringLiteral("2436.0"));
    ui.click(D::kCompute);
    EXPECT_TRUE(ui.enabled(D::kApply)) << "the staff length plus one metre is accepted";
}

// Two dialogs in a row: the first counts the mask up without a take-over, the second has to start
// from the name reached there.
TEST_F(KxRailTrackDialogTest, IncrementedMaskIsSavedAsTheLastNameAndTypedAgain)
{
    AddProfiles(2);
    {
        Probe ui(Open());
        ui.type(D::kMask, QStringLiteral("A100"));
        // A click toggles the box, so it is made only when the box is off; this way the test does
        // not depend on the saved state.
        if (!ui.check(D::kIncrement)) ui.click(D::kIncrement);
        ui.click(D::kCompute);
        ASSERT_TRUE(ui.enabled(D::kApply));
        // Counting starts after the typed mask, so two profiles get A101 and A102, and A100 itself
        // is not used.
        EXPECT_EQ(dialog->Track()->Points()->GetName(1).trimmed(), QStringLiteral("A102"));
        EXPECT_EQ(ui.text(D::kMask), QStringLiteral("A100"));
        // Typing the same mask again restarts the count at A101; without it the names would be
        // expected to go on from A102.
        ui.type(D::kMask, QStringLiteral("A100"));
        ui.click(D::kCompute);
        EXPECT_EQ(dialog->Track()->Points()->GetName(0).trimmed(), QStringLiteral("A101"));
        // Ends the first dialog, so that the mask shown by the next one can only come from saved
        // values.
        dialog.reset();
    }
    Probe again(Open());
    EXPECT_EQ(again.text(D::kMask), QStringLiteral("A102"));
    EXPECT_EQ(again.check(D::kIncrement), 1);
}

TEST_F(KxRailTrackDialogTest, StaffDialogTakesTheTypedValuesAndTheTrackShowsTheNewLength)
{
    Probe ui(Open());
    // Registered before the click, because the click runs the staff dialog modally and returns
    // only after this handler has closed it.
    modal.onModal(KxRailStaffDialog::kTemplateId, [&](Probe& staff) {
        auto* d = dynamic_cast<KxRailStaffDialog*>(staff.dialog());
        ASSERT_NE(d, nullptr);
        KxListCtrl* list = d->GetList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 5);
        const char* values[] = {"1436.0", "160.0", "160.0", "160.0", "0.0"};
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(list->GetItemText(row, 1), QString::fromLatin1(values[row])) << row;
        EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("Abstand der äußeren Prismen (mm)"));
        // Only the leading number counts: 1500.55 is kept in full, while the track dialog shows it
        // with one decimal.
        list->SetItemText(0, 1, QStringLiteral("1500.55 mm"));
        list->SetItemText(4, 1, QStringLiteral("12"));
        staff.click(IDOK);
    });
    ui.click(D::kStaff);
    EXPECT_EQ(ui.text(D::kStaffText), QStringLiteral("Länge der Messlatte: 1500.5 (mm)"));
    // A new dialog object that is never shown still returns the typed values, so they outlive the
    // dialog they were entered in.
    KxRailStaffDialog keeper;
    tagRAILSTAFF staff;
    keeper.GetStaff(staff);
    EXPECT_DOUBLE_EQ(staff.length, 1500.55);
    EXPECT_DOUBLE_EQ(staff.eccentricity, 12.0);
    // A row that was not edited keeps its default.
    EXPECT_DOUBLE_EQ(staff.contactHeight, 160.0);
}

// Both rounds compute and cancel, and they differ only in opening the list. The file is read after
// both, so a single heading means that the round without the list left nothing behind.
TEST_F(KxRailTrackDialogTest, CancelAddsNothingAndKeepsTheListOnlyWhenItWasShown)
{
    AddProfiles(2);
    for (const bool shown : {false, true}) {
        Probe ui(Open());
        ui.click(D::kCompute);
        ASSERT_TRUE(ui.enabled(D::kApply)) << shown;
        if (shown) {
            // Set only for the round that opens the list, and closes it again so that the click
            // can return.
            modal.onModal(1620, [](Probe& list) { list.close(); });
            ui.click(D::kResult);
        }
        ui.click(IDCANCEL);
        dialog.reset();
        // Two profiles of three measured points each, with no computed point added.
        EXPECT_EQ(project->GetPointCount(), 6) << shown;
    }
    const QString written = Written(QStringLiteral("rail_cancel.lst"));
    EXPECT_EQ(written.count(QStringLiteral("Gleisachse profilweise aus Messprofilen")), 1) << written.toStdString();
}

TEST(KxRailStaffPicture, TheSelectedRowsDimensionIsRed)
{
    // Red pixels of each row's mark: row 0 the length below the bar, rows 1 to 3 vertical dimensions beside the
    // prisms, row 4 the cross at the middle prism.
    const QRect area(0, 0, 300, 62);
    // Paints the whole picture for one selected row and tells whether a single pixel is pure red.
    // A blended edge pixel would not count, so the probed positions have to lie on the solid part
    // of a mark.
    const auto redAt = [&](int row, QPoint at) {
        QImage image(area.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        KxRailStaffDialog::PaintStaff(painter, area, row);
        // Painting has to be finished before the image is read.
        painter.end();
        return image.pixelColor(at) == QColor(Qt::red);
    };
    struct Case
    {
        int row;
        QPoint at;
    };
    const Case cases[] = {{0, {150, 57}}, {1, {278, 40}}, {2, {22, 40}}, {3, {158, 40}}, {4, {150, 28}}};
    for (const Case& c : cases) {
        EXPECT_TRUE(redAt(c.row, c.at)) << c.row;
        // With no row selected the same pixel must not be red, which proves that the colour comes
        // from the selection.
        EXPECT_FALSE(redAt(-1, c.at)) << c.row;
    }
}
} // namespace kxrailtrackdialogtest
