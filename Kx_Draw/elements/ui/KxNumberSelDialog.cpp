// KxNumberSelDialog: template, settings, name previews and the renaming of the selected symbols of several plans.

#include "elements/ui/KxNumberSelDialog.h"

#include "drawing/KxDrawDesc.h"
#include "elements/KxSymbolElement.h"
#include "elements/KxSymbolNumbering.h"
#include "engine/KxSymbolRename.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

namespace kxnumberseldialog
{
// Renames the selected symbols of one or more plans, either by counting up from a start name or by
// applying a mask to the names. Edits, mode changes and plan changes lead to handlers that refresh
// a preview of the resulting name, while the plans themselves stay unchanged until OnOK. The
// handlers share m_bReady, which is off while the dialog fills its own controls, and m_strFirst,
// the sample name that GetFirstLastNames collects from the plans. OnOK checks the input first and
// then walks the plans.
const QString kSection = QStringLiteral("NumberSelDialog");
// The position in this list is the mode number: 0 counts, 1 uses the mask. The handlers compare
// against these numbers, so the order matters.
const QString kModes = QStringLiteral("Start und Inkrement|Namensmaske");
const QString kCount = QStringLiteral("%1 ausgewählte Symbole im Plan");
const QString kFrom = QStringLiteral("&Von %1");
const QString kTo = QStringLiteral("&Bis %1");
const QString kMaskLabel = QStringLiteral("Namensmaske");
const QString kNameLabel = QStringLiteral("Name: %1");
const QString kNoStart = QStringLiteral("Bitte geben Sie eine Startnummer (zum Beispiel P1) an.");
// The parts after the bars are the button captions. AcceptStart goes on with answer 1, the first
// button, so the order of the captions must not change.
const QString kZeroStep = QStringLiteral("Das Inkrement ist 0. Alle %1 Punkte erhalten somit die gleiche Nummer. Ist "
                                         "das Ihre Absicht?|&Ja|&Nein");
const QString kBadMask = QStringLiteral("Die eingegebene Namensmaske ist nicht gültig (evtl. wegen fehlender '<', "
                                        "'>'). Bitte korrigieren Sie Ihre Eingabe.");
constexpr unsigned kLockedCheck = 10508;
constexpr unsigned kMaskPicture = 1090;
constexpr unsigned kNoStartHelp = 11978;
constexpr unsigned kZeroStepHelp = 11979;
constexpr unsigned kBadMaskHelp = 11988;
// Has to equal the number of entries in kModes, since it bounds the mode read from the settings.
constexpr int kModeCount = 2;
} // namespace kxnumberseldialog

KXW_REGISTER_RESOURCES(KxNumberSelDialog)
{
    using D = KxNumberSelDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The start and mask edits lie on the same spot, as do the end name and the mask result.
    // OnModeChanged shows one pair and hides the other, so a change in position applies to both
    // partners.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Symbole nummerieren")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(300, 150)
                            .label(D::kInfoLine, u"")
                            .at(7, 7, 160, 8)
                            .dropList(D::kModeCombo)
                            .at(7, 20, 160, 60)
                            .label(D::kNewNameLabel, u"&Neuer Name")
                            .at(7, 40, 60, 8)
                            .label(D::kIncrementLabel, u"&Inkrement")
                            .at(110, 40, 57, 8)
                            .label(D::kStartLabel, u"&Von")
                            .at(7, 52, 40, 8)
                            .edit(D::kStartEdit)
                            .at(50, 50, 55, 12)
                            .edit(D::kIncrementEdit)
                            .at(110, 50, 30, 12)
                            .spin(D::kIncrementSpin)
                            .at(140, 50, 10, 12)
                            .label(D::kEndLabel, u"&Bis")
                            .at(7, 70, 40, 8)
                            .edit(D::kEndEdit)
                            .at(50, 68, 55, 12)
                            .edit(D::kMaskEdit)
                            .at(50, 50, 117, 12)
                            .edit(D::kMaskResult)
                            .at(50, 68, 117, 12)
                            .label(KxDrawMultiDialog::kPlanList, u"Pläne")
                            .at(175, 7, 118, 100)
                            .label(KxDrawMultiDialog::kPlanCount, u"")
                            .at(175, 110, 118, 8)
                            .defButton(IDOK, u"OK")
                            .at(175, 129, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(243, 129, 50, 14));
}

