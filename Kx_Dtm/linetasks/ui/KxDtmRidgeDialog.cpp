// KxDtmRidgeDialog: the breakline task.

#include "linetasks/ui/KxDtmRidgeDialog.h"

#include "facade/KxDtmFacade.h"
#include "platform/KxResourceRegistry.h"

namespace kxdtmridgedialog
{
constexpr unsigned kCaption = 16272;
constexpr KxDtmSpecialLineDialog::Kind kKind{16242, kCaption, 2, "DtmRidgeDialog", 190, 1000.0};
} // namespace kxdtmridgedialog

KXW_REGISTER_RESOURCES(KxDtmRidgeDialog)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(kxdtmridgedialog::kCaption),
                QString::fromUtf8("Bruchkante neu / bearbeiten"));
}

KxDtmRidgeDialog::KxDtmRidgeDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm, int newLine)
    : KxDtmSpecialLineDialog(parent, base, dtm, kxdtmridgedialog::kKind, newLine)
{
    Create(kTemplateId, parent);
}

std::vector<std::int64_t> KxDtmRidgeDialog::TakeOutLine()
{
    const std::int64_t row = m_bNewLine ? -1 : ActiveModelLine();
    if (row < 0 || !m_dtm.IsRidgeLine(row)) return {};
    std::vector<std::int64_t> points;
    if (m_dtm.RemoveRidge(row, 1, &points)) m_bModelChanged = 1;
    return points;
}

int KxDtmRidgeDialog::BuildLine()
{
    if (!ConvertLine() || !CheckPointSequence()) return 0;
    InsertIntoModel(nullptr, [this] {
        return m_dtm.SetPolylineInfo(m_DtmLine.data(), std::int64_t(m_DtmLine.size()), 2, Feedback(), 1);
    });
    return 1;
}
