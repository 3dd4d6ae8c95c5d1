#include "visall/ui/KxVISAllPointsDlg.h"

#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxVISAllPointsDlg)
{
    using D = KxVISAllPointsDlg;
    kxw::Dlg d(D::kTemplateId, u"Punkt-Einstellungen");
    d.font(u"Microsoft Sans Serif", 8).size(200, 150);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 186, 110);
    d.check(D::kInvisible, u"&Auch unsichtbare Punkte").at(7, 126, 120, 10);
    d.defButton(IDOK, u"OK").at(143, 129, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxVISAllPointsDlg::KxVISAllPointsDlg(kxw::Wnd* parent, KxProject& project)
    : KxVISAllSelectionDlg(kTemplateId, parent, project, {0, "VISAllPointsDialogSize", 200, 150})
{
}

void KxVISAllPointsDlg::AddLowerBands()
{
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, kInvisible, 2);
    AddResizingCtrl(bottom, IDOK, 0);
}
