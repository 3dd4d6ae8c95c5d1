/*
 * Lets the user choose how point heights along an alignment are obtained and hands back a mode and
 * a reference height. While opening, it disables the choices that the alignment's gradient or
 * surface cannot serve and adjusts the stored mode before the controls are filled. A click then
 * refreshes the mode and the state of the height edit, and OK turns the text into the result,
 * which the caller reads from the object.
 */
#include "axistasks/ui/KxPointElevDialog.h"

#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxpointelevdialog
{
/// A reference height smaller than this (m) is none.
constexpr double kNoReference = 1e-5;
} // namespace kxpointelevdialog

KXW_REGISTER_RESOURCES(KxPointElevDialog)
{
    using D = KxPointElevDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, u"Punkthöhe");
    d.font(u"Microsoft Sans Serif", 8).size(180, 112);
    // The radios must stand in the order of the Mode values, because the exchange works with the
    // position in the group and not with the ids: kReference has the id 16914 but stands second,
    // so it gives 1.
    d.radio(D::kSingle, u"&Höhe einzeln", Group | TabStop).at(7, 7, 100, 10);
    d.radio(D::kReference, u"Referenzhöhe").at(7, 20, 70, 10);
    d.radio(D::kAxisHeight, u"&Achshöhe").at(7, 33, 100, 10);
    d.radio(D::kPavement, u"&Von Deckenbuch").at(7, 46, 100, 10);
    d.radio(D::kAboveAxis, u"&Über Achse").at(7, 59, 100, 10);
    d.radio(D::kAbovePavement, u"Über Deckenbuch").at(7, 72, 100, 10);
    d.edit(D::kReferenceHeight).at(80, 19, 60, 12);
    d.defButton(IDOK, u"OK").at(65, 92, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(122, 92, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxPointElevDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxPointElevDialog::kSingle, &KxPointElevDialog::OnModeClicked)
    .onControl(kxm::BN_CLICKED, KxPointElevDialog::kReference, &KxPointElevDialog::OnModeClicked)
    .onControl(kxm::BN_CLICKED, KxPointElevDialog::kAxisHeight, &KxPointElevDialog::OnModeClicked)
    .onControl(kxm::BN_CLICKED, KxPointElevDialog::kPavement, &KxPointElevDialog::OnModeClicked)
    .onControl(kxm::BN_CLICKED, KxPointElevDialog::kAboveAxis, &KxPointElevDialog::OnModeClicked)
    .onControl(kxm::BN_CLICKED, KxPointElevDialog::kAbovePavement, &KxPointElevDialog::OnModeClicked);

// A mode outside 0 to 5, such as -1 or 7, becomes kSingleMode.
KxPointElevDialog::KxPointElevDialog(KxProject* project, const KxAxis* axis, int mode, double referenceHeight,
                                     kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pProject(project), m_pAxis(axis),
      m_mode(mode >= kSingleMode && mode <= kAbovePavementMode ? mode : kSingleMode), m_height(referenceHeight)
{}

void KxPointElevDialog::EnableCtrl(int id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

void KxPointElevDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kSingle, m_mode);
    kxw::DDX_Text(dx, kReferenceHeight, m_heightText);
}

// The radio group runs in template order, which is the mode order.
bool KxPointElevDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    // The gradient check runs first: without a gradient it has already replaced kPavementMode, so
    // the pavement check falls back to kAxisMode only where a gradient exists. Both come before
    // UpdateData(false), which shows the resulting mode.
    CheckGradientModes();
    CheckPavementModes();
    if (m_mode == kReferenceMode) m_heightText = FormatDouble(m_height, 3);
    UpdateData(false);
    EnableCtrl(kReferenceHeight, m_mode == kReferenceMode);
    m_bStarted = true;
    return true;
}

void KxPointElevDialog::CheckGradientModes()
{
    if (m_pAxis && m_pAxis->GetVtElementCount() > 0) return;
    if (m_mode != kReferenceMode) m_mode = kSingleMode;
    EnableCtrl(kAxisHeight, false);
    EnableCtrl(kAboveAxis, false);
}

void KxPointElevDialog::CheckPavementModes()
{
    const bool gradient = m_pAxis && m_pAxis->GetVtElementCount() > 0;
    if (gradient && m_pProject && m_pAxis->GetSurface(*m_pProject)) return;
    EnableCtrl(kPavement, false);
    EnableCtrl(kAbovePavement, false);
    if (m_mode == kPavementMode) m_mode = kAxisMode;
}

void KxPointElevDialog::OnModeClicked()
{
    // Clicks that arrive before OnInitDialog has finished must not read half-filled controls into
    // m_mode.
    if (!m_bStarted) return;
    UpdateData(true);
    EnableCtrl(kReferenceHeight, m_mode == kReferenceMode);
}

void KxPointElevDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // Modes other than the reference height return 0. An entry of 0.000004 is below the limit of
    // 1e-5 and turns the mode into kSingleMode.
    m_height = 0.0;
    if (m_mode == kReferenceMode) {
        m_height = GetDouble(m_heightText, 0, 0, 1);
        if (std::fabs(m_height) < kxpointelevdialog::kNoReference) m_mode = kSingleMode;
    }
    EndDialog(IDOK);
}
