// "Neuer Punkt" on a real project: the proposed name counts on over "M 01", "M 02" and a name handed in leaves the
// counter alone; given coordinates are shown short and fixed; a position handed in as not valid is added only when
// the user marks it valid.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "OrtelaFixtureTypes.h"
#include "app/ui/KxCoreApp.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "api/KxPointTypeDecision.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "ptcalc/ui/KxAddPointDialog.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxaddpointdialogtest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Text;
using Dialog = KxAddPointDialog;

// GoogleTest builds a new fixture for each test, so the name counter and the points start afresh
// there. Within a test the one project stays while Offer replaces the dialog, so a later dialog
// sees what earlier ones added.
class KxAddPointDialogTest : public ::testing::Test
{
protected:
    // A failed assertion here makes GoogleTest skip the test body; TearDown still runs, so it has
    // to cope with a half-finished set-up.
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        KxGeoRegisterResources();
        host.Create(new QWidget);
    }
    // The dialog holds pointers to the host and the project, so it is ended while both still
    // exist. The current folder belongs to the whole process and would otherwise carry over into
    // later tests.
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        QDir::setCurrent(previousFolder);
    }
    // Ends the dialog before it, so the host has one task at a time. Of the validity bits, 3
    // stands for the position and 4 for the height: 3 leaves the height open, 4 gives a height
    // with a position that is not valid.
    Dialog* Offer(double east, double north, double height, unsigned validity, const QString& name = QString())
    {
        kxpointdialogtest::EndDialog(host);
        auto* dialog = new Dialog(east, north, height, validity, &host, &project, QString(), name);
        host.task = dialog;
        return dialog;
    }
    bool Enabled(Dialog& dialog, unsigned id) const { return kxpointdialogtest::Enabled(dialog, id); }

    // Read while the fixture is constructed, thus before SetUp installs anything.
    QString previousFolder = QDir::currentPath();
    // Declared before app and therefore destroyed after it, so the folder outlives the application
    // that works in it.
    QTemporaryDir temp;
    KxCoreApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
};

TEST_F(KxAddPointDialogTest, TheProposedNameCountsOnAndAGivenNameLeavesTheCounterAlone)
{
    // With validity 3 the height 0 means "missing", not a height of zero.
    Dialog* dialog = Offer(7.25, 0.5, 0, 3);
    EXPECT_EQ(Text(*dialog, Dialog::kName), QStringLiteral("M 01"));
    EXPECT_EQ(Text(*dialog, Dialog::kEast), QStringLiteral("7.25"));
    EXPECT_EQ(Text(*dialog, Dialog::kNorth), QStringLiteral(".5"));
    EXPECT_FALSE(Enabled(*dialog, Dialog::kEast)) << "given coordinates are fixed";
    EXPECT_TRUE(Enabled(*dialog, Dialog::kHeight)) << "a missing height may be typed";
    Click(*dialog, IDOK);
    const std::int64_t added = project.GetPointIndex(QStringLiteral("M 01"), nullptr);
    ASSERT_GE(added, 0);
    EXPECT_LT(project.GetPoint3D(added).DistTo(7.25, 0.5), 1e-9);
    // Only the low three bits are compared. The height was never typed, so 3 stays 3.
    EXPECT_EQ(project.GetPointValidity(added) & 7u, 3u);

    dialog = Offer(1, 2, 0, 3, QStringLiteral("K1"));
    EXPECT_EQ(Text(*dialog, Dialog::kName), QStringLiteral("K1"));
    Click(*dialog, IDOK);
    EXPECT_GE(project.GetPointIndex(QStringLiteral("K1"), nullptr), 0);

    // The first dialog used up 01 and K1 used none, hence 02. This dialog is not confirmed;
    // TearDown ends it.
    dialog = Offer(3, 4, 0, 3);
    EXPECT_EQ(Text(*dialog, Dialog::kName), QStringLiteral("M 02")) << "the given name did not count";
}

TEST_F(KxAddPointDialogTest, APositionNotValidIsAddedOnlyWhenMarkedValid)
{
    struct Case
    {
        const char* name;
        bool markValid;
        // Expected low bits after adding: 4 is the height alone, 7 is the height 4 plus the
        // position 3.
        std::uint32_t validity;
    } const cases[] = {{"H1", false, 4u}, {"H2", true, 7u}};
    for (const Case& c : cases) {
        Dialog* dialog = Offer(3, 4, 12.5, 4, QString::fromLatin1(c.name));
        // Brackets mark a coordinate that is not valid; the value inside is still the 3 handed in.
        EXPECT_EQ(Text(*dialog, Dialog::kEast), QStringLiteral("(3.0)")) << c.name;
        EXPECT_EQ(dialog->IsDlgButtonChecked(Dialog::kPositionValid), 0) << c.name;
        EXPECT_FALSE(Enabled(*dialog, Dialog::kHeight)) << c.name;
        if (c.markValid) {
            // The state is set before the click is reported, so the dialog finds the box ticked
            // when it reacts and shows the east without brackets.
            dialog->CheckDlgButton(Dialog::kPositionValid, 1);
            Click(*dialog, Dialog::kPositionValid);
            EXPECT_EQ(Text(*dialog, Dialog::kEast), QStringLiteral("3.0")) << c.name;
        }
        Click(*dialog, IDOK);
        const std::int64_t added = project.GetPointIndex(QString::fromLatin1(c.name), nullptr);
        ASSERT_GE(added, 0) << c.name;
        EXPECT_EQ(project.GetPointValidity(added) & 7u, c.validity) << c.name;
        EXPECT_NEAR(project.GetPoint3D(added).z, 12.5, 1e-9) << c.name;
    }
}

