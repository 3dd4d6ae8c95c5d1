/*
 * Reads and writes the two colour-scheme formats line by line. ReadLines and WriteFile handle the
 * file and call back for the content, so the four readers and writers hold just the rules of their
 * format. In both directions a callback that answers false ends the work: a reader's marks the
 * scheme as cut, a writer's makes the file be discarded. LoadElevations and LoadSlopes add the
 * messages to the user on top of the silent readers.
 */
#include "display/KxColorScheme.h"

#include "files/KxFile.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace kxcolorscheme
{
const char16_t* const kElevationHeader =
    u"! Individuelles Farbschema für Höhenstufen\r\n"
    u"! Gespeichert auf Datei %s\r\n"
    u"! Eine Zeile setzt sich zusammen aus Höhe|RGB-Farbwert. Die erste Zeile enthält \r\n"
    u"! den Beginn des Höhenbereichs und eine Farbangabe -1. Die letzte Zeile als höchste \r\n"
    u"! Stufe enthält keine Höhenangabe. Die Höhenangaben müssen aufsteigend sortiert sein.\r\n"
    u"!-------------------------------------------------------------------------------------";
const char16_t* const kSlopeHeader =
    u"! Individuelles Farbschema für Neigungsklassen\r\n"
    u"! Gespeichert auf Datei %s\r\n"
    u"! Eine Zeile setzt sich zusammmen aus Neigung|Beschreibung|RGB-Farbwert.\r\n"
    u"!-------------------------------------------------------------------------------------";
const char16_t* const kIrregular =
    u"Die geladene Datei entspricht nicht den Vorgaben!\nPer Definition weist die erste Zeile eine Farbe -1 auf und "
    u"die Höhenwerte sind aufsteigend sortiert. Zudem dürfen nicht mehr als %Id Höhenstufen enthalten sein.\n\n"
    u"Bitte beachten Sie, dass die Zuordnung der Farben fehlerhaft sein kann.";
const char16_t* const kRangeDiffers =
    u"Die Höhenbereiche des geladenen Farbschemas und des DGMs sind nicht identisch!\n\nFarbschema:  %.3f m ... %.3f "
    u"m\nDGM: %.3f m ... %.3f m\n\nSoll der Höhenbereich des Farbschemas an das DGM angepasst werden?|&Anpassen|&"
    u"Nicht Anpassen|&Abbrechen";
const char16_t* const kSlopeNotWritable =
    u"Die Neigungsklassen können nicht in der Datei %s gespeichert werden: Klasse %d enthält einen Zeilenumbruch "
    u"oder beginnt mit \"!\" und würde so nicht wieder gelesen.\nDie Datei bleibt unverändert.";
const char16_t* const kSlopesCut = u"Die Datei %s enthält mehr als %d Neigungsklassen oder Zeilen mit mehr als %d "
                                   u"Zeichen.\nEs wurden nur die Klassen davor geladen.";

/// Calls take(line) for every line of the file up to the first one longer than the bound; false when the file
/// cannot be opened. cut: a line was too long, or take answered false (no more wanted).
bool ReadLines(const QString& path, bool& cut, const std::function<bool(const QString&)>& take)
{
    KxFile file;
    if (!file.Open(path, 0)) return false;
    // Larger than the longest line accepted, so that a length above the bound can still turn up
    // and be recognised below.
    std::array<char16_t, KxColorScheme::kMaxLineLength + 2> buffer{};
    for (std::uint64_t number = 1;; ++number) {
        const std::int64_t length = file.Read(buffer.data(), buffer.size(), number, 0);
        // A negative length is the normal end of reading and does not count as cut.
        if (length < 0) break;
        // The length is tested first, so an overlong line never reaches take, not even shortened.
        if (length > KxColorScheme::kMaxLineLength || !take(QString::fromUtf16(buffer.data(), length))) {
            cut = true;
            break;
        }
    }
    file.Close(1);
    return true;
}

/// Opens the file for writing with the standard comment block and the header, runs write and closes; false when
/// any step failed (the old file then stays).
bool WriteFile(const QString& path, const char16_t* header, KxFeedback& feedback,
               const std::function<bool(KxStdFile&)>& write)
{
    KxStdFile file;
    file.SetType(-1);
    file.SetFeedback(&feedback);
    if (!file.Open(path, 4)) return false;
    bool ok = file.SetComment(QString(), 1, 1) != 0;
    // The path replaces the %s before the split, and each header line is then written on its own.
    // The header texts end without a line break, so the split leaves no empty line at the end.
    const QStringList lines = kxw::Format(QString::fromUtf16(header), path).split(QStringLiteral("\r\n"));
    for (const QString& line : lines) {
        // The qualified name calls KxFile's Write directly, whatever KxStdFile declares under that
        // name. After the first failure the remaining lines are skipped.
        if (ok) ok = file.KxFile::Write(line, 2) != 0;
    }
    if (ok) ok = write(file);
    // Close runs after a failure as well, then with kDiscard so that the old file stays. Its own
    // result counts too: complete writing followed by a failed close is still a failure.
    const int closed = file.Close(ok ? 0 : KxFile::kDiscard);
    return ok && closed != 0;
}

bool WriteLine(KxStdFile& file, const QString& line)
{
    return file.KxFile::Write(line, 2) != 0;
}

/// Whether the class reads back as written: the file's lines end with CR LF, so a CR in a text would end its
/// line, and a line beginning with "!" is a comment.
bool ReadsBackAsWritten(const KxDtmSlopeClass& slope)
{
    return !slope.text.contains(u'\r') && !slope.description.contains(u'\r') && !slope.text.startsWith(u'!');
}
} // namespace kxcolorscheme

