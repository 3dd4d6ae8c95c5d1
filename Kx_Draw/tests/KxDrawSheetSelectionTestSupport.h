#pragma once
// Helpers of the selection and fence tests: lines, texts and images made by hand, layers of a private layer
// table, and the selection read back as a set.

#include "drawing/KxDrawBase.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <set>
#include <utility>

namespace kxseltest
{
/// A polyline (or area) through the points (plan units).
inline tagDRAWDESC* Line(std::initializer_list<std::pair<double, double>> points, unsigned type = kDrawPolyline)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(type, static_cast<std::int64_t>(points.size()), 0, 0);
    KxDrawBase::SetVertexCount(e, static_cast<int>(points.size()));
    double* d = KxDrawDesc::Slots(e);
    int i = 0;
    for (const auto& [x, y] : points) {
        d[4 * i] = x;
        d[4 * i + 1] = y;
        ++i;
    }
    KxDrawBase::SetLineFactor(e, 1.0);
    return e;
}

/// A text of `length` characters with its lower left corner at (x, y), 1 high: its box is 0.65 x length wide.
inline tagDRAWDESC* Text(double x, double y, int length)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, length);
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[KxDrawDesc::kTextHeight] = 1.0;
    d[KxDrawDesc::kTextWidth] = 1.0;
    d[KxDrawDesc::kTextSlant] = 90.0;
    d[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
    char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
    for (int i = 0; i < length; ++i)
        text[i] = u'A';
    e->nInfo = 11;
    return e;
}

/// An element of the type without geometry (raster images: no image loaded).
inline tagDRAWDESC* Bare(unsigned type)
{
    return KxDrawBase::AllocElement(type, 0);
}

/// A layer table of its own, with temporary layers made on request.
class LayerTable
{
public:
    LayerTable() : m_layers(std::make_unique<KxLayers>(0)) {}
    KxLayers* Get() const { return m_layers.get(); }
    /// A new temporary layer of the drawing table and its index.
    KxLayer* Add(const QString& name, int visible, int locked, int* index = nullptr)
    {
        auto layer = std::make_unique<KxLayer>(name, 0);
        layer->SetVisible(visible);
        layer->SetLock(locked);
        const int at = m_layers->AddLayer(std::move(layer), -1);
        if (index) *index = at;
        return m_layers->GetLayer(at, 0);
    }

private:
    std::unique_ptr<KxLayers> m_layers;
};

/// The selected elements, read through the snapshot from index 0.
inline std::set<tagDRAWDESC*> Selected(KxDrawSheet& sheet)
{
    std::set<tagDRAWDESC*> result;
    for (std::int64_t i = 0; tagDRAWDESC* e = sheet.GetSelectedElement(i); ++i)
        result.insert(e);
    return result;
}

/// Appends the element without undo and answers it.
inline tagDRAWDESC* Put(KxDrawSheet& sheet, tagDRAWDESC* e, KxLayer* layer = nullptr)
{
    e->pLayer = layer;
    sheet.AddElement(e, 0);
    return e;
}
} // namespace kxseltest
