// KxOkstraPage: the list, targets, filter, list data file and hand-over of a page of the OKSTRA mapping sheet.

#include "okstra/ui/KxOkstraPage.h"

#include "files/KxData.h"
#include "files/KxFolders.h"
#include "framework/ui/KxPropertySheet.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "okstra/KxOkstra.h"
#include "okstra/ui/KxOkstraListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <set>

namespace
{
constexpr unsigned kOkstraPageLoadTitles = 8013;
constexpr unsigned kOkstraPageLoadPrompts = 8014;
constexpr unsigned kOkstraPageTitles = 8017;
constexpr unsigned kOkstraPageNoData = 8018;
constexpr unsigned kOkstraPageSaveTitles = 8020;
constexpr unsigned kOkstraPageSavePrompts = 8021;
constexpr unsigned kOkstraPageMissingMeanings = 8023;
constexpr unsigned kOkstraPageMissingHelp = 8020;
constexpr unsigned kOkstraPageMissingPicture = 1050;
/// The list data files' value column of a row's check mark.
constexpr unsigned kOkstraPageCheckColumn = 100;
/// How many missing meanings the message names.
constexpr int kOkstraPageNamedMeanings = 12;

/// The text as part of a file name: letters, digits, blanks, ".", "-" and "_" kept, anything else "_" (a list
/// name read from a file never reaches another folder).
QString OkstraPageFileNamePart(QString text)
{
    // Letters and digits count in the Unicode sense, so "Flächen" keeps its "ä", while a name such
    // as "a/b:1" becomes "a_b_1". The parameter is a copy, so the caller's text stays as it was.
    for (QChar& c : text)
        if (!c.isLetterOrNumber() && c != u' ' && c != u'.' && c != u'-' && c != u'_') c = u'_';
    return text;
}

kxw::ComboBox* OkstraPageCombo(kxw::Wnd& page)
{
    // Gives null when the page has no such control or it is no combo box. The callers test for
    // that, and the target list is still built without a drop-down.
    return dynamic_cast<kxw::ComboBox*>(page.GetDlgItem(KxOkstraPage::kTarget));
}
} // namespace

KXW_REGISTER_RESOURCES(KxOkstraPage)
{
    using P = KxOkstraPage;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The order of the titles fixes the column numbers used below. Reading, 0 is the meaning, 1
    // its description, 2 the count and 3 the code; writing, 0 is the code, 1 the count, 2 the
    // meaning and 3 the description. DescribeRow and CheckMeanings address columns 2 and 3 by
    // number, so a changed order has to be followed there.
    r.AddString(module, kOkstraPageLoadTitles, QStringLiteral("Fachbedeutung|Beschreibung           |Anz|ORTELA-Code"));
    r.AddString(module, kOkstraPageLoadPrompts, QStringLiteral("|||ORTELA-Objektart"));
    // SetPageTitle pairs these titles with the feature kinds by position, so their order must stay
    // points, lines, areas.
    r.AddString(module, kOkstraPageTitles, QString::fromUtf8("Punkte|Linien|Flächen"));
    r.AddString(module, kOkstraPageNoData, QStringLiteral("Keine %s vorhanden!"));
    r.AddString(module, kOkstraPageSaveTitles, QStringLiteral("ORTELA-Code|Anz|Fachbedeutung|Beschreibung           "));
    r.AddString(module, kOkstraPageSavePrompts, QStringLiteral("||OKSTRA Fachbedeutung|"));
    r.AddString(module, kOkstraPageMissingMeanings,
                QString::fromUtf8("Die zugewiesenen Fachbedeutungen für %s\n%s sind in der Fachbedeutungsliste nicht "
                                  "enthalten.\n\nBitte weisen sie vorhandene Fachbedeutungen zu."));
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, u"Seite")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(300, 170)
                            .placeholder(P::kList, kxw::Kind::ListView)
                            .at(7, 7, 286, 132)
                            .label(P::kNoData, u"Keine Daten", kxw::tpl::Hidden)
                            .at(7, 7, 286, 12)
                            .edit(P::kKey, u"", kxw::Opt{kxw::ws::EsReadOnly, 0})
                            .at(7, 146, 100, 12)
                            .label(P::kFilterLabel, u"Filter")
                            .at(112, 148, 22, 8)
                            .edit(P::kFilter)
                            .at(136, 146, 50, 12)
                            .dropList(P::kTarget)
                            .at(190, 146, 103, 120));
}

