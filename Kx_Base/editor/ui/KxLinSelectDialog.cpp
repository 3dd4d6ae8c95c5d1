/*
 * Marks the lines of an editor text for which a logical expression holds, or edits a recorded step
 * that does so; IsWorkingMode tells the two apart. OnOK copies the controls to the members through
 * TakeControls. For a step FillEvent then writes them back; otherwise the expression is checked
 * and the marking runs under RunTool with a progress display. A run that marks nothing ends in
 * RunFailed and leaves the dialog open for another try, while a successful one is recorded and
 * closes it.
 */
#include "editor/ui/KxLinSelectDialog.h"

#include "editor/KxEditBase.h"
#include "editor/KxLineSelectEvent.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditLineExec.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>

using namespace kxw;
using namespace kxw::tpl;

namespace KxLinSelectDialogNames
{
const QString kModule = QStringLiteral("LiSelDlg");
// Limit for the entries of the expression list.
constexpr int kHistory = 60;
constexpr int kExpressionStyle = 3;
// Part 0 is the normal caption of the OK button, part 1 the one for cancelling.
QString ButtonText(int part)
{
    return kxframework::Text(2383, QStringLiteral("OK|&Abbrechen")).section(QLatin1Char('|'), part, part);
}
} // namespace KxLinSelectDialogNames

KXW_REGISTER_RESOURCES(KxLinSelectDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxLinSelectDialog::kTemplateId, u"Zeilen markieren").font(u"Microsoft Sans Serif", 8)
                    .size(260, 196)
                    .group(-1, u"Auswahlbereich").at(7, 4, 246, 38)
                        .radio(KxLinSelectDialog::kWholeId, u"&Gesamte Datei", Group | TabStop).at(14, 15, 230, 10)
                        .radio(KxLinSelectDialog::kSelectedId, u"&Markierter Bereich").at(14, 28, 230, 10).end()
                    .group(-1, u"Markiere").at(7, 46, 246, 28)
                        .label(-1, u"&Zeile (+/-)").at(14, 59, 46, 9)
                        .edit(KxLinSelectDialog::kOffsetId, u"0", Group | TabStop).at(62, 57, 40, 12)
                        .spin(KxLinSelectDialog::kOffsetSpinId).at(102, 57, 10, 12)
                        .label(-1, u"&Und weitere").at(130, 59, 50, 9)
                        .edit(KxLinSelectDialog::kFurtherId, u"0", Group | TabStop).at(182, 57, 40, 12)
                        .spin(KxLinSelectDialog::kFurtherSpinId).at(222, 57, 10, 12).end()
                    .group(-1, u"Filter-Logik").at(7, 78, 246, 70)
                        .combo(KxLinSelectDialog::kConditionId, Group | TabStop).at(14, 90, 232, 100)
                        .label(-1, u"Logischer Ausdruck, der auf die gefundenen Zeilen zutrifft").at(14, 106, 232, 9)
                        .label(-1, u"&Winkeleinheit").at(14, 120, 60, 9)
                        .dropList(KxLinSelectDialog::kAngleId, TabStop).at(76, 118, 80, 80)
                        .check(KxLinSelectDialog::kClearId, u"&Alte Zeilenmarkierung aufheben", TabStop)
                        .at(14, 134, 232, 10).end()
                    .placeholder(KxLinSelectDialog::kProgressId, Kind::Progress).at(7, 154, 246, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(149, 176, 50, 14)
                    .button(IDCANCEL, u"Abbrechen", TabStop).at(203, 176, 50, 14));
}

// No entries of its own: the messages are handled by the map of KxColumnToolDialog.
KXW_MAP(KxLinSelectDialog, KxColumnToolDialog);

