// The point comparison on two open copies of a project: the second project has other names for two of
// its points; compared by position with renaming, the current project takes those names, and undo and redo of the
// one step give the names back and again. With only one project open the command says that a second one is
// needed and changes nothing.

#include "OrtelaTestSupport.h"

#include "api/KxGeo.h"
#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "platform/KxIds.h"
#include "framework/ui/KxDialogFeedback.h"
#include "project/ui/KxCoorDoc.h"
#include "ptcompare/ui/KxComparePtDialog.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxcomparepointsprojecttest
{
// One run of the program for a test. data is declared before app, so it is constructed first and
// destroyed last, and the app's whole life lies inside it; keep that order.
struct ComparingOrtela
{
    explicit ComparingOrtela(const QStringList& files)
    {
        // Written before InitInstance, so that the start already finds the 0.
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        // A constructor cannot use the ASSERT macros of GoogleTest, so the result is kept and each
        // test asserts it before it touches a project.
        started = app.InitInstance(files);
    }
    // The document is used without a null check, so index must belong to an open one. The tests
    // therefore assert started, and the document count where they open or expect more than one.
    KxCoorBase* Project(int index) { return app.GetCoorDoc(index)->GetBase(); }
    /// The comparison as the project window's command runs it, with the dialogs of the program.
    int Compare(int index)
    {
        // The result tells whether names were taken, not whether a comparison ran: 1 in the
        // renaming test, but 0 in the last test, although that one writes vectors and a project.
        KxDialogFeedback feedback;
        return Project(index)->ComparePoints(1, feedback);
    }

    ortelatest::TempDataHome data;
    ortelatest::TestOrtela app;
    bool started = false;
};

// All point names in index order, joined by one blank. A name's place in the text equals its point
// index as long as no name holds a blank, which the use of section() below relies on.
QString Names(KxCoorBase& project)
{
    QStringList names;
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
        names << project.GetPointName(i, 0);
    return names.join(u' ');
}

TEST(KxComparePointsProjectTest, TheCurrentProjectTakesThePartnersNamesAsOneUndoStep)
{
    QTemporaryDir dir;
    const QString first = ortelatest::CopyProject(dir.path(), QStringLiteral("a"));
    const QString second = ortelatest::CopyProject(dir.path(), QStringLiteral("b"));
    ComparingOrtela program({first, second});
    ASSERT_TRUE(program.started);
    ASSERT_EQ(program.app.GetCoorDocCount(), 2);
    KxCoorBase& current = *program.Project(0);
    KxCoorBase& other = *program.Project(1);
    ASSERT_GT(current.GetPointCount(), 2);
    // Only the names in the second project change. The positions still agree with the first
    // project's, so a comparison by position can pair the points although their names differ.
    ASSERT_EQ(other.SetNames({0, 1}, {QStringLiteral("X1"), QStringLiteral("X2")}, 0), 1);
    const QString before = Names(current);

    kxw::test::ModalDriver modal;
    QStringList offered;
    // Registered before Compare, because the modal dialog opens and closes inside that call. The
    // handler fills offered by reference, so it may be read only afterwards.
    modal.onModal(KxComparePtDialog::kTemplateId, [&](kxw::test::UiProbe& dialog) {
        offered = dialog.comboItems(KxComparePtDialog::kSecond);
        // A click turns a check box over, so each one is clicked only if it does not yet stand as
        // wanted. The test thus does not depend on the state the dialog opens with.
        if (!dialog.check(KxComparePtDialog::kByPosition)) dialog.click(KxComparePtDialog::kByPosition);
        if (!dialog.check(KxComparePtDialog::kRename)) dialog.click(KxComparePtDialog::kRename);
        if (dialog.check(KxComparePtDialog::kList)) dialog.click(KxComparePtDialog::kList);
        dialog.click(IDOK);
    });
    EXPECT_EQ(program.Compare(0), 1);
    // The current project itself must not be offered as its own partner.
    EXPECT_EQ(offered, QStringList{other.GetName(0)});
    EXPECT_EQ(current.GetPointName(0, 0), QStringLiteral("X1"));
    EXPECT_EQ(current.GetPointName(1, 0), QStringLiteral("X2"));
    const QString renamed = Names(current);
    // section(u' ', 2) runs from the third name to the end: "X1 X2 3 4" gives "3 4".
    EXPECT_EQ(renamed.section(u' ', 2), before.section(u' ', 2)) << "the others keep their names";

    ASSERT_EQ(current.CanUndo(), 1);
    current.Undo();
    EXPECT_EQ(Names(current), before);
    // A single Undo has brought both names back and nothing is left to undo, so the two renames
    // were one step.
    EXPECT_EQ(current.CanUndo(), 0);
    current.Redo();
    EXPECT_EQ(Names(current), renamed);
}

TEST(KxComparePointsProjectTest, WithoutASecondProjectNothingIsCompared)
{
    QTemporaryDir dir;
    ComparingOrtela program({ortelatest::CopyProject(dir.path(), QStringLiteral("a"))});
    ASSERT_TRUE(program.started);
    KxCoorBase& current = *program.Project(0);
    const QString before = Names(current);
    // An unexpected dialog fails the driver: only the message comes.
    kxw::test::ModalDriver modal;
    // Registered before the command runs, since the message comes up inside Compare.
    modal.onBoxContaining(QStringLiteral("Die Aufgabe benötigt ein zweites Projekt (mit Punkten)."), 1);
    EXPECT_EQ(program.Compare(0), 0);
    EXPECT_EQ(modal.boxes().size(), 1u);
    EXPECT_EQ(Names(current), before);
    // Equal names alone would not show an empty undo step, so that is checked as well.
    EXPECT_EQ(current.CanUndo(), 0);
}
TEST(KxComparePointsProjectTest, TheDifferencesBecomeVectorsAndANewProject)
{
    QTemporaryDir dir;
    const QString first = ortelatest::CopyProject(dir.path(), QStringLiteral("a"));
    const QString second = ortelatest::CopyProject(dir.path(), QStringLiteral("b"));
    ComparingOrtela program({first, second});
    ASSERT_TRUE(program.started);
    KxCoorBase& current = *program.Project(0);
    KxCoorBase& other = *program.Project(1);
    // The second survey found the first point 12 mm east.
    const KxPoint3D moved = other.GetPoint3D(0);
    // moved is a copy and keeps the old position, which the next check measures the shift against.
    other.GetPointArray()->ReplaceCoords(0, moved.x + 0.012, moved.y, moved.z);
    ASSERT_NEAR(other.GetPoint3D(0).x - moved.x, 0.012, 1e-9);
    kxw::test::ModalDriver modal;
    modal.onModal(KxComparePtDialog::kTemplateId, [&](kxw::test::UiProbe& dialog) {
        if (dialog.check(KxComparePtDialog::kList)) dialog.click(KxComparePtDialog::kList);
        if (!dialog.check(KxComparePtDialog::kVectors)) dialog.click(KxComparePtDialog::kVectors);
        if (!dialog.check(KxComparePtDialog::kDifferenceProject)) dialog.click(KxComparePtDialog::kDifferenceProject);
        // These three choices together decide what the new project holds as heights: here the east
        // difference in millimetres, as checked below.
        dialog.select(KxComparePtDialog::kSource, 1);
        dialog.select(KxComparePtDialog::kDimension, 0);
        dialog.select(KxComparePtDialog::kLengthUnit, 0);
        dialog.click(IDOK);
    });
    EXPECT_EQ(program.Compare(0), 0) << "no new names";
    // Project(2) below would use a document that does not exist if the count were lower, hence
    // ASSERT.
    ASSERT_EQ(program.app.GetCoorDocCount(), 3) << "the difference project opened";
    KxCoorBase& difference = *program.Project(2);
    EXPECT_EQ(difference.GetPointCount(), current.GetPointCount());
    // Looked up by name, so the new project need not hold its points in the same order.
    const std::int64_t index = difference.GetPointIndex(current.GetPointName(0, 0));
    ASSERT_GE(index, 0);
    // 0.012 m times 1000 gives 12.0.
    EXPECT_NEAR(difference.GetPoint3D(index).z, 12.0, 1e-6) << "dE in millimetres";
    KxGeo* geo = current.GetGeo(0);
    ASSERT_NE(geo, nullptr);
    // Only one point was moved, so pairs without any difference get a vector too.
    EXPECT_EQ(geo->GetVectorCount(), current.GetPointCount()) << "one vector per pair";
    double east = 0.0, north = 0.0, height = 0.0;
    std::uint32_t flags = 0;
    EXPECT_EQ(geo->GetVector(geo->GetVectorIndex(0), &east, &north, &height, &flags), 0);
    // The sign shows the direction: the second project's point lies east of the current one and
    // the vector is positive, so it leads from the current point to the partner's.
    EXPECT_NEAR(east, 0.012, 1e-9);
    EXPECT_NEAR(north, 0.0, 1e-9);
}
} // namespace kxcomparepointsprojecttest
