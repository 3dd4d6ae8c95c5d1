#pragma once
// KxAxisSplineDialog (template 16810), "Biegestab": the new alignment as the bending-beam curve through the collected
// points. The start and end bearings may be given ("&Tangente im Anfangspunkt", "Tangente im Endpunkt"): typed in
// the angle edits, or picked while an angle edit has the focus by clicking an alignment or a polyline, whose bearing
// at its end nearer to the first (last) point is taken. The given bearings are drawn from the first and last point.
// With "&Mit Gradiente" OK adds a gradient through the points' heights when every point has one. Settings: section
// "AxisSplineDialog" (STAT, GRADI; scope 1).
//
// UI thread only.

#include "axistasks/ui/KxAxisPointSeqDialog.h"
#include "controls/ui/KxHexEdit.h"

class KxAxisSplineDialog : public KxAxisPointSeqDialog
{
public:
    static constexpr unsigned kTemplateId = 16810;
    enum : int
    {
        kStartGiven = 16716,
        kEndGiven = 16719,
        kStartBearing = 16812,
        kEndBearing = 16813,
        kWithGradient = 16925,
    };

    /// The task on the project and its alignment collection over the view `parent`. Creates the window.
    KxAxisSplineDialog(KxCoorBase* project, KxAxesFacade& axes, kxw::Wnd* parent);
    ~KxAxisSplineDialog() override;

    int CatchAxis(std::int64_t index) override;
    int CatchLine(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    /// The bearing edits (for hosts and tests).
    KxHexEdit& StartBearingEdit() { return m_startEdit; }
    KxHexEdit& EndBearingEdit() { return m_endEdit; }
    /// The given bearings (gon), KxAxisFromPoints::kNoBearing where the box is clear.
    double GivenStartBearing() const;
    double GivenEndBearing() const;

    KXW_DECLARE_MAP();

protected:
    void RegisterOwnSettings() override;
    void InitOwnControls() override;
    std::unique_ptr<KxAxis> Build(const KxAxisFromPoints& construction, std::vector<KxAxisFromPoints::Vertex>& vertices,
                                  double startStation) override;
    void BeforeStore(KxAxis& axis, const std::vector<KxAxisFromPoints::Vertex>& vertices) override;

private:
    /// The bearing edit that had the focus last in this window (0 none), and the reference vertex it belongs to.
    int FocusedBearing() const;
    bool ReferenceVertex(int edit, KxPoint* vertex) const;
    void WriteBearing(int edit, double gon);
    void EnableBearings();
    void OnGivenClicked(int box);
    void OnStartGiven() { OnGivenClicked(kStartGiven); }
    void OnEndGiven() { OnGivenClicked(kEndGiven); }
    void OnBearingChanged();

    int m_bWithGradient = 0;
    int m_bStartGiven = 0;
    int m_bEndGiven = 0;
    QString m_startBearingText = QStringLiteral("0.0000");
    QString m_endBearingText = QStringLiteral("0.0000");
    KxHexEdit m_startEdit;
    KxHexEdit m_endEdit;
    bool m_bWriting = false;
};