KxLinSelectDialog::KxLinSelectDialog(KxEditCore* editor, KxLineSelectEvent* event, Wnd* parent)
    : KxColumnToolDialog(kTemplateId, KxLineSelectEvent::kType, editor, event, parent)
{
    m_Term.SetFeedback(&KxFeedback::Default());
    // A step brings all its values along and returns before the stored settings are loaded, so
    // these cannot mix into it. Its expression becomes the only history entry.
    if (event) {
        m_nRange = event->GetScope() ? 1 : 0;
        // Has no control in this dialog; it is kept only so that FillEvent can write it back
        // unchanged.
        m_nFormerOffset = int(event->GetInt(1));
        m_strCondition = event->GetTerm();
        // The list of angle units has three entries, so a recorded value outside 0 to 2 is brought
        // to the nearest one.
        m_nAngleUnit = std::clamp(int(event->GetInt(3)), 0, 2);
        m_nClear = event->GetClearFirst();
        m_nOffset = int(event->GetOffset());
        m_nFurther = int(event->GetExtent());
        m_strHistory = m_strCondition + QChar(KxEditBox::kLabelEnd);
        return;
    }
    LoadINI(QStringLiteral("LOGI"), &m_strHistory);
    LoadINI(QStringLiteral("REMOVE"), &m_nClear);
    LoadINI(QStringLiteral("SELTYPE"), &m_nRange);
    LoadINI(QStringLiteral("MARKLIN"), &m_nOffset);
    LoadINI(QStringLiteral("ADDLIN"), &m_nFurther);
    LoadINI(1, QStringLiteral("ColCalcDialog"));
    // The unit comes from the term object, not from the settings loaded above.
    m_nAngleUnit = m_Term.GetAngleUnit();
    // Stored numbers may lie outside the range of the spin controls, so they are limited before
    // InitSpin shows them.
    m_nOffset = std::clamp(m_nOffset, -kMaxLines, kMaxLines);
    m_nFurther = std::clamp(m_nFurther, -kMaxLines, kMaxLines);
    if (m_strHistory.isEmpty()) m_strHistory = m_strCondition + QChar(KxEditBox::kLabelEnd);
}

bool KxLinSelectDialog::OnInitDialog()
{
    using namespace KxLinSelectDialogNames;
    KxDialog::OnInitDialog();
    m_ConditionBox.Create(kConditionId, this);
    m_ConditionBox.SetCompareStyle(kExpressionStyle);
    m_ConditionBox.SetAllLabels(m_strHistory, kHistory, 0);
    // Shows the newest text of the history, its first entry without the end mark.
    m_ConditionBox.SetWindowText(m_strHistory.section(QChar(KxEditBox::kLabelEnd), 0, 0));
    FillList(kAngleId, kxframework::Text(2382, QStringLiteral("Radiant|Altgrad|Gon|")), m_nAngleUnit);
    InitSpin(kOffsetId, kOffsetSpinId, m_nOffset);
    InitSpin(kFurtherId, kFurtherSpinId, m_nFurther);
    InitRange();
    SetTextOf(IDOK, ButtonText(0));
    m_Progress.Create(kProgressId, this, 0);
    m_Progress.SetPos(0);
    if (!IsWorkingMode()) SetHelpID(kEventHelpId);
    // Set last, when the controls have their starting values.
    m_bInitialised = true;
    return true;
}

// Gives spin control and edit field the same start value; the field is filled even if the spin
// control is not found.
void KxLinSelectDialog::InitSpin(int editId, int spinId, int value)
{
    if (auto* spin = GetDlgItemAs<SpinCtrl>(spinId)) {
        spin->SetRange(-kMaxLines, kMaxLines);
        spin->SetPos(value);
    }
    SetTextOf(editId, QString::number(value));
}

void KxLinSelectDialog::InitRange()
{
    if (IsWorkingMode()) {
        KxEditCore::SelRecord record;
        if (m_pEditor->GetSelFlags(&record) & 3) {
            SetTextOf(kSelectedId,
                      Format(kxframework::Text(2381, QStringLiteral("&Markierter Bereich (Zeile %Id - %Id)")),
                             std::min(record.line1, record.line2) + 1, std::max(record.line1, record.line2) + 1));
        } else {
            // Without a selection a stored choice of the marked area falls back to the whole text,
            // since its button can no longer be chosen.
            EnableItem(kSelectedId, false);
            m_nRange = 0;
        }
        // Without marked lines there is nothing to clear; the box is greyed but still shows the
        // stored choice, so TakeControls hands that on unchanged.
        EnableItem(kClearId, m_pEditor->LineMarkCount() > 0);
    }
    SetCheckOf(kWholeId, m_nRange == 0 ? 1 : 0);
    SetCheckOf(kSelectedId, m_nRange == 1 ? 1 : 0);
    SetCheckOf(kClearId, m_nClear);
}

