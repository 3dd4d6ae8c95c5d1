// The point edit task offscreen on an ETRS89/UTM 32 project: the L,B,h and X,Y,Z pages against PROJ, typing on them
// moves the grid point, moved values turn red, OK without a change writes and lists nothing, the change list's
// remarks for the changes the pages can make, OK is one undo step, and the new point's name continues from the
// last one entered.
//
// Expected values from PROJ 9 (cct -d 12), for the grid point E 32500123.456 N 5700234.567 h 123.456 (the zone
// number in the easting is not part of PROJ's easting):
//   echo 500123.456 5700234.567 123.456 | cct -d 12 -I +proj=utm +zone=32 +ellps=GRS80
//     -> 9.001776762775 51.453291373219 123.456
//   ... | cct -d 6 +proj=cart +ellps=GRS80
//     -> 3933737.017190 623167.783179 4965222.345545
//   echo 9.123456789 51.2345678901 210.5 | cct -d 6 +proj=utm +zone=32 +ellps=GRS80
//     -> 508619.158688 5675917.490330 210.5
//   echo 3934000.5 623000.25 4965000.75 | cct -d 12 -I +proj=cart +ellps=GRS80 | cct -d 6 +proj=utm +zone=32 +ellps=GRS80
//     -> 499916.853948 5699913.576790 95.990415

#include "KxCoorTestSupport.h"
#include "KxPointTaskHost.h"
#include "KxDatumTestSupport.h"
#include "KxLineReportsRecorder.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorUndo.h"
#include "files/KxPersistence.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "ptedit/KxEditPointCoords.h"
#include "ptedit/ui/KxEditPointDialog.h"
#include "ptedit/ui/KxEditPointSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kxeditpointdialogtest
{
// The easting carries the zone number in front: 32 * 1000000 + 500123.456. The point therefore
// lies only about 123 m east of the zone's central meridian at 9 degrees.
constexpr double kEast = 32500123.456, kNorth = 5700234.567, kHeight = 123.456;
constexpr double kLongitude = 9.001776762775, kLatitude = 51.453291373219;
constexpr unsigned kDegreeFormat = 46;
constexpr double kX = 3933737.017190, kY = 623167.783179, kZ = 4965222.345545;


// The pages show a position that is not valid in parentheses, so "(32500123.456)" has to be
// stripped before it can be read as a number. Text that is no number gives 0.
double TextNumber(QString text)
{
    text.remove(u'(').remove(u')');
    return text.trimmed().toDouble();
}

/// Types an angle in decimal degrees key by key, as the angle edit takes it.
void TypeAngle(kxw::test::UiProbe& probe, int id, const char* keys)
{
    // ASSERT_NE leaves only this helper when the control is missing or of another class. The
    // calling test goes on and fails at its own checks.
    auto* edit = dynamic_cast<KxHexEdit*>(probe.window()->GetDlgItem(id));
    ASSERT_NE(edit, nullptr);
    // The mode is set before the keys arrive, so that they are read as decimal degrees. The field
    // is then emptied and the cursor put at its start, or the digits would mix with the old angle.
    edit->SetMode(KxHexEdit::kDecimalDegrees);
    edit->SetText(QString());
    probe.focus(id);
    probe.pressKey(Qt::Key_Home);
    // For digits and the decimal point the Qt key codes equal the character codes, so each
    // character can be sent as a key directly. Letters in lower case would not work this way.
    for (const char* c = keys; *c; ++c)
        probe.pressKey(int(*c));
}

// Reads the text colour from the widget's palette, where the pages mark a moved value. A control
// that the page does not have counts as not red.
bool IsRed(KxPropertyPage& page, int id)
{
    kxw::Wnd* control = page.GetDlgItem(id);
    return control && control->GetWidget()->palette().color(QPalette::Text) == QColor(255, 0, 0);
}

// Holds one project with two points and a host with at most one task. The dialog works on the
// members of this fixture, so it has to be gone before they are destroyed, and TearDown sees to
// that.
class KxEditPointDialogTest : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixture::SetUp();
        host.Create(new QWidget);
        app.SetSetting(1, kDegreeFormat); // decimal degrees in the angle edits
        // The reference system has to be in place before a task opens, because the dialog decides
        // on its geographic and geocentric pages when it is built.
        ASSERT_EQ(project.GetDatum(1)->SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
        // P1 is valid in position and height. P2 has validity 1, so its position is present but
        // not valid and its height of 100 does not count as given; the change list cases use it
        // for "neu".
        kxcoortest::AddPoints(project, {kxcoortest::PointSpec{QStringLiteral("P1"), kEast, kNorth, kHeight, 7,
                                                              QString(), QString()},
                                        kxcoortest::PointSpec{QStringLiteral("P2"), kEast + 50.0, kNorth, 100.0, 1,
                                                              QString(), QString()}});
    }
    void TearDown() override
    {
        // The task is deleted while the host, the project and the two recorders still exist.
        // Deleting null does nothing, so a test that has already cleared the pointer ends here as
        // well.
        delete host.task;
        host.task = nullptr;
        // Handling one event can post another, so several rounds are run before the members go.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    /// The task on the point `index` (-1: a new point), the list switched on or off.
    KxEditPointDialog* Start(std::int64_t index, int list = 1)
    {
        // Stays unused for a new point, where the dialog gets a null pointer and the index -1. The
        // record lives only until Start returns.
        tagPTITEM item;
        if (index >= 0) project.GetPointArray()->GetPoint(index, &item);
        // One task at a time, as the view has it.
        delete host.task;
        auto* dialog = new KxEditPointDialog(&host, &project, index >= 0 ? &item : nullptr, index);
        host.task = dialog;
        // The recorders replace the dialog's own feedback and reports before anything is typed, so
        // that messages and list rows end up where the tests can read them.
        dialog->SetFeedback(feedback);
        dialog->SetReports(&reports);
        // Set in either direction, so that the rows a test expects do not depend on the state in
        // which the dialog opens.
        dialog->CheckDlgButton(KxEditPointDialog::kListId, list);
        return dialog;
    }
    static KxEditPointSheet& Sheet(KxEditPointDialog* dialog) { return *dialog->GetSheet(); }
    // Sends the command of the OK button straight to the dialog, so it works whichever page is in
    // front.
    static void Ok(KxEditPointDialog* dialog) { dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0); }
    /// The remarks of the rows of "CoorBase.ListChangedPoint".
    QStringList Remarks() const
    {
        // Takes what stands between "$REMARK=" and the next semicolon. The bar in the prefix
        // matters: without it the rows of "CoorBase.ListChangedPoint1", the geographic list, would
        // be picked up too.
        QStringList remarks;
        for (const QString& row : reports.rows)
            if (row.startsWith(QStringLiteral("CoorBase.ListChangedPoint|")))
                remarks << row.section(QStringLiteral("$REMARK="), 1).section(u';', 0, 0);
        return remarks;
    }

    // Members are destroyed in reverse order, the recorders first and the host last, and the
    // dialog refers to all of them. This is why its end is not left to the destructors.
    KxPointTaskHost host;
    KxCoorBase project;
    KxRecordingFeedback feedback;
    KxLineReportsRecorder reports;
};

