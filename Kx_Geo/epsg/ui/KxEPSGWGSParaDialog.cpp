/*
 * Shows one transformation that the caller passes in at construction. OnInitDialog restores the
 * rotation unit, fills the two unit lists and writes the texts once, then ShowParams writes the
 * seven numbers. OnUnitChosen calls ShowParams again when a unit changes. The members keep the
 * values in the units they came in, and conversion happens only on the way to the screen, so
 * switching units back and forth adds up no rounding error.
 */
#include "epsg/ui/KxEPSGWGSParaDialog.h"

#include "epsg/ui/KxEPSGDetailLayout.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "refsys/KxRefSysTexts.h"
#include "refsys/KxRefSystem.h"

#include <QStringList>

namespace kxepsgwgsparadialog
{
constexpr unsigned kScaleUnits = 25000;
constexpr unsigned kRotationUnits = 25001;
/// Seconds of arc to mgon and to mrad.
constexpr double kToMrad = 1.0 / 3.6 / 57.2957795;
// Chained with the factor above, one second of arc gives 1 / 3.6 / 57.2957795 = 0.00484814 mrad,
// and that times 63.66197723 gives 0.308642 mgon.
constexpr double kMradToMgon = 63.66197723;

// The entries come from one text, split at '|'. Their order is the unit number that ShowParams
// computes with, so reordering the text changes the meaning of a stored choice.
void Fill(KxDialog& dialog, int id, unsigned stringId, int selected)
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(dialog.GetDlgItem(id));
    if (!combo) return;
    combo->ResetContent();
    for (const QString& part : kxrefsys::Text(stringId).split(u'|'))
        combo->AddString(part);
    combo->SetCurSel(selected);
}
} // namespace kxepsgwgsparadialog

KXW_REGISTER_RESOURCES(KxEPSGWGSParaDialog)
{
    using D = KxEPSGWGSParaDialog;
    kxw::Dlg d(int(D::kTemplateId), u"Transformation zu WGS84");
    d.font(u"Microsoft Sans Serif", 8).size(230, 290);
    KxEPSGDetailLayout::Field(d, 7, u"EPSG-Code", D::kCode);
    KxEPSGDetailLayout::Field(d, 21, u"Anwendungsbereich", D::kScope);
    KxEPSGDetailLayout::Field(d, 35, u"Genauigkeit (m)", D::kAccuracy);
    KxEPSGDetailLayout::Field(d, 49, u"Version", D::kVersion);
    KxEPSGDetailLayout::Field(d, 63, u"Erstellungsdatum", D::kReportDate);
    KxEPSGDetailLayout::Field(d, 77, u"Änderungsdatum", D::kRevisionDate);
    KxEPSGDetailLayout::Extent(d, 93);
    KxEPSGDetailLayout::Field(d, 141, u"dX (m)", D::kShiftX);
    KxEPSGDetailLayout::Field(d, 155, u"dY (m)", D::kShiftY);
    KxEPSGDetailLayout::Field(d, 169, u"dZ (m)", D::kShiftZ);
    KxEPSGDetailLayout::Field(d, 183, u"rX", D::kRotationX);
    KxEPSGDetailLayout::Field(d, 197, u"rY", D::kRotationY);
    KxEPSGDetailLayout::Field(d, 211, u"rZ", D::kRotationZ);
    KxEPSGDetailLayout::Field(d, 225, u"Maßstab", D::kScale);
    d.dropList(D::kScaleUnit).at(90, 241, 60, 60);
    d.dropList(D::kRotationUnit).at(154, 241, 68, 90);
    d.defButton(IDOK, u"Zurück").at(172, 270, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxEPSGWGSParaDialog, KxDialog)
    .onControl(kxm::CBN_SELENDOK, KxEPSGWGSParaDialog::kScaleUnit, &KxEPSGWGSParaDialog::OnUnitChosen)
    .onControl(kxm::CBN_SELENDOK, KxEPSGWGSParaDialog::kRotationUnit, &KxEPSGWGSParaDialog::OnUnitChosen);

// The arrays are copied element by element, so the caller's need not outlive the call.
KxEPSGWGSParaDialog::KxEPSGWGSParaDialog(const double shifts[3], const double rotations[3], double scale,
                                         const QString& code, const EpsgOperationInfo& info, const EpsgExtent& extent,
                                         kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_shifts{shifts[0], shifts[1], shifts[2]}, m_rotations{rotations[0], rotations[1],
                                                                                            rotations[2]},
      m_scale(scale), m_code(code), m_info(info), m_extent(extent)
{}

bool KxEPSGWGSParaDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("ROTUNIT"), &m_rotationUnit);
    LoadINI(1, QStringLiteral("RefSystemsTable"));
    // ShowParams splits the unit into three kinds and two signs, which makes 0 to 5 the valid
    // range. The check has to precede the list selection and ShowParams, which both use the number
    // as it is.
    if (m_rotationUnit < 0 || m_rotationUnit > 5) m_rotationUnit = 3;
    KxDialog::OnInitDialog();
    kxepsgwgsparadialog::Fill(*this, kScaleUnit, kxepsgwgsparadialog::kScaleUnits, m_scaleUnit);
    kxepsgwgsparadialog::Fill(*this, kRotationUnit, kxepsgwgsparadialog::kRotationUnits, m_rotationUnit);
    SetTextOf(kCode, m_code);
    SetTextOf(kScope, m_info.scope);
    SetTextOf(kAccuracy, m_info.accuracy);
    SetTextOf(kVersion, m_info.version);
    SetTextOf(kReportDate, m_info.reportDate);
    SetTextOf(kRevisionDate, m_info.revisionDate);
    KxEPSGDetailLayout::ShowExtent(*this, m_extent);
    ShowParams();
    if (kxw::Wnd* back = GetDlgItem(IDOK)) back->SetFocus();
    // False tells the framework that the focus has been set here, so it stays on the button.
    return false;
}

