// KxDrawFont: device fonts. PrepareDC makes and caches the QFont of a device-font slot in the device
// context; GetTTFFile finds the file of a TrueType face through fontconfig.
//
// The font's direction is the device context's text escapement (tenths of a degree, as a GDI font's
// escapement); the cache is kept while height, angle and face stay within 0.01 pixels, 0.2 degrees and
// equality.

#include "objects/KxDrawFont.h"

#include "drawing/KxDrawDesc.h"
#include "platform/KxDC.h"
#include "platform/KxTrace.h"
#include "utilities/KxNumbers.h"

#include <QFontDatabase>
#include <QStringList>

#include <cmath>
#include <fontconfig/fontconfig.h>
#include <limits>

namespace
{
constexpr double kDrawFontHeightFactor = 1.38;
constexpr double kDrawFontMinHeight = 3.5;

/// The values of a string property of a fontconfig pattern, in order.
QStringList DrawFontStrings(FcPattern* pattern, const char* object)
{
    QStringList values;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i)
        values << QString::fromUtf8(reinterpret_cast<const char*>(value));
    return values;
}

/// A pattern asking for the family, with the configuration's substitutions applied (the family list then
/// holds the family, its aliases and the generic fallbacks). The caller destroys it.
FcPattern* DrawFontFamilyPattern(const QString& family)
{
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

/// The families that fontconfig offers for the face itself: the face and its aliases (metric stand-ins
/// such as "Liberation Sans" for "Arial"), without the fallbacks that any unknown name gets.
QStringList DrawFontFaceFamilies(const QString& face, FcPattern* pattern)
{
    FcPattern* probe = DrawFontFamilyPattern(QStringLiteral("Kx Draw Font No Such Face"));
    const QStringList fallbacks = DrawFontStrings(probe, FC_FAMILY);
    FcPatternDestroy(probe);
    QStringList families{face};
    for (const QString& family : DrawFontStrings(pattern, FC_FAMILY))
        if (!fallbacks.contains(family, Qt::CaseInsensitive)) families << family;
    return families;
}

bool DrawFontIsFaceOf(FcPattern* font, const QStringList& families)
{
    for (const QString& family : DrawFontStrings(font, FC_FAMILY))
        if (families.contains(family, Qt::CaseInsensitive)) return true;
    return false;
}

/// The full name and file of the installed TrueType font that answers the face; false when none does.
bool DrawFontFindTrueType(const QString& face, QString* fullName, QString* file)
{
    if (face.trimmed().isEmpty() || !FcInit()) return false;
    FcPattern* pattern = DrawFontFamilyPattern(face);
    const QStringList families = DrawFontFaceFamilies(face, pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!font) return false;
    bool found = false;
    if (DrawFontIsFaceOf(font, families) && DrawFontStrings(font, FC_FONTFORMAT).contains(QStringLiteral("TrueType"))) {
        const QStringList names = DrawFontStrings(font, FC_FULLNAME);
        const QStringList familyNames = DrawFontStrings(font, FC_FAMILY);
        *fullName = !names.isEmpty() ? names.first() : familyNames.value(0);
        *file = DrawFontStrings(font, FC_FILE).value(0);
        found = !fullName->isEmpty();
    }
    FcPatternDestroy(font);
    return found;
}
} // namespace

int KxDrawFont::PrepareDC(const tagDRAWDESC* e, double scale, double angle)
{
    if (!e || e->nType != kDrawText) return 0;
    unsigned slot = KxDrawDesc::FontCode(e) % 10;
    if (slot > 9) slot = 0;
    const double* d = KxDrawDesc::Slots(e);
    const double h = d[KxDrawDesc::kTextHeight] * kDrawFontHeightFactor * scale;
    if (!(h > kDrawFontMinHeight)) return 0;
    const Slot& s = m_slots[slot];
    if (s.type != 0) {
        SetFontType(static_cast<int>(slot));
        SetStyle(d[KxDrawDesc::kTextWidth], d[KxDrawDesc::kTextSlant]);
        return 2;
    }
    // A device font needs a device context to be selected into.
    if (!m_pDC) return 0;
    const double a = angle + d[KxDrawDesc::kTextAngle];
    if (m_bFontSelected && std::abs(h - m_dFontHeight) <= 0.01 && std::abs(a - m_dFontAngle) <= 0.2 &&
        m_fontFace == s.face)
        return 1;
    // Heights or angles no font can have count as a failed creation.
    if (!(h + 0.5 < std::numeric_limits<int>::max()) || !std::isfinite(a) || std::abs(a) * 10 >= 1e9) return 0;
    QFont font(s.face);
    font.setPixelSize(static_cast<int>(h + 0.5));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStyleHint(QFont::SansSerif, m_pDC->IsPrinting() ? QFont::PreferQuality : QFont::PreferDefault);
    ResetDCW();
    m_pDC->SelectFont(font);
    m_pDC->SetTextEscapement(static_cast<int>(a * 10));
    m_font = font;
    m_bFontSelected = true;
    m_dFontHeight = h;
    m_dFontAngle = a;
    m_fontFace = s.face;
    return 1;
}

void KxDrawFont::SetDC(kxw::DC* dc)
{
    ResetDCW();
    m_pDC = dc;
}

void KxDrawFont::ResetDCW()
{
    if (m_bFontSelected && m_pDC) {
        m_pDC->SelectFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        m_pDC->SetTextEscapement(0);
    }
    m_bFontSelected = false;
    m_dFontHeight = kxUnset;
    m_dFontAngle = kxUnset;
}

bool KxDrawFont::GetSelectedFont(QFont* font, double* height, double* angle) const
{
    if (!m_bFontSelected) return false;
    if (font) *font = m_font;
    if (height) *height = m_dFontHeight;
    if (angle) *angle = m_dFontAngle;
    return true;
}

int KxDrawFont::GetTTFFile(const QString& face, QString* file)
{
    QString longName, path;
    DrawFontFindTrueType(face, &longName, &path);
    kxw::Trace(QStringLiteral("KxDrawFont.GetTTFFile(): Shortname = %s ; LongName = %s"), face, longName);
    if (longName.isEmpty()) return 0;
    if (path.isEmpty()) {
        kxw::Trace(QStringLiteral("DrawFont.SearchTTFFile: Font %s not found"), longName);
        path = longName;
    } else {
        kxw::Trace(QStringLiteral("DrawFont.SearchTTFFile: ORTELA Font=%s RegFont=%s"), longName, path);
    }
    if (file) *file = path;
    return 1;
}
