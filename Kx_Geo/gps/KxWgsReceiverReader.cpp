/*
 * Reads the point files of five receiver formats and passes each usable position to the writer as
 * earth-centred X, Y, Z. Run opens the target, lets the reader of the chosen format work through
 * the source and then closes the target. Four readers take fixed columns from text lines through
 * WgsLine, the fifth walks through XML elements. Geographic positions go through the writer's
 * GeoToXYZ first, so the writer's ellipsoid applies to them. A line without a usable position is
 * passed over, whereas a failed write ends the import through Emit.
 */
#include "gps/KxWgsReceiverReader.h"

#include "api/KxDatum.h"
#include "files/KxFile.h"
#include "gps/KxWgsPointTexts.h"
#include "gps/KxWgsPointWriter.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

namespace
{
constexpr int kWgsNameLength = KxStdFile::kNameLength;
constexpr unsigned kWgsNothingDoneText = 1004;
constexpr unsigned kWgsNothingDonePicture = 1050;

/// One fixed-width line of a text source: `Width` characters, blanks past the line's end, terminated.
template <int Width> struct WgsLine
{
    std::array<char16_t, Width + 1> text{};

    /// Reads line `line` (from 1); false after the last line.
    bool Read(KxFile& file, std::int64_t line)
    {
        std::u16string_view view;
        if (file.ReadFixed(std::uint64_t(line), Width, view) < 0) return false;
        // Blanks go in before the copy, so no characters of a longer previous line remain when the
        // object is reused.
        std::fill(text.begin(), text.end(), u' ');
        std::copy_n(view.begin(), std::min<std::size_t>(view.size(), Width), text.begin());
        text[Width] = 0;
        return true;
    }
    const char16_t* data() const { return text.data(); }
    // Columns outside the line read as blanks, so callers can look ahead or copy a name field
    // without checking the width.
    char16_t at(int column) const { return column >= 0 && column < Width ? text[column] : u' '; }
    bool StartsWith(const char16_t* prefix) const
    {
        for (int i = 0; prefix[i]; ++i) {
            if (at(i) != prefix[i]) return false;
        }
        return true;
    }
    QString Mid(int column, int length) const
    {
        // Only the length is clipped, so the column itself must lie within the line: Mid(18, 128)
        // on a line of 128 characters yields the 110 from column 18 on.
        return QString::fromUtf16(text.data() + column, std::min(length, Width - column));
    }
    double Number(int column, int length) const { return GetDouble(text.data(), column, length, 1); }
    /// The number of the field, or false for a field without any digit.
    bool NumberOf(int column, int length, double& value) const
    {
        int error = 0;
        value = GetDouble(text.data(), column, length, 1, &error);
        // Error 1 alone means a field without digits; with other error values the number is still
        // accepted.
        return error != 1;
    }
};

/// The 16 characters of the line from `column` as a name field.
template <int Width> void WgsNameFrom(const WgsLine<Width>& line, int column, char16_t name[kWgsNameLength])
{
    for (int i = 0; i < kWgsNameLength; ++i)
        name[i] = line.at(column + i);
}

// One point line held back until its information lines have been read; the line number is kept for
// the error note.
struct WgsSkiRecord
{
    int status = 0;
    char16_t name[kWgsNameLength] = {};
    double xyz[3] = {};
    std::int64_t line = 0;
};

/// The coordinate type of a point record from the columns 65 to 99: the status (7 cartesian or geographic, 4 or 3
/// read but not written, 0 none) and whether the values are geographic.
template <int Width> int WgsSkiStatus(const WgsLine<Width>& line, bool& geographic)
{
    geographic = false;
    for (int p = 65; p <= 99; ++p) {
        // The type must be two characters between blanks, at p + 1 and p + 2. The blanks keep
        // digits inside a longer number from being taken for a type.
        if (line.at(p) != u' ' || line.at(p + 3) != u' ') continue;
        int error = 0;
        const std::int64_t type = GetInt(line.data(), p + 1, 2, &error);
        if (error != 0) continue;
        switch (type) {
        case 12:
            return 7;
        case 22:
        case 25:
            geographic = true;
            return 7;
        case 27:
        case 29:
            return 4;
        case 23:
            return 3;
        // An unlisted number does not end the search; a listed type may still follow further
        // right.
        default:
            break;
        }
    }
    return 0;
}

double WgsSkiAngle(const QStringList& words, int first)
{
    const double value = GetDouble(words[first], 0, 0, 1) + GetDouble(words[first + 1], 0, 0, 1) / 60.0 +
                         GetDouble(words[first + 2], 0, 0, 1) / 3600.0;
    return value;
}

/// A valid date of the Ashtech line (month 5-6, day 8-9, two-digit year 11-12, all digits).
template <int Width> bool WgsAshtechDate(const WgsLine<Width>& line)
{
    // Besides the date, the digit pairs at 14, 17 and 20 are required, because ReadCFile builds
    // the point name from them too.
    for (int column : {5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21}) {
        if (line.at(column) < u'0' || line.at(column) > u'9') return false;
    }
    const int month = int(GetInt(line.data(), 5, 2)), day = int(GetInt(line.data(), 8, 2));
    const int year = int(GetInt(line.data(), 11, 2));
    // Two-digit years turn over at 80: 79 is read as 2079, 80 as 1980. QDate then rejects
    // impossible days such as 30 February.
    return QDate(year < 80 ? 2000 + year : 1900 + year, month, day).isValid();
}
} // namespace

