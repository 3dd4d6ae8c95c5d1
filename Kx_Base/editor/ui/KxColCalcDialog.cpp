/*
 * Sets up and runs the calculation of a number column, either old number times factor plus
 * constant or a formula. Values come from the event or from the stored settings, go into the
 * controls in OnInitDialog, and return to the members through TakeControls before they are used.
 * OnChanged repeats that trip after an edit and shows the result for one test line; OnOK does it a
 * last time, checks the formula and hands the work to KxEditColumnExec. FormatMode and
 * SetUpFormula are shared by preview and run, so both calculate by the same settings.
 */
#include "editor/ui/KxColCalcDialog.h"

#include "editor/KxColCalcEvent.h"
#include "editor/ui/KxEditColumnExec.h"
#include "editor/ui/KxEditCore.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

using namespace kxw;
using namespace kxw::tpl;

namespace KxColCalcDialogNames
{
constexpr int kShortHistory = 10;
constexpr int kFormulaHistory = 32;
// Fixed notation with six decimals and no exponent: 2.5 becomes "2.500000".
QString NumberText(double value)
{
    return QString::number(value, 'f', 6);
}
} // namespace KxColCalcDialogNames

KXW_REGISTER_RESOURCES(KxColCalcDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxColCalcDialog::kTemplateId, u"Zahlenspalte berechnen").font(u"Microsoft Sans Serif", 8)
                    .size(260, 178)
                    .group(-1, u"Berechnung").at(7, 4, 246, 58)
                        .radio(KxColCalcDialog::kOldNumberId, u"&Alte Zahl  *", Group | TabStop).at(14, 16, 56, 10)
                        .radio(KxColCalcDialog::kFormulaTaskId, u"&Formel").at(14, 30, 56, 10).end()
                    .combo(KxColCalcDialog::kFactorId, Group | TabStop).at(72, 14, 70, 100)
                    .label(-1, u"+").at(146, 16, 8, 9)
                    .combo(KxColCalcDialog::kConstantId, TabStop).at(156, 14, 90, 100)
                    .combo(KxColCalcDialog::kFormulaId, TabStop).at(72, 28, 174, 100)
                    .label(-1, u"&Winkelangaben in").at(72, 46, 70, 9)
                    .dropList(KxColCalcDialog::kAngleId, TabStop).at(146, 44, 100, 80)
                    .group(-1, u"Format + Test").at(7, 66, 246, 70)
                        .radio(KxColCalcDialog::kNewFormatId, u"&Neues Format", Group | TabStop).at(14, 78, 70, 10)
                        .radio(KxColCalcDialog::kKeepFormatId, u"Früheres Zahlenformat &beibehalten").at(14, 92, 150, 10)
                        .end()
                    .edit(KxColCalcDialog::kFormatId, u"", Group | TabStop).at(88, 77, 80, 12)
                    .check(KxColCalcDialog::kExtendId, u"Zu kurze Zeilen &verlängern", TabStop).at(172, 78, 76, 10)
                    .label(-1, u"&Rundung").at(14, 107, 36, 9)
                    .radio(KxColCalcDialog::kEdvId, u"EDV", Group | TabStop).at(52, 106, 36, 10)
                    .radio(KxColCalcDialog::kEdvId + 1, u"DIN").at(90, 106, 36, 10)
                    .radio(KxColCalcDialog::kEdvId + 2, u"Geodätisch").at(128, 106, 56, 10).end()
                    .label(-1, u"Zeile").at(14, 121, 24, 9)
                    .edit(KxColCalcDialog::kTestLineId, u"1", Group | TabStop).at(40, 119, 40, 12)
                    .spin(KxColCalcDialog::kSpinId).at(80, 119, 10, 12)
                    .label(KxColCalcDialog::kPreviewId, u"123").at(96, 121, 150, 9)
                    .check(KxColCalcDialog::kMarkedOnlyId, u"&Beschränkung auf markierte Zeilen", Group | TabStop)
                    .at(7, 140, 246, 10)
                    .placeholder(KxColCalcDialog::kProgressId, Kind::Progress).at(7, 152, 140, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(149, 158, 50, 14)
                    .button(IDCANCEL, u"Abbrechen", TabStop).at(203, 158, 50, 14));
}