TEST_F(KxEditPointDialogTest, TheGeographicAndGeocentricPagesShowWhatProjComputes)
{
    KxEditPointDialog* dialog = Start(0);
    ASSERT_TRUE(Sheet(dialog).HasGeoPages());
    KxEditPointPage3& geographic = Sheet(dialog).GeographicPage();
    // Each page is brought to the front before its fields are read, as a user would see it.
    Sheet(dialog).SetActivePageNo(KxEditPointSheet::kGeographic);
    ASSERT_EQ(dialog->GetActivePage(), KxEditPointSheet::kGeographic);
    kxw::test::UiProbe lbh(&geographic);
    EXPECT_EQ(lbh.comboItems(KxEditPointPage3::kRefSysId), QStringList{"Lokal = WGS"}) << "ETRS89 is WGS-based";
    geographic.UpdateData(true); // what the angle edits show, read back
    // A billionth of a degree of latitude is about 0.1 mm on the ground, which matches the 1e-4 m
    // allowed for heights and geocentric coordinates.
    EXPECT_NEAR(geographic.GetLongitude(), kLongitude, 1e-9);
    EXPECT_NEAR(geographic.GetLatitude(), kLatitude, 1e-9);
    EXPECT_NEAR(TextNumber(lbh.text(KxEditPointPage3::kHeightId)), kHeight, 1e-4);

    KxEditPointPage2& cartesian = Sheet(dialog).CartesianPage();
    Sheet(dialog).SetActivePageNo(KxEditPointSheet::kCartesian);
    kxw::test::UiProbe xyz(&cartesian);
    // The tolerance also checks the decimals shown: a text with three of them, 3933737.017, would
    // be 0.00019 m off and fail.
    EXPECT_NEAR(TextNumber(xyz.text(KxEditPointPage2::kXId)), kX, 1e-4);
    EXPECT_NEAR(TextNumber(xyz.text(KxEditPointPage2::kYId)), kY, 1e-4);
    EXPECT_NEAR(TextNumber(xyz.text(KxEditPointPage2::kZId)), kZ, 1e-4);
    EXPECT_EQ(xyz.text(KxEditPointPage2::kNot3DId), QString()) << "the point is valid in position and height";
}

