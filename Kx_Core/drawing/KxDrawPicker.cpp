#include "drawing/KxDrawPicker.h"

#include "drawing/KxDrawBase.h"
#include "geometry/KxRect.h"

namespace
{
/// Whether the distance hits: texts only from inside their box, every other type within the radius.
bool PickerIsHit(const tagDRAWDESC* e, double distance, double radius)
{
    return e->nType == kDrawText ? distance == 0.0 : distance <= radius;
}
} // namespace

void KxDrawPicker::Build(const tagDRAWDESC* head, double viewScale)
{
    m_boxes.clear();
    m_elements.clear();
    m_dViewScale = viewScale;
    for (const tagDRAWDESC* e = head; e; e = e->pNext) {
        KxRect box;
        KxDrawBase::GetMinMaxOfElement(e, &box, viewScale);
        if (box.IsRectEmpty()) continue;
        m_boxes.push_back({box.left, box.bottom, box.right, box.top});
        m_elements.push_back(e);
    }
}

const tagDRAWDESC* KxDrawPicker::Pick(double x, double y, double radius, int exact, double* distance) const
{
    const tagDRAWDESC* found = nullptr;
    double nearest = 0.0;
    const size_t count = m_boxes.size();
    for (size_t i = 0; i < count; ++i) {
        const Box& b = m_boxes[i];
        if (x < b.left - radius || x > b.right + radius || y < b.bottom - radius || y > b.top + radius) continue;
        const tagDRAWDESC* e = m_elements[i];
        const double d = KxDrawBase::GetDistToElement(x, y, e, m_dViewScale, radius, exact);
        if (PickerIsHit(e, d, radius) && (!found || d < nearest)) {
            found = e;
            nearest = d;
        }
    }
    if (found && distance) *distance = nearest;
    return found;
}

const tagDRAWDESC* KxDrawPicker::PickPlain(const tagDRAWDESC* head, double x, double y, double radius, double viewScale,
                                           int exact, double* distance)
{
    const tagDRAWDESC* found = nullptr;
    double nearest = 0.0;
    for (const tagDRAWDESC* e = head; e; e = e->pNext) {
        const double d = KxDrawBase::GetDistToElement(x, y, e, viewScale, radius, exact);
        if (PickerIsHit(e, d, radius) && (!found || d < nearest)) {
            found = e;
            nearest = d;
        }
    }
    if (found && distance) *distance = nearest;
    return found;
}
