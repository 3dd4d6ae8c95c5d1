#pragma once
// KxDtmLineFinder: the line between two point numbers found among the few rows of its smaller point instead of
// by a search of the whole line table. The first row of each point is noted; where the table has changed since
// (a forced line shifts the rows after it), the rows are looked for a few steps around the place noted, a line is
// taken only where the table holds it and taken as missing only where all rows of its smaller point were seen, and
// otherwise the model searches, so the answer is always the model's GetLineIndex. After many searches of the model
// the rows are noted anew.

#include <cstdint>
#include <vector>

class KxDtmCore;

class KxDtmLineFinder
{
public:
    explicit KxDtmLineFinder(KxDtmCore& model);

    /// The line (from 1) between two point numbers, 0 when there is none (KxDtmCore::GetLineIndex).
    std::int64_t Line(std::int64_t a, std::int64_t b);

    /// Asks the memory for the first rows noted for the smaller points of a triangle's sides (corners: three point
    /// numbers), which ReadAheadRows reads some triangles later. Reading ahead never changes an answer.
    void ReadAheadNotes(const std::int64_t* corners) const;
    /// Asks the memory for the table rows noted for the smaller points of a triangle's sides, which Line reads
    /// some triangles later: on a large net these rows are scattered over more memory than the cache holds.
    void ReadAheadRows(const std::int64_t* corners) const;

private:
    /// Notes the first row of each point of the table as it stands.
    void Index();
    /// The line among the rows around the place noted for lo; 0 when those rows show that there is none, -1 when
    /// they do not tell.
    std::int64_t Near(std::int64_t lo, std::int64_t hi) const;
    /// The smallest and the middle of three point numbers: the smaller points of a triangle's three sides.
    static void LowerCorners(const std::int64_t* corners, std::int64_t lower[2]);

    KxDtmCore& m_model;
    /// Per point number the first row whose first point was not below it.
    std::vector<std::int64_t> m_first;
    /// The model's searches since the rows were noted.
    std::int64_t m_searches = 0;
};