TEST_F(KxEditPointDialogTest, TheConversionsOfThePagesAgreeWithProjBothWays)
{
    // Calls the conversions without a dialog, so a failure here points at the arithmetic and not
    // at the pages. The typing test below uses the same input values.
    KxDatum& datum = *project.GetDatum(0);
    const double grid[3] = {kEast, kNorth, kHeight};
    KxEditPointCoords::Geographic geo;
    ASSERT_EQ(KxEditPointCoords::GridToGeographic(datum, KxEditPointCoords::kLocal, grid, true, geo), 1);
    EXPECT_NEAR(geo.longitude, kLongitude, 1e-9);
    EXPECT_NEAR(geo.latitude, kLatitude, 1e-9);
    EXPECT_NEAR(geo.height, kHeight, 1e-4);
    // On the WGS 84 ellipsoid (... | cct -d 9 +proj=cart +ellps=GRS80 | cct -d 12 -I +proj=cart +ellps=WGS84
    // -> 9.001776762775 51.453291372300); the height stays the grid height plus the ellipsoid offset, 0 here.
    KxEditPointCoords::Geographic wgs;
    ASSERT_EQ(KxEditPointCoords::GridToGeographic(datum, KxEditPointCoords::kWgs, grid, true, wgs), 1);
    EXPECT_NEAR(wgs.longitude, 9.001776762775, 1e-9);
    EXPECT_NEAR(wgs.latitude, 51.453291372300, 1e-9);
    EXPECT_NEAR(wgs.height, kHeight, 1e-9);
    double xyz[3];
    ASSERT_EQ(KxEditPointCoords::GridToCartesian(datum, KxEditPointCoords::kLocal, grid, xyz), 1);
    EXPECT_NEAR(xyz[0], kX, 1e-4);
    EXPECT_NEAR(xyz[1], kY, 1e-4);
    EXPECT_NEAR(xyz[2], kZ, 1e-4);

    KxEditPointCoords::Geographic typed;
    typed.longitude = 9.123456789;
    typed.latitude = 51.2345678901;
    typed.height = 210.5;
    double back[3];
    ASSERT_EQ(KxEditPointCoords::GeographicToGrid(datum, KxEditPointCoords::kLocal, typed, true, back), 1);
    // The conversion puts the zone number back in front: PROJ's 508619.158688 becomes
    // 32508619.158688.
    EXPECT_NEAR(back[0], 32508619.158688, 1e-4);
    EXPECT_NEAR(back[1], 5675917.490330, 1e-4);
    EXPECT_NEAR(back[2], 210.5, 1e-4);
    const double typedXyz[3] = {3934000.5, 623000.25, 4965000.75};
    // All three coordinates go in together, since even the height of 95.99 m depends on X, Y and Z
    // at once.
    ASSERT_EQ(KxEditPointCoords::CartesianToGrid(datum, KxEditPointCoords::kLocal, typedXyz, back), 1);
    EXPECT_NEAR(back[0], 32499916.853948, 1e-4);
    EXPECT_NEAR(back[1], 5699913.576790, 1e-4);
    EXPECT_NEAR(back[2], 95.990415, 1e-4);
}

