/*
 * Lets the user load a standard cross section from a catalogue or store one in it, with one dialog
 * class for both tasks. Load and Save are registered as the entry points, and the constructor used
 * sets m_saving, which decides the list's scope, the radio buttons and what OK does. The catalogue
 * holds the data sets; m_pSelected (the one previewed) and m_pStore (the one being saved) merely
 * point into it and are looked up again with FindDataSet before most uses. List clicks, scope
 * buttons and the location menu all end in SelectionChanged, which brings the buttons and the
 * preview into line.
 */
#include "profile/ui/KxProfileCatDialog.h"

#include "api/KxProfile.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfileCat.h"
#include "profile/KxProfileCatChoice.h"
#include "profile/KxProfileCatPreview.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace kxprofilecatdialog
{
const QString kSection = QStringLiteral("KxProfileCatDialog");
constexpr unsigned kLoadCaption = 17850;
constexpr unsigned kSaveCaption = 17851;
constexpr unsigned kListTitle = 17852;
constexpr unsigned kLoadLabel = 17855;
constexpr unsigned kSaveLabel = 17856;
constexpr unsigned kPicture = 1090;
/// The least client size (dialog units): the template's.
constexpr int kMinWidth = 229;
constexpr int kMinHeight = 172;

// Returns null when the dialog is cancelled; otherwise the caller owns the profile.
std::unique_ptr<KxProfile> Load(const QString& name, kxw::Wnd* parent)
{
    KxProfileCatDialog dialog(parent, name);
    if (dialog.DoModal() != IDOK) return nullptr;
    return dialog.TakeSelectedProfile();
}

// The profile passes to the dialog for good: the caller does not get it back on Cancel or when
// saving fails.
bool Save(std::unique_ptr<KxProfile> profile, kxw::Wnd* parent)
{
    KxProfileCatDialog dialog(parent, std::move(profile));
    return dialog.DoModal() == IDOK;
}
} // namespace kxprofilecatdialog

KXW_REGISTER_RESOURCES(KxProfileCatDialog)
{
    using namespace kxw::tpl;
    using D = KxProfileCatDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Regelprofil laden");
    d.font(u"Microsoft Sans Serif", 8).size(229, 172);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 105, 100);
    // Stays hidden and only reserves the place: PreviewRect reads its rectangle and PaintPreview
    // draws there.
    d.label(D::kPreview, u"", Hidden).at(117, 7, 105, 100);
    d.label(D::kLabel, u"Ausgewählt:").at(7, 114, 60, 10);
    d.edit(D::kName, u"", TabStop).at(70, 112, 152, 12);
    d.group(D::kGroup, u"Speicherort").at(7, 128, 166, 36);
    // The buttons must stay in the order local, regional, global: DDX_Radio counts from kLocal,
    // and m_scopeIndex is 3 - scope, so 0 is local (scope 3) and 2 is global (scope 1).
    d.radio(D::kLocal, u"&Lokal", Group | TabStop).at(13, 143, 48, 10);
    d.radio(D::kRegional, u"&Regional").at(63, 143, 56, 10);
    d.radio(D::kGlobal, u"&Global").at(121, 143, 50, 10);
    d.end();
    d.defButton(IDOK, u"OK").at(177, 150, 45, 14);
    r.AddDialog(module, d);
    r.AddString(module, kxprofilecatdialog::kLoadCaption, QStringLiteral("Regelprofil laden"));
    r.AddString(module, kxprofilecatdialog::kSaveCaption, QStringLiteral("Regelprofil speichern"));
    r.AddString(module, kxprofilecatdialog::kListTitle, QStringLiteral("Profile"));
    r.AddString(module, D::kNoNameText, QStringLiteral("Das zu speichernde Regelprofil hat noch keinen Namen."));
    r.AddString(module, D::kLostText,
                QStringLiteral("Das zu speichernde Regelprofil ist nicht mehr vorhanden. Die restlichen Regelprofile "
                               "werden gespeichert."));
    r.AddString(module, kxprofilecatdialog::kLoadLabel, QStringLiteral("Ausgewählt:"));
    r.AddString(module, kxprofilecatdialog::kSaveLabel, QStringLiteral("Speichern unter:"));
    KxProfileCatChoice::SetDialogs(&kxprofilecatdialog::Load, &kxprofilecatdialog::Save);
}

