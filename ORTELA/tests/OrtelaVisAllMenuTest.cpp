// "Datei > Export nach VIS-All..." of the project window: greyed while no VIS-All provider is registered (as on this
// system), enabled once the recording one is, and then it opens the task "Export nach VIS-All" with the rows the
// sample project allows and the open document offered only while VIS-All reports one.

#include "CMainFrame.h"
#include "KxTestEnv.h"
#include "OrtelaTestSupport.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxMainView.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "testsupport/KxVisAllRecorder.h"
#include "visall/KxVisAllProvider.h"
#include "visall/ui/KxVISAllDialog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
QAction* VisAllMenuFindIn(QMenu* popup, unsigned id)
{
    // Opening runs the popup's update handlers, as for the user.
    emit popup->aboutToShow();
    for (QAction* action : popup->actions()) {
        if (action->isSeparator()) continue;
        if (QMenu* sub = action->menu()) {
            if (QAction* found = VisAllMenuFindIn(sub, id)) return found;
            continue;
        }
        if (action->data().toUInt() == id) return action;
    }
    return nullptr;
}

struct VisAllMenuOrtela : testing::Test
{
    void SetUp() override
    {
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        const QDir sample(kxtest::DataPath(QStringLiteral("../../../data/samples/Musterhausen")));
        for (const QString& name : sample.entryList(QDir::Files)) {
            const QString target = QDir(folder.path()).filePath(name);
            ASSERT_TRUE(QFile::copy(sample.filePath(name), target)) << name.toStdString();
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
        ASSERT_TRUE(app.InitInstance({QDir(folder.path()).filePath(QStringLiteral("Musterhausen.KX"))}));
        frame = dynamic_cast<KxCoorFrame*>(app.GetActiveFrame());
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        if (frame && frame->GetMainView()) frame->GetMainView()->SetRunningTask(nullptr, 0);
        KxVisAllProvider::Register(nullptr);
    }
    QAction* Item(unsigned id)
    {
        for (QAction* action : app.GetMainFrameWnd()->GetMenuBar()->actions())
            if (QMenu* popup = action->menu())
                if (QAction* found = VisAllMenuFindIn(popup, id)) return found;
        return nullptr;
    }

    QTemporaryDir folder;
    ortelatest::TempDataHome data;
    ortelatest::TestOrtela app;
    kxw::test::ModalDriver modal;
    KxCoorFrame* frame = nullptr;
    KxVisAllRecorder vis;
};
} // namespace

TEST_F(VisAllMenuOrtela, ExportToVisAllIsGreyedWithoutProviderAndOpensTheTaskWithTheRecordingOne)
{
    QAction* item = Item(34406);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled()) << "no VIS-All on this system";

    for (int open : {0, 1}) {
        SCOPED_TRACE(open);
        vis.SetOpenDocument(open);
        KxVisAllProvider::Register(&vis);
        item = Item(34406);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        auto* dialog = dynamic_cast<KxVISAllDialog*>(frame->GetMainView()->GetTaskDialog());
        ASSERT_NE(dialog, nullptr);
        kxw::test::UiProbe d(dialog);
        EXPECT_EQ(d.caption(), QStringLiteral("Export nach VIS-All"));
        EXPECT_EQ(d.comboItems(KxVISAllDialog::kTarget).size(), open ? 2 : 1);
        EXPECT_TRUE(d.enabled(KxVISAllDialog::kPointsCheck)) << "the sample has points";
        EXPECT_TRUE(d.enabled(KxVISAllDialog::kLinesCheck)) << "and polylines";
        EXPECT_TRUE(d.enabled(KxVISAllDialog::kDtmCheck)) << "and a terrain model";
        frame->GetMainView()->SetRunningTask(nullptr, 0);
    }
}
