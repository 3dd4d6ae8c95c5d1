// F1 and the help commands in dialogs and property sheets: the help opens at the dialog's help number,
// at the sheet's, or at the active page's while the sheet has none.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxHelp.h"
#include "framework/ui/KxPropertyPage.h"
#include "framework/ui/KxPropertySheet.h"
#include "KxAppWithWindow.h"
#include "KxTestInstallation.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
// Used three ways below: the sheet is built with it, the modal script waits for it, and SetHelpID
// later takes it as the help number. Building the sheet with it sets no help topic, since the
// first F1 still opens 4810.
constexpr unsigned kHelpSheetId = 4800;

class HelpPage : public KxPropertyPage
{
public:
    // The page's edit takes the next number, so pages 4810 and 4820 hold the edits 4811 and 4821
    // and their ids don't collide.
    HelpPage(unsigned id, const char16_t* caption)
        : KxPropertyPage(Dlg(id, caption).size(160, 60).edit(int(id) + 1).end())
    {
    }
};

/// An installation whose help page knows the topics of the dialogs below; the browser is recorded.
class DialogHelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxtest::InstallUnder(window.app, temp.path() + QLatin1Char('/'));
        kxtest::WriteFile(temp.path() + QStringLiteral("/prog/") + KxHelp::HelpName(),
                          "<html><body><p id=\"4790\">Dialog</p><p id=\"4800\">Blatt</p><p id=\"4810\">Seite 1</p>"
                          "<p id=\"4820\">Seite 2</p></body></html>");
        KeyState::Instance().Reset();
        // Returning true reports the address as opened. The lambda holds the fixture's this, so
        // TearDown has to put the previous opener back before the fixture dies.
        previous = KxHelp::SetOpener([this](const QUrl& url) {
            topics.append(url.fragment());
            return true;
        });
    }
    void TearDown() override
    {
        KxHelp::SetOpener(previous);
        // A script left over means that a dialog never opened; without this check its expectations
        // would be skipped unnoticed.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    QTemporaryDir temp;
    kxtest::AppWithWindow window;
    test::ModalDriver modal;
    QStringList topics;
    KxHelp::Opener previous;
};
} // namespace

TEST_F(DialogHelpTest, F1AndTheHelpCommandsOpenTheDialogsTopic)
{
    // The script is registered first because DoModal blocks until the dialog closes. Each of the
    // three requests adds one topic, and Escape then ends the dialog with IDCANCEL.
    modal.onModal(4790, [](test::UiProbe& d) {
        d.pressKey(Qt::Key_F1);
        d.dialog()->SendMessage(kxm::WM_COMMAND, MakeWParam(ID_HELP, 0));
        d.dialog()->SendMessage(kxm::WM_HELP, 0, 0);
        d.pressKey(Qt::Key_Escape);
    });
    KxDialog dialog(Dlg(4790, u"Punkte").edit(4791).defButton(IDOK, u"OK"));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(topics, QStringList({"4790", "4790", "4790"}));
}

TEST_F(DialogHelpTest, SheetHelpIsTheSheetsNumberOrTheActivePages)
{
    HelpPage first(4810, u"Eins");
    HelpPage second(4820, u"Zwei");
    KxPropertySheet sheet(nullptr, kHelpSheetId);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    modal.onModal(kHelpSheetId, [&](test::UiProbe& d) {
        // The topics follow the state at each request: page one gives 4810, page two gives 4820
        // for both the key and the command, and once SetHelpID has run the sheet's 4800 wins
        // although page two is still active.
        d.pressKey(Qt::Key_F1);
        sheet.SetActivePage(1);
        d.pressKey(Qt::Key_F1);
        d.dialog()->SendMessage(kxm::WM_COMMAND, MakeWParam(IDHELP, 0));
        sheet.SetHelpID(kHelpSheetId);
        d.pressKey(Qt::Key_F1);
        d.pressKey(Qt::Key_Escape);
    });
    sheet.DoModal();
    EXPECT_EQ(topics, QStringList({"4810", "4820", "4820", "4800"}));
}
