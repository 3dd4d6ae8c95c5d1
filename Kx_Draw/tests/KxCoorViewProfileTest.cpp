// The long section of the active polyline from the project view: a new sheet of the drawing, named like the line,
// made current and shown in the drawing window; a line without heights enough opens no drawing.

#include "KxCoorDisplayTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawDocTemplate.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxOverFrame.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxTestInstallation.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using kxcoordisplaytest::KxTestProject;

/// The drawing application with its template and a shown main frame, and a project view whose polyline L1 runs
/// 250 m over two points with heights and L2 over one with a height.
class KxCoorViewProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        mainFrame.CreateFrame(QStringLiteral("ORTELA"));
        app.SetMainWnd(&mainFrame);
        mainFrame.CreateTaskBar(nullptr);
        mainFrame.GetMainWindow()->show();
        drawTemplate = dynamic_cast<KxDrawDocTemplate*>(app.AddDrawTemplate(1));
        ASSERT_NE(drawTemplate, nullptr);
        project.AddPoints(
            {{"1", 100.0, 200.0, 100.2, "A"}, {"2", 350.0, 200.0, 101.0, "A"}, {"3", 350.0, 300.0, 1e100, "A"}});
        project.AddLine("L1", "", {project.PointIndex("1"), project.PointIndex("2")});
        project.AddLine("L2", "", {project.PointIndex("2"), project.PointIndex("3")});
        ASSERT_TRUE(view.CreateView(nullptr, 0, &project));
    }
    void TearDown() override
    {
        drawTemplate->CloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.SetMainWnd(nullptr);
    }

    QTemporaryDir temp;
    KxDrawApp app;
    KxOverFrame mainFrame;
    KxDrawDocTemplate* drawTemplate = nullptr;
    KxTestProject project;
    KxMainView view;
};

TEST_F(KxCoorViewProfileTest, TheActiveLineGetsASheetOfItsOwnThatBecomesCurrent)
{
    project.ActivateItem(KxCoorBase::kActiveLine, 0);
    ASSERT_EQ(view.CanShowProfile(), 1);
    ASSERT_EQ(view.ShowProfile(), 1);
    KxDrawDoc* doc = app.GetDrawDoc(0);
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(app.GetDrawFrame(0), nullptr) << "the drawing window is there";
    ASSERT_EQ(doc->GetSheetCount(-1), 1);
    EXPECT_EQ(doc->GetSheetIndex(), 0) << "the new sheet is the current one";
    KxDrawSheet* sheet = doc->GetSheet(0);
    EXPECT_EQ(sheet->GetName(), QStringLiteral("L1"));
    double width = 0.0, height = 0.0;
    sheet->GetSize(&width, &height);
    // The sheet keeps its paper a hair (1e-5 cm) larger than asked.
    EXPECT_NEAR(width, 34.0, 1e-4) << "250 m at 1:1000 and the margins";
    EXPECT_NEAR(height, 16.0, 1e-4);

    // A second long section goes behind the first and becomes current.
    ASSERT_EQ(view.ShowProfile(), 1);
    ASSERT_EQ(doc->GetSheetCount(-1), 2);
    EXPECT_EQ(doc->GetSheetIndex(), 1);
}

TEST_F(KxCoorViewProfileTest, ALineWithoutHeightsEnoughOpensNoDrawing)
{
    project.ActivateItem(KxCoorBase::kActiveLine, 1);
    EXPECT_EQ(view.CanShowProfile(), 0);
    EXPECT_EQ(view.ShowProfile(), 0);
    EXPECT_EQ(app.GetDrawDoc(0), nullptr);
    project.ActivateItem(KxCoorBase::kActivePoint, 0);
    EXPECT_EQ(view.ShowProfile(), 0) << "a point has no long section here";
}
} // namespace
