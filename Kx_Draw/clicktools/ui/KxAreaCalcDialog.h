#pragma once
// KxAreaCalcDialog: the hidden tool "Einzelfläche" of the project view (command 34307). The user clicks the corner
// points of a polygon (closing on the first point, or ENTER after three points) or clicks a polyline; the tool
// shows the area in square metres ("Fläche=... qm", " (k)" when the reference system reduces it into the natural
// area), hatches it in the view, marks its centroid and writes the polyline's area list (and the datum's reduction
// report). Started with an active polyline whose vertices all have positions, it shows that area at once. After a
// shown area the next point begins a new polygon; the tool runs until a right click, ESC or the command again.
// Points without position and degenerate or self-intersecting boundaries give no area (a beep). UI thread only.

#include "clicktools/ui/KxAreaDialog.h"

class KxAreaCalcDialog : public KxAreaDialog
{
public:
    KxAreaCalcDialog(kxw::Wnd* owner, KxCoorBase* project, KxFeedback& feedback);

    void OnOK() override;
    int CatchLine(std::int64_t line) override;
    using KxAreaDialog::CatchPoint;
    int CatchPoint(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// 1 while the next picked point begins a new polygon.
    int IsRestart() const { return m_bRestart; }
    /// The area shown last (m², reduced when the reference system asks for it); 0 before one was shown.
    double GetArea() const { return m_dArea; }

private:
    /// The area polyline becomes a copy of the project polyline, whose name it takes.
    void TakeLine(KxCoorLine& line);
    /// The area polyline of the picked points (at least four entries), then its area.
    void MakeAreaLine();
    /// Computes and shows the area of the area polyline (reduced when the reference system asks for it).
    void ShowArea();

    int m_bRestart = 1;
    double m_dArea = 0.0;
};
