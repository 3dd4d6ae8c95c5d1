/*
 * Manages one candidate per alignment, each with its corridor offsets and a cached list of matched
 * points with their ticks. FillObjects rebuilds the candidates, MakeCurrent switches between them,
 * and FillRows shows the current one's points, calling ComputeEntries only when the cache is
 * stale. A click in the list or in the view ends in MakeCurrent, while typed offsets go through
 * OnOffsetChanged, which marks the cache stale. A candidate's position in m_candidates, its
 * alignment index and its key in the object list are the same number, and the methods rely on
 * that. Store finally copies the chosen candidates into the wizard's settings.
 */
#include "deformation/ui/KxDeformaPage8.h"

#include "api/KxAxes.h"
#include "api/KxLineAxis.h"
#include "api/KxProject.h"
#include "deformation/KxAxisReference.h"
#include "deformation/KxEpochSet.h"
#include "deformation/ui/KxDeformaDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <cmath>

// The names in kKindNames must keep the order of SectionKinds, where the first entry is the plan
// view and the second the section view.
KXW_REGISTER_RESOURCES(KxDeformaPage8)
{
    using Page = KxDeformaPage8;
    kxw::Dlg d(Page::kTemplate, u"&Sections");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.placeholder(Page::kAlignments, kxw::Kind::ListView).at(7, 7, 65, 96);
    d.placeholder(Page::kPoints, kxw::Kind::ListView).at(76, 7, 65, 96);
    d.placeholder(Page::kKinds, kxw::Kind::ListView).at(145, 7, 65, 96);
    d.label(-1, u"Alignment offset &left (m)").at(7, 110, 90, 8);
    d.edit(Page::kLeft).at(100, 108, 40, 12);
    d.label(-1, u"Alignment offset &right (m)").at(7, 124, 90, 8);
    d.edit(Page::kRight).at(100, 122, 40, 12);
    d.label(-1, u"&Scale of plan 1 :").at(7, 138, 60, 8);
    d.edit(Page::kPlanScale).at(70, 136, 35, 12);
    d.label(-1, u"Scale of &vectors 1 :").at(7, 152, 60, 8);
    d.edit(Page::kVectorScale).at(70, 150, 35, 12);
    d.label(-1, u"S&ymbol size (mm)").at(110, 138, 72, 8);
    d.edit(Page::kSymbolSize).at(184, 136, 26, 12);
    d.label(-1, u"&Dimension vectors (mm)").at(110, 152, 72, 8);
    d.edit(Page::kTextHeight).at(184, 150, 26, 12);
    d.defButton(IDOK, u"&Next >>").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Page::kAlignmentColumn, QStringLiteral("Alignment name"));
    r.AddString(module, Page::kKindNames, QStringLiteral("Plan view|Section view"));
    r.AddString(module, Page::kAlignmentsWithoutKinds, QStringLiteral("Alignments were selected but no diagrams."));
    r.AddString(module, Page::kKindsWithoutAlignments, QStringLiteral("Diagrams were selected but no alignments."));
    r.AddString(module, Page::kRightOfLeft,
                QStringLiteral("The offset to the right side has to be greater than the offset to the left side."));
    r.AddDialog(module, d);
}

KXW_MAP(KxDeformaPage8, KxDeformaChoicePage)
    .on(kxm::ListClick, &KxDeformaPage8::OnListClick)
    .onControl(kxm::EN_CHANGE, KxDeformaPage8::kLeft, &KxDeformaPage8::OnOffsetChanged)
    .onControl(kxm::EN_CHANGE, KxDeformaPage8::kRight, &KxDeformaPage8::OnOffsetChanged);

namespace kxdeformapage8
{
KxAxes* AxesOfProject(KxProject* project)
{
    // The cast yields null for a project without this facade as well as for one of another type,
    // so callers test a single result.
    return project ? dynamic_cast<KxAxes*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}
} // namespace kxdeformapage8

const std::vector<KxDeformaChoicePage::Kind>& KxDeformaPage8::SectionKinds()
{
    // The first value is the validity mask a view needs: 3 for plan positions, 7 for plan and
    // height.
    static const std::vector<Kind> kinds = {{3, false, false}, {7, false, false}};
    return kinds;
}

KxDeformaPage8::KxDeformaPage8(KxDeformaDialog& wizard) : KxDeformaChoicePage(kTemplate, kAlignments, kKinds, wizard)
{
}

