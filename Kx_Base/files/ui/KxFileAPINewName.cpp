// KxFileAPI::AskNewName: the new-name input of a copy onto an existing file, the one dialog of the file
// operations. Kept apart from the copying itself, which includes no dialog.

#include "files/KxFileAPI.h"

#include "framework/ui/KxMiniDialog.h"
#include "platform/KxIds.h"
#include "utilities/KxFrameworkText.h"

#include <QWidget>

/// The suite's one-line input box (KxMiniDialog, text 1283, help id 1240), its top-left corner at the
/// centre of the progress dialog's window, or at (400, 300).
bool KxFileAPI::AskNewName(QString& name, KxFileProgress* progress)
{
    QWidget* window = progress ? progress->GetWindow() : nullptr;
    const QPoint at = window ? window->mapToGlobal(window->rect().center()) : QPoint(400, 300);
    KxMiniDialog box(at, kxframework::Text(1283, QStringLiteral("Neuer Dateiname")), name,
                     window ? kxw::Wnd::FromWidgetOrAncestor(window) : nullptr);
    box.SetHelpID(1240);
    if (box.DoModal() != IDOK)
        return false;
    name = box.GetText();
    return true;
}
