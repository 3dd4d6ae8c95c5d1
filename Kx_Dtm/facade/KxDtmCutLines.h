#pragma once
// KxDtmCutLines: the cut lines of a cut-and-fill run - where the two surfaces meet - from its overlap records: each
// record split along a zero line gives the segment between the line's two ends (their heights those of the earlier
// surface), and the segments are chained end to end (ends within 0.003 m in east and north) into the polylines
// "Schnittlinie" of the later model's project.

#include "geometry/KxPoint3D.h"

#include <vector>

struct KxDtmOverlap;

class KxDtmCutLines
{
public:
    /// The tolerance (m, in east and in north) within which two ends meet.
    static constexpr double kTolerance = 0.003;

    struct Segment
    {
        KxPoint3D a;
        KxPoint3D b;
    };

    /// The zero-line segments of the records that are split, those whose two heights are at least -9999.
    static std::vector<Segment> FromRecords(const std::vector<KxDtmOverlap>& records);
    /// The chains: the first segment not yet used starts one (its first end the head, its second the tail); the
    /// later segments are scanned again and again while a scan joins one - a segment with an end at the head puts
    /// its other end in front, else one with an end at the tail appends its other end (the first end tested before
    /// the second, the head before the tail) - until no segment is left.
    static std::vector<std::vector<KxPoint3D>> Chains(const std::vector<Segment>& segments);
};