// The list window is destroyed while its control object still exists; the member's own destruction
// follows afterwards.
KxDeformaPage8::~KxDeformaPage8()
{
    if (m_rows) m_rows->DestroyWindow();
}

// The pointer refers into m_candidates and must not be kept across FillObjects, which clears and
// refills that vector.
const KxDeformaPage8::Candidate* KxDeformaPage8::Current() const
{
    return m_current >= 0 && m_current < static_cast<int>(m_candidates.size())
               ? &m_candidates[static_cast<std::size_t>(m_current)]
               : nullptr;
}

void KxDeformaPage8::DoDataExchange(kxw::DataExchange& dx)
{
    KxDeformaChoicePage::DoDataExchange(dx);
    // Writing the boxes raises EN_CHANGE, which must not count as user input. The earlier state is
    // restored instead of simply setting true, because the handler has to stay off until
    // OnInitDialog has finished.
    const bool armed = m_offsetsArmed;
    m_offsetsArmed = false;
    kxw::DDX_Text(dx, kLeft, left);
    kxw::DDX_Text(dx, kRight, right);
    m_offsetsArmed = armed;
    kxw::DDX_Text(dx, kPlanScale, planScale);
    kxw::DDX_Text(dx, kVectorScale, vectorScale);
    kxw::DDX_Text(dx, kSymbolSize, symbolSize);
    kxw::DDX_Text(dx, kTextHeight, textHeight);
}

bool KxDeformaPage8::OnInitDialog()
{
    const bool focus = KxDeformaChoicePage::OnInitDialog();
    auto rows = std::make_unique<KxListCtrl>();
    // The control is handed to m_rows only after its window exists. If creation fails, m_rows
    // stays null, which the methods using it test, and the offset boxes stay unarmed.
    if (!rows->Create(kPoints, this, nullptr)) return focus;
    rows->SetTitle(kPointColumn, 1.0);
    rows->SetListMode(1, 1);
    rows->AllowSelMenu(1, nullptr);
    m_rows = std::move(rows);
    m_offsetsArmed = true;
    return focus;
}

bool KxDeformaPage8::OnSetActive()
{
    const bool active = KxDeformaChoicePage::OnSetActive();
    // The corridor shows whenever the page does.
    Wizard().NotifyChanged(0, nullptr);
    return active;
}

// Gives the caller an axis object of its own, or null when the reference project has no axes.
std::unique_ptr<KxLineAxis> KxDeformaPage8::AxisOf(const Candidate& candidate) const
{
    KxEpochSet& set = Wizard().Epochs();
    const KxAxes* axes = kxdeformapage8::AxesOfProject(set.GetProject(set.GetRefEpoch(), 1));
    return axes ? axes->GetLineAxis(candidate.axis) : nullptr;
}

void KxDeformaPage8::FillObjects(KxListCtrl& list)
{
    m_candidates.clear();
    m_current = -1;
    KxEpochSet& set = Wizard().Epochs();
    KxProject* reference = set.GetProject(set.GetRefEpoch(), 1);
    const KxAxes* axes = kxdeformapage8::AxesOfProject(reference);
    // Corridors need plan positions: masks 3 and 7 pass, while a purely vertical comparison (4)
    // leaves the page without candidates and the offset boxes disabled.
    const bool plan = (Wizard().GetCompareMask() & 3) == 3;
    for (std::int64_t i = 0; plan && axes && i < axes->GetCount(); ++i) {
        // Candidates are added in axis order without gaps, which keeps vector position, axis index
        // and list key equal. Each starts with the offsets last accepted in the boxes and with its
        // points not yet computed.
        m_candidates.push_back({i, GetDouble(left), GetDouble(right), {}, false});
        list.InsertItem(static_cast<int>(i), axes->GetName(i).trimmed() + u'|', static_cast<std::uint64_t>(i), 0);
    }
    for (unsigned id : {kLeft, kRight})
        if (kxw::Wnd* box = GetDlgItem(id)) box->EnableWindow(!m_candidates.empty());
    if (m_candidates.empty()) {
        if (m_rows) m_rows->DeleteAllItems();
        return;
    }
    const std::int64_t active = reference->GetActiveAxis();
    // Preselects the reference project's active alignment, or the first one if the active index is
    // out of range. m_current is set directly here, so unlike MakeCurrent this neither activates
    // an axis nor notifies the wizard.
    const int row = active >= 0 && active < static_cast<std::int64_t>(m_candidates.size()) ? int(active) : 0;
    list.SetCurSel(row);
    m_current = row;
    FillRows();
}

