// KxDxfLoadPage2: the take-over of project points and its enabling rule.

#include "stdfile/ui/KxDxfLoadPage2.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/ui/KxPageControls.h"

// Holds the rule by which points read are matched with project points: a position tolerance,
// optionally a height tolerance and the same code. The members carry the values between the stored
// settings, the controls and the dialog's answer, with the tolerances left as millimetre text
// until the dialog converts them. The position check governs all other controls, and
// UpdateControls applies this after opening and after each click on one of the two tolerance
// checks.
KXW_REGISTER_RESOURCES(KxDxfLoadPage2)
{
    using P = KxDxfLoadPage2;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(P::kTemplateId, u"Punktname")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(280, 113)
                                                     .group(6009, u"Punktname zuordnen")
                                                     .at(7, 7, 266, 70)
                                                     .check(P::kMatchPositionId, u"&Falls Lagedifferenz kleiner (mm)")
                                                     .at(15, 22, 160, 10)
                                                     .edit(P::kPositionToleranceId, u"")
                                                     .at(180, 20, 50, 12)
                                                     .check(P::kMatchHeightId, u"&Auch Höhendifferenz kleiner (mm)")
                                                     .at(15, 40, 160, 10)
                                                     .edit(P::kHeightToleranceId, u"")
                                                     .at(180, 38, 50, 12)
                                                     .check(P::kMatchCodeId, u"&Nur bei gleichem Punktcode")
                                                     .at(15, 58, 160, 10)
                                                     .end());
}

// The code check has no handler because no other control depends on it.
KXW_MAP(KxDxfLoadPage2, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxDxfLoadPage2::kMatchPositionId, &KxDxfLoadPage2::OnCheck)
    .onControl(kxm::BN_CLICKED, KxDxfLoadPage2::kMatchHeightId, &KxDxfLoadPage2::OnCheck);

KxDxfLoadPage2::KxDxfLoadPage2() : KxPropertyPage(kTemplateId) {}

bool KxDxfLoadPage2::OnInitDialog()
{
    // The base class comes first: UpdateControls reads the checks, which must already show the
    // members.
    const bool focus = KxPropertyPage::OnInitDialog();
    UpdateControls();
    return focus;
}

void KxDxfLoadPage2::DoDataExchange(kxw::DataExchange& dx)
{
    // Disabled controls are exchanged too. The height check can therefore be 1 while the position
    // check is 0, and both reach the answer.
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kMatchPositionId, m_matchPosition);
    kxw::DDX_Text(dx, kPositionToleranceId, m_positionTolerance);
    kxw::DDX_Check(dx, kMatchHeightId, m_matchHeight);
    kxw::DDX_Text(dx, kHeightToleranceId, m_heightTolerance);
    kxw::DDX_Check(dx, kMatchCodeId, m_matchCode);
}

void KxDxfLoadPage2::UpdateControls()
{
    if (!IsWindow())
        return;
    // Read from the control, because a click has not reached m_matchPosition until the next data
    // exchange.
    const bool position = GetCheckOf(kMatchPositionId) != 0;
    kxpages::EnableControl(*this, kPositionToleranceId, position);
    kxpages::EnableControl(*this, kMatchHeightId, position);
    kxpages::EnableControl(*this, kMatchCodeId, position);
    // Needs both checks. If the position check is cleared while the height check is ticked, the
    // edit goes off but the tick stays, so ticking the position again brings the edit back.
    kxpages::EnableControl(*this, kHeightToleranceId, position && GetCheckOf(kMatchHeightId) != 0);
}

void KxDxfLoadPage2::OnCheck()
{
    UpdateControls();
}
