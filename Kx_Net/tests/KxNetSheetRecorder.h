#pragma once
// A sheet target for the network's drawings in tests: every sheet an element store of its own (with layers and line
// types) that keeps its parameters, kind, title and whether it was ended; the texts drawn on a sheet's layer.

#include "adjust/KxNetSheetTarget.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "platform/KxDC.h"

#include <QImage>
#include <QPainter>

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace kxnettest
{
/// The sheets a drawing makes, each an element store of its own with its parameters.
class SheetRecorder : public KxNetSheetTarget
{
public:
    struct Sheet
    {
        std::array<double, 8> params{};
        unsigned type = 0;
        QString title;
        std::unique_ptr<KxLayers> layers = std::make_unique<KxLayers>(1);
        std::unique_ptr<KxLineTypes> lineTypes = std::make_unique<KxLineTypes>(0);
        std::unique_ptr<KxDrawBase> store = std::make_unique<KxDrawBase>();
        bool ended = false;
    };
    KxDrawBase* StartSheet(const double params[8], int, unsigned type, const QString& title) override
    {
        auto sheet = std::make_unique<Sheet>();
        std::copy(params, params + 8, sheet->params.begin());
        sheet->type = type;
        sheet->title = title;
        sheet->store->SetLayers(sheet->layers.get());
        sheet->lineTypes->LoadLineTypeData();
        sheet->store->SetLineTypes(sheet->lineTypes.get());
        sheets.push_back(std::move(sheet));
        return sheets.back()->store.get();
    }
    void EndSheet() override { sheets.back()->ended = true; }
    int SheetCount() const override { return existing + static_cast<int>(sheets.size()); }
    void SelectSheet(int index) override { selected = index; }
    std::vector<std::unique_ptr<Sheet>> sheets;
    int existing = 0;  ///< the sheets the document held before
    int selected = -1; ///< the sheet selected last
};

/// The line work of a sheet (its polylines through the sheet's line types, black, one pixel wide) on a white
/// image of the sheet's 21 x 29.7 cm at the given pixels per centimetre: sheet centimetre (x, y) at pixel
/// (x * pixels, (29.7 - y) * pixels).
inline QImage RenderLines(const SheetRecorder::Sheet& sheet, double pixelsPerCm)
{
    QImage image(static_cast<int>(std::lround(21 * pixelsPerCm)), static_cast<int>(std::lround(29.7 * pixelsPerCm)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    kxw::DC dc(&painter);
    dc.SelectPen(QPen(Qt::black, 1));
    KxLineTypes& table = *sheet.lineTypes;
    table.SetDC(&dc);
    table.GetLineTypeDC()->SetCmToPixel(pixelsPerCm);
    table.GetLineTypeDC()->SelectPen(nullptr, 0x000000, 0, 0.0, 1);
    const double xs = sheet.params[2];
    const double ys = sheet.params[5];
    const double view[5] = {sheet.params[0], sheet.params[1] + 29.7 / ys, xs * pixelsPerCm, ys * pixelsPerCm, 0};
    for (tagDRAWDESC* e = sheet.store->GetElements(); e; e = e->pNext)
        if (e->nType == kDrawPolyline) KxDrawBase::DrawPolyLine(e, &table, view, 0, QPoint(), nullptr, 1, 0);
    table.SetDC(nullptr);
    return image;
}

inline std::vector<QString> Texts(const KxDrawBase& store, const QString& layer = QString())
{
    std::vector<QString> texts;
    for (tagDRAWDESC* e = store.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawText || (!layer.isEmpty() && e->pLayer->GetName() != layer)) continue;
        const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
        texts.push_back(text ? QString::fromUtf16(text) : QString());
    }
    return texts;
}

/// The vertices (sheet cm) of the polylines on the layer, each polyline one list.
inline std::vector<std::vector<std::array<double, 2>>> Polylines(const KxDrawBase& store, const QString& layer)
{
    std::vector<std::vector<std::array<double, 2>>> lines;
    for (tagDRAWDESC* e = store.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawPolyline || e->pLayer->GetName() != layer) continue;
        const double* d = KxDrawDesc::Slots(e);
        std::vector<std::array<double, 2>> line;
        for (std::int64_t v = 0; v < KxDrawDesc::VertexCount(e); ++v)
            line.push_back({d[4 * v], d[4 * v + 1]});
        lines.push_back(line);
    }
    return lines;
}
} // namespace kxnettest
