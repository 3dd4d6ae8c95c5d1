#pragma once
// KxPolySelDialog: the hidden click task that selects the elements of the current sheet inside a clicked polygon
// ("&Im Polygon", window mode) or those inside or crossing it ("&Polygon kreuzend", crossing mode). Each click adds a
// corner; a click within the catch radius of the last corner is ignored, one that would make the outline cross or
// touch itself beeps and is ignored; a click near the start (with three corners or more) or Enter closes the polygon
// and selects (KxDrawSheet::SelectElements, added or removed by the drawing data's select mode). The outline is
// previewed with a dotted rubber line to the cursor. KxLineCrossDialog is the crossing line on the same clicks.
//
// While it runs the view's object pick is off and locked; the destructor gives both back.
//
// Settings section "PolySelDialog" (read only: "PLANCOR").
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"
#include "selection/KxSelOutline.h"

class KxPolySelDialog : public KxDrawDialog
{
public:
    /// The hidden click template shared by the click selections, and the help id.
    static constexpr unsigned kTemplateId = 11900;
    static constexpr unsigned kHelpId = 11300;
    /// Commands of the polygon in window and in crossing mode.
    static constexpr unsigned kWindowTaskId = 33090;
    static constexpr unsigned kCrossingTaskId = 33012;
    /// Prompts: "Bitte klicken Sie auf den Startpunkt", "Schließen auf Anfangspunkt / ENTER".
    static constexpr unsigned kStartPrompt = 11302;
    static constexpr unsigned kClosePrompt = 11304;

    /// The polygon task (crossing 0 window, 1 crossing) on the sheet shown by `view`; the window is made hidden.
    KxPolySelDialog(kxw::Wnd* view, KxDrawSheet* sheet, int crossing);
    ~KxPolySelDialog() override;

    bool OnInitDialog() override;
    /// Enter: closes the outline and selects (nothing with fewer than three corners).
    void OnOK() override;
    /// Flags 0 cursor moved, 1 left button down, 2 left button up, 3 right button (consumed).
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    /// The outline with its line type and, while the cursor moves, a dotted rubber line to it.
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;

    int IsCrossing() const { return m_bCrossing; }
    const KxSelOutline& GetOutline() const { return m_outline; }
    int HasRubberLine() const { return m_bRubberLine; }

protected:
    /// For KxLineCrossDialog: the settings section and the line mode (line type 4, no closing on the start).
    KxPolySelDialog(kxw::Wnd* view, KxDrawSheet* sheet, int crossing, const QString& section, int lineMode);
    /// Selects with the outline on the task's sheet, ends the task and reports its end.
    void SelectAndEnd(int crossing);
    /// The first-click prompt of the kind (polygon: close on the start, line: end with Enter).
    virtual unsigned FirstClickPrompt() const { return kClosePrompt; }

    KxSelOutline m_outline;
    int m_bCrossing = 0;
    int m_bLineMode = 0;
    int m_bRubberLine = 0;

private:
    void Construct(kxw::Wnd* view, KxDrawSheet* sheet, const QString& section);
    void OnLeftButton(double x, double y, double tolerance);
};
