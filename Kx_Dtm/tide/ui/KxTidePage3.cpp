/*
 * Shows the gauge's level curve on a page whose picture placeholder is replaced by a curve control
 * when the dialog starts.
 */
#include "tide/ui/KxTidePage3.h"

#include "platform/KxResourceRegistry.h"
#include "tide/ui/KxTideCurveCtrl.h"

KXW_REGISTER_RESOURCES(KxTidePage3)
{
    using namespace kxw;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), Dlg(KxTidePage3::kTemplateId, u"Vorschau")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(250, 160)
                                                     .placeholder(KxTidePage3::kCurveId, Kind::Picture)
                                                     .at(7, 7, 236, 146));
}

KxTidePage3::KxTidePage3(std::function<const KxGauge*()> gauge) : KxPropertyPage(kTemplateId), m_gauge(std::move(gauge))
{}

// Defined here, where the curve control's type is complete, as the unique_ptr's deletion needs.
KxTidePage3::~KxTidePage3() = default;

bool KxTidePage3::OnInitDialog()
{
    m_pCurve = std::make_unique<KxTideCurveCtrl>(m_gauge);
    ReplaceControl(kCurveId, m_pCurve.get());
    return KxPropertyPage::OnInitDialog();
}

bool KxTidePage3::OnSetActive()
{
    // Readings may have changed on another page since the last paint; the null check covers
    // activation before the control exists.
    if (m_pCurve) m_pCurve->Invalidate();
    return KxPropertyPage::OnSetActive();
}
