#pragma once
// kxw::ImageStrip: a horizontal strip of equal-sized pictures (check-box images, list item images)
// drawn through a kxw::DC, and the colour tests that drawing code uses to pick readable colours.
//
// Pictures are drawn pixel row by pixel row as runs of equal colour (FillSolidRect), so that every
// DC, the RecordingDC of the tests included, receives them. Modes (as the suite's bitmap drawing):
//   1  silhouette: the picture's pixels in the DC's text colour, its transparent pixels in the
//      DC's background colour;
//   2  transparent: pixels of the transparent colour leave what is below;
//   other  an opaque copy.
// Strips are registered as QImage values of ResourceType::Bitmap in the ResourceRegistry.

#include <QColor>
#include <QImage>
#include <QSize>
#include <cstdint>

namespace kxw
{
class DC;

/// The colour of a COLORREF (0x00BBGGRR, as the suite stores colours in numbers).
inline QColor ColorFromRef(std::uint32_t colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

class ImageStrip
{
public:
    ImageStrip() = default;
    explicit ImageStrip(const QImage& image) : m_image(image) {}

    /// Loads bitmap resource id; false (and an empty strip) when no module has it.
    bool Load(unsigned id);
    bool IsNull() const { return m_image.isNull(); }
    /// Size of the whole strip in pixels, (0, 0) when empty.
    QSize GetPixelSize() const { return m_image.size(); }
    const QImage& Image() const { return m_image; }

    /// Draws picture index (pictures side by side, each width pixels wide) at (x, y) in width × height
    /// pixels (a negative width or height takes the strip's own); pixels outside the strip are not drawn.
    void Draw(DC& dc, int x, int y, int width, int height, int index, int mode, const QColor& transparent) const;

    /// Red, green and blue inverted (255 - value).
    static QColor GetComplementaryColor(const QColor& color);
    /// True when the channels of a and b differ by less than tolerance in sum.
    static bool IsNearColor(const QColor& a, const QColor& b, int tolerance);
    /// color when it is not near background (75); else its complement, or black when that is near
    /// background too (25).
    static QColor GetContrast(const QColor& color, const QColor& background);

private:
    QImage m_image;
};
} // namespace kxw
