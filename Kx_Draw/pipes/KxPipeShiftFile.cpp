/*
 * Turns a displacement text file into a checked table in memory and copies one epoch's column of
 * it into a pipe. Read drives the work: ReadHeader has to come first, because ReadRow splits with
 * the delimiter and sizes its values by the epochs found there. A check that fails goes through
 * Fail, whose false travels back to Read and comes out as 0 with the message kept. NearestEpoch
 * and LoadValues work later on the stored members alone, without touching the file.
 */
#include "pipes/KxPipeShiftFile.h"

#include "files/KxFile.h"
#include "pipes/KxPipeShift.h"
#include "utilities/KxStrings.h"
#include "utilities/KxTime.h"

#include <QFileInfo>
#include <cmath>

namespace kxpipeshiftfile
{
constexpr char16_t kQuote = u'"';
/// The name of a pipe not stored yet.
const QString kNewPipe = QStringLiteral("Neu");

/// Blanks and double quotes dropped at both ends.
QString Stripped(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    const auto strip = [](QChar c) { return c == u' ' || c == u'"'; };
    while (from < to && strip(text[from]))
        ++from;
    while (to > from && strip(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

/// A number with a decimal point or a decimal comma; false for anything else (also an exponent or infinity).
bool ReadNumber(const QString& field, double* value)
{
    QString text = field.trimmed();
    text.replace(u',', u'.');
    for (const QChar c : text)
        if (!c.isDigit() && c != u'.' && c != u'-' && c != u'+') return false;
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && std::isfinite(*value);
}
} // namespace kxpipeshiftfile

QChar KxPipeShiftFile::DetectDelimiter(const QString& firstLine)
{
    // The comma sits between the semicolon and the blank in the order of candidates.
    const QString candidates = QStringLiteral("|\t;, ");
    return QChar(StrDelimOf(firstLine, candidates, kxpipeshiftfile::kQuote));
}

bool KxPipeShiftFile::Fail(int line, const QString& reason)
{
    const QString file = QFileInfo(m_path).fileName();
    m_error = line > 0 ? QStringLiteral("%1, Zeile %2: %3").arg(file).arg(line).arg(reason)
                       : QStringLiteral("%1: %2").arg(file, reason);
    return false;
}

int KxPipeShiftFile::Read(const QString& path)
{
    *this = KxPipeShiftFile();
    // Set after the reset above, which empties it too; Fail takes the file name for its message
    // from here.
    m_path = path;
    KxFile file;
    if (!QFileInfo(path).isFile() || !file.Open(path, 0, 13, 26)) {
        Fail(0, QStringLiteral("Die Datei kann nicht gelesen werden."));
        return 0;
    }
    QString header;
    QString epochs;
    if (file.Read(header, 1, 0) < 0) header.clear();
    if (file.Read(epochs, 2, 0) < 0) epochs.clear();
    bool ok = ReadHeader(header, epochs);
    QString text;
    // ok is tested first, so a refused row ends the loop with its own message in place. A blank
    // line or a failed read ends the table without an error, and text behind it is not looked at.
    for (std::uint64_t line = 3; ok && file.Read(text, line, 0) >= 0 && !text.trimmed().isEmpty(); ++line)
        ok = ReadRow(text, static_cast<int>(line));
    file.Close(1);
    // The test of ok keeps the message of an earlier fault from being replaced by this one.
    if (ok && m_rows.empty()) ok = Fail(3, QStringLiteral("Die Datei enthält keine Messwerte."));
    return ok ? 1 : 0;
}

bool KxPipeShiftFile::ReadHeader(const QString& header, const QString& epochs)
{
    m_delimiter = DetectDelimiter(header);
    if (m_delimiter.isNull()) return Fail(1, QStringLiteral("Die Kopfzeile enthält kein Trennzeichen."));
    const char16_t delimiter = m_delimiter.unicode();
    // Parts count from 0 and the messages from 1: part 1 is "Feld 2", part 4 is "Feld 5".
    m_name = kxpipeshiftfile::Stripped(StrPart(header, 1, delimiter, kxpipeshiftfile::kQuote));
    m_direction = kxpipeshiftfile::Stripped(StrPart(header, 4, delimiter, kxpipeshiftfile::kQuote));
    if (m_name.isEmpty()) return Fail(1, QStringLiteral("Der Rohrname (Feld 2) fehlt."));
    if (GetComponent() == 0)
        return Fail(1, QStringLiteral("Die Messrichtung \"%1\" (Feld 5) ist weder A, B noch L.").arg(m_direction));
    // Field 0 stands above the station column, so m_epochs[k - 1] belongs to field k of a value
    // line.
    for (int k = 1;; ++k) {
        const QString epoch = kxpipeshiftfile::Stripped(StrPart(epochs, k, delimiter, kxpipeshiftfile::kQuote));
        if (epoch.isEmpty()) break;
        m_epochs.append(epoch);
    }
    if (m_epochs.isEmpty()) return Fail(2, QStringLiteral("Die Zeile der Epochen enthält keine Epoche."));
    return true;
}

bool KxPipeShiftFile::ReadRow(const QString& text, int line)
{
    const char16_t delimiter = m_delimiter.unicode();
    const QStringList fields = text.split(QChar(delimiter));
    Row row;
    if (!kxpipeshiftfile::ReadNumber(fields[0], &row.station))
        return Fail(line, QStringLiteral("Die Station \"%1\" ist keine Zahl.").arg(fields[0].trimmed()));
    // The set is sorted, so the first station not below the lower limit decides alone. Were the
    // tolerance 0.01, a 5.005 after 5.000 would search from 4.995, find 5.000 below 5.015 and be
    // refused.
    const auto near = m_stations.lower_bound(row.station - KxPipeShift::kStationTolerance);
    if (near != m_stations.end() && *near < row.station + KxPipeShift::kStationTolerance)
        return Fail(line, QStringLiteral("Die Station %1 kommt doppelt vor.").arg(fields[0].trimmed()));
    m_stations.insert(row.station);
    // With 2 epochs the fields 0 to 2 are in use; from field 3 on only blanks pass, so trailing
    // separators are accepted.
    for (qsizetype k = m_epochs.size() + 1; k < fields.size(); ++k)
        if (!fields[k].trimmed().isEmpty())
            return Fail(line, QStringLiteral("Die Zeile enthält mehr Werte als Epochen."));
    // Gives the row exactly one value per epoch, which lets LoadValues index by epoch without a
    // further test.
    row.values.assign(static_cast<std::size_t>(m_epochs.size()), 0.0);
    for (qsizetype k = 1; k <= m_epochs.size() && k < fields.size(); ++k) {
        if (fields[k].trimmed().isEmpty()) continue;
        if (!kxpipeshiftfile::ReadNumber(fields[k], &row.values[static_cast<std::size_t>(k - 1)]))
            return Fail(line, QStringLiteral("Der Wert \"%1\" der Epoche %2 ist keine Zahl.")
                                  .arg(fields[k].trimmed(), m_epochs[k - 1]));
    }
    m_rows.push_back(std::move(row));
    return true;
}

int KxPipeShiftFile::GetComponent() const
{
    if (m_direction.startsWith(u'A')) return KxPipeShift::kAcrossA;
    if (m_direction.startsWith(u'B')) return KxPipeShift::kAcrossB;
    if (m_direction.startsWith(u'L')) return KxPipeShift::kLongitudinal;
    return 0;
}

double KxPipeShiftFile::EpochDate(const QString& text)
{
    KxTime time;
    if (!time.SetTime(text, QStringLiteral("dmy"))) return 0.0;
    return time.GetTime(0);
}

int KxPipeShiftFile::NearestEpoch(double projectDate) const
{
    if (projectDate <= 0.0) return 0;
    int best = 0;
    double bestDistance = 1e300;
    for (int k = 0; k < m_epochs.size(); ++k) {
        const double date = EpochDate(m_epochs[k]);
        if (date <= 0.0) continue;
        const double distance = std::fabs(date - projectDate);
        // The strict comparison keeps the first of two equal distances: for day 100, epochs at 90
        // and 110 give index 0. If no epoch reads as a date, best stays 0.
        if (distance < bestDistance) {
            best = k;
            bestDistance = distance;
        }
    }
    return best;
}

int KxPipeShiftFile::LoadValues(KxPipeShift& pipe, int epoch) const
{
    const int component = GetComponent();
    if (epoch < 0 || epoch >= m_epochs.size() || component == 0) return 0;
    if (pipe.GetName() == kxpipeshiftfile::kNewPipe) pipe.SetName(m_name);
    pipe.SetDate(m_epochs[epoch]);
    for (const Row& row : m_rows)
        pipe.AddShift(row.station, row.values[static_cast<std::size_t>(epoch)], component);
    return 1;
}
