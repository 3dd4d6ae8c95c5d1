// KxOkstraSavePlanPage: the layer list, feature meanings, filter, mapping file and hand-over of a page of the OKSTRA
// plan export.

#include "imex/ui/KxOkstraSavePlanPage.h"

#include "files/KxFolders.h"
#include "framework/ui/KxPropertySheet.h"
#include "imex/ui/KxOkstraPlanListCtrl.h"
#include "okstra/KxOkstra.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QSet>

namespace
{
// Shows the counted elements of one kind as rows, lets the user tick rows and give them feature
// keys, and hands the rows back as a map on OK. The kind derived from the title picks the columns,
// the label and the offered features, so the title must be set before the window opens.
// SetExportData lends pointers that must stay valid while the page is in use. The list holds the
// working state, with the feature key in column 3 and its description in column 4; the combo box
// mirrors the current row through m_offeredKeys. Rebuilding the rows first exports the old ones to
// the mapping file and then imports into the new ones.
constexpr unsigned kSavePlanPageKinds = 10250;
constexpr unsigned kSavePlanPageNoData = 10251;
constexpr unsigned kSavePlanPageTitles[] = {10252, 10253, 10254, 10255};
constexpr unsigned kSavePlanPageLabels[] = {10257, 10258, 10259, 10260};
constexpr unsigned kSavePlanPageAll = 10261;
constexpr unsigned kSavePlanPagePrompts = 10262;
constexpr unsigned kSavePlanPageMissing = 10263;
constexpr unsigned kSavePlanPageHelp = 10250;
constexpr unsigned kSavePlanPagePicture = 1050;
// Names the tick of a row among the exchanged value columns; the visible columns run from 0 to 4.
constexpr unsigned kSavePlanPageCheckColumn = 100;
/// How many missing feature meanings the message names.
constexpr int kSavePlanPageNamedKeys = 12;
// The position here also indexes the title and label arrays and the first four parts of string
// 10250, so all of them must keep the same order. The spelling must match the kind stored in the
// feature table, as FillFeatureCombo compares the two.
const char* const kSavePlanPageKindNames[] = {"Punkt", "Linie", "Flaeche", "Text"};

// Gives null when the control does not exist or is no combo box, so callers test the result before
// using it.
kxw::ComboBox* SavePlanPageCombo(kxw::Wnd& page)
{
    return dynamic_cast<kxw::ComboBox*>(page.GetDlgItem(KxOkstraSavePlanPage::kFeature));
}

// Turns a kind into the shared array position, for example "Flaeche" into 2. An empty or unknown
// kind gives -1, which callers must catch before indexing.
int SavePlanPageKindIndex(const QString& kind)
{
    for (int k = 0; k < 4; ++k)
        if (kind == QLatin1String(kSavePlanPageKindNames[k])) return k;
    return -1;
}
} // namespace

// Works on its own copy and replaces character by character, so "a/b:c" becomes "a_b_c" and the
// length stays the same.
QString KxOkstraSavePlanPage::FileNamePart(QString text)
{
    // A catalogue key read from a file must not lead the mapping file into another folder.
    for (QChar& c : text)
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control) c = u'_';
    return text;
}

