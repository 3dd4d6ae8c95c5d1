#pragma once
// KxLineMark: the line mark of one point, as a file reader found it, with what line building made of it.
// KxLineBuilder takes one per point of the store, by real index.

#include <cstdint>

struct KxLineMark
{
    /// The mark of the line method: nonzero for a point with a connecting point, the signed line number, the
    /// line code (1 to 6, 9) or the sign of the point code (-1 minus sign, +1 otherwise); 0 unmarked. Point
    /// codes: the builder writes back the marks it changed.
    std::int64_t mark = 0;
    /// The name of the point this one connects to (connecting-point method), 16 characters, blank-padded.
    char16_t connectingName[16] = {};
    /// In: taken by a line already (line numbers skip it); out: taken by a line of the build.
    bool used = false;
    /// Out: the point stands in a stored line.
    bool onLine = false;
};
