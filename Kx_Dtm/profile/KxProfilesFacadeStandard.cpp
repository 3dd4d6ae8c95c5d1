// KxProfilesFacade: the native profile file (".6", file type 2) - profile headers with their points, then the
// pavement books with their lanes.
//
// Saving never touches the old file before everything is written: the records go into a staging file beside it
// (for an append first a copy of the old file), which replaces the file only after a complete write; a failed
// write or a stop removes the staging file and leaves the old file byte for byte as it was.

#include "profile/KxProfilesFacade.h"

#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "model/KxDtmFileTexts.h"
#include "platform/KxFormat.h"
#include "platform/KxWaitCursor.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "surface/KxSurface.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <unistd.h>
#include <vector>

namespace KxProfilesStandard
{
/// Core settings: the encoding of written files.
constexpr unsigned kEncodingSetting = 37;

/// The native file object of type 2 from the services' file-type registry; null when it has none.
std::unique_ptr<KxStdFile> MakeFile(KxCoreServices& services, const QString& path, KxFeedback* feedback)
{
    return services.GetStdType()->CreateStdFile(path, KxProfilesFacade::kNativeCode, nullptr, 0,
                                                feedback ? *feedback : KxFeedback::Silent());
}

bool Stopped(KxFeedback* progress, double percent)
{
    return progress && !progress->Progress(percent);
}

/// The staging file beside the target: made empty and exclusive, or (append) as a byte copy of the target.
class Staging
{
public:
    explicit Staging(const QString& target) : m_target(QFileInfo(target).absoluteFilePath()) {}
    ~Staging() { Remove(); }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    const QString& Path() const { return m_path; }

    /// Makes the staging file; with copy the target's bytes (when it exists) go into it first.
    bool Make(bool copy)
    {
        const QFileInfo target(m_target);
        for (int attempt = 0; attempt < 100 && m_path.isEmpty(); ++attempt) {
            const QString path = target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                 QStringLiteral(".%1-%2.tmp").arg(::getpid()).arg(attempt);
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                ::close(fd);
                m_path = path;
            } else if (errno != EEXIST) {
                return false;
            }
        }
        if (m_path.isEmpty()) return false;
        if (target.exists()) QFile::setPermissions(m_path, QFile::permissions(m_target));
        return !copy || !target.exists() || CopyTarget();
    }

    /// Puts the staging file in the target's place; false (staging removed) when that fails.
    bool Commit()
    {
        if (!QFileInfo::exists(m_path)) return false;
        if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) != 0) return false;
        m_path.clear();
        const int dir = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return true;
    }

private:
    bool CopyTarget()
    {
        QFile from(m_target);
        QFile to(m_path);
        if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        while (!from.atEnd()) {
            const QByteArray block = from.read(1 << 20);
            if (block.isEmpty() && from.error() != QFileDevice::NoError) return false;
            if (to.write(block) != block.size()) return false;
        }
        return to.flush();
    }

    void Remove()
    {
        if (!m_path.isEmpty()) QFile::remove(m_path);
        m_path.clear();
    }

    QString m_target;
    QString m_path;
};

/// The flags a profile point is written with. The native writer takes a record of flags exactly 1 for a point given
/// by coordinates and writes it with the digit "0", which the reader skips: the point would be lost on the next
/// read. A bit the profile point does not store (it keeps the three low ones) makes the writer put the digit "1"
/// and the point's own columns, which read back as the same point.
std::uint32_t WrittenPointFlags(std::uint32_t flags)
{
    constexpr std::uint32_t kNotStored = 0x10;
    return flags == 1 ? flags | kNotStored : flags;
}

/// The header and the points of a profile with points (nothing for one without); 1, or 0 when a record could not
/// be written.
int WriteProfile(KxStdFile& file, const KxProfile& profile)
{
    const std::int64_t count = profile.GetPointCount(0, -100, -100);
    if (count == 0) return 1;
    const QString name = KxAxis::GetName(profile.GetAxisName(), 0);
    const unsigned type = profile.GetType();
    const double value = profile.GetAxisDist();
    if (!file.Write(reinterpret_cast<const char16_t*>(name.utf16()), type == KxProfile::kLongSection ? value : 0.0,
                    type == KxProfile::kCrossSection ? value : 0.0, 0.0, KxStdFile::kHeaderRecord | type, nullptr,
                    nullptr))
        return 0;
    for (std::int64_t j = 0; j < count; ++j) {
        const PTPROF& point = profile.GetPoint(j);
        if (!file.Write(reinterpret_cast<const char16_t*>(point.name.utf16()), point.offset, point.station,
                        point.elevation, WrittenPointFlags(point.flags), &point.objInfo, nullptr))
            return 0;
    }
    return 1;
}

