#pragma once
// KxStaffPicture: the sketch of a levelling staff in the staves dialogs, drawn in place of a hidden static: a scale
// of alternating blocks (black for the left or only scale, red for the right one beside it) and, in the division
// dialog, a red triangle beside the staff that points at the height of the current mark. Pixel sizes are given at
// 96 dots per inch and scaled to the screen.
//
// UI thread only.

#include "platform/KxCtrl.h"

#include <QRect>
#include <optional>

class KxStaffPicture : public kxw::Ctrl
{
public:
    KxStaffPicture();
    ~KxStaffPicture() override;

    /// One or two scales.
    void SetScales(int scales);
    int GetScales() const { return m_scales; }
    /// Shows the marker at `mark` of the range bottom .. top (reading units).
    void SetMarker(double mark, double bottom, double top);
    /// The marker's height, when one is shown (widget pixels, the tip's y).
    std::optional<int> GetMarkerY() const;

    /// The marker area of a picture: its rectangle 4 pixels higher at the top and the bottom, 20 pixels to the right.
    static QRect MarkerArea(const QRect& picture, double scale);
    /// The tip's y: the area's bottom less the mark's share of the picture height (less 2 pixels) and 5 pixels,
    /// kept 4 pixels inside the area; a range below 5e-4 counts as 1.
    static int MarkerY(const QRect& area, int pictureHeight, double mark, double bottom, double top, double scale);
    /// Shows `one` (the one-scale picture) or `two` (the two-scale picture) as the scales ask, the other hidden.
    static void ShowFor(int scales, KxStaffPicture& one, KxStaffPicture& two);
    /// Pixels per pixel at 96 dots per inch for the widget's screen.
    double Scale() const;

protected:
    QWidget* CreateWidget() override;

private:
    friend class KxStaffPictureWidget;
    void Paint(QWidget& widget) const;

    int m_scales = 1;
    bool m_marker = false;
    double m_mark = 0, m_bottom = 0, m_top = 4.0;
};
