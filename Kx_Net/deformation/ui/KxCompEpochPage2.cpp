/*
 * Collects what is compared, in which coordinate system and in which units, and keeps the
 * alignment mode and alignment reference of the epoch set in step with the controls. The public
 * members hold the control values, and UpdateData(true) fetches them before they are used. A click
 * or an edit leads to RebuildReference, which puts a new reference into the set. While m_filling
 * is set the handlers return at once, since the controls are still being filled. OnOK checks the
 * input in stages, matches the points and hands the units to the wizard.
 */
#include "deformation/ui/KxCompEpochPage2.h"

#include "api/KxAxes.h"
#include "api/KxLineAxis.h"
#include "api/KxProject.h"
#include "deformation/KxAxisReference.h"
#include "deformation/KxEpochSet.h"
#include "deformation/ui/KxCompEpochDialog.h"
#include "deformation/ui/KxCompEpochPage1.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"

#include <cmath>

KXW_REGISTER_RESOURCES(KxCompEpochPage2)
{
    using Page = KxCompEpochPage2;
    kxw::Dlg d(Page::kTemplate, u"Coordinates");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.group(-1, u"Comparison").at(7, 4, 98, 48);
    // The flag Group starts a new radio group. DDX_Radio stores the position within it, so the
    // order here fixes the values: plan 0, vertical 1, spatial 2.
    d.radio(Page::kPlan, u"&Plan", kxw::tpl::Group).at(12, 14, 80, 10);
    d.radio(Page::kVertical, u"&Vertical").at(12, 26, 80, 10);
    d.radio(Page::kSpatial, u"&Spatial").at(12, 38, 80, 10);
    d.end();
    d.group(-1, u"Coordinate system").at(112, 4, 98, 48);
    d.radio(Page::kGrid, u"&Grid coordinates", kxw::tpl::Group).at(117, 14, 88, 10);
    d.radio(Page::kAlignment, u"&Alignment").at(117, 26, 88, 10);
    d.end();
    d.group(-1, u"Output").at(7, 56, 203, 30);
    d.dropList(Page::kDimension).at(12, 67, 55, 60);
    d.dropList(Page::kLengthUnit).at(72, 67, 60, 60);
    d.label(Page::kSlash, u"/").at(136, 69, 6, 8);
    d.dropList(Page::kTimeUnit).at(145, 67, 60, 60);
    d.end();
    d.group(-1, u"Alignment").at(7, 90, 203, 74);
    d.dropList(Page::kAxis).at(12, 100, 110, 80);
    d.radio(Page::kLongitudinal, u"&Longitudinal section", kxw::tpl::Group).at(127, 100, 80, 10);
    d.radio(Page::kCross, u"&Cross section").at(127, 112, 80, 10);
    d.end();
    d.label(Page::kOffsetLabel, u"Offset left / right (m)").at(12, 118, 80, 8);
    d.edit(Page::kLeft).at(12, 128, 50, 12);
    d.edit(Page::kRight).at(66, 128, 50, 12);
    d.label(Page::kStationLabel, u"Station / difference (m)").at(127, 126, 80, 8);
    d.edit(Page::kStation).at(127, 136, 38, 12);
    d.edit(Page::kDifference).at(168, 136, 38, 12);
    d.label(Page::kCrossLabel, u"Cross-section left / right (m)").at(12, 142, 100, 8);
    d.edit(Page::kCrossLeft).at(12, 150, 50, 12);
    d.edit(Page::kCrossRight).at(66, 150, 50, 12);
    d.end();
    d.defButton(IDOK, u"&Next >>").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Page::kDimensions, QStringLiteral("Length|Velocity"));
    r.AddString(module, Page::kNoCommonDimension,
                QStringLiteral("The selected projects do not have a common dimension (plan or vertical).\n\nPlease "
                               "try to restrict the selection of projects."));
    r.AddString(module, Page::kNoAlignment,
                QStringLiteral("The current project has no alignment.\n\nSelect another project with an alignment or "
                               "choose grid coordinates as the coordinate system."));
    r.AddDialog(module, d);
}

