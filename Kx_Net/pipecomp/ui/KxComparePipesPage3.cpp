/*
 * Lets the user tick points, pipes and diagram types and turns the ticks and scales into the
 * vector order for the wizard's plots. OnInitDialog makes the three lists, OnSetActive refills
 * them from the comparison data, and OnOK checks the input before it hands over the order. The
 * typed scales and sizes live in the wizard's keys, not in the page, so they must pass through
 * DoDataExchange before OnOK reads them. The static list helpers also serve the pages for line and
 * time-distance diagrams, so a change to them reaches those pages too.
 */
#include "pipecomp/ui/KxComparePipesPage3.h"

#include "api/KxProject.h"
#include "list/ui/KxListCtrl.h"
#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/ui/KxComparePipesDialog.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxComparePipesPage3)
{
    using Page = KxComparePipesPage3;
    kxw::Dlg d(Page::kTemplate, u"&Vectors");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.placeholder(Page::kPoints, kxw::Kind::ListView).at(7, 7, 100, 70);
    d.placeholder(Page::kPipes, kxw::Kind::ListView).at(110, 7, 100, 70);
    d.placeholder(Page::kDiagrams, kxw::Kind::ListView).at(7, 80, 203, 46);
    d.label(-1, u"Scale of plan 1:").at(7, 132, 60, 8);
    d.edit(Page::kPlanScale).at(70, 130, 35, 12);
    d.label(-1, u"Scale of vectors 1:").at(110, 132, 62, 8);
    d.edit(Page::kVectorScale).at(175, 130, 35, 12);
    d.label(-1, u"Symbol size (mm)").at(7, 148, 60, 8);
    d.edit(Page::kSymbolSize).at(70, 146, 35, 12);
    d.label(-1, u"Dimension vectors (mm)").at(110, 148, 62, 8);
    d.edit(Page::kLengthText).at(175, 146, 35, 12);
    d.defButton(IDOK, u"&Next >>").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // FillLists looks these texts up by position, so entry n must describe type n of OfferedTypes.
    // Moving an entry renames a row while its key still orders the old type.
    r.AddString(module, Page::kTypeTexts,
                QStringLiteral("Vectors (single)|Vectors 2D (all selected)|Vectors 3D (all selected)|Delta-H (all "
                               "selected)|Vectors 2D+dH (all selected)|Vectors 3D+dH (all selected)"));
    r.AddString(module, Page::kPointTitle, QStringLiteral("Point name"));
    r.AddString(module, Page::kPipeTitle, QStringLiteral("Pipe displacements"));
    r.AddString(module, Page::kDiagramTitle, QStringLiteral("Diagrams"));
    r.AddString(module, Page::kNoScale, QStringLiteral("No scale was entered."));
    r.AddString(module, Page::kNoDiagrams, QStringLiteral("Points or pipes were selected but no diagrams."));
    r.AddString(module, Page::kNoItems, QStringLiteral("Diagrams were selected but no points or pipes."));
    r.AddDialog(module, d);
}

KXW_MAP(KxComparePipesPage3, KxStepPage)
    .on(kxm::ListClick, &KxComparePipesPage3::OnListClick);

KxComparePipesPage3::KxComparePipesPage3(KxComparePipesDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

KxComparePipesPage3::~KxComparePipesPage3()
{
    // The windows are destroyed while the list objects still exist; the unique_ptrs free the
    // objects after this body. A list that was not made is null and is skipped.
    for (auto& list : m_lists)
        if (list) list->DestroyWindow();
}

KxListCtrl* KxComparePipesPage3::List(unsigned id) const
{
    // The position in this array is the slot in m_lists, in the same order as in OnInitDialog. The
    // page keeps ownership of the list returned, which is null before it is made.
    const unsigned ids[3] = {kPoints, kPipes, kDiagrams};
    for (int k = 0; k < 3; ++k)
        if (ids[k] == id) return m_lists[k].get();
    return nullptr;
}

// The mask holds 1 for eastings, 2 for northings and 4 for elevations. Mask 3 gives types 0 and 1;
// mask 7 gives 0, 1, 2, 4 and 5, plus 3 when planSpread is set; mask 4 gives 3 or nothing. The
// steps append in ascending order, so no sort is needed.
std::vector<int> KxComparePipesPage3::OfferedTypes(int mask, bool planSpread)
{
    std::vector<int> types;
    if ((mask & 3) == 3) types.insert(types.end(), {0, 1});
    if (mask == 7) types.push_back(2);
    if ((mask & 4) && planSpread) types.push_back(3);
    if (mask == 7) types.insert(types.end(), {4, 5});
    return types;
}

void KxComparePipesPage3::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    KxComparePipesDialog::DiagramKeys& keys = m_wizard.Keys();
    kxw::DDX_Text(dx, kPlanScale, keys.planScale);
    kxw::DDX_Text(dx, kVectorScale, keys.vectorScale);
    kxw::DDX_Text(dx, kSymbolSize, keys.symbolSize);
    kxw::DDX_Text(dx, kLengthText, keys.lengthText);
}