void KxLinSelectDialog::TakeControls()
{
    m_nRange = GetCheckOf(kSelectedId) ? 1 : 0;
    // A typed number is not bound by the spin control's range. It is limited as a 64-bit value
    // first, so that the conversion to int cannot overflow.
    m_nOffset = int(std::clamp<int64>(GetIntOf(kOffsetId), -kMaxLines, kMaxLines));
    m_nFurther = int(std::clamp<int64>(GetIntOf(kFurtherId), -kMaxLines, kMaxLines));
    m_strCondition = m_ConditionBox.GetWindowText();
    // A list without a selection reports -1, which becomes 0, the first unit.
    if (auto* list = GetDlgItemAs<ComboBox>(kAngleId)) m_nAngleUnit = std::max(list->GetCurSel(), 0);
    m_nClear = GetCheckOf(kClearId);
}

// The positions 0 to 6 are the layout of the recorded step, and the constructor reads positions 1
// and 3 by number, so both places must change together. The cast relies on the event being a
// KxLineSelectEvent, as the constructor demands.
void KxLinSelectDialog::FillEvent(KxRecordEvent& event)
{
    auto& select = static_cast<KxLineSelectEvent&>(event);
    select.SetInt(0, m_nRange);
    select.SetInt(1, m_nFormerOffset);
    select.SetText(2, m_strCondition);
    select.SetInt(3, m_nAngleUnit);
    select.SetInt(4, m_nClear);
    select.SetInt(5, m_nOffset);
    select.SetInt(6, m_nFurther);
    select.m_Type = KxLineSelectEvent::kType;
}

// A negative result means that the selection was refused, 0 that no line matched. Bar and caption
// are then reset, so that the user can change the input and press OK again.
void KxLinSelectDialog::RunFailed(std::int64_t result)
{
    using namespace KxLinSelectDialogNames;
    const QString text =
        result < 0 ? kxframework::Text(1924, QStringLiteral("Die Zeilenauswahl wurde gesperrt, wahrscheinlich weil die "
                                                            "Zeilenanzahl zu groß ist.\n\nDie Aufgabe ist daher nicht "
                                                            "durchführbar (leider)."))
                   : kxframework::Text(1925, QStringLiteral("Es wurden keine Zeilen mit dem vorgegebenen logischen "
                                                            "Filter gefunden."));
    QueryBox(kModule, GetHelpID(), 1090, 0, text);
    m_Progress.SetPos(0);
    SetTextOf(IDOK, ButtonText(0));
}

void KxLinSelectDialog::OnOK()
{
    // When this returns true, the press ends here, before the controls are read or another run is
    // started.
    if (AbortAsked()) return;
    TakeControls();
    // A step is stored as entered: the expression is not checked here and no text is touched.
    if (!IsWorkingMode()) {
        FillEvent(*m_pEvent);
        EndDialog(IDOK);
        return;
    }
    // An expression that is not accepted puts the focus back on its field; the history is taken
    // over only after this test.
    if (!m_Term.SetTerm(m_strCondition, 1)) {
        GotoDlgCtrl(kConditionId, 0);
        return;
    }
    m_Term.SetAngleUnit(m_nAngleUnit);
    m_strHistory = m_ConditionBox.GetAllLabels();
    const QString question =
        kxframework::Text(2384, QStringLiteral("Soll die Zeilenauswahl abgebrochen werden?|&Ja|&Nein"));
    // Keeps the exact result outside the lambda, which returns just 1 or 0, because RunFailed
    // needs the sign. It is captured by reference and read right after RunTool, so the work must
    // be finished when that call returns.
    int64 marked = 0;
    RunTool(question, [this, &marked](KxFeedback& progress) {
        // Flag 3 limits the search to the marked area, 0 takes the whole text; the run covers the
        // progress range from 0 to 100 percent.
        marked = KxEditLineExec(*m_pEditor, KxFeedback::Default())
                     .ExecuteLineMark(m_nRange ? 3u : 0u, m_nClear, m_Term, &progress, m_nOffset, m_nFurther, 0.0,
                                      100.0);
        return marked > 0 ? 1 : 0;
    });
    if (marked <= 0) {
        RunFailed(marked);
        return;
    }
    // Reached only with at least one marked line, so a run without a result is not recorded.
    RecordAndClose(true);
}
