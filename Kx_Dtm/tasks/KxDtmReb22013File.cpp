// KxDtmReb22013File: the data of REB procedure 22.013 of a volume run.

#include "tasks/KxDtmReb22013File.h"

#include "files/KxFile.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmReb58Model.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>

// The header text holds three "%s" that LeadingLines fills from left to right with project name,
// date and time; a changed text must keep that number and order. The line breaks matter as well,
// because the blocks are split at them into the lines of the file.
KXW_REGISTER_RESOURCES(KxDtmReb22013File)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    auto add = [&](unsigned id, const char* text) { r.AddString(module, id, QString::fromUtf8(text)); };
    add(KxDtmReb22013File::kHeader, "00 ORTELA 22.013    %s\n**\n**  Datenaufbereitung für REB 22.013\n"
                                    "**  Erzeugt aus ORTELA am %s um %s\n**\n**  Beteiligte Projekte:\n**");
    add(KxDtmReb22013File::kPositions, "**\n**  Positionen:\n**");
    add(KxDtmReb22013File::kPoints, "**\n**  Punkte:\n**");
    add(KxDtmReb22013File::kTriangles, "**\n**  Dreiecke:\n**");
    add(KxDtmReb22013File::kWritten, "Für die Kontrollberechnung nach REB 22.013 wurde die Datei \n\n%s\n\nerzeugt.");
}

namespace kxdtmreb22013file
{
/// KxFile modes: a new file, appending.
constexpr int kNewFile = 4;
// Adds to the temporary file that WriteBody has begun with kNewFile; using kNewFile for a later
// block would start the file over.
constexpr int kAppend = 5;
/// KxFile mode: overwrite after asking, or another file.
constexpr int kOverwriteOrOther = 8;
/// The point file type of data type 045 with one point a line.
constexpr int kPointFileType = 29;
/// SaveDataType58's choices: the points whose user slot 2 is negative, all points, the triangles.
constexpr int kUnpairedPoints = 31;
// Used for the model whose points go out complete: the earlier one, or the later one when the run
// is against the plane.
constexpr int kAllPoints = 1;
constexpr int kTriangleRecords = 2;
/// The heights 5 m below the lowest minimum.
constexpr double kBelowLowest = 5.0;

/// Passes everything on but shows the rounding note of the REB writer once for the four parts of the file.
class Reb22013OnceFeedback : public KxFeedback
{
public:
    explicit Reb22013OnceFeedback(KxFeedback& inner) : m_inner(inner) {}
    bool Progress(double percent) override { return m_inner.Progress(percent); }
    bool Progress(const QString& text) override { return m_inner.Progress(text); }
    std::int64_t Ask(const KxQuestion& question) override
    {
        // The counter is read before it is raised and only rounding questions reach it. The first
        // one finds 0 and goes to the user; the following ones are answered with 1 without being
        // shown.
        if (question.textId == KxDtmReb58Model::kRoundingWarning && m_rounded++) return 1;
        return m_inner.Ask(question);
    }
    void Note(const QString& module, const QString& text) override { m_inner.Note(module, text); }
    bool Decide(KxDecision& decision) override { return m_inner.Decide(decision); }
    using KxFeedback::Ask;

private:
    KxFeedback& m_inner;
    int m_rounded = 0;
};
} // namespace kxdtmreb22013file

QString KxDtmReb22013File::MillimetreField(double metres)
{
    if (std::abs(metres) < 0.001) return QString(8, u' ');
    return QString::number(static_cast<long long>(std::trunc(metres * 1000.0))).rightJustified(8);
}

// Minima of 102.5 and 101.25 give 101.25 - 5 = 96.25 m, written as 96250 and padded to seven
// characters.
QString KxDtmReb22013File::LowestLine(double earlierMinimum, double laterMinimum)
{
    const auto lowest = static_cast<long long>(
        std::trunc((std::min(earlierMinimum, laterMinimum) - kxdtmreb22013file::kBelowLowest) * 1000.0));
    return QStringLiteral("57           %1     50000     25000").arg(QString::number(lowest).rightJustified(7));
}

QStringList KxDtmReb22013File::Block(unsigned id)
{
    return kxw::LoadString(id).split(u'\n');
}

QStringList KxDtmReb22013File::LeadingLines(const Content& content)
{
    QString header = kxw::LoadString(kHeader);
    // Each replacement takes the first "%s" still left, so the three calls must stay in the order
    // of the placeholders.
    header.replace(header.indexOf(QStringLiteral("%s")), 2, content.ownName);
    header.replace(header.indexOf(QStringLiteral("%s")), 2, content.date);
    header.replace(header.indexOf(QStringLiteral("%s")), 2, content.time);
    QStringList lines = header.split(u'\n');
    if (content.earlier) lines.append(QStringLiteral("** HZ 10  ") + content.otherName);
    lines.append(QStringLiteral("** HZ 20  ") + content.ownName);
    double laterMinimum = 0.0, laterMaximum = 0.0;
    content.later->GetMinMaxElevation(&laterMinimum, &laterMaximum);
    // Against the plane its height stands in for the earlier minimum, so the lowest height lies
    // below the plane as well. A plane at 100 m and a later minimum of 103.2 m give 95000.
    double earlierMinimum = content.earlierValue, earlierMaximum = 0.0;
    if (content.earlier) content.earlier->GetMinMaxElevation(&earlierMinimum, &earlierMaximum);
    lines.append(QStringLiteral("**"));
    lines.append(LowestLine(earlierMinimum, laterMinimum));
    lines += Block(kPositions);
    // Without an earlier model two blanks take the place of the horizon number "10", which keeps
    // the value behind it in the same columns.
    lines.append(QStringLiteral("59    100                               20") + MillimetreField(content.laterShift) +
                 (content.earlier ? QStringLiteral("10") : QStringLiteral("  ")) +
                 MillimetreField(content.earlierValue));
    lines += Block(kPoints);
    return lines;
}

