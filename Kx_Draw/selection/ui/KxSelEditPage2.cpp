// KxSelEditPage2: template, picking and list of the source element page.

#include "selection/ui/KxSelEditPage2.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawResources.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "selection/ui/KxSelEditDialog.h"
#include "selection/ui/KxSelEditPage1.h"
#include "sheet/KxDrawSheet.h"

#include <QPainter>

namespace kxseleditpage2
{
QString Fixed3(double value)
{
    return QString::asprintf("%.3f", value);
}

QString Part(unsigned stringId, int index)
{
    return kxw::LoadString(stringId).section(u'|', index, index);
}
} // namespace kxseleditpage2

KXW_REGISTER_RESOURCES(KxSelEditPage2)
{
    using P = KxSelEditPage2;
    using namespace kxw;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), Dlg(P::kTemplateId, u"von Quellelement")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(177, 147)
                                                     .label(P::kPrompt, u"Bitte Zeichenelement auswählen...")
                                                     .at(5, 60, 167, 10)
                                                     .label(P::kKindText, u"Quelltyp")
                                                     .at(5, 5, 167, 8)
                                                     .check(P::kLayerCheck, u"&Layer")
                                                     .at(5, 18, 60, 10)
                                                     .label(P::kLayerName, u"Layername")
                                                     .at(70, 19, 102, 8)
                                                     .check(P::kColorCheck, u"&Farbe")
                                                     .at(5, 32, 60, 10)
                                                     .label(P::kColorSwatch, u"")
                                                     .at(70, 31, 50, 11)
                                                     .check(P::kWeightCheck, u"&Strichstärke")
                                                     .at(5, 46, 60, 10)
                                                     .label(P::kWeightText, u"&Strichstärke")
                                                     .at(70, 47, 102, 8)
                                                     .label(P::kList, u"List")
                                                     .at(5, 62, 167, 80));
}

KXW_MAP(KxSelEditPage2, KxPropertyPage);

KxSelEditPage2::KxSelEditPage2() : KxPropertyPage(kTemplateId) {}

KxSelEditPage2::~KxSelEditPage2()
{
    m_pPainter.reset();
    if (m_pList) m_pList->DeleteAllItems();
}

bool KxSelEditPage2::OnInitDialog()
{
    m_source = KxSelEditSource();
    KxPropertyPage::OnInitDialog();
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(unsigned(kList), this, nullptr, 1)) return false;
    m_pList = std::move(list);
    m_pList->SetTitle(KxSelEditPage1::kListTitle, 1.0);
    m_pList->SetListMode(3, 0);
    m_pList->AllowSelMenu(1, nullptr);
    m_pPainter = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { Paint(painter); }, false);
    ShowSourceControls(0);
    return true;
}

void KxSelEditPage2::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    if (!m_pOwner) return;
    kxw::DDX_Check(dx, kLayerCheck, m_pOwner->TakeLayer());
    kxw::DDX_Check(dx, kColorCheck, m_pOwner->TakeColor());
    kxw::DDX_Check(dx, kWeightCheck, m_pOwner->TakeWeight());
}

std::vector<int> KxSelEditPage2::CheckedRows()
{
    std::vector<int> rows;
    if (!m_pList || !m_pList->IsWindowVisible()) return rows;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row) == 1) rows.push_back(static_cast<int>(m_pList->GetKey(row)));
    return rows;
}

int KxSelEditPage2::CatchCoords(double x, double y, int flags, tagDRAWDESC* element)
{
    if (flags != 1 || !m_pOwner) return 0;
    KxDrawSheet* sheet = m_pOwner->GetSheet();
    if (!element && sheet) element = sheet->IdentifyElement(x, y, 0.5, nullptr, 0, 1.0, nullptr, 0, 0);
    if (!element || element->nType == kDrawWMS) return 0;
    m_source = KxSelEditProperties::ReadSource(element, m_pOwner->CurrentPlanAngle());
    SetDlgItemText(kKindText, KxSelEditDialog::KindName(m_source.kind, true));
    SetDlgItemText(kLayerName, m_source.layer ? m_source.layer->GetName() : QString());
    QString weights;
    KxLayer::GetWeights(weights, true, false);
    const bool offered = m_source.weightsOffered != 0;
    SetDlgItemText(kWeightText, offered ? weights.section(u'|', m_source.weightIndex - 1, m_source.weightIndex - 1)
                                        : kxw::LoadString(KxSelEditPage1::kAutomatic));
    if (kxw::Wnd* weight = GetDlgItem(kWeightCheck)) weight->EnableWindow(offered);
    if (m_source.kind == kDrawImage) {
        UpdateData(true);
        m_pOwner->TakeColor() = 0;
        m_pOwner->TakeWeight() = 0;
        UpdateData(false);
    }
    FillList();
    ShowSourceControls(1);
    Invalidate();
    m_pOwner->SetModified(1);
    m_pOwner->NotifyChanged(0, nullptr);
    return 1;
}

