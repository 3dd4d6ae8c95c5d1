// Writing levelling data to a native levelling file: every sight of every section, value by value, through the
// levelling writer (KxNivFile::SaveValue), which builds the file's records from them. A section hands over, per
// sight, the line values (instrument, line name), the date and time of the sight, its weather when known, and the
// sight itself with the writer mode of its kind: 1 back, 2 fore on a change point, 11 and 12 on a named point, 13 a
// side shot or profile point, 5 and 6 the second reading of a two-scale back and fore sight.
//
// Mended: the writer takes at most eight attribute texts (entries 16 to 23); the entries after them are the second
// readings, so a profile point never hands more than eight attributes, whatever the number of attribute values of
// the object types. Every record gets its line number: the context records that a sight brings are written first
// (a second reading with no reading open writes them and nothing else), so the sight's line is the next one. A save
// that failed part-way (a value refused, a stop by the user) left the target holding what was written so far: the
// file is now written beside the target and renamed over it only when everything was written.

#include "niv/KxNivSave.h"

#include "niv/KxNivData.h"
#include "niv/KxNivLine.h"
#include "niv/KxNivPart.h"
#include "rawfile/KxNivFile.h"

#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kxnivsave
{
/// Writer modes of the sights.
constexpr int kModeBack = 1;
constexpr int kModeFore = 2;
constexpr int kModeSecondBack = 5;
constexpr int kModeSecondFore = 6;
constexpr int kModeNamed = 10;
constexpr int kModeIntermediate = 13;
/// The writer's attribute entries (16 to 23).
constexpr int kAttributeCount = 8;
/// Weather that the writer takes: pressure above, temperature within.
constexpr double kLowestPressure = 500.0;
constexpr double kTemperatureLimit = 99.5;
/// A time above this is a date.
constexpr double kSomeTime = 0.5;

/// The notice that nothing was done (NothingDone).
constexpr unsigned kNothingDoneText = 1004;
constexpr unsigned kNothingDonePicture = 1050;
/// The file's own notice of a save that failed, with the reason.
constexpr unsigned kNotSavedHelp = 1130;
constexpr unsigned kNotSavedPicture = 1110;
const char* const kNotSavedText =
    "Die Datei %s konnte nicht gespeichert werden (%s).\n\nIhr bisheriger Inhalt bleibt unverändert erhalten.";

QString TwoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString FourDigits(int n)
{
    return QString::number(n).rightJustified(4, u'0');
}
} // namespace kxnivsave

QString KxNivSave::DateText(double time, int format)
{
    KxTime t;
    t.SetTime(time, 0);
    using kxnivsave::FourDigits;
    using kxnivsave::TwoDigits;
    switch (format) {
    case 0:
        return TwoDigits(t.GetDay()) + TwoDigits(t.GetMonth()) + FourDigits(t.GetYear());
    case 1:
        return TwoDigits(t.GetMonth()) + TwoDigits(t.GetDay()) + FourDigits(t.GetYear());
    default:
        return FourDigits(t.GetYear()) + TwoDigits(t.GetMonth()) + TwoDigits(t.GetDay());
    }
}

QString KxNivSave::TimeText(double time, int format)
{
    KxTime t;
    t.SetTime(time, 0);
    using kxnivsave::TwoDigits;
    switch (format) {
    case 0:
        return TwoDigits(t.GetHour()) + TwoDigits(t.GetMinute());
    case 1:
        return TwoDigits(t.GetHour()) + TwoDigits(t.GetMinute()) + TwoDigits(t.GetSecond());
    default:
        return TwoDigits(t.GetHour());
    }
}

KxNivSave::KxNivSave(KxNivFile& file, int dateFormat, int timeFormat)
    : m_file(file), m_dateFormat(dateFormat), m_timeFormat(timeFormat)
{}

bool KxNivSave::Context(int entry, double value, const QString& text)
{
    return m_file.SaveValue(1, &m_modes, nullptr, 0, entry, value, text, nullptr, 0) != 0;
}

bool KxNivSave::Value(int entry, double value, const QString& text)
{
    return m_file.SaveValue(1, &m_modes, nullptr, m_lineIndex, entry, value, text, nullptr, 0) != 0;
}

void KxNivSave::SetMode(int mode)
{
    if (std::int64_t(m_modes.size()) < m_lineIndex) m_modes.resize(std::size_t(m_lineIndex));
    m_modes[std::size_t(m_lineIndex - 1)] = mode;
}

bool KxNivSave::WriteContext()
{
    m_lineIndex = m_file.GetLinesWritten() + 1;
    SetMode(kxnivsave::kModeSecondBack);
    if (!Value(KxNivFile::kBackSight2, 0, QString())) return false;
    m_lineIndex = m_file.GetLinesWritten() + 1;
    return true;
}