// The ranges compare numeric ids, so the order of the id constants matters: a button whose id
// falls between kExtendId and kEdvId + 2 is handled by OnChanged too. The + 2 takes in the three
// rounding buttons.
KXW_MAP(KxColCalcDialog, KxColumnToolDialog)
    .onControlRange(kxm::BN_CLICKED, KxColCalcDialog::kOldNumberId, KxColCalcDialog::kFormulaTaskId,
                    &KxColCalcDialog::OnChanged)
    .onControlRange(kxm::BN_CLICKED, KxColCalcDialog::kExtendId, KxColCalcDialog::kEdvId + 2,
                    &KxColCalcDialog::OnChanged)
    .onControlRange(kxm::CBN_EDITCHANGE, KxColCalcDialog::kFactorId, KxColCalcDialog::kFormulaId,
                    &KxColCalcDialog::OnChanged)
    .onControl(kxm::CBN_SELCHANGE, KxColCalcDialog::kAngleId, &KxColCalcDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, KxColCalcDialog::kFormatId, &KxColCalcDialog::OnChanged)
    .onControl(kxm::EN_CHANGE, KxColCalcDialog::kTestLineId, &KxColCalcDialog::OnChanged);

KxColCalcDialog::KxColCalcDialog(KxEditCore* editor, KxColCalcEvent* event, Wnd* parent)
    : KxColumnToolDialog(kTemplateId, KxColCalcEvent::kType, editor, event, parent)
{
    using namespace KxColCalcDialogNames;
    m_Term.SetFeedback(&KxFeedback::Default());
    if (event) {
        m_nTask = event->GetUseTerm();
        m_dFactor = event->GetFactor();
        m_dConstant = event->GetAddend();
        m_strFormula = event->GetTerm();
        m_nAngleUnit = event->GetAngleUnit();
        m_nKeepFormat = event->GetKeepFormat();
        m_strFormat = event->GetFormat();
        m_nExtend = event->GetExtend();
        m_nRounding = event->GetRounding();
        m_nMarkedOnly = event->GetMarkedOnly();
    }
    // The boxes take their entries as one string in which kLabelEnd closes an entry. In event mode
    // the event's own values are the single entry of these lists.
    m_strFactors = NumberText(m_dFactor) + QChar(KxEditBox::kLabelEnd);
    m_strConstants = NumberText(m_dConstant) + QChar(KxEditBox::kLabelEnd);
    m_strFormulas = m_strFormula + QChar(KxEditBox::kLabelEnd);
    // Event mode stops here, so stored settings cannot override what the event holds.
    if (event) return;
    m_strFactors = QStringLiteral("1.0") + QChar(KxEditBox::kLabelEnd);
    m_strConstants = QStringLiteral("0.0") + QChar(KxEditBox::kLabelEnd);
    // The stored choice is consulted only if the selection contains marked lines; otherwise a
    // saved 1 has no influence on this run.
    if (MarkedLinesInSelection()) {
        m_nMarkedOnly = 1;
        LoadINI(QStringLiteral("ONLY"), &m_nMarkedOnly);
    }
    LoadINI(QStringLiteral("TASK"), &m_nTask);
    LoadINI(QStringLiteral("FAKT"), &m_strFactors);
    LoadINI(QStringLiteral("CONST"), &m_strConstants);
    LoadINI(QStringLiteral("FORMUL"), &m_strFormulas);
    LoadINI(QStringLiteral("FORMAT"), &m_nKeepFormat);
    LoadINI(QStringLiteral("FORM"), &m_strFormat);
    LoadINI(QStringLiteral("EXTEND"), &m_nExtend);
    LoadINI(QStringLiteral("MATH"), &m_nRounding);
    // Reads the section for the names given above, so a further LoadINI with a name belongs before
    // this call.
    LoadINI(1, QStringLiteral("ColCalcDialog"));
    m_nAngleUnit = m_Term.GetAngleUnit();
    // Comes after the loading because the stored format may stem from a column of another width.
    m_strFormat = FitFormat(m_strFormat, SelectedColumn().Width());
}

