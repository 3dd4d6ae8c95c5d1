#pragma once
// KxRectSelDialog: the hidden click task "Im &Rechteck" that selects the elements of the current sheet in a rectangle
// of two clicked corners, axis-parallel on the screen whatever the view's rotation. Drawn from left to right it takes
// the elements whose points all lie inside (window, solid preview); drawn from right to left also those with a point
// inside or an outline crossing it (crossing, dotted preview). The second corner is a second click or the release of
// a drag longer than three catch radii. Added or removed by the drawing data's select mode (KxDrawSheet::
// SelectElements); a rectangle of no size selects nothing. The task then ends.
//
// While it runs the view's object pick is off and locked; the destructor gives both back.
//
// Settings section "RectSelDialog" (read only: "PLANCOR").
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"

#include <QPen>

class KxRectSelDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 11900;
    static constexpr unsigned kTaskId = 33098;
    static constexpr unsigned kHelpId = 11300;
    /// Prompts: "Klicken Sie den ersten Punkt des Rechtecks", "... zweiten Punkt ...".
    static constexpr unsigned kFirstPrompt = 11300;
    static constexpr unsigned kSecondPrompt = 11301;

    /// The task on the sheet shown by `view`; the window is made hidden.
    KxRectSelDialog(kxw::Wnd* view, KxDrawSheet* sheet);
    ~KxRectSelDialog() override;

    bool OnInitDialog() override;
    /// Flags 0 cursor moved, 1 left button down, 2 left button up, 3 right button (consumed).
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    /// The rubber rectangle: solid while the moving corner lies right of the first on the screen, else dotted.
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;

    int GetClickCount() const { return m_nClicks; }
    /// The view's rotation in degrees counter-clockwise (0 when the owner is no drawing window).
    double ViewRotation() const;

private:
    void Finish(double x, double y);

    int m_nClicks = 0;
};
