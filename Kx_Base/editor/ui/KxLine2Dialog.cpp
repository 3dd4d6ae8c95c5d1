#include "editor/ui/KxLine2Dialog.h"

#include "editor/KxEditBase.h"
#include "editor/KxLine2Event.h"
#include "editor/ui/KxEditView.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

using namespace kxw;
using namespace kxw::tpl;

namespace KxLine2DialogNames
{
const QString kModule = QStringLiteral("Line2Dlg");
constexpr int kHistory = 32;
constexpr int kExpressionStyle = 3;
constexpr int kRelationCount = 9;
/// A column reference wider than this may overflow as a number.
constexpr std::int64_t kWideReference = 15;
bool ComparesTexts(int relation)
{
    return relation == 7 || relation == 8;
}
} // namespace KxLine2DialogNames

KXW_REGISTER_RESOURCES(KxLine2Dialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxLine2Dialog::kTemplateId, u"Zeilenpaare vergleichen").font(u"Microsoft Sans Serif", 8)
                    .size(270, 212)
                    .group(-1, u"Suche Zeilen").at(7, 4, 256, 38)
                        .radio(KxLine2Dialog::kWholeId, u"in &ganzer Datei", Group | TabStop).at(14, 15, 240, 10)
                        .radio(KxLine2Dialog::kSelectedId, u"in &markiertem Bereich").at(14, 28, 240, 10).end()
                    .group(-1, u"...und markiere").at(7, 46, 256, 38)
                        .radio(KxLine2Dialog::kFirstLineId, u"Nur die &erste Zeile", Group | TabStop).at(14, 57, 80, 10)
                        .radio(KxLine2Dialog::kNextLineId, u"Nur Folge&zeile").at(98, 57, 76, 10)
                        .radio(KxLine2Dialog::kBothId, u"&Beide Zeilen").at(178, 57, 80, 10)
                        .check(KxLine2Dialog::kClearId, u"&alte Markierung aufheben", Group | TabStop)
                        .at(14, 70, 240, 10).end()
                    .group(-1, u"...immer wenn").at(7, 88, 256, 88)
                        .label(-1, u"Aus&druck in Erstzeile").at(14, 101, 90, 9)
                        .combo(KxLine2Dialog::kFirstTermId, TabStop).at(106, 99, 150, 100)
                        .label(-1, u"mit Ausdruck in Folgezeile").at(14, 117, 90, 9)
                        .combo(KxLine2Dialog::kSecondTermId, TabStop).at(106, 115, 150, 100)
                        .label(-1, u"die &Relation erfüllt").at(14, 133, 90, 9)
                        .dropList(KxLine2Dialog::kRelationId, TabStop).at(106, 131, 150, 120)
                        .label(KxLine2Dialog::kThresholdLabelId, u"&Schwellenwert").at(14, 149, 90, 9)
                        .edit(KxLine2Dialog::kThresholdId, u"0.01", TabStop).at(106, 147, 60, 12)
                        .label(-1, u"&Winkeleinheit").at(14, 163, 90, 9)
                        .dropList(KxLine2Dialog::kAngleId, TabStop).at(106, 161, 80, 80)
                        .check(KxLine2Dialog::kCaseId, u"&Groß- / Klein-Schreibung beachten", TabStop)
                        .at(14, 163, 240, 10).end()
                    .placeholder(KxLine2Dialog::kProgressId, Kind::Progress).at(7, 180, 256, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(159, 194, 50, 14)
                    .button(IDCANCEL, u"Abbrechen", TabStop).at(213, 194, 50, 14));
}

KXW_MAP(KxLine2Dialog, KxColumnToolDialog)
    .onControl(kxm::CBN_SELCHANGE, KxLine2Dialog::kRelationId, &KxLine2Dialog::ShowRelation);

KxLine2Dialog::KxLine2Dialog(KxEditView* view, KxLine2Event* event, Wnd* parent)
    : KxColumnToolDialog(kTemplateId, KxLine2Event::kType, view, event, parent), m_pView(view)
{
    m_Math.SetFeedback(&KxFeedback::Default());
    m_Text.SetFeedback(&KxFeedback::Default());
    if (event) {
        m_nRange = event->GetInt(0) ? 1 : 0;
        m_nMarkWhat = int(event->GetInt(1));
        m_nClear = int(event->GetInt(2));
        m_strFirst = event->GetText(3);
        m_strSecond = event->GetText(4);
        m_nRelation = int(event->GetInt(5));
        m_nAngleUnit = int(event->GetInt(6));
        m_strThreshold = QString::number(event->GetReal(7), 'g', 15);
        m_nCaseSensitive = int(event->GetInt(8));
        m_strFirsts = m_strFirst + QChar(KxEditBox::kLabelEnd);
        m_strSeconds = m_strSecond + QChar(KxEditBox::kLabelEnd);
    } else {
        LoadINI(QStringLiteral("LOGI1"), &m_strFirsts);
        LoadINI(QStringLiteral("LOGI2"), &m_strSeconds);
        LoadINI(QStringLiteral("MARKWHAT"), &m_nMarkWhat);
        LoadINI(QStringLiteral("REMOVE"), &m_nClear);
        LoadINI(QStringLiteral("RELATION"), &m_nRelation);
        LoadINI(QStringLiteral("CASESENS"), &m_nCaseSensitive);
        LoadINI(QStringLiteral("DIFF"), &m_strThreshold);
        LoadINI(1, QStringLiteral("ColCalcDialog"));
        m_nAngleUnit = m_Math.GetAngleUnit();
        if (m_strFirsts.isEmpty()) m_strFirsts = m_strFirst + QChar(KxEditBox::kLabelEnd);
        if (m_strSeconds.isEmpty()) m_strSeconds = m_strSecond + QChar(KxEditBox::kLabelEnd);
        PutColumnOnTop(m_strFirsts);
        PutColumnOnTop(m_strSeconds);
    }
    if (m_nRelation < 0 || m_nRelation >= KxLine2DialogNames::kRelationCount) m_nRelation = 0;
    if (m_nMarkWhat < 0 || m_nMarkWhat > 2) m_nMarkWhat = 0;
    if (m_nAngleUnit < 0 || m_nAngleUnit > 2) m_nAngleUnit = 0;
}