/// One record of the file as the native reader hands it out.
struct Record
{
    char16_t name[KxStdFile::kNameLength + 1] = {};
    std::uint32_t flags = 0;
    double x = 0.0, y = 0.0, z = 0.0;
    tag_OBJINFO info;
    QString text;

    /// The name field (16 characters).
    QString Name() const { return QString::fromUtf16(name, KxStdFile::kNameLength); }
};

/// The lane number of a lane header's text: "R" and the number, "L" and the negated number, else 0.
int LaneNumberOf(const QString& text)
{
    if (text.isEmpty()) return 0;
    const int number = static_cast<int>(GetInt(text, 1, 3));
    if (text.front() == u'R') return number;
    return text.front() == u'L' ? -number : 0;
}

/// Whether a lane header's type or vertical alignment field rounds to a number that the lane can hold (an int).
bool IsLaneHeaderNumber(double value)
{
    const double rounded = value + 0.5;
    return rounded >= static_cast<double>(std::numeric_limits<int>::min()) &&
           rounded < -static_cast<double>(std::numeric_limits<int>::min());
}

/// A lane point record: flags 3 (width), 6 (crossfall) or 7 (both).
bool IsLanePoint(unsigned flags)
{
    return (flags & 7) == 7 || (flags & 3) == 3 || (flags & 6) == 6;
}

/// Files the records of a native profile file into the collection. It keeps the current profile, the current
/// pavement book with its lane, and the lane point that waits for a possible continuation record with its
/// rounding lengths. Each step answers false when the reading has to stop.
class Reader
{
public:
    Reader(KxProfilesFacade& profiles, const QString& path, KxFeedback& feedback)
        : m_profiles(profiles), m_path(path), m_feedback(feedback)
    {}

    /// Files record `line` of the file.
    bool Take(Record& record, std::int64_t line)
    {
        if (record.flags & KxStdFile::kHeaderRecord) return Header(record, line);
        if (m_profile) return ProfilePoint(record);
        if (m_surface) return LanePoint(record);
        return true;
    }

    /// Ends the current profile: its points read so far are filed into it, in file order.
    void EndProfile()
    {
        const std::size_t count = m_points.size();
        if (m_profile && count > 0) m_profile->AddPoints(std::move(m_points), KxProfile::kTolerance);
        m_points.clear();
        // The profiles of a file are mostly alike: the next one is given room for as many points.
        m_points.reserve(count);
    }

    /// Ends the current lane: the waiting point is added and the lane finished.
    bool EndLane()
    {
        const bool added = AddPending(0.0, 0.0);
        if (m_surface) m_surface->FinishLane(m_lane);
        return added;
    }

private:
    bool Header(const Record& record, std::int64_t line)
    {
        // A header ends the profile and the lane before it: their points are not lost.
        EndProfile();
        const bool ended = EndLane();
        m_surface = nullptr;
        m_profile = nullptr;
        if (!ended) return false;
        const unsigned type = record.flags & 7;
        if (type >= 1 && type <= 3) {
            const double value = type == 3 ? record.y : (type == 2 ? record.x : 0.0);
            m_profile = m_profiles.GetProfile(record.Name().trimmed(), type, value, 1);
            return m_profile != nullptr;
        }
        m_lane = LaneNumberOf(record.text);
        if (m_lane == 0) return true;
        // A vertical alignment below 0 would read back one nearer to 0 after every save: (int)(z + 0.5) rounds it
        // towards 0.
        if (!IsLaneHeaderNumber(record.x) || !IsLaneHeaderNumber(record.z) || static_cast<int>(record.z + 0.5) < 0)
            return RefuseLaneHeader(line);
        m_surface = m_profiles.GetSurface(record.Name().trimmed(), 1);
        if (m_surface)
            m_surface->SetLaneName(m_lane, record.text.mid(4), std::fabs(record.y) > 1e-5 ? 1 : 0,
                                   static_cast<int>(record.z + 0.5), static_cast<int>(record.x + 0.5));
        return true;
    }

    /// A lane whose type or vertical alignment lies beyond the numbers a lane holds (a vertical alignment below 0
    /// included) is not made: the reading stops at its line with a note.
    bool RefuseLaneHeader(std::int64_t line)
    {
        m_feedback.Note(QStringLiteral("Profile"),
                        kxw::Format(kxdtmfiles::Text(29635), m_path, static_cast<qint64>(line)));
        return false;
    }

