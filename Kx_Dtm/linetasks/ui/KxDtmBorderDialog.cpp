// KxDtmBorderDialog: the outer border task.

#include "linetasks/ui/KxDtmBorderDialog.h"

#include "facade/KxDtmFacade.h"
#include "platform/KxResourceRegistry.h"

namespace kxdtmborderdialog
{
constexpr unsigned kCaption = 16275;
constexpr KxDtmSpecialLineDialog::Kind kKind{16240, kCaption, 0, "DtmBorderDialog", 180, 0.2};
} // namespace kxdtmborderdialog

KXW_REGISTER_RESOURCES(KxDtmBorderDialog)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(kxdtmborderdialog::kCaption),
                QString::fromUtf8("Außengrenze neu / bearbeiten"));
}

KxDtmBorderDialog::KxDtmBorderDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxDtmSpecialLineDialog(parent, base, dtm, kxdtmborderdialog::kKind, 0)
{
    Create(kTemplateId, parent);
}

std::vector<std::int64_t> KxDtmBorderDialog::TakeOutLine()
{
    const std::int64_t active = ActiveModelLine();
    const std::int64_t row = active >= 0 ? active : 0;
    // A line that is no outer border leaves the model untouched and the point list empty, as for a
    // model that has no border yet.
    if (!m_dtm.IsBorderLine(row)) return {};
    // The ring is read before RemoveBorder takes the line out of the model. The negative 1-based
    // row selects the border side, so row 4 is passed as -5, while the hole task passes row + 1.
    std::vector<std::int64_t> ring = RingPoints(-(row + 1));
    if (m_dtm.RemoveBorder(row, 1, 0)) m_bModelChanged = 1;
    return ring;
}

int KxDtmBorderDialog::BuildLine()
{
    return InsertBorder();
}
