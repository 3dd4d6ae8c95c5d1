#pragma once
// KxAreaFill: filled areas made from polylines of a drawing sheet. Each polyline gives one area with its vertices
// (closed when it was open), arcs, line factor and text, and the fill pattern, factor and rotation of the task;
// a rotation referred to the longest side is stored negative (KxAreaElement::MarkedAngle). The areas of one run
// form one undo group of the sheet: with replace each takes the place of its polyline, otherwise (and always for
// a locked polyline) it goes in right after it.
//
// No state; UI thread (it changes the sheet).

#include <cstdint>
#include <functional>
#include <vector>

class KxDrawSheet;
class KxFeedback;
class KxPattern;
struct tagDRAWDESC;

class KxAreaFill
{
public:
    struct Options
    {
        KxPattern* pattern = nullptr;
        /// The pattern fills solidly: the border is never drawn over it.
        bool solid = true;
        double factor = 1.0;
        /// Degrees counter-clockwise, 0 to 360.
        double rotation = 45.0;
        bool fromLongestSide = false;
        bool borderVisible = true;
        bool replace = true;
    };
    /// Puts the task's layer, pen and line type on a new area made from the polyline.
    using Attributes = std::function<void(tagDRAWDESC* area, const tagDRAWDESC* polyline)>;

    /// Smallest pattern factor the task accepts.
    static constexpr double kSmallestFactor = 0.001;

    /// The polylines of the list with more than two vertices, in list order.
    static std::vector<tagDRAWDESC*> FillablePolylines(const std::vector<tagDRAWDESC*>& elements);
    /// A new area (the caller's) from the polyline; null for another kind or when memory is short.
    static tagDRAWDESC* MakeArea(const tagDRAWDESC* polyline, const Options& options);
    /// The stored pattern rotation: the rotation, or with the longest side its direction added and the sum
    /// brought below zero.
    static double StoredRotation(const tagDRAWDESC* closedLine, const Options& options);
    /// Writes one area per polyline as one undo group of the sheet (its question goes to `feedback`). All areas
    /// are made before the sheet is touched. The number of areas written; 0 when an area could not be made or
    /// the group could not be started (nothing changed).
    static std::int64_t Commit(KxDrawSheet& sheet, const std::vector<tagDRAWDESC*>& polylines, const Options& options,
                               const Attributes& attributes, KxFeedback& feedback);
};
