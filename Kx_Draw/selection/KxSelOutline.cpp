// KxSelOutline: the rectangle, polygon and line outlines of the click selections.

#include "selection/KxSelOutline.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxAngles.h"

#include <vector>

namespace kxseloutline
{
constexpr double kSamePoint = 1e-6;
/// Doubles per stored vertex: x, y and two further values.
constexpr int kVertexSlots = 4;
} // namespace kxseloutline

KxSelOutline::~KxSelOutline()
{
    Clear();
}

void KxSelOutline::Clear()
{
    KxDrawBase::FreeElement(m_pOutline);
    m_pOutline = nullptr;
    m_nCapacity = 0;
}

void KxSelOutline::SetStyle(KxLayer* layer, KxLineType* lineType)
{
    m_pLayer = layer;
    m_pLineType = lineType;
    if (!m_pOutline) return;
    m_pOutline->pLayer = layer;
    m_pOutline->pResource = lineType;
}

int KxSelOutline::GetVertexCount() const
{
    return m_pOutline ? KxDrawBase::GetVertexCount(m_pOutline) : 0;
}

KxPoint KxSelOutline::GetVertex(int index) const
{
    if (index < 0 || index >= GetVertexCount()) return KxPoint();
    const double* d = KxDrawDesc::Slots(m_pOutline);
    return KxPoint(d[kxseloutline::kVertexSlots * index], d[kxseloutline::kVertexSlots * index + 1]);
}

int KxSelOutline::Reserve(int count)
{
    if (m_pOutline && count <= m_nCapacity) return 1;
    int capacity = m_nCapacity;
    while (capacity < count)
        capacity += kCapacityStep;
    const int vertices = GetVertexCount();
    tagDRAWDESC* grown = m_pOutline ? KxDrawBase::ReAllocElement(m_pOutline, capacity, 0, 0)
                                    : KxDrawBase::AllocElement(kDrawPolyline, capacity, 0, 0);
    if (!grown) return 0;
    m_pOutline = grown;
    m_nCapacity = capacity;
    KxDrawBase::SetVertexCount(m_pOutline, vertices);
    KxDrawBase::SetLineFactor(m_pOutline, 1.0);
    m_pOutline->pLayer = m_pLayer;
    m_pOutline->pResource = m_pLineType;
    m_pOutline->dwPen = 0;
    return 1;
}

int KxSelOutline::AddVertex(double x, double y)
{
    const int count = GetVertexCount();
    if (!Reserve(count + 1)) return 0;
    double* d = KxDrawDesc::Slots(m_pOutline) + std::ptrdiff_t(kxseloutline::kVertexSlots) * count;
    d[0] = x;
    d[1] = y;
    d[2] = 0.0;
    d[3] = 0.0;
    KxDrawBase::SetVertexCount(m_pOutline, count + 1);
    // The slots after the vertices (line factor, bulge and text counts) moved behind the new vertex.
    KxDrawBase::SetLineFactor(m_pOutline, 1.0);
    return 1;
}

int KxSelOutline::CrossesOutline(double x, double y) const
{
    const int count = GetVertexCount();
    if (count < 3) return 0;
    const KxPoint last = GetVertex(count - 1);
    KxDrawBase::SetVertexCount(m_pOutline, count - 1);
    const int crossed = KxDrawSheet::IsCrossedLine(m_pOutline, last.x, last.y, x, y);
    KxDrawBase::SetVertexCount(m_pOutline, count);
    return crossed;
}

int KxSelOutline::CloseOnStart()
{
    const int count = GetVertexCount();
    if (count < 1) return 0;
    const KxPoint first = GetVertex(0);
    if (GetVertex(count - 1).DistTo(first.x, first.y) <= kxseloutline::kSamePoint) return 1;
    return AddVertex(first.x, first.y);
}

int KxSelOutline::ReturnAlongItself()
{
    const int count = GetVertexCount();
    std::vector<KxPoint> clicked;
    clicked.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        clicked.push_back(GetVertex(i));
    for (int i = count - 2; i >= 0; --i)
        if (!AddVertex(clicked[std::size_t(i)].x, clicked[std::size_t(i)].y)) return 0;
    return 1;
}

int KxSelOutline::MakeRectangle(const KxPoint& first, const KxPoint& second, double viewRotation, int* crossing)
{
    Clear();
    KxPoint a = first, b = second;
    a.Rotate(-viewRotation, KxAngleDegree);
    b.Rotate(-viewRotation, KxAngleDegree);
    if (crossing) *crossing = a.x > b.x ? 1 : 0;
    KxPoint left(a.x, b.y), right(b.x, a.y);
    left.Rotate(viewRotation, KxAngleDegree);
    right.Rotate(viewRotation, KxAngleDegree);
    if (!Reserve(5)) return 0;
    const KxPoint corners[5] = {first, left, second, right, first};
    for (const KxPoint& corner : corners)
        AddVertex(corner.x, corner.y);
    return 1;
}
