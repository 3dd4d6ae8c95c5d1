// KxUserFormatDialog: the list of the user column and geographic formats and their scopes.

#include "stdfile/ui/KxUserFormatDialog.h"

#include "app/KxCoreServices.h"
#include "files/KxCfgSection.h"
#include "files/KxConfigData.h"
#include "files/KxData.h"
#include "files/KxPersistence.h"
#include "files/ui/KxFileDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxWaitCursor.h"
#include "stdfile/KxStdType.h"
#include "stdfile/KxUniCorFile.h"
#include "stdfile/KxUniCorFormat.h"
#include "stdfile/KxUniGeoFile.h"
#include "stdfile/ui/KxUniCorDialog.h"
#include "stdfile/ui/KxUniGeoDialog.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

#include <QWidget>
#include <cstdlib>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
// Shows the user formats of one list entry at a time and lets the user add, edit and re-scope
// them. The constructor opens two collections, and m_pCurrent points to the one that belongs to
// the entry; a change of entry switches that pointer and refills the list. FillList rebuilds
// m_rows together with the list control and ends in OnSelection, which sets m_pDataSet, the scope
// radios and the edit button. OnNew, OnEdit and OnScope work on the open collections, and Save is
// called in OnOK.
constexpr unsigned kUserFmtEntries = 7251, kUserFmtColumnTitle = 7253, kUserFmtPointsTitle = 7254,
                   kUserFmtPointsOnly = 7257, kUserFmtWithLines = 7258, kUserFmtGeographic = 7259,
                   kUserFmtGeocentric = 7260;
// Index of the sections that hold user formats: OnNew and OnEdit give it to the sections they
// create, and FillList skips sections with another index.
constexpr int kUserFmtCollectionIndex = 9999;
constexpr int kUserFmtUserScope = 2;
// Scopes run from 0 to 3 and serve both as table index and as bit number in the mask of
// GetScopesOfKey.
constexpr int kUserFmtScopes = 4;
const QString kUserFmtColumns = QStringLiteral("UserCorFile");
const QString kUserFmtGeo = QStringLiteral("UserGeoFile");

/// The radio of a scope (radio index = 3 - scope).
int UserFmtRadioOfScope(int scope)
{
    // Ordered by scope, so scope 2 gives kUserId; the argument must lie between 0 and 3.
    static const int kRadios[] = {KxUserFormatDialog::kGlobalId, KxUserFormatDialog::kRegionalId,
                                  KxUserFormatDialog::kUserId, KxUserFormatDialog::kLocalId};
    return kRadios[scope];
}
} // namespace

KXW_REGISTER_RESOURCES(KxUserFormatDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The order of the radios carries meaning: DDX_Radio counts from the one with the Group style,
    // so Lokal, User, Regional and Global get the indexes 0, 1, 2 and 3. The conversion 3 - scope
    // used in OnSelection and OnScope holds only as long as this order stays.
    r.AddDialog(module, Dlg(7250, u"Benutzerdefinierte Formate")
                            .font(u"Microsoft Sans Serif", 8)
                            .dropList(7256)
                            .placeholder(7257, Kind::ListView)
                            .label(7290, u"")
                            .group(7251, u"Verwendung")
                            .radio(7255, u"&Lokal", Group | TabStop)
                            .radio(7254, u"Kx&User.INI")
                            .radio(7253, u"&Regional")
                            .radio(7252, u"&Global")
                            .end()
                            .button(7258, u"&Neu...")
                            .button(7259, u"&Bearbeiten...")
                            .defButton(IDOK, u"OK")
                            .button(IDCANCEL, u"Abbrechen"));
    // The parts stand in the order of the Entry values, because the selected position of the drop
    // list becomes m_nEntry. The sample titles below follow the same order.
    r.AddString(module, kUserFmtEntries,
                QStringLiteral("Formate für Punktdateien|Formate für Liniendateien|Globale Koordinaten (XYZ / LBh)"));
    // String numbers and control numbers are looked up separately: 7253 is the column title here
    // and the radio Regional in the template.
    r.AddString(module, kUserFmtColumnTitle, QStringLiteral("Formatbezeichnung"));
    r.AddString(module, kUserFmtPointsTitle,
                QStringLiteral("Beispieldatei (Punkte)|Beispieldatei (Punkte + Linien)|Beispieldatei (XYZ / LBh)"));
    r.AddString(module, kUserFmtPointsOnly, QStringLiteral("Format nur für Punkte"));
    r.AddString(module, kUserFmtWithLines, QStringLiteral("Format für Punkte und Linien"));
    r.AddString(module, kUserFmtGeographic, QStringLiteral("Format für geographische Länge und Breite"));
    r.AddString(module, kUserFmtGeocentric, QStringLiteral("Format für geozentrische XYZ-Koordinaten"));
}

