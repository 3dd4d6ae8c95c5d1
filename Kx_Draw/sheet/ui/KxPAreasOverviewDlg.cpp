// KxPAreasOverviewDlg: template, settings and values of the overview plan's dialog.

#include "sheet/ui/KxPAreasOverviewDlg.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

namespace kxpareasoverviewdlg
{
const QString kSection = QStringLiteral("PlanAreasDialog");
/// The largest scale number and text height the fields take.
constexpr double kLargestScale = 1e9;
constexpr double kLargestText = 1e4;
} // namespace kxpareasoverviewdlg

KXW_REGISTER_RESOURCES(KxPAreasOverviewDlg)
{
    using D = KxPAreasOverviewDlg;
    kxw::Dlg d(D::kTemplateId, u"Blattschnitt-Übersichtsplan");
    d.font(u"Microsoft Sans Serif", 8).size(180, 82).style(kxw::ws::DsSetFont);
    d.label(0, u"&Name").at(7, 9, 70, 8);
    d.edit(D::kNameId).at(80, 7, 93, 12);
    d.label(0, u"&Maßstab  1 :").at(7, 25, 70, 8);
    d.edit(D::kScaleId).at(80, 23, 93, 12);
    d.label(0, u"&Texthöhe (mm)").at(7, 41, 70, 8);
    d.edit(D::kTextSizeId).at(80, 39, 93, 12);
    d.defButton(IDOK, u"OK").at(69, 61, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(123, 61, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxPAreasOverviewDlg::KxPAreasOverviewDlg(kxw::Wnd* parent) : KxDialog(kTemplateId, parent) {}

// Sets the defaults, loads the stored values over them and starts with the focus on the scale.
bool KxPAreasOverviewDlg::OnInitDialog()
{
    m_name = QStringLiteral("Blattschnitte");
    m_scale = 1000.0;
    m_textSize = 15.0;
    LoadINI(QStringLiteral("OVERNAME"), &m_name);
    LoadINI(QStringLiteral("OVERSCALE"), &m_scale);
    LoadINI(QStringLiteral("OVERTSIZE"), &m_textSize);
    // The section is named after the keys and their members.
    LoadINI(1, kxpareasoverviewdlg::kSection);
    KxDialog::OnInitDialog();
    if (kxw::Wnd* scale = GetDlgItem(kScaleId)) GotoDlgCtrl(scale);
    // False says that the focus has been set here; with true the dialog would put it on its first
    // control.
    return false;
}

// Runs in both directions. Each range test directly follows the transfer of its own field, so it
// judges the value just read: a scale number from 1 to 1e9 and a text height from 0.01 to 1e4 mm.
void KxPAreasOverviewDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kNameId, m_name);
    kxw::DDX_Text(dx, kScaleId, m_scale);
    kxw::DDV_MinMaxDouble(dx, m_scale, 1.0, kxpareasoverviewdlg::kLargestScale);
    kxw::DDX_Text(dx, kTextSizeId, m_textSize);
    kxw::DDV_MinMaxDouble(dx, m_textSize, 0.01, kxpareasoverviewdlg::kLargestText);
}

void KxPAreasOverviewDlg::OnOK()
{
    // An unreadable or out-of-range field leaves the dialog open and stores nothing.
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
    SaveINI(1);
}
