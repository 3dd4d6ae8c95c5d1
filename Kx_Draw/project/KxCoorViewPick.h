#pragma once
// KxCoorViewPick: the arithmetic of picking in a project view without a window: the plan tolerance of the hit
// distance, the snap radius, the detail level of tool tips, the cut of tip texts and the safety rule for
// hyperlinks taken from point or line attributes.

#include <QString>

class KxCoorViewPick
{
public:
    /// The snapped kind of a project point (the sheet's snap kinds start at 2).
    static constexpr int kSnapProjectPoint = 1;
    /// The longest tool tip text.
    static constexpr int kTipMaxLength = 79;

    /// The plan distance (m) of the hit tolerance (device pixels) at pixelX pixels per metre; 0 without a scale.
    static double Tolerance(int hitTolerance, double pixelX);
    /// The snap search radius: five times the tolerance.
    static double SnapRadius(double tolerance) { return 5.0 * tolerance; }
    /// The detail level of tip texts: 0 below 0.1 pixels per metre, 1 below 1, 2 below 10, else 3.
    static int TipLevel(double pixelX);
    /// Trailing blanks and line ends removed, then cut to kTipMaxLength characters.
    static QString CutTipText(const QString& text);
    /// The link completed for opening: "mailto:", "http" and "www." links unchanged, a relative path joined to the
    /// folder ("\" taken as a separator).
    static QString CompleteLink(const QString& link, const QString& folder);
    /// 1 when the link names a local file that must not be opened: a desktop launcher or an executable file.
    static int IsRefusedLink(const QString& link);
};
