// The main menu's "&Formate..." under "&Einstellungen" of a project window is enabled and opens the list of the user
// formats.

#include "OrtelaTestSupport.h"
#include "platform/KxIds.h"
#include "project/ui/KxDrawApp.h"
#include "stdfile/ui/KxUserFormatDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace
{
/// The item of the popup as the user reaches it: the popup opened (its update handlers run) first.
QAction* UserFormatsMenuItem(const QMenuBar* bar, const QString& popup, unsigned id)
{
    for (QAction* action : bar->actions()) {
        if (!action->menu() || action->text() != popup) continue;
        emit action->menu()->aboutToShow();
        for (QAction* item : action->menu()->actions())
            if (item->data().toUInt() == id) return item;
    }
    return nullptr;
}

TEST(OrtelaUserFormatsMenuTest, FormatsItemOpensTheFormatList)
{
    ortelatest::TempDataHome data;
    ortelatest::TestOrtela app;
    kxw::test::ModalDriver modal;
    app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
    ASSERT_TRUE(app.InitInstance({}));
    ASSERT_NE(app.OnFileNew(), nullptr) << "the item is in the menu of the project window";
    modal.onModal(KxUserFormatDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Benutzerdefinierte Formate"));
        EXPECT_EQ(d.comboSel(KxUserFormatDialog::kEntryId), 0);
        d.click(IDCANCEL);
    });
    QAction* item = UserFormatsMenuItem(app.GetMainFrameWnd()->GetMenuBar(), QStringLiteral("&Einstellungen"),
                                        KxDrawApp::kUserFormatsCommand);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(modal.dialogs(), QList<unsigned>{KxUserFormatDialog::kTemplateId});
}
} // namespace
