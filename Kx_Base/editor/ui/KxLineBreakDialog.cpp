#include "editor/ui/KxLineBreakDialog.h"

#include "editor/KxEditBase.h"
#include "editor/KxLineBreakEvent.h"
#include "editor/ui/KxEditView.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <climits>

using namespace kxw;
using namespace kxw::tpl;

namespace KxLineBreakDialogNames
{
const QString kModule = QStringLiteral("LinUmDlg");
constexpr int kTaskCount = 7;
constexpr int kFirstHint = 2502;
const char16_t* const kHints[kTaskCount] = {
    u"Ein Datenblock beginnt mit einer markierten Zeile und endet vor der nächsten markierten Zeile. In einem solchen "
    u"Block werden alle EOL (ausgenommen das letzte) umgewandelt in ein anderes Zeichen, so dass ein Block jeweils in "
    u"eine Zeile umgewandelt wird.",
    u"Das von Ihnen ausgewählte Zeichen wird umgewandelt in EOL (entspricht der Aufgabe Suchen und Ersetzen). Die "
    u"zuvor erzeugten Einzeiler können wieder in Blöcke zurückverwandelt werden.",
    u"In dem von Ihnen gewählten Bereich werden alle Zeilenumbrüche (ausgenommen der letzte) entfernt, so dass der "
    u"gesamte Bereich nach der Operation in einer einzigen Zeile erscheint. Dies dient zur Vorbereitung: Umbruch nach "
    u"konstanter Zeilenlänge.",
    u"Ist die tatsächliche Zeilenlänge größer als die von Ihnen gewählte konstante Länge wird die Zeile umgebrochen, "
    u"solange die Länge größer ist. Vorbereitung: Zeilen verlängern und Zeilenumbrüche entfernen.",
    u"Ist vor dem von Ihnen gewählten Zeichen kein EOL vorhanden, so wird automatisch ein EOL eingefügt, so dass nach "
    u"der Operation das Zeichen immer am Zeilenanfang steht.",
    u"Ist nach dem von Ihnen gewählten Zeichen kein EOL vorhanden, so wird automatisch ein EOL angehängt, so dass nach "
    u"der Operation das Zeichen immer am Zeilenende steht.",
    u"Ist die tatsächliche Zeilenlänge größer als die von Ihnen gewählte maximale Länge, so wird nach dem letzten "
    u"vollständigen Wort gesucht, das noch in den Bereich passt und danach ein Zeilenumbruch (EOL) eingefügt.",
};
bool NeedsCharacter(int task)
{
    return task == 0 || task == 1 || task == 4 || task == 5;
}
bool NeedsLength(int task)
{
    return task == 3 || task == 6;
}
} // namespace KxLineBreakDialogNames

KXW_REGISTER_RESOURCES(KxLineBreakDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxLineBreakDialog::kTemplateId, u"Zeilen umbrechen").font(u"Microsoft Sans Serif", 8).size(260, 172)
                    .group(-1, u"Aufgabe").at(7, 4, 246, 96)
                        .label(-1, u"&Auswahl:").at(14, 17, 50, 9)
                        .dropList(KxLineBreakDialog::kTaskId, Group | TabStop).at(66, 15, 180, 100)
                        .label(-1, u"Hinweis:").at(14, 33, 50, 9)
                        .label(KxLineBreakDialog::kHintId, u"").at(66, 33, 180, 44)
                        .label(KxLineBreakDialog::kLabelId, u"L").at(14, 83, 50, 9)
                        .edit(KxLineBreakDialog::kCharId, u"<#9>", Group | TabStop).at(66, 81, 70, 12)
                        .spin(KxLineBreakDialog::kCharSpinId).at(136, 81, 10, 12)
                        .edit(KxLineBreakDialog::kLengthId, u"80", Group | TabStop).at(66, 81, 70, 12)
                        .spin(KxLineBreakDialog::kLengthSpinId).at(136, 81, 10, 12).end()
                    .group(-1, u"Zeilenbereich").at(7, 104, 246, 26)
                        .radio(KxLineBreakDialog::kWholeId, u"&Ganze Datei", Group | TabStop).at(14, 115, 70, 10)
                        .radio(KxLineBreakDialog::kSelectedId, u"&Markierter Bereich").at(90, 115, 156, 10).end()
                    .placeholder(KxLineBreakDialog::kProgressId, Kind::Progress).at(7, 134, 246, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(149, 152, 50, 14)
                    .button(IDCANCEL, u"Abbrechen", TabStop).at(203, 152, 50, 14));
}

KXW_MAP(KxLineBreakDialog, KxColumnToolDialog)
    .onControl(kxm::CBN_SELCHANGE, KxLineBreakDialog::kTaskId, &KxLineBreakDialog::OnTaskChanged)
    .onControl(kxm::EN_CHANGE, KxLineBreakDialog::kCharId, &KxLineBreakDialog::OnCharChanged)
    .onNotify(KxLineBreakDialog::kCharSpinId, kxm::UDN_DELTAPOS, &KxLineBreakDialog::OnCharStep);