KXW_MAP(KxProfileCatDialog, KxDialog)
    .on(kxm::ListClick, &KxProfileCatDialog::OnListClick)
    .onControl(kxm::BN_CLICKED, KxProfileCatDialog::kGlobal, &KxProfileCatDialog::OnGlobal)
    .onControl(kxm::BN_CLICKED, KxProfileCatDialog::kRegional, &KxProfileCatDialog::OnRegional)
    .onControl(kxm::BN_CLICKED, KxProfileCatDialog::kLocal, &KxProfileCatDialog::OnLocal);

// An empty name leaves nothing preselected.
KxProfileCatDialog::KxProfileCatDialog(kxw::Wnd* parent, const QString& name) : KxDialog(kTemplateId, parent)
{
    m_pCat = std::make_unique<KxProfileCat>(m_pFeedback);
    if (!name.isEmpty()) m_pSelected = m_pCat->GetDataSet(name, -1);
}

KxProfileCatDialog::KxProfileCatDialog(kxw::Wnd* parent, std::unique_ptr<KxProfile> profile)
    : KxDialog(kTemplateId, parent), m_saving(true), m_pToSave(std::move(profile))
{
    m_pCat = std::make_unique<KxProfileCat>(m_pFeedback);
}

KxProfileCatDialog::~KxProfileCatDialog()
{
    // The row keys are addresses of data sets in the catalogue, so the rows go while the catalogue
    // still exists.
    if (m_pList) m_pList->DeleteAllItems();
    m_pCat->SetFeedback(nullptr);
}

void KxProfileCatDialog::SetFeedback(KxFeedback* feedback)
{
    // Null falls back to the dialog's own feedback, so m_pFeedback can be used without a check
    // after this call.
    m_pFeedback = feedback ? feedback : &m_ownFeedback;
    m_pCat->SetFeedback(m_pFeedback);
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxProfileCatDialog::OnInitDialog()
{
    using namespace kxprofilecatdialog;
    // Must come first: it also runs the base OnInitDialog, which the steps below need before they
    // touch the controls.
    InitSize();
    if (!m_saving) {
        if (auto* edit = GetDlgItemAs<kxw::Edit>(kName)) edit->SetReadOnly(true);
    }
    InitList();
    // All three start disabled; MarkRadios and EnableRadios later enable those that can be used,
    // so a scope the catalogue does not want stays disabled.
    for (const int id : {kGlobal, kRegional, kLocal}) {
        if (kxw::Wnd* radio = GetDlgItem(id)) radio->EnableWindow(false);
    }
    // Has to precede FillList, which would otherwise find m_pStore empty and look for a data set
    // by the typed name.
    if (m_saving) AddProfileToStore();
    const int scope = m_pCat->GetDefaultScope(1);
    CheckScope(scope);
    MarkRadios();
    SetWindowText(
        kxw::ResourceRegistry::Instance().FindString(m_saving ? kSaveCaption : kLoadCaption).value_or(QString()));
    SetTextOf(kLabel, m_saving ? kSaveLabel : kLoadLabel);
    m_pEvents = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { PaintPreview(painter); }, false);
    FillList(m_saving ? scope : -1);
    if (!m_saving) return true;
    GotoDlgCtrl(GetDlgItem(kName));
    // False tells the dialog manager that the focus has already been set, here to the name field.
    return false;
}

