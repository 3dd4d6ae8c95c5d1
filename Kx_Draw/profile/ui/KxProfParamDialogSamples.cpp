// KxProfParamDialog: the line-type and symbol boxes - taking their entries, the timer of an open list, and the
// samples of the chosen line type (control 11843) and symbol (11845).

#include "profile/ui/KxProfParamDialog.h"

#include "api/KxProfParam.h"
#include "app/KxCoreServices.h"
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

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace kxprofparamsamples
{
constexpr int kFromLayerEntry = 1;
constexpr int kLineInset = 2;
constexpr int kSymbolMargin = 2;

} // namespace kxprofparamsamples

void KxProfParamDialog::OnDropDown()
{
    SetTimer(kListTimer, kListTimerMs);
}

void KxProfParamDialog::OnCloseUp()
{
    KillTimer(kListTimer);
    TakeShownEntry();
    ShowSamples();
}

void KxProfParamDialog::OnTimer(unsigned id)
{
    if (id != kListTimer) return;
    TakeShownEntry();
    ShowSamples();
}

void KxProfParamDialog::OnLineTypeChanged()
{
    kxw::ComboBox* box = Box(kLineTypeBox);
    TakeLineTypeEntry(box ? box->GetCurSel() : -1);
    ShowSamples();
}

void KxProfParamDialog::OnSymbolChanged()
{
    kxw::ComboBox* box = Box(kSymbolBox);
    TakeSymbolEntry(box ? box->GetCurSel() : -1);
    ShowSamples();
}

void KxProfParamDialog::TakeShownEntry()
{
    // Only an entry whose text differs from the row's value is taken.
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row < 0) return;
    const QString value = m_pList->GetItemText(row, 2);
    if (m_nItemType == KxProfParam::kLineType) {
        kxw::ComboBox* box = Box(kLineTypeBox);
        const int entry = KxComboSamples::ShownEntry(box);
        if (box && entry >= 0 && box->GetLBText(entry) != value) TakeLineTypeEntry(entry);
    } else if (m_nItemType == KxProfParam::kSymbol) {
        kxw::ComboBox* box = Box(kSymbolBox);
        const int entry = KxComboSamples::ShownEntry(box);
        if (box && entry >= 0 && box->GetLBText(entry) != value) TakeSymbolEntry(entry);
    }
}

void KxProfParamDialog::TakeLineTypeEntry(int entry)
{
    using namespace kxprofparamsamples;
    kxw::ComboBox* box = Box(kLineTypeBox);
    const int item = SelectedItem();
    if (!m_bReady || !box || entry < 0 || item < 0 || m_nItemType != KxProfParam::kLineType) return;
    KxLineType* lineType = entry > kFromLayerEntry ? KxComboSamples::EntryData<KxLineType>(box, entry) : nullptr;
    if (m_pList) m_pList->SetKey(m_pList->GetCurSel(), std::uint64_t(reinterpret_cast<std::intptr_t>(lineType)));
    StoreValue(item, lineType, entry == kFromLayerEntry ? 1 : 0, EditedBand());
}

void KxProfParamDialog::TakeSymbolEntry(int entry)
{
    kxw::ComboBox* box = Box(kSymbolBox);
    const int item = SelectedItem();
    if (!m_bReady || !box || entry < 0 || item < 0 || m_nItemType != KxProfParam::kSymbol) return;
    const int offered = OffersObjectTypeSymbol();
    const int firstSymbol = offered ? 2 : 1;
    KxSymbol* symbol = entry >= firstSymbol ? KxComboSamples::EntryData<KxSymbol>(box, entry) : nullptr;
    if (m_pList) m_pList->SetKey(m_pList->GetCurSel(), std::uint64_t(reinterpret_cast<std::intptr_t>(symbol)));
    StoreValue(item, symbol, EditedBand(), offered && entry == 1 ? 1 : 0);
}

std::uint32_t KxProfParamDialog::SampleBackground() const
{
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    return layers ? layers->GetBkColor() : 0x00FFFFFFu;
}

void KxProfParamDialog::ShowSamples()
{
    if (m_nItemType == KxProfParam::kLineType) ShowLineTypeSample();
    if (m_nItemType == KxProfParam::kSymbol) ShowSymbolSample();
}

void KxProfParamDialog::ShowLineTypeSample()
{
    using namespace kxprofparamsamples;
    QLabel* label = KxComboSamples::SampleLabel(GetDlgItem(kLineTypeSample));
    kxw::ComboBox* box = Box(kLineTypeBox);
    if (!label || !box) return;
    const std::uint32_t background = SampleBackground();
    QPixmap picture(label->size());
    picture.fill(kxw::ColorFromRef(background));
    const int entry = KxComboSamples::ShownEntry(box);
    KxLineTypes* table = KxCoreServices::Get().GetLineTypes();
    if (entry > kFromLayerEntry && table) {
        QPainter painter(&picture);
        KxLayerSamples::PaintLineType(painter, QRect(QPoint(), label->size()), table,
                                      KxComboSamples::EntryData<KxLineType>(box, entry),
                                      kxw::ColorFromRef(KxLayer::GetContrast(GetLayerColor(), background)), background,
                                      kLineInset);
    }
    label->setPixmap(picture);
}

void KxProfParamDialog::ShowSymbolSample()
{
    using namespace kxprofparamsamples;
    QLabel* label = KxComboSamples::SampleLabel(GetDlgItem(kSymbolSample));
    kxw::ComboBox* box = Box(kSymbolBox);
    if (!label || !box) return;
    const int entry = KxComboSamples::ShownEntry(box);
    const int firstSymbol = OffersObjectTypeSymbol() ? 2 : 1;
    KxSymbol* symbol = entry >= firstSymbol ? KxComboSamples::EntryData<KxSymbol>(box, entry) : nullptr;
    const std::uint32_t background = SampleBackground();
    const QColor colour = kxw::ColorFromRef(KxLayer::GetContrast(GetLayerColor(), background));
    label->setPixmap(KxLayerSamples::SymbolPicture(label->size(), symbol, colour, background, kSymbolMargin));
}