KxLineBreakDialog::KxLineBreakDialog(KxEditView* view, KxLineBreakEvent* event, Wnd* parent)
    : KxColumnToolDialog(kTemplateId, KxLineBreakEvent::kType, view, event, parent), m_pView(view)
{
    if (event) {
        m_nTask = std::clamp(int(event->GetInt(0)), 0, KxLineBreakDialogNames::kTaskCount - 1);
        m_nCode = int(event->GetInt(1));
        m_nRange = event->GetInt(2) ? 1 : 0;
        m_nLength = int(event->GetInt(3));
        m_strChar = ShownCharacter(m_nCode);
        return;
    }
    LoadINI(QStringLiteral("TASK"), &m_nTask);
    LoadINI(QStringLiteral("CHAR"), &m_strChar);
    LoadINI(QStringLiteral("LENGTH"), &m_nLength);
    LoadINI(1, QStringLiteral("LineBreakDlg"));
    if (m_nTask < 0 || m_nTask >= KxLineBreakDialogNames::kTaskCount) m_nTask = 0;
    if (m_nLength < 1) m_nLength = 1;
    if (m_nLength > kMaxLength) m_nLength = 80;
    if (m_strChar.isEmpty()) m_strChar = QStringLiteral("<#9>");
    m_nCode = CharacterCode(m_strChar, Encoding());
}

int KxLineBreakDialog::CharacterCode(const QString& input, int encoding)
{
    QString text = input;
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    if (text.isEmpty()) return ' ';
    int result = 1;
    const QString converted = StrConvert(text, &result, encoding, 1, 1);
    if (!result || converted.size() != 1) return -1;
    return converted.at(0).unicode();
}

int KxLineBreakDialog::Encoding() const
{
    KxEditBase* base = m_pEditor ? m_pEditor->GetEditBase() : nullptr;
    return base ? base->GetEncoding() : 1;
}

int KxLineBreakDialog::HighestCode() const
{
    // A code unit: the character is kept as one 16-bit unit in the text and in the recorded step.
    const int encoding = Encoding();
    return encoding >= 1 && encoding <= 3 ? 0xFFFF : 255;
}

QString KxLineBreakDialog::ShownCharacter(int code) const
{
    if (code <= 32) return Format(QStringLiteral("<#%d>"), code);
    return QString(QChar(char16_t(code)));
}

bool KxLineBreakDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    const QString tasks = kxframework::Text(
        2501, QStringLiteral("Datenblöcke in Einzeiler|Zeichen wird Zeilenumbruch|Zeilenumbrüche entfernen|"
                             "Umbruch nach konstanter Länge|Zeichen wird Zeilenanfang|Zeichen wird Zeilenende|"
                             "Wortweiser Zeilenumbruch"));
    FillList(kTaskId, tasks, m_nTask);
    if (auto* spin = GetDlgItemAs<SpinCtrl>(kLengthSpinId)) {
        spin->SetRange(1, INT_MAX);
        spin->SetPos(m_nLength);
    }
    SetTextOf(kLengthId, QString::number(m_nLength));
    if (auto* spin = GetDlgItemAs<SpinCtrl>(kCharSpinId)) spin->SetRange(0, HighestCode());
    SetTextOf(kCharId, m_strChar);
    InitRange();
    m_Progress.Create(kProgressId, this, 0);
    m_Progress.SetPos(0);
    if (!IsWorkingMode()) SetHelpID(kEventHelpId);
    ShowTask();
    m_bInitialised = true;
    GotoDlgCtrl(kTaskId, 0);
    return false;
}

void KxLineBreakDialog::InitRange()
{
    if (IsWorkingMode()) {
        m_nRange = 0;
        KxEditCore::SelRecord record;
        if (m_pEditor->GetSelFlags(&record) & 3) {
            const QString text =
                kxframework::Text(2511, QStringLiteral("&Markierter Bereich (Zeile %Id bis %Id)"));
            SetTextOf(kSelectedId, Format(text, std::min(record.line1, record.line2) + 1,
                                          std::max(record.line1, record.line2) + 1));
            m_nRange = 1;
        } else {
            EnableItem(kSelectedId, false);
        }
    }
    SetCheckOf(kWholeId, m_nRange == 0 ? 1 : 0);
    SetCheckOf(kSelectedId, m_nRange == 1 ? 1 : 0);
}

void KxLineBreakDialog::ShowTask()
{
    using namespace KxLineBreakDialogNames;
    SetTextOf(kHintId, kxframework::Text(unsigned(kFirstHint + m_nTask), QString::fromUtf16(kHints[m_nTask])));
    const bool character = NeedsCharacter(m_nTask);
    const bool length = NeedsLength(m_nTask);
    if (character) SetTextOf(kLabelId, kxframework::Text(2509, QStringLiteral("&Zeichen:")));
    if (length) SetTextOf(kLabelId, kxframework::Text(2510, QStringLiteral("&Zeilenlänge:")));
    const std::pair<int, bool> shown[] = {{kLabelId, character || length}, {kCharId, character},
                                          {kCharSpinId, character}, {kLengthId, length}, {kLengthSpinId, length}};
    for (const auto& [id, show] : shown)
        if (Wnd* item = GetDlgItem(id)) item->ShowWindow(show ? 1 : 0);
}

