/*
 * Lets the user choose what the pipe comparison compares and in which units its vectors are given,
 * then has the wizard's shared comparison data build its tables from that choice. The choices live
 * in public members: initialisation bounds them, UpdateData carries them to and from the controls
 * through DoDataExchange, and a new dimension shows or hides the time unit at once. Confirming the
 * page hands the values to the data in stages, several of which can keep the user here. Activating
 * it resets the validity of this page and of those after it.
 */
#include "pipecomp/ui/KxComparePipesPage7.h"

#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/ui/KxComparePipesDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"

KXW_REGISTER_RESOURCES(KxComparePipesPage7)
{
    using Page = KxComparePipesPage7;
    kxw::Dlg d(Page::kTemplate, u"&General");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.group(-1, u"Comparison").at(7, 4, 203, 48);
    d.radio(Page::kPlan, u"&Plan", kxw::tpl::Group).at(12, 14, 80, 10);
    d.radio(Page::kVertical, u"&Vertical").at(12, 26, 80, 10);
    d.radio(Page::kSpatial, u"&Spatial").at(12, 38, 80, 10);
    d.end();
    d.check(Page::kAllPoints, u"&Include all points even if they do not occur in all projects").at(7, 58, 203, 10);
    d.group(-1, u"Vectors").at(7, 74, 203, 30);
    d.dropList(Page::kDimension).at(12, 85, 55, 60);
    d.dropList(Page::kLengthUnit).at(72, 85, 60, 60);
    d.label(Page::kSlash, u"/").at(136, 87, 6, 8);
    d.dropList(Page::kTimeUnit).at(145, 85, 60, 60);
    d.end();
    d.defButton(IDOK, u"&Next >>").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The position in this string is the stored value: 0 is a length, 1 a velocity, and
    // ShowTimeUnit tests for 1. A further entry also needs a higher limit for the dimension in
    // OnInitDialog.
    r.AddString(module, Page::kDimensions, QStringLiteral("Length|Velocity"));
    r.AddString(module, Page::kNoCommonDimension,
                QStringLiteral("The selected projects do not have a common dimension (plan or vertical).\n\nPlease "
                               "try to restrict the selection of projects."));
    r.AddDialog(module, d);
}

KXW_MAP(KxComparePipesPage7, KxStepPage)
    .onControl(kxm::CBN_SELENDOK, KxComparePipesPage7::kDimension, &KxComparePipesPage7::OnDimensionChanged);

namespace kxcomparepipespage7
{
/// The value when it lies in 0 .. last, else 0.
int PipeChoice(int value, int last)
{
    return value >= 0 && value <= last ? value : 0;
}
} // namespace kxcomparepipespage7

KxComparePipesPage7::KxComparePipesPage7(KxComparePipesDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

int KxComparePipesPage7::GetMask() const
{
    // Indexed by the position of the radio button in its group, so both orders must agree:
    // position 1, Vertical, gives 4, and the spatial 7 combines the bits of 3 and 4. An index
    // outside 0 to 2 gives 0.
    static constexpr int masks[] = {3, 4, 7};
    return comparison >= 0 && comparison <= 2 ? masks[comparison] : 0;
}

void KxComparePipesPage7::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kPlan, comparison);
    kxw::DDX_Check(dx, kAllPoints, allPoints);
    kxw::DDX_CBIndex(dx, kDimension, dimension);
    kxw::DDX_CBIndex(dx, kLengthUnit, lengthUnit);
    kxw::DDX_CBIndex(dx, kTimeUnit, timeUnit);
}

bool KxComparePipesPage7::OnInitDialog()
{
    using kxcomparepipespage7::PipeChoice;
    const int own = m_wizard.Data().Points().GetDimension();
    // Points of dimension 3 or 4 impose the matching comparison; with any other value the member
    // keeps what it held.
    if (own == 3) comparison = 0;
    if (own == 4) comparison = 1;
    // The second argument is the highest index accepted, so a value out of range falls back to the
    // first entry: a time unit of 9 becomes 0, while 6 stays.
    dimension = PipeChoice(dimension, 1);
    lengthUnit = PipeChoice(lengthUnit, 4);
    timeUnit = PipeChoice(timeUnit, 6);
    const std::pair<unsigned, unsigned> combos[] = {
        {kDimension, kDimensions}, {kLengthUnit, kLengthUnits}, {kTimeUnit, kTimeUnits}};
    for (const auto& [id, items] : combos)
        if (auto* combo = GetDlgItemAs<kxw::ComboBox>(id))
            for (const QString& item : kxw::LoadString(items).split(u'|'))
                combo->AddString(item);
    const bool focus = KxStepPage::OnInitDialog();
    ShowTimeUnit();
    return focus;
}

void KxComparePipesPage7::ShowTimeUnit()
{
    for (unsigned id : {kSlash, kTimeUnit})
        if (kxw::Wnd* ctrl = GetDlgItem(id)) ctrl->ShowWindow(dimension == 1 ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxComparePipesPage7::OnDimensionChanged()
{
    // Read straight from the combo, because the member otherwise follows only at the next
    // UpdateData and ShowTimeUnit would test the old choice.
    if (const auto* combo = GetDlgItemAs<kxw::ComboBox>(kDimension)) dimension = combo->GetCurSel();
    ShowTimeUnit();
}

bool KxComparePipesPage7::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    kxw::TraceLine(QStringLiteral("ComparePipesPage7.OnSetActive"));
    if (KxStepDialog* wizard = GetStepDialog())
        for (int page = 0, mine = -1; page < wizard->GetPageCount(); ++page) {
            // Once found, the own index stays set, so this page and each later one are reset while
            // earlier ones keep their state: at index 1 of 5, pages 1 to 4.
            if (wizard->GetPage(page) == this) mine = page;
            if (mine >= 0) wizard->SetValid(page, 0, 0);
        }
    // Two epochs hold every point of both or not: the points of some epochs only need three.
    const bool several = m_wizard.Data().Points().GetCount(1) > 2;
    // Cleared before UpdateData writes the box, so that a tick made with more epochs does not stay
    // behind a disabled control.
    if (!several) allPoints = 0;
    if (kxw::Wnd* box = GetDlgItem(kAllPoints)) box->EnableWindow(several);
    UpdateData(false);
    return active;
}

void KxComparePipesPage7::OnOK()
{
    if (!UpdateData(true)) return;
    KxPipeComparison& data = m_wizard.Data();
    if (data.Points().GetCommonDimension() == 0) {
        m_wizard.Tell(kTemplate, kNoCommonDimension);
        return;
    }
    data.SetIncludeAll(allPoints != 0);
    // The extent check and the table must use the same mask; the base call that completes the page
    // comes last, after both have succeeded.
    const int mask = GetMask();
    if (!data.CheckExtents(mask, kTemplate)) return;
    data.SetVectorUnits(dimension, lengthUnit, timeUnit);
    if (!data.BuildPointTable(mask)) return;
    KxStepPage::OnOK();
}
