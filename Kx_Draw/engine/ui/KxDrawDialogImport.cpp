// KxDrawDialog: the take-over child of a drawing task - opening it, handing it clicks and the preview, and taking
// what its user ticked when it ends.

#include "engine/ui/KxDrawDialog.h"

#include "engine/KxImportedProperties.h"
#include "engine/ui/KxImportPropertiesDialog.h"
#include "objects/KxLayer.h"
#include "objects/KxLineType.h"
#include "sheet/KxDrawSheet.h"

#include <QWidget>

namespace kxdrawdialogimport
{
/// Pen bits of the colour (its flag and RGB) and of the weight (its flag and index).
constexpr std::uint32_t kColourBits = KxLayer::kPenColorGiven | KxLayer::kPenRgbMask;
constexpr std::uint32_t kWeightBits = KxLayer::kPenWeightGiven | 0x0F000000u;
} // namespace kxdrawdialogimport

unsigned KxDrawDialog::WantElement()
{
    return m_pImportDialog ? m_pImportDialog->WantElement() : m_nWanted;
}

void KxDrawDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                               tagDRAWDESC* element)
{
    if (m_pImportDialog) m_pImportDialog->CatchCoords(x, y, tolerance, flags, name, z, element);
}

void KxDrawDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                        const QRegion* clip)
{
    if (m_pImportDialog) m_pImportDialog->Draw(dc, view, origin, colour, clip);
}

void KxDrawDialog::OnImportProps()
{
    if (m_pImportDialog || !m_pSheet || m_pSheet->GetElementCount(nullptr, 1) == 0) return;
    auto child =
        std::make_unique<KxImportPropertiesDialog>(m_pSheet, this, m_nImportKind, kxw::Wnd::FromHandle(m_hHost));
    // A child whose window could not be made never runs.
    if (!child->GetSafeHwnd()) return;
    m_pImportDialog = std::move(child);
}

std::intptr_t KxDrawDialog::OnImportEnded()
{
    if (!m_pImportDialog) return 0;
    if (m_pImportDialog->WasConfirmed()) TakeImportedProperties(*m_pImportDialog);
    m_pEndedImport = std::move(m_pImportDialog);
    DropLater(m_pEndedImport);
    NotifyChanged(1, nullptr);
    return 0;
}

void KxDrawDialog::TakeImportedProperties(const KxImportPropertiesDialog& child)
{
    using namespace kxdrawdialogimport;
    const KxImportedProperties& source = child.GetSource();
    if (child.TakesLayer() && source.m_pSrcLayer) SetLayer(source.m_pSrcLayer);
    // Colour and weight are taken only where the child offered them.
    const bool pen = KxImportedProperties::PenApplies(source.m_nSrcKind, child.GetCallerKind()) != 0;
    if (pen && child.TakesColor() && source.m_nSrcColor > 0) {
        m_nPen &= ~kColourBits;
        if (source.m_nSrcColor == 2) m_nPen |= KxLayer::kPenColorGiven | (source.m_crSrc & KxLayer::kPenRgbMask);
        m_bColorFromOrig = 0;
    }
    if (pen && child.TakesWeight() && source.m_bSrcWeightApplies && source.m_nSrcWeight > 0) {
        m_nPen = (m_nPen & ~kWeightBits) | KxLayer::kPenInfo;
        if (source.m_nSrcWeight >= 2)
            m_nPen |= KxLayer::kPenWeightGiven | (std::uint32_t(source.m_nSrcWeight - 2) << 24);
        m_bWeightFromOrig = 0;
    }
    for (int key : child.TakenKeys())
        TakeImportedValue(key, source);
    if (tagDRAWDESC* preview = GetPreviewElement()) SetAttributesTo(preview, nullptr);
    ShowAttributes();
}

void KxDrawDialog::TakeImportedValue(int, const KxImportedProperties&) {}

void KxDrawDialog::TakeLineType(KxLineType* lineType)
{
    m_pLineType = lineType;
    m_strLineType = lineType ? lineType->GetName() : QString();
    m_bLineTypeFromOrig = 0;
}
