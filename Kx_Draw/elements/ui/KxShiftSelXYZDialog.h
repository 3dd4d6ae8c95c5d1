#pragma once
// KxShiftSelXYZDialog: "Verschiebe Koordinaten", the modeless task that scales and shifts the world coordinates of
// the selected elements axis by axis (new = old x factor + constant, KxSelectionScaleShift). A reference point shows
// the rule: its old coordinates, the factors, the constants and the new coordinates. Typing a new coordinate sets
// the constant that carries the reference point there; a click with the focus in a constant or new-coordinate field
// sets all three constants to reach the clicked point, any other click makes it the reference point. OK applies the
// rule as one undo step (with the question before unequal factors flatten arcs); it is enabled only when there is
// something to do. Values are world coordinates.
//
// Settings section "ShiftSelXYZDialog" (XFACTOR, YFACTOR, ZFACTOR as typed, XMOVE, YMOVE, ZMOVE, PROPSCAL,
// FIXEDIMG), written on OK.
//
// UI thread only.

#include "elements/KxSelectionScaleShift.h"
#include "engine/ui/KxDrawDialog.h"

#include <QString>
#include <memory>

class KxFeedback;

class KxShiftSelXYZDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12090;
    static constexpr unsigned kTaskId = 33125;
    static constexpr int kOldEast = 11900;
    static constexpr int kOldNorth = 11901;
    static constexpr int kOldHeight = 11902;
    static constexpr int kNewEast = 12038;
    static constexpr int kNewNorth = 12039;
    static constexpr int kNewHeight = 12098;
    /// Factor and constant of east, north and height: 12091/12092, 12093/12094, 12095/12096.
    static constexpr int kEastFactor = 12091;
    static constexpr int kEastMove = 12092;
    static constexpr int kNorthFactor = 12093;
    static constexpr int kNorthMove = 12094;
    static constexpr int kHeightFactor = 12095;
    static constexpr int kHeightMove = 12096;
    static constexpr int kReset = 12097;
    static constexpr int kScaleProperties = 12099;
    static constexpr int kFixedImages = 12100;
    static constexpr int kViewports = 12101;

    /// The task on the sheet shown by `view`; `sheetHasViewports` when the document shows this sheet in viewports.
    KxShiftSelXYZDialog(kxw::Wnd* view, KxDrawSheet* sheet, bool sheetHasViewports);
    ~KxShiftSelXYZDialog() override;

    /// The task as the view starts it under its command; null without a sheet.
    static std::unique_ptr<KxShiftSelXYZDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, bool sheetHasViewports);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    const KxSelectionScaleShift& Rule() const { return m_rule; }

    bool OnInitDialog() override;
    void OnOK() override;
    /// A left-button press sets the target (focus in a constant or new-coordinate field) or the reference point.
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    KXW_DECLARE_MAP();

    void OnValuesChanged();
    void OnNewEastChanged();
    void OnNewNorthChanged();
    void OnNewHeightChanged();
    void OnReset();
    void OnFieldFocus();

private:
    KxFeedback& Feedback() const;
    /// The factors, constants and reference point from the fields.
    void ReadRule();
    /// Writes the reference point, the factors (as typed), the constants and the new point.
    void ShowAll();
    void ShowNewPoint();
    void UpdateStates();
    void SetText(int id, double value);
    /// A selected image with a non-zero flag word (a fixed one): only then can fixed images be moved too.
    bool SelectionHasFlaggedImage() const;

    /// The rule as the fields show it (states only; OK applies it through the dialog's feedback).
    KxSelectionScaleShift m_rule;
    KxFeedback* m_pFeedback = nullptr;
    bool m_hasViewports = false;
    bool m_writing = false;
    QString m_strFactor[3] = {QStringLiteral("1.0"), QStringLiteral("1.0"), QStringLiteral("1.0")};
    double m_dMove[3] = {0.0, 0.0, 0.0};
    int m_bScaleProperties = 0;
    int m_bFixedImages = 0;
};
