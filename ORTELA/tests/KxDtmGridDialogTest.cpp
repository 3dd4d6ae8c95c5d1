// The grid tasks of a real project's terrain model: the proposal over the model's extent, the grid of nodes into a
// new project of the program (heights of the plane model plus the shift, names row-column) and into a DXF file read
// back by python3-ezdxf (tests/data/grid/dxf-grid-nodes.py: every node of the grid on the plane); the refusals that
// keep the task open before anything is computed, and the settings, which keep the shift, the factor and the point
// type but never the grid.

#include "KxDtmGridProject.h"
#include "KxDtmRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "KxPythonOracle.h"
#include "api/KxTaskCall.h"
#include "display/ui/KxDxfGridDialog.h"
#include "display/ui/KxNewGridDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "tests/KxTestInstallation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace kxdtmgriddialogtest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Type;

/// The project the test hands out as the program's new one (null: none), and how often one was asked for.
KxCoorBase* g_newProject = nullptr;
int g_newProjectCalls = 0;

class KxDtmGridDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tasks keep their settings: in a folder of the test's own.
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ASSERT_TRUE(p.dtm && p.dtm->IsValid());
        g_newProject = &target;
        g_newProjectCalls = 0;
        KxProject::SetEmptyProjectMaker([]() -> KxProject* {
            ++g_newProjectCalls;
            return g_newProject;
        });
    }
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        KxProject::SetEmptyProjectMaker(nullptr);
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    /// Starts the grid task (toDxf: into a DXF file) as proposed.
    KxGridDialog* Open(int toDxf)
    {
        KxTaskCall call;
        call.function = QStringLiteral("RunGridDialog");
        call.arg = toDxf;
        call.project = &p.project;
        call.view = &host;
        host.task = p.dtm->RunTask(call);
        return dynamic_cast<KxGridDialog*>(host.task);
    }
    /// Starts the task and types the grid: origin, width and height, spacings and rotation (gon).
    KxGridDialog* Start(int toDxf, const char* const values[7] = kGrid)
    {
        KxGridDialog* dialog = Open(toDxf);
        if (!dialog) return nullptr;
        const int fields[7] = {KxGridDialog::kEast,     KxGridDialog::kNorth,    KxGridDialog::kWidth,
                               KxGridDialog::kHeight,   KxGridDialog::kSpacingX, KxGridDialog::kSpacingY,
                               KxGridDialog::kRotation};
        for (int k = 0; k < 7; ++k)
            Type(*dialog, fields[k], QString::fromLatin1(values[k]));
        return dialog;
    }
    /// The distinct nodes of the DXF file's faces and the face count; empty when ezdxf is missing (skipped).
    QStringList DxfNodes(const QString& path, int* faces)
    {
        QString missing, error;
        QStringList lines = kxtest::RunPythonOracle(kxtest::DataFolder() + QStringLiteral("/grid/dxf-grid-nodes.py"),
                                                    {path}, missing, error);
        if (!missing.isEmpty()) {
            skipped = missing;
            return {};
        }
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        if (lines.isEmpty()) return {};
        *faces = lines.takeFirst().toInt();
        return lines;
    }

    /// Origin (0, 0), 20 x 20 m, spacings 10 m, not turned.
    static constexpr const char* kGrid[7] = {"0", "0", "20", "20", "10", "10", "0"};

    const QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxpointdialogtest::TaskHost host;
    kxdtmgridproject::DtmGridProject p;
    KxCoorBase target;
    kxw::test::ModalDriver modal;
    QString skipped;
};

TEST_F(KxDtmGridDialogTest, TheProposalCoversTheModelsExtentWithTheNearestTableSpacing)
{
    // The model points span 0 .. 31.48 m east and 0 .. 31.16 m north: d = 62.64 / 40 = 1.566, nearer to 2 than to
    // 1; 16 spacings of 2 m cover either side.
    KxGridDialog* dialog = Open(0);
    ASSERT_NE(dialog, nullptr);
    using kxpointdialogtest::Text;
    EXPECT_DOUBLE_EQ(Text(*dialog, KxGridDialog::kEast).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Text(*dialog, KxGridDialog::kNorth).toDouble(), 0.0);
    EXPECT_EQ(Text(*dialog, KxGridDialog::kWidth), QStringLiteral("32.000"));
    EXPECT_EQ(Text(*dialog, KxGridDialog::kHeight), QStringLiteral("32.000"));
    EXPECT_EQ(Text(*dialog, KxGridDialog::kSpacingX), QStringLiteral("2.0"));
    EXPECT_EQ(Text(*dialog, KxGridDialog::kSpacingY), QStringLiteral("2.0"));
    EXPECT_EQ(Text(*dialog, KxGridDialog::kRotation), QStringLiteral("0.0000"));
    EXPECT_EQ(Text(*dialog, KxNewGridDialog::kShift), QStringLiteral("0.000"));
    EXPECT_EQ(kxw::test::UiProbe(dialog).check(KxGridDialog::kSmooth), 0);
    EXPECT_FALSE(dialog->GetDlgItem(KxGridDialog::kSmooth)->IsWindowEnabled());
}

