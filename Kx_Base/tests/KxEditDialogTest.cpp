// Tests of the editor tool dialog base: modal results, the modeless life that ends with the editor
// deleting its tool dialog, and the help number.

#include "framework/ui/KxEditDialog.h"
#include "KxAppWithWindow.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace kxw;

namespace
{
/// The id of the tool dialog's template, which it registers first (again for each dialog: the same module
/// replaces its own template).
unsigned RegisteredToolTemplateId()
{
    ResourceRegistry::Instance().AddDialog(
        QStringLiteral(KXW_MODULE_NAME),
        Dlg(30760, u"Sonderzeichen").size(120, 60).edit(30761).defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen"));
    return 30760;
}

/// An editor window that keeps one tool dialog and deletes it when the dialog's window is gone.
class FakeEditor : public Wnd
{
public:
    FakeEditor() { Create(new QWidget); }
    LRESULT WindowProc(uint message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kxm::ToolDlgGone)
            return Wnd::WindowProc(message, wParam, lParam);
        ++gone;
        if (reinterpret_cast<KxEditDialog*>(lParam) != tool)
            return -1;
        delete tool;
        tool = nullptr;
        return 0;
    }
    KxEditDialog* tool = nullptr;
    int gone = 0;
};

class ToolDialog : public KxEditDialog
{
public:
    ToolDialog(Wnd* editor, bool modeless, int* destroyed)
        : KxEditDialog(RegisteredToolTemplateId(), editor), m_destroyed(destroyed)
    {
        m_bModeless = modeless ? 1 : 0;
    }
    ~ToolDialog() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }

private:
    int* m_destroyed;
};
} // namespace

TEST(KxEditDialog, ModelessDialogClosedWithEscapeIsDeletedByItsEditor)
{
    kxtest::AppWithWindow env;
    FakeEditor editor;
    int deleted = 0;
    editor.tool = new ToolDialog(&editor, true, &deleted);
    ASSERT_TRUE(editor.tool->Create(&editor));
    test::UiProbe probe(editor.tool);
    probe.pressKey(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor.gone, 1);
    EXPECT_EQ(editor.tool, nullptr) << "the editor no longer refers to it";
    EXPECT_EQ(deleted, 1);
}

TEST(KxEditDialog, MessageFromAnotherDialogIsIgnoredByTheEditor)
{
    kxtest::AppWithWindow env;
    FakeEditor editor;
    int deleted = 0;
    ToolDialog stranger(&editor, true, &deleted);
    ASSERT_TRUE(stranger.Create(&editor));
    stranger.OnOK();
    EXPECT_EQ(editor.gone, 1);
    EXPECT_FALSE(stranger.IsWindow());
    EXPECT_EQ(deleted, 0) << "not the editor's tool dialog: not deleted";
}

TEST(KxEditDialog, ModalDialogReturnsItsResultAndIsNotDeleted)
{
    kxtest::AppWithWindow env;
    FakeEditor editor;
    const struct
    {
        int key;
        std::int64_t result;
    } cases[] = {{Qt::Key_Return, IDOK}, {Qt::Key_Escape, IDCANCEL}};
    for (const auto& c : cases) {
        int deleted = 0;
        test::ModalDriver modal;
        modal.onModal(30760, [&c](test::UiProbe& d) { d.pressKey(c.key); });
        ToolDialog dialog(&editor, false, &deleted);
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(editor.gone, 0) << "a modal dialog sends no 1028";
        EXPECT_EQ(deleted, 0);
    }
}

TEST(KxEditDialog, DialogIdIsTheTemplateUnlessTheHelpIdChanged)
{
    kxtest::AppWithWindow env;
    FakeEditor editor;
    ToolDialog dialog(&editor, false, nullptr);
    EXPECT_EQ(dialog.GetDialogID(), 30760u);
    dialog.SetHelpID(1230);
    EXPECT_EQ(dialog.GetDialogID(), 1230u);
}
