#pragma once
// KxDtmMergeMarkers: the new outer border of two merged models traced along their outlines. The crossings (or shared
// vertices) of the two outlines are written into each outline's list of point numbers as markers (the complement
// ~k of the crossing's number k, always negative) between the two numbers of the edge they lie on; the same k marks
// the same crossing in both lists. TraceNewBorder then walks from a crossing along outline 1 outside the other
// outline, changes to the other list at each crossing and closes a ring where it meets a used crossing; of several
// rings the largest is the border. A crossing is never a vertex of the border: it runs from the last point before a
// crossing to the first after it, so every vertex is an existing model point.

#include <cstdint>
#include <vector>

class KxDtmRingIndex;
class KxDtmFacade;

/// One vertex of a new border: its position and the model point it is (model 1 or 2, 1-based number).
struct KxDtmMergeVertex
{
    double x = 0.0;
    double y = 0.0;
    int model = 0;
    std::int64_t number = 0;
};

class KxDtmMergeMarkers
{
public:
    /// An outline's marked list and the model its numbers belong to.
    struct MarkedList
    {
        std::vector<std::int64_t> entries;
        KxDtmFacade* model = nullptr;
        int modelNumber = 0;
    };

    /// The list of the closed outline (numbers, c entries; xs, ys its coordinates) with a marker for each station
    /// (length along the outline) written behind the edge's first number: c + N entries when all fit. The number
    /// of markers written.
    static std::int64_t InsertIntersectionPoints(const std::vector<std::int64_t>& numbers, const std::vector<double>& xs,
                                                 const std::vector<double>& ys, const std::vector<double>& stations,
                                                 std::vector<std::int64_t>& output);
    /// The new border through the n crossings of the two marked lists, starting on list 1 outside the test ring.
    /// False when fewer than 2 vertices were collected or the ring kept has fewer than 2.
    static bool TraceNewBorder(const MarkedList& list1, const MarkedList& list2, std::int64_t n,
                               const KxDtmRingIndex& testRing, std::vector<KxDtmMergeVertex>& border);
};