KXW_REGISTER_RESOURCES(KxOkstraSavePlanPage)
{
    using P = KxOkstraSavePlanPage;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // SetPageTitle splits this text at "|" and compares the parts with the page title, so a
    // changed word here must also change where the titles are set.
    r.AddString(module, kSavePlanPageKinds, QString::fromUtf8("Punkte|Linien|Flächen|Texte|Bäume|Böschungen"));
    // The slopes and trees pages load this string by the same number without registering it
    // themselves.
    r.AddString(module, kSavePlanPageNoData, QStringLiteral("Keine %s vorhanden!"));
    const char* const titles[] = {"Symbol   ", "Linientyp", "Füllung  ", "Font     "};
    const char* const labels[] = {"Unterscheiden nach Symbolnamen", "Unterscheiden nach Linientypen",
                                  "Unterscheiden nach Füllmustern", "Unterscheiden nach Textfonts"};
    for (int k = 0; k < 4; ++k) {
        // The five parts become columns 0 to 4: layer, name, count, feature key and description.
        // GetItemText, RowKey and the exchange address them by number, so their order is fixed.
        r.AddString(module, kSavePlanPageTitles[k],
                    QStringLiteral("Layer             |") + QString::fromUtf8(titles[k])
                        + QStringLiteral("|Anz|Fachbedeutung|Beschreibung           "));
        r.AddString(module, kSavePlanPageLabels[k], QString::fromUtf8(labels[k]));
    }
    r.AddString(module, kSavePlanPageAll, QStringLiteral("Alle"));
    // Five parts, one for each column; the only one with text belongs to column 3, the feature
    // key.
    r.AddString(module, kSavePlanPagePrompts, QStringLiteral("|||OKSTRA Fachbedeutung|"));
    r.AddString(module, kSavePlanPageMissing,
                QString::fromUtf8("Die zugewiesenen Fachbedeutungen für %s\n%s sind in der Fachbedeutungsliste nicht "
                                  "enthalten.\n\nBitte weisen sie vorhandene Fachbedeutungen zu."));
    // The no-data label and the list start at the same place because ShowNoData swaps one for the
    // other.
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, u"Seite")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(200, 170)
                            .check(P::kUseNames, u"Unterscheiden")
                            .at(7, 5, 186, 10)
                            .label(P::kNoData, u"Keine Daten", kxw::tpl::Hidden)
                            .at(7, 18, 186, 12)
                            .placeholder(P::kList, kxw::Kind::ListView)
                            .at(7, 18, 186, 122)
                            .edit(P::kLayer, u"", kxw::Opt{kxw::ws::EsReadOnly, 0})
                            .at(7, 146, 54, 12)
                            .label(P::kFilterLabel, u"Filter")
                            .at(65, 148, 18, 8)
                            .edit(P::kFilter)
                            .at(85, 146, 40, 12)
                            .dropList(P::kFeature)
                            .at(129, 146, 64, 120));
}

// ListClick and ListChanged are not bound to a control number, so their handlers compare the list
// handle passed along with the page's own list.
KXW_MAP(KxOkstraSavePlanPage, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxOkstraSavePlanPage::kUseNames, &KxOkstraSavePlanPage::OnUseNames)
    .on(kxm::ListClick, &KxOkstraSavePlanPage::OnListClick)
    .on(kxm::ListChanged, &KxOkstraSavePlanPage::OnListChanged)
    .onNotify(KxOkstraSavePlanPage::kList, kxm::LVN_ITEMCHANGED, &KxOkstraSavePlanPage::OnItemChangedList)
    .onControl(kxm::EN_CHANGE, KxOkstraSavePlanPage::kFilter, &KxOkstraSavePlanPage::OnChangeFilter)
    .onControl(kxm::CBN_SELENDOK, KxOkstraSavePlanPage::kFeature, &KxOkstraSavePlanPage::OnSelectFeature);

// Starts with the default feedback, so CheckAssignedFeatures has an object to report to even if
// SetFeedback is not called.
KxOkstraSavePlanPage::KxOkstraSavePlanPage() : KxPropertyPage(kTemplateId), m_pFeedback(&KxFeedback::Default()) {}

KxOkstraSavePlanPage::~KxOkstraSavePlanPage() = default;

// Looks the title up in the translated list: "Flächen" stands at position 2 and gives "Flaeche".
// The loop stops after four parts, so "Bäume" and "Böschungen" leave the kind empty, as does an
// unknown title.
void KxOkstraSavePlanPage::SetPageTitle(const QString& title)
{
    m_strTitle = title;
    m_strKind.clear();
    const QStringList titles = kxw::LoadString(kSavePlanPageKinds).split(u'|');
    for (int k = 0; k < 4 && k < titles.size(); ++k)
        if (titles[k] == title) m_strKind = QString::fromLatin1(kSavePlanPageKindNames[k]);
}

void KxOkstraSavePlanPage::SetExportData(KxOkstraCodeMap* result, const KxOkstraCountMap* counts,
                                         const KxOkstraFeatureTable* features, const QString& catalogue)
{
    m_pResult = result;
    m_pCounts = counts;
    m_pFeatures = features;
    m_strCatalogue = catalogue;
}

void KxOkstraSavePlanPage::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kUseNames, m_nUseNames);
}

// The list is created before the counts are tested, because ShowNoData uses it without a null
// check. With data, the combo box is filled before ShowCurrentRow, which searches m_offeredKeys
// for the key of the selected row.
bool KxOkstraSavePlanPage::OnInitDialog()
{
    const int top = AddResizingBand(0);
    AddResizingCtrl(top, kUseNames, 2);
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kNoData, 0);
    AddResizingCtrl(list, kList, 2);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, kLayer, 2);
    for (unsigned id : {kFilterLabel, kFilter, kFeature})
        AddResizingCtrl(bottom, id, 0);
    const bool focus = KxPropertyPage::OnInitDialog();
    SetTitle(m_strTitle);
    const int kind = SavePlanPageKindIndex(m_strKind);
    if (kind >= 0) SetTextOf(kUseNames, kSavePlanPageLabels[kind]);
    if (!CreateList()) return false;
    if (!m_pCounts || m_pCounts->empty()) {
        ShowNoData();
        return focus;
    }
    FillFeatureCombo();
    FillLayerList();
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
    ShowCurrentRow();
    return focus;
}