    /// The record as a point of the current profile, filed with the profile's other points when the profile ends
    /// (KxProfile::AddPoints: as KxProfile::AddPoint of each in turn, a run in order appended in one go); the
    /// reader's name is a whole name field already (16 characters, right-aligned), so the point is built as it
    /// stands. Records without position bits are skipped.
    bool ProfilePoint(Record& record)
    {
        if (!(record.flags & 3)) return true;
        PTPROF& point = m_points.emplace_back();
        point.name = record.Name();
        point.offset = record.x;
        point.station = record.y;
        point.elevation = record.z;
        point.flags = record.flags;
        point.objInfo = std::move(record.info);
        return true;
    }

    bool LanePoint(const Record& record)
    {
        const bool continuation = record.flags == 0;
        if (!(continuation ? AddPending(record.x, record.z) : AddPending(0.0, 0.0))) return false;
        if (IsLanePoint(record.flags)) {
            m_pending = true;
            m_point.width = record.x;
            m_point.station = record.y;
            m_point.crossfall = record.z;
            m_point.flags = record.flags;
        }
        return true;
    }

    /// Adds the waiting point (with the rounding lengths) to the current book; false when it was refused.
    bool AddPending(double widthRounding, double crossfallRounding)
    {
        if (!m_pending) return true;
        m_pending = false;
        return !m_surface || m_surface->AddPoint(m_lane, m_point.width, m_point.station, m_point.crossfall,
                                                 m_point.flags, widthRounding, crossfallRounding) >= 0;
    }

    KxProfilesFacade& m_profiles;
    const QString m_path;
    KxFeedback& m_feedback;
    KxProfile* m_profile = nullptr;
    /// The points of the current profile read so far.
    std::vector<PTPROF> m_points;
    KxSurface* m_surface = nullptr;
    int m_lane = 0;
    bool m_pending = false;
    PTSURF m_point;
};
} // namespace KxProfilesStandard

int KxProfilesFacade::SaveStandard(const QString& path, int mode, KxFeedback* progress)
{
    using namespace KxProfilesStandard;
    const std::int64_t profiles = GetCount();
    const std::int64_t surfaces = GetSurfaceCount();
    if (profiles == 0 && surfaces == 0) return 1;
    const bool append = mode == kOpenAppend;
    Staging staging(path);
    if (!staging.Make(append)) return 0;
    KxCoreServices& services = Services();
    std::unique_ptr<KxStdFile> file = MakeFile(services, staging.Path(), progress);
    if (!file) return 0;
    file->SetFeedback(progress);
    // Written in one go: in blocks; a failed block shows at the next write or at Close.
    file->SetWriteBuffered(true);
    if (!file->Open(staging.Path(), append ? kOpenAppend : kOpenOverwrite)) return 0;
    file->SetEncoding(services.GetSetting(kEncodingSetting));
    kxw::WaitCursor wait;
    const double total = static_cast<double>(profiles + surfaces);
    int ok = file->SetComment(QString(), 1, 1);
    for (std::int64_t i = 0; ok && i < profiles; ++i) {
        ok = WriteProfile(*file, *GetProfile(i));
        if (ok && Stopped(progress, static_cast<double>(i) * 100.0 / total)) ok = 0;
    }
    for (std::int64_t i = 0; ok && i < surfaces; ++i) {
        ok = GetSurface(i)->Save(*file);
        if (ok && Stopped(progress, static_cast<double>(profiles + i) * 100.0 / total)) ok = 0;
    }
    // Keep an empty file too: it is what was asked for, and the staging file replaces the old one.
    if (!file->Close(1) || !ok) return 0;
    return staging.Commit() ? 1 : 0;
}

int KxProfilesFacade::LoadStandard(const QString& path, KxFeedback* progress)
{
    using namespace KxProfilesStandard;
    std::unique_ptr<KxStdFile> file = MakeFile(Services(), path, progress);
    if (!file) return 0;
    file->SetFeedback(progress);
    if (!file->Open(path, 1)) return 0;
    // The progress goes by the lines that the opening counted.
    const std::int64_t lines = progress ? file->GetLineCountOfFile() : 0;
    int result = 1;
    Reader reader(*this, path, progress ? *progress : KxFeedback::Silent());
    for (std::int64_t line = 1;; ++line) {
        Record record;
        if (file->Read(record.name, &record.flags, line, &record.x, &record.y, &record.z, &record.info, &record.text) <
            0)
            break;
        if (file->GetLineFlags(line) & (KxStdFile::kLineComment | KxStdFile::kLineEmpty)) continue;
        if (!reader.Take(record, line) ||
            (lines > 0 && Stopped(progress, static_cast<double>(line) * 100.0 / static_cast<double>(lines)))) {
            result = 0;
            break;
        }
    }
    reader.EndProfile();
    reader.EndLane();
    file->Close();
    for (std::int64_t i = 0; i < GetSurfaceCount(); ++i)
        GetSurface(i)->UpdateCrossfalls();
    return result;
}
