// "Merge Files..." of the file manager: enabled with more than one selected file of the active pane; the files are
// joined in list order into the new file named in the merge dialog, which the pane then shows selected.

#include "KxFileView.h"
#include "NkTestSupport.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirSpace.h"
#include "files/ui/KxMergeDialog.h"
#include "platform/KxDialogUnits.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxModalDriver.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>

using nktest::FrameTest;

namespace
{
// Drives command 33021 through the main frame and the merge dialog and reads the joined file back
// from disk. Select marks the rows, UpdateCommandStates turns that selection into the enabled
// state of the action, and the trigger opens the dialog, which a script prepared beforehand
// answers. The fixture members supply a fake screen, fixed dialog units and the script driver for
// the length of one test.
class NkMerge : public FrameTest
{
protected:
    void TearDown() override
    {
        FrameTest::TearDown();
        // A script left over means that its dialog never came up, which would otherwise pass
        // unnoticed.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    static void Select(KxFileView& view, const QStringList& names)
    {
        KxDirCore& core = *view.GetDirSpace().GetDirCore();
        // The loop below only adds rows, so an earlier selection has to go first.
        core.OnDeselectAll();
        for (int row = 0; row < core.GetItemCount(); ++row)
            if (names.contains(core.GetItem(row)->FileName))
                core.SetSelected(row, 1);
    }
    kxw::FakeScreenInfo screen;
    kxw::DialogUnits::Scoped units{6, 13};
    kxw::test::ModalDriver modal;
};
} // namespace

TEST_F(NkMerge, TwoSelectedFilesAreJoinedIntoTheNamedFileWhichIsSelected)
{
    nktest::WriteFile(root + QStringLiteral("a/teil1.txt"), "erster Teil\n");
    nktest::WriteFile(root + QStringLiteral("a/teil2.txt"), "zweiter Teil\n");
    nktest::WriteFile(root + QStringLiteral("a/rest.txt"), "nicht gewählt\n");
    CMainFrame& main = OpenFrame({QStringLiteral("L=") + root + QStringLiteral("a")});
    KxFileView& left = *main.GetFileView1();
    main.ActivateLeftView();
    Select(left, {QStringLiteral("teil1.txt")});
    main.UpdateCommandStates();
    EXPECT_FALSE(main.GetAction(33021)->isEnabled()) << "one file is nothing to merge";

    Select(left, {QStringLiteral("teil1.txt"), QStringLiteral("teil2.txt")});
    main.UpdateCommandStates();
    ASSERT_TRUE(main.GetAction(33021)->isEnabled());
    // Registered before the trigger, because the dialog opens and closes inside trigger().
    modal.onModal(KxMergeDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.type(KxMergeDialog::kNameEdit, QStringLiteral("alles.txt"));
        d.pressKey(Qt::Key_Return);
    });
    main.GetAction(33021)->trigger();
    QFile merged(root + QStringLiteral("a/alles.txt"));
    ASSERT_TRUE(merged.open(QIODevice::ReadOnly));
    // rest.txt lies in the same folder but is not selected, so its text must not appear here.
    EXPECT_EQ(merged.readAll(), QByteArray("erster Teil\nzweiter Teil\n"));
    EXPECT_EQ(left.GetDirSpace().GetDirCore()->GetItemName(-1, 0), QStringLiteral("alles.txt"));
}
