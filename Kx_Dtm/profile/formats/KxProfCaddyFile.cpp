// KxProfCaddyFile: reading and writing the CADdy cross-section and longitudinal-profile files.

#include "profile/formats/KxProfCaddyFile.h"

#include "api/KxProfile.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeReader.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxprofcaddyfile
{
/// The width read by the file check.
constexpr int kCheckWidth = 29;
/// Complete points, and the bits of which any makes a point written.
constexpr unsigned kComplete = 7;
/// The longest object-type code taken from a code word.
constexpr int kCodeLength = 4;

// Record templates whose number fields are filled in by StationRecord and PointRecord.
const QString kCrossStation = QStringLiteral("STATION ###*+**#.###");
// Written unchanged for every longitudinal profile; Read does not look at the station of such a
// line either.
const QString kLongStation = QStringLiteral("STATION 0000+000.000");
// Both point templates end in "a", a lowercase letter of the kind TypeOfWord drops again when
// reading.
const QString kCrossPoint = QStringLiteral("##########.### ###########.### #*#a");
const QString kLongPoint = QStringLiteral("############.### ##########.### ##*#a");

/// The object type of a code word: a last lowercase letter dropped, at most four characters of the rest; false
/// when nothing is left (the default type).
bool TypeOfWord(const QString& word, KxObjectTypes* types, tag_OBJINFO& info)
{
    QString code = word;
    // Only one letter is dropped, and before the cut to four characters: "1234a" gives "1234",
    // "12ab" gives "12a".
    if (!code.isEmpty() && code.back() >= u'a' && code.back() <= u'z') code.chop(1);
    while (code.startsWith(u' '))
        code.remove(0, 1);
    code = code.left(kCodeLength);
    if (code.isEmpty() || !types) return false;
    types->ObjInfoFromString(code, &info, 0, 0);
    return true;
}
} // namespace kxprofcaddyfile

KXW_REGISTER_RESOURCES(KxProfCaddyFile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxProfCaddyFile::kNoProfileText,
                QStringLiteral("Auf Datei %s konnte kein Profil im CADdy-Format gefunden werden.\n\nÜberprüfen Sie "
                               "bitte die Datei. Evtl. übersenden Sie die Datei dem Programmhersteller."));
}

// A variant other than kCrossSections becomes kLongSections, so the methods need to test for one
// value only.
KxProfCaddyFile::KxProfCaddyFile(int variant, KxFeedback& feedback)
    : m_variant(variant == kCrossSections ? kCrossSections : kLongSections), m_feedback(feedback)
{}

bool KxProfCaddyFile::IsStationLine(const QString& line)
{
    // Just these two spellings at the very start of the line count; "station" or a leading blank
    // does not match.
    const QString head = line.left(7);
    return head == QLatin1String("Station") || head == QLatin1String("STATION");
}

bool KxProfCaddyFile::ReadStation(const QString& text, double& station)
{
    // The sign splits kilometres from metres and also gives the direction: "1+234.5" is 1234.5 and
    // "1-200" is -1200. A "-" is looked for only when there is no "+", and text with neither is
    // refused. On failure the caller's station is left untouched.
    qsizetype split = text.indexOf(u'+');
    const bool negative = split < 0;
    if (negative) split = text.indexOf(u'-');
    if (split < 0) return false;
    double kilometres = 0.0;
    double metres = 0.0;
    const QString kmText = text.left(split);
    // Empty kilometres count as 0, so "+250" is 250.
    if (!kmText.isEmpty() && !KxProfExchange::WordToDouble(kmText, kilometres)) return false;
    if (!KxProfExchange::WordToDouble(text.mid(split + 1), metres)) return false;
    const double value = metres + kilometres * 1000.0;
    if (!std::isfinite(value)) return false;
    station = negative ? -value : value;
    return true;
}

bool KxProfCaddyFile::CheckFile(const QString& path) const
{
    KxProfExchangeReader reader(m_feedback);
    if (reader.Open(path)) {
        QString line;
        while (reader.Next(line, kxprofcaddyfile::kCheckWidth)) {
            if (IsStationLine(line)) return true;
        }
    }
    // Reached both when the file cannot be opened and when it has no station line.
    KxProfExchange::ReportNoRecords(m_feedback, kNoProfileText, path);
    return false;
}

// Gives -1 when the file cannot be opened, 0 when the reading stops early and 1 at the end of the
// file. Profiles finished before a stop stay in the collection.
int KxProfCaddyFile::Read(KxProfilesFacade& profiles, const QString& path, const QString& axisName) const
{
    KxProfExchangeReader reader(m_feedback);
    if (!reader.Open(path)) return -1;
    KxProfile* current = nullptr;
    double station = 0.0;
    QString line;
    QString reason;
    while (reader.Next(line, kLineWidth)) {
        const QStringList words = KxProfExchange::Words(line);
        if (IsStationLine(line)) {
            // The previous profile is closed first, since only a new station line or the end of
            // the file shows that its points are complete.
            Finish(profiles, current);
            current = nullptr;
            if (m_variant == kCrossSections) {
                if (words.size() < 2 || !ReadStation(words[1], station)) {
                    reader.Fail(QStringLiteral("Die Station ist keine Zahl."));
                    return 0;
                }
                current = profiles.GetProfile(axisName, KxProfile::kCrossSection, station, 1);
            } else {
                current = profiles.GetProfile(axisName, KxProfile::kLongSection, 0.0, 1);
            }
            if (!current) return 0;
            continue;
        }
        // Lines before the first station line and blank lines are passed over.
        if (!current || words.isEmpty()) continue;
        if (!ReadPoint(*current, words, station, reason)) {
            // The profile is finished after a bad point too, so the points read so far still get
            // their names. An empty reason means that AddPoint refused the point; Read then adds
            // no message of its own.
            Finish(profiles, current);
            if (!reason.isEmpty()) reader.Fail(reason);
            return 0;
        }
    }
    Finish(profiles, current);
    return 1;
}

