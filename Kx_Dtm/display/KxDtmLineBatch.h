#pragma once
// KxDtmLineBatch: the line segments of a drawing with one pen, handed to the painter of a device context in
// batches instead of one by one, drawn as the device context draws a line (no antialiasing, the end point left out,
// nothing for a segment of one point). A device context without painter (a recording one) gets each segment
// through MoveTo and LineTo at once. Flush before the pen changes and at the end.

#include <QLine>
#include <QPen>

#include <vector>

namespace kxw
{
class DC;
}

class KxDtmLineBatch
{
public:
    explicit KxDtmLineBatch(kxw::DC& dc);
    ~KxDtmLineBatch();
    KxDtmLineBatch(const KxDtmLineBatch&) = delete;
    KxDtmLineBatch& operator=(const KxDtmLineBatch&) = delete;

    /// Selects the pen into the device context for the segments that follow (the ones before are drawn first).
    void SelectPen(const QPen& pen);
    void Add(QPoint from, QPoint to);
    /// Draws the segments collected so far.
    void Flush();

private:
    kxw::DC& m_dc;
    std::vector<QLine> m_lines;
};
