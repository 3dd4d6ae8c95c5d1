#include "fieldrep/ui/KxStakeOutCoordDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxNumberField.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

KXW_REGISTER_RESOURCES(KxStakeOutCoordDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(21050, u"Additionskonstante")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(220, 84)
                    .label(-1, u"Rechtswert (m)").at(60, 6, 70, 10)
                    .label(-1, u"Hochwert (m)").at(140, 6, 70, 10)
                    .label(-1, u"&Registriert").at(6, 20, 50, 10)
                    .edit(21051).at(60, 18, 74, 12)
                    .edit(21052).at(140, 18, 74, 12)
                    .label(-1, u"&Addition").at(6, 36, 50, 10)
                    .edit(21053).at(60, 34, 74, 12)
                    .edit(21054).at(140, 34, 74, 12)
                    .label(-1, u"&Projekt").at(6, 52, 50, 10)
                    .edit(21055).at(60, 50, 74, 12)
                    .edit(21056).at(140, 50, 74, 12)
                    .defButton(IDOK, u"OK").at(106, 66, 50, 14)
                    .button(IDCANCEL, u"Abbrechen").at(164, 66, 50, 14));
}

KXW_MAP(KxStakeOutCoordDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, 21053, &KxStakeOutCoordDialog::UpdateSums)
    .onControl(kxm::EN_CHANGE, 21054, &KxStakeOutCoordDialog::UpdateSums);

KxStakeOutCoordDialog::KxStakeOutCoordDialog(double recordedE, double recordedN, double addE, double addN,
                                             kxw::Wnd* parent)
    : KxDialog(21050, parent)
{
    m_recE = Format(recordedE);
    m_recN = Format(recordedN);
    m_addE = Format(addE);
    m_addN = Format(addN);
}

QString KxStakeOutCoordDialog::Format(double value) const
{
    const int decimals = std::max(0, KxCoreServices::Get().GetDecimals(0) - 1);
    return QString::number(value, 'f', decimals);
}

void KxStakeOutCoordDialog::GetAddition(double& addE, double& addN) const
{
    addE = GetDouble(m_addE);
    addN = GetDouble(m_addN);
}

bool KxStakeOutCoordDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    m_ready = true;
    UpdateSums();
    return true;
}

void KxStakeOutCoordDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    const int ids[6] = {21051, 21052, 21053, 21054, 21055, 21056};
    QString* const values[6] = {&m_recE, &m_recN, &m_addE, &m_addN, &m_prjE, &m_prjN};
    for (int i = 0; i < 6; ++i)
        kxw::DDX_Text(dx, ids[i], *values[i]);
}

void KxStakeOutCoordDialog::UpdateSums()
{
    // The first exchange fills the edits; their changes then are no user's.
    if (!m_ready || !UpdateData(true))
        return;
    // An addition with letters gives no project coordinate rather than the recorded one.
    m_prjE = KxNumberField::IsNumber(m_addE) ? Format(GetDouble(m_recE) + GetDouble(m_addE)) : QString();
    m_prjN = KxNumberField::IsNumber(m_addN) ? Format(GetDouble(m_recN) + GetDouble(m_addN)) : QString();
    SetDlgItemText(21055, m_prjE);
    SetDlgItemText(21056, m_prjN);
}

void KxStakeOutCoordDialog::OnOK()
{
    KxDialogFeedback feedback(this);
    if (!KxNumberField::Take(*this, 21053, m_addE, feedback, 0, GetTemplateId()) ||
        !KxNumberField::Take(*this, 21054, m_addN, feedback, 0, GetTemplateId()))
        return;
    UpdateData(true);
    EndDialog(IDOK);
}
