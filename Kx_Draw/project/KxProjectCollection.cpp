// KxProjectCollection: writing and reading the project collection ".KXM".

#include "project/KxProjectCollection.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "platform/KxClock.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "project/KxProjectTexts.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <QDir>
#include <QFileInfo>

namespace
{
const QString kCollectionModule = QStringLiteral("DrawApp");
const QString kCollectionFrameModule = QStringLiteral("OverFrm");

QString CollectionRuleLine()
{
    return QLatin1Char('!') + QString(85, QLatin1Char('-'));
}

/// "\" as a folder separator, as collections written on Windows have it.
QString CollectionUnixPath(const QString& line)
{
    // Works on a copy, as replace changes the string in place and the caller still needs the line
    // as written for its warning.
    return QString(line).replace(QLatin1Char('\\'), QLatin1Char('/'));
}
} // namespace

QString KxProjectCollection::HeaderLine(const QDateTime& time)
{
    KxTime stamp;
    const QDate date = time.date();
    const QTime clock = time.time();
    stamp.SetTime(date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second());
    return kxw::Format(kxw::LoadString(kxproject::kCollectionHeader),
                       stamp.Format(QStringLiteral("%2d-%3B-%4Y um %2H:%2M")));
}

// For the collection /a/b/set.KXM the project /a/c/x becomes "../c/x" and /a/b/x becomes "x". Both
// paths are made absolute first, so relative arguments count from the current directory.
QString KxProjectCollection::ProjectLine(const QString& collectionPath, const QString& projectPath)
{
    const QDir folder = QFileInfo(collectionPath).absoluteDir();
    QString relative = folder.relativeFilePath(QFileInfo(projectPath).absoluteFilePath());
    if (relative.startsWith(QStringLiteral("./")))
        relative.remove(0, 2);
    return relative;
}

int KxProjectCollection::Write(const QString& collectionPath, const std::vector<Project>& projects,
                               const QDateTime& time, KxFeedback& feedback)
{
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(collectionPath, 4, 13, 26))
        return 0;
    file.SetEncoding(1);
    // From here on `written` stays 0 once a write failed, and the && keeps later lines from being
    // written. The loop still runs on, so the messages about the remaining projects are given all
    // the same.
    int written = file.Write(CollectionRuleLine()) && file.Write(HeaderLine(time)) && file.Write(CollectionRuleLine());
    for (const Project& project : projects) {
        // Leaving a project out does not touch `written`; the collection can still be reported as
        // written.
        if (project.path.isEmpty()) {
            feedback.Ask(kCollectionFrameModule, 0, 1050, 0, kxproject::kProjectWithoutFile, project.name);
            continue;
        }
        const QString line = ProjectLine(collectionPath, project.path);
        // relativeFilePath gives an absolute path when there is no relative one, as between two
        // drives on Windows. The project is then kept with its absolute path after the message.
        if (line.isEmpty() || QFileInfo(line).isAbsolute()) {
            feedback.Ask(kCollectionFrameModule, 0, 1050, 0, kxproject::kNoRelativePath, project.name);
            written = written && file.Write(QFileInfo(project.path).absoluteFilePath());
            continue;
        }
        written = written && file.Write(line);
    }
    // Closed in a statement of its own, so that a failed write cannot skip it; a failed close
    // makes the result 0 as well.
    const int closed = file.Close(1);
    return written && closed ? 1 : 0;
}

int KxProjectCollection::Write(const QString& collectionPath, const std::vector<Project>& projects,
                               KxFeedback& feedback)
{
    return Write(collectionPath, projects, kxw::Clock::Current().Now(), feedback);
}

// The later of the two separators counts: "C:\plans\set.KXM" gives "C:\plans\". Without a
// separator both searches give -1, and left(0) is empty.
QString KxProjectCollection::Folder(const QString& collectionPath)
{
    const qsizetype separator =
        std::max(collectionPath.lastIndexOf(QLatin1Char('/')), collectionPath.lastIndexOf(QLatin1Char('\\')));
    return collectionPath.left(separator + 1);
}

// Appends to `lines` without emptying it first. Empty lines are kept, since only a leading "!"
// marks a comment.
bool KxProjectCollection::ReadLines(const QString& collectionPath, QStringList& lines, KxFeedback& feedback)
{
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(collectionPath, 1, 13, 26))
        return false;
    QString line;
    // Line numbers start at 1, and a negative result of Read ends the loop.
    for (uint64_t number = 1; file.Read(line, number, 0) >= 0; ++number)
        if (!line.startsWith(QLatin1Char('!')))
            lines.append(line);
    file.Close(1);
    return true;
}

QString KxProjectCollection::Resolve(const QString& folder, const QString& line)
{
    // Plain joining, so the folder must end with its separator, as Folder returns it. An absolute
    // line is also tried behind the folder first and reaches the second test when nothing is found
    // there.
    const QString besides = CollectionUnixPath(folder + line);
    if (KxFileAPI::IsExisting(besides))
        return besides;
    const QString asWritten = CollectionUnixPath(line);
    return !line.isEmpty() && KxFileAPI::IsExisting(asWritten) ? asWritten : QString();
}

KxDocument* KxProjectCollection::Read(const QString& collectionPath, const Opener& open, KxCoreServices& services,
                                      KxFeedback& feedback)
{
    KxReports* reports = services.GetReports(1);
    KxStdType* stdType = services.GetStdType();
    // Set to 1 before the first project is opened and back to 0 after the last; a return added in
    // between would leave it set.
    if (stdType)
        stdType->InitObjectTypes(1);
    if (reports)
        reports->StartSumReport();
    const QString folder = Folder(collectionPath);
    // Each open overwrites it, a missing project does not: if the first project opens, the second
    // fails with null and the third is missing, the result is null.
    KxDocument* last = nullptr;
    int missing = 0;
    QStringList lines;
    // When the collection cannot be read, the steps after the loop still run, so the summary is
    // closed and the object types are switched back.
    if (ReadLines(collectionPath, lines, feedback)) {
        for (const QString& line : lines) {
            const QString path = Resolve(folder, line);
            if (!path.isEmpty()) {
                last = open(path);
                continue;
            }
            ++missing;
            if (reports)
                reports->WriteError(2, kCollectionModule, kxw::Format(kxw::LoadString(kxproject::kProjectNotFound), line));
        }
    }
    if (stdType)
        stdType->InitObjectTypes(0);
    // The warning text is used when a line named no existing file, or when the summary counts
    // entries of kind 2, which may also have been written while a project was being opened.
    if (reports)
        reports->EndSumReport(missing > 0 || reports->GetSumCount(2) > 0 ? kxw::LoadString(kxproject::kOpenWarnings)
                                                                         : QString());
    return last;
}
