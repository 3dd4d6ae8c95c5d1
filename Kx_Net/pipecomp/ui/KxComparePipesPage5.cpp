/*
 * Lets the user tick points and distance components and turns them, with the scale and the kind of
 * time axis, into the time-distance order for the wizard's plots. Lists and point rows come from
 * the vector page's static helpers, so the points start ticked as they are selected in the
 * reference epoch's project. Row clicks and points caught in the view pass through those helpers
 * as well, which keeps both pages' point lists alike. OnOK validates the ticks, rewrites them for
 * a single point, and only then checks the scale and stores the order.
 */
#include "pipecomp/ui/KxComparePipesPage5.h"

#include "list/ui/KxListCtrl.h"
#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/KxPipeTimeDiagrams.h"
#include "pipecomp/ui/KxComparePipesDialog.h"
#include "pipecomp/ui/KxComparePipesPage3.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxComparePipesPage5)
{
    using Page = KxComparePipesPage5;
    kxw::Dlg d(Page::kTemplate, u"&Time-Distance");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.placeholder(Page::kPoints, kxw::Kind::ListView).at(7, 7, 100, 120);
    d.placeholder(Page::kDiagrams, kxw::Kind::ListView).at(110, 7, 100, 120);
    d.check(Page::kLogarithmic, u"Time axis &logarithmic").at(7, 134, 100, 10);
    d.label(-1, u"Scale of distances 1:").at(7, 150, 70, 8);
    d.edit(Page::kDistanceScale).at(80, 148, 40, 12);
    d.defButton(IDOK, u"&Next >>").at(150, 168, 60, 14);
    // Types 0 to 4 are the single diagrams and 5 to 9 the same components for all selected points.
    // OnOK relies on this distance of five, and OnSetActive on the position of each text.
    r.AddString(QStringLiteral(KXW_MODULE_NAME), Page::kTypeTexts,
                QStringLiteral("Easting (single)|Northing (single)|Elevation (single)|2D distance (single)|3D distance "
                               "(single)|Easting (all selected)|Northing (all selected)|Elevation (all selected)|2D "
                               "distance (all selected)|3D distance (all selected)"));
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxComparePipesPage5, KxStepPage)
    .on(kxm::ListClick, &KxComparePipesPage5::OnListClick);

KxComparePipesPage5::KxComparePipesPage5(KxComparePipesDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

KxComparePipesPage5::~KxComparePipesPage5()
{
    for (auto* list : {m_points.get(), m_types.get()})
        if (list) list->DestroyWindow();
}

std::vector<int> KxComparePipesPage5::OfferedTypes(int mask)
{
    std::vector<int> types;
    for (int type = 0; type < 10; ++type) {
        const int code = KxPipeTimeDiagrams::CodeOfType(type);
        // All bits of the code must be in the mask, not just one: a code of 3 is offered under
        // mask 3 or 7, but under mask 1 the test yields 1 and fails.
        if ((mask & code) == code) types.push_back(type);
    }
    return types;
}

void KxComparePipesPage5::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    KxComparePipesDialog::DiagramKeys& keys = m_wizard.Keys();
    kxw::DDX_Check(dx, kLogarithmic, keys.logarithmic);
    kxw::DDX_Text(dx, kDistanceScale, keys.distanceScale);
}

kxw::LRESULT KxComparePipesPage5::OnListClick(kxw::ListClick click, kxw::LPARAM list)
{
    // Clicks in the type list arrive here too; the helper drops them by comparing window handles.
    KxComparePipesPage3::MarkChosenPoint(m_wizard, m_points.get(), click, list);
    return 0;
}

void KxComparePipesPage5::CatchPoint(std::int64_t index)
{
    // The point list is null until OnInitDialog has made it, and a point caught before that is
    // ignored.
    if (m_points) KxComparePipesPage3::SelectPointRow(*m_points, index);
}