KxWgsReceiverReader::KxWgsReceiverReader(KxWgsPointWriter& writer, KxObjectTypes* types)
    : m_writer(writer), m_types(types)
{}

QString KxWgsReceiverReader::FormatName(Format format)
{
    switch (format) {
    case kAshtech:
        return QStringLiteral("Ashtech C-Format");
    case kGeoGenius:
        return QStringLiteral("GeoGenius / TTC");
    case kLeicaSki:
        return QStringLiteral("Leica SKI");
    case kTrimbleDc:
        return QStringLiteral("Trimble DC");
    case kLandXml:
        return QStringLiteral("LandXML");
    }
    return QString();
}

std::int64_t KxWgsReceiverReader::GetWritten() const
{
    return m_writer.GetWritten();
}

void KxWgsReceiverReader::Note(const QString& text)
{
    m_writer.GetFeedback().Note(QString::fromLatin1(kxwgs::kModule), text);
}

// Shows the user a message and also leaves a note with a count of 0. An empty result is not
// treated as a failure: the readers calling this still return true.
void KxWgsReceiverReader::NothingDone(const QString& source)
{
    m_writer.GetFeedback().Ask(QString::fromLatin1(kxwgs::kModule), 0, kWgsNothingDonePicture, 0, kWgsNothingDoneText);
    Note(kxwgs::AtLine(source, 0, kxw::Format(kxwgs::Text(kxwgs::kNothingImported), 0, source)));
}

// The readers keep the result in their loop condition, so the first point that cannot be written
// ends the reading, with its name and source line in the note.
bool KxWgsReceiverReader::Emit(const char16_t* name, const double xyz[3], const tag_OBJINFO* info, std::int64_t line)
{
    if (m_writer.WritePoint(name, xyz, info) == 1) return true;
    Note(kxwgs::AtLine(m_source, line, kxwgs::Text(29502).arg(QString::fromUtf16(name, kWgsNameLength).trimmed())));
    return false;
}

bool KxWgsReceiverReader::Run(Format format, const QString& source, const QString& target, int openMode)
{
    m_source = source;
    if (!m_writer.Open(target, source, openMode)) return false;
    bool done = false;
    switch (format) {
    case kLeicaSki:
        done = ReadSki(source);
        break;
    case kTrimbleDc:
        done = ReadDc(source);
        break;
    case kGeoGenius:
        done = ReadStations(source);
        break;
    case kAshtech:
        done = ReadCFile(source);
        break;
    case kLandXml:
        done = ReadCgPoints(source);
        break;
    }
    // Close comes first in the condition so that it also runs after a failed reader; otherwise the
    // target would stay open and the collected lines would not be handed over.
    return m_writer.Close() == 1 && done;
}

// Tells which kinds of information lines occur, one bit each: @1 sets 1, @2 sets 2 and @3 sets 4,
// so a file with @1 and @3 lines gives 5. A file that cannot be opened gives 0, just like one
// without such lines.
int KxWgsReceiverReader::ScanSkiInfos(const QString& source)
{
    KxFile file;
    if (!file.Open(source, 0, 13, 26)) return 0;
    int infos = 0;
    // Three characters are enough, since only the first two columns are examined.
    WgsLine<3> line;
    for (std::int64_t n = 1; line.Read(file, n); ++n) {
        if (line.at(0) == u'@' && line.at(1) >= u'1' && line.at(1) <= u'3') infos |= 1 << (line.at(1) - u'1');
    }
    file.Close();
    return infos;
}

