#pragma once
// KxQueryPictures: the pictures of QueryBox, bitmaps 1050 to 1115 in steps of 5, each in three sizes
// under consecutive ids (n: 34 x 34 pixels, up to 120 dpi; n + 1: 51 x 51, up to 144 dpi; n + 2: 68 x 68
// above). They are simple drawings made here on a white background; white is the transparent colour
// when the box draws them.
//
//   1050 speech bubble with i   1055 i on a square     1060 green arrow      1065 road-works sign
//   1070 light bulb             1075 bubble with ?     1080 small yellow ?   1085 yellow warning triangle
//   1090 red-bordered triangle  1095 red lightning     1100 yellow triangle (second form)
//   1105 red stop sign          1110 red circle with a white cross           1115 red no-entry sign

#include <QImage>
#include <QString>

namespace kxw
{
class ResourceRegistry;
}

class KxQueryPictures
{
public:
    static constexpr unsigned kFirst = 1050;
    static constexpr unsigned kLast = 1115;

    /// True for 1050..1117 whose base (the id less its size step) is a picture number.
    static bool IsPicture(unsigned id);
    /// Edge length in pixels of bitmap `id`: 34, 51 or 68; 0 when it is no picture.
    static int SizeOf(unsigned id);
    /// Draws bitmap `id` (null image when it is no picture).
    static QImage Draw(unsigned id);
    /// Registers all 42 bitmaps (QImage values of ResourceType::Bitmap) for `module`.
    static void Register(kxw::ResourceRegistry& registry, const QString& module);
};
