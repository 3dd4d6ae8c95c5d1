/*
 * Lets the user choose how a column is aligned, then either fills a macro event with the choice or
 * runs it on the editor. The constructor takes the start values from the event or from the stored
 * settings, OnInitDialog shows them, and TakeControls reads them back before the alignment runs.
 * KxEditColumnExec does the actual work.
 */
#include "editor/ui/KxAlignDialog.h"

#include "editor/KxAlignEvent.h"
#include "editor/ui/KxEditColumnExec.h"
#include "editor/ui/KxEditCore.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxAlignDialog)
{
    // The Group flag on the first radio button and again on the first check box bounds the radio
    // set, so the three buttons exclude one another.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxAlignDialog::kTemplateId, u"Spalte ausrichten").font(u"Microsoft Sans Serif", 8).size(200, 118)
                    .group(-1, u"Ausrichtung").at(7, 4, 186, 26)
                        .radio(KxAlignDialog::kLeftId, u"&Links", Group | TabStop).at(14, 15, 50, 10)
                        .radio(KxAlignDialog::kCentreId, u"&Mittig").at(72, 15, 50, 10)
                        .radio(KxAlignDialog::kRightId, u"&Rechts").at(130, 15, 50, 10).end()
                    .check(KxAlignDialog::kExtendId, u"Zu &kurze Zeilen automatisch verlängern", Group | TabStop)
                    .at(7, 36, 186, 10)
                    .check(KxAlignDialog::kMarkedOnlyId, u"&Beschränkung auf markierte Zeilen", TabStop)
                    .at(7, 50, 186, 10)
                    .placeholder(KxAlignDialog::kProgressId, Kind::Progress).at(7, 66, 186, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(89, 96, 50, 14)
                    .button(IDCANCEL, u"Abbrechen", TabStop).at(143, 96, 50, 14));
}

KXW_MAP(KxAlignDialog, KxColumnToolDialog)
    .onControlRange(kxm::BN_CLICKED, KxAlignDialog::kLeftId, KxAlignDialog::kRightId, &KxAlignDialog::OnAlignment);

KxAlignDialog::KxAlignDialog(KxEditCore* editor, KxAlignEvent* event, Wnd* parent)
    : KxColumnToolDialog(kTemplateId, KxAlignEvent::kType, editor, event, parent)
{
    // An event's own values take precedence, and the stored settings are then not read at all.
    if (event) {
        event->GetParams(&m_nAlign, &m_nExtend, &m_nMarkedOnly);
        return;
    }
    // The stored restriction is taken over only when the selection has marked lines.
    if (MarkedLinesInSelection()) LoadINI(QStringLiteral("ONLY"), &m_nMarkedOnly);
    LoadINI(QStringLiteral("ALIGN"), &m_nAlign);
    LoadINI(1, QStringLiteral("AlignDialog"));
    // Stored settings may hold any number, so the check follows the loading and falls back to
    // left.
    if (m_nAlign < 0 || m_nAlign > 2) m_nAlign = 0;
}

bool KxAlignDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    // The index is added to kLeftId, so the three radio ids must stay consecutive in the order
    // left, centre, right; the control range in the message map relies on this too.
    for (int i = 0; i < 3; ++i) SetCheckOf(kLeftId + i, i == m_nAlign ? 1 : 0);
    SetCheckOf(kExtendId, m_nExtend);
    // Lengthening short lines is offered for centre and right only, and OnAlignment keeps this up
    // when the choice changes.
    EnableItem(kExtendId, m_nAlign != 0);
    InitCommon(kProgressId, kMarkedOnlyId, m_nMarkedOnly);
    return true;
}

void KxAlignDialog::OnAlignment(unsigned id)
{
    EnableItem(kExtendId, id != kLeftId);
}

void KxAlignDialog::TakeControls()
{
    m_nAlign = GetRadioOf(kLeftId);
    if (m_nAlign < 0 || m_nAlign > 2) m_nAlign = 0;
    // The check box keeps its tick while disabled, so left alignment forces 0 instead of reading
    // it.
    m_nExtend = m_nAlign == 0 ? 0 : GetCheckOf(kExtendId);
    m_nMarkedOnly = GetCheckOf(kMarkedOnlyId);
}

void KxAlignDialog::FillEvent(KxRecordEvent& event)
{
    // The cast is unchecked, so the event passed in must be a KxAlignEvent.
    auto& align = static_cast<KxAlignEvent&>(event);
    align.SetParams(m_nAlign, m_nExtend, m_nMarkedOnly);
    align.m_Type = KxAlignEvent::kType;
}

void KxAlignDialog::OnOK()
{
    if (AbortAsked()) return;
    // The controls are read before the run, because the function below works on the members alone.
    TakeControls();
    const QString question =
        kxframework::Text(2472, QStringLiteral("Soll die Ausrichtung der Spalte abgebrochen werden?|&Ja|&Nein"));
    RunAndClose(question, [this](KxFeedback& progress) {
        // Restricting the run to marked lines adds 16 to the flag 2, which makes 18. The progress
        // object goes to the executor as its feedback.
        return KxEditColumnExec(*m_pEditor, &progress)
            .ExecuteColAlign(m_nMarkedOnly ? 18u : 2u, m_nAlign, m_nExtend, 0.0, 100.0, nullptr);
    });
}