void KxLine2Dialog::PutColumnOnTop(QString& history) const
{
    KxEditCore::SelRecord record;
    if ((m_pEditor->GetSelFlags(&record) & 3) != 2) return;
    const Column column = SelectedColumn();
    const QString top = Format(QStringLiteral("[%Id-%Id]"), column.col1 + 1, column.col2);
    if (history.section(QChar(KxEditBox::kLabelEnd), 0, 0) == top) return;
    history.prepend(top + QChar(KxEditBox::kLabelEnd));
}

bool KxLine2Dialog::OnInitDialog()
{
    using namespace KxLine2DialogNames;
    KxDialog::OnInitDialog();
    for (KxEditBox* box : {&m_FirstBox, &m_SecondBox}) {
        box->Create(box == &m_FirstBox ? kFirstTermId : kSecondTermId, this);
        box->SetCompareStyle(kExpressionStyle);
        box->SetAllLabels(box == &m_FirstBox ? m_strFirsts : m_strSeconds, kHistory, 0);
    }
    m_FirstBox.SetWindowText(m_strFirsts.section(QChar(KxEditBox::kLabelEnd), 0, 0));
    m_SecondBox.SetWindowText(m_strSeconds.section(QChar(KxEditBox::kLabelEnd), 0, 0));
    const QString relations = kxframework::Text(
        2422, QStringLiteral("Beide Zahlenwerte sind gleich|Erste Zahl ist kleiner zweite|Erste Zahl ist kleiner "
                             "gleich zweite|Erste Zahl ist größer zweite|Erste Zahl ist größer gleich zweite|Beide "
                             "Zahlenwerte sind ungleich|Zahlendifferenz ist höchstens|Beide Textteile sind gleich|"
                             "Beide Textteile sind nicht gleich"));
    FillList(kRelationId, relations, m_nRelation);
    FillList(kAngleId, kxframework::Text(2423, QStringLiteral("Radiant|Altgrad|Gon|")), m_nAngleUnit);
    SetTextOf(kThresholdId, m_strThreshold);
    SetCheckOf(kCaseId, m_nCaseSensitive);
    const int markIds[] = {kFirstLineId, kNextLineId, kBothId};
    for (int i = 0; i < 3; ++i) SetCheckOf(markIds[i], i == m_nMarkWhat ? 1 : 0);
    InitRange();
    SetCheckOf(kClearId, m_nClear);
    m_Progress.Create(kProgressId, this, 0);
    m_Progress.SetPos(0);
    if (!IsWorkingMode()) SetHelpID(kEventHelpId);
    ShowRelation();
    m_bInitialised = true;
    return true;
}

void KxLine2Dialog::InitRange()
{
    if (!IsWorkingMode()) {
        SetCheckOf(kWholeId, m_nRange == 0 ? 1 : 0);
        SetCheckOf(kSelectedId, m_nRange == 1 ? 1 : 0);
        return;
    }
    m_nRange = 0;
    KxEditCore::SelRecord record;
    if (m_pEditor->GetSelFlags(&record) & 3) {
        const int64 first = std::min(record.line1, record.line2);
        const int64 last = std::max(record.line1, record.line2);
        SetTextOf(kSelectedId, Format(kxframework::Text(2421, QStringLiteral("in &Markierung (Zeile %Id - %Id)")),
                                      first + 1, last + 1));
        if (last - first + 1 > 4) m_nRange = 1;
    } else {
        EnableItem(kSelectedId, false);
    }
    SetCheckOf(kWholeId, m_nRange == 0 ? 1 : 0);
    SetCheckOf(kSelectedId, m_nRange == 1 ? 1 : 0);
    const bool marked = m_pEditor->LineMarkCount() > 0;
    if (!marked) m_nClear = 0;
    EnableItem(kClearId, marked);
}

