#pragma once
// KxCoorViewTips: the text of a project view's tool tip at a plan position. The sources are asked in a fixed order
// and each later one only while the text is still empty: the nearest point, alignments, profiles, polylines, 3D
// objects, the network, geodetic data (vectors) and the terrain model, to which the terrain models of the overlay
// projects add a line each ("name: tip"). Shown items only, where the source has a view item.

#include <QString>

#include <vector>

class KxCoorBase;

class KxCoorViewTips
{
public:
    /// A project shown under the view: its name and its database.
    struct Overlay
    {
        QString name;
        KxCoorBase* base = nullptr;
    };

    /// The tip text at (x, y) within the tolerance tol (m) at the detail level (KxCoorViewPick::TipLevel); trailing
    /// blanks and line ends removed, cut to 79 characters. Empty: no tip.
    static QString Compose(KxCoorBase& base, double x, double y, double tol, int level,
                           const std::vector<Overlay>& overlays);
    /// The tip of the nearest point strictly within the tolerance; empty when none.
    static QString PointTip(KxCoorBase& base, double x, double y, double tol);
    /// The tip of the terrain model at (x, y) with the overlay projects' terrain-model lines.
    static QString DtmTip(KxCoorBase& base, double x, double y, const std::vector<Overlay>& overlays);
};
