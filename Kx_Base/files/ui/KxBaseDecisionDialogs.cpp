// The dialogs of the decisions of Kx_Base's computations: the choice of another file in the questions of
// KxFile::Open (the suite's file dialog) and the new name of a copy onto an existing file (the one-line input
// box). KxBaseRegisterResources installs them.

#include "files/KxFileAPI.h"
#include "files/KxFileChoiceDecision.h"
#include "files/KxNewNameDecision.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxMiniDialog.h"
#include "platform/KxIds.h"

#include <QWidget>

namespace
{
bool ChooseOtherFile(KxFileChoiceDecision& decision)
{
    KxFileDialog dialog(0, QString(), decision.path, 0, QString(), nullptr);
    dialog.m_pTitle = decision.GetText();
    dialog.m_ExistMode = 0;
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
        return false;
    decision.path = dialog.GetPathName();
    return true;
}

/// The box's top-left corner at the centre of the progress dialog's window, or at (400, 300).
bool AskNewFileName(KxNewNameDecision& decision)
{
    QWidget* window = decision.progress ? decision.progress->GetWindow() : nullptr;
    const QPoint at = window ? window->mapToGlobal(window->rect().center()) : QPoint(400, 300);
    KxMiniDialog box(at, decision.GetText(), decision.name, window ? kxw::Wnd::FromWidgetOrAncestor(window) : nullptr);
    box.SetHelpID(KxNewNameDecision::kHelpId);
    if (box.DoModal() != IDOK)
        return false;
    decision.name = box.GetText();
    return true;
}
} // namespace

void KxBaseInstallDecisionDialogs()
{
    KxDecisionDialogs::Install<KxFileChoiceDecision>(ChooseOtherFile);
    KxDecisionDialogs::Install<KxNewNameDecision>(AskNewFileName);
}