bool KxNivSave::Header(const QString& project, const QString& crew)
{
    return Context(KxNivFile::kProject, 0, project) && Context(KxNivFile::kTeam, 0, crew);
}

bool KxNivSave::LineValues(const KxNivPart& part)
{
    return Context(KxNivFile::kInstrument, GetDouble(part.GetInstrument()), QString()) &&
           Context(KxNivFile::kLineNumber, 0, part.GetName().trimmed());
}

bool KxNivSave::TimeValues(const NIVSIGHT& sight)
{
    if (!(sight.time > kxnivsave::kSomeTime)) return true;
    return Context(KxNivFile::kDate, 0, DateText(sight.time, m_dateFormat)) &&
           Context(KxNivFile::kTime, 0, TimeText(sight.time, m_timeFormat));
}

bool KxNivSave::WeatherValues(const NIVSIGHT& sight)
{
    if (sight.pressure > kxnivsave::kLowestPressure && !Context(KxNivFile::kPressure, sight.pressure, QString()))
        return false;
    if (sight.temperature > -kxnivsave::kTemperatureLimit && sight.temperature < kxnivsave::kTemperatureLimit &&
        !Context(KxNivFile::kTemperature, sight.temperature, QString()))
        return false;
    return true;
}

bool KxNivSave::PointCode(const NIVSIGHT& sight)
{
    const QStringList parts = sight.info.split(u'|');
    if (!Value(KxNivFile::kPointCode, 0, parts.value(0).trimmed())) return false;
    for (int a = 0; a < kxnivsave::kAttributeCount; ++a)
        if (!Value(KxNivFile::kAttribute1 + a, 0, parts.value(a + 1).trimmed())) return false;
    return true;
}

bool KxNivSave::ProfileValues(const NIVSIGHT& sight)
{
    SetMode(kxnivsave::kModeIntermediate);
    return Value(KxNivFile::kCenterLineName, 0, sight.axis) &&
           Value(KxNivFile::kProfilesOn, sight.distance, sight.axis) &&
           Value(KxNivFile::kPointName, 0, FormatDouble(sight.reading2, 3)) && PointCode(sight) &&
           Value(KxNivFile::kStaffNumber, sight.staff, QString()) &&
           Value(KxNivFile::kSideSight, sight.reading, QString());
}

bool KxNivSave::SightValues(const NIVSIGHT& sight)
{
    const bool named = !KxNivFile::IsChangePoint(sight.name);
    const QString name = named ? sight.name.trimmed() : QString();
    int mode = kxnivsave::kModeIntermediate;
    if (sight.kind == NIVSIGHT::kBack)
        mode = kxnivsave::kModeBack + (named ? kxnivsave::kModeNamed : 0);
    else if (sight.kind == NIVSIGHT::kFore)
        mode = kxnivsave::kModeFore + (named ? kxnivsave::kModeNamed : 0);
    SetMode(mode);
    if (!Value(KxNivFile::kPointName, 0, name) || !PointCode(sight) ||
        !Value(KxNivFile::kDistance, sight.distance, QString()) ||
        !Value(KxNivFile::kStaffNumber, sight.staff, QString()))
        return false;
    switch (sight.kind) {
    case NIVSIGHT::kBack:
        if (!Value(KxNivFile::kBackSight, sight.reading, QString())) return false;
        break;
    case NIVSIGHT::kFore:
        if (!Value(KxNivFile::kForeSight, sight.reading, QString())) return false;
        break;
    default:
        return Value(KxNivFile::kProfilesOff, 0, name) && Value(KxNivFile::kSideSight, sight.reading, QString());
    }
    if (!sight.twoScale) return true;
    const bool back = sight.kind == NIVSIGHT::kBack;
    SetMode(back ? kxnivsave::kModeSecondBack : kxnivsave::kModeSecondFore);
    return Value(back ? KxNivFile::kBackSight2 : KxNivFile::kForeSight2, sight.reading2, QString());
}

bool KxNivSave::Sight(const KxNivPart& part, const NIVSIGHT& sight)
{
    if (!LineValues(part) || !TimeValues(sight) || !WeatherValues(sight) || !WriteContext()) return false;
    const bool ok = sight.kind == NIVSIGHT::kProfile ? ProfileValues(sight) : SightValues(sight);
    return ok && m_file.FlushData(nullptr) != 0;
}

std::int64_t KxNivSave::Part(const KxNivPart& part, KxFeedback* dialog, double progStart, double progRange)
{
    const std::int64_t count = part.GetSightCount();
    if (count == 0) return 0;
    const double step = progRange / double(count);
    for (const NIVSIGHT& sight : part.GetSights()) {
        if (!Sight(part, sight)) return -1;
        progStart += step;
        if (dialog && !dialog->Progress(progStart)) return -1;
    }
    return count;
}