void KxDeformaPage8::ComputeEntries(Candidate& candidate) const
{
    candidate.entries.clear();
    // Set before the axis is fetched, so that an alignment without an axis object counts as
    // computed with an empty list and is not tried again on each display.
    candidate.computed = true;
    const std::unique_ptr<KxLineAxis> axis = AxisOf(candidate);
    if (!axis) return;
    KxEpochSet& set = Wizard().Epochs();
    KxProject* reference = set.GetProject(set.GetRefEpoch(), 1);
    KxAxisReference corridor(*axis, set, KxAxisReference::Form::kDeformation, Wizard().GetUnits());
    corridor.SetWindow(KxAxisReference::kCorridor, candidate.left, candidate.right, 0, 0, 0, 0);
    for (std::int64_t row = 0; row < set.GetRowCount(); ++row) {
        const std::int64_t index = set.GetPointIndex(row, -1);
        // Table rows without a point index are passed over, as are points for which the corridor
        // gives no result.
        if (index < 0 || !corridor.GetPoint(reference, index, nullptr, nullptr, nullptr, true)) continue;
        // The first ticks follow the point selection in the reference project. A recomputation
        // after an offset change comes through here too and so replaces ticks set by hand.
        candidate.entries.push_back({row, reference->IsSelPoint(index) != 0});
    }
}

void KxDeformaPage8::FillRows()
{
    if (!m_rows) return;
    m_rows->DeleteAllItems();
    if (m_current < 0) return;
    Candidate& candidate = m_candidates[static_cast<std::size_t>(m_current)];
    // Ticks survive a change of alignment because a computed candidate is shown from its stored
    // entries.
    if (!candidate.computed) ComputeEntries(candidate);
    // The key is the row in the epoch set's table, not the position in this list; ChecksChanged
    // reads it back to rebuild the entries.
    for (const Candidate::Entry& entry : candidate.entries)
        m_rows->InsertItem(m_rows->GetItemCount(), Wizard().Epochs().GetRowName(entry.row).trimmed() + u'|',
                           static_cast<std::uint64_t>(entry.row), entry.ticked ? 1 : 0);
}

void KxDeformaPage8::MakeCurrent(int candidate)
{
    if (candidate < 0 || candidate >= static_cast<int>(m_candidates.size())) return;
    // Choosing the current candidate again skips the refill but still activates the axis and
    // notifies the wizard.
    if (candidate != m_current) {
        m_current = candidate;
        const Candidate& c = m_candidates[static_cast<std::size_t>(candidate)];
        // The boxes are written one after the other, so a mixed pair exists for a moment. Going
        // from -1..1 to 2..3, the handler would see left 2 with right 1 and report the offsets as
        // reversed.
        m_offsetsArmed = false;
        SetDlgItemText(kLeft, FormatDouble(c.left, 2));
        SetDlgItemText(kRight, FormatDouble(c.right, 2));
        m_offsetsArmed = true;
        FillRows();
    }
    KxEpochSet& set = Wizard().Epochs();
    set.GetProject(0, 0)->ActivateAxis(m_candidates[static_cast<std::size_t>(candidate)].axis);
    Wizard().NotifyChanged(0, nullptr);
}

kxw::LRESULT KxDeformaPage8::OnListClick(kxw::ListClick click, kxw::LPARAM list)
{
    // The page holds several lists, so the window handle tells whether the click came from the
    // alignments; a negative row means that no row was hit.
    if (ObjectList() && list == ObjectList()->GetSafeHwnd().toLParam() && click.row >= 0)
        MakeCurrent(static_cast<int>(ObjectList()->GetKey(click.row)));
    return 0;
}

void KxDeformaPage8::OnOffsetChanged()
{
    if (!m_offsetsArmed || m_current < 0) return;
    const double newLeft = GetDouble(GetDlgItemText(kLeft));
    const double newRight = GetDouble(GetDlgItemText(kRight));
    // A reversed pair leaves the candidate and the stored texts as they were. Equal offsets are
    // accepted, but DrawCorridor then draws nothing.
    if (newRight - newLeft < 0) {
        Wizard().Tell(kTemplate, kRightOfLeft);
        return;
    }
    // The accepted texts are also the starting offsets for candidates created by the next
    // FillObjects.
    left = GetDlgItemText(kLeft);
    right = GetDlgItemText(kRight);
    Candidate& candidate = m_candidates[static_cast<std::size_t>(m_current)];
    candidate.left = newLeft;
    candidate.right = newRight;
    // Forces FillRows to compute the points anew; without it the list would keep those of the old
    // corridor.
    candidate.computed = false;
    FillRows();
    Wizard().NotifyChanged(0, nullptr);
}