// The list is missing here if its creation failed, hence the test.
bool KxOkstraSavePlanPage::OnSetActive()
{
    if (m_pList) m_pList->SetResizingOfHeader(1);
    return KxPropertyPage::OnSetActive();
}

// The new list goes into m_pList only after Create succeeded. After a failure the member stays
// null, which the other methods take as "no list".
bool KxOkstraSavePlanPage::CreateList()
{
    auto list = std::make_unique<KxOkstraPlanListCtrl>();
    if (!list->Create(kList, this, nullptr)) return false;
    m_pList = std::move(list);
    const int kind = SavePlanPageKindIndex(m_strKind);
    // An unknown kind falls back to the columns of the points page, as -1 must not reach the
    // array.
    m_pList->SetTitle(kSavePlanPageTitles[kind < 0 ? 0 : kind], 1.0);
    m_pList->SetColumnWidths(m_strColumnWidths);
    m_pList->SetPlanMode(0);
    m_pList->EnableEdit(kSavePlanPagePrompts, nullptr, 2, 1, 0);
    m_pList->ShowTooltips(nullptr, 1);
    m_pList->SetListMode(3, 0);
    m_pList->AllowSelMenu(1, nullptr);
    return true;
}

// Hides everything but the note, which then reads for instance "Keine Punkte vorhanden!". The list
// stays empty, so the later check on OK finds no row to complain about.
void KxOkstraSavePlanPage::ShowNoData()
{
    for (unsigned id : {kUseNames, kList, kLayer, kFilterLabel, kFilter, kFeature})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(kxm::SW_HIDE);
    m_pList->ShowWindow(kxm::SW_HIDE);
    SetTextOf(kNoData, kxw::Format(kxw::LoadString(kSavePlanPageNoData), m_strTitle));
    if (kxw::Wnd* note = GetDlgItem(kNoData)) note->ShowWindow(kxm::SW_SHOW);
}

// Rebuilds the combo box and m_offeredKeys side by side, since the item number is the way back
// from a chosen text to its key. Both are emptied first, so without a feature table nothing is
// offered.
void KxOkstraSavePlanPage::FillFeatureCombo()
{
    kxw::ComboBox* combo = SavePlanPageCombo(*this);
    m_offeredKeys.clear();
    if (combo) combo->ResetContent();
    if (!m_pFeatures) return;
    const QString filter = GetTextOf(kFilter).toUpper();
    for (const auto& [key, entry] : *m_pFeatures) {
        // The second half of an entry is its kind and the first its description; meanings of other
        // kinds are left out.
        if (entry.second != m_strKind) continue;
        const QString text = key + QStringLiteral(" - ") + entry.first;
        // The filter ignores case and searches key and description together, so a part of either
        // one finds the item. An empty filter lets every meaning of the kind through.
        if (!filter.isEmpty() && !text.toUpper().contains(filter)) continue;
        if (combo) combo->AddString(text);
        m_offeredKeys.append(key);
    }
}

