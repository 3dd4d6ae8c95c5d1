#pragma once
// KxLineDimensionDialog: "Linien bemaßen", the modeless task that labels the selected polylines and areas of one or
// several plans with their lengths (KxLineLengthLabels): every side, running stations, the total length and the
// radii of arcs, with division ticks at the vertices, in world lengths, optionally in space and corrected by the
// plan's reference system. Each ticked plan gets its labels in one undo step; the steps of one run share one undo
// group id. The preview shows the labels of the current plan.
//
// Settings section "DrawEditDialog" (TEXTSIZE, DECIMAL, HYPHEN, METER, EACH, OFFSETL, OFFSETLAT, STATION, START,
// TOTAL, RADIUS, ROTTEXT, DIVLINE, DIM3D, TRANSPAR, COLORBYPARENT, WEIGHTBYPARENT, STYLEBYPARENT, PEN, STYLE).
//
// UI thread only.

#include "measure/KxLineLengthLabels.h"
#include "measure/ui/KxFigureDimensionDialog.h"

#include <QString>
#include <memory>
#include <vector>

class KxFeedback;

class KxLineDimensionDialog : public KxFigureDimensionDialog
{
public:
    static constexpr unsigned kTemplateId = 12200;
    static constexpr unsigned kTaskId = 33042;
    static constexpr int kTextHeight = 12200;
    static constexpr int kDecimals = 12201;
    static constexpr int kDecimalsSpin = 12202;
    static constexpr int kHyphens = 12203;
    static constexpr int kUnitBox = 12204;
    static constexpr int kEachSide = 12205;
    static constexpr int kTotal = 12206;
    static constexpr int k3D = 12207;
    static constexpr int kStationing = 12208;
    static constexpr int kUpright = 12209;
    static constexpr int kTicks = 12210;
    static constexpr int kLateral = 12211;
    static constexpr int kRadii = 12214;
    static constexpr int kReverse = 12219;
    static constexpr int kStartStation = 12226;
    static constexpr int kLengthwise = 12227;
    static constexpr int kTransparent = 12329;
    static constexpr int kLayerBar = 10510;
    /// Strings "%Id Polylinien" and "%Id Flächen".
    static constexpr unsigned kLinesText = KxFigureSelection::kLinesText;
    static constexpr unsigned kAreasText = KxFigureSelection::kAreasText;

    KxLineDimensionDialog(kxw::Wnd* view, KxDrawSheet* sheet);
    ~KxLineDimensionDialog() override;

    /// The drawing view's command: the task on the sheet shown by `view`, messages to `feedback`; null when the
    /// window cannot be made.
    static std::unique_ptr<KxLineDimensionDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    // ---- State for the host and for tests -----------------------------------------------------------------

    KxLineLengthLabels::Options CurrentOptions() const;
    /// The labels of the sheet's selection as OK would write them (the caller owns them).
    std::vector<tagDRAWDESC*> BuildLabels(KxDrawSheet* sheet);

    // ---- Overrides -------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void OnOK() override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    void OnOptionsChanged();
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void FillUnitBox();
    void EnableOptions();
    bool AnyLabelling() const;
    KxLineLengthLabels::Frame FrameOf(KxDrawSheet* sheet) const;
    /// Division ticks of the measured element take its attributes and line type 1.
    void DressTicks(std::vector<tagDRAWDESC*>& elements, std::size_t from, const tagDRAWDESC* measured);

    double m_dTextHeight = 2.0;
    int m_nDecimals = 3;
    int m_bHyphens = 0;
    int m_nUnit = 0;
    int m_bEachSide = 1;
    QString m_strLengthwise = QStringLiteral("0.0");
    QString m_strLateral = QStringLiteral("0.0");
    int m_bStationing = 0;
    QString m_strStart = QStringLiteral("0.0");
    int m_bTotal = 0;
    int m_bRadii = 0;
    int m_bUpright = 0;
    int m_bTicks = 0;
    int m_b3D = 0;
    int m_bTransparent = 0;
    int m_bReverse = 0;
    bool m_bReady = false;
};
