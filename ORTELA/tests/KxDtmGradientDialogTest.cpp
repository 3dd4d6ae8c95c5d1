// The flow-line task on a real project's terrain model (the plane z = 5 + 0.1 x): it opens with "GL0001", the next
// line name and the centre of the project as the start, offers "&Berechnen" only over the visible model, numbers
// the points on from the start name and leaves the next name in the field, refuses an empty point name (16381), and
// "&Hinzufügen" puts the points and the polyline into the project as one step of undo and ends the task.

#include "KxDtmGridProject.h"
#include "KxDtmRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "platform/KxIds.h"
#include "tasks/ui/KxGradientDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "tests/KxTestInstallation.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxdtmgradientdialogtest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Text;
using kxpointdialogtest::Type;

class KxDtmGradientDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ASSERT_TRUE(p.dtm && p.dtm->IsValid());
        // The fixture filled the store directly: the project counts its points anew.
        p.project.LockView(0);
        dialog = new KxGradientDialog(&host, &p.project, *p.dtm);
        host.task = dialog;
    }
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    bool Enabled(int id) const { return dialog->GetDlgItem(id)->IsWindowEnabled(); }
    void StartAt(const char* east, const char* north)
    {
        Type(*dialog, KxGradientDialog::kEast, QString::fromLatin1(east));
        Type(*dialog, KxGradientDialog::kNorth, QString::fromLatin1(north));
    }

    const QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    kxpointdialogtest::ReportsApp app;
    kxw::Wnd mainWindow;
    kxpointdialogtest::TaskHost host;
    kxdtmgridproject::DtmGridProject p;
    kxw::test::ModalDriver modal;
    KxGradientDialog* dialog = nullptr;
};

TEST_F(KxDtmGradientDialogTest, ItOpensAtTheProjectsCentreWithTheFirstNames)
{
    // The project's points span 0 .. 42 m east (the point east of the grid) and 0 .. 31.16 m north, enlarged by
    // 1 mm on each side.
    EXPECT_EQ(Text(*dialog, KxGradientDialog::kEast), QStringLiteral("21.00"));
    EXPECT_EQ(Text(*dialog, KxGradientDialog::kNorth), QStringLiteral("15.58"));
    EXPECT_EQ(Text(*dialog, KxGradientDialog::kPointName), QStringLiteral("GL0001"));
    EXPECT_EQ(Text(*dialog, KxGradientDialog::kLineName), QStringLiteral("L-000001"));
    EXPECT_TRUE(Enabled(KxGradientDialog::kCompute));
    EXPECT_FALSE(Enabled(KxGradientDialog::kAdd));
    EXPECT_FALSE(Enabled(KxGradientDialog::kResult));
    EXPECT_EQ(dialog->ShowStart(), 1);
    StartAt("80", "15");
    EXPECT_FALSE(Enabled(KxGradientDialog::kCompute)) << "outside the model";
    StartAt("25", "15");
    EXPECT_TRUE(Enabled(KxGradientDialog::kCompute));
}

TEST_F(KxDtmGradientDialogTest, TheFlowLineNumbersOnAndIsStoredAsOneUndoStep)
{
    StartAt("25", "15");
    Click(*dialog, KxGradientDialog::kCompute);
    const auto& points = dialog->Task().Points();
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(dialog->ShowStart(), 0);
    EXPECT_TRUE(Enabled(KxGradientDialog::kAdd));
    EXPECT_TRUE(Enabled(KxGradientDialog::kResult));
    EXPECT_FALSE(Enabled(KxGradientDialog::kCompute));
    EXPECT_FALSE(Enabled(KxGradientDialog::kPointName));
    EXPECT_EQ(Text(*dialog, KxGradientDialog::kPointName),
              QStringLiteral("GL%1").arg(points.size() + 1, 4, 10, QChar(u'0')));
    for (std::size_t k = 1; k < points.size(); ++k)
        EXPECT_LT(points[k].x, points[k - 1].x) << "westwards, down the plane";
    EXPECT_EQ(app.Reports().templates, QStringList{QStringLiteral("Dtm.ListGradient")}) << "listed at once";
    const std::int64_t before = p.project.GetPointCount();
    const std::int64_t lines = p.project.GetLineCount(0);
    const std::size_t n = points.size();
    Click(*dialog, KxGradientDialog::kAdd);
    EXPECT_EQ(host.task, nullptr) << "the task ended";
    ASSERT_EQ(p.project.GetPointCount(), before + static_cast<std::int64_t>(n));
    ASSERT_EQ(p.project.GetLineCount(0), lines + 1);
    EXPECT_EQ(p.project.GetLineName(lines), QStringLiteral("L-000001"));
    EXPECT_EQ(p.project.GetLineVertexCount(lines), static_cast<std::int64_t>(n));
    EXPECT_GE(p.project.GetPointIndex(QStringLiteral("GL0001"), nullptr), 0);
    ASSERT_EQ(p.project.CanUndo(), 1);
    p.project.Undo();
    EXPECT_EQ(p.project.GetPointCount(), before);
    EXPECT_EQ(p.project.GetLineCount(0), lines);
    EXPECT_EQ(p.project.CanUndo(), 0) << "one step";
}

TEST_F(KxDtmGradientDialogTest, AnEmptyPointNameComputesNothing)
{
    Type(*dialog, KxGradientDialog::kPointName, QStringLiteral(" "));
    modal.onBox(u"Ein leerer Punktname ist nicht erlaubt.", 1);
    Click(*dialog, KxGradientDialog::kCompute);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(dialog->Task().Points().empty());
    EXPECT_FALSE(Enabled(KxGradientDialog::kAdd));
}

TEST_F(KxDtmGradientDialogTest, AClickNearAPointTakesThePointsPosition)
{
    // Point "17" lies at (14.6, 16.3); the click 0.2 m away is within three click tolerances of 0.1 m.
    ASSERT_EQ(dialog->CatchCoords(14.75, 16.2, 0.1, 1), 1);
    EXPECT_DOUBLE_EQ(Text(*dialog, KxGradientDialog::kEast).toDouble(), 14.6);
    EXPECT_DOUBLE_EQ(Text(*dialog, KxGradientDialog::kNorth).toDouble(), 16.3);
    ASSERT_EQ(dialog->CatchCoords(5.1234, 6.5, 0.1, 1), 1);
    EXPECT_EQ(Text(*dialog, KxGradientDialog::kEast), QStringLiteral("5.123"));
    EXPECT_EQ(Text(*dialog, KxGradientDialog::kNorth), QStringLiteral("6.500"));
    EXPECT_EQ(dialog->CatchCoords(5.0, 6.0, 0.1, 0), 0) << "a move is not a click";
}
} // namespace kxdtmgradientdialogtest