bool KxColorScheme::ReadElevations(const QString& path, Elevations& scheme)
{
    // Clears what an earlier read left in the caller's object, so levels and flags describe this
    // file alone.
    scheme = Elevations();
    const bool opened = kxcolorscheme::ReadLines(path, scheme.cut, [&scheme](const QString& line) {
        // Answering true without storing anything skips the line, so comments do not use up the
        // entry limit.
        if (line.isEmpty() || line.front() == u'!' || line.front() == u'|') return true;
        // Tested before storing: a file with exactly 1500 levels is read whole and not marked as
        // cut, the 1501st level sets the mark.
        if (scheme.levels.size() >= static_cast<std::size_t>(kMaxEntries)) return false;
        const QStringList fields = line.split(u'|');
        const double level = GetDouble(fields[0]);
        const auto color = static_cast<std::int32_t>(fields.size() > 1 ? GetInt(fields[1]) : 0);
        // The first level is judged by its colour, later ones by their order; equal levels pass.
        // With 10, 20, 15 the 15 sets the flag but is stored all the same.
        if (scheme.levels.empty() ? color != -1 : level < scheme.levels.back()) scheme.irregular = true;
        scheme.levels.push_back(level);
        scheme.colors.push_back(color);
        return true;
    });
    return opened && !scheme.levels.empty();
}

bool KxColorScheme::WriteElevations(const QString& path, const std::vector<double>& levels,
                                    const std::vector<std::int32_t>& colors, KxFeedback& feedback)
{
    const std::size_t count = std::min(levels.size(), colors.size());
    return kxcolorscheme::WriteFile(path, kxcolorscheme::kElevationHeader, feedback, [&](KxStdFile& file) {
        // Leaves out the top entry. Written as i + 1 < count because count - 1 would wrap around
        // for empty lists.
        for (std::size_t i = 0; i + 1 < count; ++i) {
            // The first line carries -1 whatever colour the list holds there, since the reader
            // takes another value as irregular.
            const int color = i == 0 ? -1 : colors[i];
            if (!kxcolorscheme::WriteLine(file, kxw::Format(QStringLiteral("%.5f|%d"), levels[i], color)))
                return false;
        }
        return true;
    });
}

