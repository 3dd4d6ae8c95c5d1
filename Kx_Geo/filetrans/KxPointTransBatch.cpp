// KxPointTransBatch: the check of a batch file of the point file transformation.
//
// The design refuses an output only when it equals the input of its own line. A batch whose output is the input
// of another line would overwrite a file that the batch lists as a source (or transform a result a second
// time), so every output is also compared with the inputs of all other lines and refused with the same message.
// The entries are kept from the one reading of the check instead of reading the file again per entry.

#include "filetrans/KxPointTransBatch.h"

#include "app/KxReports.h"
#include "filetrans/KxPointFileTrans.h"
#include "platform/KxFormat.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <memory>

namespace kxpointtransbatch
{
// The formats below with %Id take the line number first and the text second, the order in which
// Report passes them; a changed wording has to keep that order.
const QString kSender = QStringLiteral("AllTran");
// Has no place for a line number, so Check writes this one itself instead of going through Report.
const QString kNotOpened = QStringLiteral("Die Stapeldatei %s kann nicht geöffnet werden.");
const QString kComment = QStringLiteral("Stapeldatei (BAT), Zeile %Id: Kommentar wird nicht ausgewertet.");
const QString kNoInput =
    QStringLiteral("Stapeldatei (BAT), Zeile %Id: Die angegebene Eingabedatei %s existiert nicht.");
const QString kSameFile = QStringLiteral("Stapeldatei (BAT), Zeile %Id: Ausgabedatei ist gleich der Eingabedatei %s.");
const QString kExists =
    QStringLiteral("Stapeldatei (BAT), Zeile %Id: Ausgabedatei %s existiert bereits und wird überschrieben.");
const QString kNoOutput = QStringLiteral("Stapeldatei (BAT), Zeile %Id: Kein Name für die Ausgabedatei gefunden.");
const QString kUnknownType =
    QStringLiteral("Stapeldatei (BAT), Zeile %Id: Dateityp %s existiert nicht für die im Dialog ausgewählten "
                   "Koordinaten (RHH oder Geographisch).");
const QString kCannotLoad =
    QStringLiteral("Stapeldatei (BAT), Zeile %Id: Datei im Format %s kann nicht geladen werden (Format noch nicht "
                   "vorgesehen oder fehlerhaft).");
const QString kCannotSave = QStringLiteral(
    "Stapeldatei (BAT), Zeile %Id: Datei im Format %s kann nicht gespeichert werden (Format noch nicht vorgesehen).");

/// Batch bits of a file object: readable and writable in batch runs.
constexpr int kBatchRead = 1;
// The two values are separate bits because IsUsableNational masks CanBatch() with one of them; a
// type able to do both carries 3.
constexpr int kBatchWrite = 2;

/// A file of at least one byte.
bool Exists(const QString& path)
{
    const QFileInfo info(path);
    // An empty file counts as absent: as an input it is refused, as an output it brings no
    // overwrite note.
    return info.isFile() && info.size() > 0;
}

// A kind other than kGeographicKind falls to the point types.
unsigned CategoryOf(int kind)
{
    return kind == KxPointTransBatch::kGeographicKind ? KxStdType::kGeographic : KxStdType::kPoints;
}
} // namespace kxpointtransbatch

KxPointTransBatch::KxPointTransBatch(KxStdType* registry, int inputKind, int outputKind)
    : m_registry(registry), m_inputKind(inputKind), m_outputKind(outputKind)
{}

KxFeedback& KxPointTransBatch::Feedback() const
{
    // Callers get a valid object even when no feedback was set.
    return m_feedback ? *m_feedback : KxFeedback::Silent();
}

QStringList KxPointTransBatch::SplitLine(const QString& line)
{
    // Empty parts are kept, so the positions stay fixed. The line "a.dat" "b.dat" /a "T1" "T2"
    // with its quotes gives part 1 a.dat, part 3 b.dat, part 4 /a with blanks around it, part 5 T1
    // and part 7 T2.
    return line.split(u'"');
}

int KxPointTransBatch::OpenModeOf(const QString& switches)
{
    // Trimming comes first so that the skipped character is the switch sign and not a blank: " /a
    // " becomes "/a", the rest "a" appends. A lone "a" is skipped itself and opens a new file.
    const QString trimmed = switches.trimmed();
    return trimmed.mid(1).contains(u'a', Qt::CaseInsensitive) ? KxPointFileTrans::kOpenAppend
                                                              : KxPointFileTrans::kOpenNew;
}