// A click in the list moves the current row; the two change messages only matter when writing,
// where a row's description has to follow its meaning.
KXW_MAP(KxOkstraPage, KxPropertyPage)
    .on(kxm::ListClick, &KxOkstraPage::OnListClick)
    .on(kxm::ListChanged, &KxOkstraPage::OnListChanged)
    .onNotify(KxOkstraPage::kList, kxm::LVN_ITEMCHANGED, &KxOkstraPage::OnItemChanged)
    .onControl(kxm::CBN_SELENDOK, KxOkstraPage::kTarget, &KxOkstraPage::OnTargetSelect)
    .onControl(kxm::EN_CHANGE, KxOkstraPage::kFilter, &KxOkstraPage::OnFilterChange);

// Starts with the default feedback because CheckMeanings uses m_Feedback without a null test;
// SetFeedback takes a reference and so keeps that rule.
KxOkstraPage::KxOkstraPage() : KxPropertyPage(kTemplateId), m_Feedback(&KxFeedback::Default()) {}

// Defined here, where KxOkstraListCtrl is a complete type, because the header only declares it and
// the unique_ptr must be able to delete it.
KxOkstraPage::~KxOkstraPage() = default;

void KxOkstraPage::SetPageTitle(const QString& title)
{
    m_Title = title;
    const QStringList titles = kxw::LoadString(kOkstraPageTitles).split(u'|');
    const char* const kinds[] = {"Punkt", "Linie", "Flaeche"};
    m_Kind.clear();
    // The position of the title picks the kind: "Linien" is part 1 and gives "Linie". The second
    // bound guards against a string with fewer than three parts. The kind later selects the
    // descriptions and, when writing, the meanings offered.
    for (int k = 0; k < 3 && k < titles.size(); ++k)
        if (titles[k] == title) m_Kind = QString::fromLatin1(kinds[k]);
}

// Only stores the pointers, so what they point to must outlive the page's use of it. Call it
// before the page is initialised: OnInitDialog decides by the counts whether to show the list or
// the "no data" note.
void KxOkstraPage::SetData(KxOkstraCodeMap* mapping, const KxOkstraCountMap* counts,
                           const KxOkstraFeatureTable* features, const QString& featureList)
{
    m_Mapping = mapping;
    m_Counts = counts;
    m_Features = features;
    m_FeatureList = featureList;
}

void KxOkstraPage::SetFeatureTable(const KxOkstraFeatureTable* features, const QString& featureList)
{
    if (!m_Counts || m_Counts->empty()) return;
    m_Features = features;
    m_FeatureList = featureList;
    // Before the page has been opened there is no list to refill; the stored pointer and name are
    // then used by OnInitDialog.
    if (!m_List) return;
    // FillList deletes all rows, so the current row is remembered by its position and set again
    // afterwards. ShowSelection comes last because it looks the row's target up in the new
    // m_Targets.
    const int row = m_List->GetCurSel();
    FillTargets();
    FillList();
    if (row >= 0 && row < m_List->GetItemCount()) m_List->SetCurSel(row);
    ShowSelection();
}

// Binds no control to a member: the handlers write choices straight into the list, and Transfer
// reads them from there.
void KxOkstraPage::DoDataExchange(kxw::DataExchange&) {}

