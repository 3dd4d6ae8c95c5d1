#pragma once
// KxAreaDialog: the base of the click tools that work with a clicked polygon - the area of clicked points or of a
// clicked polyline (KxAreaCalcDialog) and the selection of the points inside a polygon of clicked points
// (KxAreaSelDialog) or of free clicks (KxAreaFreeDialog). It holds the polyline whose area is shown (owned; null
// while points are collected), its name when a project polyline was taken, and the centroid of the last area
// (plan metres), and it draws the polygon: the area polyline with its closing leg, or the picked points in order,
// and the centre marker once an area was computed. UI thread only.

#include "clicktools/ui/KxArrayDialog.h"

#include <QString>
#include <memory>

class KxCoorLine;
class KxFeedback;

class KxAreaDialog : public KxArrayDialog
{
public:
    /// The tool on the project, asking and telling through the feedback (not owned).
    KxAreaDialog(kxw::Wnd* owner, KxCoorBase* project, KxFeedback& feedback);
    ~KxAreaDialog() override;

    using KxTaskDialog::CatchPoint;
    int CatchPoint(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    bool OnInitDialog() override;

    const KxCoorLine* GetAreaLine() const { return m_pAreaLine.get(); }
    QString GetAreaName() const { return m_strName; }
    /// The centroid of the last computed area; unset before one was computed.
    KxPoint GetCentre() const { return m_centre; }

protected:
    /// The picked points in order as device points (entries below 0 and points without position skipped).
    QPolygon PickedPolygon(double pixelX, double orgX, double pixelY, double orgY) const;
    /// Two circles of 2 and 5 pixels around the centre, once an area was computed.
    void DrawCentre(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY) const;
    /// A dotted segment between the two plan points.
    static void DrawDotted(kxw::DC* dc, const KxPoint& from, const KxPoint& to, double pixelX, double orgX,
                           double pixelY, double orgY, std::uint32_t colour);
    KxFeedback& Feedback() const { return m_feedback; }

    KxPoint m_centre;
    std::unique_ptr<KxCoorLine> m_pAreaLine;
    QString m_strName;

private:
    KxFeedback& m_feedback;
};