void KxLine2Dialog::ShowRelation()
{
    if (auto* list = GetDlgItemAs<ComboBox>(kRelationId)) m_nRelation = std::max(list->GetCurSel(), 0);
    const bool texts = KxLine2DialogNames::ComparesTexts(m_nRelation);
    const std::pair<int, bool> shown[] = {{kAngleId, !texts},
                                          {kCaseId, texts},
                                          {kThresholdLabelId, m_nRelation == 6},
                                          {kThresholdId, m_nRelation == 6}};
    for (const auto& [id, show] : shown)
        if (Wnd* item = GetDlgItem(id)) item->ShowWindow(show ? 1 : 0);
}

int KxLine2Dialog::MarkWhatControl() const
{
    if (GetCheckOf(kNextLineId)) return 1;
    if (GetCheckOf(kBothId)) return 2;
    return 0;
}

void KxLine2Dialog::TakeControls()
{
    m_nRange = GetCheckOf(kSelectedId) ? 1 : 0;
    m_nMarkWhat = MarkWhatControl();
    m_nClear = GetCheckOf(kClearId);
    m_strFirst = m_FirstBox.GetWindowText();
    m_strSecond = m_SecondBox.GetWindowText();
    if (auto* list = GetDlgItemAs<ComboBox>(kRelationId)) m_nRelation = std::max(list->GetCurSel(), 0);
    if (auto* list = GetDlgItemAs<ComboBox>(kAngleId)) m_nAngleUnit = std::max(list->GetCurSel(), 0);
    m_strThreshold = GetTextOf(kThresholdId);
    m_nCaseSensitive = GetCheckOf(kCaseId);
}

bool KxLine2Dialog::NumberTermAccepted(const QString& term, int inputId, int64 otherWidth, int64* width)
{
    using namespace KxLine2DialogNames;
    if (!m_Math.SetTerm(term, 0, 1)) {
        GotoDlgCtrl(inputId, 0);
        return false;
    }
    *width = m_Math.GetMaxWidth();
    if (*width <= kWideReference || *width == otherWidth) return true;
    const QString question = kxframework::Text(
        2426, QStringLiteral("Die Zahl wird aus einem Bereich von %Id Zeichen extrahiert, was zu Zahlüberläufen "
                             "führen und den Vergleich beeinträchtigen kann.\nMöchten Sie wirklich Zahlen und nicht "
                             "Texte vergleichen?|&Sicher|&Lieber nicht"));
    if (QueryBox(kModule, GetHelpID(), 1085, 0, Format(question, *width)) == 1) return true;
    GotoDlgCtrl(inputId, 0);
    return false;
}

bool KxLine2Dialog::TermsAccepted()
{
    if (KxLine2DialogNames::ComparesTexts(m_nRelation)) {
        if (!m_Text.SetTerm(m_strFirst, 1)) {
            GotoDlgCtrl(kFirstTermId, 0);
            return false;
        }
        if (!m_Text.SetTerm(m_strSecond, 1)) {
            GotoDlgCtrl(kSecondTermId, 0);
            return false;
        }
        return true;
    }
    int64 first = 0;
    int64 second = 0;
    if (!NumberTermAccepted(m_strFirst, kFirstTermId, -1, &first)) return false;
    if (!NumberTermAccepted(m_strSecond, kSecondTermId, first, &second)) return false;
    // The unit is the evaluators' setting, kept for the next terms; a recorded step keeps its own.
    if (IsWorkingMode()) m_Math.SetAngleUnit(m_nAngleUnit);
    return true;
}

void KxLine2Dialog::FillEvent(KxRecordEvent& event)
{
    auto& pair = static_cast<KxLine2Event&>(event);
    pair.SetInt(0, m_nRange);
    pair.SetInt(1, m_nMarkWhat);
    pair.SetInt(2, m_nClear);
    pair.SetText(3, m_strFirst);
    pair.SetText(4, m_strSecond);
    pair.SetInt(5, m_nRelation);
    pair.SetInt(6, m_nAngleUnit);
    pair.SetReal(7, GetDouble(m_strThreshold));
    pair.SetInt(8, m_nCaseSensitive);
    pair.m_Type = KxLine2Event::kType;
}

void KxLine2Dialog::OnOK()
{
    if (AbortAsked()) return;
    TakeControls();
    if (!TermsAccepted()) return;
    m_strFirsts = m_FirstBox.GetAllLabels();
    m_strSeconds = m_SecondBox.GetAllLabels();
    const QString question =
        kxframework::Text(2425, QStringLiteral("Soll die Zeilenuntersuchung abgebrochen werden?|&Ja|&Nein"));
    const double threshold = m_nRelation <= 6 ? GetDouble(m_strThreshold) : 0.0;
    // The view's tool records its own step while a macro is recorded.
    RunAndClose(
        question,
        [this, threshold](KxFeedback& progress) {
            return int(m_pView->ExecuteLine2(m_nRange ? 3u : 0u, m_nMarkWhat, m_nClear, m_strFirst, m_strSecond,
                                             m_nRelation, m_nCaseSensitive, threshold, m_nAngleUnit, &progress,
                                             nullptr) > 0);
        },
        false);
}
