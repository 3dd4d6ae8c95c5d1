/*
 * Chooses between removing and inserting leading zeros, for all lines or the marked ones, and on
 * OK passes a run to the base class. The choices come from the given step or, without one, from
 * the settings. They stay in the controls until OnOK reads them into the members, from which
 * FillEvent builds the KxZeroEvent that is executed and recorded.
 */
#include "KxZeroRemoveDialog.h"

#include "KxZeroEvent.h"
#include "TaveroToolExec.h"
#include "editor/ui/KxEditView.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

KXW_REGISTER_RESOURCES(KxZeroRemoveDialog)
{
    using D = KxZeroRemoveDialog;
    using namespace kxw::tpl;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Leading Zeros")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(200, 100)
                    .group(-1, u"Task").at(7, 4, 186, 38)
                        .radio(D::kRemoveId, u"&Remove leading zeros", Group | TabStop).at(14, 15, 170, 10)
                        .radio(D::kInsertId, u"&Insert leading zeros").at(14, 28, 170, 10).end()
                    .check(D::kMarkedOnlyId, u"&Only apply to marked lines", Group | TabStop).at(7, 48, 186, 10)
                    .placeholder(D::kProgressId, Kind::Progress).at(7, 62, 186, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(89, 80, 50, 14)
                    .button(IDCANCEL, u"Cancel", TabStop).at(143, 80, 50, 14));
}

KxZeroRemoveDialog::KxZeroRemoveDialog(KxZeroEvent* event, KxEditView* view, kxw::Wnd* parent)
    : KxColumnToolDialog(kTemplateId, KxZeroEvent::kType, event ? nullptr : view, event, parent), m_pView(view)
{
    // A step's values are taken unchanged, and the return keeps the saved settings from replacing
    // them.
    if (event) {
        m_nMarkedOnly = event->GetMarkedOnly();
        m_nTask = event->GetTask();
        return;
    }
    // The saved choice is asked for only if the selection has marked lines; otherwise the option
    // starts at 0.
    if (MarkedLinesInSelection()) LoadINI(QStringLiteral("ONLY"), &m_nMarkedOnly);
    LoadINI(QStringLiteral("REMOVE"), &m_nTask);
    LoadINI(1, QStringLiteral("ZeroRemoveDialog"));
    // Checked after the last LoadINI call, so that it sees the loaded value. A setting of 5 would
    // leave both radios unchecked and becomes 0, remove.
    if (m_nTask < 0 || m_nTask > 1) m_nTask = 0;
}

bool KxZeroRemoveDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SetCheckOf(kRemoveId, m_nTask == 0 ? 1 : 0);
    SetCheckOf(kInsertId, m_nTask == 1 ? 1 : 0);
    InitCommon(kProgressId, kMarkedOnlyId, m_nMarkedOnly);
    return true;
}

void KxZeroRemoveDialog::TakeControls()
{
    // If neither radio is checked, as with a step whose task is outside 0 and 1, the task becomes
    // 0.
    m_nTask = GetCheckOf(kInsertId) ? 1 : 0;
    m_nMarkedOnly = GetCheckOf(kMarkedOnlyId);
}

void KxZeroRemoveDialog::FillEvent(KxRecordEvent& event)
{
    auto& zero = static_cast<KxZeroEvent&>(event);
    zero.m_Type = KxZeroEvent::kType;
    zero.SetMarkedOnly(m_nMarkedOnly);
    zero.SetTask(m_nTask);
}

void KxZeroRemoveDialog::OnOK()
{
    if (AbortAsked()) return;
    // The dialog has no click handlers, so this is the one place where the controls reach the
    // members; FillEvent would otherwise write the values from the start.
    TakeControls();
    const QString question = QStringLiteral("Would you like to abort the column alignment operation?\n\nNote: it may "
                                            "not be possible to undo the already completed changes.|&Yes|&No");
    RunAndClose(
        question,
        [this](KxFeedback& progress) {
            KxZeroEvent event;
            FillEvent(event);
            const int result = tavero::ExecuteZeroEvent(*m_pView, event, &progress);
            tavero::RecordToolRun(*m_pView, event);
            return result;
        },
        false);
}
