#pragma once
// KxScaleBarDialog: the task "Maßstabs-Leiste" that places a scale bar (KxScaleBar) on a drawing sheet. The user
// types or picks the insertion point, width and height; the segment value follows the scale of the sheet (or of the
// child sheet a viewport shows) so that about six segments fill the bar, or is chosen in the unit boxes. The bar is
// previewed and written on OK as one undo step. Settings: section "ScaleBarDialog" (LENGTH, HEIGHT, TXSIZE, LABEL,
// UNIT, TRANSPAR, PLANCOR). UI thread only.

#include "engine/ui/KxDrawDialog.h"
#include "measure/KxScaleBar.h"

#include <QString>
#include <memory>
#include <vector>

class KxPeephole;

class KxScaleBarDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12260;
    static constexpr unsigned kTaskId = 33185;
    enum Control : unsigned
    {
        kXField = 12261,
        kYField = 12262,
        kPlanCheck = 12263,
        kWidthField = 12264,
        kHeightField = 12265,
        kScaleField = 12266,
        kLabelBox = 12267,
        kFirstSide = 12268,
        kSecondSide = 12269,
        kSegmentBox = 12270,
        kOrientationBox = 12271,
        kTextField = 12200,
        kTransparentCheck = 12329,
        kLayerBar = 10510,
    };
    /// Pick modes of the focused field.
    enum PickMode
    {
        kNoPick = 0,
        kPointPick = 10,
        kWidthPick = 20,
        kHeightPick = 30,
    };

    /// The task on the sheet with the viewport (or null) whose child sheet gives the scale; null when the window
    /// cannot be made. The view hands over its focused viewport, else the sheet's only one.
    static std::unique_ptr<KxDrawDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxPeephole* viewport);

    KxScaleBarDialog(kxw::Wnd* view, KxDrawSheet* sheet, KxPeephole* viewport);
    ~KxScaleBarDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    /// The cursor of the pick mode over the view: moving in the insertion point modes, stretching in the width
    /// and height modes; 0 (the view's) without a pick mode.
    int ShowCursor(double x, double y, double tolerance) override;
    KXW_DECLARE_MAP();

    /// The scale typed into the scale field: the units are chosen anew and the bar rebuilt (denominators below
    /// 0.001 are ignored).
    void OnScaleChanged();
    /// Reads the fields and rebuilds the preview without changing the units.
    void Rebuild();
    void OnOrientationChanged();
    /// The plan-coordinate check box: the insertion point fields are converted.
    void OnPlanCoordinates();
    /// The field that has the focus sets the pick mode.
    void OnFieldFocus();

    const KxScaleBar::Params& GetParams() const { return m_params; }
    const std::vector<tagDRAWDESC*>& GetPreview() const { return m_preview; }
    int GetPickMode() const { return m_nDragMode; }

protected:
    /// The ticked text properties of a picked text: height, font, slant, stretch and transparency.
    void TakeImportedValue(int key, const KxImportedProperties& source) override;

private:
    void TakeScale();
    void FillUnitBoxes();
    void ReadFields();
    bool ReadInsertion(double* x, double* y) const;
    void WriteInsertion(double x, double y);
    void FreePreview();
    bool BuildBar(bool withAttributes);
    void SetSizeFromMouse(double x, double y, int which);
    /// While dragging: the dotted rectangle of the drag, and in the width or height pick the dotted line across
    /// the bar at the mouse.
    void DrawDragGuides(kxw::DC* dc, const double view[5], std::uint32_t colour) const;

    KxPeephole* m_pViewport = nullptr;
    KxScaleBar::Params m_params;
    QString m_strWidth = QStringLiteral("150.0");
    QString m_strHeight = QStringLiteral("3.0");
    QString m_strText = QStringLiteral("3.5");
    int m_nLabel = 0;
    int m_nUnit = 0;
    int m_bTransparent = 0;
    int m_nTextSide = 1;
    std::vector<tagDRAWDESC*> m_preview;
    bool m_bReady = false;
    bool m_bDragging = false;
};
