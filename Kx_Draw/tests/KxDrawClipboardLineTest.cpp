// KxDrawClipboard with the pointer text of the project clipboard: the named polylines of an open project become
// polylines of the sheet in its coordinates, each an undo step; a text whose project or line is gone names nothing.

#include "sheet/ui/KxDrawClipboard.h"

#include "KxCoorTestSupport.h"
#include "geometry/KxPoint.h"
#include "sheet/KxDrawSheet.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Puts the text that a small open project makes for its own lines on the clipboard and lets
// KxDrawClipboard paste it into an empty sheet. The sheet's vertices are then read back in world
// coordinates and compared as text, so one comparison covers the pasted elements, their order and
// the coordinate transformation. The text refers to objects of an open project, so the project has
// to stay open, and the line in place, until the paste. The system clipboard is shared by the
// tests and is therefore emptied after each one.
class KxDrawClipboardLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxcoortest::BuildSmallProject(project);
        // 1 : 1000 over the small project's corner (990, 1990).
        const double params[8] = {990.0, 1990.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        // With these factors the world point (1000, 2010) lies at ((1000 - 990) * 0.1, (2010 -
        // 1990) * 0.1) = (1, 2) on the sheet.
        sheet.Start(params, 0, 1, 1);
    }
    void TearDown() override
    {
        sheet.DeleteContents(1);
        QGuiApplication::clipboard()->clear();
    }

    /// The defining vertices of the sheet's polylines in world coordinates, "x,y" joined by blanks, one row each.
    QStringList Lines() const
    {
        QStringList rows;
        // The rows follow the sheet's element chain, so their order is part of what the tests
        // compare.
        for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
            std::vector<tagPOLYVERTEX> v;
            KxDrawBase::GetVerticesOfPolyline(e, v, 1);
            QStringList points;
            for (const tagPOLYVERTEX& p : v) {
                const KxPoint w = sheet.PlanToUtm(p.x, p.y);
                // Three fixed decimals hide the rounding left by the way to the sheet and back,
                // which would upset an exact comparison.
                points << QStringLiteral("%1,%2").arg(w.x, 0, 'f', 3).arg(w.y, 0, 'f', 3);
            }
            rows << points.join(u' ');
        }
        return rows;
    }

    KxCoorBase project;
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
};
} // namespace

TEST_F(KxDrawClipboardLineTest, NamedPolylinesBecomeSheetLinesEachAnUndoStep)
{
    QGuiApplication::clipboard()->setText(project.GetPtrsClipboardText(
        {{KxCoorBase::kActiveLine, project.GetLine(0)}, {KxCoorBase::kActiveLine, project.GetLine(1)}}));
    EXPECT_EQ(KxDrawClipboard::CanPaste(1), 1);
    int moved = -1;
    // Two lines are pasted and the result is still 1: it reports success, not a count. The -1
    // beforehand shows that moved is really written.
    ASSERT_EQ(KxDrawClipboard::PasteLine(sheet, &moved), 1);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(Lines(), (QStringList{
                           QStringLiteral("1000.000,2010.000 1010.000,2010.000 1020.000,2010.000 1020.000,2020.000 "
                                          "1000.000,2010.000"),
                           QStringLiteral("1000.000,2000.000 1010.000,2000.000 1010.000,2010.000"),
                       }));
    const tagDRAWDESC* last = sheet.GetLastElement();
    EXPECT_TRUE(QString::fromUtf16(KxDrawBase::GetPointersOfElement(const_cast<tagDRAWDESC*>(last), nullptr))
                    .startsWith(QStringLiteral("L2|ZAUN|")));
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(last)[2], 100.0) << "the height of point 1";
    double x = 0.0;
    double y = 0.0;
    sheet.EditUndo(&x, &y);
    EXPECT_EQ(Lines().size(), 1) << "one undo takes the last line only";
}

TEST_F(KxDrawClipboardLineTest, TextsOfClosedProjectsOrDeletedLinesNameNothing)
{
    QString stale;
    {
        // The inner block ends this project before the paste, while its text lives on in stale.
        KxCoorBase other;
        kxcoortest::BuildSmallProject(other);
        stale = other.GetPtrsClipboardText({{KxCoorBase::kActiveLine, other.GetLine(0)}});
    }
    const QString deleted = project.GetPtrsClipboardText({{KxCoorBase::kActiveLine, project.GetLine(1)}});
    // The text was made before the deletion. The project stays open, so only the line it names is
    // gone.
    project.DeleteLine(std::int64_t{1}, 0);
    for (const QString& text : {stale, deleted, QStringLiteral("ORTELA-DB=140737488355328,1=140737488355329"),
                                QStringLiteral("ORTELA-DX=1,1=2")}) {
        QGuiApplication::clipboard()->setText(text);
        EXPECT_EQ(KxDrawClipboard::PasteLine(sheet, nullptr), 0) << text.toStdString();
    }
    // Checked once after the loop, this covers all four texts, since none of them may leave an
    // element behind.
    EXPECT_EQ(sheet.GetElements(), nullptr);
}
