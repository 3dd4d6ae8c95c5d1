/*
 * Lays out the comparison page, keeps its controls in step with the page's fields and passes the
 * choices on to the wizard's epoch set and unit settings. The comparison kind becomes a validity
 * mask in which bits 1 and 2 together mean plan and bit 4 means height. OnOK drives the sequence:
 * read the controls, test the projects' masks against each other, check the ranges, store the
 * units, match the points. The wizard moves on only if each of these steps succeeds.
 */
#include "deformation/ui/KxDeformaPage7.h"

#include "points/KxPointArray.h"
#include "api/KxProject.h"
#include "deformation/KxEpochSet.h"
#include "deformation/ui/KxDeformaDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

// The template, the first radio button and the dimension texts share one number; they go to
// separate calls for dialogs, controls and strings. The radio buttons must stay in this order,
// because DDX_Radio turns their position into compareKind.
KXW_REGISTER_RESOURCES(KxDeformaPage7)
{
    using Page = KxDeformaPage7;
    kxw::Dlg d(Page::kTemplate, u"&General");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.group(-1, u"Comparison").at(7, 7, 203, 50);
    d.radio(Page::kPlan, u"&Plan").at(14, 19, 80, 10);
    d.radio(Page::kVertical, u"&Vertical").at(14, 31, 80, 10);
    d.radio(Page::kSpatial, u"&Spatial").at(14, 43, 80, 10);
    d.end();
    d.check(Page::kAllPoints, u"&Include all points even if they do not occur in all projects").at(7, 64, 203, 10);
    d.label(-1, u"Vector dimension").at(7, 84, 70, 8);
    d.dropList(Page::kDimension).at(80, 82, 70, 40);
    d.label(-1, u"Vector unit").at(7, 102, 70, 8);
    d.dropList(Page::kLengthUnit).at(80, 100, 60, 60);
    d.label(Page::kSlash, u"/").at(143, 102, 6, 8);
    d.dropList(Page::kTimeUnit).at(150, 100, 60, 80);
    d.defButton(IDOK, u"&Next >>").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The length and time units are the comparison lists' own texts.
    r.AddString(module, Page::kDimensions, QStringLiteral("Length|Velocity"));
    r.AddString(module, Page::kNoCommonDimension,
                QStringLiteral("The selected projects do not have a common dimension (plan or vertical).\n\nPlease "
                               "try to restrict the selection of projects."));
    r.AddDialog(module, d);
}

KXW_MAP(KxDeformaPage7, KxStepPage)
    .onControl(kxm::CBN_SELCHANGE, KxDeformaPage7::kDimension, &KxDeformaPage7::UpdateTimeUnit);

KxDeformaPage7::KxDeformaPage7(KxDeformaDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

int KxDeformaPage7::GetCompareMask() const
{
    // Indexed by compareKind: 0 gives 3 (plan bits), 1 gives 4 (height bit), 2 gives 7 (both).
    static constexpr int masks[] = {3, 4, 7};
    return compareKind >= 0 && compareKind <= 2 ? masks[compareKind] : 0;
}

int KxDeformaPage7::ProjectMask(KxProject& project)
{
    KxPointArray* points = project.GetPointArray();
    if (!points) return 0;
    bool planOnly = false;
    bool heightOnly = false;
    for (std::int64_t i = 0; i < points->GetCount(); ++i) {
        const std::uint32_t v = points->GetValidity(i);
        // Both plan bits are needed: a validity of 1 or 2 alone does not count as a plan position.
        const bool plan = (v & 3u) == 3u;
        const bool height = (v & 4u) != 0;
        if (plan && height) return 7;
        planOnly = planOnly || plan;
        heightOnly = heightOnly || height;
    }
    // Separate points may supply the two parts: one point with validity 3 and another with 4 make
    // the project's mask 7, though neither has both.
    if (planOnly && heightOnly) return 7;
    return planOnly ? 3 : heightOnly ? 4 : 0;
}

void KxDeformaPage7::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kPlan, compareKind);
    kxw::DDX_Check(dx, kAllPoints, allPoints);
    kxw::DDX_CBIndex(dx, kDimension, dimension);
    kxw::DDX_CBIndex(dx, kLengthUnit, lengthUnit);
    kxw::DDX_CBIndex(dx, kTimeUnit, timeUnit);
}

bool KxDeformaPage7::OnInitDialog()
{
    // A set limited to plan or height preselects the matching kind; for other values compareKind
    // stays as it was.
    const int own = m_wizard.Epochs().GetDimension();
    if (own == 3) compareKind = 0;
    if (own == 4) compareKind = 1;
    if (dimension < 0 || dimension > 1) dimension = 0;
    if (lengthUnit < 0 || lengthUnit > 4) lengthUnit = 0;
    if (timeUnit < 0 || timeUnit > 6) timeUnit = 0;
    // The lists get their entries before the base class sets up the dialog, so that the stored
    // indices have items to select. UpdateTimeUnit comes after it, because it reads the selection
    // back into dimension.
    for (auto [id, texts] : {std::pair{kDimension, kDimensions}, {kLengthUnit, kLengthUnits}, {kTimeUnit, kTimeUnits}})
        if (auto* combo = GetDlgItemAs<kxw::ComboBox>(id))
            for (const QString& item : kxw::LoadString(texts).split(u'|'))
                combo->AddString(item);
    const bool focus = KxStepPage::OnInitDialog();
    UpdateTimeUnit();
    return focus;
}

void KxDeformaPage7::UpdateTimeUnit()
{
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kDimension)) dimension = combo->GetCurSel();
    for (unsigned id : {kSlash, kTimeUnit})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(dimension == 1 ? kxm::SW_SHOW : kxm::SW_HIDE);
}

bool KxDeformaPage7::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    if (KxStepDialog* wizard = GetStepDialog()) wizard->SetValid(kIndex, 0, 1);
    const int epochs = m_wizard.Epochs().GetCount(1);
    // With two epochs every listed point is in both.
    if (epochs == 2) {
        // Field and check box are cleared together; otherwise a tick from an earlier, larger
        // selection would survive in one of them.
        allPoints = 0;
        CheckDlgButton(kAllPoints, 0);
    }
    if (kxw::Wnd* box = GetDlgItem(kAllPoints)) box->EnableWindow(epochs > 2);
    return active;
}

void KxDeformaPage7::OnOK()
{
    if (!UpdateData(true)) return;
    KxEpochSet& set = m_wizard.Epochs();
    int common = 7;
    for (int e = 0; e < set.GetCount(1); ++e)
        common &= ProjectMask(*set.GetProject(e, 1));
    // Masks 7 and 3 leave 3 in common and pass; 3 and 4 leave 0, and the page stays open with the
    // message.
    if (common == 0) {
        m_wizard.Tell(kTemplate, kNoCommonDimension);
        return;
    }
    set.SetAllPoints(allPoints != 0);
    if (!set.CheckRanges(GetCompareMask())) return;
    m_wizard.SetUnits({dimension, lengthUnit, timeUnit});
    if (set.MatchPoints(GetCompareMask()) == 1) KxStepPage::OnOK();
}
