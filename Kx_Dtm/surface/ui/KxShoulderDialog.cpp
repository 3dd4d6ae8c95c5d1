/*
 * Asks for the width and the two crossfalls of a shoulder lane and keeps them as typed text. The
 * three member strings are the only state: the settings and the field exchange fill them, and
 * GetValues turns them into numbers on request, so a caller can read them after the modal loop has
 * ended.
 */
#include "surface/ui/KxShoulderDialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

KXW_REGISTER_RESOURCES(KxShoulderDialog)
{
    using D = KxShoulderDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, QString::fromUtf8("Parameter für Bankett"));
    d.font(u"Microsoft Sans Serif", 8).size(180, 76);
    d.label(-1, u"&Breite (m)").at(7, 9, 110, 8).edit(D::kWidth).at(120, 7, 53, 12);
    d.label(-1, QString::fromUtf8("Querneigung für &Tiefpunkt (%)")).at(7, 25, 110, 8);
    d.edit(D::kLowCrossfall).at(120, 23, 53, 12);
    d.label(-1, QString::fromUtf8("Querneigung für &Hochpunkt (%)")).at(7, 41, 110, 8);
    d.edit(D::kHighCrossfall).at(120, 39, 53, 12);
    d.defButton(IDOK, u"OK").at(123, 57, 50, 14);
    r.AddDialog(module, d);
}

KxShoulderDialog::KxShoulderDialog(kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent)
{}

void KxShoulderDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kWidth, m_width);
    kxw::DDX_Text(dx, kLowCrossfall, m_low);
    kxw::DDX_Text(dx, kHighCrossfall, m_high);
}

bool KxShoulderDialog::OnInitDialog()
{
    // Names are tied to members first, then the section is read, all before the base class start;
    // SaveINI in OnOK relies on the same names.
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("CROSSL"), &m_low);
    LoadINI(QStringLiteral("CROSSU"), &m_high);
    LoadINI(1, QStringLiteral("KxShoulderDialog"));
    return KxDialog::OnInitDialog();
}

void KxShoulderDialog::OnOK()
{
    // Brings the fields into the members, which are what SaveINI stores.
    UpdateData(true);
    SaveINI(1);
    EndDialog(IDOK);
}

double KxShoulderDialog::GetValues(double& lowCrossfall, double& highCrossfall) const
{
    lowCrossfall = GetDouble(m_low.trimmed(), 0, 0, 1);
    highCrossfall = GetDouble(m_high.trimmed(), 0, 0, 1);
    return GetDouble(m_width.trimmed(), 0, 0, 1);
}
