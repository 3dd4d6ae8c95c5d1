#pragma once
// KxDtmTriangleCursor: the triangles of a terrain model handed out one by one for plans - for each line of the table
// its first, then its second third point, a triangle taken only from its two lower points (each once), when it is
// visible and at least one corner lies in the rectangle. UI thread only.

#include <cstdint>

class KxDtmBase;
class KxFeedback;
class KxRect;

class KxDtmTriangleCursor
{
public:
    /// Sets the cursor before the first line.
    void Restart();
    /// The next triangle (point numbers from 1) with a corner in the rectangle; progress start + range x the share
    /// of lines done. false when none is left or the progress was stopped.
    bool Next(KxDtmBase& model, const KxRect& rect, KxFeedback& feedback, double start, double range,
              std::int64_t tri[3]);

private:
    std::int64_t m_row = 0;
    int m_slot = 2;
};
