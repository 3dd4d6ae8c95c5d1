#pragma once
// kxw::DialogUnits: dialog units (DLU) to pixels, as Windows computes them for a dialog font.
//
// Base units of a font: horizontal = the average width of "A".."Z" "a".."z", i.e. the width of the 52
// letters in a row, computed as (width / 26 + 1) / 2 (GetTextExtentPoint32 of the 52 letters, Windows'
// rounding); vertical = the character cell height (tmHeight, ascent + descent). MapDialogRect maps every
// edge: x → MulDiv(x, baseX, 4), y → MulDiv(y, baseY, 8), with MulDiv rounding half away from zero. The font
// of a template is family and points; points become pixels at the screen's logical dpi: MulDiv(points,
// dpi, 72) is the character height (LOGFONT's negative lfHeight), i.e. the pixel size of the em.
//
// MS Sans Serif 8 pt at 96 dpi has base units 6 × 13; tests pin that with SetOverride(6, 13) so that their
// pixel numbers do not depend on the installed fonts.

#include <QFont>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

namespace kxw
{
struct DialogTemplate;

/// MulDiv(a, b, c): a × b / c with 64-bit intermediate, rounded half away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

class DialogUnits
{
public:
    /// Base units measured on `font` (or the override, when one is set).
    explicit DialogUnits(const QFont& font);
    /// Given base units (pixels per 4 DLU horizontally, per 8 DLU vertically).
    DialogUnits(int baseX, int baseY) : m_base(baseX, baseY) {}

    /// The units of a template's font at the screen dpi.
    static DialogUnits ForTemplate(const DialogTemplate& tpl);

    int baseX() const { return m_base.width(); }
    int baseY() const { return m_base.height(); }

    /// MapDialogRect: a DLU rectangle (x, y, width, height) to pixels, each edge mapped on its own.
    QRect MapDialogRect(const QRect& dlu) const;
    /// A DLU size (width, height) to pixels: the rectangle (0, 0, w, h) mapped.
    QSize MapSize(const QSize& dlu) const;
    int MapX(int dluX) const { return MulDiv(dluX, baseX(), 4); }
    int MapY(int dluY) const { return MulDiv(dluY, baseY(), 8); }
    /// Pixels back to DLU (rounded), for code that reads a pixel layout.
    int ToDluX(int px) const { return MulDiv(px, 4, baseX()); }
    int ToDluY(int px) const { return MulDiv(px, 8, baseY()); }

    /// Windows' measurement of base units on a font (ignores the override).
    static QSize Measure(const QFont& font);

    /// The dialog font: family through the alias table, pixel size MulDiv(points, dpi, 72).
    static QFont DialogFont(const QString& family, int points, int dpi = 0);
    /// The logical horizontal dpi of the screen used for dialog fonts (the provider, or 96 without a screen).
    static int ScreenDpi();
    /// Replaces the dpi source (ScreenInfo of the platform layer, or a test's fake); null restores Qt's.
    static void SetDpiProvider(std::function<int()> provider);

    /// Test override: every DialogUnits(font) answers these base units; nullopt measures again.
    static void SetOverride(std::optional<QSize> baseUnits);
    static std::optional<QSize> Override();

    /// Sets the override for a scope (tests: `DialogUnits::Scoped units(6, 13);`).
    class Scoped
    {
    public:
        Scoped(int baseX, int baseY) : m_previous(Override()) { SetOverride(QSize(baseX, baseY)); }
        ~Scoped() { SetOverride(m_previous); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        std::optional<QSize> m_previous;
    };

private:
    QSize m_base;
};
} // namespace kxw
