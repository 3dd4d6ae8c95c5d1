#pragma once
// KxBitmap: a bitmap resource (a QImage registered as ResourceType::Bitmap under its id), drawn as one
// picture of a horizontal strip of equal-sized pictures: plainly, transparently or as a silhouette; and
// the colour tests used to pick readable text and marker colours.
//
// Colours are Windows colour values (uint32 0x00BBGGRR: red in the lowest byte).

#include <QColor>
#include <QImage>
#include <QSize>
#include <cstdint>

class QPainter;

class KxBitmap
{
public:
    /// Draw modes: the picture copied, a silhouette of the mask, the picture without its transparent colour.
    static constexpr unsigned kDrawCopy = 0;
    static constexpr unsigned kDrawSilhouette = 1;
    static constexpr unsigned kDrawTransparent = 2;

    /// With a nonzero id loads the bitmap resource of exactly that id; 0 holds no bitmap.
    explicit KxBitmap(unsigned id = 0);

    /// Loads the variant of the id for the screen resolution (KxServices::GetImageID); nonzero on success.
    int LoadBitmaps(unsigned id);
    /// Width and height in pixels; (0, 0) without bitmap.
    QSize GetPixelSize() const { return m_Image.size(); }
    const QImage& Image() const { return m_Image; }
    /// Holds `image` (tests and images made in code).
    void Attach(const QImage& image) { m_Image = image; }

    /// Draws picture `picture` (source x = picture * width) at (x, y). A negative width or height takes
    /// the whole bitmap. Silhouette: pixels of the transparent colour in `background`, the others in
    /// `text`; transparent: pixels of the transparent colour leave the target unchanged.
    void Draw(QPainter& target, int x, int y, int width, int height, int picture, unsigned mode,
              std::uint32_t transparent, std::uint32_t background = 0xFFFFFF, std::uint32_t text = 0) const;
    /// A new monochrome bitmap of width x height holding picture `picture`: white pixels become 1 (white),
    /// all others 0 (black). Null without bitmap.
    KxBitmap* Copy(int picture, int width, int height) const;

    static std::uint32_t CheckColor(std::uint32_t color) { return color; }
    /// Each channel replaced by 255 minus itself.
    static std::uint32_t GetComplementaryColor(std::uint32_t color);
    /// 1 when the channel differences added up are less than the tolerance.
    static int IsNearColor(std::uint32_t a, std::uint32_t b, int tolerance);
    /// The colour when not near the background (tolerance 75); else its complement unless that is near
    /// too (tolerance 25), then black.
    static std::uint32_t GetContrast(std::uint32_t color, std::uint32_t background);

    static QColor ToQColor(std::uint32_t color);

private:
    /// The mask of a picture: 1 (white) where the source has the transparent colour.
    QImage MaskOf(int picture, int width, int height, std::uint32_t transparent) const;

    QImage m_Image;
};
