#include "display/ui/KxNewGridDialog.h"

#include "facade/KxDtmFacade.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxNewGridDialog)
{
    using namespace kxw::tpl;
    kxw::Dlg d(KxNewGridDialog::kTemplateId, u"Gitterpunkte aus DGM");
    d.font(u"Microsoft Sans Serif", 8).size(330, 130);
    KxGridDialog::AddGridControls(d, KxNewGridDialog::kTemplateId, u"Höhen&verschiebung (m)");
    d.defButton(IDOK, u"OK", Group).at(190, 108, 60, 14).button(IDCANCEL, u"Abbrechen").at(260, 108, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxNewGridDialog::KxNewGridDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxGridDialog(kTemplateId, QStringLiteral("NewGridDialog"), QStringLiteral("SHIFT"), 0.0, parent, base, dtm)
{
    Create(kTemplateId, parent);
}

int KxNewGridDialog::MakeGrid(KxFeedback& feedback)
{
    return m_dtm.CalcGridPoints(Grid(), InsideOnly(), Extra(), Surface(), nullptr, feedback);
}