// Nothing is confirmed with OK here. GetCoords reads the position the dialog holds, which follows
// the typing on whichever page is in front.
TEST_F(KxEditPointDialogTest, TypingOnTheGeographicAndGeocentricPagesMovesTheGridPoint)
{
    KxEditPointDialog* dialog = Start(0);
    KxEditPointPage3& geographic = Sheet(dialog).GeographicPage();
    Sheet(dialog).SetActivePageNo(KxEditPointSheet::kGeographic);
    kxw::test::UiProbe lbh(&geographic);
    TypeAngle(lbh, KxEditPointPage3::kLongitudeId, "9.123456789");
    TypeAngle(lbh, KxEditPointPage3::kLatitudeId, "51.2345678901");
    lbh.type(KxEditPointPage3::kHeightId, QStringLiteral("210.5"));
    double x = 0.0, y = 0.0, z = 0.0;
    dialog->GetCoords(&x, &y, &z);
    // The properties page takes a position that moved by more than a millimetre, written with the project's
    // decimals.
    EXPECT_NEAR(x, 32508619.158688, 0.0015);
    // The 1.5 mm leave room for a move of up to 1 mm that is not taken over, plus half a
    // millimetre of rounding when three decimals are written.
    EXPECT_NEAR(y, 5675917.490330, 0.0015);
    EXPECT_NEAR(z, 210.5, 0.0015);

    KxEditPointPage2& cartesian = Sheet(dialog).CartesianPage();
    Sheet(dialog).SetActivePageNo(KxEditPointSheet::kCartesian);
    kxw::test::UiProbe xyz(&cartesian);
    // The three values belong together only after Z is typed, and until then the grid point lies
    // somewhere else. It is therefore read once, at the end.
    xyz.type(KxEditPointPage2::kXId, QStringLiteral("3934000.5"));
    xyz.type(KxEditPointPage2::kYId, QStringLiteral("623000.25"));
    xyz.type(KxEditPointPage2::kZId, QStringLiteral("4965000.75"));
    dialog->GetCoords(&x, &y, &z);
    EXPECT_NEAR(x, 32499916.853948, 0.0015);
    EXPECT_NEAR(y, 5699913.576790, 0.0015);
    EXPECT_NEAR(z, 95.990415, 0.0015);
}

TEST_F(KxEditPointDialogTest, AValueMovedByMoreThanTheToleranceTurnsRed)
{
    KxEditPointDialog* dialog = Start(0);
    KxEditPointPage1& page = Sheet(dialog).Page1();
    kxw::test::UiProbe properties(&page);
    const double tolerance = KxCoreServices::Get().GetTolerance(0, 0);
    // Written with six decimals, so that the multiple of the tolerance is not rounded away.
    // Heights have a tolerance of their own, asked for with 1 in place of 0.
    properties.type(KxEditPointPage1::kHeightId, QString::number(kHeight + 2.0 * KxCoreServices::Get().GetTolerance(1, 0), 'f', 6));
    EXPECT_TRUE(IsRed(page, KxEditPointPage1::kHeightId));
    // The colour follows the difference from the stored point and not the fact that something was
    // typed: with the old height back in the field, the red goes.
    properties.type(KxEditPointPage1::kHeightId, QString::number(kHeight, 'f', 3));
    EXPECT_FALSE(IsRed(page, KxEditPointPage1::kHeightId));
    // Half the tolerance stays black and twice the tolerance turns red, so the limit is bracketed
    // from both sides.
    properties.type(KxEditPointPage1::kEastId, QString::number(kEast + 0.5 * tolerance, 'f', 6));
    EXPECT_FALSE(IsRed(page, KxEditPointPage1::kEastId));
    properties.type(KxEditPointPage1::kEastId, QString::number(kEast + 2.0 * tolerance, 'f', 6));
    EXPECT_TRUE(IsRed(page, KxEditPointPage1::kEastId));
    EXPECT_FALSE(IsRed(page, KxEditPointPage1::kNorthId));
    Sheet(dialog).SetActivePageNo(KxEditPointSheet::kGeographic);
    // The easting was typed on the properties page, yet the longitude turns red here. So close to
    // the central meridian a move to the east hardly changes the latitude, which stays black.
    EXPECT_TRUE(IsRed(Sheet(dialog).GeographicPage(), KxEditPointPage3::kLongitudeId));
    EXPECT_FALSE(IsRed(Sheet(dialog).GeographicPage(), KxEditPointPage3::kLatitudeId));
    Sheet(dialog).SetActivePageNo(KxEditPointSheet::kCartesian);
    EXPECT_TRUE(IsRed(Sheet(dialog).CartesianPage(), KxEditPointPage2::kZId));

    // Start deletes the task before it, so the earlier dialog and the reference to its page must
    // not be used from here on.
    KxEditPointDialog* fresh = Start(-1);
    EXPECT_FALSE(IsRed(Sheet(fresh).Page1(), KxEditPointPage1::kEastId)) << "a new point shows nothing red";
}

