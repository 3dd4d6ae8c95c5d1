// KxPlanVarsDialog: template, the working copy, the list of fields, the location radios and the closing rules.

#include "plangen/ui/KxPlanVarsDialog.h"

#include "framework/ui/KxMiniDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "plangen/KxPlanVars.h"
#include "plangen/KxPlanVarsTexts.h"
#include "utilities/KxFeedback.h"

#include <QWidget>

KXW_REGISTER_RESOURCES(KxPlanVarsDialog)
{
    using namespace kxw::tpl;
    using D = KxPlanVarsDialog;
    using namespace kxplanvarstexts;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kListTitles, QStringLiteral("Feldfunktion|Wert                  "));
    // The empty first entry stands for the name column; only the value column has a title for
    // editing.
    r.AddString(module, kEditTitle, QStringLiteral("|Wert der Feldfunktion"));
    // The button labels follow the question, separated by bars. OnCancel depends on their order
    // when it evaluates the answer.
    r.AddString(module, kSaveQuestion,
                QString::fromUtf8("Die Feldfunktionen und ihre Werte wurden verändert.\n\nWollen sie die Änderungen "
                                  "speichern?|&Ja|&Nein|&Abbrechen"));
    r.AddString(module, kNewTitle, QStringLiteral("Neue Feldfunktion"));
    r.AddString(module, kValuePrompt, QString::fromUtf8("Wert für '%s'"));
    // There is no cancel button in the template, so closing the window is what leads to OnCancel
    // and its question.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Benutzerdefinierte Feldfunktionen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(250, 160)
                            .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                            .placeholder(D::kList, kxw::Kind::ListView)
                            .at(7, 7, 170, 146)
                            .group(12650, u"Speicherort")
                            .at(184, 7, 59, 52)
                            .radio(D::kLocalRadio, u"&Lokal", Group | TabStop)
                            .at(190, 19, 50, 10)
                            .radio(D::kRegionalRadio, u"&Regional")
                            .at(190, 31, 50, 10)
                            .radio(D::kGlobalRadio, u"&Global")
                            .at(190, 43, 50, 10)
                            .end()
                            .button(D::kNewButton, u"&Neu...")
                            .at(184, 67, 59, 14)
                            .button(D::kEditButton, u"&Bearbeiten...")
                            .at(184, 85, 59, 14)
                            .defButton(IDOK, u"OK")
                            .at(184, 139, 59, 14));
}

KXW_MAP(KxPlanVarsDialog, KxDialog)
    .onControlRange(kxm::BN_CLICKED, KxPlanVarsDialog::kLocalRadio, KxPlanVarsDialog::kGlobalRadio,
                    &KxPlanVarsDialog::OnLocation)
    .onCommand(KxPlanVarsDialog::kNewButton, &KxPlanVarsDialog::OnNew)
    .onCommand(KxPlanVarsDialog::kEditButton, &KxPlanVarsDialog::OnEditValue)
    .on(kxm::ListClick, &KxPlanVarsDialog::OnListClick)
    .on(kxm::ListChanged, &KxPlanVarsDialog::OnListChanged);

namespace kxplanvarsdialog
{
const QString kSection = QStringLiteral("PlanVarsDialog");
constexpr unsigned kTextSort = 1;

// A data set holds its value as an untyped pointer, which in this dialog is a QString. A null set
// and a set without a value both give null, so callers need a single test.
const QString* ValueOf(const KxDataSet* set)
{
    return set ? static_cast<const QString*>(set->GetData()) : nullptr;
}
} // namespace kxplanvarsdialog

// The dialog edits its own copy of the fields. The shared ones change only in OnOK, which is why
// closing with "Nein" needs no undo.
KxPlanVarsDialog::KxPlanVarsDialog(kxw::Wnd* parent, KxFeedback* feedback)
    : KxDialog(kTemplateId, parent)
    , m_pWorking(std::make_unique<KxPlanVars>(0))
    , m_pFeedback(feedback ? feedback : &KxFeedback::Default())
{
    if (KxPlanVars* shared = KxPlanVars::Shared(1)) m_pWorking->Copy(*shared);
    // Clears the mark after copying, so that from here on it stands for the user's changes alone;
    // OnOK and OnCancel decide by it.
    m_pWorking->SetModified(0);
    m_pWorking->SetFeedback(m_pFeedback);
}

KxPlanVarsDialog::~KxPlanVarsDialog() = default;

