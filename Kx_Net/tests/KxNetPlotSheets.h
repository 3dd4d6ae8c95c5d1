#pragma once
// What the network plan drew on a recorded sheet, in the sheet's centimetres: texts with their alignment and layer,
// polylines and symbols (position and rotation) of a layer.

#include "KxNetSheetRecorder.h"

#include <QPointF>
#include <array>

namespace kxnetplotsheets
{
using Sheet = kxnettest::SheetRecorder::Sheet;

struct TextAt
{
    QString text;
    double x = 0;
    double y = 0;
    int align = 0;
    QString layer;
};

inline QPointF SheetCm(const Sheet& sheet, double x, double y)
{
    return {(x - sheet.params[0]) * sheet.params[2], (y - sheet.params[1]) * sheet.params[5]};
}

inline std::vector<TextAt> TextsOf(const Sheet& sheet)
{
    std::vector<TextAt> texts;
    for (tagDRAWDESC* e = sheet.store->GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawText) continue;
        const double* slot = KxDrawDesc::Slots(e);
        const QPointF at = SheetCm(sheet, slot[KxDrawDesc::kTextX], slot[KxDrawDesc::kTextX + 1]);
        texts.push_back({QString::fromUtf16(KxDrawBase::GetPointersOfElement(e, nullptr)), at.x(), at.y(),
                         static_cast<int>(e->nInfo), e->pLayer->GetName()});
    }
    return texts;
}

/// The first text of that content (on that layer unless the layer is empty); null when none.
inline const TextAt* Find(const std::vector<TextAt>& texts, const QString& text, const QString& layer = QString())
{
    for (const TextAt& t : texts)
        if (t.text == text && (layer.isEmpty() || t.layer == layer)) return &t;
    return nullptr;
}
/// A temporary list would leave the pointer dangling.
const TextAt* Find(std::vector<TextAt>&& texts, const QString& text, const QString& layer = QString()) = delete;

/// The polylines of a layer (every layer when empty), each its vertices.
inline std::vector<std::vector<QPointF>> LinesOf(const Sheet& sheet, const QString& layer = QString())
{
    std::vector<std::vector<QPointF>> lines;
    for (tagDRAWDESC* e = sheet.store->GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawPolyline || (!layer.isEmpty() && e->pLayer->GetName() != layer)) continue;
        const double* slot = KxDrawDesc::Slots(e);
        std::vector<QPointF> line;
        for (std::int64_t i = 0; i < KxDrawDesc::VertexCount(e); ++i)
            line.push_back(SheetCm(sheet, slot[4 * i], slot[4 * i + 1]));
        lines.push_back(line);
    }
    return lines;
}

/// The symbols of a layer: x, y (cm) and rotation (degrees).
inline std::vector<std::array<double, 3>> SymbolsOf(const Sheet& sheet, const QString& layer)
{
    std::vector<std::array<double, 3>> symbols;
    for (tagDRAWDESC* e = sheet.store->GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawSymbol || e->pLayer->GetName() != layer) continue;
        const double* slot = KxDrawDesc::Slots(e);
        const QPointF at = SheetCm(sheet, slot[0], slot[1]);
        symbols.push_back({at.x(), at.y(), slot[4]});
    }
    return symbols;
}
} // namespace kxnetplotsheets
