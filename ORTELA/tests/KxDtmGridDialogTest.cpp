// The grid tasks of a real project's terrain model: the grid of nodes into a new project of the program (heights of
// the plane model plus the shift, names row-column) and into a DXF file of 3D faces; a grid without a whole cell
// is refused and keeps the task open, and without a new project nothing is made.

#include "KxDtmGridProject.h"
#include "KxDtmRegisterResources.h"
#include "KxPointDialogTestSupport.h"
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

namespace kxdtmgriddialogtest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Type;

/// The project the test hands out as the program's new one (null: none).
KxCoorBase* g_newProject = nullptr;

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
        KxProject::SetEmptyProjectMaker([]() -> KxProject* { return g_newProject; });
    }
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        KxProject::SetEmptyProjectMaker(nullptr);
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    /// Starts the grid task (toDxf: into a DXF file) and types the grid: origin (0, 0), 20 x 20 m, steps 10 m.
    KxGridDialog* Start(int toDxf)
    {
        KxTaskCall call;
        call.function = QStringLiteral("RunGridDialog");
        call.arg = toDxf;
        call.project = &p.project;
        call.view = &host;
        host.task = p.dtm->RunTask(call);
        auto* dialog = dynamic_cast<KxGridDialog*>(host.task);
        if (!dialog) return nullptr;
        const char* values[7] = {"0", "0", "20", "20", "10", "10", "0"};
        for (int k = 0; k < 7; ++k)
            Type(*dialog, dialog->Id(KxGridDialog::kFirstValue + k), QString::fromLatin1(values[k]));
        return dialog;
    }

    const QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxpointdialogtest::TaskHost host;
    kxdtmgridproject::DtmGridProject p;
    KxCoorBase target;
    kxw::test::ModalDriver modal;
};

TEST_F(KxDtmGridDialogTest, TheGridNodesBecomePointsOfTheNewProjectWithTheShiftedModelHeights)
{
    KxGridDialog* dialog = Start(0);
    ASSERT_NE(dynamic_cast<KxNewGridDialog*>(dialog), nullptr);
    Type(*dialog, dialog->Id(KxGridDialog::kExtra), QStringLiteral("0.5"));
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

TEST_F(KxDtmGridDialogTest, AGridWithoutAWholeCellIsRefusedAndTheTaskStaysOpen)
{
    struct Case
    {
        int field;
        const char* value;
        const char16_t* box;
    };
    const Case cases[] = {
        {2, "0", u"Breite und Höhe des Gitterbereichs müssen größer als 0.0 sein."},
        {4, "25", u"Die Gitterlänge ist zu groß, so dass keine Gitterpunkte berechnet werden können."},
        {5, "0.005", u"Die Gitterlänge ist kleiner als 1 cm, so dass zu viele Gitterpunkte berechnet werden."},
    };
    for (const Case& c : cases) {
        KxGridDialog* dialog = Start(0);
        ASSERT_NE(dialog, nullptr);
        Type(*dialog, dialog->Id(KxGridDialog::kFirstValue + c.field), QString::fromLatin1(c.value));
        modal.onBox(c.box, 1);
        Click(*dialog, IDOK);
        EXPECT_EQ(host.task, dialog) << c.value;
        EXPECT_EQ(target.GetPointArray()->GetCount(), 0) << c.value;
        kxpointdialogtest::EndDialog(host);
    }
    EXPECT_EQ(modal.boxes().size(), 3);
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

TEST_F(KxDtmGridDialogTest, TheDxfGridWritesTheCellsAsFacesIntoTheFileChosen)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("raster.dxf"));
    KxGridDialog* dialog = Start(1);
    ASSERT_NE(dynamic_cast<KxDxfGridDialog*>(dialog), nullptr);
    modal.onBox(u"Bitte geben Sie den Namen der DXF-Datei an.", 1);
    Type(*dialog, KxDxfGridDialog::kFile, QString());
    Click(*dialog, IDOK);
    EXPECT_EQ(host.task, dialog) << "a file name is needed";
    Type(*dialog, KxDxfGridDialog::kFile, path);
    Click(*dialog, IDOK);
    EXPECT_EQ(host.task, nullptr);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString dxf = QString::fromLatin1(file.readAll());
    EXPECT_GE(dxf.count(QStringLiteral("3DFACE")), 1) << "the inner cell has all its corners in the model";
}

TEST_F(KxDtmGridDialogTest, AnotherTaskOfTheModelIsNotAvailable)
{
    KxTaskCall call;
    call.function = QStringLiteral("RunLiftLinesDialog");
    call.project = &p.project;
    call.view = &host;
    EXPECT_EQ(p.dtm->RunTask(call), nullptr);
    EXPECT_FALSE(call.available);
}
} // namespace kxdtmgriddialogtest