std::int64_t KxPlanVarsDialog::Run(kxw::Wnd* parent, KxFeedback* feedback)
{
    KxPlanVarsDialog dialog(parent, feedback);
    return dialog.DoModal();
}

bool KxPlanVarsDialog::OnInitDialog()
{
    // The present size is put into the members first and serves when no size has been stored.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, kxplanvarsdialog::kSection);
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    const int buttons = AddResizingBand(0);
    for (int id : {12650, kLocalRadio, kRegionalRadio, kGlobalRadio, kNewButton, kEditButton, int(IDOK)})
        AddResizingCtrl(buttons, id, 0);
    KxDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);
    MarkLocations();
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kList, this, nullptr)) {
        // Without its list the dialog is of no use, so it ends as cancelled before a handler can
        // reach the list.
        EndDialog(IDCANCEL);
        return false;
    }
    m_pList->SetTitle(kxw::LoadString(kxplanvarstexts::kListTitles), 1.0);
    m_pList->SetDisplayStyle(1);
    m_pList->EnableEdit(kxw::LoadString(kxplanvarstexts::kEditTitle), nullptr, 0, 0, 0);
    m_pList->SetSortModus(0, kxplanvarsdialog::kTextSort, 1);
    m_pList->SetSortModus(1, kxplanvarsdialog::kTextSort, 1);
    FillList();
    // From here on list messages are handled; until now m_bFilled kept them from acting on a
    // half-built list.
    m_bFilled = true;
    if (m_pList->GetItemCount() == 0) {
        for (int id : {kLocalRadio, kRegionalRadio, kGlobalRadio})
            if (kxw::Wnd* radio = GetDlgItem(id)) radio->EnableWindow(false);
    } else {
        // The key of a row is the address of its data set in the working copy, as FillList stores
        // it.
        SelectField(reinterpret_cast<KxDataSet*>(m_pList->GetKey(0)));
    }
    EnableEdit();
    return true;
}

// Adds to each radio's label whether its place can be written (" <->") or only read (" <--"), and
// hides those that cannot be read. As the marks are appended to the present text, this may run
// only once per opening; a second call would add them again.
void KxPlanVarsDialog::MarkLocations()
{
    for (int scope = 3; scope >= 1; --scope) {
        auto* radio = dynamic_cast<kxw::Button*>(GetDlgItem(RadioOf(scope)));
        if (!radio || !m_pWorking->IsDesiredScope(scope)) continue;
        if (!m_pWorking->CanReadFromScope(scope)) {
            radio->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        radio->SetWindowText(radio->GetWindowText() +
                             (m_pWorking->CanWriteToScope(scope) ? QStringLiteral(" <->") : QStringLiteral(" <--")));
        if (QWidget* widget = radio->GetWidget()) widget->setToolTip(m_pWorking->GetOriginText(scope));
    }
}

// Rebuilds the rows from the working copy and clears m_pCurrent, so callers have to select a field
// afterwards. The former m_bFilled is put back at the end, since the first call comes before the
// list is released for handling.
void KxPlanVarsDialog::FillList()
{
    const bool filled = m_bFilled;
    m_bFilled = false;
    m_pList->DeleteAllItems();
    int row = 0;
    // A first argument of 1 starts the walk over the data sets and 0 continues it; null ends it.
    for (KxDataSet* set = m_pWorking->GetNextDataSet(1, -1); set; set = m_pWorking->GetNextDataSet(0, -1)) {
        const QString* value = kxplanvarsdialog::ValueOf(set);
        m_pList->InsertItem(row++, kxw::Format(QStringLiteral("%s|%s"), set->GetName(), value ? *value : QString()),
                            reinterpret_cast<std::uint64_t>(set));
    }
    m_pCurrent = nullptr;
    m_bFilled = filled;
}

// Makes the field current and adjusts the list, the radios and the edit button to it. A null field
// or an empty list changes nothing.
void KxPlanVarsDialog::SelectField(KxDataSet* set)
{
    if (!set || m_pList->GetItemCount() == 0) return;
    // The list sorts its rows, so the row is looked up by key instead of being derived from the
    // order in the working copy.
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (m_pList->GetKey(row) != reinterpret_cast<std::uint64_t>(set)) continue;
        m_pList->SetCurSel(row);
        break;
    }
    m_pCurrent = set;
    CheckLocation(set->GetScope());
    // The mask has bit 1 << scope set for each place that holds the field: one kept in scopes 1
    // and 3 gives 2 + 8 = 10, which enables the first and third radio and disables the second.
    const int mask = m_pWorking->GetScopesOfKey(set->GetName());
    for (int scope = 1; scope <= 3; ++scope) {
        kxw::Wnd* radio = GetDlgItem(RadioOf(scope));
        if (radio && m_pWorking->IsDesiredScope(scope) && m_pWorking->CanReadFromScope(scope))
            radio->EnableWindow((mask & (1 << scope)) != 0);
    }
    EnableEdit();
}

