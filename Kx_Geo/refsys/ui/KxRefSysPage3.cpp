/*
 * Shows the seven parameters of the wizard's system in the chosen units and the deviation they
 * leave at the test point. The system is the store and the edits are a view of it: ShowParams
 * writes the edits, ApplyParams reads them back, and both use m_rotationUnit and m_scaleUnit.
 * These members must therefore match the units of the displayed numbers whenever ApplyParams runs.
 * m_ready keeps the change handlers quiet while code fills the edits.
 */
#include "refsys/ui/KxRefSysPage3.h"

#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "refsys/KxRefSystem.h"
#include "refsys/ui/KxRefSysDialog.h"
#include "refsys/ui/KxRefSysUnitLists.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxrefsyspage3
{
using P = KxRefSysPage3;
// In metres, as the labels say; a deviation this large or larger in one direction blanks the three
// fields.
constexpr double kLargestDeviation = 10000.0;
// The three arrays are indexed alike, 0 to 2, so one loop counter serves a parameter triple or the
// deviation.
const int kShiftIds[] = {P::kShiftX, P::kShiftY, P::kShiftZ};
const int kRotationIds[] = {P::kRotationX, P::kRotationY, P::kRotationZ};
const int kDeviationIds[] = {P::kEast, P::kNorth, P::kUp};

void Page3Row(kxw::Dlg& d, int y, const char16_t* axis, int shift, int rotation)
{
    d.label(-1, axis).at(7, y + 2, 40, 8);
    d.edit(shift).at(50, y, 60, 12);
    d.edit(rotation).at(114, y, 60, 12);
}
} // namespace kxrefsyspage3

