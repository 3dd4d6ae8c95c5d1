// KxFrameDialog: the samples of the selected line type (control 12566) and symbol (12568), and the timer that lets
// the samples, the parameter and the preview follow the entry highlighted in an open line-type or symbol list.

#include "sheet/ui/KxFrameDialog.h"

#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "objects/ui/KxLayerSamples.h"
#include "engine/ui/KxComboSamples.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxParams.h"
#include "app/KxCoreServices.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstdint>

namespace kxframedialogsamples
{
/// Line-type entries: 0 none, 1 the layer's, then the table's; symbol entries: 0 none, then the table's.
constexpr int kFromLayerEntry = 1;
/// The line of a line-type sample keeps this far from the ends of its control (pixels).
constexpr int kLineInset = 2;
/// A symbol sample is this much smaller than its control's shorter side (pixels).
constexpr int kSymbolMargin = 2;

} // namespace kxframedialogsamples

void KxFrameDialog::OnComboOpened()
{
    SetTimer(kListTimer, kListTimerMs);
}

void KxFrameDialog::OnComboClosed()
{
    KillTimer(kListTimer);
    TakeShownEntry();
    ShowSamples();
}

void KxFrameDialog::OnTimer(unsigned id)
{
    if (id != kListTimer) return;
    TakeShownEntry();
    ShowSamples();
}

void KxFrameDialog::OnLTypeChanged()
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kLineTypeCombo));
    TakeLineTypeEntry(combo ? combo->GetCurSel() : -1);
    ShowSamples();
}

void KxFrameDialog::OnSymbolChanged()
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kSymbolCombo));
    TakeSymbolEntry(combo ? combo->GetCurSel() : -1);
    ShowSamples();
}

void KxFrameDialog::TakeShownEntry()
{
    if (m_nType == KxParams::kLineType)
        TakeLineTypeEntry(KxComboSamples::ShownEntry(dynamic_cast<kxw::ComboBox*>(GetDlgItem(kLineTypeCombo))));
    else if (m_nType == KxParams::kSymbol)
        TakeSymbolEntry(KxComboSamples::ShownEntry(dynamic_cast<kxw::ComboBox*>(GetDlgItem(kSymbolCombo))));
}

void KxFrameDialog::TakeLineTypeEntry(int entry)
{
    using namespace kxframedialogsamples;
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kLineTypeCombo));
    const int index = SelectedIndex();
    if (!combo || entry < 0 || index < 0) return;
    KxLineType* lineType = entry > kFromLayerEntry ? KxComboSamples::EntryData<KxLineType>(combo, entry) : nullptr;
    if (!m_pParams->SetValue(index, lineType, entry == kFromLayerEntry ? 1 : 0)) return;
    ValueChanged(index);
}

void KxFrameDialog::TakeSymbolEntry(int entry)
{
    using namespace kxframedialogsamples;
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kSymbolCombo));
    const int index = SelectedIndex();
    if (!combo || entry < 0 || index < 0) return;
    KxSymbol* symbol = entry > 0 ? KxComboSamples::EntryData<KxSymbol>(combo, entry) : nullptr;
    if (!m_pParams->SetValue(index, symbol, 0)) return;
    ValueChanged(index);
}

void KxFrameDialog::ShowSamples()
{
    if (m_nType == KxParams::kLineType) ShowLineTypeSample();
    if (m_nType == KxParams::kSymbol) ShowSymbolSample();
}

std::uint32_t KxFrameDialog::SampleBackground() const
{
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    return layers ? layers->GetBkColor() : 0x00FFFFFFu;
}

QColor KxFrameDialog::SampleColour() const
{
    const std::uint32_t background = SampleBackground();
    return kxw::ColorFromRef(KxLayer::GetContrast(GetLayerColor(), background));
}

void KxFrameDialog::ShowLineTypeSample()
{
    using namespace kxframedialogsamples;
    QLabel* label = KxComboSamples::SampleLabel(GetDlgItem(kLineTypePreview));
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kLineTypeCombo));
    if (!label || !combo) return;
    const std::uint32_t background = SampleBackground();
    QPixmap picture(label->size());
    picture.fill(kxw::ColorFromRef(background));
    const int entry = KxComboSamples::ShownEntry(combo);
    KxLineTypes* table = KxCoreServices::Get().GetLineTypes();
    if (entry > kFromLayerEntry && table) {
        QPainter painter(&picture);
        KxLayerSamples::PaintLineType(painter, QRect(QPoint(), label->size()), table,
                                      KxComboSamples::EntryData<KxLineType>(combo, entry), SampleColour(), background, kLineInset);
    }
    label->setPixmap(picture);
}

void KxFrameDialog::ShowSymbolSample()
{
    using namespace kxframedialogsamples;
    QLabel* label = KxComboSamples::SampleLabel(GetDlgItem(kSymbolPreview));
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kSymbolCombo));
    if (!label || !combo) return;
    const int entry = KxComboSamples::ShownEntry(combo);
    KxSymbol* symbol = entry > 0 ? KxComboSamples::EntryData<KxSymbol>(combo, entry) : nullptr;
    label->setPixmap(
        KxLayerSamples::SymbolPicture(label->size(), symbol, SampleColour(), SampleBackground(), kSymbolMargin));
}
