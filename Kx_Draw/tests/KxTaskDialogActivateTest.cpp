// A task that drew sheets brings its own project's window to the front again, whichever project was active.

#include "api/ui/KxTaskDialog.h"

#include "KxProjectTestSupport.h"
#include "platform/KxMessages.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxOverFrame.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxtaskdialogactivatetest
{
/// A task of a project, never shown.
class ProjectTask : public KxTaskDialog
{
public:
    // No window is created. The project pointer is set directly, which is enough for
    // ActivateOwnProject.
    explicit ProjectTask(KxCoorBase* base) : KxTaskDialog(nullptr) { m_pBase = base; }
};

TEST(KxTaskDialogActivateTest, TheTasksOwnProjectBecomesTheActiveOneAgain)
{
    KxProjectTestApp app;
    KxOverFrame mainFrame;
    ASSERT_TRUE(ShowMainFrame(mainFrame, app));
    app.AddCoorTemplate(1);
    // Each copy of the project gets a folder of its own, so they open as two documents: own at
    // index 0 and other at index 1.
    QTemporaryDir first;
    QTemporaryDir second;
    auto* own = dynamic_cast<KxCoorDoc*>(app.OpenDocumentFile(CopyProjectA(first.path())));
    ASSERT_NE(own, nullptr);
    auto* other = dynamic_cast<KxCoorDoc*>(app.OpenDocumentFile(CopyProjectA(second.path())));
    ASSERT_NE(other, nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(app.GetCoorDocIndex(), 1) << "the project opened last is active";

    // The temporary task is destroyed at the end of the statement, so the activation must last
    // without it.
    ProjectTask(own->GetBase()).ActivateOwnProject();
    EXPECT_EQ(app.GetCoorDocIndex(), 0);
    ProjectTask(nullptr).ActivateOwnProject();
    EXPECT_EQ(app.GetCoorDocIndex(), 0) << "a task without a project changes nothing";

    // Both windows are closed while the folders, the main frame and the app still exist. The
    // folders are declared last and would otherwise be removed under open documents.
    for (KxCoorDoc* doc : {other, own})
        if (KxCoorFrame* frame = doc->GetFrame()) frame->SendMessage(kxm::WM_CLOSE, 0, 0);
    QCoreApplication::processEvents();
}
} // namespace kxtaskdialogactivatetest
