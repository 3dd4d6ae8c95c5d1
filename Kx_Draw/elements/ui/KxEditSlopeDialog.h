#pragma once
// KxEditSlopeDialog: "Böschung", the modeless task that hatches an embankment between an upper and a lower edge of
// a drawing sheet with strokes short and long in turn (KxSlopeStrokes), or edits an existing slope element. It
// starts on a polyline (the upper edge) and waits for the lower edge to be clicked; later clicks replace the edge
// chosen by "Auswahl der"; until the lower edge is picked the dialog shows a sketch of what to click. The phase that gives the most strokes is chosen again after every pick and every field
// change. OK writes one slope element (in the edited one's place, else after the last element) or, for a new
// slope, single two-point lines in one undo group; the edge polylines stay in the drawing.
//
// Settings section "DrawHatchDialog" (LFACT, DIST, MINDIST, RATIO, DYN, ZPRIO, COLORBYPARENT, WEIGHTBYPARENT,
// STYLEBYPARENT, PEN, STYLE), shared with the area fill; saved on OK of a new slope only.
//
// UI thread only.

#include "elements/KxSlopeStrokes.h"
#include "engine/ui/KxDrawDialog.h"

#include <QString>
#include <memory>

class KxFeedback;
class KxPaintClickFilter;
class QPainter;

class KxEditSlopeDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 11950;
    static constexpr unsigned kTaskId = 33126;
    static constexpr int kSpacingEdit = 11951;
    static constexpr int kMinSpacingEdit = 11952;
    static constexpr int kRatioEdit = 11953;
    static constexpr int kDynamicRadio = 11954;
    static constexpr int kFixedRadio = 11955;
    static constexpr int kHigherFirstCheck = 11956;
    static constexpr int kReverseCheck = 11957;
    static constexpr int kPrompt = 11960;
    static constexpr int kSingleRadio = 11961;
    static constexpr int kEdgesVisibleCheck = 11962;
    static constexpr int kUpperRadio = 11963;
    static constexpr int kLowerRadio = 11964;
    static constexpr int kSlopeRadio = 11965;
    static constexpr int kChoiceLabel = 11966;
    static constexpr int kFactorLabel = 11925;
    static constexpr int kFactorEdit = 11926;
    static constexpr int kLayerLabel = 12015;
    static constexpr int kLayerBar = 10510;

    /// The task on the sheet shown by `view`: a new slope on a polyline (its upper edge), or the slope element
    /// edited. The window is made at once.
    KxEditSlopeDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* element);
    ~KxEditSlopeDialog() override;

    /// The drawing view's command on an element: the task for a polyline or a slope element, else null.
    static std::unique_ptr<KxEditSlopeDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* element,
                                                    KxFeedback& feedback);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

    // ---- State for the host and for tests -----------------------------------------------------------------

    const tagDRAWDESC* GetUpperEdge() const { return m_pUpper; }
    const tagDRAWDESC* GetLowerEdge() const { return m_pLower; }
    const tagDRAWDESC* GetEditedElement() const { return m_pEdited; }
    double GetPhase() const { return m_dPhase; }
    /// The values of the fields; false when one does not parse.
    bool ReadParams(KxSlopeStrokes::Params* params) const;

    // ---- Steps ----------------------------------------------------------------------------------------------

    void OnChanged();
    void OnSpacingMode();
    void OnReverse();

    bool OnInitDialog() override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    /// Rows of the take-over: line type, its factor, edges visible, short/long ratio, stroke spacing (its sign picks
    /// the spacing mode).
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    int ShowCursor(double x, double y, double tolerance) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void LoadNewSlopeSettings(const tagDRAWDESC* line);
    void ReadEditedSlope(const tagDRAWDESC* slope);
    void TakeLineAttributes(const tagDRAWDESC* line);
    void Pick(const tagDRAWDESC* line);
    void UpdateControls();
    /// The minimum spacing for dynamic, the fixed spacing for fixed spacing.
    void EnableSpacingFields();
    /// While the lower edge is awaited: below the prompt a dotted upper edge, five strokes short and long in turn and
    /// the lower edge to click in red.
    void PaintSketch(QPainter& painter) const;
    void ChoosePhase();
    void OnLayerBoxChanged();
    KxFeedback& Feedback() const;

    tagDRAWDESC* m_pEdited = nullptr;
    tagDRAWDESC* m_pUpper = nullptr;
    tagDRAWDESC* m_pLower = nullptr;
    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxPaintClickFilter> m_pPainter;
    QString m_strSpacing = QStringLiteral("2.0");
    QString m_strMinSpacing = QStringLiteral("1.0");
    QString m_strRatio = QStringLiteral("0.5");
    QString m_strFactor = QStringLiteral("1.00");
    /// 0 dynamic, 1 fixed spacing.
    int m_nSpacingMode = 0;
    int m_bHigherFirst = 0;
    int m_bReverse = 0;
    /// 0 slope element, 1 single elements.
    int m_nOutput = 0;
    int m_bEdgesVisible = 0;
    /// 0 a click replaces the upper edge, 1 the lower one.
    int m_nEdgeChoice = 0;
    double m_dPhase = 0.0;
    bool m_bSaveOnOK = true;
    bool m_bActive = false;
};
