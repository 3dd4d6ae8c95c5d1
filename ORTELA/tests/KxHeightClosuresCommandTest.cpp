// The closure command on a real project: the loops dialog answered with polylines from loops, the levelled
// triangle A, B, C listed and made into the polyline "LOOP   1" through A, B, C and back to A, which one undo step
// takes out again; Cancel lists nothing.

#include "obsanalysis/ui/KxHeightClosuresCommand.h"
#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "KxTestEnv.h"
#include "api/KxTaskCall.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTarget.h"
#include "obstasks/ui/KxObsLoopsDialog.h"
#include "platform/KxIds.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace heightclosurescommandtest
{
// Feeds three levelled height differences around a triangle into the project's observations and
// runs the closure command twice through the geodetic part's task call. The first run cancels the
// dialog and must leave the project without a line; the second accepts it and must leave a
// polyline and a written list. Both runs share one call object, whose result tells them apart: 0
// after Cancel, 1 after the list.
KxObsTarget LevelledTarget(const char* name, double dH)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    // The flags name the two values filled in below, the distance e and the height difference dH;
    // no direction is given.
    t.flags = kxObsDistance | kxObsHeight;
    t.e = 100;
    t.dH = dH;
    t.sigmaE = -2;
    t.sigmaDH = 0.001;
    return t;
}

TEST(KxHeightClosuresCommandTest, ListsTheLoopAndMakesItsPolylineInOneUndoStep)
{
    const QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxCoreApp app;
    const kxtest::DataFolders folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
    ASSERT_FALSE(folders.work.isEmpty());
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.GON")),
                            folders.program + QStringLiteral("ORTELA.GON")));
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
    KxGeoRegisterResources();
    host.Create(new QWidget);
    // The heights of the points fit the first two legs exactly, 100 to 101 to 103. The way back
    // would be -3.000, so the whole misclosure comes from the -3.002 observed from C to A.
    kxpointdialogtest::AddPoint(project, "A", 0, 0, 100, 7);
    kxpointdialogtest::AddPoint(project, "B", 100, 0, 101, 7);
    kxpointdialogtest::AddPoint(project, "C", 100, 100, 103, 7);
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
    ASSERT_NE(geo, nullptr);
    KxRecordingFeedback feedback;
    KxObsData* data = geo->GetObsData(1);
    data->AddStation({QStringLiteral("A"), QString(), {LevelledTarget("B", 1.000)}}, true, feedback);
    data->AddStation({QStringLiteral("B"), QString(), {LevelledTarget("C", 2.000)}}, true, feedback);
    data->AddStation({QStringLiteral("C"), QString(), {LevelledTarget("A", -3.002)}}, true, feedback);

    KxTaskCall call;
    call.function = QStringLiteral("ListPolarLoops");
    call.project = &project;
    call.view = &host;
    // The handler must be in place before RunTask, which does not return until the modal dialog is
    // closed.
    modal.onModal(KxObsLoopsDialog::kTemplate, [&](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    // A null return means that no task dialog stays open: the command has finished inside the call
    // and leaves its outcome in call.result.
    EXPECT_EQ(geo->RunTask(call), nullptr);
    EXPECT_EQ(call.result, 0);
    EXPECT_EQ(project.GetLineCount(0), 0);

    modal.onModal(KxObsLoopsDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        EXPECT_TRUE(d.enabled(KxObsLoopsDialog::kLevelled));
        EXPECT_FALSE(d.enabled(KxObsLoopsDialog::kClosedLines)) << "the project has no polylines";
        // The three boxes are set explicitly, so the outcome does not hang on the state in which
        // the dialog opens.
        d.dialog()->CheckDlgButton(KxObsLoopsDialog::kLevelled, 1);
        d.dialog()->CheckDlgButton(KxObsLoopsDialog::kClosedLines, 0);
        d.dialog()->CheckDlgButton(KxObsLoopsDialog::kNewLines, 1);
        d.click(IDOK);
    });
    EXPECT_EQ(geo->RunTask(call), nullptr);
    EXPECT_EQ(call.result, 1);
    ASSERT_EQ(project.GetLineCount(0), 1);
    EXPECT_EQ(project.GetLineName(0), QStringLiteral("LOOP   1"));
    // Three points make four vertices, because the closed loop repeats A at its end.
    ASSERT_EQ(project.GetLineVertexCount(0), 4);
    EXPECT_EQ(project.GetPointName(project.GetLineVertex(0, 1), 0), QStringLiteral("B"));
    project.Undo();
    EXPECT_EQ(project.GetLineCount(0), 0);
    // Closes the list file first, so that what was written can be read from the disk.
    app.GetReports(1)->CloseFiles();
    QFile list(folders.work + QStringLiteral("ORTELA.LST"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // 1.000 + 2.000 - 3.002 = -0.002 m, printed with seven decimals.
    EXPECT_TRUE(QString::fromUtf8(list.readAll()).contains(QStringLiteral("Widerspruch  -0.0020000 m")));
    QDir::setCurrent(previousFolder);
}
} // namespace heightclosurescommandtest
