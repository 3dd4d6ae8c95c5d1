#include "dxf/KxDXFfile.h"

#include <algorithm>
#include <cmath>

namespace kxdxffile
{
struct Vec
{
    double x, y, z;
};

Vec Cross(const Vec& a, const Vec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Dot(const Vec& a, const Vec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec Unit(const Vec& v)
{
    const double length = std::sqrt(Dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

/// The characters that no DXF table name may hold.
bool IsDroppedNameChar(QChar c)
{
    static const QString dropped = QStringLiteral("\"*,/:;<=>?\\`|");
    return dropped.contains(c);
}
} // namespace kxdxffile

QString KxDXFfile::ConvertName(const QString& name, const QString* defaultName, int* caret)
{
    constexpr qsizetype kMaxName = 255;
    QString kept;
    bool caretSet = false;
    for (qsizetype i = 0; i < name.size() && kept.size() < kMaxName; ++i) {
        if (kxdxffile::IsDroppedNameChar(name[i])) continue;
        kept += name[i];
        if (caret && !caretSet && *caret == i + 1) {
            *caret = static_cast<int>(kept.size());
            caretSet = true;
        }
    }
    const bool blank = std::none_of(name.begin(), name.end(), [](QChar c) { return c.unicode() > u' '; });
    if (blank) return defaultName ? *defaultName : QStringLiteral("L");
    return kept.trimmed();
}

QString KxDXFfile::MakeDxfName(const QString& name)
{
    return ConvertName(name, nullptr, nullptr);
}

QString KxDXFfile::MakeDxfNameSup(const QString& name)
{
    const QString empty;
    return ConvertName(name, &empty, nullptr);
}

QString KxDXFfile::ConvertNameToR12(const QString& name)
{
    constexpr qsizetype kMaxR12Name = 31;
    // Only up to the last character above the blank: trailing blanks give no "_".
    qsizetype end = name.size();
    while (end > 0 && name[end - 1].unicode() <= u' ')
        --end;
    QString result;
    for (qsizetype i = 0; i < end && result.size() < kMaxR12Name; ++i) {
        // Upper case letter by letter, as the format's programs make it: "ß" has no capital and is spelt "SZ".
        char16_t c = name[i].unicode();
        if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE)) c = static_cast<char16_t>(c - 32);
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'$' || c == u'-')
            result += QChar(c);
        else if (c == u' ' || c == u'_')
            result += u'_';
        else if (c == 0xC4)
            result += QStringLiteral("AE");
        else if (c == 0xD6)
            result += QStringLiteral("OE");
        else if (c == 0xDC)
            result += QStringLiteral("UE");
        else if (c == 0xDF)
            result += QStringLiteral("SZ");
    }
    result.truncate(kMaxR12Name);
    return result.isEmpty() ? QStringLiteral("L") : result;
}

QString KxDXFfile::MakeLineName(std::int64_t number)
{
    constexpr qsizetype kLineNameLength = 16;
    QString digits = QString::number(std::max<std::int64_t>(number, 0));
    if (digits.size() < 4) digits = digits.rightJustified(4, u'0');
    const QString tail = (digits.size() == 4 ? QStringLiteral("DXF-") : QStringLiteral("DXF")) + digits;
    return tail.rightJustified(std::max(kLineNameLength, tail.size()), u' ');
}

void KxDXFfile::CalcExtruTransform(double ex, double ey, double ez, double* x, double* y, double* z, int direction)
{
    using namespace kxdxffile;
    const Vec extrusion{ex, ey, ez};
    if (Dot(extrusion, extrusion) <= 0.0) return;
    const Vec n = Unit(extrusion);
    // The arbitrary-axis rule: near the world z axis the object x axis is world y × N, else world z × N.
    constexpr double kNearZ = 1.0 / 64.0;
    const Vec ax = Unit(std::fabs(n.x) < kNearZ && std::fabs(n.y) < kNearZ ? Cross({0.0, 1.0, 0.0}, n)
                                                                           : Cross({0.0, 0.0, 1.0}, n));
    const Vec ay = Unit(Cross(n, ax));
    const Vec p{*x, *y, *z};
    if (direction == 0) {
        *x = p.x * ax.x + p.y * ay.x + p.z * n.x;
        *y = p.x * ax.y + p.y * ay.y + p.z * n.y;
        *z = p.x * ax.z + p.y * ay.z + p.z * n.z;
        return;
    }
    *x = Dot(p, ax);
    *y = Dot(p, ay);
    *z = Dot(p, n);
}