TEST_F(KxDtmGridDialogTest, TheGridNodesBecomePointsOfTheNewProjectWithTheShiftedModelHeights)
{
    KxGridDialog* dialog = Start(0);
    ASSERT_NE(dynamic_cast<KxNewGridDialog*>(dialog), nullptr);
    Type(*dialog, KxNewGridDialog::kShift, QStringLiteral("0.5"));
    Click(*dialog, IDOK);
    EXPECT_EQ(host.task, nullptr) << "the task ended";
    // The model (the plane z = 5 + 0.1 x) covers every node of the 3 x 3 grid but (0, 0)'s neighbours outside
    // its slightly shifted hull; each node taken has the plane's height plus the shift.
    KxPointArray& points = *target.GetPointArray();
    ASSERT_GE(points.GetCount(), 4);
    for (std::int64_t k = 0; k < points.GetCount(); ++k) {
        const KxPoint3D q = target.GetPoint3D(k);
        EXPECT_NEAR(q.z, 5.0 + 0.1 * q.x + 0.5, 1e-9) << k;
        const QString name = target.GetPointName(k, 0).trimmed();
        EXPECT_EQ(name, QStringLiteral("%1-%2")
                            .arg(qRound(q.y / 10.0), 3, 10, QChar(u'0'))
                            .arg(qRound(q.x / 10.0), 3, 10, QChar(u'0')))
            << "row-column of the node";
    }
    EXPECT_GE(target.GetPointIndex(QStringLiteral("001-001"), nullptr), 0) << "the inner node";
    EXPECT_EQ(p.project.GetPointArray()->GetCount(), 18) << "the model's project keeps its points";
}

TEST_F(KxDtmGridDialogTest, RefusedGridsKeepTheTaskOpenAndComputeNothing)
{
    struct GridDialogRefusal
    {
        int field;
        const char* value;
        const char16_t* box;
    };
    const GridDialogRefusal cases[] = {
        {KxGridDialog::kWidth, "0", u"Breite und Höhe des Gitterbereichs müssen größer als 0.0 sein."},
        {KxGridDialog::kWidth, "5", u"Die Gitterlänge ist zu groß, so dass keine Gitterpunkte berechnet werden können."},
        {KxGridDialog::kSpacingY, "0.005",
         u"Die Gitterlänge ist kleiner als 1 cm, so dass zu viele Gitterpunkte berechnet werden."},
        // 100 km square at 10 m: 10001 x 10001 nodes, more than 10^7.
        {KxGridDialog::kHeight, "100000", nullptr},
    };
    for (const GridDialogRefusal& c : cases) {
        KxGridDialog* dialog = Start(0);
        ASSERT_NE(dialog, nullptr);
        Type(*dialog, c.field, QString::fromLatin1(c.value));
        if (c.field == KxGridDialog::kHeight) Type(*dialog, KxGridDialog::kWidth, QStringLiteral("100000"));
        modal.onBox(c.box ? c.box : u"Die Gitterlänge ist kleiner als 1 cm, so dass zu viele Gitterpunkte berechnet werden.",
                    1);
        Click(*dialog, IDOK);
        EXPECT_EQ(host.task, dialog) << c.value;
        EXPECT_EQ(g_newProjectCalls, 0) << c.value << ": no project was made";
        EXPECT_EQ(target.GetPointArray()->GetCount(), 0) << c.value;
        kxpointdialogtest::EndDialog(host);
    }
    EXPECT_EQ(modal.boxes().size(), 4);
}

TEST_F(KxDtmGridDialogTest, WithoutANewProjectNothingIsMadeAndTheTaskStaysOpen)
{
    g_newProject = nullptr;
    KxGridDialog* dialog = Start(0);
    ASSERT_NE(dialog, nullptr);
    Click(*dialog, IDOK);
    EXPECT_EQ(host.task, dialog);
    EXPECT_EQ(target.GetPointArray()->GetCount(), 0);
}

