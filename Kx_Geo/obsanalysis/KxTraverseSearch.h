#pragma once
// KxTraverseSearch: proposes the order of a traverse through the observations - a chain of the user's stations
// that starts at a known point, passes from station to station and ends at another known point, each leg carrying
// the required observations (bits of the target flags: 1 distance, 2 direction, 4 height difference). A point is
// known when its validity in the working point store holds the required dimensions (3 position, 4 height).
// Height traverses (height differences alone) walk the components of the height-difference connections instead.
//
// Names are the sorted name table of the point categories; the selection holds 0-based indices into it, the
// result 1-based ones in traverse order: first known point, the stations, last known point.

#include <QList>
#include <cstdint>

class KxIntArray;
class KxObsData;
class KxObsNameTable;
class KxPointArray;
class KxUIntArray;

class KxTraverseSearch
{
public:
    /// Per-name states of a search: 1 a selected station not yet used, -1 used, 0 other.
    using States = QList<int>;

    /// The number of points in `result`, 0 when no traverse is found, the list holds fewer than 3 names, or more
    /// than 1000 names while the store holds more than 1000 targets. Required exactly 4 searches a height traverse.
    static std::int64_t SeekTraverse(const KxObsData& store, KxPointArray& points, const KxObsNameTable& names,
                                     const KxIntArray& selection, unsigned required, KxUIntArray& result);
    /// Examines the targets of store station `station` from `target` on, in the passes firstPass + 1 to 2 (pass 1
    /// a known end point, pass 2 an unused selected station). Returns 2 or 1 for the pass that found a link, with
    /// `target` left at the found target, or 0.
    static int CheckTraverseLink(const KxObsData& store, KxPointArray& points, const KxObsNameTable& names,
                                 const States& states, std::int64_t station, std::int64_t& target, int firstPass,
                                 unsigned required);
    /// The height traverse through the component of the selected points: the number of points in `result`; when
    /// no walk reaches a second known point, the last attempt stays in `result` (the caller checks its ends).
    static std::int64_t SeekHeightTraverse(const KxObsData& store, KxPointArray& points, const KxObsNameTable& names,
                                           const KxIntArray& selection, KxUIntArray& result);
};
