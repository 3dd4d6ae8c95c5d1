// KxAxisFilePair: the pair of files of one alignment - names on disk, questions and the committed writing.

#include "axis/formats/KxAxisFilePair.h"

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

bool WriteLines(const QString& path, const QStringList& lines, int writeMode, KxFeedback& feedback)
{
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, kOverwrite)) return false;
    for (const QString& line : lines)
        if (!file.Write(line, writeMode)) {
            file.Close(1);
            return false;
        }
    return file.Close(1) != 0;
}

/// A name beside the target that no file of the folder has.
QString ScratchPath(const QString& target)
{
    for (int n = 0;; ++n) {
        const QString path = target + QStringLiteral(".~kx%1").arg(n);
        if (!QFileInfo::exists(path)) return path;
    }
}
} // namespace kxaxisfilepair

QString KxAxisFilePair::OnDisk(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists()) return path;
    const QDir folder = info.dir();
    for (const QString& entry : folder.entryList(QDir::Files))
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0) return folder.filePath(entry);
    return path;
}

bool KxAxisFilePair::AskExisting(QString& path, KxFeedback& feedback)
{
    for (;;) {
        if (!QFileInfo::exists(path)) return true;
        const std::int64_t answer =
            feedback.Ask(QStringLiteral("File"), 1130, kxaxisfilepair::kQuestionPicture, 0,
                         QStringLiteral("Ausgabedatei %s gibt es schon.|&Überschreiben|&Neuer Name..."), path);
        if (answer == 1) return true;
        if (answer != -2) return false;
        KxFileChoiceDecision decision(path);
        if (!feedback.Decide(decision) || decision.path.isEmpty() || decision.path == path) continue;
        path = decision.path;
    }
}

bool KxAxisFilePair::Write(const QString& firstPath, const QStringList& first, const QString& secondPath,
                           const QStringList* second, int writeMode, KxFeedback& feedback)
{
    using namespace kxaxisfilepair;
    if (!second) return WriteLines(firstPath, first, writeMode, feedback);
    const QString scratch = ScratchPath(firstPath);
    if (!WriteLines(scratch, first, writeMode, feedback)) {
        QFile::remove(scratch);
        return false;
    }
    if (!WriteLines(secondPath, *second, writeMode, feedback)) {
        QFile::remove(scratch);
        return false;
    }
    if (std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(firstPath).constData()) != 0) {
        QFile::remove(scratch);
        feedback.Ask(QStringLiteral("File"), 1130, 1110, 1,
                     QStringLiteral("Die Datei %s konnte nicht gespeichert werden."), firstPath);
        return false;
    }
    return true;
}

void KxAxisFilePair::OfferRemoval(const QString& axisName, const QString& gradientPath, KxFeedback& feedback)
{
    if (!QFileInfo::exists(gradientPath)) return;
    const std::int64_t answer = feedback.Ask(
        QStringLiteral("Axes"), 0, kxaxisfilepair::kQuestionPicture, 0,
        QStringLiteral("Die Achse %s hat keine Gradiente, neben ihr liegt aber die Gradientendatei %s, die beim "
                       "Laden mit ihr gelesen würde.\n\nSoll diese Datei gelöscht werden?|&Löschen|&Behalten"),
        axisName, gradientPath);
    if (answer == 1) QFile::remove(gradientPath);
}