// In a cross section the first number is the offset, and the station comes from the station line;
// in a longitudinal profile the first number is the station and the offset is 0. A third word may
// give the object type, and further words are ignored.
bool KxProfCaddyFile::ReadPoint(KxProfile& profile, const QStringList& words, double station, QString& reason) const
{
    double horizontal = 0.0;
    double elevation = 0.0;
    if (words.size() < 2 || !KxProfExchange::WordToDouble(words[0], horizontal) ||
        !KxProfExchange::WordToDouble(words[1], elevation)) {
        reason = QStringLiteral("Der Punkt hat keine zwei Zahlen.");
        return false;
    }
    tag_OBJINFO info;
    const bool typed = words.size() > 2 && kxprofcaddyfile::TypeOfWord(words[2], m_types, info);
    // The name stays blank here, because Finish renames all points once the profile is complete.
    const QString name(KxProfile::kNameLength, u' ');
    const double offset = m_variant == kCrossSections ? horizontal : 0.0;
    const double pointStation = m_variant == kCrossSections ? station : horizontal;
    // Cleared before adding, so a refused point is not reported with an older reason.
    reason.clear();
    return profile.AddPoint(name, offset, pointStation, elevation, typed ? &info : nullptr,
                            kxprofcaddyfile::kComplete) >= 0;
}

void KxProfCaddyFile::Finish(KxProfilesFacade& profiles, KxProfile* profile) const
{
    if (!profile) return;
    if (profile->GetPointCount() > 0) {
        profile->RenamePoints();
        return;
    }
    // A station line without points would otherwise leave an empty profile behind. The pointer
    // must not be used afterwards; Read replaces it or returns.
    profiles.DeleteProfile(profile, 0, m_feedback);
}

bool KxProfCaddyFile::Writes(const KxProfile& profile) const
{
    const unsigned type = m_variant == kCrossSections ? KxProfile::kCrossSection : KxProfile::kLongSection;
    return profile.GetType() == type && profile.GetPointCount(1) > 0;
}

int KxProfCaddyFile::Write(const KxProfilesFacade& profiles, const QString& path, int openMode) const
{
    // An empty collection counts as success, and no file is opened or replaced.
    if (profiles.GetCount() == 0) return 1;
    KxProfExchangeWriter writer(m_feedback);
    if (!writer.Open(path, openMode)) return 0;
    for (std::int64_t i = 0; i < profiles.GetCount(); ++i) {
        const KxProfile& profile = *profiles.GetProfile(i);
        if (!Writes(profile)) continue;
        if (!writer.Write(StationRecord(m_variant, profile.GetStation()))) return 0;
        for (std::int64_t k = 0; k < profile.GetPointCount(); ++k) {
            const PTPROF& point = profile.GetPoint(k);
            // Any one of the three bits is enough: a point with flags 1 is written, one with flags
            // 8 is not.
            if ((point.flags & kxprofcaddyfile::kComplete) == 0) continue;
            if (!writer.Write(PointRecord(m_variant, point, CodeOf(point)))) return 0;
        }
    }
    // Close comes only after the last record; each failed write above returns without it.
    return writer.Close() ? 1 : 0;
}

QString KxProfCaddyFile::StationRecord(int variant, double station)
{
    if (variant != kCrossSections) return kxprofcaddyfile::kLongStation;
    QString record = kxprofcaddyfile::kCrossStation;
    SetDouble(station, record, -1);
    return KxProfExchange::Trimmed(record);
}

QString KxProfCaddyFile::PointRecord(int variant, const PTPROF& point, std::int64_t code)
{
    const bool cross = variant == kCrossSections;
    QString record = cross ? kxprofcaddyfile::kCrossPoint : kxprofcaddyfile::kLongPoint;
    // The three calls all pass -1 as the position, so their order has to follow the fields of the
    // template: offset or station, elevation, code.
    SetDouble(cross ? point.offset : point.station, record, -1);
    SetDouble(point.elevation, record, -1);
    SetInt(code, record, -1);
    return KxProfExchange::Trimmed(record);
}

std::int64_t KxProfCaddyFile::CodeOf(const PTPROF& point)
{
    int error = 0;
    const QString code = KxObjectTypes::CodeFromObjInfo(point.objInfo);
    // A point whose object type has no code is written with 0.
    return code.isEmpty() ? 0 : GetInt(code, 0, code.size(), &error);
}