TEST_F(KxEditPointDialogTest, OkWithoutAChangeWritesAndListsNothing)
{
    KxEditPointDialog* dialog = Start(0);
    // Counted after the dialog is open, so that the comparison covers only what OK does.
    const std::int64_t records = project.GetUndo()->GetCount();
    Ok(dialog);
    EXPECT_TRUE(host.ended);
    // The list is switched on, as Start does by default, so the empty result comes from the
    // missing change and not from the switch.
    EXPECT_TRUE(reports.rows.isEmpty());
    EXPECT_EQ(project.GetUndo()->GetCount(), records);
    EXPECT_EQ(project.IsLocked(), 0) << "the task released the project";
}

TEST_F(KxEditPointDialogTest, TheListNamesTheChangeAndOkIsOneUndoStep)
{
    // Each case opens a fresh task on the point `index`, or on a new point for -1, lets `edit`
    // type on the properties page and expects one list row with `remark`.
    struct Case
    {
        const char* what;
        std::int64_t index;
        std::function<void(kxw::test::UiProbe&)> edit;
        const char* remark;
    };
    const Case cases[] = {
        {"moved", 0, [](kxw::test::UiProbe& p) { p.type(KxEditPointPage1::kEastId, QStringLiteral("32500124.456")); },
         "Lage geändert"},
        {"renamed and moved", 0,
         [](kxw::test::UiProbe& p) {
             // Two changes in one OK give one row, with the remarks joined by a comma, the name
             // first.
             p.type(KxEditPointPage1::kNameId, QStringLiteral("P9"));
             p.type(KxEditPointPage1::kNorthId, QStringLiteral("5700235.567"));
         },
         "Name geändert, Lage geändert"},
        {"position removed", 0,
         [](kxw::test::UiProbe& p) {
             // The position is first made not valid and then emptied. The height is left alone, so
             // the point still has something to keep it and only the position is reported.
             p.click(KxEditPointPage1::kValidId);
             p.type(KxEditPointPage1::kEastId, QString());
             p.type(KxEditPointPage1::kNorthId, QString());
         },
         "Lage entfernt"},
        {"position and height new", 1,
         [](kxw::test::UiProbe& p) {
             // P2 had neither a valid position nor a valid height. The click makes the existing
             // position valid and the typed height is added, so both are called new although the
             // coordinates themselves did not move.
             p.click(KxEditPointPage1::kValidId);
             p.type(KxEditPointPage1::kHeightId, QStringLiteral("101.5"));
         },
         "Lage neu, Höhe neu"},
        {"new point", -1, [](kxw::test::UiProbe& p) { p.type(KxEditPointPage1::kNameId, QStringLiteral("N1")); },
         "Neuer Punkt"},
    };
    for (const Case& c : cases) {
        // The recorder and the host outlive each round, so rows and the ended flag of the case
        // before would otherwise count for this one.
        reports.rows.clear();
        host.ended = false;
        tagPTITEM before;
        const std::int64_t count = project.GetPointCount();
        if (c.index >= 0) project.GetPointArray()->GetPoint(c.index, &before);
        KxEditPointDialog* dialog = Start(c.index);
        kxw::test::UiProbe page(&Sheet(dialog).Page1());
        c.edit(page);
        Ok(dialog);
        // A refusal would leave the task open. The recorded messages are put into the failure
        // text, since they tell why.
        ASSERT_TRUE(host.ended) << c.what << ": " << feedback.Messages().join(u'|').toStdString();
        EXPECT_EQ(Remarks(), QStringList{QString::fromUtf8(c.remark)}) << c.what;
        EXPECT_EQ(reports.rows.size(), 2) << c.what << ": the geographic list follows";
        QCoreApplication::processEvents();
        // A single undo has to bring back everything the OK changed, also for the case that
        // renames and moves the point. It restores the project for the next round too.
        project.Undo();
        EXPECT_EQ(project.GetPointCount(), count) << c.what;
        // A new point has no earlier record to compare with. That it is gone again is already
        // shown by the point count.
        if (c.index < 0) continue;
        tagPTITEM after;
        project.GetPointArray()->GetPoint(c.index, &after);
        EXPECT_TRUE(KxPointArray::IsEqual(&before, &after, 0, 0)) << c.what << ": undone";
    }
}

