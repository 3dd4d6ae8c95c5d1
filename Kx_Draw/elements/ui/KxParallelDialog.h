#pragma once
// KxParallelDialog: "Linienparallele", the modeless task that adds parallels to the selected polylines of a drawing
// sheet (KxParallelLines) at a grid distance, with the heights of one of five modes (KxHeightSection: original
// height, fixed height, height difference, slope, or slope and difference with a side). A click beside the one
// selected polyline takes its offset as the distance. The preview shows every stretch and marks the points where
// the geometry had trouble; the status line counts the parallels. OK asks before it leaves out lines whose
// parallel failed and adds all stretches in one undo group.
//
// Colour, weight and line type come from each source line unless the pen dialog says otherwise; with the layer
// box on its entry for various layers every parallel stays on its source line's layer.
//
// Settings section "ParallelDialog" (ZMODE, DIST, SLOPE, ELEV, ZSHIFT, PEN, STYLE, COLORBYPARENT, WEIGHTBYPARENT,
// STYLEBYPARENT).
//
// UI thread only.

#include "elements/KxHeightSection.h"
#include "elements/KxParallelLines.h"
#include "engine/ui/KxDrawDialog.h"

#include <memory>

class KxFeedback;

class KxParallelDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12000;
    static constexpr unsigned kTaskId = 33046;
    static constexpr int kDistanceLabel = 12035;
    static constexpr int kDistanceEdit = 11951;
    static constexpr int kHeightLabel = 12036;
    static constexpr int kHeightEdit = 12001;
    static constexpr int kSlopeLabel = 12037;
    static constexpr int kSlopeEdit = 11953;
    static constexpr int kRightRadio = 11087;
    static constexpr int kLeftRadio = 11086;
    static constexpr int kClickHint = 12153;
    static constexpr int kModeBox = 11976;
    static constexpr int kStatusText = 12002;
    static constexpr int kLayerBar = 10510;

    /// The task on the selection of the sheet shown by `view`; the window is made at once.
    KxParallelDialog(kxw::Wnd* view, KxDrawSheet* sheet);
    ~KxParallelDialog() override;

    /// The drawing view's command: the task when the sheet's selection holds a polyline, else null. Messages go
    /// to `feedback`.
    static std::unique_ptr<KxParallelDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    const KxHeightSection& GetHeights() const { return m_heights; }
    const KxParallelLines::Result& GetResult() const { return m_result; }

    // ---- Steps ----------------------------------------------------------------------------------------------

    /// Computes the parallels of the selected polylines from the fields; the status line and OK follow.
    void Compute();
    void OnDistanceChanged();
    void OnHeightChanged();
    void OnSlopeChanged();
    void OnSideChanged();
    void OnModeChanged();
    /// "&Reduktion": the shown distance stays, the parallels are computed anew.
    void OnReduction();
    void OnDefinition();
    /// The signed distance reduced at the line (the centre of its grid extent, the mean of its highest and lowest
    /// height other than 0, else the site level): direction 1 from the measuring horizon to the grid, 0 back.
    /// Unchanged without a reference system that reduces.
    double ReduceForLine(const tagDRAWDESC* line, double value, int direction) const;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    /// Row 15 of the take-over: the line type, no longer the source line's (factor and gaps do nothing here).
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    KXW_DECLARE_MAP();

private:
    std::vector<tagDRAWDESC*> SelectedPolylines();
    /// Reads the distance, height and slope fields and the side into the section.
    void ReadFields();
    /// Shows the section's values in the fields (their change notifications ignored meanwhile).
    void ShowFields();
    void ApplyModeRule();
    void OnLayerBoxChanged();
    KxFeedback& Feedback() const;

    KxHeightSection m_heights;
    KxParallelLines::Result m_result;
    KxFeedback* m_pFeedback = nullptr;
    std::int64_t m_nSelected = 0;
    bool m_bEqualScales = true;
    bool m_bActive = false;
};
