// kxzip::AskPasswordInBox: the suite's password box of an extraction, the one dialog of KxZip. Kept apart
// from the archive computations, which include no dialog.

#include "files/KxZipSupport.h"

#include "framework/ui/KxMiniPasswordDialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxWnd.h"
#include "utilities/KxFrameworkText.h"

#include <QApplication>
#include <QWidget>

namespace kxzip
{
namespace
{
/// The window the box is shown over: the application's main window (as QueryBox needs one).
QWidget* PasswordBoxMainWindow()
{
    KxWinApp* app = KxWinApp::Current();
    if (!app || !app->GetMainWnd() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    return app->GetMainWnd()->GetWidget();
}
} // namespace

bool AskPasswordInBox(QString& password, const QRect& progressWindow)
{
    QWidget* main = PasswordBoxMainWindow();
    if (!main) return false; // like QueryBox without a main window: counts as cancelled
    const QRect anchor = progressWindow.isValid() ? progressWindow : kxw::ScreenInfo::Current().PrimaryGeometry();
    KxMiniPasswordDialog box(anchor.center() - QPoint(100, 25), kxframework::Text(2032, QStringLiteral("Passwort")),
                             QString(), kxw::Wnd::FromWidgetOrAncestor(main));
    box.SetHelpID(1265);
    if (box.DoModal() != IDOK)
        return false;
    password = box.GetText();
    return true;
}
} // namespace kxzip
