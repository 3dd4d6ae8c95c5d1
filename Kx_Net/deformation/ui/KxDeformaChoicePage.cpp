/*
 * Works a wizard page with two tick lists, the objects and the diagram kinds, and hands the ticked
 * choice to Store. OnSetActive fills the lists while the wizard holds the page as not valid; each
 * change of ticks then enables or disables the settings. OnOK wants ticks in both lists or in
 * neither, changes kinds to their single form when one object is ticked, checks the scales and
 * moves on if Store agrees. A kind's row has its index in Kinds() as key, a point's row its index
 * in the reference project.
 */
#include "deformation/ui/KxDeformaChoicePage.h"

#include "api/KxProject.h"
#include "deformation/KxEpochSet.h"
#include "deformation/ui/KxDeformaDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"

KXW_REGISTER_RESOURCES(KxDeformaChoicePage)
{
    using Page = KxDeformaChoicePage;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Page::kPointColumn, QStringLiteral("Point name"));
    r.AddString(module, Page::kKindColumn, QStringLiteral("Diagrams"));
    r.AddString(module, Page::kKindsWithoutPoints, QStringLiteral("Diagrams were selected but no points."));
    r.AddString(module, Page::kPointsWithoutKinds, QStringLiteral("Points were selected but no diagrams."));
    r.AddString(module, Page::kNoScale, QStringLiteral("No scale was entered."));
}

KXW_MAP(KxDeformaChoicePage, KxStepPage)
    .on(kxm::ListCheck, &KxDeformaChoicePage::OnListCheck)
    .on(kxm::ListClick, &KxDeformaChoicePage::OnListClick);

bool KxDeformaChoicePage::Offers(const Kind& kind, int mask)
{
    // Every bit of the kind must be in the mask: bits 3 pass with mask 7, but not with mask 5,
    // where 5 & 3 is 1. A spatial kind needs bit 4 as well, so mask 3 rules it out whatever its
    // own bits are.
    return (mask & kind.bits) == kind.bits && (!kind.spatial || (mask & 4) != 0);
}

int KxDeformaChoicePage::SingleForm(const std::vector<Kind>& kinds, int i)
{
    // With kind 0 as {bits 3, allSelected} and kind 1 as {bits 3, not allSelected}, index 0 gives
    // 1 and index 1 gives -1. The first match counts; -1 also stands for an index out of range and
    // for a kind without a counterpart.
    if (i < 0 || i >= static_cast<int>(kinds.size()) || !kinds[static_cast<std::size_t>(i)].allSelected) return -1;
    for (std::size_t j = 0; j < kinds.size(); ++j)
        if (!kinds[j].allSelected && kinds[j].bits == kinds[static_cast<std::size_t>(i)].bits)
            return static_cast<int>(j);
    return -1;
}

KxDeformaChoicePage::KxDeformaChoicePage(unsigned templateId, unsigned pointList, unsigned kindList,
                                       KxDeformaDialog& wizard)
    : KxStepPage(templateId), m_wizard(wizard), m_pointListId(pointList), m_kindListId(kindList)
{
}

KxDeformaChoicePage::~KxDeformaChoicePage()
{
    for (const auto& list : {m_points.get(), m_kinds.get()})
        if (list) list->DestroyWindow();
}

bool KxDeformaChoicePage::OnInitDialog()
{
    const bool focus = KxStepPage::OnInitDialog();
    auto points = std::make_unique<KxListCtrl>();
    auto kinds = std::make_unique<KxListCtrl>();
    if (!points->Create(m_pointListId, this, nullptr) || !kinds->Create(m_kindListId, this, nullptr)) return focus;
    for (auto [list, header] : {std::pair{points.get(), ObjectColumn()}, {kinds.get(), unsigned(kKindColumn)}}) {
        list->SetTitle(header, 1.0);
        list->SetListMode(1, 1);
        list->AllowSelMenu(1, nullptr);
    }
    // Both members are set together after both lists were created, so a test of m_points elsewhere
    // covers m_kinds too.
    m_points = std::move(points);
    m_kinds = std::move(kinds);
    return focus;
}

int KxDeformaChoicePage::OwnIndex() const
{
    const KxStepDialog* wizard = GetStepDialog();
    for (int page = 0; wizard && page < wizard->GetPageCount(); ++page)
        if (wizard->GetPage(page) == this) return page;
    return -1;
}

bool KxDeformaChoicePage::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    const KxStepDialog* wizard = GetStepDialog();
    // A page that is still valid keeps its rows and ticks when the user comes back to it;
    // otherwise both lists are built anew.
    if (m_points && wizard && !wizard->GetValid(OwnIndex())) {
        m_points->DeleteAllItems();
        // FillObjects uses the reference epoch's project straight away, so it has to wait until
        // there is an epoch.
        if (m_wizard.Epochs().GetCount(1) >= 1) FillObjects(*m_points);
        FillKinds();
    }
    return active;
}

void KxDeformaChoicePage::FillObjects(KxListCtrl& list)
{
    KxEpochSet& set = m_wizard.Epochs();
    KxProject* reference = set.GetProject(set.GetRefEpoch(), 1);
    unsigned kind = 0;
    const std::int64_t active = reference->GetActiveItem(&kind);
    // The active item counts just when it is a point (kind 0); its row becomes the current one
    // below, compared by trimmed name.
    const QString activeName = kind == 0 && active >= 0 ? reference->GetPointName(active, 1) : QString();
    int current = -1;
    for (std::int64_t row = 0; row < set.GetRowCount(); ++row) {
        const QString name = set.GetRowName(row);
        // A point that the reference project lacks has a negative index: it is listed but
        // unticked, and OnListClick gets the negative value back when it casts the key.
        const std::int64_t index = reference->GetPointIndex(name, nullptr);
        list.InsertItem(static_cast<int>(row), name.trimmed() + u'|', static_cast<std::uint64_t>(index),
                        index >= 0 && reference->IsSelPoint(index) ? 1 : 0);
        if (!activeName.isEmpty() && name.trimmed() == activeName.trimmed()) current = static_cast<int>(row);
    }
    if (current >= 0) list.SetCurSel(current);
}

