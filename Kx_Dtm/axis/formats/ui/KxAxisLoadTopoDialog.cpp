/*
 * Asks for the name and the start station of an alignment, building on KxAxisLoadZeissDialog for
 * the name, its check and the OK handling. OnInitDialog sets the station's start text,
 * DoDataExchange carries it to and from the edit, and Decide copies both values into the decision.
 */
#include "axis/formats/ui/KxAxisLoadTopoDialog.h"

#include "axis/formats/KxAxisNameDecision.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxAxisLoadTopoDialog)
{
    using namespace kxw::tpl;
    using D = KxAxisLoadTopoDialog;
    kxw::Dlg d(D::kTemplateId, u"Achse von Toporail 2 laden");
    d.font(u"Microsoft Sans Serif", 8).size(180, 66);
    d.label(-1, u"&Name der Achse").at(7, 9, 60, 8);
    d.edit(D::kName, QString(), TabStop).at(70, 7, 103, 12);
    d.label(-1, u"&Anfangsstation").at(7, 25, 60, 8);
    d.edit(D::kStation, QString(), TabStop).at(70, 23, 103, 12);
    d.defButton(IDOK, u"OK", Group).at(123, 45, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxAxisLoadTopoDialog::KxAxisLoadTopoDialog(const QString& name, kxw::Wnd* parent)
    : KxAxisLoadZeissDialog(kTemplateId, name, parent)
{}

bool KxAxisLoadTopoDialog::Decide(KxAxisNameDecision& decision)
{
    KxAxisLoadTopoDialog dialog(decision.name);
    // After a cancel the decision keeps its name and station.
    if (dialog.DoModal() != IDOK) return false;
    decision.name = dialog.GetName();
    decision.station = dialog.GetStation();
    return true;
}

double KxAxisLoadTopoDialog::GetStation() const
{
    return KxAxisNameDecision::StationOf(m_station);
}

bool KxAxisLoadTopoDialog::OnInitDialog()
{
    // Set before the base's start, so that the field shows this text when the dialog opens.
    m_station = QStringLiteral("0+000.000");
    return KxAxisLoadZeissDialog::OnInitDialog();
}

void KxAxisLoadTopoDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // The base exchanges the name. Its OnOK calls UpdateData, which comes through this override
    // and so fetches the station too.
    KxAxisLoadZeissDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kStation, m_station);
}