KXW_MAP(KxNumberSelDialog, KxDrawMultiDialog)
    .onControl(kxm::CBN_SELENDOK, KxNumberSelDialog::kModeCombo, &KxNumberSelDialog::OnModeChanged)
    .onControl(kxm::EN_CHANGE, KxNumberSelDialog::kStartEdit, &KxNumberSelDialog::OnStartChanged)
    .onControl(kxm::EN_CHANGE, KxNumberSelDialog::kIncrementEdit, &KxNumberSelDialog::OnStartChanged)
    .onControl(kxm::EN_CHANGE, KxNumberSelDialog::kMaskEdit, &KxNumberSelDialog::OnMaskChanged)
    .on(kxm::ListClick, &KxNumberSelDialog::OnNumberPlanSelChanged)
    .on(kxm::ListCheck, &KxNumberSelDialog::OnNumberPlanCheckChanged);

KxNumberSelDialog::KxNumberSelDialog(kxw::Wnd* view, KxDrawSheet* sheet) : KxDrawMultiDialog(view, sheet, kTemplateId)
{
    // Called here and not in the base, so that OnInitDialog and DoDataExchange of this class are
    // in force when the window is made.
    Create(kTemplateId, view);
}

KxNumberSelDialog::~KxNumberSelDialog() = default;

// Returns null when there is no sheet, when no symbol is selected on it, or when the window could
// not be made. The feedback is passed by address and is used until OK, so it must outlive the
// dialog.
std::unique_ptr<KxNumberSelDialog> KxNumberSelDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    if (!sheet || !sheet->HasSelSymbol()) return nullptr;
    auto dialog = std::make_unique<KxNumberSelDialog>(view, sheet);
    dialog->SetFeedback(&feedback);
    dialog->SetTaskID(kTaskId);
    if (!dialog->GetSafeHwnd()) return nullptr;
    return dialog;
}

// Tells whether a plan may take part, which needs elements but no selection. `mark` reports
// separately whether something is selected, counting elements of all types; it stays untouched for
// a null sheet.
int KxNumberSelDialog::CanProcessSheet(KxDrawSheet* sheet, int* mark)
{
    if (!sheet) return 0;
    if (mark) *mark = sheet->GetSelectedCount(nullptr, 0, 0) > 0 ? 1 : 0;
    return sheet->HasElements(0) ? 1 : 0;
}

bool KxNumberSelDialog::OnInitDialog()
{
    // The defaults come before the load, so that a setting that was not stored keeps a usable
    // value. The increment is not among the loaded names and starts at 1.
    m_nMode = 0;
    m_strMask = QStringLiteral("PP_<N>");
    m_nIncrement = 1;
    KxDialog::LoadINI(QStringLiteral("MODE"), &m_nMode);
    KxDialog::LoadINI(QStringLiteral("MASK"), &m_strMask);
    LoadINI(1, kxnumberseldialog::kSection);
    // The stored number becomes an index of the mode box, so a value outside 0 and 1 falls back to
    // counting.
    if (m_nMode < 0 || m_nMode >= kxnumberseldialog::kModeCount) m_nMode = 0;
    if (!KxDrawMultiDialog::OnInitDialog()) return false;
    FillModeCombo();
    InitFields();
    // Set after the fields are filled, because writing an edit raises its change message. The
    // handlers would otherwise work on a half-filled dialog. OnModeChanged needs the flag on,
    // since UpdateNameLabels returns at once without it.
    m_bReady = true;
    OnModeChanged();
    UpdateInfo();
    // Posted and not sent, so it is handled after the initialisation has returned.
    PostMessage(kxm::WM_COMMAND, kxnumberseldialog::kLockedCheck, 0);
    return true;
}

void KxNumberSelDialog::FillModeCombo()
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(kModeCombo);
    if (!combo) return;
    for (const QString& mode : kxnumberseldialog::kModes.split(QLatin1Char('|')))
        combo->AddString(mode);
    combo->SetCurSel(m_nMode);
}

void KxNumberSelDialog::InitFields()
{
    // Two characters allow -9 to 99, which is the range of the spin control below. Both have to be
    // changed together.
    if (auto* increment = GetDlgItemAs<kxw::Edit>(kIncrementEdit)) increment->SetLimitText(2);
    if (auto* start = GetDlgItemAs<kxw::Edit>(kStartEdit)) start->SetLimitText(KxSymbolNumbering::kMaxName);
    // These two show computed names and take no input.
    for (int id : {kEndEdit, kMaskResult})
        if (auto* field = GetDlgItemAs<kxw::Edit>(id)) field->SetReadOnly(true);
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kIncrementSpin)) {
        spin->SetRange(-9, 99);
        spin->SetPos(1);
    }
    SetDlgItemText(kIncrementEdit, QString::number(m_nIncrement));
    SetDlgItemText(kMaskEdit, m_strMask);
}

void KxNumberSelDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawMultiDialog::DoDataExchange(dx);
    // The exchange can write the increment edit, whose change message would call OnStartChanged
    // and from there UpdateData again. The flag blocks this, and its former value is put back, so
    // an exchange during initialisation does not switch the handlers on early.
    const bool ready = m_bReady;
    m_bReady = false;
    kxw::DDX_Text(dx, kIncrementEdit, m_nIncrement);
    m_bReady = ready;
}

// Counts the symbols of the current plan, not those of all checked plans; 0 without a sheet.
std::int64_t KxNumberSelDialog::SelectedSymbols() const
{
    return m_pSheet ? m_pSheet->GetSelectedCount(kDrawSymbol) : 0;
}

void KxNumberSelDialog::UpdateInfo()
{
    SetDlgItemText(kInfoLine, kxnumberseldialog::kCount.arg(SelectedSymbols()));
}

void KxNumberSelDialog::OnModeChanged()
{
    // Without a box or a selection in it the mode stays as it was.
    if (const auto* combo = GetDlgItemAs<kxw::ComboBox>(kModeCombo); combo && combo->GetCurSel() >= 0)
        m_nMode = combo->GetCurSel();
    const bool counting = m_nMode == 0;
    // The start and end labels are missing from both lists on purpose: they stay visible in either
    // mode, and UpdateNameLabels gives them new captions.
    for (int id : {kNewNameLabel, kIncrementLabel, kStartEdit, kIncrementEdit, kIncrementSpin, kEndEdit})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(counting ? kxm::SW_SHOWNORMAL : kxm::SW_HIDE);
    for (int id : {kMaskEdit, kMaskResult})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(counting ? kxm::SW_HIDE : kxm::SW_SHOWNORMAL);
    UpdateNameLabels();
}

void KxNumberSelDialog::GetFirstLastNames()
{
    // Walks the plans and keeps the first and the last non-empty symbol name in selection order.
    // Names P1, empty, P7 give P1 and P7; a single name is both first and last. With no name at
    // all both strings stay empty.
    m_strFirst.clear();
    m_strLast.clear();
    KxDrawSheet* current = m_pSheet;
    for (KxDrawSheet* sheet = GetNextSheet(true, false); sheet; sheet = GetNextSheet(false, false)) {
        // The count covers selected elements of all types, because the index passed to
        // GetSelectedElement runs over the same list. Other types are skipped inside the loop.
        const std::int64_t n = sheet->GetSelectedCount(nullptr, 0, 0);
        for (std::int64_t i = 0; i < n; ++i) {
            const tagDRAWDESC* e = sheet->GetSelectedElement(i);
            if (!e || e->nType != kDrawSymbol) continue;
            const QString name = KxSymbolRename::NameOf(e);
            if (name.isEmpty()) continue;
            if (m_strFirst.isEmpty()) m_strFirst = name;
            m_strLast = name;
        }
    }
    // The walk can leave another plan current, so the one the user had chosen is selected again.
    if (current && current != m_pSheet) SelectPlan(current);
}

void KxNumberSelDialog::UpdateNameLabels()
{
    if (!m_bReady) return;
    UpdateData(true);
    // Must precede the lines below: the captions show the names it finds, and OnMaskChanged uses
    // the first one as its sample.
    GetFirstLastNames();
    using namespace kxnumberseldialog;
    if (m_nMode == 0) {
        SetDlgItemText(kStartLabel, kFrom.arg(m_strFirst));
        SetDlgItemText(kEndLabel, kTo.arg(m_strLast));
        OnStartChanged();
        return;
    }
    SetDlgItemText(kStartLabel, kMaskLabel);
    SetDlgItemText(kEndLabel, kNameLabel.arg(m_strFirst));
    OnMaskChanged();
}

void KxNumberSelDialog::OnStartChanged()
{
    // The mode is checked too, since the start edit is hidden in mask mode and its preview is not
    // needed there.
    if (!m_bReady || m_nMode != 0) return;
    // Brings the typed increment into m_nIncrement before the last name is computed from it.
    UpdateData(true);
    const QString start = GetDlgItemText(kStartEdit);
    const std::int64_t n = SelectedSymbols();
    // With a single symbol the last name is the start name itself, so P1 shows P1. An empty start
    // gives an empty preview.
    const QString end = !start.isEmpty() && n > 1 ? KxSymbolNumbering::LastName(start, m_nIncrement, n) : start;
    SetDlgItemText(kEndEdit, end);
}

