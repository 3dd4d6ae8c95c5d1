/*
 * Converts the lists of the view settings to editable text and back. The list parsers gather their
 * entries in local vectors and move them to the caller's only after the last entry was read, so a
 * false result leaves the caller's lists as they were. Text without entries is valid and gives an
 * empty list.
 */
#include "display/KxDtmViewTables.h"

#include <QRegularExpression>
#include <QStringList>

namespace kxdtmviewtables
{
bool ParseNumber(QString text, double& value)
{
    bool ok = false;
    // The text is taken by value because replace changes it. "1,5" gives 1.5, while "1.234,5"
    // turns into "1.234.5" and fails.
    value = text.replace(u',', u'.').toDouble(&ok);
    return ok;
}

QStringList Lines(const QString& text)
{
    QStringList lines;
    // A run of line breaks counts as one separator, so "\r\n" does not produce an empty line in
    // between.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
        if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
    return lines;
}
} // namespace kxdtmviewtables

QString KxDtmViewTables::ColorText(std::int32_t color)
{
    if (color < 0) return QStringLiteral("-");
    const auto value = static_cast<std::uint32_t>(color);
    // Red sits in the lowest byte, so the bytes are written from the low end: 0x004080 gives
    // "#804000".
    return QString::asprintf("#%02X%02X%02X", value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

bool KxDtmViewTables::ParseColor(const QString& text, std::int32_t& color)
{
    const QString trimmed = text.trimmed();
    if (trimmed == u"-") {
        color = -1;
        return true;
    }
    const QString digits = trimmed.startsWith(u'#') ? trimmed.mid(1) : trimmed;
    bool ok = false;
    const std::uint32_t rgb = digits.toUInt(&ok, 16);
    // The length is checked as well, since a short form such as "#FFF" is a valid hexadecimal
    // number. The output colour stays unchanged on failure.
    if (!ok || digits.size() != 6) return false;
    // Swaps the red and blue bytes and keeps green: "#804000" gives 0x004080. The top byte stays
    // 0, so a parsed colour is not negative and cannot be taken for "none".
    color = static_cast<std::int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
    return true;
}

QString KxDtmViewTables::LevelsText(const std::vector<double>& levels)
{
    QStringList texts;
    for (const double level : levels)
        texts.append(QString::asprintf("%.3f", level));
    return texts.join(QStringLiteral("; "));
}

bool KxDtmViewTables::ParseLevels(const QString& text, std::vector<double>& levels)
{
    std::vector<double> read;
    // The comma is no separator here because it may be a decimal sign: "1,5 2;3" gives 1.5, 2 and
    // 3. The order of the levels is not checked.
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("[\\s;]+")), Qt::SkipEmptyParts)) {
        double level = 0.0;
        if (!kxdtmviewtables::ParseNumber(part, level)) return false;
        read.push_back(level);
    }
    levels = std::move(read);
    return true;
}

QString KxDtmViewTables::GradientText(const std::vector<double>& levels, const std::vector<std::int32_t>& colors)
{
    QStringList lines;
    for (std::size_t k = 0; k < levels.size() && k < colors.size(); ++k)
        lines.append(QString::asprintf("%.3f ", levels[k]) + ColorText(colors[k]));
    return lines.join(u'\n');
}

bool KxDtmViewTables::ParseGradient(const QString& text, std::vector<double>& levels, std::vector<std::int32_t>& colors)
{
    std::vector<double> readLevels;
    std::vector<std::int32_t> readColors;
    for (const QString& line : kxdtmviewtables::Lines(text)) {
        const QStringList parts = line.split(QRegularExpression(QStringLiteral("[\\s;]+")), Qt::SkipEmptyParts);
        double level = 0.0;
        std::int32_t color = -1;
        if (parts.size() != 2 || !kxdtmviewtables::ParseNumber(parts[0], level) || !ParseColor(parts[1], color))
            return false;
        // The view keeps ascending levels, and a colour for every class above the first level.
        if (!readLevels.empty() && (level <= readLevels.back() || color < 0)) return false;
        // Checked before the entry is added: 1500 entries pass, and one more rejects the whole
        // text instead of cutting it.
        if (static_cast<int>(readLevels.size()) == KxDtmViewSettings::kMaxGradientEntries) return false;
        readLevels.push_back(level);
        readColors.push_back(color);
    }
    levels = std::move(readLevels);
    colors = std::move(readColors);
    return true;
}

QString KxDtmViewTables::SlopeClassesText(const std::vector<KxDtmSlopeClass>& classes)
{
    QStringList lines;
    for (const KxDtmSlopeClass& slope : classes)
        lines.append(slope.text + u';' + slope.description + u';' + ColorText(slope.color));
    return lines.join(u'\n');
}

bool KxDtmViewTables::ParseSlopeClasses(const QString& text, std::vector<KxDtmSlopeClass>& classes)
{
    std::vector<KxDtmSlopeClass> read;
    for (const QString& line : kxdtmviewtables::Lines(text)) {
        // Empty parts are kept, so "1:50;;#FF0000" is a class with an empty description. A further
        // ";" inside the description makes four parts and is refused.
        const QStringList parts = line.split(u';');
        KxDtmSlopeClass slope;
        if (parts.size() != 3 || parts[0].trimmed().isEmpty() || !ParseColor(parts[2], slope.color)) return false;
        slope.text = parts[0].trimmed();
        slope.description = parts[1].trimmed();
        slope.inclination = KxDtmViewSettings::GetInclination(slope.text);
        read.push_back(slope);
    }
    classes = std::move(read);
    return true;
}
