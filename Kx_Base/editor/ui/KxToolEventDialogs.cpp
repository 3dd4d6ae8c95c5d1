/*
 * Connects recorded tool steps with the dialogs that edit them. Install pairs event types with
 * edit functions; such a function takes the step by reference, casts it to the type it was
 * registered for, runs a modal dialog and returns 1 after OK and 0 otherwise. Dialogs that need
 * only the event share the template EditStep, while those that take further arguments, and the
 * one-value input box, have functions of their own. No state is kept between calls, so the step
 * itself carries the values in and out.
 */
#include "editor/ui/KxToolEventDialogs.h"

#include "editor/KxAlignEvent.h"
#include "editor/KxAutoInsertEvent.h"
#include "editor/KxBCharEvent.h"
#include "editor/KxColCalcEvent.h"
#include "editor/KxColFormEvent.h"
#include "editor/KxColSumEvent.h"
#include "editor/KxColWriteEvent.h"
#include "editor/KxGotoSelectedLineEvent.h"
#include "editor/KxLine2Event.h"
#include "editor/KxLineBreakEvent.h"
#include "editor/KxLineSelectEvent.h"
#include "editor/KxRecordEventDialogs.h"
#include "editor/KxSortEvent.h"
#include "editor/KxXCharEvent.h"
#include "editor/ui/KxAlignDialog.h"
#include "editor/ui/KxAutoInsertDialog.h"
#include "editor/ui/KxBinCharDialog.h"
#include "editor/ui/KxColCalcDialog.h"
#include "editor/ui/KxColFormDialog.h"
#include "editor/ui/KxColSumDialog.h"
#include "editor/ui/KxColWriteDialog.h"
#include "editor/ui/KxExtCharDialog.h"
#include "editor/ui/KxLine2Dialog.h"
#include "editor/ui/KxLineBreakDialog.h"
#include "editor/ui/KxLinSelectDialog.h"
#include "editor/ui/KxSortDialog.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "utilities/KxNumbers.h"

#include <QPoint>
#include <QRect>

namespace KxToolEventDialogsParts
{
constexpr unsigned kEventHelpId = 999;

/// The tool's dialog in event mode on the step (no editor, no parent): 1 and the step holds its values after OK.
template <class Dialog, class Event>
int EditStep(KxRecordEvent& step)
{
    // The cast is unchecked. It holds only because Install names the same event class for kType
    // and for the template argument; a mismatched pair would still compile and then treat the step
    // as the wrong type.
    Dialog dialog(nullptr, &static_cast<Event&>(step), nullptr);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

// Separate from EditStep because the sort dialog is given a fourth argument, 0 here.
int EditSortStep(KxRecordEvent& step)
{
    KxSortDialog dialog(nullptr, &static_cast<KxSortEvent&>(step), nullptr, 0);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

// Field 1 of the step is read before the dialog opens and handed over as a separate argument
// beside the event itself.
int EditBinCharStep(KxRecordEvent& step)
{
    auto& event = static_cast<KxFieldEvent&>(step);
    KxBinCharDialog dialog(nullptr, &event, int(event.GetInt(1)));
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int EditExtCharStep(KxRecordEvent& step)
{
    auto& event = static_cast<KxFieldEvent&>(step);
    KxExtCharDialog dialog(nullptr, &event, int(event.GetInt(1)), 0);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

/// A third of the main window's width from its left edge, half its height.
QPoint MainWindowPosition()
{
    KxWinApp* app = KxWinApp::Current();
    kxw::Wnd* main = app ? app->GetMainWindow() : nullptr;
    // Without an application or a main window the position falls back to the point (0, 0).
    if (!main) return QPoint();
    const QRect window = main->GetWindowRect();
    // A window at left 100 and top 50, 1200 wide and 800 high, gives the point (500, 450).
    return QPoint(window.left() + window.width() / 3, window.top() + window.height() / 2);
}

// No tool dialog is involved: field 0 is shown as text in an input box and parsed back into the
// same field.
int EditGotoMarkedStep(KxRecordEvent& step)
{
    auto& event = static_cast<KxFieldEvent&>(step);
    KxMiniDialog box(MainWindowPosition(), QStringLiteral("Gehe zu markierter Zeile"), QString::number(event.GetInt(0)),
                     nullptr);
    box.SetHelpID(kEventHelpId);
    // Leaving here keeps the step unchanged, since field 0 is written only after OK.
    if (box.DoModal() != IDOK) return 0;
    event.SetInt(0, GetInt(box.GetText()));
    return 1;
}
} // namespace KxToolEventDialogsParts

void KxToolEventDialogs::Install()
{
    using namespace KxToolEventDialogsParts;
    KxRecordEventDialogs::Install(KxBCharEvent::kType, &EditBinCharStep);
    KxRecordEventDialogs::Install(KxXCharEvent::kType, &EditExtCharStep);
    KxRecordEventDialogs::Install(KxAlignEvent::kType, &EditStep<KxAlignDialog, KxAlignEvent>);
    KxRecordEventDialogs::Install(KxColWriteEvent::kType, &EditStep<KxColWriteDialog, KxColWriteEvent>);
    KxRecordEventDialogs::Install(KxColFormEvent::kType, &EditStep<KxColFormDialog, KxColFormEvent>);
    KxRecordEventDialogs::Install(KxSortEvent::kType, &EditSortStep);
    KxRecordEventDialogs::Install(KxLineBreakEvent::kType, &EditStep<KxLineBreakDialog, KxLineBreakEvent>);
    KxRecordEventDialogs::Install(KxLineSelectEvent::kType, &EditStep<KxLinSelectDialog, KxLineSelectEvent>);
    KxRecordEventDialogs::Install(KxLine2Event::kType, &EditStep<KxLine2Dialog, KxLine2Event>);
    KxRecordEventDialogs::Install(KxColCalcEvent::kType, &EditStep<KxColCalcDialog, KxColCalcEvent>);
    KxRecordEventDialogs::Install(KxColSumEvent::kType, &EditStep<KxColSumDialog, KxColSumEvent>);
    KxRecordEventDialogs::Install(KxAutoInsertEvent::kType, &EditStep<KxAutoInsertDialog, KxAutoInsertEvent>);
    KxRecordEventDialogs::Install(KxGotoSelectedLineEvent::kType, &EditGotoMarkedStep);
}
