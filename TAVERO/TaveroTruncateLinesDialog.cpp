/*
 * Trims trailing blanks or cuts lines to a length, on a live view or as the editor of a recorded
 * step. The constructor takes its start values from the event or, without one, from the settings;
 * OnInitDialog shows them and TakeControls reads the user's choice back into the members.
 * FillEvent and Report work from those members, so OnOK has to call TakeControls before it starts
 * the run. The run is a callback handed to RunAndClose, which executes, reports and records in
 * that order.
 */
#include "TaveroTruncateLinesDialog.h"

#include "KxLiCutEvent.h"
#include "TaveroToolExec.h"
#include "editor/ui/KxEditView.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <climits>

namespace tavero
{
KXW_REGISTER_RESOURCES(TaveroTruncateLinesDialog)
{
    using D = TaveroTruncateLinesDialog;
    using namespace kxw::tpl;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Truncate Lines")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(240, 140)
                    .radio(D::kEntireId, u"&Entire file", Group | TabStop).at(7, 6, 226, 10)
                    .radio(D::kSelectedId, u"&Selected area").at(7, 19, 226, 10)
                    .radio(D::kMarkedId, u"&Marked lines").at(7, 32, 226, 10)
                    .radio(D::kTrimId, u"&Remove unnecessary blanks from end of line", Group | TabStop)
                    .at(7, 50, 226, 10)
                    .radio(D::kTruncateId, u"&Truncate lines to a length of").at(7, 63, 130, 10)
                    .edit(D::kLengthId, QString(), Group | TabStop).at(140, 62, 50, 12)
                    .spin(D::kSpinId).at(190, 62, 10, 12)
                    .placeholder(D::kProgressId, Kind::Progress).at(7, 100, 226, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(129, 120, 50, 14)
                    .button(IDCANCEL, u"Cancel", TabStop).at(183, 120, 50, 14));
}

KXW_MAP(TaveroTruncateLinesDialog, TaveroToolDialog)
    .onControl(kxm::BN_CLICKED, TaveroTruncateLinesDialog::kTrimId, &TaveroTruncateLinesDialog::OnTask)
    .onControl(kxm::BN_CLICKED, TaveroTruncateLinesDialog::kTruncateId, &TaveroTruncateLinesDialog::OnTask);

TaveroTruncateLinesDialog::TaveroTruncateLinesDialog(KxLiCutEvent* event, KxEditView* view, kxw::Wnd* parent,
                                                     KxFeedback& feedback)
    : TaveroToolDialog(kTemplateId, KxLiCutEvent::kType, event, view, parent, feedback)
{
    // An event wins over the stored settings, which then stay unread, so the dialog shows the
    // step's own values.
    if (event) {
        m_nRange = event->GetRange();
        m_nTask = event->GetTask();
        m_Length = event->GetLength();
        return;
    }
    LoadINI(QStringLiteral("SELTYPE"), &m_nRange);
    LoadINI(QStringLiteral("TASK"), &m_nTask);
    LoadINI(QStringLiteral("LINELEN"), &m_Length);
    LoadINI(1, QStringLiteral("LineCutDialog"));
}

bool TaveroTruncateLinesDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    m_nRange = InitRange(kEntireId, m_nRange);
    // A stored task other than 0 or 1 checks neither button; TakeControls would then read it as 0,
    // trimming.
    SetCheckOf(kTrimId, m_nTask == 0 ? 1 : 0);
    SetCheckOf(kTruncateId, m_nTask == 1 ? 1 : 0);
    SetTextOf(kLengthId, QString::number(m_Length));
    InitCommon(kProgressId, 0, 0);
    InitSpin(kSpinId, 0, INT_MAX);
    // Called by hand once, so that the length field and its spin match the initial task before the
    // first click.
    OnTask();
    return true;
}

void TaveroTruncateLinesDialog::OnTask()
{
    const bool truncate = GetCheckOf(kTruncateId) != 0;
    EnableItem(kLengthId, truncate);
    EnableItem(kSpinId, truncate);
}

void TaveroTruncateLinesDialog::TakeControls()
{
    // The clamp keeps the range within 0 to 2, the values the tools know; an answer of -1 would
    // become 0, the entire file.
    m_nRange = std::clamp(GetRadioOf(kEntireId), 0, 2);
    m_nTask = GetCheckOf(kTruncateId) ? 1 : 0;
    m_Length = GetIntOf(kLengthId);
}

void TaveroTruncateLinesDialog::FillEvent(KxRecordEvent& event)
{
    // The cast is unchecked: the caller must pass a KxLiCutEvent.
    auto& cut = static_cast<KxLiCutEvent&>(event);
    cut.m_Type = KxLiCutEvent::kType;
    cut.SetRange(m_nRange);
    cut.SetTask(m_nTask);
    cut.SetLength(m_Length);
}

void TaveroTruncateLinesDialog::Report(std::int64_t changed)
{
    const QString tag = QStringLiteral("LiCutDlg");
    // A count below zero is reported like zero. A successful cut to a length matches no branch and
    // leaves no note; only trimming tells its count.
    if (changed <= 0 && m_nTask == 1)
        m_Feedback.Note(tag, QStringLiteral("No lines with a length > %1 were found in the selected area.").arg(m_Length));
    else if (changed <= 0)
        m_Feedback.Note(tag, QStringLiteral("No lines which could be truncated were found in the selected area."));
    else if (m_nTask == 0)
        m_Feedback.Note(tag, QStringLiteral("In total, %1 lines were truncated").arg(changed));
}

void TaveroTruncateLinesDialog::OnOK()
{
    // While AbortAsked answers true, OK neither reads the controls nor starts another run.
    if (AbortAsked()) return;
    TakeControls();
    const QString question =
        m_nTask == 0 ? QStringLiteral("Would you like to abort the line truncating process?\n\nNote: it may not be "
                                      "possible to undo the already completed changes.|&Yes|&No")
                     : QStringLiteral("Would you like to exit the line truncation?|&Yes|&No");
    RunAndClose(
        question,
        [this](KxFeedback& progress) {
            KxLiCutEvent event;
            FillEvent(event);
            const std::int64_t changed = tavero::ExecuteLiCutEvent(*m_pView, event, &progress);
            Report(changed);
            // Recorded after the run and also when no line changed.
            tavero::RecordToolRun(*m_pView, event);
            // Reduced to 0 or 1, so a large 64-bit count is never narrowed to int.
            return int(changed > 0);
        },
        false);
}
} // namespace tavero
