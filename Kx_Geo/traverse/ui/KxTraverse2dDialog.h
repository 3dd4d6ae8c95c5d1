#pragma once
// KxTraverse2dDialog: the position traverse wizard ("Polygonzug in Lage"): point sequence, orientation at the start,
// orientation at the end, measured values, limits, computation; the spatial wizard (KxTraverse3dDialog) adds the height
// differences after the measured values.

#include "traverse/ui/KxTravPage2.h"
#include "traverse/ui/KxTraverseDialog.h"

class KxTravPage1;
class KxTravPage3;
class KxTravPage4;
class KxTravPage5;
class KxTravPage6;

class KxTraverse2dDialog : public KxTraverseDialog
{
public:
    KxTraverse2dDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo) : KxTraverse2dDialog(parent, base, geo, 2)
    {}
    ~KxTraverse2dDialog() override;

    void SetComputed(int pointsChanged) override;
    int CatchPoint(std::int64_t index) override;
    /// The preview in the view past the point sequence: on an orientation page its directions; on the later pages
    /// the dotted orientation rays of both connections (500 m) and the traverse as it follows from the start
    /// orientation, the angles and the distances, with the angle arcs and the point names.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KxTravPage1* SequencePage() const { return m_sequence.get(); }
    KxTravPage2* StartPage() const { return m_start.get(); }
    KxTravPage2* EndPage() const { return m_end.get(); }
    KxTravPage3* ValuesPage() const { return m_values.get(); }
    /// The height differences page of the spatial wizard; null in the position wizard.
    KxTravPage6* HeightPage() const { return m_heights.get(); }
    KxTravPage4* LimitsPage() const { return m_limits.get(); }
    KxTravPage5* ComputationPage() const { return m_computation.get(); }

protected:
    /// The wizard of kind 2 (position) or 3 (position and height).
    KxTraverse2dDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo, int kind);

private:
    /// The traverse of the preview; the leg of the measured values' selected row in the active colour.
    void DrawTraverse(QPainter& painter, const KxTravPage2::ViewMap& at, const QColor& colour, double pixelsPerMetre,
                      double size);

    std::unique_ptr<KxTravPage1> m_sequence;
    std::unique_ptr<KxTravPage2> m_start;
    std::unique_ptr<KxTravPage2> m_end;
    std::unique_ptr<KxTravPage3> m_values;
    std::unique_ptr<KxTravPage6> m_heights;
    std::unique_ptr<KxTravPage4> m_limits;
    std::unique_ptr<KxTravPage5> m_computation;
};
