#pragma once
// KxAttrExchangeChanges: what an attribute exchange stored in the points, one entry per stored value - the old
// text, the point and the 1-based slot - so that the project can record it for undo.

#include <QStringList>
#include <cstdint>
#include <vector>

struct KxAttrExchangeChanges
{
    QStringList oldValues;
    std::vector<std::int64_t> points;
    std::vector<unsigned> positions;
};