// For use after changes that may have removed the field: if the name is no longer found, the first
// row is taken instead.
void KxPlanVarsDialog::SelectFieldNamed(const QString& name)
{
    KxDataSet* set = m_pWorking->GetDataSet(name, -1);
    if (!set && m_pList->GetItemCount() > 0) set = reinterpret_cast<KxDataSet*>(m_pList->GetKey(0));
    SelectField(set);
}

void KxPlanVarsDialog::EnableEdit()
{
    if (kxw::Wnd* button = GetDlgItem(kEditButton)) button->EnableWindow(m_pCurrent != nullptr);
}

void KxPlanVarsDialog::CheckLocation(int scope)
{
    for (int s = 1; s <= 3; ++s)
        if (auto* radio = dynamic_cast<kxw::Button*>(GetDlgItem(RadioOf(s)))) radio->SetCheck(s == scope ? 1 : 0);
}

// With no radio checked the answer is 3, so OnNew gets a usable place even before there is a
// field.
int KxPlanVarsDialog::CheckedScope() const
{
    for (int scope = 1; scope <= 3; ++scope) {
        auto* radio = dynamic_cast<kxw::Button*>(GetDlgItem(RadioOf(scope)));
        if (radio && radio->GetCheck()) return scope;
    }
    return 3;
}

// Gives the scope of the radio under a point in screen coordinates, or 0 if there is none. Hidden
// and disabled radios do not count, so places that cannot be read or do not hold the current field
// are left out.
int KxPlanVarsDialog::LocationAt(const QPoint& global) const
{
    for (int scope = 1; scope <= 3; ++scope) {
        kxw::Wnd* radio = GetDlgItem(RadioOf(scope));
        QWidget* widget = radio ? radio->GetWidget() : nullptr;
        if (widget && widget->isVisible() && widget->isEnabled() && widget->rect().contains(widget->mapFromGlobal(global)))
            return scope;
    }
    return 0;
}

kxw::LRESULT KxPlanVarsDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (!m_bFilled || click.row < 0 || click.row >= m_pList->GetItemCount()) return 0;
    SelectField(reinterpret_cast<KxDataSet*>(m_pList->GetKey(click.row)));
    return 0;
}

// Takes over a value edited directly in the list into the current data set.
kxw::LRESULT KxPlanVarsDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_bFilled || !m_pCurrent) return 0;
    const int row = m_pList->GetCurSel();
    if (row < 0) return 0;
    auto* value = static_cast<QString*>(m_pCurrent->GetData());
    const QString edited = m_pList->GetItemText(row, 1);
    // The message also comes without a change of the value; comparing first keeps the working copy
    // from being marked as modified for nothing.
    if (!value || *value == edited) return 0;
    *value = edited;
    m_pWorking->SetModified(1);
    return 0;
}

void KxPlanVarsDialog::OnNew()
{
    // A new field is proposed for the place of the current one, or else for the checked place.
    const int scope = m_pCurrent ? m_pCurrent->GetScope() : CheckedScope();
    std::unique_ptr<KxDataSet> set =
        m_pWorking->QueryNewDataSet(kxw::LoadString(kxplanvarstexts::kNewTitle), QString(), scope, nullptr, nullptr, this);
    if (!set) return;
    const QString name = set->GetName();
    set->SetData(new QString());
    set->SetVisible(1);
    if (!m_pWorking->AddDataSet(set.get())) {
        // The set was not taken over, and its value is an untyped pointer that has to be deleted
        // as a QString here.
        delete static_cast<QString*>(set->GetData());
        return;
    }
    m_pWorking->SetModified(1);
    FillList();
    // The local set is destroyed at the end of this method, so the entry of the working copy is
    // looked up by name and place; its address is also what the list keys hold.
    SelectField(m_pWorking->GetDataSet(name, set->GetScope()));
    // Goes straight on to the value. Cancelling that box keeps the new field with an empty value.
    OnEditValue();
}