void KxNumberSelDialog::OnMaskChanged()
{
    if (!m_bReady) return;
    UpdateData(true);
    const QString mask = GetDlgItemText(kMaskEdit);
    // The result needs a valid mask and a sample name. While a mask is still being typed it may be
    // invalid, and the field is then cleared so that no outdated name remains.
    const bool shown = KxSymbolNumbering::IsValidMask(mask) && !m_strFirst.isEmpty();
    SetDlgItemText(kMaskResult, shown ? KxSymbolNumbering::MaskedName(mask, m_strFirst) : QString());
}

void KxNumberSelDialog::OnNumberPlanCheckChanged(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    OnPlanCheckChanged(wParam, lParam);
    // Checking or unchecking a plan changes which names are first and last, so they are collected
    // again after the base has updated the plan list.
    UpdateNameLabels();
}

void KxNumberSelDialog::OnNumberPlanSelChanged(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    OnPlanSelChanged(wParam, lParam);
    // Runs after the base call, as the count refers to the plan that is current then.
    UpdateInfo();
}

void KxNumberSelDialog::ChangeSheet(KxDrawSheet* sheet)
{
    KxDrawMultiDialog::ChangeSheet(sheet);
    UpdateInfo();
}

// Shows a message whose answer is not needed. The text goes in as an argument to a fixed format,
// so a percent sign in it is not read as a format code.
void KxNumberSelDialog::Ask(unsigned helpId, const QString& text)
{
    Feedback().Ask(KxSymbolElement::Module(), helpId, KxSymbolElement::kWarningPicture, 0, QStringLiteral("%s"), text);
}

bool KxNumberSelDialog::AcceptMask()
{
    const QString mask = GetDlgItemText(kMaskEdit);
    if (!KxSymbolNumbering::IsValidMask(mask)) {
        // The focus moves to the mask before the message appears, so the user is back in that
        // field when it closes.
        GotoCtrl(kMaskEdit);
        const std::int64_t answer =
            Feedback().Ask(KxSymbolElement::Module(), kxnumberseldialog::kBadMaskHelp, kxnumberseldialog::kMaskPicture,
                           0, QStringLiteral("%s"), kxnumberseldialog::kBadMask);
        if (answer != 1) return false;
    }
    // Replaced after the check has been passed; OnOK hands this member to the numbering, not the
    // text of the field.
    m_strMask = mask;
    return true;
}

bool KxNumberSelDialog::AcceptStart(std::int64_t count)
{
    using namespace kxnumberseldialog;
    // A start of blanks counts as missing, in line with OnOK, which trims the text as well.
    if (GetDlgItemText(kStartEdit).trimmed().isEmpty()) {
        GotoCtrl(kStartEdit);
        Ask(kNoStartHelp, kNoStart);
        return false;
    }
    // An increment of 0 gives equal names, which matters from two symbols on. With count 1 it
    // passes without a question; with count 5 the user is asked and the 5 appears in the text.
    if (m_nIncrement != 0 || count <= 1) return true;
    GotoCtrl(kIncrementEdit);
    return Feedback().Ask(KxSymbolElement::Module(), kZeroStepHelp, KxSymbolElement::kWarningPicture, 0,
                          QStringLiteral("%s"), kZeroStep.arg(count)) == 1;
}

void KxNumberSelDialog::OnOK()
{
    // Refreshes m_nIncrement; if the exchange fails, the dialog stays open and no plan is changed.
    if (!UpdateData(true)) return;
    const std::int64_t count = SelectedSymbols();
    // Both checks run before the first plan is touched, so a refusal leaves all names as they
    // were.
    if (m_nMode == 1 ? !AcceptMask() : !AcceptStart(count)) return;
    const QString start = GetDlgItemText(kStartEdit).trimmed();
    for (KxDrawSheet* sheet = GetNextSheet(true, true); sheet; sheet = GetNextSheet(false, true)) {
        // Each plan gets the same start name: with P1 and two plans, both calls receive P1, and
        // the count is not carried over from one plan to the next.
        if (m_nMode == 1)
            KxSymbolNumbering::NumberByMask(*sheet, m_strMask);
        else
            KxSymbolNumbering::NumberFrom(*sheet, start, m_nIncrement);
    }
    FinishDone();
}