TEST_F(KxDtmGridDialogTest, OnlyShiftFactorAndPointTypeAreKeptNotTheGrid)
{
    KxGridDialog* dialog = Start(0);
    ASSERT_NE(dialog, nullptr);
    Type(*dialog, KxNewGridDialog::kShift, QStringLiteral("0.750"));
    Click(*dialog, IDOK);
    ASSERT_EQ(host.task, nullptr);
    KxGridDialog* again = Open(0);
    ASSERT_NE(again, nullptr);
    using kxpointdialogtest::Text;
    EXPECT_EQ(Text(*again, KxNewGridDialog::kShift), QStringLiteral("0.750"));
    EXPECT_EQ(Text(*again, KxGridDialog::kWidth), QStringLiteral("32.000")) << "the proposal again, not 20";
    EXPECT_EQ(Text(*again, KxGridDialog::kSpacingX), QStringLiteral("2.0"));
}

TEST_F(KxDtmGridDialogTest, TheDxfFileHoldsEveryNodeOfAGridInsideThePlanarModel)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("raster.dxf"));
    // 20 x 15 m from (4, 8) at 4 m and 3 m, turned by 10 gon: 6 x 6 nodes, all inside the model's hull.
    const char* const grid[7] = {"4", "8", "20", "15", "4", "3", "10"};
    KxGridDialog* dialog = Start(1, grid);
    ASSERT_NE(dynamic_cast<KxDxfGridDialog*>(dialog), nullptr);
    EXPECT_TRUE(kxpointdialogtest::Text(*dialog, KxDxfGridDialog::kFile).endsWith(QStringLiteral("*.DXF")));
    Click(*dialog, IDOK);
    EXPECT_EQ(host.task, dialog) << "the starting name is no file: the task stays open";
    EXPECT_TRUE(modal.boxes().empty()) << "and says nothing";
    Type(*dialog, KxDxfGridDialog::kFile, path);
    Click(*dialog, IDOK);
    EXPECT_EQ(host.task, nullptr);
    int faces = 0;
    const QStringList nodes = DxfNodes(path, &faces);
    if (!skipped.isEmpty()) GTEST_SKIP() << skipped.toStdString();
    EXPECT_EQ(faces, 5 * 5);
    ASSERT_EQ(nodes.size(), 6 * 6);
    const double r = 10.0 / 63.66197723;
    for (const QString& node : nodes) {
        const QStringList f = node.split(u' ');
        const double x = f[0].toDouble(), y = f[1].toDouble(), z = f[2].toDouble();
        EXPECT_NEAR(z, 5.0 + 0.1 * x, 1e-6) << node.toStdString() << " on the plane";
        // On the grid: whole spacings along the turned axes (cos r, -sin r) and (sin r, cos r).
        const double a = (x - 4.0) * std::cos(r) - (y - 8.0) * std::sin(r);
        const double b = (x - 4.0) * std::sin(r) + (y - 8.0) * std::cos(r);
        EXPECT_NEAR(a / 4.0, std::round(a / 4.0), 1e-6) << node.toStdString();
        EXPECT_NEAR(b / 3.0, std::round(b / 3.0), 1e-6) << node.toStdString();
    }
}

TEST_F(KxDtmGridDialogTest, AFactorOfZeroIsWrittenAsAThousandth)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("flach.dxf"));
    const char* const grid[7] = {"10", "10", "10", "10", "10", "10", "0"};
    KxGridDialog* dialog = Start(1, grid);
    ASSERT_NE(dialog, nullptr);
    Type(*dialog, KxDxfGridDialog::kFactor, QStringLiteral("0"));
    Type(*dialog, KxDxfGridDialog::kFile, path);
    Click(*dialog, IDOK);
    ASSERT_EQ(host.task, nullptr);
    int faces = 0;
    const QStringList nodes = DxfNodes(path, &faces);
    if (!skipped.isEmpty()) GTEST_SKIP() << skipped.toStdString();
    ASSERT_EQ(nodes.size(), 4);
    for (const QString& node : nodes) {
        const QStringList f = node.split(u' ');
        EXPECT_NEAR(f[2].toDouble(), 0.001 * (5.0 + 0.1 * f[0].toDouble()), 1e-7) << node.toStdString();
    }
}

TEST_F(KxDtmGridDialogTest, AFileThatCannotBeOpenedStopsQuietly)
{
    KxGridDialog* dialog = Start(1);
    ASSERT_NE(dialog, nullptr);
    Type(*dialog, KxDxfGridDialog::kFile, QStringLiteral("/nonexistent-folder/raster.dxf"));
    Click(*dialog, IDOK);
    EXPECT_EQ(host.task, dialog);
    EXPECT_TRUE(modal.boxes().empty());
}

TEST_F(KxDtmGridDialogTest, AnotherTaskOfTheModelIsNotAvailable)
{
    KxTaskCall call;
    call.function = QStringLiteral("RunVISAllExportDialog");
    call.project = &p.project;
    call.view = &host;
    EXPECT_EQ(p.dtm->RunTask(call), nullptr);
    EXPECT_FALSE(call.available);
}
} // namespace kxdtmgriddialogtest