// Without a persistence service both collections stay null, and so does m_pCurrent later on; the
// methods that use it check for that, and the list stays empty.
KxUserFormatDialog::KxUserFormatDialog(int listEntry, const QString* descriptor, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_nEntry(listEntry)
{
    if (descriptor) m_strNameToSelect = StrPart(*descriptor, 0, KxUniCorFormat::kField);
    WaitCursor wait;
    if (KxPersistence* persist = KxServices::Get().GetPersist()) {
        m_pColumns = persist->CreateCollection(kUserFmtColumns);
        m_pGeographic = persist->CreateCollection(kUserFmtGeo);
    }
}

// The list window is destroyed while the dialog object is still whole; the unique_ptr frees the
// list object only after this body.
KxUserFormatDialog::~KxUserFormatDialog()
{
    if (m_pList) m_pList->DestroyWindow();
}

// Gives an empty string for a null set, a set without data and a section without lines, so callers
// can split the result without checks. The cast relies on the collections holding KxCfgSection
// objects, as OnNew and OnEdit store them.
QString KxUserFormatDialog::DescriptorOf(const KxDataSet* set)
{
    const auto* section = set ? static_cast<const KxCfgSection*>(set->GetData()) : nullptr;
    return section && section->GetLineCount() > 0 ? section->GetLineText(0) : QString();
}

QStringList KxUserFormatDialog::GetRowNames() const
{
    QStringList names;
    for (const KxDataSet* set : m_rows)
        names << set->GetName();
    return names;
}

// The order matters: m_pCurrent has to be set before the captions are built, and FillList comes
// last because it needs the list control and the radios.
bool KxUserFormatDialog::OnInitDialog()
{
    m_nRadio = 2;
    // The size from the template is the default; the stored values registered under WIDTH and
    // HEIGHT may replace it when the section is loaded.
    m_nWidth = GetWidget()->width();
    m_nHeight = GetWidget()->height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, QStringLiteral("UserFormatDialog"));
    if (auto* entries = dynamic_cast<ComboBox*>(GetDlgItem(kEntryId)))
        for (const QString& text : StringTable::Load(kUserFmtEntries).split(u'|'))
            entries->AddString(text);
    m_pCurrent = m_nEntry == kGeoFormats ? m_pGeographic.get() : m_pColumns.get();
    ShowScopeCaptions();
    const bool result = KxDialog::OnInitDialog();
    if (auto* entries = dynamic_cast<ComboBox*>(GetDlgItem(kEntryId))) entries->SetCurSel(m_nEntry);
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(unsigned(kListId), this, nullptr)) {
        m_pList->SetTitle(StringTable::Load(kUserFmtColumnTitle), 1);
        m_pList->SetSortModus(0, 2, 1);
    }
    if (m_nWidth > 0 && m_nHeight > 0) GetWidget()->resize(m_nWidth, m_nHeight);
    FillList(m_strNameToSelect);
    return result;
}

void KxUserFormatDialog::DoDataExchange(DataExchange& dx)
{
    DDX_Radio(dx, kLocalId, m_nRadio);
}