KXW_REGISTER_RESOURCES(KxRefSysPage3)
{
    using P = KxRefSysPage3;
    kxw::Dlg d(int(P::kTemplate), u"&Parameter");
    d.font(u"Microsoft Sans Serif", 8).size(250, 170);
    d.label(-1, u"Translation").at(50, 7, 60, 8);
    d.label(-1, u"Rotation").at(114, 7, 60, 8);
    d.label(-1, u"Maßstab").at(178, 7, 60, 8);
    kxrefsyspage3::Page3Row(d, 18, u"&X-Achse", P::kShiftX, P::kRotationX);
    d.edit(P::kScale).at(178, 18, 60, 12);
    kxrefsyspage3::Page3Row(d, 32, u"&Y-Achse", P::kShiftY, P::kRotationY);
    d.dropList(P::kScaleUnit).at(178, 32, 60, 60);
    kxrefsyspage3::Page3Row(d, 46, u"&Z-Achse", P::kShiftZ, P::kRotationZ);
    d.dropList(P::kRotationUnit).at(114, 60, 60, 90);
    d.button(P::kOptimise, u"Parameter optimieren").at(7, 78, 90, 14);
    d.button(P::kReset, u"Zurücksetzen").at(101, 78, 60, 14);
    d.group(-1, u"Abweichungen im Testpunkt").at(7, 96, 236, 52);
    d.label(-1, u"Rechtswert (m)").at(13, 108, 70, 8);
    d.label(P::kEast, u"").at(90, 108, 80, 8);
    d.label(-1, u"Hochwert (m)").at(13, 120, 70, 8);
    d.label(P::kNorth, u"").at(90, 120, 80, 8);
    d.label(-1, u"Höhe (m)").at(13, 132, 70, 8);
    d.label(P::kUp, u"").at(90, 132, 80, 8);
    d.end();
    d.defButton(IDOK, u"&Weiter").at(194, 152, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxRefSysPage3, KxStepPage)
    .onControl(kxm::EN_CHANGE, KxRefSysPage3::kShiftX, &KxRefSysPage3::OnParamChanged)
    .onControl(kxm::EN_CHANGE, KxRefSysPage3::kShiftY, &KxRefSysPage3::OnParamChanged)
    .onControl(kxm::EN_CHANGE, KxRefSysPage3::kShiftZ, &KxRefSysPage3::OnParamChanged)
    .onControl(kxm::EN_CHANGE, KxRefSysPage3::kRotationX, &KxRefSysPage3::OnParamChanged)
    .onControl(kxm::EN_CHANGE, KxRefSysPage3::kRotationY, &KxRefSysPage3::OnParamChanged)
    .onControl(kxm::EN_CHANGE, KxRefSysPage3::kRotationZ, &KxRefSysPage3::OnParamChanged)
    .onControl(kxm::EN_CHANGE, KxRefSysPage3::kScale, &KxRefSysPage3::OnParamChanged)
    .onControl(kxm::CBN_SELCHANGE, KxRefSysPage3::kScaleUnit, &KxRefSysPage3::OnUnitChanged)
    .onControl(kxm::CBN_SELCHANGE, KxRefSysPage3::kRotationUnit, &KxRefSysPage3::OnUnitChanged)
    .onCommand(KxRefSysPage3::kOptimise, &KxRefSysPage3::OnOptimise)
    .onCommand(KxRefSysPage3::kReset, &KxRefSysPage3::OnReset);

KxRefSysPage3::KxRefSysPage3(KxRefSysDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

bool KxRefSysPage3::OnInitDialog()
{
    KxStepPage::OnInitDialog();
    // The units come from the wizard, so a caller that set them there sees the same ones here.
    m_rotationUnit = m_wizard.GetRotationUnit();
    m_scaleUnit = m_wizard.GetScaleUnit();
    KxRefSysUnitLists::Fill(*this, kScaleUnit, m_scaleUnit, kRotationUnit, m_rotationUnit);
    ShowParams();
    m_ready = true;
    return false;
}

void KxRefSysPage3::ShowParams()
{
    const KxRefSystem& system = m_wizard.GetSystem();
    double shifts[3], rotations[3];
    system.GetShifts(shifts);
    // The rotation index holds unit and sign: 4, "mgon (-)", gives 4 % 3 = 1 for mgon, and 4 > 2
    // asks for negated values. Scale index 1 is the factor, 0 is ppm.
    const double scale = system.GetRotations(rotations, m_rotationUnit % 3, m_rotationUnit > 2, m_scaleUnit == 1);
    // The former value is restored rather than true, because OnInitDialog calls this while the
    // page is not yet ready.
    const bool wasReady = m_ready;
    m_ready = false;
    for (int i = 0; i < 3; ++i) {
        SetTextOf(kxrefsyspage3::kShiftIds[i], FormatDouble(shifts[i], 3));
        SetTextOf(kxrefsyspage3::kRotationIds[i], KxRefSystem::FormatRotation(rotations[i], m_rotationUnit % 3));
    }
    SetTextOf(kScale, KxRefSystem::FormatScale(scale, m_scaleUnit));
    m_ready = wasReady;
    // Must follow the last edit, as ShowDeviation reads the seven edits back into the system.
    ShowDeviation();
}

void KxRefSysPage3::ApplyParams()
{
    KxRefSystem& system = m_wizard.GetSystem();
    double shifts[3], rotations[3];
    for (int i = 0; i < 3; ++i) {
        shifts[i] = GetDoubleOf(kxrefsyspage3::kShiftIds[i]);
        rotations[i] = GetDoubleOf(kxrefsyspage3::kRotationIds[i]);
    }
    system.SetShifts(shifts);
    // The same unit and sign arguments as in ShowParams, so a value shown and read back keeps its
    // meaning.
    system.SetRotations(rotations, m_rotationUnit % 3, m_rotationUnit > 2);
    system.SetScale(GetDoubleOf(kScale), m_scaleUnit == 1);
}

void KxRefSysPage3::ShowDeviation()
{
    // Without a window there are no edits, and ApplyParams would overwrite the system with
    // whatever reading them yields.
    if (!IsWindow()) return;
    // The deviation thus belongs to the displayed, rounded parameters and not to more exact ones
    // held before.
    ApplyParams();
    double d[3] = {};
    // One failing value hides the whole triple: 0.012, -0.034 and 12000 show three empty fields. A
    // NaN fails the comparison too and is hidden likewise.
    const bool shown =
        m_wizard.GetTestPointDeviation(d[0], d[1], d[2]) && std::fabs(d[0]) < kxrefsyspage3::kLargestDeviation &&
        std::fabs(d[1]) < kxrefsyspage3::kLargestDeviation && std::fabs(d[2]) < kxrefsyspage3::kLargestDeviation;
    for (int i = 0; i < 3; ++i)
        SetTextOf(kxrefsyspage3::kDeviationIds[i], shown ? FormatDouble(d[i], 3) : QString());
}

void KxRefSysPage3::OnParamChanged()
{
    if (!m_ready) return;
    // Changed parameters reset the following step.
    m_wizard.SetValid(3, 0, 0);
    ShowDeviation();
}

void KxRefSysPage3::OnUnitChanged()
{
    if (!m_ready) return;
    const int scaleUnit = GetIndexOf(kScaleUnit);
    const int rotationUnit = GetIndexOf(kRotationUnit);
    if (scaleUnit == m_scaleUnit && rotationUnit == m_rotationUnit) return;
    // The edits still hold numbers in the old units, so they are stored before the members change.
    // Otherwise a 1.0 typed as arc seconds would be stored as 1 mgon.
    ApplyParams();
    // An index of -1, no choice, keeps the former unit.
    if (scaleUnit >= 0) m_scaleUnit = scaleUnit;
    if (rotationUnit >= 0) m_rotationUnit = rotationUnit;
    ShowParams();
}

void KxRefSysPage3::OnOptimise()
{
    // Typed values go into the system first, so that the search starts from them; ShowParams then
    // fetches the variant found.
    ApplyParams();
    m_wizard.OrderParams();
    ShowParams();
}

void KxRefSysPage3::OnReset()
{
    // No ApplyParams before this: the edits are to be replaced, not saved.
    m_wizard.ResetParams();
    ShowParams();
}

bool KxRefSysPage3::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    // The test points or the ellipsoid may have changed on an earlier page since the last visit.
    // Before OnInitDialog has filled the edits there is nothing to read.
    if (m_ready) ShowDeviation();
    return active;
}

void KxRefSysPage3::OnOK()
{
    // Stores the edits once more before the step is left.
    ApplyParams();
    KxStepPage::OnOK();
}