// Opens and closes the file for each block, so that SaveDataType58 can work on the same path
// between two calls. A failed close counts as a failed write, since the last data may not have
// reached the file.
bool KxDtmReb22013File::WriteLines(const QString& path, const QStringList& lines, int mode)
{
    KxFile file;
    if (!file.Open(path, mode)) return false;
    for (const QString& line : lines)
        if (!file.Write(line, 2)) {
            file.Close(1);
            return false;
        }
    return file.Close(1) != 0;
}

// The four SaveDataType58 calls each own a quarter of the progress: 0, 25, 50 and 75 as start, 25
// as span. Against the plane the first and third quarter are skipped, so the progress jumps over
// them. Any part that fails ends the body at once, and Write then discards the temporary file.
bool KxDtmReb22013File::WriteBody(const QString& path, const Content& content, KxStdType* registry,
                                  KxFeedback& feedback)
{
    using namespace kxdtmreb22013file;
    // One object serves all four calls; a new one for each would bring the rounding note back
    // every time.
    Reb22013OnceFeedback once(feedback);
    if (!WriteLines(path, LeadingLines(content), kNewFile)) return false;
    kxw::Trace(QStringLiteral("KxDiffModelDialog.OnOK: Save DTM points"));
    if (content.earlier && KxDtmReb58Model::SaveDataType58(*content.earlier, path, 0, kPointFileType, kEarlierHorizon,
                                                           0, kAllPoints, registry, once, 0.0, 25.0) != 0)
        return false;
    // The choice of unpaired points reads user slot 2, so KxDtmRebChecks::Run must have paired
    // these same two models beforehand. Points that share a name with an earlier point are already
    // in the file through the earlier model.
    if (KxDtmReb58Model::SaveDataType58(*content.later, path, 0, kPointFileType, kLaterHorizon, 0,
                                        content.earlier ? kUnpairedPoints : kAllPoints, registry, once, 25.0,
                                        25.0) != 0)
        return false;
    if (!WriteLines(path, Block(kTriangles), kAppend)) return false;
    kxw::Trace(QStringLiteral("KxDiffModelDialog.OnOK: Save DTM triangles"));
    if (content.earlier && KxDtmReb58Model::SaveDataType58(*content.earlier, path, 0, kPointFileType, kEarlierHorizon,
                                                           0, kTriangleRecords, registry, once, 50.0, 25.0) != 0)
        return false;
    if (KxDtmReb58Model::SaveDataType58(*content.later, path, 0, kPointFileType, kLaterHorizon, 0, kTriangleRecords,
                                        registry, once, 75.0, 25.0) != 0)
        return false;
    // Reached only after every part before it was written, so the closing record marks a complete
    // file.
    return WriteLines(path, {QStringLiteral("99")}, kAppend);
}

QString KxDtmReb22013File::PathFor(const QString& projectFile, const QString& projectName)
{
    const QString file = projectName + QStringLiteral(".10D");
    // Either kind of slash may separate the folders. Without one both searches give -1 and the
    // name stands alone; "C:\Jobs\a.prj" with the name "North" gives "C:\Jobs\North.10D".
    const qsizetype separator = std::max(projectFile.lastIndexOf(u'/'), projectFile.lastIndexOf(u'\\'));
    return separator < 0 ? file : projectFile.left(separator + 1) + file;
}

QString KxDtmReb22013File::ChooseTarget(const QString& proposed, KxFeedback& feedback)
{
    // Opened and closed without a write: an existing file keeps its content, a new one is not left behind.
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(proposed, kxdtmreb22013file::kOverwriteOrOther)) return QString();
    // Asked of the open file because the user may have picked a name other than the proposed one.
    const QString chosen = file.GetName();
    file.Close(0);
    return chosen;
}

int KxDtmReb22013File::Write(const QString& target, const Content& content, KxStdType* registry, KxFeedback& feedback)
{
    // The later model is required; LeadingLines and WriteBody use it without a further check.
    if (!content.later) return 0;
    const QFileInfo info(target);
    // In the folder of the target, so that the rename does not have to cross from one file system
    // to another. "North.10D" is built as "~North.10D.tmp".
    const QString temporary = info.dir().filePath(QStringLiteral("~") + info.fileName() + QStringLiteral(".tmp"));
    // Clears away what an interrupted run may have left under this name.
    QFile::remove(temporary);
    if (!WriteBody(temporary, content, registry, feedback)) {
        QFile::remove(temporary);
        return 0;
    }
    // rename replaces the target in one step: a failure leaves the older file as it was.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temporary);
        return 0;
    }
    return 1;
}