// Asks for the value in a small box over the middle of the dialog. Cancelling or confirming the
// same text leaves the working copy unmarked.
void KxPlanVarsDialog::OnEditValue()
{
    if (!m_pCurrent) return;
    auto* value = static_cast<QString*>(m_pCurrent->GetData());
    if (!value) return;
    const QRect frame = GetWindowRect();
    KxMiniDialog box(frame.center() - QPoint(150, 20),
                     kxw::Format(kxw::LoadString(kxplanvarstexts::kValuePrompt), m_pCurrent->GetName()), *value, this);
    if (box.DoModal() != IDOK || box.GetText() == *value) return;
    *value = box.GetText();
    m_pWorking->SetModified(1);
    // Name and scope are fetched before FillList, which clears m_pCurrent.
    const QString name = m_pCurrent->GetName();
    const int scope = m_pCurrent->GetScope();
    FillList();
    SelectField(m_pWorking->GetDataSet(name, scope));
}

// Switches the current field to its entry in another place. Both entries remain in the working
// copy; what changes is which one is visible, and with it the value in the list.
void KxPlanVarsDialog::OnLocation(unsigned)
{
    if (!m_pCurrent) return;
    const int scope = CheckedScope();
    if (scope == m_pCurrent->GetScope()) return;
    KxDataSet* chosen = m_pWorking->GetDataSet(m_pCurrent->GetName(), scope);
    if (!chosen) return;
    m_pCurrent->SetVisible(0);
    chosen->SetVisible(1);
    // The choice of place counts as a change, so it is saved on OK and asked about on closing.
    m_pWorking->SetModified(1);
    FillList();
    SelectField(chosen);
}

// Handles a right click on a location radio, which edits the current field's entry at that place.
// Other messages go on to the base class.
bool KxPlanVarsDialog::PreTranslateMessage(kxw::Msg& msg)
{
    if (msg.message != kxm::WM_RBUTTONDOWN || !m_pCurrent || msg.time == m_lastPressTime)
        return KxDialog::PreTranslateMessage(msg);
    const int scope = LocationAt(msg.pt);
    if (scope == 0) return KxDialog::PreTranslateMessage(msg);
    // The time is noted before the edit starts, so that the same press, should it come through
    // here again, is not handled twice.
    m_lastPressTime = msg.time;
    // Copied because the edit may change the data sets, and m_pCurrent need not be valid
    // afterwards.
    const QString name = m_pCurrent->GetName();
    // The press counts as handled even if nothing was edited, so it is not passed on.
    if (!m_pWorking->EditLocation(name, scope, msg.pt, this)) return true;
    FillList();
    SelectFieldNamed(name);
    return true;
}

// Runs on both ways out, so the size is kept even when the changes are discarded.
void KxPlanVarsDialog::KeepSize()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
}

void KxPlanVarsDialog::OnOK()
{
    if (m_pWorking->GetModified()) {
        KxPlanVars* shared = KxPlanVars::Shared(1);
        // The shared fields are emptied first, so that those no longer in the working copy do not
        // survive the copying.
        shared->RemoveAll(1);
        shared->Copy(*m_pWorking);
        shared->SetFeedback(m_pFeedback);
        const int saved = shared->SaveData();
        // The feedback was only lent for the saving; the shared fields outlast this dialog and
        // must not go on pointing to it.
        shared->SetFeedback(nullptr);
        // If saving fails the dialog stays open. The working copy is still marked as modified, so
        // another OK tries again and closing asks again.
        if (!saved) return;
        m_pWorking->SetModified(0);
    }
    KeepSize();
    EndDialog(IDOK);
}

void KxPlanVarsDialog::OnCancel()
{
    if (m_pWorking->GetModified()) {
        // "Ja" keeps the changes as OK does, so that they are the application's fields at once; "Abbrechen" (or
        // a box that could not be shown) keeps the dialog open.
        const std::int64_t answer = m_pFeedback->Ask(QString::fromLatin1(kxplanvarstexts::kModule), kTemplateId, 0,
                                                     0, kxplanvarstexts::kSaveQuestion);
        if (answer == 1) {
            // OnOK closes the dialog itself, with IDOK, or leaves it open if saving fails; in
            // neither case may the code below run.
            OnOK();
            return;
        }
        // -2 is the answer "Nein", which goes on to close without saving.
        if (answer != -2) return;
    }
    KeepSize();
    EndDialog(IDCANCEL);
}