// Marks each scope as readable and writable (" <->") or as read only (" <--") and hides the radio
// of a scope that cannot be read. The mark is appended to the present caption, so a second call
// would add it twice; OnInitDialog calls this once.
void KxUserFormatDialog::ShowScopeCaptions()
{
    if (!m_pCurrent) return;
    for (int scope = 0; scope < kUserFmtScopes; ++scope) {
        Wnd* radio = GetDlgItem(UserFmtRadioOfScope(scope));
        if (!radio || !m_pCurrent->IsDesiredScope(scope)) continue;
        if (!m_pCurrent->CanReadFromScope(scope)) {
            radio->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        radio->SetWindowText(radio->GetWindowText() +
                             (m_pCurrent->CanWriteToScope(scope) ? QStringLiteral(" <->") : QStringLiteral(" <--")));
    }
}

// The position in m_rows is also the row number and the item data of the list, so both are cleared
// and filled in step. The format named by `select` is selected if it is found; otherwise the
// former row is kept as far as the new list reaches.
void KxUserFormatDialog::FillList(const QString& select)
{
    const int previous = m_pList ? std::max(0, m_pList->GetCurSel()) : 0;
    m_rows.clear();
    if (m_pList) m_pList->DeleteAllItems();
    for (KxDataIterator it = m_pCurrent ? m_pCurrent->GetIterator(-1) : KxDataIterator(nullptr, -1);
         KxDataSet* set = m_pCurrent ? it.GetNextDataSet() : nullptr;) {
        const auto* section = static_cast<const KxCfgSection*>(set->GetData());
        if (!section || section->GetIndex() != kUserFmtCollectionIndex) continue;
        // Only the line entry filters by content; the point entry also lists the column formats
        // that have a line part.
        if (m_nEntry == kLineFormats && !KxUniCorFormat::HasLinePart(DescriptorOf(set))) continue;
        if (m_pList) m_pList->InsertItem(int(m_rows.size()), set->GetName(), std::uint64_t(m_rows.size()));
        m_rows.push_back(set);
    }
    // With former row 5 and three formats left this gives min(5, 2) = 2; with no formats it gives
    // -1 and nothing is selected.
    int row = std::min(previous, int(m_rows.size()) - 1);
    for (size_t i = 0; !select.isEmpty() && i < m_rows.size(); ++i)
        if (m_pCurrent->CompareKeys(m_rows[i]->GetName(), select) == 0) {
            row = int(i);
            break;
        }
    if (m_pList && row >= 0) m_pList->SetCurSel(row);
    OnSelection();
}

// Takes m_pDataSet from the selected row and brings the controls in line with it. A row outside
// m_rows counts as no selection, which disables the radios and the edit button.
void KxUserFormatDialog::OnSelection()
{
    UpdateData(true);
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    m_pDataSet = row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)] : nullptr;
    const int scopes = m_pDataSet ? m_pCurrent->GetScopesOfKey(m_pDataSet->GetName()) : 0;
    // Bit n of the mask stands for scope n: a mask of 12 (4 + 8) leaves only the radios of scopes
    // 2 and 3 enabled, provided that the collection wants and can read them.
    for (int scope = 0; scope < kUserFmtScopes; ++scope)
        if (Wnd* radio = GetDlgItem(UserFmtRadioOfScope(scope)))
            radio->EnableWindow(m_pDataSet && m_pCurrent->IsDesiredScope(scope) &&
                                m_pCurrent->CanReadFromScope(scope) && (scopes & (1 << scope)) != 0);
    if (Wnd* edit = GetDlgItem(kEditId)) edit->EnableWindow(m_pDataSet != nullptr);
    if (m_pDataSet) {
        // Scope 2 gives radio index 1, the user file. UpdateData(false) has to follow, or the
        // screen keeps the former choice.
        m_nRadio = std::abs(m_pDataSet->GetScope() - 3);
        UpdateData(false);
    }
    UpdateInfo();
}

