/*
 * Prepares and runs DXF transformations file by file. CheckBatch turns a batch file into input and
 * output pairs and reports each line it rejects, while RunFile sets up a new KxDxfTransLink from
 * the stored settings and writes through a QSaveFile. Counts and the pending scale check live in
 * the object, so one object should serve all files of a run. IsSameFile is applied in CheckBatch
 * but not in RunFile, so callers that name a pair themselves must make that check first.
 */
#include "filetrans/KxDxfFileTrans.h"

#include "app/KxReports.h"
#include "filetrans/KxDxfTransLink.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

namespace kxdxffiletrans
{
const QString kModule = QStringLiteral("AllTran");

/// The file's size; -1 when it does not exist.
qint64 SizeOf(const QString& path)
{
    // A folder also gives -1 and an empty file gives 0. Hence an input must reach at least 1,
    // while an output counts as existing from 0.
    const QFileInfo info(path);
    return info.exists() && info.isFile() ? info.size() : -1;
}

/// The absolute path with links of the existing part resolved.
QString Resolved(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists()) return info.canonicalFilePath();
    // An output often does not exist yet and has no canonical path of its own, so its folder is
    // resolved and the name appended.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + QLatin1Char('/') + info.fileName();
}

void Report(KxReports* reports, int severity, unsigned id, std::int64_t line, const QString& name = QString())
{
    if (!reports) return;
    const QString format = kxframework::Text(id);
    // A null name selects the text that takes the line number alone.
    reports->WriteError(severity, kModule, name.isNull() ? kxw::Format(format, line) : kxw::Format(format, line, name));
}
} // namespace kxdxffiletrans

KxDxfFileTrans::KxDxfFileTrans(KxFeedback& feedback, KxReports* reports) : m_feedback(feedback), m_pReports(reports) {}

void KxDxfFileTrans::SetDatums(const KxDatum* source, const KxDatum* target)
{
    m_pSource = source;
    m_pTarget = target;
}

void KxDxfFileTrans::SetHeights(int mode, double shift, const QString& except)
{
    m_heightMode = mode;
    m_heightShift = shift;
    m_except = ParseExceptHeights(except);
}

QString KxDxfFileTrans::OutputName(const QString& input)
{
    const QFileInfo info(input);
    const QString folder = info.path();
    // Only the last extension is dropped: "plan.v2.dxf" becomes "plan.v2T.DXF".
    const QString name = info.completeBaseName() + QStringLiteral("T.DXF");
    // QFileInfo gives "." for a bare name as well. "plan.dxf" therefore stays without a folder,
    // while "./plan.dxf" keeps its "./".
    return folder == QLatin1String(".") && !input.startsWith(QLatin1String("./")) ? name
                                                                                  : folder + QLatin1Char('/') + name;
}

bool KxDxfFileTrans::IsSameFile(const QString& a, const QString& b)
{
    using namespace kxdxffiletrans;
    if (Resolved(a) == Resolved(b)) return true;
    struct stat sa
    {
    }, sb{};
    // Device and inode reveal hard links, which path comparison cannot. If either file is missing
    // there is nothing to compare and the paths have already differed.
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::vector<double> KxDxfFileTrans::ParseExceptHeights(const QString& text)
{
    std::vector<double> heights;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        bool ok = false;
        const double v = part.trimmed().toDouble(&ok);
        // Empty and unreadable parts are skipped silently: "0.0;-999.0;x;0" gives -999 and 0, the
        // second zero being dropped as a duplicate.
        if (!ok) continue;
        if (std::any_of(heights.begin(), heights.end(), [v](double h) { return std::fabs(h - v) <= 1e-8; })) continue;
        heights.push_back(v);
    }
    std::sort(heights.begin(), heights.end());
    return heights;
}

