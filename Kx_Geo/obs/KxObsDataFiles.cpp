// KxObsData: the load and save commands of the observations and the reading and writing of their files.

#include "obs/KxObsData.h"

#include "obs/KxObsFile.h"
#include "obs/KxObsPoints.h"
#include "obs/KxObsTexts.h"
#include "obs/KxObsUndoLog.h"
#include "obs/KxWshFile.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"

namespace
{
constexpr unsigned kxObsFilesHelp = 21870;
constexpr int kxObsFilesRuleLength = 85;
constexpr int kxObsFilesCommentWidth = 84;

/// The answers of the question before a load (its buttons in order).
enum KxObsLoadAnswer : std::int64_t
{
    kxObsLoadReplace = 1,
    kxObsLoadSaveFirst = -2,
    kxObsLoadAdd = -3,
};
} // namespace

int KxObsData::CheckLoad(bool onlyCheck, KxFeedback& feedback, const std::function<bool()>& save)
{
    if (m_points && !m_points->HasUniqueNames())
        return 0;
    if (onlyCheck)
        return 1;
    if (!m_stations.isEmpty()) {
        const std::int64_t answer =
            feedback.Ask(Module(), kxObsFilesHelp, 1055, 0, 21276u, static_cast<std::int64_t>(m_stations.size()));
        if (answer == kxObsLoadSaveFirst && !(save && save()))
            return 0;
        if (answer != kxObsLoadReplace && answer != kxObsLoadSaveFirst && answer != kxObsLoadAdd)
            return 0;
        if (answer != kxObsLoadAdd)
            DeleteContents();
    }
    if (m_undo)
        m_undo->Clear();
    return 1;
}

int KxObsData::CheckSave() const
{
    return m_stations.isEmpty() || !m_points || m_points->HasUniqueNames() ? 1 : 0;
}

int KxObsData::LoadObs(const QString& path, int fileType, KxFeedback& feedback, const std::function<bool()>& save)
{
    if (!CheckLoad(true, feedback))
        return 0;
    if (fileType != kxObsFileStandard) {
        feedback.Ask(Module(), kxObsFilesHelp, 1055, 0, 21284u);
        return 0;
    }
    if (!CheckLoad(false, feedback, save))
        return 0;
    return LoadObsFile(path, feedback);
}

int KxObsData::SaveObs(const QString& path, int fileType, KxFeedback& feedback)
{
    if (!CheckSave())
        return 0;
    return SaveObsFile(path, fileType, feedback);
}

int KxObsData::LoadObsFile(const QString& path, KxFeedback& feedback)
{
    // Reading the file is the first half of the progress, adding its stations the second.
    const auto halfway = [&feedback](double percent) { return feedback.Progress(percent / 2); };
    KxObsFile::ReadResult read = KxObsFile::Read(path, m_precision, m_earthRadius, m_refraction, halfway);
    if (read.status == KxObsFile::Status::Cancelled)
        feedback.EndProgress();
    if (read.status == KxObsFile::Status::CannotOpen || read.status == KxObsFile::Status::Cancelled)
        return 0;
    if (read.status == KxObsFile::Status::ReducedStation) {
        feedback.Ask(Module(), kxObsFilesHelp, 1105, 0, 21274u, path, static_cast<std::int64_t>(read.line));
        return 0;
    }
    // A damaged target line is not taken; each is named in the error file and the summary sends the user there.
    for (const KxObsFile::DamagedLine& damaged : read.damaged)
        feedback.Note(Module(), kxw::Format(kxobs::Text(21299), path, static_cast<std::int64_t>(damaged.line),
                                            KxObsFileLine::FieldName(damaged.field), damaged.field.first + 1,
                                            damaged.field.last + 1));
    int added = 0;
    bool cancelled = false;
    int percent = 50;
    for (qsizetype i = 0; i < read.stations.size() && !cancelled; ++i) {
        added += AddStation(std::move(read.stations[i]), false, feedback);
        const int now = static_cast<int>(50 + 50 * (i + 1) / read.stations.size());
        cancelled = now > percent && !feedback.Progress(now);
        percent = now;
    }
    feedback.EndProgress();
    if (added == 0 && !cancelled)
        feedback.Ask(Module(), 0, 1050, 0, 1004u);
    if (!read.damaged.isEmpty() && !cancelled)
        feedback.Ask(Module(), 0, 0, 0, 21295u);
    // The stations added before a stop stay, bound and sorted like a whole load.
    Sort();
    AssignIndices();
    m_fileName = path;
    m_fileType = kxObsFileStandard;
    SetModified(1);
    return cancelled ? 0 : 1;
}

int KxObsData::SaveObsFile(const QString& path, int fileType, KxFeedback& feedback)
{
    if (fileType != kxObsFileStandard && fileType != kxObsFileWsh)
        return 0;
    m_fileName = path;
    m_fileType = fileType;
    UpdateNames(false, feedback);
    Sort();
    if (fileType == kxObsFileStandard)
        return WriteObsFile(path, feedback);
    if (m_stations.isEmpty())
        return 1;
    const KxWshFile::Output out = KxWshFile::Lines(m_stations, KxStdFile::GetCommentLine());
    for (const QString& skipped : out.skipped)
        feedback.Note(Module(), skipped);
    if (!out.skipped.isEmpty())
        feedback.Note(Module(), kxobs::Text(21283));
    return KxObsFile::WriteLines(path, out.lines, m_encoding) == KxObsFile::Status::Ok ? 1 : 0;
}

QStringList KxObsData::CommentLines()
{
    const QString rule = QStringLiteral("!") + QString(kxObsFilesRuleLength, u'-');
    // The program with its module date, the date and the time of writing.
    QStringList lines{rule, QStringLiteral("! ") + KxStdFile::GetCommentLine()};
    // The note on the reduction horizon, broken at blanks into lines of at most 84 characters.
    QString line;
    for (const QString& word : kxobs::Text(21272).split(u' ')) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > kxObsFilesCommentWidth) {
            lines.append(QStringLiteral("! ") + line);
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    lines << QStringLiteral("! ") + line << rule;
    for (const QString& legend : kxobs::Text(21291).split(QStringLiteral("\r\n")))
        lines.append(QStringLiteral("! ") + legend);
    lines.append(rule);
    return lines;
}

int KxObsData::WriteObsFile(const QString& path, KxFeedback& feedback) const
{
    // An empty store writes a file without stations: the old file must not bring deleted observations back. A stop
    // writes nothing, so the old file stays as it was.
    bool stopped = false;
    const auto progress = [&](double percent) {
        stopped = !feedback.Progress(percent);
        return !stopped;
    };
    QStringList lines = m_comments ? CommentLines() : QStringList();
    lines += KxObsFile::Lines(m_stations, m_precision, m_earthRadius, m_refraction, progress);
    if (!m_stations.isEmpty())
        feedback.EndProgress();
    if (stopped)
        return 0;
    return KxObsFile::WriteLines(path, lines, m_encoding) == KxObsFile::Status::Ok ? 1 : 0;
}