bool KxComparePipesPage3::OnInitDialog()
{
    const bool focus = KxStepPage::OnInitDialog();
    kxw::TraceLine(QStringLiteral("ComparePipesPage3.OnInitDialog"));
    const unsigned ids[3] = {kPoints, kPipes, kDiagrams};
    const unsigned titles[3] = {kPointTitle, kPipeTitle, kDiagramTitle};
    for (int k = 0; k < 3; ++k)
        if (!(m_lists[k] = MakeCheckList(this, ids[k], titles[k]))) return focus;
    return focus;
}

std::unique_ptr<KxListCtrl> KxComparePipesPage3::MakeCheckList(kxw::Wnd* page, unsigned id, unsigned title)
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(id, page, nullptr)) return nullptr;
    list->SetTitle(title, 1.0);
    list->SetListMode(1, 0);
    list->AllowSelMenu(1, nullptr);
    return list;
}

bool KxComparePipesPage3::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    kxw::TraceLine(QStringLiteral("ComparePipesPage3.OnSetActive"));
    // The lists are rebuilt at each activation, so ticks from an earlier visit give way to the
    // defaults, while the scales and sizes come back from the wizard's keys.
    FillLists();
    UpdateData(false);
    return active;
}

void KxComparePipesPage3::FillLists()
{
    if (!m_lists[0]) return;
    KxPipeComparison& data = m_wizard.Data();
    const KxEpochSet& points = data.Points();
    for (auto& list : m_lists)
        list->DeleteAllItems();
    FillPointRows(*m_lists[0], points);
    // Whether a pipe starts ticked is asked of the reference epoch, so pipes are listed only when
    // there is one to ask. The key is the pipe's number, which OnOK passes on.
    if (points.GetCount(1) > 0)
        for (int row = 0; row < data.GetPipeCount(); ++row)
            m_lists[1]->InsertItem(row, data.GetPipeName(row) + u'|', static_cast<std::uint64_t>(row),
                                   data.IsPipeLineSelected(points.GetRefEpoch(), row) ? 1 : 0);
    const QStringList texts = kxw::LoadString(kTypeTexts).split(u'|');
    int row = 0;
    // The key is the type number, not the row: with mask 4 and a plan spread, type 3 sits in row 0
    // and takes its name from texts.value(3).
    for (const int type : OfferedTypes(data.GetDimension(), data.HasPlanSpread()))
        m_lists[2]->InsertItem(row++, texts.value(type) + u'|', static_cast<std::uint64_t>(type), 0);
}

void KxComparePipesPage3::FillPointRows(KxListCtrl& list, const KxEpochSet& points)
{
    if (points.GetCount(1) == 0) return;
    const int reference = points.GetRefEpoch();
    KxProject* project = points.GetProject(reference, 1);
    for (std::int64_t row = 0; row < points.GetRowCount(); ++row) {
        const std::int64_t index = points.GetPointIndex(row, reference);
        // An index of -1 turns into the largest 64-bit key. The test of index stands before
        // IsSelPoint so that the project is asked about existing points only.
        list.InsertItem(static_cast<int>(row), points.GetRowName(row).trimmed() + u'|',
                        static_cast<std::uint64_t>(index), index >= 0 && project->IsSelPoint(index) ? 1 : 0);
    }
    // The project's active point is the current row.
    unsigned kind = 0;
    const std::int64_t active = project->GetActiveItem(&kind);
    // This has to follow the loop, because the search by key finds only rows already inserted.
    if (kind == 0) SelectPointRow(list, active);
}

void KxComparePipesPage3::SelectPointRow(KxListCtrl& list, std::int64_t index)
{
    // Without this test, -1 would match the key of the first row whose point is absent from the
    // reference epoch.
    if (index < 0) return;
    const int row = list.SeekIndexOfKey(static_cast<std::uint64_t>(index));
    if (row >= 0) list.SetCurSel(row);
}