// Depends on m_nUseNames fitting the keys in the count map: split keys read "layer|name", unsplit
// ones just "layer".
void KxOkstraSavePlanPage::FillLayerList()
{
    if (!m_pList || !m_pCounts) return;
    // Must come before the path changes and the rows are deleted, otherwise the user's ticks and
    // keys would be lost or land in the file of the new catalogue. On the first call the path is
    // still empty and there is nothing to save.
    if (!m_strMappingFile.isEmpty()) m_pList->ExportList(m_strMappingFile);
    KxFolders* folders = KxServices::Get().GetFolders();
    // Catalogue "K/1" on the page "Punkte" gives "OKSTRA_PLAN_K_1_Punkte_Save.LDX". The name is
    // appended directly to the folder text, and without a folder service it is a relative path.
    m_strMappingFile = (folders ? folders->GetUsrFolder(1) : QString()) + QStringLiteral("OKSTRA_PLAN_")
                       + FileNamePart(m_strCatalogue) + u'_' + m_strTitle + QStringLiteral("_Save.LDX");
    // Layer and name together identify a row in the file; the tick and the feature key are what is
    // stored for it. An unsplit row has "Alle" as its name, so its key differs from that of a row
    // split by element name.
    KxUIntArray keys;
    keys.Add(0);
    keys.Add(1);
    KxUIntArray values;
    values.Add(kSavePlanPageCheckColumn);
    values.Add(3);
    m_pList->EnableExchange(keys, values, QStringLiteral("OKSTRA Export: ORTELA Layer <-> Feature - ") + m_strTitle,
                            &m_strMappingFile, KxListCore::ExchangeFile);
    m_pList->DeleteAllItems();
    // Drawing stays off while rows are added and imported, and must be switched on again at the
    // end.
    m_pList->SetRedraw(false);
    const QString all = kxw::LoadString(kSavePlanPageAll);
    int index = 0;
    for (const auto& [key, count] : *m_pCounts) {
        // With names, "Wald|Eiche" counted 7 times becomes the row "Wald|Eiche|7||"; without,
        // "Wald" becomes "Wald|Alle|7||". The two empty columns at the end take the feature key
        // and its description.
        const QString name = m_nUseNames ? key.section(u'|', 1) : all;
        m_pList->InsertItem(index, QStringLiteral("%1|%2|%3||").arg(key.section(u'|', 0, 0), name).arg(count),
                            std::uint64_t(index));
        ++index;
    }
    // The import fills in existing rows, so it has to follow the insertion.
    m_pList->ImportList(m_strMappingFile);
    m_pList->SetRedraw(true);
}

// Rebuilds the key form of the count map. The word "Alle" of an unsplit row is display text and
// must not get into the key.
QString KxOkstraSavePlanPage::RowKey(int row)
{
    const QString layer = m_pList->GetItemText(row, 0);
    return m_nUseNames ? layer + u'|' + m_pList->GetItemText(row, 1) : layer;
}

// Copies the selected row into the layer field and the combo box; without a selection both are
// cleared. A key that the filter hides gives -1, so the combo box shows nothing while the row
// keeps its key.
void KxOkstraSavePlanPage::ShowCurrentRow()
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    SetTextOf(kLayer, row >= 0 ? m_pList->GetItemText(row, 0) : QString());
    if (kxw::ComboBox* combo = SavePlanPageCombo(*this))
        combo->SetCurSel(row >= 0 ? int(m_offeredKeys.indexOf(m_pList->GetItemText(row, 3))) : -1);
}

void KxOkstraSavePlanPage::OnListClick(kxw::WPARAM, kxw::LPARAM list)
{
    if (m_pList && list == m_pList->GetSafeHwnd().toLParam()) ShowCurrentRow();
}

// Derives column 4 from the key in column 3. An empty key or a missing table clears the
// description. The range test also covers a notification with item -1.
void KxOkstraSavePlanPage::DescribeRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    const QString key = m_pList->GetItemText(row, 3);
    const QString description =
        m_pFeatures && !key.isEmpty() ? KxOkstra::GetFeatureDescription(key, *m_pFeatures, m_strKind) : QString();
    // Writing only a changed text ends the cycle if the write itself raises an item-changed
    // notification, which leads back to this method.
    if (m_pList->GetItemText(row, 4) != description) m_pList->SetItemText(row, 4, description);
}

// A change reported this way may concern several rows, so all descriptions are derived again.
void KxOkstraSavePlanPage::OnListChanged(kxw::WPARAM change, kxw::LPARAM list)
{
    if (!m_pList || list != m_pList->GetSafeHwnd().toLParam() || change != 0) return;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        DescribeRow(row);
    ShowCurrentRow();
}

bool KxOkstraSavePlanPage::OnItemChangedList(kxw::NMHDR* header, kxw::LRESULT* result)
{
    if (result) *result = 0;
    const auto* change = reinterpret_cast<const kxw::NMLISTVIEW*>(header);
    // Notifications that arrive before the page is initialised are ignored.
    if (IsInitialised() && m_pList && change) DescribeRow(change->iItem);
    return true;
}

// Stores the key, not the displayed text, in the current row. Without a selected row or a valid
// item nothing is written.
void KxOkstraSavePlanPage::OnSelectFeature()
{
    const kxw::ComboBox* combo = SavePlanPageCombo(*this);
    const int item = combo ? combo->GetCurSel() : -1;
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row < 0 || item < 0 || item >= m_offeredKeys.size()) return;
    m_pList->SetItemText(row, 3, m_offeredKeys[item]);
    DescribeRow(row);
}

