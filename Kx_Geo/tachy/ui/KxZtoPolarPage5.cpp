/*
 * Edits the height options as text and check state through DoDataExchange, and the refraction
 * through a dialog of its own. SetRefraction has to run before the page opens, since OnInitDialog
 * already shows the description of that object. The earth radius is held as text in kilometres,
 * but callers set and get it in metres.
 */
#include "tachy/ui/KxZtoPolarPage5.h"

#include "obs/KxEarthParams.h"
#include "framework/ui/KxNumberField.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"
#include "tachy/KxRefraction.h"
#include "tachy/ui/KxRefraDialog.h"
#include "utilities/KxNumbers.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxZtoPolarPage5)
{
    using P = KxZtoPolarPage5;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(21920, u"Höhen").font(u"Microsoft Sans Serif", 8)
                    .label(-1, u"&Warnschwelle für Höhenunterschiede (m)").edit(P::kHeightWarnId)
                    .group(-1, u"Zenitwinkel-Korrektur")
                        .label(-1, u"&Erdradius (km)").edit(P::kEarthRadiusId)
                        .button(P::kRefractionId, u"&Refraktion...")
                        .edit(P::kDescriptionId, u"", Style(ws::EsReadOnly)).end()
                    .check(P::kZenith100Id, u"&Zenitwinkel 100 / 300 = Höhenübertragung"));
}

KxZtoPolarPage5::KxZtoPolarPage5()
    : KxPropertyPage(kTemplateId)
{
}

void KxZtoPolarPage5::SetRefraction(KxRefraction* refraction, int timeRecords)
{
    m_pRefraction = refraction;
    m_timeRecords = timeRecords;
}

double KxZtoPolarPage5::GetEarthRadius() const
{
    // The text is in kilometres, so "6380" gives 6380000.
    return GetDouble(m_earthRadius, 0, 0, 1) * 1000;
}

void KxZtoPolarPage5::SetEarthRadius(double metres)
{
    m_earthRadius = KxEarthParams::FormatEarthRadius(metres, false);
}

bool KxZtoPolarPage5::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    // The description is not part of DoDataExchange, so it is filled here, after the base class
    // has set up the page.
    ShowDescription();
    return result;
}

void KxZtoPolarPage5::DoDataExchange(DataExchange& dx)
{
    DDX_Number(dx, kHeightWarnId, m_heightWarn, 1);
    DDX_Number(dx, kEarthRadiusId, m_earthRadius, 1);
    DDX_Check(dx, kZenith100Id, m_zenith100);
}

void KxZtoPolarPage5::ShowDescription()
{
    SetTextOf(kDescriptionId, m_pRefraction ? m_pRefraction->GetDescription() : QString());
}

void KxZtoPolarPage5::OnRefraction()
{
    if (!m_pRefraction)
        return;
    std::optional<QPoint> topLeft;
    // The dialog is placed 4 to the right of the button's left edge and 10 below the top of the
    // page; without the button topLeft stays empty.
    if (Wnd* button = GetDlgItem(kRefractionId))
        topLeft = QPoint(button->GetWindowRect().left() + 4, GetWindowRect().top() + 10);
    KxRefraDialog::RunRefraDialog(*m_pRefraction, m_timeRecords != 0, &m_dateFormat, &m_timeFormat, topLeft);
    // How the dialog ended is not looked at; the description is read again in either case so that
    // the field follows the object.
    ShowDescription();
}

KXW_MAP(KxZtoPolarPage5, KxPropertyPage)
    .onCommand(KxZtoPolarPage5::kRefractionId, &KxZtoPolarPage5::OnRefraction);
