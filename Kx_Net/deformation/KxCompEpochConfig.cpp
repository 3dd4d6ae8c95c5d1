/*
 * Converts the settings of an epoch comparison to KEY=value lines and back. BuildLines produces
 * the lines and Write puts them below a three-line head; ReadFile collects a file's lines and
 * hands them to ReadLines, which fills the optional fields it has keys for. ReadLines also keeps
 * the lines that have a value, in file order, and Changed compares by position while skipping
 * empty values, so the order in BuildLines matters.
 */
#include "deformation/KxCompEpochConfig.h"

#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"

#include <functional>
#include <map>

namespace kxcompepochconfig
{
constexpr unsigned kCreator = 29317;
// The position is the parameter's index in Values::parameters and Read::overrides, so a key may
// not move on its own.
const char* const kParameterKeys[KxCompEpochConfig::kParameterCount] = {
    "CE_SCALE",   "CE_VSCALE",   "CE_SSIZE",   "CE_NSIZE", "CE_VSIZE", "CE_VUNIT", "CE_VFRMALL", "CE_VFRMSINGLE",
    "CE_VMINVEC", "CE_VMINTEXT", "CE_PTSCALE", "CE_LOG",   "CE_TFRM",  "CE_DECI",  "CE_PTMINVAL"};
// The order must match the values array in BuildLines; Read::window uses the same index.
const char* const kWindowKeys[6] = {"ALEFT", "ARIGHT", "STAT", "DIFF", "CSLEFT", "CSRIGHT"};

QString Rule()
{
    // The rule has no "=", so ReadLines drops it when the file is read back.
    return u'!' + QString(85, u'-');
}

QString LeftTrimmed(const QString& text)
{
    // Blanks at the end of the text stay.
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    return text.mid(at);
}

QString Joined(const std::vector<int>& numbers)
{
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return parts.join(u'|');
}

std::vector<int> Numbers(const QString& value)
{
    std::vector<int> numbers;
    // Empty parts are skipped: "1||3" gives 1 and 3, and an empty value gives an empty list.
    for (const QString& part : value.split(u'|', Qt::SkipEmptyParts))
        numbers.push_back(static_cast<int>(GetInt(part)));
    return numbers;
}

/// The key and the value of a line: the text before the first "=" and the rest after it.
std::pair<QString, QString> Split(const QString& line)
{
    // Splitting at the first "=" lets a value contain more of them: "AXIS=A=B" gives the key AXIS
    // and the value "A=B". A line without "=" is all key.
    const qsizetype at = line.indexOf(u'=');
    if (at < 0) return {line, QString()};
    return {line.left(at), line.mid(at + 1)};
}

/// The value of a line, or an empty text.
QString ValueOf(const QString& line)
{
    return Split(line).second;
}
} // namespace kxcompepochconfig

KXW_REGISTER_RESOURCES(KxCompEpochConfig)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxcompepochconfig::kCreator,
                QStringLiteral("! The following data was created by %s on %s at %s."));
}

QString KxCompEpochConfig::ParameterKey(int index)
{
    return index >= 0 && index < kParameterCount ? QString::fromLatin1(kxcompepochconfig::kParameterKeys[index])
                                                 : QString();
}

QStringList KxCompEpochConfig::BuildLines(const Values& v)
{
    using namespace kxcompepochconfig;
    QStringList lines;
    lines << QStringLiteral("VALID=%1").arg(v.comparison) << QStringLiteral("VDIMEN=%1").arg(v.dimension)
          << QStringLiteral("VUNIT1=%1").arg(v.lengthUnit) << QStringLiteral("VUNIT2=%1").arg(v.timeUnit)
          << QStringLiteral("COSY=%1").arg(v.system);
    if (v.window) {
        const Window& w = *v.window;
        lines << QStringLiteral("AXIS=") + w.axis;
        const double values[6] = {w.left, w.right, w.station, w.difference, w.crossLeft, w.crossRight};
        // One decimal is stored, so 12.34 is written as 12.3 and Changed cannot see differences
        // lost in that rounding.
        for (int k = 0; k < 6; ++k)
            lines << QString::fromLatin1(kWindowKeys[k]) + u'=' + QString::number(values[k], 'f', 1);
    }
    QStringList names;
    for (const QString& name : v.points)
        names << LeftTrimmed(name);
    lines << QStringLiteral("POINTSEL=") + names.join(u'|');
    lines << QStringLiteral("ALLOWGAP=%1").arg(v.allowGap);
    lines << QStringLiteral("FNSEL=") + Joined(v.diagrams);
    // The name height is left out here and in the table of ReadLines, so it is neither stored nor
    // restored by its key.
    for (int k = 0; k < kParameterCount; ++k)
        if (k != kNameHeight) lines << ParameterKey(k) + u'=' + v.parameters[static_cast<std::size_t>(k)];
    return lines;
}

