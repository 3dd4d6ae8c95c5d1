#pragma once
// KxEditObsImages: the pictures of the observation editor's tree, one per observation kind 1 to 9 (control
// coordinate, slope distance, horizontal distance, direction, bearing, levelled and other height difference, zenith
// angle, GNSS baseline) in two rows of one strip: picture kind - 1 the normal one, kind + 8 the one of the current
// entry. Drawn in code as bitmaps 27850, 27851 and 27852 for 16, 24 and 32 pixels; the tree takes the one of the
// running program's resolution, white left out.
//
// UI thread only.

#include <QImage>
#include <QString>

namespace kxw
{
class ResourceRegistry;
class TreeCtrl;
} // namespace kxw

class KxEditObsImages
{
public:
    static constexpr unsigned kBitmap = 27850;
    static constexpr int kKinds = 9;

    /// The normal picture of the entries of a kind (1 to 9).
    static int Normal(int kind) { return kind - 1; }
    /// The picture of the current entry of a kind.
    static int Selected(int kind) { return kind + kKinds - 1; }

    /// The strip of the 18 pictures of width x height pixels side by side on white.
    static QImage Strip(int width, int height);
    /// Registers the three sizes of the strip.
    static void Register(kxw::ResourceRegistry& r, const QString& module);
    /// Gives the tree the pictures for the running program's resolution.
    static void Install(kxw::TreeCtrl& tree);
};
