#pragma once
// KxEditHatchDialog: "Polylinien mit Flächen füllen", the modeless task that turns the selected polylines of a
// drawing sheet (more than two vertices) into filled areas with a pattern, a pattern factor and a rotation
// (KxAreaFill). The areas replace their polylines or go in right after them; locked polylines always stay. One
// undo group per run. The preview shows every area as it would be made.
//
// A solid pattern has no factor or rotation and never shows the border. The pen dialog offers "Von Original" for
// colour, weight and line type: the area then takes them from its polyline. With the layer box on its entry for
// various layers every area keeps its polyline's layer.
//
// Settings section "DrawHatchDialog" (HATCH, FACTOR, ANGLE, MAX, SHOW, REPLACE, COLORBYPARENT, WEIGHTBYPARENT,
// STYLEBYPARENT, PEN, STYLE), shared with the slope hatching.
//
// UI thread only.

#include "elements/KxAreaFill.h"
#include "engine/ui/KxDrawDialog.h"

#include <QString>
#include <memory>
#include <vector>

class KxFeedback;
class KxPattern;

class KxEditHatchDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 11940;
    static constexpr unsigned kTaskId = 33036;
    static constexpr int kCountText = 11960;
    static constexpr int kReplaceCheck = 12111;
    static constexpr int kPatternBox = 12026;
    static constexpr int kFactorEdit = 11972;
    static constexpr int kRotationEdit = 11906;
    static constexpr int kLongestSideCheck = 11941;
    static constexpr int kBorderCheck = 12023;
    static constexpr int kLayerBar = 10510;

    /// The task on the selection of the sheet shown by `view`; the window is made at once.
    KxEditHatchDialog(kxw::Wnd* view, KxDrawSheet* sheet);
    ~KxEditHatchDialog() override;

    /// The drawing view's command: the task when the sheet's selection holds a polyline of more than two
    /// vertices, else null. Messages go to `feedback`.
    static std::unique_ptr<KxEditHatchDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

    // ---- State for the host and for tests -----------------------------------------------------------------

    const std::vector<tagDRAWDESC*>& GetPolylines() const { return m_lines; }
    const QString& GetPatternName() const { return m_strPattern; }
    /// The values of the fields as the commit would use them (the rotation in 0..360).
    KxAreaFill::Options CurrentOptions() const;

    // ---- Steps ----------------------------------------------------------------------------------------------

    void OnPatternChanged();
    void OnValuesChanged();
    /// While the pattern list is open, timer 1 applies its highlighted pattern every 100 ms, so the preview
    /// follows; closing the list applies the final one.
    void OnPatternListOpened();
    void OnPatternListClosed();
    void OnTimer(unsigned id);
    static constexpr unsigned kListTimer = 1;
    static constexpr unsigned kListTimerMs = 100;

    // ---- Overrides -------------------------------------------------------------------------------------------

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    /// Rows of the take-over: line type, pattern, its factor and rotation, the longest side, the border (the line
    /// type factor stays the polylines' own).
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void ListPolylines();
    void FillPatternBox();
    /// The pattern box shows m_strPattern (its first entry when it holds none).
    void SelectPattern();
    void OnLayerBoxChanged();
    /// 1 when the factor parses and is at least the smallest one.
    bool FactorUsable() const;
    KxFeedback& Feedback() const;

    std::vector<tagDRAWDESC*> m_lines;
    KxFeedback* m_pFeedback = nullptr;
    KxPattern* m_pPattern = nullptr;
    QString m_strPattern = QStringLiteral("SOLID");
    QString m_strFactor = QStringLiteral("1.0");
    QString m_strRotation = QStringLiteral("45.0");
    int m_bLongestSide = 0;
    int m_bBorderVisible = 1;
    int m_bReplace = 1;
    bool m_bActive = false;
    /// The pattern entry the open list applied last (-1: none yet).
    int m_nShownPattern = -1;
};
