/*
 * Lets the user pick a range and a last column, then pads the lines or writes the recorded step.
 * In a live dialog each range has its own column, measured on first display and replaced by what
 * the user types. Changes made to the edit field by the code itself are kept apart from typing by
 * m_bInitialised. OnOK reads the controls again and passes the work to RunAndClose.
 */
#include "KxLineExtDialog.h"

#include "KxLiExtEvent.h"
#include "TaveroToolExec.h"
#include "editor/ui/KxEditView.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <climits>

KXW_REGISTER_RESOURCES(KxLineExtDialog)
{
    using D = KxLineExtDialog;
    using namespace kxw::tpl;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Extend Lines")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(240, 110)
                    .radio(D::kEntireId, u"&Entire file", Group | TabStop).at(7, 6, 226, 10)
                    .radio(D::kSelectedId, u"&Selected area").at(7, 19, 226, 10)
                    .radio(D::kMarkedId, u"&Marked lines").at(7, 32, 226, 10)
                    .label(-1, u"&Fill with blanks until column:").at(7, 52, 130, 10)
                    .edit(D::kColumnId, QString(), Group | TabStop).at(140, 50, 50, 12)
                    .spin(D::kSpinId).at(190, 50, 10, 12)
                    .placeholder(D::kProgressId, Kind::Progress).at(7, 70, 226, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(129, 90, 50, 14)
                    .button(IDCANCEL, u"Cancel", TabStop).at(183, 90, 50, 14));
}

KXW_MAP(KxLineExtDialog, TaveroToolDialog)
    .onControlRange(kxm::BN_CLICKED, KxLineExtDialog::kEntireId, KxLineExtDialog::kMarkedId, &KxLineExtDialog::OnRange)
    .onControl(kxm::EN_CHANGE, KxLineExtDialog::kColumnId, &KxLineExtDialog::OnColumnChange);

KxLineExtDialog::KxLineExtDialog(KxLiExtEvent* event, KxEditView* view, kxw::Wnd* parent, KxFeedback& feedback)
    : TaveroToolDialog(kTemplateId, KxLiExtEvent::kType, event, view, parent, feedback)
{
    if (event) {
        m_nRange = event->GetRange();
        // A step whose column is zero or negative shows the default of 80 instead.
        if (event->GetLastColumn() > 0) m_Column = event->GetLastColumn();
        return;
    }
    LoadINI(QStringLiteral("SELTYPE"), &m_nRange);
    LoadINI(1, QStringLiteral("LineExtDialog"));
}

bool KxLineExtDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    // The range has to be settled before ShowColumn, which uses it as an index into m_Columns.
    m_nRange = InitRange(kEntireId, m_nRange);
    InitCommon(kProgressId, 0, 0);
    InitSpin(kSpinId, 1, INT_MAX);
    ShowColumn();
    // Set last, so that change notifications raised while the controls are being filled are not
    // taken for typing.
    m_bInitialised = true;
    return true;
}

void KxLineExtDialog::ShowColumn()
{
    if (IsWorkingMode()) {
        std::int64_t& known = m_Columns[size_t(m_nRange)];
        // Measured once per range and then remembered; the minimum of 1 covers a range whose
        // longest line is empty.
        if (known <= 0) known = std::max<std::int64_t>(1, m_pView->MaxLineLength(tavero::RangeFlags(m_nRange)));
        m_Column = known;
    }
    // The old value is restored rather than set to true, because OnInitDialog also calls this
    // before initialisation is finished.
    const bool initialised = m_bInitialised;
    m_bInitialised = false;
    SetTextOf(kColumnId, QString::number(m_Column));
    m_bInitialised = initialised;
}

void KxLineExtDialog::OnRange(unsigned id)
{
    // Turns the button id into the range: 30353 - 30351 gives 2, the marked lines.
    m_nRange = std::clamp(int(id) - kEntireId, 0, 2);
    ShowColumn();
}

void KxLineExtDialog::OnColumnChange()
{
    if (!m_bInitialised) return;
    m_Column = GetIntOf(kColumnId);
    // Remembers the typed column for this range. A typed 0 counts as not known, so ShowColumn
    // measures the range again when it is next chosen.
    m_Columns[size_t(m_nRange)] = m_Column;
}

void KxLineExtDialog::FillEvent(KxRecordEvent& event)
{
    auto& ext = static_cast<KxLiExtEvent&>(event);
    ext.m_Type = KxLiExtEvent::kType;
    ext.SetRange(m_nRange);
    ext.SetLastColumn(m_Column);
}

void KxLineExtDialog::OnOK()
{
    if (AbortAsked()) return;
    m_nRange = std::clamp(GetRadioOf(kEntireId), 0, 2);
    m_Column = GetIntOf(kColumnId);
    const QString tag = QStringLiteral("LiExtDlg");
    // Only a live run is checked here; returning without closing lets the user correct the column.
    if (IsWorkingMode() && m_Column <= 0) {
        m_Feedback.Note(tag, QStringLiteral("The last column must be greater than zero (at least 1)."));
        return;
    }
    const QString question = QStringLiteral("Would you like to abort the line extending process?\n\nNote: it may not "
                                            "be possible to undo the already completed changes.|&Yes|&No");
    RunAndClose(
        question,
        [this, tag](KxFeedback& progress) {
            KxLiExtEvent event;
            FillEvent(event);
            const std::int64_t changed = tavero::ExecuteLiExtEvent(*m_pView, event, &progress);
            if (changed == 0) m_Feedback.Note(tag, QStringLiteral("No extendable lines were detected in the selected area."));
            // The step is recorded even when no line was changed; the result is 1 only if at least
            // one was.
            tavero::RecordToolRun(*m_pView, event);
            return int(changed > 0);
        },
        false);
}