void KxComparePipesPage3::MarkChosenPoint(KxComparePipesDialog& wizard, const KxListCtrl* list, kxw::ListClick click,
                                          kxw::LPARAM from)
{
    // The message map names no control, so the sender's handle is compared with the point list's.
    // The keys of the other lists are pipe or type numbers and would mark an unrelated point.
    if (!list || from != list->GetSafeHwnd().toLParam() || click.row < 0) return;
    wizard.MarkPoint(static_cast<std::int64_t>(list->GetKey(click.row)));
}

kxw::LRESULT KxComparePipesPage3::OnListClick(kxw::ListClick click, kxw::LPARAM list)
{
    MarkChosenPoint(m_wizard, m_lists[0].get(), click, list);
    return 0;
}

void KxComparePipesPage3::CatchPoint(std::int64_t index)
{
    if (m_lists[0]) SelectPointRow(*m_lists[0], index);
}

std::vector<int> KxComparePipesPage3::CheckedKeys(KxListCtrl& list)
{
    std::vector<int> keys;
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetCheck(row) == 1) keys.push_back(static_cast<int>(list.GetKey(row)));
    return keys;
}

// Points are ordered by table row and not by key, because all points absent from the reference
// epoch share the key -1 and could not be told apart.
std::vector<int> KxComparePipesPage3::CheckedRows(KxListCtrl& list)
{
    std::vector<int> checked;
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetCheck(row) == 1) checked.push_back(row);
    return checked;
}

// One point makes no plan of all selected: its plan-vector types become its single diagram, where that is offered.
void KxComparePipesPage3::MergeSingleTypes()
{
    KxListCtrl& diagrams = *m_lists[2];
    int single = -1;
    for (int row = 0; row < diagrams.GetItemCount(); ++row)
        if (diagrams.GetKey(row) == 0) single = row;
    if (single < 0) return;
    // Ticks on types 1 and 2 move to type 0: with 1, 3 and 4 ticked, the list ends with 0, 3 and
    // 4. The list itself is changed, so keys read before this call are out of date; a second run
    // changes nothing.
    for (int row = 0; row < diagrams.GetItemCount(); ++row) {
        const std::uint64_t type = diagrams.GetKey(row);
        if ((type == 1 || type == 2) && diagrams.GetCheck(row) == 1) {
            diagrams.SetCheck(row, 0);
            diagrams.SetCheck(single, 1);
        }
    }
}

void KxComparePipesPage3::OnOK()
{
    if (!m_lists[0] || !UpdateData(true)) return;
    const std::vector<int> points = CheckedRows(*m_lists[0]);
    const std::vector<int> pipes = CheckedKeys(*m_lists[1]);
    const std::size_t items = points.size() + pipes.size();
    // Only the count is taken here. The types are read again for the order, since MergeSingleTypes
    // may still move ticks.
    const std::size_t types = CheckedKeys(*m_lists[2]).size();
    if (items > 0 && types == 0) {
        m_wizard.Tell(kTemplate, kNoDiagrams);
        return;
    }
    if (items == 0 && types > 0) {
        m_wizard.Tell(kTemplate, kNoItems);
        return;
    }
    // Both selections empty also gets this far: the order then holds no points, pipes or types,
    // yet the scales must still be valid.
    if (points.size() == 1 && pipes.empty()) MergeSingleTypes();
    const KxComparePipesDialog::DiagramKeys& keys = m_wizard.Keys();
    const double planScale = GetDouble(keys.planScale), vectorScale = GetDouble(keys.vectorScale);
    // The negated comparison refuses NaN as well as zero and negative scales. The plan scale is
    // tested first, so it gets the focus when both fail.
    for (const auto& [scale, id] : {std::pair{planScale, kPlanScale}, {vectorScale, kVectorScale}})
        if (!(scale >= 1e-4)) {
            m_wizard.Tell(kTemplate, kNoScale);
            if (kxw::Wnd* field = GetDlgItem(id)) field->SetFocus();
            return;
        }
    KxPipeVectorDiagrams::Order order;
    order.points.assign(points.begin(), points.end());
    order.pipes = pipes;
    order.types = CheckedKeys(*m_lists[2]);
    order.planScale = planScale;
    order.vectorScale = vectorScale;
    // Sizes are entered in millimetres and handed over in centimetres: 2.5 becomes 0.25.
    order.symbolSize = GetDouble(keys.symbolSize) / 10;
    order.labelHeight = GetDouble(keys.lengthText) / 10;
    // A refused input returns before this line, so an order stored earlier stays as it was.
    m_wizard.Plots().SetVectorOrder(std::move(order));
    KxStepPage::OnOK();
}