bool KxColorScheme::LoadElevations(const QString& path, double min, double max, std::vector<double>& levels,
                                   std::vector<std::int32_t>& colors, KxFeedback& feedback)
{
    using namespace kxcolorscheme;
    // Read into a local scheme, so the caller's lists are untouched on every path that returns
    // false.
    Elevations scheme;
    if (!ReadElevations(path, scheme)) return false;
    if (scheme.irregular || scheme.cut)
        feedback.Ask(QStringLiteral("DtmView"), 0, 1050, 0, QString::fromUtf16(kIrregular), kMaxEntries);
    const double first = scheme.levels.front();
    const double last = scheme.levels.back();
    const double range = max - min;
    // Both ends are measured against the model's range. For a model from 100 to 200 a scheme from
    // 100 to 204 is off by 0.04 and leads to the question, one from 102 to 198 by 0.02 and does
    // not. Without a positive range there is nothing to divide by and the question is skipped.
    if (range > 0.0 && (std::fabs(min - first) / range > 0.03 || std::fabs(max - last) / range > 0.03)) {
        const std::int64_t answer = feedback.Ask(QStringLiteral("DtmView"), 0, 1080, 0,
                                                 QString::fromUtf16(kRangeDiffers), first, last, min, max);
        // Answer 1 goes on to the mapping, -2 takes the levels as they are, and any other answer
        // loads nothing.
        if (answer != 1 && answer != -2) return false;
        if (answer == 1 && last != first) {
            // Linear mapping of first to min and last to max: with a scheme from 0 to 50 and a
            // model from 100 to 200, level 25 becomes 100 / 50 * 25 + 100 = 150. first and last
            // are copies, so overwriting the levels does not disturb them. A scheme whose ends are
            // equal has no scale and stays unmapped.
            for (double& level : scheme.levels) level = range / (last - first) * (level - first) + min;
        }
    }
    levels = std::move(scheme.levels);
    colors = std::move(scheme.colors);
    return true;
}

bool KxColorScheme::ReadSlopes(const QString& path, std::vector<KxDtmSlopeClass>& classes, bool* cut)
{
    std::vector<KxDtmSlopeClass> read;
    bool stopped = false;
    const bool opened = kxcolorscheme::ReadLines(path, stopped, [&read](const QString& line) {
        if (line.isEmpty() || line.front() == u'!') return true;
        if (read.size() >= static_cast<std::size_t>(kMaxEntries)) return false;
        const QStringList fields = line.split(u'|');
        KxDtmSlopeClass slope;
        slope.text = fields[0];
        slope.inclination = KxDtmViewSettings::GetInclination(slope.text);
        // value() yields an empty string for a missing field where an index would be out of range;
        // fields[0] exists for any line.
        slope.description = fields.value(1);
        slope.color = static_cast<std::int32_t>(GetInt(fields.value(2)));
        read.push_back(slope);
        return true;
    });
    // Set before the return below, so the caller learns of an early stop even when no class was
    // read.
    if (cut) *cut = stopped;
    if (!opened || read.empty()) return false;
    classes = std::move(read);
    return true;
}

bool KxColorScheme::WriteSlopes(const QString& path, const std::vector<KxDtmSlopeClass>& classes,
                                KxFeedback& feedback)
{
    // All classes are checked before the file is opened, so a refusal cannot touch an existing
    // file. The message counts classes from 1.
    const auto unwritable = std::find_if_not(classes.begin(), classes.end(), kxcolorscheme::ReadsBackAsWritten);
    if (unwritable != classes.end()) {
        feedback.Ask(QStringLiteral("DtmView"), 0, 1085, 0, QString::fromUtf16(kxcolorscheme::kSlopeNotWritable), path,
                     static_cast<int>(unwritable - classes.begin()) + 1);
        return false;
    }
    return kxcolorscheme::WriteFile(path, kxcolorscheme::kSlopeHeader, feedback, [&classes](KxStdFile& file) {
        for (const KxDtmSlopeClass& slope : classes) {
            // The inclination itself is not written; ReadSlopes derives it again from the limit
            // text. The colour goes out as a signed number, so none stays -1.
            const QString line = slope.text + u'|' + slope.description + u'|' + QString::number(slope.color);
            if (!kxcolorscheme::WriteLine(file, line)) return false;
        }
        return true;
    });
}

bool KxColorScheme::LoadSlopes(const QString& path, std::vector<KxDtmSlopeClass>& classes, KxFeedback& feedback)
{
    bool cut = false;
    if (!ReadSlopes(path, classes, &cut)) return false;
    // By now the classes are already replaced by those read before the stop; the message only
    // informs.
    if (cut)
        feedback.Ask(QStringLiteral("DtmView"), 0, 1050, 0, QString::fromUtf16(kxcolorscheme::kSlopesCut), path,
                     kMaxEntries, kMaxLineLength);
    return true;
}