TEST_F(KxEditPointDialogTest, TheGeographicListHoldsThePagesValuesInGon)
{
    KxEditPointDialog* dialog = Start(0);
    kxw::test::UiProbe page(&Sheet(dialog).Page1());
    // Only the height moves, by one metre, so the longitude stays that of P1. A full circle is 400
    // gon or 360 degrees, which makes 9.001776762775 degrees about 10.001974 gon.
    page.type(KxEditPointPage1::kHeightId, QStringLiteral("124.456"));
    Ok(dialog);
    ASSERT_EQ(reports.rows.size(), 2);
    EXPECT_TRUE(reports.rows[1].startsWith(QStringLiteral("CoorBase.ListChangedPoint1|"))) << reports.rows[1].toStdString();
    // The longitude of the moved point is the one of the grid point, in gon.
    EXPECT_NEAR(reports.Value(1, QStringLiteral("LON")), kLongitude * 200.0 / 180.0, 1e-4);
    EXPECT_NEAR(reports.Value(1, QStringLiteral("HELL")), 124.456, 1e-7);
    // This system has no offset between grid height and ellipsoid, so the ellipsoidal height in
    // the row equals the typed 124.456.
    EXPECT_NEAR(reports.Value(1, QStringLiteral("GEOID")), 0.0, 1e-7);
}

TEST_F(KxEditPointDialogTest, NewPointNamesContinueFromTheLastOneEntered)
{
    QString last = QStringLiteral("P17");
    // The last name is saved before the dialog opens, because the page works out its proposal on
    // opening: "P17" gives "P18".
    app.GetPersist()->SaveKey(1, QStringLiteral("EditPointDialog"), QStringLiteral("NAME"), &last);
    KxEditPointDialog* dialog = Start(-1, 0);
    EXPECT_EQ(Sheet(dialog).Page1().GetName(), QStringLiteral("P18"));
    Ok(dialog);
    ASSERT_TRUE(host.ended);
    EXPECT_EQ(project.GetPointName(project.GetActivePoint(), 0), QStringLiteral("P18"));
    // The relative-coordinates sub-dialog of the polyline entry reads the same keys.
    QString stored;
    // OK has replaced the saved "P17" by the name just entered. The next dialog counts on from
    // there and proposes "P19".
    app.GetPersist()->LoadKey(2, QStringLiteral("EditPointDialog"), QStringLiteral("NAME"), &stored);
    EXPECT_EQ(stored, QStringLiteral("P18"));
    QCoreApplication::processEvents();
    KxEditPointDialog* next = Start(-1, 0);
    EXPECT_EQ(Sheet(next).Page1().GetName(), QStringLiteral("P19"));
}

TEST_F(KxEditPointDialogTest, APositionTheReferenceSystemCannotConvertLeavesOutTheGeographicPages)
{
    KxCoorBase local;
    kxcoortest::AddPoints(local, {kxcoortest::PointSpec{QStringLiteral("L1"), 100.0, 200.0, 0.0, 7, QString(),
                                                        QString()}});
    tagPTITEM item;
    // The dialog is held by the unique_ptr and not stored in host.task. TearDown deletes whatever
    // host.task points to, so with both the dialog would be deleted twice.
    local.GetPointArray()->GetPoint(0, &item);
    // The task goes before its project does.
    const std::unique_ptr<KxEditPointDialog> dialog = std::make_unique<KxEditPointDialog>(&host, &local, &item, 0);
    EXPECT_FALSE(dialog->GetSheet()->HasGeoPages()) << "no reference system";
}

