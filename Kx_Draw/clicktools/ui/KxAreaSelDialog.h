#pragma once
// KxAreaSelDialog: the hidden tool "Punktpolygon" of the project view (command 34001). The user clicks the corner
// points of a polygon; it closes on the first point (after at least three others) or with ENTER (after three
// points), the tool ends and the view selects every visible point inside the polygon or within 1 mm of its
// boundary. A right click or ESC empties the polygon and the tool goes on. Points without position are refused
// with a beep (they have no place in a polygon). UI thread only.

#include "clicktools/ui/KxAreaDialog.h"

#include <vector>

class KxAreaSelDialog : public KxAreaDialog
{
public:
    KxAreaSelDialog(kxw::Wnd* owner, KxCoorBase* project, KxFeedback& feedback);

    void OnOK() override;
    void OnCancel() override;
    using KxAreaDialog::CatchPoint;
    int CatchPoint(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// The picked point indices in order (the view selects inside them); empty below three entries.
    std::vector<std::int64_t> GetPolygonPoints() const override;
    /// The corners (positions of the picked points, entries below 0 skipped) appended to `polygon`; their number,
    /// or 0 (nothing appended) below three entries.
    std::int64_t GetPolygon(std::vector<KxPoint>& polygon) const;
};