void KxProfileCatDialog::InitSize()
{
    using namespace kxprofilecatdialog;
    const QSize initial = GetDialogSizeForSave();
    // The members get the current size first, so they hold a usable value before the INI calls
    // receive their addresses.
    m_width = initial.width();
    m_height = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(1, kSection);
    const int top = AddResizingBand(2);
    AddResizingCtrl(top, kList, 2);
    AddResizingCtrl(top, kPreview, 0);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, kLabel, 0);
    AddResizingCtrl(bottom, kName, 2);
    for (const int id : {kGroup, kLocal, kRegional, kGlobal, int(IDOK)})
        AddResizingCtrl(bottom, unsigned(id), 0);
    KxDialog::OnInitDialog();
    // The least size is in dialog units and depends on the font, so it is converted to pixels
    // before the comparison. If it comes to 401 x 301, a stored 380 x 500 opens as 401 x 500.
    const QSize least = MapDialogRect(QRect(0, 0, kMinWidth, kMinHeight)).size();
    SetSize(std::max(m_width, least.width()), std::max(m_height, least.height()));
}

void KxProfileCatDialog::InitList()
{
    m_pList = std::make_unique<KxListCtrl>();
    // When the list cannot be created, m_pList goes back to null; the methods that use it test for
    // that, and the dialog runs without rows.
    if (!m_pList->Create(unsigned(kList), this, nullptr)) {
        m_pList.reset();
        return;
    }
    m_pList->SetTitle(kxprofilecatdialog::kListTitle, 1.0);
    m_pList->SetSortModus(0, 2, 1);
    m_pList->ShowTooltips(nullptr, 1);
}

// Appends the access mark to the button's present text, so it may run only once per dialog. A
// scope that cannot be read loses its button; " <->" marks one that can also be written, " <--"
// one that can only be read.
void KxProfileCatDialog::MarkRadios()
{
    for (int scope = 1; scope <= 3; ++scope) {
        kxw::Wnd* radio = GetDlgItem(kScopeBase + scope);
        if (!radio || !m_pCat->IsDesiredScope(scope)) continue;
        if (!m_pCat->CanReadFromScope(scope)) {
            radio->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        radio->SetWindowText(radio->GetWindowText() +
                             (m_pCat->CanWriteToScope(scope) ? QStringLiteral(" <->") : QStringLiteral(" <--")));
        // While loading, the buttons wait for SelectionChanged, as their state depends on the
        // selected data set.
        if (m_saving) radio->EnableWindow(true);
        if (QWidget* widget = radio->GetWidget()) widget->setToolTip(m_pCat->GetOriginText(scope, -1));
    }
}

void KxProfileCatDialog::AddProfileToStore()
{
    // The profile is kept without a name, so that the user must give one (and an unnamed data set is no row).
    const int scope = m_pCat->GetDefaultScope(1);
    if (!m_pToSave || !m_pCat->AddDataSet(QString(), scope, m_pToSave.get(), 1)) return;
    // The catalogue owns the profile only once AddDataSet has succeeded; releasing it earlier
    // would leak it on failure.
    m_pToSave.release();
    m_pStore = m_pSelected = m_pCat->GetDataSet(QString(), scope);
}

// ---- The list, the selection and the scopes ---------------------------------------------------------------------

KxDataSet* KxProfileCatDialog::SetOfRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return nullptr;
    // The key is only an address to search for and is not cast back and used directly, as the data
    // set may have gone since the row was made.
    return m_pCat->FindDataSet(reinterpret_cast<const void*>(static_cast<quintptr>(m_pList->GetKey(row))));
}

void KxProfileCatDialog::FillList(int scope)
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    const QString name = GetTextOf(kName);
    const KxProfile* selected = KxProfileCat::ProfileOf(m_pCat->FindDataSet(m_pSelected));
    int remembered = -1;
    for (KxDataSet* set = m_pCat->GetNextDataSet(1, scope); set; set = m_pCat->GetNextDataSet(0, scope)) {
        // Once the location menu has cleared m_pStore, the first data set bearing the typed name
        // takes its place. This stands before the test for unnamed sets, so it sees those too.
        if (m_saving && !m_pStore && m_pCat->CompareKeys(set->GetName(), name) == 0) m_pStore = set;
        if (StrLen(set->GetName()) == 0) continue;
        const auto key = static_cast<std::uint64_t>(reinterpret_cast<quintptr>(set));
        const int row = m_pList->InsertItem(m_pList->GetItemCount(), set->GetName(), key);
        const KxProfile* profile = KxProfileCat::ProfileOf(set);
        // Compares content, not addresses, so the same profile is found again in another scope;
        // the first match wins.
        if (remembered < 0 && selected && profile && profile->IsEqual(selected)) remembered = row;
    }
    if (remembered >= 0) m_pList->SetCurSel(remembered);
    // Called even when no row was selected, so that the buttons and the preview still follow the
    // new list.
    SelectionChanged();
}

void KxProfileCatDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    SelectionChanged();
}

void KxProfileCatDialog::SelectionChanged()
{
    KxDataSet* row = SetOfRow(m_pList ? m_pList->GetCurSel() : -1);
    // A selected row wins; without one the former selection stays as long as the catalogue still
    // finds it.
    m_pSelected = row ? row : m_pCat->FindDataSet(m_pSelected);
    // While saving, the scope chosen for the profile stays until a row shows another.
    if (m_pSelected && (row || !m_saving)) CheckScope(m_pSelected->GetScope());
    if (m_saving) {
        // Saving may go to the catalogue's scopes in general, loading only to those that hold the
        // selected name.
        EnableRadios(m_pCat->GetScopes());
    } else {
        EnableRadios(m_pSelected ? m_pCat->GetScopesOfKey(m_pSelected->GetName()) : 0);
        if (const KxProfile* profile = KxProfileCat::ProfileOf(m_pSelected)) SetTextOf(kName, profile->GetAxisName());
    }
    Invalidate();
}

// Bit number scope of the mask stands for that scope: mask 10 (binary 1010) enables 1 and 3,
// global and local, and disables 2. A mask of 0 disables all readable ones.
void KxProfileCatDialog::EnableRadios(int mask)
{
    for (int scope = 1; scope <= 3; ++scope) {
        kxw::Wnd* radio = GetDlgItem(kScopeBase + scope);
        if (radio && m_pCat->IsDesiredScope(scope) && m_pCat->CanReadFromScope(scope))
            radio->EnableWindow((mask & (1 << scope)) != 0);
    }
}

void KxProfileCatDialog::CheckScope(int scope)
{
    // A scope outside 1 to 3 has no button, so the earlier choice stays.
    if (scope < 1 || scope > 3) return;
    m_scopeIndex = 3 - scope;
    CheckRadioButton(kGlobal, kLocal, kScopeBase + scope);
}

void KxProfileCatDialog::OnGlobal()
{
    ScopeClicked(1);
}

void KxProfileCatDialog::OnRegional()
{
    ScopeClicked(2);
}

void KxProfileCatDialog::OnLocal()
{
    ScopeClicked(3);
}

void KxProfileCatDialog::ScopeClicked(int scope)
{
    m_scopeIndex = 3 - scope;
    m_pSelected = m_pCat->FindDataSet(m_pSelected);
    // The profile being saved is left where it is, since its scope is applied only in SaveChosen.
    // For another data set the one of the same name in the clicked scope takes over, and if
    // Activate returns none the selection stays.
    if (m_pSelected && m_pSelected != m_pStore && m_pSelected->GetScope() != scope) {
        if (KxDataSet* other = m_pCat->Activate(m_pSelected->GetName(), scope)) m_pSelected = other;
    }
    FillList(m_saving ? scope : -1);
}

// Takes a screen position and returns 0 when it hits no button; hidden and disabled buttons do not
// count.
int KxProfileCatDialog::ScopeAt(const QPoint& global) const
{
    for (int scope = 1; scope <= 3; ++scope) {
        const kxw::Wnd* radio = GetDlgItem(kScopeBase + scope);
        QWidget* widget = radio ? radio->GetWidget() : nullptr;
        if (widget && widget->isVisible() && widget->isEnabled() &&
            widget->rect().contains(widget->mapFromGlobal(global)))
            return scope;
    }
    return 0;
}