// Information lines follow the point they belong to, so a point is written only when the next
// point line arrives or the file ends.
bool KxWgsReceiverReader::ReadSki(const QString& source)
{
    KxFile file;
    file.SetFeedback(&m_writer.GetFeedback());
    if (!file.Open(source, 1, 13, 26)) return false;
    tag_OBJINFO info;
    WgsSkiRecord last;
    std::int64_t seen = 0;
    WgsLine<128> line;
    bool ok = true;
    for (std::int64_t n = 1; ok && line.Read(file, n); ++n) {
        if (line.at(0) != u'@') continue;
        const char16_t kind = line.at(1);
        if (kind >= u'1' && kind <= u'3') {
            // Only the information kind chosen in m_pointKind is used, and without object types
            // none is.
            if (m_types && int(kind - u'0') == m_pointKind)
                m_types->ObjInfoFromString(line.Mid(2, 80).trimmed(), &info, 0, 1);
            continue;
        }
        if (kind != u'#' && kind != u'+') continue;
        // Status 7 marks a complete position; held records with another status are dropped here.
        if (last.status == 7) {
            ok = Emit(last.name, last.xyz, &info, last.line);
            // The information has gone out with its point and must not carry over to the next one.
            KxObjectTypes::ResetObjInfo(&info);
        }
        last = WgsSkiRecord();
        last.line = n;
        WgsNameFrom(line, 2, last.name);
        bool geographic = false;
        last.status = WgsSkiStatus(line, geographic);
        const QStringList words = line.Mid(18, 128).split(u' ', Qt::SkipEmptyParts);
        // Values are separated by blanks from column 18 on. A cartesian record needs three words,
        // and one with fewer loses its status so that it is not written.
        if (last.status == 7 && !geographic) {
            if (words.size() < 3) last.status = 0;
            for (int i = 0; i < 3 && last.status; ++i)
                last.xyz[i] = GetDouble(words[i], 0, 0, 1);
        } else if (last.status == 7) {
            if (words.size() < 9) {
                last.status = 0;
            } else {
                // Words 0 to 2 are the latitude and 3 its hemisphere, 4 to 6 the longitude and 7
                // its hemisphere, 8 the height; hence the minimum of nine words.
                double latitude = WgsSkiAngle(words, 0), longitude = WgsSkiAngle(words, 4);
                if (words[3].startsWith(u'S', Qt::CaseInsensitive)) latitude = -latitude;
                if (words[7].startsWith(u'W', Qt::CaseInsensitive)) longitude = -longitude;
                if (!m_writer.GeoToXYZ(longitude, latitude, GetDouble(words[8], 0, 0, 1), last.xyz)) last.status = 0;
            }
        }
        ++seen;
    }
    // The last point has no successor to trigger its output, so it is written here.
    if (ok && last.status == 7) ok = Emit(last.name, last.xyz, &info, last.line);
    file.Close();
    if (ok && m_writer.GetWritten() == 0) {
        // The note distinguishes a file without any point lines from one whose point lines gave no
        // usable position.
        Note(kxwgs::AtLine(source, 0, kxwgs::Text(seen == 0 ? kxwgs::kNoPointLines : kxwgs::kNoSkiPoints)));
        Note(kxw::Format(kxwgs::Text(kxwgs::kNothingImported), 0, source));
    }
    return ok;
}