// Fits the format at its left end, which leaves the decimals in place. "###.##" becomes "#.##" for
// width 4 and "#####.##" for width 8; a width below 1 returns it unchanged.
QString KxColCalcDialog::FitFormat(const QString& format, int64 width)
{
    if (width < 1) return format;
    if (format.size() > width) return format.right(qsizetype(width));
    return QString(qsizetype(width - format.size()), QLatin1Char('#')) + format;
}

bool KxColCalcDialog::OnInitDialog()
{
    using namespace KxColCalcDialogNames;
    KxDialog::OnInitDialog();
    m_FactorBox.Create(kFactorId, this);
    m_FactorBox.SetAllLabels(m_strFactors, kShortHistory, 0);
    m_ConstantBox.Create(kConstantId, this);
    m_ConstantBox.SetAllLabels(m_strConstants, kShortHistory, 0);
    m_FormulaBox.Create(kFormulaId, this);
    m_FormulaBox.SetAllLabels(m_strFormulas, kFormulaHistory, 0);
    if (auto* list = GetDlgItemAs<ComboBox>(kAngleId)) {
        const QString units = kxframework::Text(2361, QStringLiteral("Radiant|Altgrad|Gon|"));
        // The list index is used directly as the angle unit, so a translated text has to keep the
        // order of the units. Skipping empty parts drops the piece behind the closing bar, which
        // would otherwise appear as a blank fourth entry.
        for (const QString& unit : units.split(QLatin1Char('|'), Qt::SkipEmptyParts)) list->AddString(unit);
        list->SetCurSel(m_nAngleUnit);
    }
    SetCheckOf(kOldNumberId, m_nTask == 0 ? 1 : 0);
    SetCheckOf(kFormulaTaskId, m_nTask == 1 ? 1 : 0);
    SetCheckOf(kNewFormatId, m_nKeepFormat ? 0 : 1);
    SetCheckOf(kKeepFormatId, m_nKeepFormat ? 1 : 0);
    SetTextOf(kFormatId, m_strFormat);
    // A column width exists only in working mode; there the format may not grow wider than the
    // column.
    if (IsWorkingMode())
        if (auto* edit = GetDlgItemAs<Edit>(kFormatId)) edit->SetLimitText(int(SelectedColumn().Width()));
    SetCheckOf(kExtendId, m_nExtend);
    SetRounding(kEdvId, m_nRounding);
    InitCommon(kProgressId, kMarkedOnlyId, m_nMarkedOnly);
    InitTestLine(kTestLineId, kSpinId, kPreviewId);
    // Called directly once the controls are filled, so that enabling and preview match the values
    // just set.
    OnChanged();
    return true;
}

// Leaves usable only the fields that the chosen task and format option read; the values in the
// disabled ones stay, so switching back finds them again.
void KxColCalcDialog::EnableTask()
{
    for (const int id : {kFactorId, kConstantId}) EnableItem(id, m_nTask == 0);
    for (const int id : {kFormulaId, kAngleId}) EnableItem(id, m_nTask == 1);
    for (const int id : {kFormatId, kExtendId}) EnableItem(id, m_nKeepFormat == 0);
}

void KxColCalcDialog::TakeControls()
{
    m_nTask = GetCheckOf(kFormulaTaskId) ? 1 : 0;
    m_dFactor = GetDouble(m_FactorBox.GetWindowText(), 0, 0, 1);
    m_dConstant = GetDouble(m_ConstantBox.GetWindowText(), 0, 0, 1);
    m_strFormula = m_FormulaBox.GetWindowText();
    // GetCurSel gives -1 when nothing is selected; max turns that into 0, the first unit.
    if (auto* list = GetDlgItemAs<ComboBox>(kAngleId)) m_nAngleUnit = std::max(list->GetCurSel(), 0);
    m_nKeepFormat = GetCheckOf(kKeepFormatId);
    m_strFormat = GetTextOf(kFormatId);
    m_nExtend = GetCheckOf(kExtendId);
    m_nRounding = GetRounding(kEdvId);
    m_nMarkedOnly = GetCheckOf(kMarkedOnlyId);
}

