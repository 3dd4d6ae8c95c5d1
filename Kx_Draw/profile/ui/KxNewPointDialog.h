#pragma once
// KxNewPointDialog: the cross-section editing dialogs whose edit starts at one new point placed by a distance and a
// height - from the axis, absolute or above the gradient, or from a reference point of another profile line. It
// gives them the group of these inputs in their template, the handlers of its controls, the reading of the inputs,
// the point on the current sheet with its markers (slot 0 the reference point, slot 3 the new point) and the clicks
// that fill the inputs. A member adds what it builds on the point in OnValueChanged.
//
// UI thread only.

#include "profile/ui/KxEditProfDialog.h"

namespace kxw
{
class Dlg;
}

class KxNewPointDialog : public KxEditProfDialog
{
public:
    KxNewPointDialog(kxw::Wnd* parent, KxDrawSheet* sheet, unsigned dialogId, KxDrawDoc* doc);

    /// Adds the group of the point's inputs (title, 190 x 92 dialog units at x, y) with its reference-point group to
    /// the template; refPointLabel the id of the reference point's label (-1: none).
    static kxw::Dlg& PlacementGroup(kxw::Dlg& dialog, const char16_t* title, int x, int y, int refPointLabel);

    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    /// Edits 11698 and 11699: the point and its markers anew (UpdatePoint), then the member's additions.
    virtual void OnValueChanged() = 0;
    virtual void OnModeChanged();
    void OnRefLineChanged();
    void OnRefPointChanged();

    /// The distance, the height and the reference profile of the line code from the controls.
    void ReadNewPointInputs(double* dist, double* elev);
    /// The new point on the current sheet; false when none.
    bool CalcNewPoint(KxPoint* point);
    const KxPoint& GetLastPoint() const { return m_LastPoint; }

    KXW_DECLARE_MAP();

protected:
    /// The inputs read, the reference point's combo and marker and the new point's marker made anew; false when the
    /// dialog is not ready.
    bool UpdatePoint();
    /// Without a gradient a height above it starts as the height of the sheet's centre (3 decimals).
    void StartHeightWithoutGradient();
    /// Whether the point hangs at a reference point whose profile the current sheet no longer shows.
    bool LostReference() const;

    double m_dDist = 0.0;
    double m_dElev = 0.0;
};