TEST_F(KxAddPointDialogTest, LettersInACoordinateAreRefusedAndAParenthesisedNumberIsTaken)
{
    app.SetMainWnd(&host); // the message boxes need a main window
    struct Case
    {
        // The first row has the letter O in place of a zero. A missing closing bracket is
        // tolerated, and a decimal comma counts like a point, so both accepted rows give 3.5.
        const char* east;
        bool taken;
    } const cases[] = {{"(3.O)", false}, {"Ost", false}, {"(3.5", true}, {"(3,5)", true}};
    // Has to be in place before the first OK, because the message box comes up inside Click.
    modal.onBox(kxw::DataExchange::MsgNumber(), 1, 2);
    int refused = 0, row = 0;
    for (const Case& c : cases) {
        // A name of its own for each row, P1 to P4, so that the lookup after a refusal cannot find
        // a point from another row.
        const QString name = QStringLiteral("P%1").arg(++row);
        Dialog* dialog = Offer(3, 4, 12.5, 4, name);
        kxpointdialogtest::Type(*dialog, Dialog::kEast, QString::fromLatin1(c.east));
        Click(*dialog, IDOK);
        if (!c.taken) ++refused;
        // The driver keeps its boxes over all rows, so the count is cumulative: 1, 2, 2, 2.
        EXPECT_EQ(int(modal.boxes().size()), refused) << c.east;
        const std::int64_t added = project.GetPointIndex(name, nullptr);
        EXPECT_EQ(added >= 0, c.taken) << c.east;
        if (added < 0) continue;
        // The position stays not valid; the point store keeps the east it was given.
        double x = 0, y = 0, z = 0;
        EXPECT_EQ(project.GetPointArray()->GetPoint(added, &x, &y, &z) & 7u, 4u) << c.east;
        // 3.5 is the typed east; the 3 given to Offer would mean the edit was ignored.
        EXPECT_NEAR(x, 3.5, 1e-9) << c.east;
    }
    ASSERT_FALSE(modal.boxes().isEmpty());
    EXPECT_EQ(modal.boxes().back().text, kxw::DataExchange::MsgNumber());
    // The host is declared after app and destroyed first, so app must not keep pointing to it.
    app.SetMainWnd(nullptr);
}

TEST_F(KxAddPointDialogTest, TheObjectTypeIsChosenInItsDialog)
{
    KxRecordingFeedback feedback;
    tag_OBJINFO tree;
    tree.pObjType = ortelatest::FixtureObjectType(QStringLiteral("BAUM"));
    int mode = 10;
    // Brings BAUM into the project; the choice offered below is built from the types the project
    // has.
    ASSERT_GE(project.AddTaskPoint(QStringLiteral("B"), KxPoint3D(200, 200, 0), 3, tree, &mode, feedback), 0);
    Dialog* dialog = Offer(1, 2, 0, 3, QStringLiteral("K7"));
    EXPECT_TRUE(Enabled(*dialog, Dialog::kPointType));
    QStringList items;
    // Registered before the click on the type button, since the modal dialog runs inside that
    // click. The lambda fills items by reference, which is why the list can be checked afterwards.
    modal.onModal(KxPointTypeDecision::kDialogId, [&items](kxw::test::UiProbe& probe) {
        items = probe.comboItems(11232);
        for (int i = 0; i < items.size(); ++i)
            if (items[i].startsWith(QStringLiteral("BAUM"))) probe.select(11232, i);
        probe.click(IDOK);
    });
    Click(*dialog, Dialog::kPointType);
    EXPECT_EQ(items.size(), 2) << "the default type and the project's tree";
    EXPECT_TRUE(Text(*dialog, Dialog::kPointTypeShown).startsWith(QStringLiteral("BAUM")));
    Click(*dialog, IDOK);
    const std::int64_t added = project.GetPointIndex(QStringLiteral("K7"), nullptr);
    ASSERT_GE(added, 0);
    tag_OBJINFO info;
    // Read from the stored point, not from the dialog, to show that the chosen type went along
    // with OK.
    ASSERT_TRUE(project.GetPointArray()->GetInfo(added, &info));
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("BAUM"));
}
} // namespace kxaddpointdialogtest
