#pragma once
// KxEditRectDialog: "Rechteck", the modeless task that creates a rectangle on a drawing sheet or edits one
// (KxRectangle): the anchor corner's position, width, height and rotation in the fields or by the mouse (a press
// sets the anchor, moving draws the rectangle and the anchor corner follows the direction of the drag), the anchor
// corner, layer, pen, line type and line-type factor. A focused anchor, width, height or rotation field arms a drag
// of that value (press and drag, or press, move and press again), shown by its own cursor. Changing the anchor
// corner keeps the rectangle in place. OK
// writes the rectangle as one undo step (a new one after the last element, an edited one in its place); an
// unchanged one is not written.
//
// Settings section "EditRectDialog" (LFACT, STYLE, PEN), read and written for a new rectangle only.
//
// UI thread only.

#include "elements/KxRectangle.h"
#include "engine/ui/KxDrawDialog.h"

#include <QString>
#include <memory>

class KxFeedback;

class KxEditRectDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 11990;
    static constexpr unsigned kTaskId = 33066;
    static constexpr int kCornerBox = 11974;
    static constexpr int kWidthEdit = 11939;
    static constexpr int kHeightEdit = 11940;
    static constexpr int kRotationEdit = 11906;
    static constexpr int kFactorEdit = 11926;
    static constexpr int kLayerBar = 10510;
    /// The drag states armed by the focused field (+1 while dragging).
    static constexpr int kDragAnchor = 10;
    static constexpr int kDragWidth = 20;
    static constexpr int kDragHeight = 30;
    static constexpr int kDragRotation = 40;
    /// The cursors of the drags: arrows in four directions, a circular arrow, double arrows horizontal, vertical,
    /// from lower left to upper right and from upper left to lower right.
    static constexpr int kAnchorCursor = 11900;
    static constexpr int kTurnCursor = 11902;
    static constexpr int kHorizontalCursor = 11903;
    static constexpr int kVerticalCursor = 11904;
    static constexpr int kRisingCursor = 11905;
    static constexpr int kFallingCursor = 11906;

    /// The task on the sheet shown by `view` at (x, y) for a new rectangle (element null) or the rectangle edited.
    KxEditRectDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, tagDRAWDESC* element);
    ~KxEditRectDialog() override;

    static std::unique_ptr<KxEditRectDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y,
                                                   tagDRAWDESC* element, KxFeedback& feedback);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    const tagDRAWDESC* GetWorkingElement() const { return m_pWorking; }
    int GetCorner() const { return m_nCorner; }
    double GetWidth() const { return m_dWidth; }
    double GetHeight() const { return m_dHeight; }
    double GetRotation() const { return m_dRotation; }
    int GetDragMode() const { return m_nDragMode; }
    /// The cursor of the drag state over a rectangle turned by `rotation` degrees: the width and height drags
    /// take the double arrow nearest to the edge's direction; 0 (the view's own) without a drag state.
    static int CursorFor(int dragMode, double rotation);

    /// A field got the focus: it arms its drag (anchor, width, height, rotation; none for the layer box).
    void OnFieldFocus();

    /// The fields changed: the rectangle is built again (kept as it was when the fields give none).
    void OnFieldChanged();
    /// The anchor corner changed: the rectangle stays, the fields show the new anchor.
    void OnCornerChanged();
    /// "&Reduktion": width and height shown converted between the grid and the measuring horizon.
    void OnReduction();
    void OnDefinition();
    /// "Plan-&Koordinaten": the fields show the rectangle in the other mode; plan coordinates take no reduction.
    void OnCoordinateMode();
    /// A length in plan units reduced at the middle of the start and current points and the site level: direction
    /// 1 from the measuring horizon to the grid, 0 back; unchanged without a reference system that reduces.
    double ReduceLength(double value, int direction) const;

    bool OnInitDialog() override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    /// Rows 15 and 17 of the take-over: the line type and its factor (gaps do nothing here).
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    int ShowCursor(double x, double y, double tolerance) override;
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    tagDRAWDESC* GetPreviewElement() override { return m_pWorking; }

private:
    /// The working copy from the fields; false when they give no rectangle.
    bool Rebuild(bool final);
    void ShowFields();
    /// One mouse event in a drag state.
    void DragField(double x, double y, int flags);
    /// The width (or height) from the pointer's offset from the anchor; refused with a beep outside the anchor
    /// corner's quadrant.
    void DragSide(double x, double y, bool width);
    /// Along and across the rectangle's width direction from the anchor to the point (horizon lengths while reducing).
    void OffsetOf(double x, double y, double* along, double* across) const;
    /// "&Definition..." while the sheet can reduce at all, "&Reduktion" while it has a reference system; neither in
    /// plan coordinates.
    void EnableReduction();
    /// Width, height and rotation from their fields.
    void ReadSides();
    /// Shows a value in its field without rebuilding from the fields.
    void ShowValue(double value, unsigned id, unsigned kind);
    KxFeedback& Feedback() const;

    tagDRAWDESC* m_pEdited = nullptr;
    tagDRAWDESC* m_pWorking = nullptr;
    KxFeedback* m_pFeedback = nullptr;
    double m_dWidth = 1.0;
    double m_dHeight = 1.0;
    double m_dRotation = 0.0;
    int m_nCorner = 0;
    /// The plan-coordinate mode at the last change of its check box.
    int m_nLastPlanCor = 0;
    QString m_strFactor = QStringLiteral("1.00");
    bool m_bActive = false;
    bool m_bBand = false;
};