bool KxComparePipesPage5::OnInitDialog()
{
    const bool focus = KxStepPage::OnInitDialog();
    kxw::TraceLine(QStringLiteral("ComparePipesPage5.OnInitDialog"));
    m_points = KxComparePipesPage3::MakeCheckList(this, kPoints, KxComparePipesPage3::kPointTitle);
    m_types = KxComparePipesPage3::MakeCheckList(this, kDiagrams, KxComparePipesPage3::kDiagramTitle);
    return focus;
}

bool KxComparePipesPage5::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    kxw::TraceLine(QStringLiteral("ComparePipesPage5.OnSetActive"));
    if (!m_points || !m_types) return active;
    m_points->DeleteAllItems();
    m_types->DeleteAllItems();
    // This also ticks the selected points and moves the current row to the project's active point,
    // so the list must be emptied first.
    KxComparePipesPage3::FillPointRows(*m_points, m_wizard.Data().Points());
    const QStringList texts = kxw::LoadString(kTypeTexts).split(u'|');
    int row = 0;
    for (const int type : OfferedTypes(m_wizard.Data().GetDimension()))
        m_types->InsertItem(row++, texts.value(type) + u'|', static_cast<std::uint64_t>(type), 0);
    UpdateData(false);
    return active;
}

void KxComparePipesPage5::OnOK()
{
    if (!m_points || !m_types || !UpdateData(true)) return;
    // Row numbers are collected, not keys, because points absent from the reference epoch share
    // the key -1.
    std::vector<std::int64_t> rows;
    for (int row = 0; row < m_points->GetItemCount(); ++row)
        if (m_points->GetCheck(row) == 1) rows.push_back(row);
    std::vector<int> types = KxComparePipesPage3::CheckedKeys(*m_types);
    if (!rows.empty() && types.empty()) {
        m_wizard.Tell(kTemplate, KxComparePipesPage3::kNoDiagrams);
        return;
    }
    if (rows.empty() && !types.empty()) {
        m_wizard.Tell(kTemplate, KxComparePipesPage3::kNoItems);
        return;
    }
    // One point makes no diagram of all selected: those become its single diagrams of the same component.
    if (rows.size() == 1) {
        // Elevation for all selected, type 7, becomes 2, the single elevation; types below 5 stay
        // as they are.
        for (int& type : types)
            if (type >= 5) type -= 5;
        // Ticks on 2, 5 and 7 have become 2, 0 and 2 by now. Sorting gives 0, 2, 2, and unique,
        // which drops only adjacent repeats, leaves 0 and 2, so no diagram is ordered twice.
        std::sort(types.begin(), types.end());
        types.erase(std::unique(types.begin(), types.end()), types.end());
        // The ticks are set to match the reduced types, so the list shows what is ordered even
        // when the scale is refused below and the page stays open.
        for (int row = 0; row < m_types->GetItemCount(); ++row)
            m_types->SetCheck(row, std::find(types.begin(), types.end(), static_cast<int>(m_types->GetKey(row))) !=
                                           types.end()
                                       ? 1
                                       : 0);
    }
    const KxComparePipesDialog::DiagramKeys& keys = m_wizard.Keys();
    const double scale = GetDouble(keys.distanceScale);
    // NaN fails this comparison as well, so it is refused like a scale of zero.
    if (!(scale >= 1e-4)) {
        m_wizard.Tell(kTemplate, KxComparePipesPage3::kNoScale);
        if (kxw::Wnd* field = GetDlgItem(kDistanceScale)) field->SetFocus();
        return;
    }
    KxPipeTimeDiagrams::Order order;
    // Both vectors are moved from and must not be read after this point.
    order.points = std::move(rows);
    order.types = std::move(types);
    order.logarithmic = keys.logarithmic != 0;
    order.distanceScale = scale;
    m_wizard.Plots().SetTimeOrder(std::move(order));
    KxStepPage::OnOK();
}