void KxEPSGWGSParaDialog::OnUnitChosen()
{
    const int scaleUnit = GetIndexOf(kScaleUnit), rotationUnit = GetIndexOf(kRotationUnit);
    // Choosing the same entries again rewrites nothing. A negative index, meaning no selection,
    // leaves that unit as it was.
    if (scaleUnit == m_scaleUnit && rotationUnit == m_rotationUnit) return;
    if (scaleUnit >= 0) m_scaleUnit = scaleUnit;
    if (rotationUnit >= 0) m_rotationUnit = rotationUnit;
    ShowParams();
}

void KxEPSGWGSParaDialog::ShowParams()
{
    using namespace kxepsgwgsparadialog;
    // Unit 4, for example, is kind 1 (mgon) with the sign reversed, so a rotation of 2 seconds of
    // arc is shown as -2 * 0.308642 = -0.617 mgon.
    const int kind = m_rotationUnit % 3;
    const double sign = m_rotationUnit > 2 ? -1.0 : 1.0;
    const double factor = kind == 0 ? 1.0 : kind == 1 ? kToMrad * kMradToMgon : kToMrad;
    const int shiftIds[] = {kShiftX, kShiftY, kShiftZ}, rotationIds[] = {kRotationX, kRotationY, kRotationZ};
    for (int i = 0; i < 3; ++i) {
        SetTextOf(shiftIds[i], KxRefSystem::FormatRotation(m_shifts[i], 0));
        SetTextOf(rotationIds[i], KxRefSystem::FormatRotation(sign * m_rotations[i] * factor, kind));
    }
    // Unit 1 shows the scale as a factor: 2.5 ppm becomes 1.0000025. Otherwise the ppm value goes
    // out unchanged.
    SetTextOf(kScale, KxRefSystem::FormatScale(m_scaleUnit == 1 ? m_scale * 1e-6 + 1.0 : m_scale, m_scaleUnit));
}