// Notes the chosen key before the refill empties m_offeredKeys, because item numbers shift with
// the filter.
void KxOkstraSavePlanPage::OnChangeFilter()
{
    kxw::ComboBox* combo = SavePlanPageCombo(*this);
    const int item = combo ? combo->GetCurSel() : -1;
    const QString chosen = item >= 0 && item < m_offeredKeys.size() ? m_offeredKeys[item] : QString();
    FillFeatureCombo();
    if (!combo || m_offeredKeys.isEmpty()) return;
    const int again = chosen.isEmpty() ? -1 : int(m_offeredKeys.indexOf(chosen));
    // If the chosen key is still offered it stays selected, otherwise the first item is taken, and
    // OnSelectFeature writes it into the current row. With B chosen and A and C left over, the row
    // gets A. If the filter leaves nothing, the method has already returned and the row keeps its
    // key.
    combo->SetCurSel(again >= 0 ? again : 0);
    OnSelectFeature();
}

// The order matters: UpdateData fetches the new flag, the recount refills the map behind m_pCounts
// with keys of that form, and only then are the rows built from it.
void KxOkstraSavePlanPage::OnUseNames()
{
    UpdateData(true);
    if (m_recount) m_recount(m_strKind, m_nUseNames);
    FillLayerList();
    if (m_pList && m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
    ShowCurrentRow();
}

// Without counted elements the page has no rows to map and ignores the change. Before the list
// exists, it is enough to remember the table and key, as OnInitDialog builds from them.
void KxOkstraSavePlanPage::ChangeFeatureTable(const KxOkstraFeatureTable* features, const QString& catalogue)
{
    if (!m_pCounts || m_pCounts->empty()) return;
    m_pFeatures = features;
    m_strCatalogue = catalogue;
    if (!m_pList) return;
    const int row = m_pList->GetCurSel();
    // m_strMappingFile still names the old catalogue's file at this point, so the rows are saved
    // there before the new file is read.
    FillLayerList();
    FillFeatureCombo();
    if (row >= 0 && row < m_pList->GetItemCount()) m_pList->SetCurSel(row);
    ShowCurrentRow();
}

// A page whose window was never initialised has no rows and passes.
int KxOkstraSavePlanPage::CheckAssignedFeatures()
{
    if (!IsInitialised() || !m_pList) return 1;
    QStringList missing;
    int first = -1;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const QString key = m_pList->GetItemText(row, 3);
        // Unticked rows are not checked. A ticked row fails if its key is empty or absent from the
        // table, and also if there is no table at all.
        if (!m_pList->GetCheck(row) || (!key.isEmpty() && m_pFeatures && m_pFeatures->count(key))) continue;
        if (first < 0) first = row;
        if (!missing.contains(key)) missing.append(key);
    }
    if (missing.isEmpty()) return 1;
    // Brings up this page and selects the first failing row, so the user sees the place while
    // reading the message.
    if (KxPropertySheet* sheet = GetSheet()) sheet->SetActivePage(this);
    m_pList->SetCurSel(first);
    ShowCurrentRow();
    QString lines;
    for (int k = 0; k < missing.size() && k < kSavePlanPageNamedKeys; ++k)
        lines += QStringLiteral("- ") + missing[k] + u'\n';
    if (missing.size() >= kSavePlanPageNamedKeys) lines += QStringLiteral("- ...\n");
    m_pFeedback->Ask(QStringLiteral("DrawImEx"), kSavePlanPageHelp, kSavePlanPagePicture, 0, kSavePlanPageMissing,
                     m_strTitle, lines);
    return 0;
}

// Checks first, so a refused OK neither writes the mapping file nor touches the result map.
int KxOkstraSavePlanPage::CollectResults()
{
    if (!CheckAssignedFeatures()) return 0;
    if (m_pList) m_pList->ExportList(m_strMappingFile);
    if (m_pList && m_pResult && m_pCounts && !m_pCounts->empty()) {
        // A second OK takes the rows as they are now, not what an earlier attempt collected.
        m_pResult->clear();
        // Unticked rows are handed over too, marked false. A ticked row "Wald", "Eiche" with key
        // K1 is stored as "Wald|Eiche" with K1 and true.
        for (int row = 0; row < m_pList->GetItemCount(); ++row)
            (*m_pResult)[RowKey(row)] = {m_pList->GetItemText(row, 3), m_pList->GetCheck(row) != 0};
    }
    // CreateList applies these widths when the page is next built with them.
    if (m_pList) m_strColumnWidths = m_pList->GetColumnWidths();
    return 1;
}