int KxNivSave::Line(const KxNivLine& line, KxFeedback* dialog, double progStart, double progRange)
{
    const std::int64_t parts = line.GetPartCount();
    const double share = parts > 0 ? progRange / double(parts) : 0;
    for (std::int64_t p = 0; p < parts; ++p) {
        if (Part(*line.GetPart(p), dialog, progStart + share * double(p), share) < 0) return 0;
    }
    return 1;
}

std::int64_t KxNivPart::Save(KxNivFile& file, int dateFormat, int timeFormat, KxFeedback* dialog, double progStart,
                             double progRange)
{
    KxNivSave save(file, dateFormat, timeFormat);
    return save.Part(*this, dialog, progStart, progRange);
}

int KxNivLine::Save(KxNivFile& file, int dateFormat, int timeFormat, KxFeedback* dialog, double progStart,
                    double progRange)
{
    KxNivSave save(file, dateFormat, timeFormat);
    return save.Line(*this, dialog, progStart, progRange);
}

namespace kxnivsave
{
/// The temporary file beside the target that the levelling file is written into: for appending it starts as a
/// copy of the target. Removed unless it was renamed over the target.
class TempTarget
{
public:
    TempTarget(const QString& target, int openMode) : m_target(target)
    {
        QTemporaryFile reserve(
            QFileInfo(target).absoluteDir().filePath(QFileInfo(target).fileName() + QStringLiteral(".XXXXXX")));
        reserve.setAutoRemove(false);
        if (!reserve.open()) return;
        m_path = reserve.fileName();
        reserve.close();
        if (openMode == 5 && QFileInfo::exists(target) && (!QFile::remove(m_path) || !QFile::copy(target, m_path)))
            Discard();
    }
    ~TempTarget() { Discard(); }
    /// Where to write: the temporary file, or the target itself when none could be made beside it.
    QString WritePath() const { return m_path.isEmpty() ? m_target : m_path; }
    /// Renames the written file over the target with the target's permissions (new files: read for all, write for
    /// the owner); the reason when that failed, else empty.
    QString Commit()
    {
        if (m_path.isEmpty()) return QString();
        const QFileDevice::Permissions permissions =
            QFileInfo::exists(m_target)
                ? QFile::permissions(m_target)
                : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QFile::setPermissions(m_path, permissions);
        if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) != 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        m_path.clear();
        return QString();
    }
    void Discard()
    {
        if (!m_path.isEmpty()) QFile::remove(m_path);
        m_path.clear();
    }

private:
    QString m_target;
    QString m_path;
};

bool IsLoaded(const KxNivLine& line)
{
    return line.GetPartCount() > 0 && line.GetPart(0)->GetState() >= KxNivPart::kLoaded;
}
} // namespace kxnivsave

int KxNivData::SaveAs(const QString& fileName, int openMode, int dateFormat, int timeFormat, KxFeedback* dialog,
                      double progStart, double progRange)
{
    KxFeedback& feedback = GetFeedback();
    auto nothingDone = [&] {
        feedback.Ask(KxNivPart::Module(), 0, kxnivsave::kNothingDonePicture, 0, kxnivsave::kNothingDoneText);
    };
    if (m_lines.empty()) {
        nothingDone();
        m_fileName = fileName;
        m_modified = false;
        return 1;
    }
    MarkLines(true);
    if (!LoadParts(nullptr, 0, 100, nullptr)) return 0;
    kxnivsave::TempTarget temp(fileName, openMode);
    KxNivFile file(feedback);
    if (file.Open(temp.WritePath(), openMode) != 1) return 0;
    file.Reset();
    KxNivSave save(file, dateFormat, timeFormat);
    if (!save.Header(m_projectText, m_crew)) {
        file.Close(1);
        return 0;
    }
    KxReports* reports = GetReports();
    if (reports) reports->StartSumReport();
    const double share = progRange / double(m_lines.size());
    bool ok = true;
    for (std::size_t l = 0; ok && l < m_lines.size(); ++l)
        if (kxnivsave::IsLoaded(*m_lines[l]))
            ok = save.Line(*m_lines[l], dialog, progStart + share * double(l), share) != 0;
    if (reports) reports->EndSumReport(QString());
    const bool written = file.GetLinesWritten() > 0;
    if (!file.Close(1) || !ok) return 0;
    if (!written) {
        nothingDone();
    } else if (const QString reason = temp.Commit(); !reason.isEmpty()) {
        feedback.Ask(QStringLiteral("File"), kxnivsave::kNotSavedHelp, kxnivsave::kNotSavedPicture, 1,
                     QString::fromUtf8(kxnivsave::kNotSavedText), fileName, reason);
        return 0;
    }
    m_fileName = fileName;
    m_modified = false;
    return 1;
}