void KxDeformaChoicePage::FillKinds()
{
    m_kinds->DeleteAllItems();
    const int mask = m_wizard.GetCompareMask();
    const QStringList names = kxw::LoadString(KindNames()).split(u'|');
    const std::vector<Kind>& kinds = Kinds();
    // Kinds that do not fit leave gaps in the keys: if kind 1 of three is not offered, rows 0 and
    // 1 have the keys 0 and 2. Code that needs the kind must therefore ask for the key.
    for (std::size_t k = 0; k < kinds.size(); ++k)
        if (Offers(kinds[k], mask))
            m_kinds->InsertItem(m_kinds->GetItemCount(), names.value(static_cast<int>(k)), k, 0);
    if (m_kinds->GetItemCount() > 0) m_kinds->SetCurSel(0);
    // No kind is ticked yet, so there is nothing to set, even if points came in ticked.
    EnableSettings(false);
}

std::vector<int> KxDeformaChoicePage::TickedRows(KxListCtrl& list)
{
    // The result holds row numbers in rising order, not keys.
    std::vector<int> rows;
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetCheck(row)) rows.push_back(row);
    return rows;
}

void KxDeformaChoicePage::UpdateSettings()
{
    EnableSettings(!TickedRows(*m_points).empty() && !TickedRows(*m_kinds).empty());
}

kxw::LRESULT KxDeformaChoicePage::OnListCheck(kxw::ListCheck check, kxw::LPARAM)
{
    // Only the last notification of a change of several rows counts.
    if (!m_points || !(check.single || check.rangeEnd)) return 0;
    // Comes before UpdateSettings, so that ticks changed in it are counted there.
    ChecksChanged();
    UpdateSettings();
    return 0;
}

kxw::LRESULT KxDeformaChoicePage::OnListClick(kxw::ListClick click, kxw::LPARAM list)
{
    // Clicks in either list arrive here; the window handle tells them apart, and a negative row
    // means that no row was hit.
    if (m_points && list == m_points->GetSafeHwnd().toLParam() && click.row >= 0)
        ShowObject(static_cast<std::int64_t>(m_points->GetKey(click.row)));
    return 0;
}

void KxDeformaChoicePage::ShowObject(std::int64_t key)
{
    m_wizard.ShowPoint(key);
}

void KxDeformaChoicePage::CatchListPoint(std::int64_t index)
{
    if (!m_points) return;
    KxEpochSet& set = m_wizard.Epochs();
    for (std::int64_t row = 0; row < set.GetRowCount(); ++row) {
        // Looks for the point among the rows of the epoch set first, then for its key in the list.
        // Just the current row moves; the ticks stay.
        if (set.GetPointIndex(row, -1) != index) continue;
        const int listed = m_points->SeekIndexOfKey(static_cast<std::uint64_t>(index));
        if (listed >= 0) m_points->SetCurSel(listed);
        return;
    }
}

void KxDeformaChoicePage::MakeSingle()
{
    const std::vector<Kind>& kinds = Kinds();
    for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
        const int single = SingleForm(kinds, i);
        // i and single are keys, so the rows are looked up. If the single form is not offered, to
        // is -1 and the tick stays where it is; if it is ticked already, the two ticks become one.
        const int from = m_kinds->SeekIndexOfKey(static_cast<std::uint64_t>(i));
        const int to = single >= 0 ? m_kinds->SeekIndexOfKey(static_cast<std::uint64_t>(single)) : -1;
        if (from < 0 || to < 0 || !m_kinds->GetCheck(from)) continue;
        m_kinds->SetCheck(from, 0);
        m_kinds->SetCheck(to, 1);
    }
}

bool KxDeformaChoicePage::CheckScale(unsigned box, const QString& text)
{
    // The least scale accepted is 0.0001; "0" or "0.00005" brings the message and puts the focus
    // in the box concerned.
    if (GetDouble(text) >= 1e-4) return true;
    m_wizard.Tell(GetHelpID(), kNoScale);
    GotoDlgCtrl(GetDlgItem(box));
    return false;
}

void KxDeformaChoicePage::OnOK()
{
    if (!m_points || !UpdateData(true)) return;
    const std::vector<int> points = TickedRows(*m_points);
    const std::vector<int> kinds = TickedRows(*m_kinds);
    // Both lists without ticks is a valid choice and passes this test and the next.
    if (!points.empty() && kinds.empty()) {
        m_wizard.Tell(GetHelpID(), ObjectsWithoutKinds());
        return;
    }
    if (points.empty() && !kinds.empty()) {
        m_wizard.Tell(GetHelpID(), KindsWithoutObjects());
        return;
    }
    // One object has no use for a diagram of all selected ones. The call changes ticks, so the
    // rows in kinds are out of date after it and the list is read again below.
    if (points.size() == 1) MakeSingle();
    if (!CheckScales()) return;
    // The objects go to Store as row numbers, the kinds as keys, that is as indices in Kinds().
    std::vector<std::int64_t> rows(points.begin(), points.end());
    std::vector<int> ticked;
    for (int row : TickedRows(*m_kinds))
        ticked.push_back(static_cast<int>(m_kinds->GetKey(row)));
    // If Store returns false the page stays as it is.
    if (Store(std::move(rows), std::move(ticked))) KxStepPage::OnOK();
}