KXW_MAP(KxCompEpochPage2, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxCompEpochPage2::kGrid, &KxCompEpochPage2::OnModeClicked)
    .onControl(kxm::BN_CLICKED, KxCompEpochPage2::kAlignment, &KxCompEpochPage2::OnModeClicked)
    .onControl(kxm::BN_CLICKED, KxCompEpochPage2::kLongitudinal, &KxCompEpochPage2::OnModeClicked)
    .onControl(kxm::BN_CLICKED, KxCompEpochPage2::kCross, &KxCompEpochPage2::OnModeClicked)
    .onControl(kxm::CBN_SELCHANGE, KxCompEpochPage2::kDimension, &KxCompEpochPage2::OnModeClicked)
    .onControl(kxm::CBN_SELCHANGE, KxCompEpochPage2::kAxis, &KxCompEpochPage2::OnAxisChanged)
    .onControl(kxm::EN_CHANGE, KxCompEpochPage2::kLeft, &KxCompEpochPage2::OnAxisChanged)
    .onControl(kxm::EN_CHANGE, KxCompEpochPage2::kRight, &KxCompEpochPage2::OnAxisChanged)
    .onControl(kxm::EN_CHANGE, KxCompEpochPage2::kStation, &KxCompEpochPage2::OnAxisChanged)
    .onControl(kxm::EN_CHANGE, KxCompEpochPage2::kDifference, &KxCompEpochPage2::OnAxisChanged)
    .onControl(kxm::EN_CHANGE, KxCompEpochPage2::kCrossLeft, &KxCompEpochPage2::OnAxisChanged)
    .onControl(kxm::EN_CHANGE, KxCompEpochPage2::kCrossRight, &KxCompEpochPage2::OnAxisChanged);

namespace kxcompepochpage2
{
/// The value when it lies in 0 .. last, else 0.
int Clamped(int value, int last)
{
    // An outside value goes to 0, not to the nearest limit: with last = 6, 6 stays 6 while 7 and
    // -1 give 0.
    return value >= 0 && value <= last ? value : 0;
}

/// The alignments of the project, or null.
KxAxes* AxesOf(KxProject* project)
{
    return project ? dynamic_cast<KxAxes*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

} // namespace kxcompepochpage2

KxCompEpochPage2::KxCompEpochPage2(KxCompEpochDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

KxCompEpochPage2::~KxCompEpochPage2() = default;

void KxCompEpochPage2::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kPlan, comparison);
    kxw::DDX_Radio(dx, kGrid, system);
    kxw::DDX_Radio(dx, kLongitudinal, section);
    kxw::DDX_CBIndex(dx, kDimension, dimension);
    kxw::DDX_CBIndex(dx, kLengthUnit, lengthUnit);
    kxw::DDX_CBIndex(dx, kTimeUnit, timeUnit);
    kxw::DDX_Text(dx, kLeft, left);
    kxw::DDX_Text(dx, kRight, right);
    kxw::DDX_Text(dx, kStation, station);
    kxw::DDX_Text(dx, kDifference, difference);
    kxw::DDX_Text(dx, kCrossLeft, crossLeft);
    kxw::DDX_Text(dx, kCrossRight, crossRight);
}

bool KxCompEpochPage2::OnInitDialog()
{
    const int mask = m_wizard.Epochs().GetDimension();
    // A mask of 3 presets plan and 4 presets vertical. Another mask, such as 7, leaves comparison
    // as it is, for example at its default 2, spatial.
    if (mask == 3) comparison = 0;
    if (mask == 4) comparison = 1;
    m_filling = true;
    FillCombos();
    const bool focus = KxStepPage::OnInitDialog();
    m_filling = false;
    return focus;
}

