/*
 * Shows the pre-read stations as a list with ticks and exchanges four option flags with their
 * check boxes. The raw data must be set before the page initialises, since the list is created and
 * filled there; it can be filled again later, after a new pre-read. If the list cannot be created,
 * the page works on without it and ticks read as 0.
 */
#include "tachy/ui/KxZtoPolarPage1.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tachy/KxTachyTexts.h"

using namespace kxw;

KXW_REGISTER_RESOURCES(KxZtoPolarPage1)
{
    using P = KxZtoPolarPage1;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 21885, QStringLiteral("Standpunkte"));
    r.AddDialog(module, Dlg(21880, u"Standpunkte").font(u"Microsoft Sans Serif", 8)
                            .placeholder(P::kStationsId, Kind::ListView)
                            .check(P::kListId, u"&Protokoll erstellen").check(P::kListHeightsId, u"&Auch Höhen listen")
                            .check(P::kSortId, u"&Aufsteigend sortieren")
                            .group(-1, u"Gleichnamige Standpunkte").check(P::kUniteId, u"&Vereinigt auswerten").end());
}

namespace
{
/// A station name compares over its 16 characters.
constexpr int kPage1NameLength = 16;
} // namespace

KxZtoPolarPage1::KxZtoPolarPage1()
    : KxPropertyPage(kTemplateId)
{
}

KxZtoPolarPage1::~KxZtoPolarPage1() = default;

bool KxZtoPolarPage1::OnInitDialog()
{
    // Cleared before the base class initialises the page, so an earlier choice does not carry
    // over.
    m_unite = 0;
    const bool result = KxPropertyPage::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(unsigned(kStationsId), this, nullptr)) {
        // The other methods test for a null pointer, so a list that failed to be created must not
        // remain.
        m_pList.reset();
        return result;
    }
    m_pList->SetTitle(kxtachy::Text(21885), 1);
    m_pList->SetListMode(1, 0);
    m_pList->AllowSelMenu(1, nullptr);
    const int equalNames = FillStationList();
    if (Wnd* unite = GetDlgItem(kUniteId))
        unite->EnableWindow(equalNames == 1);
    return result;
}

void KxZtoPolarPage1::DoDataExchange(DataExchange& dx)
{
    DDX_Check(dx, kListId, m_list);
    DDX_Check(dx, kListHeightsId, m_listHeights);
    DDX_Check(dx, kSortId, m_sort);
    DDX_Check(dx, kUniteId, m_unite);
}

int KxZtoPolarPage1::FillStationList()
{
    if (!m_pList)
        return 0;
    // The old rows go even when there is no raw data to replace them.
    m_pList->DeleteAllItems();
    if (!m_pData)
        return 0;
    int equal = 0;
    QString previous;
    for (int64_t i = 0; i < m_pData->GetStationCount(); ++i) {
        const KxRawStation* station = m_pData->GetStation(m_pData->GetSortedIndex(i));
        if (!station)
            continue;
        // Names that differ only after character 16 count as equal.
        const QString name = station->GetName().left(kPage1NameLength);
        // Comparing neighbours is enough because the names arrive sorted: A, B, B gives 1 at the
        // third station. Both names are padded on the left to the same width.
        if (i > 0 && KxPointArray::CompareName(name.rightJustified(kPage1NameLength),
                                               previous.rightJustified(kPage1NameLength)) == 0)
            equal = 1;
        previous = name;
        // The row carries the raw station index along with the trimmed name.
        const int row = m_pList->InsertItem(m_pList->GetItemCount(), name.trimmed(),
                                            std::uint64_t(m_pData->GetSortedIndex(i)), 1);
        m_pList->SetCheck(row, 1);
    }
    return equal;
}

int KxZtoPolarPage1::GetCheck(int item) const
{
    return m_pList ? m_pList->GetCheck(item) : 0;
}