void KxLineBreakDialog::OnTaskChanged()
{
    if (auto* list = GetDlgItemAs<ComboBox>(kTaskId)) m_nTask = std::max(list->GetCurSel(), 0);
    ShowTask();
}

void KxLineBreakDialog::OnCharChanged()
{
    if (!m_bInitialised) return;
    const int code = CharacterCode(GetTextOf(kCharId), Encoding());
    if (code >= 0) m_nCode = code;
}

void KxLineBreakDialog::OnCharStep(NMHDR* header, LRESULT* result)
{
    *result = 1; // the edit shows the character, not the position
    const auto* updown = reinterpret_cast<const NMUPDOWN*>(header);
    const int code = m_nCode + updown->iDelta;
    if (code < 0 || code > HighestCode()) {
        Beep::Current().MessageBeep(MB_ICONWARNING);
        return;
    }
    m_nCode = code;
    SetTextOf(kCharId, ShownCharacter(code));
}

bool KxLineBreakDialog::TakeControls()
{
    if (auto* list = GetDlgItemAs<ComboBox>(kTaskId)) m_nTask = std::max(list->GetCurSel(), 0);
    m_nRange = GetCheckOf(kSelectedId) ? 1 : 0;
    const int64 length = GetIntOf(kLengthId);
    if (length < 1 || length > kMaxLength) {
        QueryBox(KxLineBreakDialogNames::kModule, GetHelpID(), 1050, 0,
                 Format(QStringLiteral("Geben Sie eine ganze Zahl zwischen %d und %d ein."), 1, kMaxLength));
        GotoDlgCtrl(kLengthId, 0);
        return false;
    }
    m_nLength = int(length);
    m_strChar = GetTextOf(kCharId);
    m_nCode = CharacterCode(m_strChar, Encoding());
    return true;
}

bool KxLineBreakDialog::Refused()
{
    using namespace KxLineBreakDialogNames;
    KxEditBase* base = m_pEditor->GetEditBase();
    if (base && base->Marks().GetLineMarkCount(0, -1, base->LinesInDoc()) < 0) {
        QueryBox(kModule, GetHelpID(), 1090, 0,
                 kxframework::Text(1924, QStringLiteral("Die Zeilenauswahl wurde gesperrt, wahrscheinlich weil die "
                                                        "Zeilenanzahl zu groß ist.\n\nDie Aufgabe ist daher nicht "
                                                        "durchführbar (leider).")));
        return true;
    }
    if (m_nTask == 0 && m_pEditor->LineMarkCount() <= 0) {
        QueryBox(kModule, GetHelpID(), 1075, 0,
                 kxframework::Text(2515, QStringLiteral("Diese Aufgabe setzt die Markierung von Zeilen voraus, die "
                                                        "dann als Blockanfang gewertert werden.")));
        return true;
    }
    if (NeedsCharacter(m_nTask) && (m_nCode < 0 || m_nCode > HighestCode())) {
        QueryBox(kModule, GetHelpID(), 1050, 0,
                 kxframework::Text(2514, QStringLiteral("Zeichen nicht erkannt: Geben Sie genau ein Zeichen ein, "
                                                        "entweder direkt oder verpackt in der Form <#ASCII-Nummer> "
                                                        "(z.B. <#183>).")));
        GotoDlgCtrl(kCharId, 0);
        return true;
    }
    return false;
}

void KxLineBreakDialog::FillEvent(KxRecordEvent& event)
{
    auto& lineBreak = static_cast<KxLineBreakEvent&>(event);
    lineBreak.SetInt(0, m_nTask);
    lineBreak.SetInt(1, std::max(m_nCode, 0));
    lineBreak.SetInt(2, m_nRange);
    lineBreak.SetInt(3, m_nLength);
    lineBreak.m_Type = KxLineBreakEvent::kType;
}

void KxLineBreakDialog::OnOK()
{
    if (IsProcessRunning()) {
        ConfirmAbort(1);
        return;
    }
    if (!TakeControls()) return;
    if (IsWorkingMode() && Refused()) return;
    const QString question = kxframework::Text(
        2513, QStringLiteral("Soll die gewählte Aufgabe (Zeilen umbrechen) abgebrochen werden?\n\nHinweis: Die "
                             "bisherigen Änderungen können evtl. nicht mehr rückgängig gemacht werden.|&Ja|&Nein"));
    // The view's tool records its own step while a macro is recorded.
    RunAndClose(
        question,
        [this](KxFeedback& progress) {
            return m_pView->ExecuteLineUmb(m_nRange ? 3u : 0u, m_nTask, m_nCode, m_nLength, &progress, 0.0, 100.0, 1,
                                           nullptr);
        },
        false);
}
