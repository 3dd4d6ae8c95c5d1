/*
 * Converts dialog units to pixels using base units taken from a font, with two process-wide
 * settings: an override of the base units and a replaceable dpi source. ForTemplate() builds the
 * template's font at the screen dpi and measures it; the mapping functions then scale through
 * MulDiv(). The override is read when an object is constructed, so existing objects keep their
 * units when it changes.
 */
#include "platform/KxDialogUnits.h"

#include "platform/KxDialogTemplate.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <cstdint>

namespace kxw
{
namespace
{
std::optional<QSize> g_override;
std::function<int()> g_dpiProvider;

/// The families of Windows dialog fonts and their metric-compatible stand-ins.
void EnsureFontAliases()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const struct
    {
        const char* family;
        const char* substitute;
    } aliases[] = {
        {"Microsoft Sans Serif", "Liberation Sans"}, {"MS Sans Serif", "Liberation Sans"},
        {"MS Shell Dlg", "Liberation Sans"},         {"MS Shell Dlg 2", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},               {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},          {"Times New Roman", "Liberation Serif"},
    };
    // A family that already has a substitution keeps it; only families without one get the alias.
    for (const auto& a : aliases)
        if (QFont::substitutes(QString::fromLatin1(a.family)).isEmpty())
            QFont::insertSubstitution(QString::fromLatin1(a.family), QString::fromLatin1(a.substitute));
}
} // namespace

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t p = std::int64_t(a) * b;
    const bool negative = (p < 0) != (c < 0);
    const std::int64_t ap = p < 0 ? -p : p;
    const std::int64_t ac = c < 0 ? -std::int64_t(c) : c;
    // Half the divisor is added to the magnitude and the sign restored afterwards, so both signs
    // round alike: 7 × 6 / 4 = 10.5 gives 11, and -7 × 6 / 4 gives -11.
    const std::int64_t q = (ap + ac / 2) / ac;
    return int(negative ? -q : q);
}

DialogUnits::DialogUnits(const QFont& font) : m_base(g_override ? *g_override : Measure(font)) {}

DialogUnits DialogUnits::ForTemplate(const DialogTemplate& tpl)
{
    // Checked first so that no font is built or measured while an override is set.
    if (g_override)
        return DialogUnits(g_override->width(), g_override->height());
    return DialogUnits(DialogFont(tpl.fontFamily, tpl.fontPoints));
}

// Width and height come from the mapped edges, so neighbouring controls still meet without gaps.
// With baseX 6, x 3 and width 3 give edges 5 and 9, a width of 4, although MapX(3) alone is 5.
QRect DialogUnits::MapDialogRect(const QRect& dlu) const
{
    const int left = MapX(dlu.x());
    const int top = MapY(dlu.y());
    const int right = MapX(dlu.x() + dlu.width());
    const int bottom = MapY(dlu.y() + dlu.height());
    return QRect(left, top, right - left, bottom - top);
}

QSize DialogUnits::MapSize(const QSize& dlu) const
{
    return QSize(MapX(dlu.width()), MapY(dlu.height()));
}

QSize DialogUnits::Measure(const QFont& font)
{
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The width covers 52 letters, so dividing by 26 gives twice the average, and (n + 1) / 2
    // halves it with rounding: 312 pixels give 12, then 6.
    return QSize((width / 26 + 1) / 2, fm.ascent() + fm.descent());
}

QFont DialogUnits::DialogFont(const QString& family, int points, int dpi)
{
    EnsureFontAliases();
    QFont font(family.isEmpty() ? QStringLiteral("Microsoft Sans Serif") : family);
    // Points of 0 or less become 8, and a dpi of 0 or less asks ScreenDpi(). 8 points at 96 dpi
    // give 768 / 72, rounded to 11 pixels. The lower bound of 1 is there because Qt requires a
    // pixel size above zero.
    font.setPixelSize(std::max(1, MulDiv(points > 0 ? points : 8, dpi > 0 ? dpi : ScreenDpi(), 72)));
    return font;
}

int DialogUnits::ScreenDpi()
{
    if (g_dpiProvider)
        return g_dpiProvider();
    if (QGuiApplication::instance())
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return qRound(screen->logicalDotsPerInchX());
    return 96;
}

void DialogUnits::SetDpiProvider(std::function<int()> provider)
{
    g_dpiProvider = std::move(provider);
}

void DialogUnits::SetOverride(std::optional<QSize> baseUnits)
{
    g_override = baseUnits;
}

std::optional<QSize> DialogUnits::Override()
{
    return g_override;
}
} // namespace kxw
