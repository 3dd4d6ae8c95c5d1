/*
 * Equality and position lookup both branch on the index; the coordinate overload resolves through
 * the point-returning one.
 */
#include "dtm/KxDtmPoint.h"

#include "dtm/KxDtmCore.h"

KxDtmPoint& KxDtmPoint::operator=(const KxPoint& other)
{
    index = 0;
    position = other;
    return *this;
}

int KxDtmPoint::operator==(const KxDtmPoint& other) const
{
    if (index >= 1)
        return other.index == index;
    // A vertex with a negative index differs even from itself.
    if (index < 0)
        return 0;
    return other.index == 0 && position == other.position;
}

KxPoint KxDtmPoint::GetPoint(const KxDtmCore* model) const
{
    if (index < 1)
        return position;
    // Numbers start at 1, the model's indices at 0: number 5 reads index 4.
    return model->GetPoint(index - 1);
}

int KxDtmPoint::GetPoint(const KxDtmCore* model, double* x, double* y) const
{
    const KxPoint point = GetPoint(model);
    if (!point.Valid())
        return 0;
    *x = point.x;
    *y = point.y;
    return 1;
}
