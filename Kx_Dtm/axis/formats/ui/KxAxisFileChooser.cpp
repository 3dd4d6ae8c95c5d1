/*
 * Answers the questions that loading and saving alignment files put to the user, each by a modal
 * dialog over the shared parent window. A confirmed dialog's values are copied to the caller's
 * structure or array; a cancelled one leaves them as they were and gives false, or -1 for a choice
 * among names. Both name questions go through one list dialog and differ only in the help id. The
 * install function at the end must run before the facade can reach these dialogs.
 */
#include "axis/formats/ui/KxAxisFileChooser.h"

#include "app/ui/KxSelectDialog.h"
#include "axis/KxAxesFacade.h"
#include "axis/formats/ui/KxAxisLoadD40Dialog.h"
#include "axis/formats/ui/KxAxisLoadDialog.h"
#include "axis/formats/ui/KxAxisSaveD40Dialog.h"
#include "axis/formats/ui/KxAxisSaveDialog.h"
#include "platform/KxIds.h"

namespace kxaxisfilechooser
{
constexpr unsigned kChooseTitle = 18430;
constexpr unsigned kChooseListTitle = 18431;
constexpr unsigned kSaveHelp = 18001;

/// The row the user chooses among the names; -1 when cancelled.
long long ChooseRow(const QStringList& names, unsigned helpId, kxw::Wnd* parent)
{
    KxSelectDialog dialog(kChooseTitle, parent);
    dialog.SetListTitle(kChooseListTitle);
    dialog.ShowButtonBar();
    dialog.SetHelpID(helpId);
    for (const QString& name : names)
        dialog.AddItem(name);
    // Cancelling must give -1 and not a row, because 0 is a valid choice, the first name.
    if (dialog.DoModal() != IDOK) return -1;
    // Rows are added in the order of the names and the result is used as an index into them, so
    // the list must not be reordered here.
    return dialog.GetSelIndex();
}
} // namespace kxaxisfilechooser

bool KxAxisFileChooser::ChooseLoadFiles(const QString& current, KxAxisLoadChoice& choice)
{
    KxAxisLoadDialog dialog(current, m_pParent);
    if (dialog.DoModal() != IDOK) return false;
    choice.paths = dialog.GetPaths();
    choice.format = dialog.GetFormat();
    // Confirming without a path counts as no choice, although `choice` has been overwritten by
    // then.
    return !choice.paths.isEmpty();
}

bool KxAxisFileChooser::AskReb040Options(int options[3])
{
    KxAxisLoadD40Dialog dialog(m_pParent);
    if (dialog.DoModal() != IDOK) return false;
    dialog.GetOptions(options);
    return true;
}

bool KxAxisFileChooser::ChooseSaveFile(const KxAxisSaveRequest& request, KxAxisSaveChoice& choice)
{
    KxAxisSaveDialog dialog(request.proposal, request.count, request.selected, request.active, m_pParent);
    if (dialog.DoModal() != IDOK) return false;
    choice.path = dialog.GetPath();
    choice.format = dialog.GetFormat();
    choice.selectedOnly = dialog.GetSelectedOnly();
    return true;
}

long long KxAxisFileChooser::ChooseOneAxis(const QStringList& names)
{
    return kxaxisfilechooser::ChooseRow(names, kxaxisfilechooser::kSaveHelp, m_pParent);
}

bool KxAxisFileChooser::AskRebSaveOptions(int format, const std::vector<const KxAxis*>& axes, int options[3])
{
    KxAxisSaveD40Dialog dialog(axes, format, m_pParent);
    if (dialog.DoModal() != IDOK) return false;
    dialog.GetOptions(options);
    return true;
}

long long KxAxisFileChooser::AskAxisName(const QStringList& names, unsigned helpId)
{
    return kxaxisfilechooser::ChooseRow(names, helpId, m_pParent);
}

void KxDtmInstallAxisFileFormats()
{
    // Static because the facade is given its address: a local object would leave that pointer
    // dangling after the return. Calling this again installs the same object.
    static KxAxisFileChooser formats;
    KxAxesFacade::SetFormats(&formats);
}