bool KxOkstraPage::OnInitDialog()
{
    const int list = AddResizingBand(2);
    // The note and the list lie at the same place and are shown alternatively, so they share one
    // resizing band.
    AddResizingCtrl(list, kNoData, 0);
    AddResizingCtrl(list, kList, 2);
    const int choice = AddResizingBand(0);
    AddResizingCtrl(choice, kKey, 2);
    for (int id : {kFilterLabel, kFilter, kTarget})
        AddResizingCtrl(choice, unsigned(id), 0);
    const bool focus = KxPropertyPage::OnInitDialog();
    SetTitle(m_Title);
    CreateList();
    if (m_Counts && !m_Counts->empty()) {
        FillTargets();
        FillList();
        if (m_List && m_List->GetItemCount() > 0) m_List->SetCurSel(0);
        ShowSelection();
        return focus;
    }
    // Without keys there is nothing to map: the controls give way to the note, for example "Keine
    // Punkte vorhanden!".
    for (int id : {kList, kKey, kFilterLabel, kFilter, kTarget})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(kxm::SW_HIDE);
    if (m_List) m_List->ShowWindow(kxm::SW_HIDE);
    SetTextOf(kNoData, kxw::Format(kxw::LoadString(kOkstraPageNoData), m_Title));
    if (kxw::Wnd* note = GetDlgItem(kNoData)) note->ShowWindow(kxm::SW_SHOW);
    return focus;
}

void KxOkstraPage::CreateList()
{
    m_List = std::make_unique<KxOkstraListCtrl>();
    if (!m_List->Create(kList, this, nullptr)) {
        // A null m_List is the mark for "no list" that the other methods test, so a control that
        // could not be created must not stay behind.
        m_List.reset();
        return;
    }
    m_List->SetTitle(m_Load ? kOkstraPageLoadTitles : kOkstraPageSaveTitles, 1.0);
    m_List->SetLoad(m_Load);
    m_List->SetObjectTypes(m_ObjectTypes);
    m_List->EnableEdit(m_Load ? kOkstraPageLoadPrompts : kOkstraPageSavePrompts, nullptr, 2, 1, 0);
    m_List->ShowTooltips(nullptr, 1);
    m_List->SetListMode(3, 0);
    m_List->AllowSelMenu(1, nullptr);
}

void KxOkstraPage::FillList()
{
    if (!m_List || !m_Counts) return;
    // Saves the ticks and targets of the previous feature meaning list under its own file name.
    // This has to happen before m_ListFile is renamed and the rows are deleted. On the first fill
    // the name is still empty and nothing is saved.
    if (!m_ListFile.isEmpty()) m_List->ExportList(m_ListFile);
    KxFolders* folders = KxServices::Get().GetFolders();
    // List "alle 1.6" on page "Punkte" gives "OKSTRA_alle 1.6_Punkte_Save.LDX" when writing. Title
    // and mode are part of the name, so pages and directions do not overwrite each other's
    // choices.
    m_ListFile = (folders ? folders->GetUsrFolder(1) : QString()) + QStringLiteral("OKSTRA_")
                 + OkstraPageFileNamePart(m_FeatureList + u'_' + m_Title)
                 + (m_Load ? QStringLiteral("_Load") : QStringLiteral("_Save")) + QStringLiteral(".LDX");
    KxUIntArray keys;
    // Rows are recognised in the file by column 0, the key. The check mark and the target column
    // are the values kept for it.
    keys.Add(0);
    KxUIntArray values;
    values.Add(kOkstraPageCheckColumn);
    values.Add(std::uint64_t(m_List->TargetColumn()));
    const QString identification = (m_Load ? QStringLiteral("OKSTRA Import: Feature <-> ORTELA Code - ")
                                           : QStringLiteral("OKSTRA Export: ORTELA Code <-> Feature - "))
                                   + m_Title;
    m_List->EnableExchange(keys, values, identification, &m_ListFile, KxListCore::ExchangeFile);
    m_List->DeleteAllItems();
    m_List->SetRedraw(false);
    int index = 0;
    for (const auto& [key, count] : *m_Counts) {
        // The trailing separators leave the columns still to be filled empty: the code when
        // reading, the meaning and its description when writing.
        const QString row = m_Load
            ? QStringLiteral("%1|%2|%3|").arg(key, m_Features ? KxOkstra::GetFeatureDescription(key, *m_Features, m_Kind)
                                                              : QString()).arg(count)
            : QStringLiteral("%1|%2||").arg(key).arg(count);
        // Ticked until the list data file says otherwise: a first exchange takes everything.
        m_List->InsertItem(index, row, std::uint64_t(index), 1);
        ++index;
    }
    // Runs after all rows exist, since the stored ticks and targets are applied to rows by key.
    // When writing, the import may bring in meanings, so the descriptions are derived only after
    // it.
    m_List->ImportList(m_ListFile);
    if (!m_Load)
        for (int row = 0; row < m_List->GetItemCount(); ++row) DescribeRow(row);
    m_List->SetRedraw(true);
}