// Records build on earlier ones: the header sets the length factor, and antenna records set the
// height reduction for the positions after them. The lines must therefore be handled in file
// order.
bool KxWgsReceiverReader::ReadDc(const QString& source)
{
    KxFile file;
    file.SetFeedback(&m_writer.GetFeedback());
    if (!file.Open(source, 1, 13, 26)) return false;
    // WGS 84 output takes the positions of code 66, output on the project's ellipsoid those of
    // code 68; the other code is noted and skipped.
    const int wanted = m_writer.GetWgs() ? 66 : 68;
    double factor = 1.0, antennaB = 0.0, antennaD = 0.0;
    bool header = false, ok = true;
    WgsLine<128> line;
    for (std::int64_t n = 1; ok && line.Read(file, n); ++n) {
        if (line.StartsWith(u"00")) {
            header = true;
            // The factor converts lengths to metres: with '2' in column 41 a height of 1000
            // becomes 304.8. Other characters leave the factor unchanged.
            if (line.at(41) == u'2') factor = 0.3048;
            if (line.at(41) == u'3') factor = 0.3048006096;
            continue;
        }
        // Nothing before the header is evaluated, as its unit of length is not yet known.
        if (!header) continue;
        if (line.StartsWith(u"E2")) {
            antennaB = line.Number(96, 16) * factor;
            continue;
        }
        const std::int64_t code = GetInt(line.data(), 0, 2);
        if (code == 61) {
            antennaB = line.Number(93, 16) * factor;
        } else if (code == 57) {
            antennaD = line.Number(4, 16) * factor;
            // With '2' in column 20 the offset read last from an E2 or code 61 record is added, so
            // that record has to come before this one.
            if (line.at(20) == u'2') antennaD += antennaB;
        } else if (code == 66 || code == 68) {
            if (code != wanted) {
                const unsigned id = code == 66 ? kxwgs::kCode66NotLocal : kxwgs::kCode68NotWgs;
                Note(kxwgs::AtLine(source, n, kxw::Format(kxwgs::Text(id), n)));
                continue;
            }
            double latitude = 0, longitude = 0, height = 0, xyz[3] = {};
            // Fields without digits are caught here, since a missing latitude or longitude must
            // not pass for a position.
            if (!line.NumberOf(20, 16, latitude) || !line.NumberOf(36, 16, longitude)) {
                Note(kxwgs::AtLine(source, n, kxwgs::Text(29503)));
                continue;
            }
            // Code 66 heights are reduced by the current antenna value: 512.3 m with 1.8 m gives
            // 510.5 m. Code 68 heights are used as they stand.
            height = line.Number(52, 16) * factor - (code == 66 ? antennaD : 0.0);
            if (!m_writer.GeoToXYZ(longitude, latitude, height, xyz)) continue;
            char16_t name[kWgsNameLength];
            WgsNameFrom(line, 4, name);
            ok = Emit(name, xyz, nullptr, n);
        }
    }
    file.Close();
    // The missing header gets a note of its own, because without it all records were passed over.
    if (ok && m_writer.GetWritten() == 0) {
        if (!header) Note(kxwgs::AtLine(source, 0, kxwgs::Text(kxwgs::kNoHeader)));
        Note(kxw::Format(kxwgs::Text(kxwgs::kNothingImported), 0, source));
    }
    return ok;
}

bool KxWgsReceiverReader::ReadStations(const QString& source)
{
    KxFile file;
    file.SetFeedback(&m_writer.GetFeedback());
    if (!file.Open(source, 1, 13, 26)) return false;
    WgsLine<80> line;
    if (!line.Read(file, 1)) {
        file.Close();
        NothingDone(source);
        return true;
    }
    const QString stations = QStringLiteral("L i s t  o f  a l l  S t a t");
    const QString baselines = QStringLiteral("L i s t  o f  a l l  B a s e");
    bool inList = false, ok = true;
    for (std::int64_t n = 1; ok && line.Read(file, n); ++n) {
        if (!inList) {
            const QString text = line.Mid(0, 80);
            if (text.contains(stations)) {
                inList = true;
                n += 2;
            } else if (text.contains(baselines)) {
                // If the baseline heading comes before any station heading, the search ends and no
                // points are taken.
                break;
            }
            continue;
        }
        const double xyz[3] = {line.Number(16, 15), line.Number(31, 15), line.Number(45, 15)};
        // Inside the list this check is the filter: lines whose columns do not give plausible
        // coordinates, such as blank lines or text, are passed over.
        if (!KxDatum::CheckWgsCoords(xyz[0], xyz[1], xyz[2])) continue;
        char16_t name[kWgsNameLength];
        WgsNameFrom(line, 0, name);
        ok = Emit(name, xyz, nullptr, n);
    }
    file.Close();
    if (ok && m_writer.GetWritten() == 0) NothingDone(source);
    return ok;
}

