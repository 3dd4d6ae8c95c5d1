#pragma once
// KxLineCheck: the geometry check of a polyline's real vertices (each with the bulge of the segment that starts at
// it) before a line dialog accepts it, and the stations along the line that the height interpolation reads.
//
// Three checks in this order: spikes (a segment followed by one that runs straight back to its start), repeated
// segments (two non-adjacent segments with the same or swapped end points and the same or opposite arc) and
// self-intersections (two non-adjacent segments that cross and share no end point). Points are equal when x, y
// and height differ by at most 1e-7; bulges are opposite when their sum is below 1e-6 in magnitude. Segment k runs
// from vertex k - 1 to vertex k; a fault remembers the rows of the segments' end vertices.
//
// Repeated segments and crossings are found through a sweep over the segments' boxes sorted by their west edge,
// so long lines cost about n log n plus the pairs whose boxes overlap. Check asks one question per kind found
// (picture 1085, module "DrawEdit") through the feedback it is handed. Qt Core only.

#include <QString>
#include <cstdint>
#include <vector>

class KxFeedback;
struct tagPOLYVERTEX;

class KxLineCheck
{
public:
    /// Points this near (x, y and height) are equal.
    static constexpr double kEqual = 1e-7;
    /// Bulges whose sum is below this are opposite; bulges differing by less are the same.
    static constexpr double kBulge = 1e-6;

    /// What a check found: the number of faults and the rows of their segments' end vertices (sorted, unique).
    struct Finding
    {
        int count = 0;
        std::vector<int> rows;
    };

    /// The outcome of Check: true in `declined` when the user declined a question; then `marked` holds the rows
    /// of the declined kind and `faults` their number.
    struct Outcome
    {
        bool declined = false;
        std::vector<int> marked;
        int faults = 0;
    };

    explicit KxLineCheck(std::vector<tagPOLYVERTEX> vertices);

    const std::vector<tagPOLYVERTEX>& Vertices() const { return m_vertices; }

    /// Segments whose successor runs back to their start along the opposite arc; the rows of the tips.
    Finding FindSpikes() const;
    /// Pairs of non-adjacent segments (the second at least two positions later) that are equal or reversed.
    Finding FindRepeatedSegments() const;
    /// Pairs of non-adjacent segments that cross and share no end point.
    Finding FindSelfIntersections() const;

    /// Runs the three checks and asks questions 11904, 11905 and 11906 with the number found; "&Ja" (1)
    /// continues with the next check, any other answer stops with that check's rows marked.
    Outcome Check(KxFeedback& feedback, unsigned helpId) const;

    /// The questions, "%Id" standing for the number.
    static QString SpikesQuestion();
    static QString RepeatedQuestion();
    static QString CrossingsQuestion();

    /// Length of the segment from a to b along the arc of a's bulge (plan units, 2D).
    static double SegmentLength(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b);
    /// The station of every vertex: 0 at the first, then the summed segment lengths.
    std::vector<double> Stations() const;

private:
    bool SameSegment(int i, int j) const;
    bool ReversedSegment(int i, int j) const;
    bool SharesEndPoint(int i, int j) const;
    bool Crosses(int i, int j) const;

    std::vector<tagPOLYVERTEX> m_vertices;
};