bool KxProfileCatDialog::PreTranslateMessage(kxw::Msg& msg)
{
    // A press with the time of the one last handled goes straight to the base, so one click does
    // not open the menu twice.
    if (msg.message != kxm::WM_RBUTTONDOWN || msg.time == m_lastPress) return KxDialog::PreTranslateMessage(msg);
    m_pSelected = m_pCat->FindDataSet(m_pSelected);
    const int scope = m_pSelected ? ScopeAt(msg.pt) : 0;
    if (scope == 0) return KxDialog::PreTranslateMessage(msg);
    m_lastPress = msg.time;
    if (m_saving && m_pSelected == m_pStore) {
        // The profile being saved goes through the menu under the name typed for it.
        const QString typed = GetTextOf(kName);
        // The scope is read before renaming, because the data set is then looked up anew by name
        // and scope.
        const int from = m_pStore->GetScope();
        if (!m_pCat->RenameDataSet(m_pStore, typed)) return true;
        m_pStore = m_pSelected = m_pCat->GetDataSet(typed, from);
    }
    const QString name = m_pSelected->GetName();
    if (!m_pCat->EditLocation(name, scope, msg.pt, this)) return true;
    m_pSelected = m_pCat->GetDataSet(name, -1);
    // EditLocation may have changed the data sets, so the pointer is dropped; while saving,
    // FillList sets it again by the typed name.
    m_pStore = nullptr;
    FillList(-1);
    return true;
}

// ---- OK ---------------------------------------------------------------------------------------------------------

void KxProfileCatDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kName, m_name);
    kxw::DDX_Radio(dx, kLocal, m_scopeIndex);
}

void KxProfileCatDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // On failure the dialog stays open and the settings are not written.
    if (!(m_saving ? SaveChosen() : LoadChosen())) return;
    SaveSettings();
    EndDialog(IDOK);
}

bool KxProfileCatDialog::SaveChosen()
{
    m_pStore = m_pCat->FindDataSet(m_pStore);
    if (m_pStore) {
        if (StrLen(m_name) == 0) {
            m_pFeedback->Ask(KxProfileCat::Module(), kTemplateId, kxprofilecatdialog::kPicture, 0, kNoNameText);
            GotoDlgCtrl(GetDlgItem(kName));
            return false;
        }
        // Turns the button index back into a scope: 0 becomes 3, local, and 2 becomes 1, global.
        // The data set returned replaces the old pointer.
        KxDataSet* stored = m_pCat->StoreProfile(m_pStore, m_name, 3 - m_scopeIndex);
        if (!stored) return false;
        if (KxProfile* profile = KxProfileCat::ProfileOf(stored)) profile->Invalidate(&m_name);
        m_pStore = m_pSelected = stored;
    } else {
        // A lost profile does not end the save: the user is told, and the rest of the catalogue is
        // still written below.
        m_pFeedback->Ask(KxProfileCat::Module(), kTemplateId, kxprofilecatdialog::kPicture, 0, kLostText);
    }
    return m_pCat->SaveData() != 0;
}

bool KxProfileCatDialog::LoadChosen()
{
    KxDataSet* set = SetOfRow(m_pList ? m_pList->GetCurSel() : -1);
    // Without a selected row OK does nothing and the dialog stays open.
    if (!set) return false;
    m_pSelected = set;
    if (m_pCat->SaveModified() == -3) return false;
    // The result is a copy, because the data sets belong to the catalogue, which ends with the
    // dialog. The lookup is repeated since SaveModified ran in between.
    m_pResult = KxProfileCat::CopyProfile(m_pCat->FindDataSet(m_pSelected));
    return true;
}

void KxProfileCatDialog::SaveSettings()
{
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
}

// ---- Preview ----------------------------------------------------------------------------------------------------

QRect KxProfileCatDialog::PreviewRect() const
{
    const kxw::Wnd* preview = GetDlgItem(kPreview);
    return preview ? ScreenToClient(preview->GetWindowRect()) : QRect();
}

void KxProfileCatDialog::PaintPreview(QPainter& painter)
{
    const QRect area = PreviewRect();
    if (area.isEmpty()) return;
    // Looks the selection up at each paint, so a data set that has gone reaches the preview as no
    // profile and not as a stale pointer.
    KxProfileCatPreview::Paint(painter, area, KxProfileCat::ProfileOf(m_pCat->FindDataSet(m_pSelected)), m_saving);
}
