// KxCheckDistFile: reading and writing the list of taped distances.

#include "linecons/KxCheckDistFile.h"

#include "stdfile/KxStdFile.h"
#include "utilities/KxStrings.h"

#include <QStringList>

namespace kxcheckdistfile
{
/// A native type without a column header of its own, so that the comment header is the suite's plain one.
constexpr int kCommentType = 3;
} // namespace kxcheckdistfile

// The list is emptied before the file is opened, so after a failed open the caller's earlier
// entries are gone.
bool KxCheckDistFile::Load(const QString& path, std::vector<Entry>& entries, KxFeedback& feedback)
{
    entries.clear();
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, 1, 13, 26)) return false;
    QString text;
    for (std::uint64_t line = 1; file.Read(text, line, 0) >= 0; ++line) {
        // The cut comes before the split into fields, so a field running past the width is
        // shortened and one beyond it reads as empty.
        text.truncate(kLineWidth);
        if (text.startsWith(u'!')) continue;
        Entry entry{StrPart(text, 0, u';'), StrPart(text, 1, u';'), StrPart(text, 2, u';'), StrPart(text, 3, u';')};
        entry.start = entry.start.trimmed();
        entry.end = entry.end.trimmed();
        entry.measured = entry.measured.trimmed();
        entry.mark3D = entry.mark3D.trimmed();
        // One name is enough to keep a line: "A;;12.5" becomes an entry, ";;12.5" does not.
        if (entry.start.isEmpty() && entry.end.isEmpty()) continue;
        entries.push_back(entry);
    }
    file.Close(1);
    return true;
}

QString KxCheckDistFile::Line(const Entry& entry)
{
    QStringList fields{entry.start, entry.end, entry.measured};
    // A plane distance gets no trailing separator: "A;B;12.50" against "A;B;12.50;3D".
    if (!entry.mark3D.isEmpty()) fields << entry.mark3D;
    return fields.join(u';');
}

bool KxCheckDistFile::Save(const QString& path, int mode, const std::vector<Entry>& entries, KxFeedback& feedback)
{
    KxStdFile file;
    file.SetType(kxcheckdistfile::kCommentType);
    file.SetFeedback(&feedback);
    file.SetAppendSafely(true);
    if (!file.Open(path, mode == kAppend ? kAppend : kNew)) return false;
    bool ok = file.SetComment(QString(), 1, 1) != 0;
    for (std::size_t k = 0; ok && k < entries.size(); ++k)
        ok = file.KxFile::Write(Line(entries[k]), 0) != 0;
    // Closed in a statement of its own: inside the return expression, a failed write would
    // short-circuit the call and skip it.
    const bool closed = file.Close(1) != 0;
    return ok && closed;
}