TEST_F(KxEditPointDialogTest, APositionOutsideTheReferenceSystemIsToldAndLeavesOutTheGeographicPages)
{
    // A northing of a million kilometres lies far beyond the earth, so it cannot be converted. As
    // the third point of the project, FAR gets index 2.
    kxcoortest::AddPoints(project, {kxcoortest::PointSpec{QStringLiteral("FAR"), kEast, 1.0e9, 0.0, 7, QString(),
                                                          QString()}});
    kxw::test::ModalDriver modal;
    // The answer is prepared before the dialog is built, since the message box already appears
    // during construction and blocks until it is answered.
    modal.onBoxContaining(QString::fromUtf8("passen nicht zum zugeordneten Koordinatensystem"), 1);
    tagPTITEM item;
    project.GetPointArray()->GetPoint(2, &item);
    auto* dialog = new KxEditPointDialog(&host, &project, &item, 2);
    // Handed to the host, so that TearDown deletes it.
    host.task = dialog;
    EXPECT_FALSE(dialog->GetSheet()->HasGeoPages());
    // Exactly one box may appear, and the empty list of unused scripts shows that it was the
    // expected one.
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.unusedScripts().isEmpty());
}
TEST_F(KxEditPointDialogTest, TheValidCheckWrapsThePositionInParenthesesAndBack)
{
    KxEditPointDialog* dialog = Start(0);
    kxw::test::UiProbe page(&Sheet(dialog).Page1());
    // The text is taken from the page and not built from the constant, so the test holds for
    // whatever number of decimals the page shows.
    const QString east = page.text(KxEditPointPage1::kEastId);
    page.click(KxEditPointPage1::kValidId);
    EXPECT_EQ(page.text(KxEditPointPage1::kEastId), u'(' + east + u')');
    // The mask leaves out the height bit. Of the two position bits only the lower one is still
    // set, so 3 has become 1; the second click brings the whole value back to 7.
    EXPECT_EQ(dialog->GetPointValidity() & 3u, 1u) << "present but not valid";
    page.click(KxEditPointPage1::kValidId);
    EXPECT_EQ(page.text(KxEditPointPage1::kEastId), east);
    EXPECT_EQ(page.text(KxEditPointPage1::kNameId), QStringLiteral("P1"));
    EXPECT_EQ(TextNumber(page.text(KxEditPointPage1::kHeightId)), kHeight);
    EXPECT_EQ(dialog->GetPointValidity(), 7u);
}

TEST_F(KxEditPointDialogTest, TypingOnTheGeocentricPageWithoutAValidPositionChangesOnlyTheHeight)
{
    KxEditPointDialog* dialog = Start(0);
    kxw::test::UiProbe page(&Sheet(dialog).Page1());
    page.click(KxEditPointPage1::kValidId);
    // Read after the click, so both texts already carry their parentheses. The later comparison
    // also shows that the position has not become valid again.
    const QString east = page.text(KxEditPointPage1::kEastId), north = page.text(KxEditPointPage1::kNorthId);
    Sheet(dialog).SetActivePageNo(KxEditPointSheet::kCartesian);
    kxw::test::UiProbe xyz(&Sheet(dialog).CartesianPage());
    EXPECT_FALSE(xyz.text(KxEditPointPage2::kNot3DId).isEmpty()) << "the point is not valid in 3D now";
    // The same X, Y, Z as in the typing test, where they also moved the position to 32499916.854
    // and 5699913.577. Here only the height of 95.990 is taken over.
    xyz.type(KxEditPointPage2::kXId, QStringLiteral("3934000.5"));
    xyz.type(KxEditPointPage2::kYId, QStringLiteral("623000.25"));
    xyz.type(KxEditPointPage2::kZId, QStringLiteral("4965000.75"));
    EXPECT_EQ(page.text(KxEditPointPage1::kEastId), east);
    EXPECT_EQ(page.text(KxEditPointPage1::kNorthId), north);
    EXPECT_NEAR(TextNumber(page.text(KxEditPointPage1::kHeightId)), 95.990415, 0.0015);
}

TEST_F(KxEditPointDialogTest, ASystemThatIsNotWgsBasedOffersBothEllipsoids)
{
    // Uses a project of its own, because the one of the fixture is WGS-based and offers the single
    // entry "Lokal = WGS".
    KxCoorBase gk;
    ASSERT_EQ(gk.GetDatum(1)->SetDefinition(kxdatumtest::Gk3Definition(), QString()), 1);
    kxcoortest::AddPoints(gk, {kxcoortest::PointSpec{QStringLiteral("G1"), 3512345.123, 5853920.029, 50.0, 7,
                                                     QString(), QString()}});
    tagPTITEM item;
    gk.GetPointArray()->GetPoint(0, &item);
    // The task goes before its project does.
    const std::unique_ptr<KxEditPointDialog> dialog = std::make_unique<KxEditPointDialog>(&host, &gk, &item, 0);
    ASSERT_TRUE(dialog->GetSheet()->HasGeoPages());
    kxw::test::UiProbe lbh(&dialog->GetSheet()->GeographicPage());
    EXPECT_EQ(lbh.comboItems(KxEditPointPage3::kRefSysId), (QStringList{"Lokal", "WGS"}));
    // The choice goes to the geocentric page, which the list and the next opening read.
    dialog->GetSheet()->SetActivePageNo(KxEditPointSheet::kGeographic);
    // Entry 1 is "WGS" in the list checked above, and the dialog reports the same number as its
    // reference system.
    lbh.select(KxEditPointPage3::kRefSysId, 1);
    EXPECT_EQ(dialog->GetRefSys(), 1);
}

