// KxOkstraSavePlanPageTrees: the layer list, mapping file and hand-over of the trees page of the OKSTRA plan export.

#include "imex/ui/KxOkstraSavePlanPageTrees.h"

#include "files/KxFolders.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxArrays.h"
#include "utilities/KxServices.h"

namespace
{
// Lists the layers that hold symbols with their counts, and lets the user tick those whose symbols
// are to be exported as trees. It follows the feature pages but has no feature keys, no filter and
// no catalogue. SetExportData must come before the window opens, as OnInitDialog decides from the
// counts whether to fill the list or show the note. Ticks travel through the mapping file between
// sessions and through the result map on OK.
constexpr unsigned kSavePlanTreesNoData = 10251;
constexpr unsigned kSavePlanTreesTitles = 10256;
constexpr unsigned kSavePlanTreesCheckColumn = 100;
} // namespace

KXW_REGISTER_RESOURCES(KxOkstraSavePlanPageTrees)
{
    using P = KxOkstraSavePlanPageTrees;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Column 0 is the layer and column 1 the count; the exchange and CollectResults rely on the
    // layer being first.
    r.AddString(module, kSavePlanTreesTitles, QStringLiteral("Layer             |Anz"));
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, QString::fromUtf8("Bäume"))
                            .font(u"Microsoft Sans Serif", 8)
                            .size(200, 170)
                            .label(P::kNoData, u"Keine Daten", kxw::tpl::Hidden)
                            .at(7, 7, 186, 12)
                            .placeholder(P::kList, kxw::Kind::ListView)
                            .at(7, 7, 186, 156));
}

KXW_MAP(KxOkstraSavePlanPageTrees, KxPropertyPage);

KxOkstraSavePlanPageTrees::KxOkstraSavePlanPageTrees() : KxPropertyPage(kTemplateId) {}

KxOkstraSavePlanPageTrees::~KxOkstraSavePlanPageTrees() = default;

// Neither map is copied, so both must stay valid as long as the page uses them.
void KxOkstraSavePlanPageTrees::SetExportData(KxOkstraCodeMap* result, const KxOkstraCountMap* symbolsPerLayer)
{
    m_pResult = result;
    m_pCounts = symbolsPerLayer;
}

void KxOkstraSavePlanPageTrees::DoDataExchange(kxw::DataExchange&) {}

bool KxOkstraSavePlanPageTrees::OnInitDialog()
{
    const int band = AddResizingBand(2);
    AddResizingCtrl(band, kNoData, 0);
    AddResizingCtrl(band, kList, 2);
    const bool focus = KxPropertyPage::OnInitDialog();
    auto list = std::make_unique<KxListCtrl>();
    // After a failed creation m_pList stays null, and CollectResults then leaves the result map
    // alone.
    if (!list->Create(kList, this, nullptr)) return false;
    m_pList = std::move(list);
    m_pList->SetTitle(kSavePlanTreesTitles, 1.0);
    m_pList->SetColumnWidths(m_strColumnWidths);
    m_pList->ShowTooltips(nullptr, 1);
    m_pList->SetListMode(3, 0);
    m_pList->AllowSelMenu(1, nullptr);
    if (m_pCounts && !m_pCounts->empty()) {
        FillLayerList();
        if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
        return focus;
    }
    // The list exists even without symbols and is hidden in favour of the note, which reads "Keine
    // Bäume vorhanden!".
    m_pList->ShowWindow(kxm::SW_HIDE);
    SetTextOf(int(kNoData), kxw::Format(kxw::LoadString(kSavePlanTreesNoData), QString::fromUtf8("Bäume")));
    if (kxw::Wnd* note = GetDlgItem(kNoData)) note->ShowWindow(kxm::SW_SHOW);
    return focus;
}

bool KxOkstraSavePlanPageTrees::OnSetActive()
{
    if (m_pList) m_pList->SetResizingOfHeader(1);
    return KxPropertyPage::OnSetActive();
}

// Uses the list and the counts without testing them, so it may be called only once both exist, as
// OnInitDialog ensures.
void KxOkstraSavePlanPageTrees::FillLayerList()
{
    if (!m_strMappingFile.isEmpty()) m_pList->ExportList(m_strMappingFile);
    KxFolders* folders = KxServices::Get().GetFolders();
    // The name is fixed and holds no catalogue, so the same ticks apply whichever catalogue is
    // chosen.
    m_strMappingFile = (folders ? folders->GetUsrFolder(1) : QString()) + QStringLiteral("OKSTRA_PLAN__Save.LDX");
    // The layer alone identifies a row, and the tick is the one value stored for it.
    KxUIntArray keys;
    keys.Add(0);
    KxUIntArray values;
    values.Add(kSavePlanTreesCheckColumn);
    m_pList->EnableExchange(keys, values, QStringLiteral("OKSTRA Export: ORTELA Layer <-> Trees"), &m_strMappingFile,
                            KxListCore::ExchangeFile);
    m_pList->DeleteAllItems();
    m_pList->SetRedraw(false);
    int index = 0;
    for (const auto& [layer, count] : *m_pCounts) {
        // A layer "Wald" with 12 symbols becomes the row "Wald|12|".
        m_pList->InsertItem(index, QStringLiteral("%1|%2|").arg(layer).arg(count), std::uint64_t(index));
        ++index;
    }
    // Needs the rows in place, since the stored ticks are matched to them by layer.
    m_pList->ImportList(m_strMappingFile);
    m_pList->SetRedraw(true);
}

// Returns 1 in every case, because a tree row has no feature meaning that could be missing.
int KxOkstraSavePlanPageTrees::CollectResults()
{
    if (!m_pList) return 1;
    m_pList->ExportList(m_strMappingFile);
    if (m_pResult && m_pCounts && !m_pCounts->empty()) {
        // Emptying the map first keeps entries of an earlier OK from surviving. Each layer then
        // gets an empty feature key and its tick, including the unticked ones.
        m_pResult->clear();
        for (int row = 0; row < m_pList->GetItemCount(); ++row)
            (*m_pResult)[m_pList->GetItemText(row, 0)] = {QString(), m_pList->GetCheck(row) != 0};
    }
    // The widths come back with the next export like those of the feature pages.
    m_strColumnWidths = m_pList->GetColumnWidths();
    return 1;
}