// Keeping the old format wins over extending: with both set the result is 0. A new format gives 1,
// or 3 if short lines are to be extended.
int KxColCalcDialog::FormatMode() const
{
    return m_nKeepFormat ? 0 : (m_nExtend ? 3 : 1);
}

// Returns false when the formula is not accepted. showErrors is 0 while the user types, where an
// unfinished formula is normal, and 1 on OK.
bool KxColCalcDialog::SetUpFormula(int showErrors)
{
    m_Term.SetAngleUnit(m_nAngleUnit);
    return m_Term.SetTerm(m_strFormula, 0, showErrors) != 0;
}

void KxColCalcDialog::OnChanged()
{
    // Filling the controls raises notifications too; taking the values over at that point would
    // overwrite members whose controls are not filled yet.
    if (!m_bInitialised) return;
    TakeControls();
    EnableTask();
    if (!IsWorkingMode()) return;
    const int64 line = TestLine(kTestLineId, kSpinId) - 1;
    // An incomplete formula empties the preview, so no result of an earlier formula stays beside
    // the new text.
    if (m_nTask == 1 && !SetUpFormula(0)) {
        SetTextOf(kPreviewId, QString());
        return;
    }
    SetTextOf(kPreviewId, PreviewOf(line, m_dFactor, m_dConstant, m_strFormat, FormatMode(), m_nRounding,
                                    m_nTask == 1 ? &m_Term : nullptr));
}

// Stores only the chosen task: a formula goes with the neutral factor 1.0 and addend 0.0, a factor
// calculation with an empty formula. Values left in the disabled fields therefore never reach the
// event.
void KxColCalcDialog::FillEvent(KxRecordEvent& event)
{
    auto& calc = static_cast<KxColCalcEvent&>(event);
    calc.SetCalculation(m_nTask ? 1.0 : m_dFactor, m_nTask ? 0.0 : m_dConstant, m_nKeepFormat, m_strFormat,
                        m_nRounding);
    calc.SetTerm(m_nTask, m_nTask ? m_strFormula : QString(), m_nAngleUnit);
    calc.SetScope(m_nExtend, m_nMarkedOnly);
    calc.m_Type = KxColCalcEvent::kType;
}

void KxColCalcDialog::OnOK()
{
    if (AbortAsked()) return;
    TakeControls();
    // A rejected formula keeps the dialog open with the focus in the formula box, before anything
    // in the text is changed.
    if (m_nTask == 1 && !SetUpFormula(1)) {
        GotoDlgCtrl(kFormulaId, 0);
        return;
    }
    // Cuts from the left as FitFormat does, but does not pad: at width 6, "#####.##" becomes
    // "###.##", while a shorter format stays as it is.
    if (IsWorkingMode() && m_strFormat.size() > SelectedColumn().Width())
        m_strFormat = m_strFormat.right(qsizetype(SelectedColumn().Width()));
    // Brings the entries of the boxes back into the strings that were loaded from the settings,
    // before RunAndClose ends the dialog.
    m_strFactors = m_FactorBox.GetAllLabels();
    m_strConstants = m_ConstantBox.GetAllLabels();
    m_strFormulas = m_FormulaBox.GetAllLabels();
    const QString question =
        kxframework::Text(2363, QStringLiteral("Soll die Berechnung der Zahlenspalte abgebrochen werden?|&Ja|&Nein"));
    // The work needs an editor, as m_pEditor is dereferenced. The term is passed by address and
    // stays a member of the dialog, so the dialog has to outlive the run. As in FillEvent, a
    // formula runs with 1.0 and 0.0; restricting the run to marked lines changes the first
    // argument from 2 to 18.
    RunAndClose(question, [this](KxFeedback& progress) {
        KxEditColumnExec exec(*m_pEditor, &progress);
        if (m_nTask == 1) exec.SetTerm(&m_Term);
        return exec.ExecuteColCalc(m_nMarkedOnly ? 18u : 2u, FormatMode(), m_nTask ? 1.0 : m_dFactor,
                                   m_nTask ? 0.0 : m_dConstant, m_strFormat, m_nRounding);
    });
}
