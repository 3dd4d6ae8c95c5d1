/*
 * Recolours the loaded picture by brightness and brings the file's colours back. SetColorGradient
 * works on a premultiplied copy: one pass finds the lowest and highest brightness, a second maps
 * the pixels between the two colours, and only a completed run replaces m_bitmap. The mapping
 * loses the original colours, so both a different gradient and SetOriginalColor load the file
 * again through Reload. While the passes run, m_busy makes Draw and the colour setters return at
 * once, since the feedback is called from inside the loops.
 */
#include "drawing/KxImage.h"

#include "drawing/KxImageTexts.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace
{
int ColourRed(std::uint32_t c)
{
    return static_cast<int>(c & 0xFF);
}

int ColourGreen(std::uint32_t c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}

int ColourBlue(std::uint32_t c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

/// A COLORREF of the pixel's (not premultiplied) colour.
std::uint32_t ColourOfPixel(QRgb pixel)
{
    // Brightness needs the plain colour: half-transparent white is stored as 0x80808080 and would
    // otherwise count as 128 instead of 255.
    const QRgb plain = qUnpremultiply(pixel);
    return static_cast<std::uint32_t>(qRed(plain)) | static_cast<std::uint32_t>(qGreen(plain)) << 8 |
           static_cast<std::uint32_t>(qBlue(plain)) << 16;
}

/// Keeps the gradient's feedback informed while it runs and tells when the user stopped it.
class KxImageGradientPane
{
public:
    // The step is 2 % of the pixels (200 for 10,000) and at least 1, so that the modulo in Advance
    // cannot divide by zero on tiny pictures.
    KxImageGradientPane(KxFeedback& feedback, bool shown, double pixels)
        : m_feedback(feedback), m_shown(shown),
          m_step(std::max<std::int64_t>(1, static_cast<std::int64_t>(0.02 * pixels))), m_all(pixels)
    {}
    /// After each pixel of a pass (pass 0 or 1); false when stopped.
    bool Advance(int pass, std::int64_t done)
    {
        // A pane that is not shown never asks the feedback, so such a run cannot be cancelled.
        if (!m_shown || done % m_step != 0) return true;
        return m_feedback.Progress(50.0 * pass + 50.0 * static_cast<double>(done) / m_all);
    }

private:
    KxFeedback& m_feedback;
    bool m_shown;
    std::int64_t m_step;
    double m_all;
};
} // namespace

// The division is done in integers, so the result is a whole number from 0 to 255: pure green
// gives 255*587/1000 = 149, not 149.685.
double KxImage::GetBrightness(std::uint32_t colour)
{
    return static_cast<double>((ColourRed(colour) * 299 + ColourGreen(colour) * 587 + ColourBlue(colour) * 114) / 1000);
}

std::uint32_t KxImage::InterpolateColor(std::uint32_t c0, std::uint32_t c1, double low, double high, double v)
{
    // One brightness for all pixels: the start colour (the interpolation would divide by zero).
    if (!(std::fabs(high - low) > 0.0)) return c0 & 0xFFFFFF;
    const double t = (v - low) / (high - low);
    // Truncation goes towards zero, so a channel stays on the side of its start value: from 0 to
    // 255 at t = 0.25 gives 63, from 255 to 0 gives 255 - 63 = 192.
    auto channel = [t](int a, int b) {
        const double value = a + std::trunc((b - a) * t);
        return static_cast<std::uint32_t>(std::clamp(value, 0.0, 255.0));
    };
    return channel(ColourRed(c0), ColourRed(c1)) | channel(ColourGreen(c0), ColourGreen(c1)) << 8 |
           channel(ColourBlue(c0), ColourBlue(c1)) << 16;
}

void KxImage::GetGradientOfColor(std::uint32_t colour, std::uint32_t* from, std::uint32_t* to)
{
    if (from) *from = colour;
    if (to) *to = 0xFFFFFF;
}

int KxImage::Reload(KxFeedback& feedback)
{
    const int interactive = m_interactive;
    m_interactive = 0;
    const int loaded = Load(feedback);
    m_interactive = interactive;
    return loaded;
}

bool KxImage::RecolourPixels(QImage& pixels, std::uint32_t from, std::uint32_t to, KxFeedback& feedback)
{
    const int width = pixels.width();
    const int height = pixels.height();
    KxImageGradientPane pane(feedback, HasLengthyOps() != 0, static_cast<double>(width) * height);
    // The limits start crossed, so the first pixel sets both.
    double low = 255.0;
    double high = 0.0;
    std::int64_t done = 0;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const double brightness = GetBrightness(ColourOfPixel(line[x]));
            low = std::min(low, brightness);
            high = std::max(high, brightness);
            if (!pane.Advance(0, ++done)) return false;
        }
    }
    done = 0;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = InterpolateColor(from, to, low, high, GetBrightness(ColourOfPixel(line[x])));
            // The copy is premultiplied, so the new colour has to be multiplied by the kept alpha
            // again before it is stored.
            line[x] = qPremultiply(qRgba(ColourRed(c), ColourGreen(c), ColourBlue(c), qAlpha(line[x])));
            if (!pane.Advance(1, ++done)) return false;
        }
    }
    return true;
}

void KxImage::SetColorGradient(std::uint32_t from, std::uint32_t to, KxFeedback* progress)
{
    if (m_bitmap.isNull() || m_busy) return;
    KxFeedback& feedback = progress ? *progress : KxFeedback::Silent();
    const bool pane = HasLengthyOps() != 0;
    if (pane) feedback.Progress(kxw::Format(kximage::Text(7107), QFileInfo(m_fileName).fileName()));
    if (m_recoloured) {
        if (m_gradient[0] == from && m_gradient[1] == to) return;
        // The brightness must come from the file's colours, not from those of the previous
        // gradient.
        if (!Reload(feedback)) return;
        m_recoloured = 0;
    }
    m_busy = 1;
    // A cancelled run leaves these values behind, but m_recoloured is then 0, so the comparison
    // above is not reached with them.
    m_gradient[0] = from;
    m_gradient[1] = to;
    // The gradient is built on a copy, so a cancelled run leaves the file's colours.
    QImage pixels = m_bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const bool done = !pixels.isNull() && RecolourPixels(pixels, from, to, feedback);
    if (done) {
        m_bitmap = std::move(pixels);
        m_working = QImage();
        m_recoloured = 1;
        if (pane) feedback.Progress(100.0);
    }
    if (pane) feedback.EndProgress();
    m_busy = 0;
}

void KxImage::SetOriginalColor(KxFeedback* progress)
{
    if (m_bitmap.isNull() || m_busy || !m_recoloured) return;
    KxFeedback& feedback = progress ? *progress : KxFeedback::Silent();
    const bool pane = HasLengthyOps() != 0;
    if (pane) feedback.Progress(kxw::Format(kximage::Text(7107), QFileInfo(m_fileName).fileName()));
    const int loaded = Reload(feedback);
    if (pane) feedback.EndProgress();
    if (!loaded) return;
    m_recoloured = 0;
    // The cache is 64 bits wide, so -1 equals no 32-bit colour and the next gradient is seen as
    // changed in PrepareWorking.
    m_cachedGradient[0] = -1;
    m_cachedGradient[1] = -1;
}
