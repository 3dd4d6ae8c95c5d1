/*
 * Offers the kinds of diagram that suit the comparison chosen before and hands the ticked ones to
 * the wizard. Activation rebuilds the list from the wizard's compare mask and the set's alignment
 * mode, so a change on page 2 shows up here. The key of a row is its diagram kind; ticks are
 * carried from one fill to the next by this key, and pendingKinds is added once.
 */
#include "deformation/ui/KxCompEpochPage4.h"

#include "deformation/KxEpochSet.h"
#include "deformation/ui/KxCompEpochDialog.h"
#include "deformation/ui/KxCompEpochParamDlg.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxCompEpochPage4)
{
    using Page = KxCompEpochPage4;
    kxw::Dlg d(Page::kTemplate, u"Diagrams");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.placeholder(Page::kList, kxw::Kind::ListView).at(7, 7, 203, 135);
    d.check(Page::kPlanTitles, u"Display title text in the plans created").at(7, 147, 203, 10);
    d.button(Page::kParameters, u"P&arameters...").at(7, 168, 60, 14);
    d.defButton(IDOK, u"&Next >>").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Page::kListTitle, QStringLiteral("Diagrams"));
    // The position of a name is its kind, from 0 for single vectors over 6 for the section view to
    // 20 for the 3D distance of all selected points. FillList looks names up by this position, so
    // the order must match KxCompEpochDialog::GetDiagramKind.
    r.AddString(module, Page::kKindNames,
                QStringLiteral("Vectors (single)|Vectors 2D (all selected)|Vectors 3D (all selected)|Vectors Delta-H "
                               "(all selected)|Vectors 2D+dH (all selected)|Vectors 3D+dH (all selected)|Section "
                               "view|Time/Distance easting (single)|Time/Distance northing (single)|Time/Distance "
                               "station (single)|Time/Distance alignment offset (single)|Time/Distance elevation "
                               "(single)|Time/Distance 2D distance (single)|Time/Distance 3D distance "
                               "(single)|Time/Distance easting (all selected)|Time/Distance northing (all "
                               "selected)|Time/Distance station (all selected)|Time/Distance alignment offset (all "
                               "selected)|Time/Distance elevation (all selected)|Time/Distance 2D distance (all "
                               "selected)|Time/Distance 3D distance (all selected)"));
    r.AddDialog(module, d);
}

KXW_MAP(KxCompEpochPage4, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxCompEpochPage4::kParameters, &KxCompEpochPage4::OnParameters);

KxCompEpochPage4::KxCompEpochPage4(KxCompEpochDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

KxCompEpochPage4::~KxCompEpochPage4()
{
    if (m_list) m_list->DestroyWindow();
}

void KxCompEpochPage4::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kPlanTitles, planTitles);
}

bool KxCompEpochPage4::OnInitDialog()
{
    const bool focus = KxStepPage::OnInitDialog();
    m_list = std::make_unique<KxListCtrl>();
    // If the control cannot be created, m_list is null again: FillList and OnOK then return at
    // once, so the page cannot be confirmed.
    if (!m_list->Create(kList, this, nullptr)) {
        m_list.reset();
        return focus;
    }
    m_list->SetTitle(kListTitle, 1.0);
    m_list->SetListMode(1, 1);
    return focus;
}

bool KxCompEpochPage4::OnSetActive()
{
    FillList();
    return KxStepPage::OnSetActive();
}

void KxCompEpochPage4::FillList()
{
    if (!m_list) return;
    std::vector<int> remembered;
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        if (m_list->GetCheck(row)) remembered.push_back(static_cast<int>(m_list->GetKey(row)));
    // Ticks of kinds that the current comparison does not offer are lost in this fill, as the next
    // one remembers only the rows present.
    remembered.insert(remembered.end(), pendingKinds.begin(), pendingKinds.end());
    pendingKinds.clear();
    m_list->DeleteAllItems();
    const int mask = m_wizard.GetCompareMask();
    // The cross section counts as along the alignment.
    const int system = std::min(m_wizard.Epochs().GetAxisMode(), 1);
    const QStringList names = kxw::LoadString(kKindNames).split(u'|');
    for (int kind = 0; kind < KxCompEpochDialog::kDiagramKinds; ++kind) {
        const KxCompEpochDialog::DiagramKind k = KxCompEpochDialog::GetDiagramKind(kind);
        // A kind needs all bits of its mask: mask 3 passes under a compare mask of 7 (7 & 3 = 3),
        // while mask 7 fails under 3. A negative system suits both coordinate systems; system 1
        // also passes in cross-section mode, as min(2, 1) is 1.
        if ((k.mask & mask) != k.mask || (k.system >= 0 && k.system != system)) continue;
        const bool ticked = std::find(remembered.begin(), remembered.end(), kind) != remembered.end();
        // The row number would not do as the key, because skipped kinds shift the rows. value()
        // gives an empty text instead of failing when a kind has no name.
        m_list->InsertItem(m_list->GetItemCount(), names.value(kind), static_cast<std::uint64_t>(kind),
                           ticked ? 1 : 0);
    }
    if (m_list->GetItemCount() > 0) m_list->SetCurSel(0);
}

void KxCompEpochPage4::OnOK()
{
    if (!m_list || !UpdateData(true)) return;
    std::vector<int> kinds;
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        if (m_list->GetCheck(row)) kinds.push_back(static_cast<int>(m_list->GetKey(row)));
    // An empty choice is accepted here, unlike on page 3, and is passed on as an empty vector.
    m_wizard.SetSelectedDiagrams(std::move(kinds));
    KxStepPage::OnOK();
}

void KxCompEpochPage4::OnParameters()
{
    const kxw::Wnd* list = GetDlgItem(kList);
    // The box is placed relative to the list: 3 to the right of its top left corner and 2 below
    // it, or at (0, 0) when there is no list.
    const QPoint corner = list ? list->GetWindowRect().topLeft() + QPoint(3, 2) : QPoint();
    KxCompEpochParamDlg box(this, corner, &overrides);
    overrides = {};
    box.DoModal();
}