QString KxSelEditPage2::ValueText(int code) const
{
    using namespace kxseleditpage2;
    const double v = code >= 0 && code < KxSelEditSource::kCodes ? m_source.values[std::size_t(code)] : 0.0;
    switch (code) {
    case 6:
    case 9:
        return Fixed3(v * 10.0);
    case 28:
        return Fixed3(m_pOwner ? m_pOwner->ConvertValue(1, v) : v);
    case 7:
        return KxDrawResources::SymbolName(m_source.symbol);
    case 19:
        return KxDrawResources::PatternName(m_source.pattern);
    case 15:
    case 20:
    case 35:
        return m_source.lineType ? m_source.lineType->GetName() : kxw::LoadString(KxSelEditPage1::kFromLayer);
    case 10:
    case 11:
    case 12:
        return QString::number(int(v));
    case 18:
    case 25:
    case 26:
    case 29:
    case 32:
    case 33:
    case 38:
        return Part(KxSelEditPage1::kYesNo, v != 0.0 ? 1 : 0);
    case 30:
        return Part(KxSelEditPage1::kImageColors, int(v));
    case 31:
        return Part(KxSelEditPage1::kBackgrounds, int(v));
    case 39: {
        const auto colour = static_cast<std::uint32_t>(v);
        return kxw::Format(QStringLiteral("RGB(%d,%d,%d)"), int(colour & 0xFF), int((colour >> 8) & 0xFF),
                           int((colour >> 16) & 0xFF));
    }
    default:
        return Fixed3(v);
    }
}

void KxSelEditPage2::FillList()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    const QString separator(m_pList->GetSeparator());
    int row = 0;
    for (const auto& [name, code] : KxSelEditPage1::KindRows(m_source.kind))
        m_pList->InsertItem(row++, name + separator + ValueText(code), std::uint64_t(code), 0);
}

void KxSelEditPage2::ShowSourceControls(int picked)
{
    const int kind = m_pOwner ? m_pOwner->GetDetectedKind() : -1;
    const bool images = m_source.kind == kDrawImage || kind == kDrawImage;
    const auto show = [this](int id, bool on) {
        if (kxw::Wnd* w = GetDlgItem(id)) w->ShowWindow(on ? kxm::SW_SHOW : kxm::SW_HIDE);
    };
    show(kPrompt, !picked);
    for (int id : {kKindText, kLayerCheck, kLayerName})
        show(id, picked);
    for (int id : {kColorCheck, kColorSwatch, kWeightCheck, kWeightText})
        show(id, picked && !images);
    if (m_pList) m_pList->ShowWindow(picked && m_source.kind == kind ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxSelEditPage2::Paint(QPainter& painter)
{
    const int kind = m_pOwner ? m_pOwner->GetDetectedKind() : -1;
    const kxw::Wnd* swatch = GetDlgItem(kColorSwatch);
    if (m_source.kind < 0 || m_source.kind == kDrawImage || kind == kDrawImage || !swatch || !swatch->IsWindowVisible())
        return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const std::uint32_t background = layers ? layers->GetBkColor() : 0xFFFFFFu;
    const QRect r = ScreenToClient(swatch->GetWindowRect());
    painter.fillRect(r, kxw::ColorFromRef(background));
    painter.fillRect(r.adjusted(5, 3, -5, -3), kxw::ColorFromRef(KxLayer::GetContrast(m_source.color, background)));
}

void KxSelEditPage2::Reset()
{
    m_source = KxSelEditSource();
    if (m_pList) m_pList->DeleteAllItems();
    ShowSourceControls(0);
}
