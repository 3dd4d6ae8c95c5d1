/*
 * Reads paper formats line by line and works out the net map size each leaves for a parameter set.
 * Load passes each line to ParseLine and keeps what it accepts; NetSize is independent of the
 * file.
 */
#include "sheet/KxOuterFormats.h"

#include "files/KxFile.h"
#include "sheet/KxFrameGeometry.h"
#include "sheet/KxFrameValues.h"

#include <QStringList>
#include <cmath>
#include <cstdint>

namespace kxouterformats
{
bool ReadLength(const QString& text, double* value)
{
    bool read = false;
    *value = text.trimmed().toDouble(&read);
    return read && std::isfinite(*value) && *value > 0.0;
}
} // namespace kxouterformats

bool KxOuterFormats::ParseLine(const QString& line, Format& format)
{
    using namespace kxouterformats;
    if (line.size() > kMaxLineLength) return false;
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'!')) return false;
    const QStringList fields = trimmed.split(u'|');
    if (fields.size() < 3 || fields[0].trimmed().isEmpty()) return false;
    // Filled locally first, so the caller's format is untouched when a length does not read.
    Format read{fields[0].trimmed(), 0.0, 0.0};
    if (!ReadLength(fields[1], &read.width) || !ReadLength(fields[2], &read.height)) return false;
    format = read;
    return true;
}

std::vector<KxOuterFormats::Format> KxOuterFormats::Load(const QString& path)
{
    std::vector<Format> formats;
    KxFile file;
    if (path.isEmpty() || !file.Open(path, 0, 13, 26)) return formats;
    QString line;
    // Line numbers start at 1; rejected lines do not count towards kMaxFormats.
    for (std::uint64_t number = 1; formats.size() < kMaxFormats && file.Read(line, number, 0) >= 0; ++number) {
        Format format;
        if (ParseLine(line, format)) formats.push_back(format);
    }
    file.Close(1);
    return formats;
}

bool KxOuterFormats::NetSize(const Format& format, const KxParams& params, double* width, double* height)
{
    using kxframevalues::R;
    *width = format.width - R(params, 1) - R(params, 2);
    *height = format.height - R(params, 5) - R(params, 6);
    if (KxFrameGeometry::HasGridMargin(params)) {
        *width -= R(params, 28) + R(params, 29);
        *height -= R(params, 26) + R(params, 27);
    }
    // Both sizes are written even when the result is false; zero still counts as fitting.
    return *width >= 0.0 && *height >= 0.0;
}
