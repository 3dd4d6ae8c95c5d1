#pragma once
// KxSurfSetoutDialog (template 18160), "Absteckung Deckenbuch (Einzelspur)": set-out points beside one lane of the
// pavement book of the chosen alignment (KxSurface::Setout) at the chosen stations - on its left edge, its right edge
// or both, each moved outward by a horizontal distance and up by a rise, named by a mask per side; their height is
// level with the lane edge or on the lane's crossfall extended (not for a kerb). A sketch in the hidden frame 18164
// shows the four measures, the one being edited in red. The plan shows the two lines the points will lie on.
// Settings with KxSurfSetoutBase's. UI thread only.

#include "surface/ui/KxSurfSetoutBase.h"

#include <QString>

#include <array>
#include <memory>

class KxPaintClickFilter;
class QPainter;
class QRect;

class KxSurfSetoutDialog : public KxSurfSetoutBase
{
public:
    static constexpr unsigned kTemplateId = 18160;
    /// Texts: the lane label "Streifen '%s' (%s)", the offset kinds, the refusals.
    static constexpr unsigned kLaneLabelText = 18160;
    static constexpr unsigned kOffsetKindTexts = 18162;
    static constexpr unsigned kNegativeDistanceText = 18163;
    static constexpr unsigned kNoSideText = 18164;
    enum : int
    {
        kLaneLabel = 18108,
        kLane = 18161,
        kLeft = 18167,
        kRight = 18168,
        kLeftMask = 18165,
        kRightMask = 18166,
        kOffsetKind = 18162,
        kOffsetValue = 18163,
        kSketch = 18164,
        kLevelWithEdge = 18170,
        kOnCrossfall = 18169,
    };
    /// The offsets: left distance, left rise, right distance, right rise (m).
    enum Offset : int
    {
        kLeftDistance = 0,
        kLeftRise = 1,
        kRightDistance = 2,
        kRightRise = 3,
    };

    KxSurfSetoutDialog(KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent);
    ~KxSurfSetoutDialog() override;

    /// The lane chosen in the list, or null.
    const KxLane* SelectedLane() const;
    int GetHeightMode() const { return m_heightMode; }

    /// Paints the offset sketch into the frame: height mode 0 (level with the edge) or 1 (on the crossfall), the
    /// current offset kind in red, the four values as labels.
    static void PaintSketch(QPainter& painter, const QRect& frame, int heightMode, int current,
                            const std::array<QString, 4>& values);

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

protected:
    void OnAxisChanged() override;
    const KxLane* StationsLane() const override { return SelectedLane(); }
    void DrawPreview(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY,
                     std::uint32_t colour) override;

private:
    void FillLanes();
    void OnLaneChanged();
    void OnOffsetKindChanged();
    void OnOffsetValueChanged();
    void OnSides();
    void OnHeightMode();
    void Paint(QPainter& painter);

    std::array<QString, 4> m_offsets{QStringLiteral("0.450"), QStringLiteral("0.240"), QStringLiteral("0.450"),
                                     QStringLiteral("0.240")};
    int m_kind = 0;
    int m_heightMode = 1;
    int m_bLeft = 1;
    int m_bRight = 1;
    QString m_leftMask = QStringLiteral("SSSSSS.sss.L");
    QString m_rightMask = QStringLiteral("SSSSSS.sss.R");
    bool m_bReady = false;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
};