// A geographic descriptor names its kind in field 1; with a value other than GEO or XYZ the text
// number stays 0 and the info line is emptied.
void KxUserFormatDialog::UpdateInfo()
{
    if (!m_pDataSet) {
        if (Wnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
        return;
    }
    const QString descriptor = DescriptorOf(m_pDataSet);
    unsigned text = 0;
    if (m_nEntry != kGeoFormats)
        text = KxUniCorFormat::HasLinePart(descriptor) ? kUserFmtWithLines : kUserFmtPointsOnly;
    else if (StrPart(descriptor, 1, KxUniCorFormat::kField) == QLatin1String("GEO"))
        text = kUserFmtGeographic;
    else if (StrPart(descriptor, 1, KxUniCorFormat::kField) == QLatin1String("XYZ"))
        text = kUserFmtGeocentric;
    SetDlgItemText(kInfoId, text ? StringTable::Load(text) : QString());
}

QString KxUserFormatDialog::SampleTitle() const
{
    return StringTable::Load(kUserFmtPointsTitle).section(u'|', m_nEntry, m_nEntry);
}

// An empty result means cancelled, and both callers then stop before they open an editor. Being
// virtual, it can be replaced by a subclass that supplies a path without a file dialog.
QString KxUserFormatDialog::AskSampleFile(const QString& title, const QString& filter)
{
    KxFileDialog dialog(1, QString(), QString(), KxFileDialog::kFileMustExist, filter, this);
    dialog.m_pTitle = title;
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : QString();
}

QString KxUserFormatDialog::RunEditor(const QString& sample, const QString* descriptor)
{
    const QPoint position = ClientToScreen(QPoint(12, 2));
    if (m_nEntry == kGeoFormats) {
        KxUniGeoFile file(500);
        return KxUniGeoDialog::EditFormat(&file, sample, m_pCurrent, descriptor, &position);
    }
    // When editing, the descriptor decides and not the list entry: a format with a line part
    // opened from the point entry still gets the line editor, with flags 3 instead of 1.
    const bool lines = descriptor ? KxUniCorFormat::HasLinePart(*descriptor) : m_nEntry == kLineFormats;
    KxUniCorFile file(200, lines ? 1 : 0, 0);
    return KxUniCorDialog::EditFormat(&file, sample, m_pCurrent, lines ? 3 : 1, descriptor, &position);
}

// Each step that yields an empty string ends the method with the collection unchanged. The new
// format always goes to scope 2, whatever radio is set.
void KxUserFormatDialog::OnNew()
{
    if (!m_pCurrent) return;
    const QString sample = AskSampleFile(SampleTitle(), QString());
    if (sample.isEmpty()) return;
    const QString result = RunEditor(sample, nullptr);
    if (result.isEmpty()) return;
    const QString name = StrPart(result, 0, KxUniCorFormat::kField);
    auto* section = new KxCfgSection(name, kUserFmtCollectionIndex);
    section->AddLine(result, nullptr);
    // Once added, the section belongs to the collection; if adding fails it is still ours and has
    // to be deleted here.
    if (!m_pCurrent->AddDataSet(name, kUserFmtUserScope, section, 1)) {
        delete section;
        return;
    }
    FillList(name);
}

void KxUserFormatDialog::OnEdit()
{
    if (!m_pDataSet) return;
    const QString descriptor = DescriptorOf(m_pDataSet);
    // The filter is built from the descriptor: "A" in field 5 and "B" in field 4 give "A|B|".
    const QString filter =
        StrPart(descriptor, 5, KxUniCorFormat::kField) + u'|' + StrPart(descriptor, 4, KxUniCorFormat::kField) + u'|';
    const QString sample = AskSampleFile(SampleTitle(), filter);
    if (sample.isEmpty()) return;
    const QString result = RunEditor(sample, &descriptor);
    // A cancelled or unchanged edit leaves before SetModified, so it does not make OnOK save the
    // collection.
    if (result.isEmpty() || m_pCurrent->CompareKeys(result, descriptor) == 0) return;
    auto* section = new KxCfgSection(m_pDataSet->GetName(), kUserFmtCollectionIndex);
    section->AddLine(result, nullptr);
    // The collection frees the old section before SetData puts the new one in its place;
    // `descriptor` is a copy of its own and remains valid.
    m_pCurrent->DeleteData(m_pDataSet->GetData());
    m_pDataSet->SetData(section);
    m_pCurrent->UpdateDataSet(m_pDataSet);
    m_pCurrent->SetModified(1);
    FillList(m_pDataSet->GetName());
}

// Switches the format to its data set of the same name in the chosen scope. Only the visible flags
// change here; OnOK makes them persistent.
void KxUserFormatDialog::OnScope()
{
    UpdateData(true);
    const int scope = 3 - m_nRadio;
    if (!m_pDataSet || scope == m_pDataSet->GetScope()) return;
    KxDataSet* other = m_pCurrent->GetDataSet(m_pDataSet->GetName(), scope);
    if (!other) return;
    m_pDataSet->SetVisible(0);
    other->SetVisible(1);
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    // The name in the list stays the same, so the row only needs the new pointer; with the old
    // one, the next OnSelection would return to the former scope.
    if (row >= 0 && row < int(m_rows.size())) m_rows[size_t(row)] = other;
    m_pDataSet = other;
    UpdateInfo();
}

void KxUserFormatDialog::OnEntryChange()
{
    auto* entries = dynamic_cast<ComboBox*>(GetDlgItem(kEntryId));
    if (!entries) return;
    m_nEntry = std::max(0, entries->GetCurSel());
    m_pCurrent = m_nEntry == kGeoFormats ? m_pGeographic.get() : m_pColumns.get();
    // The empty name asks for no particular format, so the selection falls back to the former row
    // number, limited to the new list.
    FillList(QString());
}

LRESULT KxUserFormatDialog::OnListClick(WPARAM, LPARAM)
{
    OnSelection();
    return 0;
}

// Both collections have to pass the visibility step before either is saved; a result of -3 leaves
// the dialog open with nothing saved by this method.
void KxUserFormatDialog::OnOK()
{
    for (KxConfigData* collection : {m_pColumns.get(), m_pGeographic.get()})
        if (collection && collection->MakeVisibilityPersistent() == -3) return;
    KxStdType* registry = KxCoreServices::Get().GetStdType();
    if (m_pColumns && m_pColumns->GetModified()) {
        // The registry drops its loaded formats for a changed collection only, so an unchanged
        // kind stays loaded.
        if (registry) registry->FreeUser();
        m_pColumns->Save();
    }
    if (m_pGeographic && m_pGeographic->GetModified()) {
        if (registry) registry->FreeUserGeo();
        m_pGeographic->Save();
    }
    m_nWidth = GetWidget()->width();
    m_nHeight = GetWidget()->height();
    SaveINI(1);
    EndDialog(IDOK);
}

KXW_MAP(KxUserFormatDialog, KxDialog)
    .onControl(kxm::CBN_SELCHANGE, KxUserFormatDialog::kEntryId, &KxUserFormatDialog::OnEntryChange)
    .onCommand(KxUserFormatDialog::kNewId, &KxUserFormatDialog::OnNew)
    .onCommand(KxUserFormatDialog::kEditId, &KxUserFormatDialog::OnEdit)
    .onControl(kxm::BN_CLICKED, KxUserFormatDialog::kGlobalId, &KxUserFormatDialog::OnScope)
    .onControl(kxm::BN_CLICKED, KxUserFormatDialog::kRegionalId, &KxUserFormatDialog::OnScope)
    .onControl(kxm::BN_CLICKED, KxUserFormatDialog::kUserId, &KxUserFormatDialog::OnScope)
    .onControl(kxm::BN_CLICKED, KxUserFormatDialog::kLocalId, &KxUserFormatDialog::OnScope)
    .on(kxm::ListClick, &KxUserFormatDialog::OnListClick);