TEST_F(KxEditPointDialogTest, AClickWhileTheAttributesAreShownGoesToTheLastCoordinatePage)
{
    KxEditPointDialog* dialog = Start(0);
    // The order matters: the geographic page is the last coordinate page shown before the
    // attributes, so it is the one a click must return to.
    Sheet(dialog).SetActivePageNo(KxEditPointSheet::kGeographic);
    Sheet(dialog).SetActivePageNo(KxEditPointSheet::kAttributes);
    ASSERT_EQ(dialog->GetActivePage(), KxEditPointSheet::kAttributes);
    EXPECT_EQ(dialog->CatchCoords(kEast + 10.0, kNorth - 20.0, 0.5, 1), 1);
    EXPECT_EQ(dialog->GetActivePage(), KxEditPointSheet::kGeographic) << "the press brings the page to the front";
    // The last argument tells the press, 1, from the release, 2. The release comes at another
    // position on purpose: it is accepted with 1, but the point stays where the press put it.
    EXPECT_EQ(dialog->CatchCoords(kEast + 30.0, kNorth, 0.5, 2), 1);
    double x = 0.0, y = 0.0, z = 0.0;
    dialog->GetCoords(&x, &y, &z);
    EXPECT_NEAR(x, kEast + 10.0, 0.0015);
    EXPECT_NEAR(y, kNorth - 20.0, 0.0015) << "the release does not move the point";
    // A click in the plan gives only a position, so the height of the point is kept.
    EXPECT_NEAR(z, kHeight, 0.0015);
}

TEST_F(KxEditPointDialogTest, TheShiftIsDrawnOnlyWhenItIsVisible)
{
    const double tolerance = KxCoreServices::Get().GetTolerance(0, 0);
    struct Case
    {
        const char* what;
        double shift;
        int lines, texts;
    };
    // The first shift lies just under the limit of a tenth of the tolerance and gets neither line
    // nor text. The second, 2 m to the east, gets a line and two texts, its length and its
    // direction.
    const Case cases[] = {{"below a tenth of the tolerance", 0.08 * tolerance, 0, 0},
                          {"a visible shift", 2.0, 1, 2}};
    for (const Case& c : cases) {
        KxEditPointDialog* dialog = Start(0);
        kxw::test::UiProbe page(&Sheet(dialog).Page1());
        // Six decimals keep the tiny shift of the first case in the text, where a shorter number
        // could round it away.
        page.type(KxEditPointPage1::kEastId, QString::number(kEast + c.shift, 'f', 6));
        kxw::RecordingDC dc;
        // 100 pixels per metre around the point.
        dialog->Draw(&dc, 100.0, kEast - 5.0, 100.0, kNorth + 5.0, 0x0000FF, 1.0);
        // The ellipse is drawn in both cases, so the missing line in the first is not due to a
        // drawing that failed altogether.
        EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Ellipse).size(), 1) << c.what;
        EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Line).size(), c.lines) << c.what;
        const auto texts = dc.OpsOf(kxw::RecordingDC::Op::Text);
        ASSERT_EQ(texts.size(), c.texts) << c.what;
        // Leaves before the texts are read, since there are none. The task stays in host.task and
        // the next Start deletes it.
        if (c.texts == 0) continue;
        EXPECT_EQ(texts[0].text, QStringLiteral("2.000 m"));
        // The direction counts clockwise from north with 400 gon to the circle, so east is a
        // quarter of it, 100.
        EXPECT_EQ(texts[1].text, QStringLiteral("100.00 gon")) << "due east";
        delete host.task;
        host.task = nullptr;
    }
}
} // namespace kxeditpointdialogtest