void KxCompEpochPage2::FillCombos()
{
    // The indices may come from stored settings, so they are brought into the range of their lists
    // first: 0 .. 1, 0 .. 4 and 0 .. 6.
    dimension = kxcompepochpage2::Clamped(dimension, 1);
    lengthUnit = kxcompepochpage2::Clamped(lengthUnit, 4);
    timeUnit = kxcompepochpage2::Clamped(timeUnit, 6);
    const std::pair<unsigned, unsigned> combos[] = {
        {kDimension, kDimensions}, {kLengthUnit, kLengthUnits}, {kTimeUnit, kTimeUnits}};
    for (const auto& [id, items] : combos) {
        auto* combo = GetDlgItemAs<kxw::ComboBox>(id);
        // FillCombos runs at dialog creation and again at each activation; a combo that already
        // has entries is skipped, or its entries would be doubled.
        if (!combo || combo->GetCount() > 0) continue;
        for (const QString& item : kxw::LoadString(items).split(u'|'))
            combo->AddString(item);
    }
}

bool KxCompEpochPage2::OnSetActive()
{
    m_filling = true;
    FillCombos();
    const bool active = KxStepPage::OnSetActive();
    KxEpochSet& set = m_wizard.Epochs();
    if (set.GetCount(1) > 0) {
        // The result is not needed here: OnOK matches again and reports a missing common point.
        set.MatchPoints(m_wizard.GetCompareMask());
        FillAxes();
    }
    // Must be cleared first, as both calls below return at once while it is set.
    m_filling = false;
    UpdateEnabling();
    RebuildReference();
    return active;
}

// The combo must keep the order of the project's alignments: RebuildReference uses the selected
// position as the alignment's index, and PickNearestAxis selects by index. Without alignments the
// combo stays empty and nothing is selected.
void KxCompEpochPage2::FillAxes()
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(kAxis);
    if (!combo) return;
    combo->ResetContent();
    KxEpochSet& set = m_wizard.Epochs();
    KxProject* project = set.GetProject(set.GetRefEpoch(), 1);
    const KxAxes* axes = kxcompepochpage2::AxesOf(project);
    if (!axes || axes->GetCount() <= 0) return;
    for (std::int64_t i = 0; i < axes->GetCount(); ++i)
        combo->AddString(axes->GetName(i).trimmed());
    const std::int64_t active = project->GetActiveAxis();
    // The project's active alignment is the first choice and entry 0 the substitute: with 3
    // alignments, active 2 selects 2, while -1 or 3 selects 0.
    combo->SetCurSel(active >= 0 && active < axes->GetCount() ? static_cast<int>(active) : 0);
    if (!pendingAxis.isEmpty()) {
        const int pending = combo->FindStringExact(-1, pendingAxis.trimmed());
        if (pending >= 0) combo->SetCurSel(pending);
        // Used up even when the name was not found, so a later refill follows the active alignment
        // again.
        pendingAxis.clear();
    }
}

void KxCompEpochPage2::UpdateEnabling()
{
    if (m_filling) return;
    // AxisMode() and dimension depend on the members, so the controls are read first. Alignment
    // with cross section gives system 1, section 1 and thus mode 2; with grid coordinates the mode
    // is 0 whatever the section.
    UpdateData(true);
    const int mode = AxisMode();
    for (unsigned id : {kLeft, kRight, kOffsetLabel})
        if (kxw::Wnd* ctrl = GetDlgItem(id)) ctrl->EnableWindow(mode == 1);
    for (unsigned id : {kAxis, kLongitudinal, kCross})
        if (kxw::Wnd* ctrl = GetDlgItem(id)) ctrl->EnableWindow(mode > 0);
    for (unsigned id : {kStation, kDifference, kCrossLeft, kCrossRight, kStationLabel, kCrossLabel})
        if (kxw::Wnd* ctrl = GetDlgItem(id)) ctrl->EnableWindow(mode == 2);
    for (unsigned id : {kSlash, kTimeUnit})
        if (kxw::Wnd* ctrl = GetDlgItem(id)) ctrl->ShowWindow(dimension == 1 ? kxm::SW_SHOW : kxm::SW_HIDE);
    // Pages 3 and 4 read the mode back from the set, to select rows on the alignment and to filter
    // the diagrams.
    m_wizard.Epochs().SetAxisMode(mode);
    m_wizard.NotifyChanged(0, nullptr);
}

void KxCompEpochPage2::OnModeClicked()
{
    UpdateEnabling();
    RebuildReference();
}