std::vector<KxDxfFileTrans::BatchEntry> KxDxfFileTrans::CheckBatch(const QString& batchFile, KxReports* reports,
                                                                   QString* existing)
{
    using namespace kxdxffiletrans;
    std::vector<BatchEntry> entries;
    QFile file(batchFile);
    if (SizeOf(batchFile) <= 0 || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (reports) reports->WriteError(2, kModule, kxw::Format(kxframework::Text(23542), batchFile));
        return entries;
    }
    const QString folder = QFileInfo(batchFile).absolutePath();
    QTextStream in(&file);
    std::int64_t line = 0;
    while (!in.atEnd()) {
        const QString text = in.readLine();
        ++line;
        // Skipped lines still count, so reported numbers match the batch file. The "!" must be the
        // very first character, as the line is not trimmed for this test.
        if (text.trimmed().isEmpty() || text.startsWith(QLatin1Char('!'))) {
            Report(reports, 1, 23543, line);
            continue;
        }
        // The names stand in quotes, so the odd parts hold them: "a.dxf" "b.dxf" splits into an
        // empty part, a.dxf, a blank, b.dxf and an empty part. A missing part yields an empty
        // text.
        const QStringList parts = text.split(QLatin1Char('"'));
        QString input = parts.value(1).trimmed(), output = parts.value(3).trimmed();
        // A name that is found as written is used directly. Otherwise a relative one is looked for
        // below the batch file's folder, and an absolute one by its bare file name in that folder.
        if (SizeOf(input) < 1 && !QFileInfo(input).isAbsolute())
            input = folder + QLatin1Char('/') + input;
        else if (SizeOf(input) < 1)
            input = folder + QLatin1Char('/') + QFileInfo(input).fileName();
        if (parts.value(1).trimmed().isEmpty() || SizeOf(input) < 1) {
            Report(reports, 2, 23544, line, parts.value(1).trimmed());
            continue;
        }
        if (output.isEmpty()) {
            Report(reports, 2, 23550, line);
            continue;
        }
        // A bare output name goes beside the input, not beside the batch file.
        if (!output.contains(QLatin1Char('/'))) output = QFileInfo(input).absolutePath() + QLatin1Char('/') + output;
        if (IsSameFile(input, output)) {
            Report(reports, 2, 23545, line, input);
            continue;
        }
        // An existing output is only a notice; the entry stays valid and the caller decides about
        // overwriting.
        BatchEntry entry{line, input, output, SizeOf(output) >= 0};
        if (entry.exists) {
            Report(reports, 1, 23546, line, output);
            if (existing) *existing += QFileInfo(output).fileName() + QLatin1Char('\n');
        }
        entries.push_back(entry);
    }
    return entries;
}

KxDxfFileTrans::Result KxDxfFileTrans::RunFile(const QString& input, const QString& output)
{
    if (!QFileInfo(input).isReadable()) return Result::CannotOpen;
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly)) return Result::CannotOpen;
    KxDxfTransLink link(m_feedback, m_pReports);
    // Two datums take precedence over a transformation that was also set.
    if (m_pSource && m_pTarget)
        link.SetDatums(m_pSource, m_pTarget);
    else
        link.SetTransformation(m_pTransformation);
    link.SetHeights(m_heightMode, m_heightShift, m_except);
    link.SetScaleCheck(m_bScaleCheckDue);
    link.SetBatchMode(m_bBatch);
    // The link writes into the temporary file, so giving up here leaves an existing output
    // untouched.
    if (!link.Execute(input, out, m_feedback)) {
        out.cancelWriting();
        return Result::Stopped;
    }
    // A failed replacement returns before the totals are changed.
    if (!out.commit()) return Result::CannotOpen;
    // A file without transformed points or heights is still Done, but it is not counted and leaves
    // the scale check due for the next file. Extrusions alone do not change that.
    if (link.GetPointCount() > 0 || link.GetHeightCount() > 0) {
        ++m_files;
        m_bScaleCheckDue = false;
    }
    m_points += link.GetPointCount();
    m_heights += link.GetHeightCount();
    m_extrusions += link.GetExtrusionCount();
    return Result::Done;
}
