#pragma once
// KxAreaElement: the area record of an area element (the five values behind its vertices: boundary line factor,
// boundary visible, fill pattern, pattern factor and pattern angle) and the direction of an outline's longest side,
// to which a pattern rotation may be referred. A pattern angle counted from the longest side is stored negative:
// the typed angle plus the side's direction, brought into [0, 360] and then lowered by 360 until it is below zero;
// reading it back gives the typed angle again in [0, 360).
//
// No state; any thread.

#include <cstdint>

class KxPattern;
struct tagDRAWDESC;

/// The direction in degrees, in [0, 360) counter-clockwise from the x axis, of the longest segment between
/// consecutive vertices (records of x, y, height and a fourth value), the first of several equally long ones; 0
/// when `flag` is 0 or there are fewer than 3 vertices.
double GetLongestSegmentAngle(int flag, const double* vertices, std::int64_t count);

struct KxAreaRecord
{
    double lineFactor = 1.0;
    int visible = 1;
    KxPattern* pattern = nullptr;
    double patternFactor = 1.0;
    /// As stored: negative when counted from the longest side.
    double patternAngle = 0.0;
};

class KxAreaElement
{
public:
    /// The record of an area element; the defaults for null and other types.
    static KxAreaRecord Read(const tagDRAWDESC* area);
    /// Writes the record into an area element; other types are left unchanged.
    static void Write(tagDRAWDESC* area, const KxAreaRecord& record);
    /// The direction of the element's longest side (GetLongestSegmentAngle of its stored vertices).
    static double LongestSideAngle(const tagDRAWDESC* element);
    /// The angle plus the longest side's direction (with `fromLongest`), brought into [0, 360].
    static double PatternAngle(double typed, double longest, bool fromLongest);
    /// As PatternAngle with the flag, then lowered by 360 until negative: the mark of an angle counted from
    /// the longest side.
    static double MarkedAngle(double typed, double longest);
    /// The angle as typed from a stored one: a negative one loses the longest side's direction and comes into
    /// [0, 360) with *fromLongest set; a positive one is taken as it is.
    static double TypedAngle(double stored, double longest, bool* fromLongest);
};
