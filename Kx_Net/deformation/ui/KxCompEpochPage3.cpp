/*
 * Shows the matched points of the epoch set and passes the ticked ones on as row numbers of that
 * set. On activation an unconfirmed page matches the points again and refills the list; otherwise
 * the list and its ticks stay. FillList carries ticks over by name, taking them from the old rows
 * and pendingNames or, when both give none, from the selection in the reference project.
 */
#include "deformation/ui/KxCompEpochPage3.h"

#include "api/KxProject.h"
#include "deformation/KxEpochSet.h"
#include "deformation/ui/KxCompEpochDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <vector>

KXW_REGISTER_RESOURCES(KxCompEpochPage3)
{
    using Page = KxCompEpochPage3;
    kxw::Dlg d(Page::kTemplate, u"Points");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.placeholder(Page::kList, kxw::Kind::ListView).at(7, 7, 203, 130);
    d.check(Page::kAllPoints, u"&Include all points even if they do not occur in all projects").at(7, 142, 203, 20);
    d.defButton(IDOK, u"&Next >>").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Page::kColumns, QStringLiteral("Point name"));
    r.AddString(module, Page::kNoPoints, QStringLiteral("No points were selected."));
    r.AddDialog(module, d);
}

KXW_MAP(KxCompEpochPage3, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxCompEpochPage3::kAllPoints, &KxCompEpochPage3::OnAllPoints);

KxCompEpochPage3::KxCompEpochPage3(KxCompEpochDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

KxCompEpochPage3::~KxCompEpochPage3()
{
    // The window goes before the object that stands for it; m_list is null when the dialog was
    // never initialised or Create failed.
    if (m_list) m_list->DestroyWindow();
}

void KxCompEpochPage3::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kAllPoints, allPoints);
}

bool KxCompEpochPage3::OnInitDialog()
{
    const bool focus = KxStepPage::OnInitDialog();
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kList, this, nullptr)) {
        m_list.reset();
        return focus;
    }
    m_list->SetTitle(kColumns, 1.0);
    m_list->SetListMode(1, 1);
    return focus;
}

bool KxCompEpochPage3::OnSetActive()
{
    KxEpochSet& set = m_wizard.Epochs();
    set.SetAllPoints(allPoints != 0);
    // The wizard marks the page unconfirmed before it shows it; the points are matched anew after the earlier
    // pages changed.
    const KxStepDialog* wizard = GetStepDialog();
    int own = 0;
    while (wizard && own < wizard->GetPageCount() && wizard->GetPage(own) != this)
        ++own;
    // The order of the tests matters: MatchPoints comes last, so it runs only for an unconfirmed
    // page with epochs, and the list is refilled only if it succeeds.
    if (wizard && !wizard->GetValid(own) && set.GetCount(1) > 0 && set.MatchPoints(m_wizard.GetCompareMask())) {
        if (set.GetCount(1) == 2) allPoints = 0;
        FillList();
    }
    return KxStepPage::OnSetActive();
}

void KxCompEpochPage3::FillList()
{
    if (!m_list) return;
    // Names are kept because row numbers and indices may change with a new match.
    QStringList remembered;
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        if (m_list->GetCheck(row)) remembered << m_list->GetItemText(row, 0).trimmed();
    remembered << pendingNames;
    pendingNames.clear();
    m_list->DeleteAllItems();
    KxEpochSet& set = m_wizard.Epochs();
    KxProject* reference = set.GetProject(set.GetRefEpoch(), 1);
    unsigned kind = 0;
    const std::int64_t active = reference->GetActiveItem(&kind);
    int activeRow = -1;
    for (std::int64_t row = 0; row < set.GetRowCount(); ++row) {
        const QString name = set.GetRowName(row).trimmed();
        const std::int64_t index = set.GetPointIndex(row, -1);
        const bool ticked = remembered.isEmpty() ? index >= 0 && reference->IsSelPoint(index) != 0
                                                 : remembered.contains(name);
        const int at = m_list->GetItemCount();
        // Every row of the set is appended in order, so the list row equals the set row, which
        // OnOK relies on. A row without a point in the reference project has a negative index; -1
        // becomes the key 18446744073709551615.
        m_list->InsertItem(at, name + u'|', static_cast<std::uint64_t>(index), ticked ? 1 : 0);
        // The active item counts only with kind 0; with another kind its number does not denote a
        // point.
        if (index >= 0 && index == active && kind == 0) activeRow = at;
    }
    if (activeRow >= 0) m_list->SetCurSel(activeRow);
}

void KxCompEpochPage3::OnAllPoints()
{
    UpdateData(true);
    KxEpochSet& set = m_wizard.Epochs();
    set.SetAllPoints(allPoints != 0);
    set.MatchPoints(m_wizard.GetCompareMask());
    // A ticked point that drops out of the list here loses its tick, as the next fill remembers
    // only the rows it finds.
    FillList();
}

int KxCompEpochPage3::CatchListPoint(std::int64_t index)
{
    if (!m_list) return 1;
    // A negative index is not looked up: -1 would turn into the same key as the rows without a
    // point in the reference project and could select one of them.
    const int row = index >= 0 ? m_list->SeekIndexOfKey(static_cast<std::uint64_t>(index)) : -1;
    if (row >= 0) m_list->SetCurSel(row);
    return 1;
}

void KxCompEpochPage3::OnOK()
{
    if (!m_list || !UpdateData(true)) return;
    std::vector<std::int64_t> rows;
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        if (m_list->GetCheck(row)) rows.push_back(row);
    if (rows.empty()) {
        m_wizard.Tell(kTemplate, kNoPoints);
        return;
    }
    KxEpochSet& set = m_wizard.Epochs();
    set.SetAllPoints(allPoints != 0);
    // Has to come before rows is moved to the wizard, since its content cannot be relied on
    // afterwards. Mode 0, grid coordinates, needs no rows on the alignment.
    if (set.GetAxisMode() != 0)
        for (std::int64_t row : rows)
            set.SelectAxisRow(row);
    m_wizard.SetSelectedRows(std::move(rows));
    KxStepPage::OnOK();
}
