/*
 * Saves an axis as one or two text files: the horizontal lines at the given path and the gradient
 * lines beside it under another extension. SaveAxis first settles what happens to an existing
 * gradient file, then has the line makers fill both lists, and only then does WritePair touch the
 * disk. WritePair puts the first file under a temporary name and renames it last, so an earlier
 * failure leaves the old first file as it was. The functions share no state.
 */
#include "axis/formats/KxAxisFilePair.h"

#include "axis/KxAxis.h"
#include "axis/formats/KxAxisFormatTexts.h"
#include "files/KxFile.h"
#include "files/KxFileChoiceDecision.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace kxaxisfilepair
{
constexpr int kOverwrite = 4;
constexpr unsigned kQuestionPicture = 1080;
constexpr unsigned kFileHelp = 1130;
constexpr std::int64_t kNewName = -2;
constexpr int kDropTrailingBlanks = 0;

/// A free name beside the target for its new content.
QString TemporaryBeside(const QString& path)
{
    // Counts up until a name is free: "a.txt.kx0.tmp", then "a.txt.kx1.tmp". It lies in the folder
    // of the target, so the later rename stays within one file system.
    for (int n = 0;; ++n) {
        const QString candidate = path + QStringLiteral(".kx%1.tmp").arg(n);
        if (!QFileInfo::exists(candidate)) return candidate;
    }
}
} // namespace kxaxisfilepair

bool KxAxisFilePair::AskExisting(QString& path, KxFeedback& feedback)
{
    using namespace kxaxisfilepair;
    // A newly chosen path goes through the existence test again. Cancelling the choice or picking
    // the same file leads back to the question.
    for (;;) {
        if (!QFileInfo::exists(path)) return true;
        const std::int64_t answer =
            feedback.Ask(QStringLiteral("File"), kFileHelp, kQuestionPicture, 0, kxaxisformats::Text(29702), path);
        if (answer == 1) return true;
        if (answer != kNewName) return false;
        KxFileChoiceDecision decision(path);
        if (!feedback.Decide(decision) || decision.path.isEmpty() || decision.path == path) continue;
        path = decision.path;
    }
}

bool KxAxisFilePair::WriteLines(const QString& path, const QStringList& lines, int writeMode, KxFeedback& feedback)
{
    KxFile file;
    file.SetFeedback(&feedback);
    // Written in blocks, not a system call per line: a failed block shows at the next write or at Close.
    file.SetWriteBuffered(true);
    if (!file.Open(path, kxaxisfilepair::kOverwrite)) return false;
    for (const QString& line : lines)
        if (!file.Write(line, writeMode)) {
            file.Close(1);
            return false;
        }
    // With buffered writing an error may show only here, so the result of Close decides as well.
    return file.Close(1) != 0;
}

bool KxAxisFilePair::WritePair(const QString& firstPath, const QStringList& firstLines, const QString& secondPath,
                               const QStringList& secondLines, int writeMode, KxFeedback& feedback)
{
    if (secondPath.isEmpty()) return WriteLines(firstPath, firstLines, writeMode, feedback);
    const QString temporary = kxaxisfilepair::TemporaryBeside(firstPath);
    if (!WriteLines(temporary, firstLines, writeMode, feedback)) {
        QFile::remove(temporary);
        return false;
    }
    if (!WriteLines(secondPath, secondLines, writeMode, feedback)) {
        QFile::remove(temporary);
        return false;
    }
    // Done last, when both contents are complete. On POSIX systems the rename replaces an existing
    // file in one step.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(firstPath).constData()) == 0)
        return true;
    QFile::remove(temporary);
    // At this point the second file is already new while the first is still the old one, so the
    // message names both.
    feedback.Ask(QStringLiteral("File"), kxaxisfilepair::kFileHelp, 1110, 1, kxaxisformats::Text(29703), firstPath,
                 secondPath);
    return false;
}

QString KxAxisFilePair::OnDisk(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists()) return path;
    const QDir folder = info.dir();
    // Finds "Road.TXT" for "road.txt" where the file system distinguishes case. Without a match
    // the path comes back unchanged.
    for (const QString& entry : folder.entryList(QDir::Files))
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0) return folder.filePath(entry);
    return path;
}

QString KxAxisFilePair::WithExtension(const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last dot counts: "a.b.txt" keeps "a.b". A dot in first place is part of the name.
    const QString base = dot > 0 ? name.left(dot) : name;
    return path.left(path.size() - name.size()) + base + u'.' + extension;
}

int KxAxisFilePair::SaveAxis(const KxAxis& axis, const QString& path, const QString& gradientExtension,
                             const LineMaker& horizontal, const LineMaker& gradient, KxFeedback& feedback)
{
    if (axis.GetHzElementCount() == 0) return 1;
    const bool withGradient = axis.GetVtElementCount() > 0;
    QString gradientPath = WithExtension(path, gradientExtension);
    if (withGradient && !AskExisting(gradientPath, feedback)) return 0;
    QStringList hzLines, vtLines;
    bool fits = horizontal(axis, feedback, hzLines);
    // Runs even when the horizontal lines did not fit, so the user learns the findings of both
    // parts in one attempt.
    if (withGradient && !gradient(axis, feedback, vtLines)) fits = false;
    if (!fits) return 0;
    if (!WritePair(path, hzLines, withGradient ? gradientPath : QString(), vtLines, kxaxisfilepair::kDropTrailingBlanks,
                   feedback))
        return 0;
    // Offered only after a successful save, since an old gradient file would otherwise remain
    // beside an axis without a gradient.
    if (!withGradient) OfferToDelete(axis.GetName(), gradientPath, feedback);
    return 1;
}

void KxAxisFilePair::OfferToDelete(const QString& axisName, const QString& gradientPath, KxFeedback& feedback)
{
    if (!QFileInfo::exists(gradientPath)) return;
    const std::int64_t answer = feedback.Ask(QStringLiteral("Axes"), 0, kxaxisfilepair::kQuestionPicture, 0,
                                             kxaxisformats::Text(29704), axisName, gradientPath);
    if (answer == 1) QFile::remove(gradientPath);
}