QString KxCompEpochConfig::CreatorLine(const QString& program, const QString& date, const QString& time)
{
    return kxw::Format(kxw::LoadString(kxcompepochconfig::kCreator), program, date, time);
}

int KxCompEpochConfig::Write(const QString& path, const QString& creatorLine, const QStringList& lines,
                             KxFeedback& feedback)
{
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, 4)) return 0;
    const QString rule = kxcompepochconfig::Rule();
    // The first failed write ends the chain, and the loop below then writes no further lines.
    int ok = file.Write(rule, 2) && file.Write(creatorLine, 2) && file.Write(rule, 2);
    for (const QString& line : lines)
        ok = ok && file.Write(line, 2);
    // Close stands first so that the file is closed even after a failed write.
    return file.Close(1) && ok;
}

std::optional<KxCompEpochConfig::Read> KxCompEpochConfig::ReadFile(const QString& path, KxFeedback& feedback)
{
    KxFile file;
    file.SetFeedback(&feedback);
    // Only a failed open gives nullopt; a file without usable lines gives a Read with unset
    // fields.
    if (!file.Open(path, 1, 13, 26)) return std::nullopt;
    QStringList lines;
    QString line;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n)
        lines << line;
    file.Close();
    return ReadLines(lines);
}

KxCompEpochConfig::Read KxCompEpochConfig::ReadLines(const QStringList& lines)
{
    using namespace kxcompepochconfig;
    Read read;
    // The setters hold references to the fields of the local read, so they may run only within
    // this function.
    const auto integer = [](std::optional<int>& field) {
        return [&field](const QString& value) { field = static_cast<int>(GetInt(value)); };
    };
    std::map<QString, std::function<void(const QString&)>> fields = {
        {QStringLiteral("VALID"), integer(read.comparison)},
        {QStringLiteral("VDIMEN"), integer(read.dimension)},
        {QStringLiteral("VUNIT1"), integer(read.lengthUnit)},
        {QStringLiteral("VUNIT2"), integer(read.timeUnit)},
        {QStringLiteral("COSY"), integer(read.system)},
        {QStringLiteral("ALLOWGAP"), integer(read.allowGap)},
        {QStringLiteral("AXIS"), [&read](const QString& value) { read.axis = value; }},
        {QStringLiteral("POINTSEL"),
         [&read](const QString& value) { read.points = value.split(u'|', Qt::SkipEmptyParts); }},
        {QStringLiteral("FNSEL"), [&read](const QString& value) { read.diagrams = Numbers(value); }},
    };
    for (std::size_t k = 0; k < 6; ++k)
        fields[QString::fromLatin1(kWindowKeys[k])] = [&read, k](const QString& value) { read.window[k] = value; };
    for (int k = 0; k < kParameterCount; ++k)
        if (k != kNameHeight)
            fields[ParameterKey(k)] = [&read, k](const QString& value) {
                read.overrides[static_cast<std::size_t>(k)] = value;
            };
    for (const QString& line : lines) {
        const auto [key, value] = Split(line);
        // A line without key or value leaves its field unset, so a caller can tell it from a
        // stored 0.
        if (key.isEmpty() || value.isEmpty()) continue;
        // Lines are kept before the lookup, so those with an unknown key stay in read.lines too.
        // Keys must match exactly, and for a repeated key the last value wins.
        read.lines << line;
        if (const auto it = fields.find(key); it != fields.end()) it->second(value);
    }
    return read;
}

bool KxCompEpochConfig::Changed(const QStringList& current, const QStringList& loaded)
{
    std::size_t at = 0;
    for (const QString& line : current) {
        // Lines without a value are passed over because ReadLines does not keep them: "POINTSEL=",
        // "ALLOWGAP=0" against a loaded "ALLOWGAP=0" counts as unchanged, with at still 0 when the
        // second line is compared.
        if (kxcompepochconfig::ValueOf(line).isEmpty()) continue;
        if (at >= static_cast<std::size_t>(loaded.size()) || loaded[static_cast<qsizetype>(at)] != line) return true;
        ++at;
    }
    return false;
}