// Keeps m_Targets parallel to the drop-down: entry i is the bare code behind item i, whose text
// also carries the description. Both are emptied together and extended together in offer, so
// TakeTarget can use the item number as an index.
void KxOkstraPage::FillTargets()
{
    kxw::ComboBox* combo = OkstraPageCombo(*this);
    m_Targets.clear();
    if (combo) combo->ResetContent();
    const QString filter = GetTextOf(kFilter).toUpper();
    const auto offer = [&](const QString& text, const QString& target) {
        // Compares in upper case and searches the whole text, so "bau" finds an entry by its
        // description as well as by its code. An empty filter lets everything pass.
        if (!filter.isEmpty() && !text.toUpper().contains(filter)) return false;
        if (combo) combo->AddString(text);
        m_Targets.append(target);
        return true;
    };
    if (!m_Load) {
        if (m_Features)
            for (const auto& [code, entry] : *m_Features)
                if (entry.second == m_Kind) offer(code + QStringLiteral(" - ") + entry.first, code);
        return;
    }
    // Keeps a key that is also an object type's code from being offered twice. Codes the filter
    // rejected need not be recorded: if "code - description" lacks the filter text, the code alone
    // lacks it too.
    std::set<QString> offered;
    if (m_ObjectTypes) {
        KxDataIterator it(m_ObjectTypes, -1);
        while (auto* type = static_cast<KxObjectType*>(it.GetNextData()))
            // The default type has no code to read a meaning as.
            if (!type->GetCode().isEmpty() && offer(type->GetCode() + QStringLiteral(" - ") + type->GetDescription(), type->GetCode()))
                offered.insert(type->GetCode());
    }
    // A feature meaning can serve as the suite's code itself.
    if (m_Counts)
        for (const auto& entry : *m_Counts)
            if (!offered.count(entry.first)) offer(entry.first, entry.first);
}

// A target that is empty or hidden by the filter is not found in m_Targets; the index -1 then
// leaves the drop-down without a selection, while the row keeps its target.
void KxOkstraPage::ShowSelection()
{
    const int row = m_List ? m_List->GetCurSel() : -1;
    SetTextOf(kKey, row >= 0 ? m_List->GetItemText(row, 0) : QString());
    if (kxw::ComboBox* combo = OkstraPageCombo(*this))
        combo->SetCurSel(row >= 0 ? int(m_Targets.indexOf(m_List->GetItemText(row, m_List->TargetColumn()))) : -1);
}

void KxOkstraPage::TakeTarget(int item)
{
    const int row = m_List ? m_List->GetCurSel() : -1;
    // Without a current row or a valid item nothing changes, so an empty drop-down cannot clear a
    // row's target.
    if (row < 0 || item < 0 || item >= m_Targets.size()) return;
    m_List->SetItemText(row, m_List->TargetColumn(), m_Targets[item]);
    if (!m_Load) DescribeRow(row);
}

void KxOkstraPage::OnListClick(kxw::WPARAM, kxw::LPARAM list)
{
    if (m_List && list == m_List->GetSafeHwnd().toLParam()) ShowSelection();
}

void KxOkstraPage::OnListChanged(kxw::WPARAM change, kxw::LPARAM list)
{
    // When reading, descriptions belong to the fixed keys and need no update. Messages of other
    // lists and other kinds of change are passed over.
    if (m_Load || !m_List || list != m_List->GetSafeHwnd().toLParam() || change != 0) return;
    for (int row = 0; row < m_List->GetItemCount(); ++row) DescribeRow(row);
    ShowSelection();
}

