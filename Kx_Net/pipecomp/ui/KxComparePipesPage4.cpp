/*
 * Lets the user tick polylines and coordinate components and turns them, with two scales, into the
 * line order for the wizard's plots. It follows the same course as the vector page: lists made
 * once in OnInitDialog, refilled in OnSetActive, read and checked in OnOK. It borrows that page's
 * list helpers and two of its strings, the diagram title and the message about a missing scale.
 * The scale texts are kept in the wizard's keys and reach them through DoDataExchange.
 */
#include "pipecomp/ui/KxComparePipesPage4.h"

#include "api/KxProject.h"
#include "list/ui/KxListCtrl.h"
#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/ui/KxComparePipesDialog.h"
#include "pipecomp/ui/KxComparePipesPage3.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxNumbers.h"

KXW_REGISTER_RESOURCES(KxComparePipesPage4)
{
    using Page = KxComparePipesPage4;
    kxw::Dlg d(Page::kTemplate, u"&Lines");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.placeholder(Page::kLines, kxw::Kind::ListView).at(7, 7, 203, 80);
    d.placeholder(Page::kDiagrams, kxw::Kind::ListView).at(7, 90, 203, 40);
    d.label(-1, u"Longitudinal scale 1:").at(7, 138, 70, 8);
    d.edit(Page::kLongitudinalScale).at(80, 136, 40, 12);
    d.label(-1, u"Vertical scale 1:").at(7, 154, 70, 8);
    d.edit(Page::kVerticalScale).at(80, 152, 40, 12);
    d.defButton(IDOK, u"&Next >>").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Page::kLineTitle, QStringLiteral("Profile (Line)"));
    // The order is that of the bits in the dimension mask, lowest first; OnSetActive picks the
    // text by type number.
    r.AddString(module, Page::kTypeTexts, QStringLiteral("Eastings|Northings|Elevations"));
    r.AddString(module, Page::kNoDiagrams, QStringLiteral("Profile lines were selected but no diagrams."));
    r.AddString(module, Page::kNoLines, QStringLiteral("Diagrams were selected but no profile lines."));
    r.AddDialog(module, d);
}

KxComparePipesPage4::KxComparePipesPage4(KxComparePipesDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

KxComparePipesPage4::~KxComparePipesPage4()
{
    // A list still null, because it was never made, is skipped; for the others the window goes
    // before the object.
    for (auto* list : {m_lines.get(), m_types.get()})
        if (list) list->DestroyWindow();
}

std::vector<int> KxComparePipesPage4::OfferedTypes(int mask)
{
    std::vector<int> types;
    // Component n is offered when bit n of the mask is set: mask 5 (binary 101) gives 0 and 2,
    // eastings and elevations, and mask 0 gives an empty list.
    for (int type = 0; type < 3; ++type)
        if (mask & (1 << type)) types.push_back(type);
    return types;
}

void KxComparePipesPage4::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    KxComparePipesDialog::DiagramKeys& keys = m_wizard.Keys();
    kxw::DDX_Text(dx, kLongitudinalScale, keys.lineScale);
    kxw::DDX_Text(dx, kVerticalScale, keys.heightScale);
}

bool KxComparePipesPage4::OnInitDialog()
{
    const bool focus = KxStepPage::OnInitDialog();
    kxw::TraceLine(QStringLiteral("ComparePipesPage4.OnInitDialog"));
    m_lines = KxComparePipesPage3::MakeCheckList(this, kLines, kLineTitle);
    m_types = KxComparePipesPage3::MakeCheckList(this, kDiagrams, KxComparePipesPage3::kDiagramTitle);
    return focus;
}

bool KxComparePipesPage4::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    kxw::TraceLine(QStringLiteral("ComparePipesPage4.OnSetActive"));
    // Either list may be null when its creation failed. The page then stays empty here, and OnOK
    // does nothing.
    if (!m_lines || !m_types) return active;
    m_lines->DeleteAllItems();
    m_types->DeleteAllItems();
    const KxEpochSet& points = m_wizard.Data().Points();
    // Line names come from a project of the epoch set, so with a count of zero no project is asked
    // for and the line list stays empty.
    if (points.GetCount(1) > 0) {
        const KxProject* current = points.GetProject(0, 0);
        // GetLineAt turns the position i into the project's own line index. That index, not the
        // row, becomes the key, so the ticked keys can go into the order unchanged.
        for (std::int64_t i = 0; i < points.GetLineCount(); ++i)
            m_lines->InsertItem(static_cast<int>(i), current->GetLineName(points.GetLineAt(i)) + u'|',
                                static_cast<std::uint64_t>(points.GetLineAt(i)), 0);
    }
    const QStringList texts = kxw::LoadString(kTypeTexts).split(u'|');
    int row = 0;
    // Row and type differ as soon as a component is missing: with mask 4, elevations are type 2 in
    // row 0.
    for (const int type : OfferedTypes(m_wizard.Data().GetDimension()))
        m_types->InsertItem(row++, texts.value(type) + u'|', static_cast<std::uint64_t>(type), 0);
    UpdateData(false);
    return active;
}

void KxComparePipesPage4::OnOK()
{
    if (!m_lines || !m_types || !UpdateData(true)) return;
    const std::vector<int> lines = KxComparePipesPage3::CheckedKeys(*m_lines);
    const std::vector<int> types = KxComparePipesPage3::CheckedKeys(*m_types);
    // Lines and types must both be ticked or both be left empty. With both empty the page can be
    // passed, and it stores an order without lines.
    if (!lines.empty() && types.empty()) {
        m_wizard.Tell(kTemplate, kNoDiagrams);
        return;
    }
    if (lines.empty() && !types.empty()) {
        m_wizard.Tell(kTemplate, kNoLines);
        return;
    }
    const KxComparePipesDialog::DiagramKeys& keys = m_wizard.Keys();
    const double longitudinal = GetDouble(keys.lineScale), vertical = GetDouble(keys.heightScale);
    // Written as a negation so that NaN is refused too. The first scale that fails gets the
    // message and the focus, and nothing is stored.
    for (const auto& [scale, id] : {std::pair{longitudinal, kLongitudinalScale}, {vertical, kVerticalScale}})
        if (!(scale >= 1e-4)) {
            m_wizard.Tell(kTemplate, KxComparePipesPage3::kNoScale);
            if (kxw::Wnd* field = GetDlgItem(id)) field->SetFocus();
            return;
        }
    KxPipeLineDiagrams::Order order;
    order.lines.assign(lines.begin(), lines.end());
    order.types = types;
    order.longitudinalScale = longitudinal;
    order.verticalScale = vertical;
    // Stored after the last check and before the base class handles the button, so the order is in
    // place by then.
    m_wizard.Plots().SetLineOrder(std::move(order));
    KxStepPage::OnOK();
}