// An index that is not in the list returns 1 as well, but leaves the current alignment unchanged.
int KxDeformaPage8::CatchAxis(std::int64_t index)
{
    if (index < 0) return 0;
    KxListCtrl* list = ObjectList();
    const int row = list ? list->SeekIndexOfKey(static_cast<std::uint64_t>(index)) : -1;
    if (row < 0) return 1;
    list->SetCurSel(row);
    MakeCurrent(static_cast<int>(index));
    return 1;
}

int KxDeformaPage8::CatchCoords(double x, double y)
{
    KxProject* current = Wizard().Epochs().GetProject(0, 0);
    const KxAxes* axes = kxdeformapage8::AxesOfProject(current);
    if (!axes || axes->GetCount() == 0) return 1;
    const std::int64_t nearest = KxAxisReference::NearestAxis(*axes, x, y);
    return nearest < 0 ? 0 : CatchAxis(nearest);
}

void KxDeformaPage8::ChecksChanged()
{
    if (!m_rows || m_current < 0) return;
    Candidate& candidate = m_candidates[static_cast<std::size_t>(m_current)];
    // Rebuilds the entries from the visible rows and leaves computed set, so the next FillRows
    // shows these ticks instead of recomputing them.
    candidate.entries.clear();
    for (int row = 0; row < m_rows->GetItemCount(); ++row)
        candidate.entries.push_back({static_cast<std::int64_t>(m_rows->GetKey(row)), m_rows->GetCheck(row) != 0});
}

void KxDeformaPage8::DrawCorridor(kxw::DC& dc, const double transform[4], std::uint32_t colour) const
{
    const Candidate* candidate = Current();
    if (!candidate || candidate->left >= candidate->right) return;
    const std::unique_ptr<KxLineAxis> axis = AxisOf(*candidate);
    if (!axis) return;
    // The lowest byte is red, so 0x0000FF gives QColor(255, 0, 0).
    const QColor pen(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    const QPen old = dc.SelectPen(QPen(pen, 1, Qt::DotLine));
    // An edge within 0.005 of the alignment is left out, as it would fall on the axis itself:
    // offsets 0 and 1 draw one line, -1 and 1 draw two. The limits of 1e20 stand for the whole
    // length.
    for (double offset : {candidate->left, candidate->right})
        if (std::abs(offset) > 0.005) axis->Draw(dc, transform, offset, -1e20, 1e20);
    dc.SelectPen(old);
}

void KxDeformaPage8::EnableSettings(bool on)
{
    // The offset boxes are left out because FillObjects enables them according to whether there
    // are candidates.
    for (unsigned id : {kPlanScale, kVectorScale, kSymbolSize, kTextHeight})
        if (kxw::Wnd* box = GetDlgItem(id)) box->EnableWindow(on);
}

bool KxDeformaPage8::CheckScales()
{
    // The vector scale is checked only once the plan scale has passed.
    return CheckScale(kPlanScale, planScale) && CheckScale(kVectorScale, vectorScale);
}

bool KxDeformaPage8::Store(std::vector<std::int64_t> rows, std::vector<int> kinds)
{
    KxDeformaDialog::SectionSettings settings;
    // List rows are turned into candidates through their keys, and the candidates are copied,
    // ticks included. One that was never current goes along with computed still false and no
    // entries.
    for (std::int64_t row : rows)
        settings.candidates.push_back(m_candidates[static_cast<std::size_t>(ObjectList()->GetKey(int(row)))]);
    settings.kinds = std::move(kinds);
    settings.planScale = GetDouble(planScale);
    settings.vectorScale = GetDouble(vectorScale);
    // The boxes hold millimetres and the settings take centimetres: 2.5 becomes 0.25.
    settings.symbolSize = GetDouble(symbolSize) * 0.1;
    settings.textHeight = GetDouble(textHeight) * 0.1;
    return Wizard().SetSectionSettings(std::move(settings)) == 1;
}