void KxCompEpochPage2::OnAxisChanged()
{
    if (m_filling) return;
    UpdateData(true);
    RebuildReference();
}

void KxCompEpochPage2::RebuildReference()
{
    if (m_filling) return;
    KxEpochSet& set = m_wizard.Epochs();
    const auto* combo = GetDlgItemAs<kxw::ComboBox>(kAxis);
    const KxAxes* axes = set.GetCount(1) > 0 ? kxcompepochpage2::AxesOf(set.GetProject(set.GetRefEpoch(), 1)) : nullptr;
    const int selected = combo ? combo->GetCurSel() : -1;
    std::unique_ptr<KxLineAxis> axis = axes && selected >= 0 ? axes->GetLineAxis(selected) : nullptr;
    if (!axis) return;
    auto reference = std::make_unique<KxAxisReference>(*axis, set, KxAxisReference::Form::kComparison,
                                                       KxCompareLists::Units{dimension, lengthUnit, timeUnit});
    reference->SetWindow(section, left.toDouble(), right.toDouble(), station.toDouble(), difference.toDouble(),
                         crossLeft.toDouble(), crossRight.toDouble());
    // The new reference goes in first: the old one still refers to the old alignment.
    set.SetAxisReference(std::move(reference));
    // Moving the pointer leaves the alignment at its address, so the reference built from *axis
    // still points to it; m_axis now keeps it alive.
    m_axis = std::move(axis);
    m_wizard.NotifyChanged(0, nullptr);
}

int KxCompEpochPage2::CommonDimension() const
{
    return m_wizard.Epochs().GetCommonDimension();
}

void KxCompEpochPage2::OnOK()
{
    if (!UpdateData(true)) return;
    KxEpochSet& set = m_wizard.Epochs();
    // The masks of the epochs are combined with AND from 7: one with plan only (3) and one with
    // heights only (4) give 7 & 3 & 4 = 0, which leaves nothing to compare.
    if (CommonDimension() == 0) {
        m_wizard.Tell(kTemplate, kNoCommonDimension);
        return;
    }
    const int mask = m_wizard.GetCompareMask();
    if (!set.CheckRanges(mask)) return;
    set.SetAxisMode(AxisMode());
    // With grid coordinates a missing reference is no obstacle. Otherwise the window is set once
    // more from the edits just read, before the points are matched.
    if (AxisMode() > 0) {
        if (!set.GetAxisReference()) {
            m_wizard.Tell(kTemplate, kNoAlignment);
            return;
        }
        set.GetAxisReference()->SetWindow(section, left.toDouble(), right.toDouble(), station.toDouble(),
                                          difference.toDouble(), crossLeft.toDouble(), crossRight.toDouble());
    }
    if (!set.MatchPoints(mask)) {
        m_wizard.Tell(KxCompEpochPage1::kTemplate, KxCompEpochDialog::kNoCommonPoint);
        return;
    }
    // Reached only after the checks above have passed, so a refusal does not change the wizard's
    // units.
    m_wizard.SetUnits({dimension, lengthUnit, timeUnit});
    KxStepPage::OnOK();
}

void KxCompEpochPage2::PickNearestAxis(double x, double y)
{
    KxEpochSet& set = m_wizard.Epochs();
    KxProject* project = set.GetCount(0) > 0 ? set.GetProject(0, 0) : nullptr;
    const KxAxes* axes = kxcompepochpage2::AxesOf(project);
    auto* combo = GetDlgItemAs<kxw::ComboBox>(kAxis);
    if (!axes || !combo) return;
    const std::int64_t nearest = KxAxisReference::NearestAxis(*axes, x, y);
    // With no alignment found, or an index the combo does not hold, the selection, the reference
    // and the project's active alignment stay as they are.
    if (nearest < 0 || nearest >= combo->GetCount()) return;
    combo->SetCurSel(static_cast<int>(nearest));
    // Selecting by code sends no CBN_SELCHANGE, so the rebuild that OnAxisChanged would do is
    // called directly.
    RebuildReference();
    project->ActivateAxis(nearest);
}
