#pragma once
// KxAreaFreeDialog: the hidden tool "Im Polygon" of the project view (command 34000). The user clicks the vertices of
// a free polygon (snapped to points where the view snaps); a click within the pick tolerance of the first vertex
// (from the fourth vertex on) or ENTER (from the third) closes it, the tool ends and the view selects every visible
// point inside or within 1 mm of the boundary. A click closer than a third of the pick tolerance to the previous
// vertex adds none. A right click or ESC discards the polygon and ends the tool without selecting. UI thread only.

#include "clicktools/ui/KxAreaDialog.h"

#include <vector>

class KxAreaFreeDialog : public KxAreaDialog
{
public:
    KxAreaFreeDialog(kxw::Wnd* owner, KxCoorBase* project, KxFeedback& feedback);

    void OnOK() override;
    void OnCancel() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// The vertices (plan metres); empty below three.
    std::vector<KxPoint> GetPolygonVertices() const override;
    /// The vertices appended to `polygon`; their number, or 0 (nothing appended) below three.
    std::int64_t GetPolygon(std::vector<KxPoint>& polygon) const;
    const std::vector<KxPoint>& GetVertices() const { return m_vertices; }

private:
    /// Appends v unless it lies closer than limit / 3 to the last vertex; 1 in both cases.
    int AddVertex(const KxPoint& v, double limit);

    std::vector<KxPoint> m_vertices;
};