// A null text stands for a message without %s and selects the call with the number alone.
void KxPointTransBatch::Report(int severity, Result& result, const QString& format, std::int64_t number,
                               const QString& text)
{
    if (severity == 2) ++result.warnings;
    const bool withText = !text.isNull();
    result.findings.push_back(
        {number, severity, withText ? kxw::Format(format, number, text) : kxw::Format(format, number)});
    // The finding and the warning count are already stored here, so the result is complete without
    // a report object.
    if (!m_reports) return;
    if (withText)
        m_reports->WriteError(severity, kxpointtransbatch::kSender, format, number, text);
    else
        m_reports->WriteError(severity, kxpointtransbatch::kSender, format, number);
}

KxPointTransBatch::Result KxPointTransBatch::Check(const QString& batchPath)
{
    Result result;
    QFile file(batchPath);
    // A batch file of zero bytes is handled like one that cannot be opened.
    if (!kxpointtransbatch::Exists(batchPath) || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ++result.warnings;
        result.findings.push_back({0, 2, kxw::Format(kxpointtransbatch::kNotOpened, batchPath)});
        if (m_reports) m_reports->WriteError(2, kxpointtransbatch::kSender, kxpointtransbatch::kNotOpened, batchPath);
        return result;
    }
    result.opened = true;
    const QString folder = QFileInfo(batchPath).absolutePath();
    QTextStream stream(&file);
    // The number advances for comments and refused lines too, so it matches the line in a text
    // editor. The answer of CheckLine is not needed: a refused line adds no entry and the next one
    // is still checked.
    for (std::int64_t number = 1; !stream.atEnd(); ++number)
        CheckLine(stream.readLine(), number, folder, result);

    // No output may be a file that some line of the batch reads.
    for (const Entry& entry : result.entries)
        for (const Entry& other : result.entries)
            if (&other != &entry && KxPointFileTrans::IsSameFile(entry.output, other.input))
                Report(2, result, kxpointtransbatch::kSameFile, entry.line, other.input);
    return result;
}

bool KxPointTransBatch::CheckLine(const QString& text, std::int64_t number, const QString& batchFolder, Result& result)
{
    // Blanks count as empty, but the "!" has to be the very first character; with a blank before
    // it the line is parsed as data. The report is a note and leaves the warning count alone.
    if (text.trimmed().isEmpty() || text.startsWith(u'!')) {
        Report(1, result, kxpointtransbatch::kComment, number, QString());
        return false;
    }
    const QStringList parts = SplitLine(text);
    Entry entry;
    entry.line = number;
    // The files come before the types because TypeOf works with the finished paths: the default
    // type depends on the suffix, and a national input is opened as a trial.
    if (!CheckFiles(parts, number, batchFolder, entry, result)) return false;
    if (!CheckTypes(parts, number, entry, result)) return false;
    entry.inputForm = KxPointFileTrans::FormOf(*m_registry, m_inputKind, entry.inputType);
    entry.outputForm = KxPointFileTrans::FormOf(*m_registry, m_outputKind, entry.outputType);
    result.entries.push_back(entry);
    return true;
}

bool KxPointTransBatch::CheckFiles(const QStringList& parts, std::int64_t number, const QString& batchFolder,
                                   Entry& entry, Result& result)
{
    // The name is first tried as written, a relative one therefore against the current directory,
    // and only then beside the batch file. QStringList::value yields an empty string for a missing
    // part, so short lines need no length check.
    QString input = parts.value(1).trimmed();
    if (!kxpointtransbatch::Exists(input)) {
        const QFileInfo given(input);
        // A relative name keeps its subfolder, an absolute one is cut to its file name. With the
        // batch in C:/Jobs, sub/p.dat becomes C:/Jobs/sub/p.dat and D:/old/p.dat becomes
        // C:/Jobs/p.dat.
        const QString beside =
            given.isRelative() ? QDir(batchFolder).filePath(input) : batchFolder + u'/' + given.fileName();
        if (input.isEmpty() || !kxpointtransbatch::Exists(beside)) {
            // The message shows the name as the line has it, not the one tried in the batch
            // folder.
            Report(2, result, kxpointtransbatch::kNoInput, number, input);
            return false;
        }
        input = beside;
    }
    QString output = parts.value(3).trimmed();
    if (output.isEmpty()) {
        Report(2, result, kxpointtransbatch::kNoOutput, number, QString());
        return false;
    }
    // Has to follow the search for the input, since the folder is that of the file really found:
    // input C:/Jobs/p.dat with output q.dat gives C:/Jobs/q.dat.
    if (!output.contains(u'/')) output = QFileInfo(input).absolutePath() + u'/' + output;
    if (KxPointFileTrans::IsSameFile(input, output)) {
        Report(2, result, kxpointtransbatch::kSameFile, number, input);
        return false;
    }
    entry.input = input;
    entry.output = output;
    entry.openMode = OpenModeOf(parts.value(4));
    // Appending keeps the old content, so the note is limited to new files. It does not refuse the
    // line.
    if (entry.openMode == KxPointFileTrans::kOpenNew && kxpointtransbatch::Exists(output))
        Report(1, result, kxpointtransbatch::kExists, number, output);
    return true;
}

