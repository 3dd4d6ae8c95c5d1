/*
 * Asks for a scale factor and an additive constant and applies them to the distances of either the
 * network or the observations. Run picks the target first and opens the dialog only if there is
 * something to scale, then passes the confirmed values on. While the dialog is open, the example
 * is computed from the fields and the members keep their loaded texts; OnOK moves the fields into
 * the members, from which GetScale and GetConstant convert.
 */
#include "obstasks/ui/KxScaleDistDialog.h"

#include "api/KxNet.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxGeoFacade.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxNumberField.h"
#include "obs/KxObsData.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

namespace kxscaledist
{
/// The observation kind of horizontal distances.
constexpr int kDistances = 3;
} // namespace kxscaledist

KXW_REGISTER_RESOURCES(KxScaleDistDialog)
{
    using Dialog = KxScaleDistDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Strecken skalieren");
    d.font(u"Microsoft Sans Serif", 8).size(220, 130);
    d.label(-1, u"&Maßstabsfaktor").at(7, 9, 90, 8);
    d.edit(Dialog::kScale).at(100, 7, 70, 12);
    d.label(-1, u"&Additionskonstante (m)").at(7, 25, 90, 8);
    d.edit(Dialog::kConstant).at(100, 23, 70, 12);
    d.group(-1, u"Beispielrechnung").at(4, 42, 212, 52).end();
    d.label(-1, u"&Strecke bisher (m)").at(10, 56, 87, 8);
    d.edit(Dialog::kExample, u"1000.0000").at(100, 54, 70, 12);
    d.label(Dialog::kChange, QString()).at(174, 56, 40, 8);
    d.label(-1, u"Skalierte Strecke (m)").at(10, 74, 87, 8);
    d.label(Dialog::kScaled, QString()).at(100, 74, 70, 8);
    d.check(Dialog::kList, u"&Protokoll erstellen").at(7, 100, 100, 10);
    d.defButton(IDOK, u"OK").at(100, 110, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(160, 110, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxScaleDistDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxScaleDistDialog::kExample, &KxScaleDistDialog::OnExample)
    .onControl(kxm::EN_CHANGE, KxScaleDistDialog::kScale, &KxScaleDistDialog::OnExample)
    .onControl(kxm::EN_CHANGE, KxScaleDistDialog::kConstant, &KxScaleDistDialog::OnExample);

KxScaleDistDialog::KxScaleDistDialog(kxw::Wnd* parent) : KxDialog(kTemplate, parent) {}

int KxScaleDistDialog::Run(KxGeoFacade& geo, kxw::Wnd* parent, unsigned command)
{
    KxNet* net = nullptr;
    KxObsData* data = nullptr;
    if (command == kNetworkCommand)
        net = dynamic_cast<KxNet*>(geo.GetProject().GetFacade(KxCoorFacadeKind::Net));
    else
        data = geo.GetObsData(0);
    // At most one of the two pointers is set. If the network was asked for but not found, both are
    // null and the second test ends the call, so below a null net means that data is valid.
    if (net ? !net->HasObsType(kxscaledist::kDistances) : !data) return 0;
    KxScaleDistDialog dialog(parent);
    if (dialog.DoModal() != IDOK) return 0;
    // The list stays null when no protocol was ticked, and the scaling is still carried out.
    KxReports* list = dialog.GetList() ? KxCoreServices::Get().GetReports(1) : nullptr;
    if (net) return net->ScaleDistances(dialog.GetScale(), dialog.GetConstant(), 1, 1, list);
    return data->ScaleDistances(dialog.GetScale(), dialog.GetConstant(), true, true, list) ? 1 : 0;
}

bool KxScaleDistDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("SCALE"), &m_strScale);
    LoadINI(QStringLiteral("CONST"), &m_strConstant);
    LoadINI(QStringLiteral("LIST"), &m_bList);
    LoadINI(1, QStringLiteral("ScaleDistDialog"));
    KxDialog::OnInitDialog();
    SetDlgItemText(kScale, m_strScale);
    SetDlgItemText(kConstant, m_strConstant);
    CheckDlgButton(kList, m_bList ? 1 : 0);
    // Shows the results for the preset distance at once. The default factor 1.000000 and constant
    // 0.0000 leave its 1000.0000 unchanged.
    OnExample();
    return true;
}

// The change shows the effect of the factor alone, while the scaled distance includes the
// constant. For 1000 m, a factor of 1.00002 and a constant of 0.05 m, the change is 0.02 and the
// scaled distance 1000.07.
void KxScaleDistDialog::OnExample()
{
    const double distance = GetDouble(GetDlgItemText(kExample));
    const double scale = GetDouble(GetDlgItemText(kScale));
    const double constant = GetDouble(GetDlgItemText(kConstant));
    SetDlgItemText(kChange, KxStdFile::FormatDist(scale * distance - distance, 0, u'.', 0));
    SetDlgItemText(kScaled, KxStdFile::FormatDist(scale * distance + constant, 0, u'.', 0));
}

double KxScaleDistDialog::GetScale() const
{
    return GetDouble(m_strScale);
}

double KxScaleDistDialog::GetConstant() const
{
    return GetDouble(m_strConstant);
}

void KxScaleDistDialog::OnOK()
{
    // Letters would scale every distance by 0: the factor and the constant must be numbers.
    KxDialogFeedback feedback(this);
    // The factor is checked first, and a failure there skips the constant. Nothing is saved until
    // both have passed.
    if (!KxNumberField::Take(*this, kScale, m_strScale, feedback, 0, kTemplate) ||
        !KxNumberField::Take(*this, kConstant, m_strConstant, feedback, 0, kTemplate))
        return;
    m_bList = IsDlgButtonChecked(kList) == 1 ? 1 : 0;
    SaveINI(1);
    KxDialog::OnOK();
}