bool KxOkstraPage::OnItemChanged(kxw::NMHDR* header, kxw::LRESULT* result)
{
    if (result) *result = 0;
    const auto* notice = reinterpret_cast<const kxw::NMLISTVIEW*>(header);
    // Notifications that arrive while the page is still being set up are ignored; FillList
    // describes the rows itself.
    if (IsInitialised() && !m_Load && m_List && notice && notice->iItem >= 0) DescribeRow(notice->iItem);
    return true;
}

void KxOkstraPage::OnTargetSelect()
{
    const kxw::ComboBox* combo = OkstraPageCombo(*this);
    TakeTarget(combo ? combo->GetCurSel() : -1);
}

void KxOkstraPage::OnFilterChange()
{
    kxw::ComboBox* combo = OkstraPageCombo(*this);
    const int item = combo ? combo->GetCurSel() : -1;
    // The choice has to be read before FillTargets, which replaces m_Targets.
    const QString chosen = item >= 0 && item < m_Targets.size() ? m_Targets[item] : QString();
    FillTargets();
    if (!combo || m_Targets.isEmpty()) return;
    // A choice that passes the filter stays; otherwise the first remaining target is taken and
    // written into the current row. With B chosen and a filter that leaves only A, the row gets A.
    // If nothing passes, the row keeps its target.
    const int again = chosen.isEmpty() ? -1 : int(m_Targets.indexOf(chosen));
    combo->SetCurSel(again >= 0 ? again : 0);
    TakeTarget(combo->GetCurSel());
}

void KxOkstraPage::DescribeRow(int row)
{
    if (!m_List || row >= m_List->GetItemCount()) return;
    const QString meaning = m_List->GetItemText(row, 2);
    const QString description = m_Features ? KxOkstra::GetFeatureDescription(meaning, *m_Features, m_Kind) : QString();
    // Writing a cell can raise another item change, which leads back here through OnItemChanged.
    // Writing only a differing text ends that circle. Callers pass rows from 0 upwards; only the
    // upper bound is tested here.
    if (m_List->GetItemText(row, 3) != description) m_List->SetItemText(row, 3, description);
}

bool KxOkstraPage::CheckMeanings()
{
    // Reading needs no check, and a page that was never opened has no rows to check.
    if (m_Load || !IsInitialised() || !m_List) return true;
    QStringList missing;
    int first = -1;
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        const QString meaning = m_List->GetItemText(row, 2);
        // Unticked rows may hold unknown meanings, as they are not exchanged. Without a feature
        // table each ticked row counts as missing.
        if (!m_List->GetCheck(row) || (m_Features && m_Features->count(meaning))) continue;
        if (first < 0) first = row;
        if (!missing.contains(meaning)) missing.append(meaning);
    }
    if (missing.isEmpty()) return true;
    // Brings this page to the front and selects the first affected row before the message appears,
    // so the user finds the place to correct.
    if (KxPropertySheet* sheet = GetSheet()) sheet->SetActivePage(this);
    m_List->SetCurSel(first);
    m_List->EnsureVisible(first, false);
    ShowSelection();
    QString names;
    for (int k = 0; k < missing.size(); ++k) {
        // Keeps the message short: 12 missing meanings are all named, with 15 the first 12 are
        // followed by "- ...".
        if (k == kOkstraPageNamedMeanings) {
            names += QStringLiteral("- ...\n");
            break;
        }
        names += QStringLiteral("- ") + missing[k] + u'\n';
    }
    m_Feedback->Ask(QStringLiteral("Okstra"), kOkstraPageMissingHelp, kOkstraPageMissingPicture, 0,
                    kOkstraPageMissingMeanings, m_Title, names);
    return false;
}

bool KxOkstraPage::Transfer()
{
    // Comes first, so a rejected page changes neither its list data file nor the mapping.
    if (!CheckMeanings()) return false;
    if (m_List && !m_ListFile.isEmpty()) m_List->ExportList(m_ListFile);
    // A page without data or never opened agrees without adding to the mapping.
    if (!m_Counts || m_Counts->empty() || !m_Mapping || !m_List) return true;
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        m_Mapping->emplace(m_List->GetItemText(row, 0),
                           std::pair<QString, bool>(m_List->GetItemText(row, m_List->TargetColumn()),
                                                    m_List->GetCheck(row) != 0));
    return true;
}