bool KxPointTransBatch::CheckTypes(const QStringList& parts, std::int64_t number, Entry& entry, Result& result)
{
    // The && stops at the first fault, so a line with two bad types reports the input type alone.
    return TypeOf(parts.value(5).trimmed(), m_inputKind, true, entry.input, number, entry.inputType, result) &&
           TypeOf(parts.value(7).trimmed(), m_outputKind, false, entry.output, number, entry.outputType, result);
}

unsigned KxPointTransBatch::DefaultType(int kind, const QString& path)
{
    if (kind == kNationalKind) return m_registry->GetType(0, KxStdType::kPoints, 0);
    // The suffix is the text behind the last dot: pts.1 takes the type at position 1, pts.txt the
    // one at position 0.
    const bool lbh = QFileInfo(path).suffix() == QLatin1String("1");
    return m_registry->GetType(lbh ? 1 : 0, KxStdType::kGeographic, 1);
}

bool KxPointTransBatch::TypeOf(const QString& desc, int kind, bool input, const QString& path, std::int64_t number,
                               unsigned& type, Result& result)
{
    const unsigned category = kxpointtransbatch::CategoryOf(kind);
    // The registry lookup reports the position here; a value still below 0 means that the
    // description is unknown.
    int index = -1;
    if (desc.isEmpty()) {
        type = DefaultType(kind, path);
        index = m_registry->GetIndex(type, category, input ? 1 : 0, 1);
    } else {
        type = m_registry->GetType(desc, &index, category);
        if (index < 0) {
            Report(2, result, kxpointtransbatch::kUnknownType, number, desc);
            return false;
        }
    }
    // A geographic type is judged by its position alone, a national one by a file object made for
    // the path.
    const bool usable =
        kind == kGeographicKind ? IsUsableGeographic(index) : IsUsableNational(type, input, path, result);
    if (usable) return true;
    // With no description in the line, the registry's own text names the default type in the
    // message.
    const QString shown = desc.isEmpty() ? m_registry->GetFilterDesc(index, category, 1) : desc;
    Report(2, result, input ? kxpointtransbatch::kCannotLoad : kxpointtransbatch::kCannotSave, number, shown);
    return false;
}

bool KxPointTransBatch::IsUsableGeographic(int index)
{
    const int count = m_registry->GetTypeCount(KxStdType::kGeographic, 1);
    // The user-defined types stand at the end of the list. With 10 types, 3 of them user-defined,
    // positions 0, 1 and 7 to 9 pass; without user-defined types the last condition cannot hold.
    return index == 0 || index == 1 || (index >= count - m_registry->GetUserGeoCount() && index < count);
}

bool KxPointTransBatch::IsUsableNational(unsigned type, bool input, const QString& path, Result& result)
{
    std::unique_ptr<KxStdFile> file = m_registry->CreateStdFile(path, type, nullptr, 0, Feedback());
    if (!file) return false;
    const int need = input ? kxpointtransbatch::kBatchRead : kxpointtransbatch::kBatchWrite;
    if (!(file->CanBatch() & need)) return false;
    // A type with a dialog stays usable; it is merely gathered for the caller, and contains()
    // keeps a type met on several lines from being listed twice.
    if ((input ? file->HasLoadDialog() : file->HasSaveDialog())) {
        const QString desc =
            m_registry->GetFilterDesc(m_registry->GetIndex(type, KxStdType::kPoints, 1, 1), KxStdType::kPoints, 1);
        if (!result.dialogTypes.contains(desc)) result.dialogTypes.append(desc);
    }
    // An output passes on its abilities alone; the target is not opened during the check.
    if (!input) return true;
    // Both settings have to be made before Open, which is where they take effect in this trial.
    file->SetShowDialog(0);
    file->SetFeedback(m_feedback);
    const bool opened = file->Open(path, 1) != 0;
    file->Close();
    return opened;
}