bool KxWgsReceiverReader::ReadCFile(const QString& source)
{
    KxFile file;
    file.SetFeedback(&m_writer.GetFeedback());
    if (!file.Open(source, 1, 13, 26)) return false;
    WgsLine<124> line;
    if (!line.Read(file, 1)) {
        file.Close();
        NothingDone(source);
        return true;
    }
    bool ok = true;
    for (std::int64_t n = 1; ok && line.Read(file, n); ++n) {
        // A valid date and time mark a position record; other lines are skipped without a note.
        if (!WgsAshtechDate(line)) continue;
        double latitude = 0, longitude = 0, xyz[3] = {};
        if (!line.NumberOf(43, 12, latitude) || !line.NumberOf(57, 11, longitude)) continue;
        if (line.at(55) == u'W' || line.at(68) == u'W') longitude = -longitude;
        if (line.at(55) == u'S') latitude = -latitude;
        // The position must pass the range check for angles and then the check of the resulting X,
        // Y, Z.
        if (!m_writer.GeoToXYZ(longitude, latitude, line.Number(72, 8), xyz) ||
            !KxDatum::CheckWgsCoords(xyz[0], xyz[1], xyz[2]))
            continue;
        // The name is made from date and time: three blanks, year, month, day, an underscore, then
        // the three time pairs. 03/15/04 with 10, 25 and 30 gives "040315_102530" after the
        // blanks. These 3 + 6 + 1 + 6 = 16 characters fill the name field exactly, which the copy
        // below relies on.
        const QString text = QStringLiteral("   ") + line.Mid(11, 2) + line.Mid(5, 2) + line.Mid(8, 2) + u'_' +
                             line.Mid(14, 2) + line.Mid(17, 2) + line.Mid(20, 2);
        char16_t name[kWgsNameLength];
        std::copy_n(text.utf16(), kWgsNameLength, name);
        ok = Emit(name, xyz, nullptr, n);
    }
    file.Close();
    if (ok && m_writer.GetWritten() == 0) NothingDone(source);
    return ok;
}

// Goes through the children of LandXML and, within CgPoints, through their children. Every element
// entered with eOpenToEnd needs its eClose, or the reader would lose its place in the nesting.
bool KxWgsReceiverReader::ReadCgPoints(const QString& source)
{
    bool ok = true;
    try {
        KxXMLFileReader reader(source.toStdWString());
        QString message;
        if (!reader.checkIntegrity(message)) {
            Note(kxwgs::AtLine(source, 0, message));
            return false;
        }
        if (reader.findElement("LandXML", message)) {
            while (ok && reader.eOpenToEnd()) {
                if (reader.eName() == "CgPoints") {
                    while (ok && reader.eOpenToEnd()) {
                        if (reader.eName() == "CgPoint" && reader.eHasAttribute("longitude") &&
                            reader.eHasAttribute("latitude")) {
                            const std::string id = reader.eAttribute("oID");
                            // The name attribute serves as fallback for an empty oID, as desc does
                            // for an empty code further down.
                            const QString text = QString::fromLatin1(id.empty() ? reader.eAttribute("name") : id);
                            char16_t name[kWgsNameLength];
                            StrEntry(name, kWgsNameLength, text, 0, 1, 1, 0);
                            tag_OBJINFO info;
                            const std::string code = reader.eAttribute("code");
                            if (m_types)
                                m_types->ObjInfoFromString(
                                    QString::fromLatin1(code.empty() ? reader.eAttribute("desc") : code), &info, 0, 1);
                            const double longitude =
                                HexToDec(QString::fromLatin1(reader.eAttribute("longitude")).toDouble(), 2);
                            const double latitude =
                                HexToDec(QString::fromLatin1(reader.eAttribute("latitude")).toDouble(), 2);
                            const double height = QString::fromLatin1(reader.eAttribute("ellipsoidHeight")).toDouble();
                            double xyz[3] = {};
                            if (m_writer.GeoToXYZ(longitude, latitude, height, xyz) &&
                                KxDatum::CheckWgsCoords(xyz[0], xyz[1], xyz[2]))
                                ok = Emit(name, xyz, &info, reader.pos().GetLine() + 1);
                        }
                        // Closes the element whether or not a point was taken from it.
                        reader.eClose();
                    }
                }
                reader.eClose();
            }
        }
    } catch (const KxXMLError& error) {
        // An XML error ends the import with its message and line. Points passed on before it
        // remain with the writer, and Run still closes the target.
        Note(kxwgs::AtLine(source, error.GetPos().GetLine() + 1, QString::fromLatin1(error.what())));
        return false;
    }
    if (ok && m_writer.GetWritten() == 0) NothingDone(source);
    return ok;
}
