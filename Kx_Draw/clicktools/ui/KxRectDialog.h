#pragma once
// KxRectDialog: the base of the modeless project tasks in which the user defines a rotated rectangle in plan
// coordinates - lower-left corner east "&Rechts" (10841) and north "&Hoch" (10842), the rotation counter-clockwise
// "&Drehung (Gegenuhrzeiger)" (10843, gon), width (10844) and height (10845) - by clicks and drags in the project
// view (KxRectEntry) or by typing. The rectangle and its label are drawn over the view while the task runs.
// Derived: KxAreaRectDialog (points in the rectangle) and KxPlanRectDialog (the plan section).
//
// Width and height are metres, or centimetres on the plan when the plan-centimetre flag is set (cm = m * 100 / N
// with the scale number N). The label is the chosen sheet cut's name unless that is empty or "--Kein--", else
// "Ausschnitt".
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "clicktools/KxRectEntry.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>
#include <array>

class KxRectDialog : public KxTaskDialog
{
public:
    /// The pointer shape of a cursor of the rectangle entry (KxRectEntry's cursor kinds).
    static Qt::CursorShape CursorShapeOf(int cursor);
    enum : int
    {
        kEastId = 10841,
        kNorthId = 10842,
        kRotationId = 10843,
        kWidthId = 10844,
        kHeightId = 10845,
        kLockId = 10857,
    };
    /// The result of a task ended with OK: corner, width and height (m), rotation (gon), scale number.
    struct Result
    {
        double x = 0.0;
        double y = 0.0;
        double width = 0.0;
        double height = 0.0;
        double rotation = 0.0;
        double scaleNumber = 1.0;
    };

    /// The dialog of `templateId` at `position` (screen pixels) over the view `parent`; the derived dialog sets the
    /// rectangle, the scale number and the lock and creates the window.
    KxRectDialog(unsigned templateId, const QPoint& position, kxw::Wnd* parent);
    ~KxRectDialog() override;

    /// After OK: the rectangle and the scale number, 1; else 0 and nothing written.
    int GetResult(Result* result) const;
    const KxRectEntry& Entry() const { return m_entry; }
    /// The corners C0 to C3 of the rectangle as typed; false when a field does not read or the rectangle is empty.
    bool Corners(std::array<KxPoint, 4>& corners);
    /// The label drawn at the rectangle.
    QString Label() const;

    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int ShowCursor(double x, double y, double tolerance) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The fields into the rectangle without a message; false (rectangle unchanged) when one does not read.
    bool ReadFields();
    /// The rectangle into the fields (change notifications meanwhile ignored).
    void ShowValues();
    /// The fields read and, when width and height are at least 0.001, written back in their form.
    void Refresh();
    /// The order in which the outline runs through the corners C0 to C3 (as given here).
    virtual void OrderOutline(std::array<KxPoint, 4>&) const {}
    /// A typed change of 10841-10845 (the derived dialogs add to it).
    virtual void OnTypedChange();
    /// The click state from the control that has the focus.
    void SetStateFromFocus();
    /// Sets the rotation lock: the rotation field read-only while locked, the lock control checked.
    void ApplyLock(bool locked);
    /// The lock command: inverted, focus moved as the lock asks, the click state from the focus.
    void OnLockToggle();
    void OnFieldFocus(unsigned id);
    void OnFieldChange();
    /// Width and height as shown: metres, or plan centimetres with the flag.
    double ShownLength(double metres) const;
    double MetresOf(double shown) const;

    KxRectEntry m_entry;
    QPoint m_position;
    QString m_cutFile;  ///< the sheet-cut file (plan section task)
    QString m_cutName;  ///< the chosen sheet cut's name, the rectangle's label
    int m_cutIndex = -1;
    int m_loading = 0;  ///< set while a sheet-cut file is chosen; cleared by every press in the view
    int m_planCm = 0;
    int m_skip = 0;
    double m_scaleNumber = 1.0;
    int m_result = 0;
    bool m_ready = false;
    /// The field whose focus set the click state.
    unsigned m_focusId = 0;
};
