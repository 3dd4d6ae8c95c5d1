/*
 * Turns the text of string tables into registry entries and fetches strings back by id. Parse(),
 * LoadFile() and LoadModuleTable() share one line reader and differ in where the bytes come from
 * and in the callback that stores each string. A bad line is recorded as an error and skipped, so
 * the rest of the table is still registered. The Load() functions ask the process-wide registry
 * only, so strings put into another registry are not found by them.
 */
#include "platform/KxStringTable.h"

#include "platform/KxResourceRegistry.h"

#include <QFile>

#include <functional>

namespace kxw
{
QString StringTable::Unescape(const QString& escaped)
{
    QString out;
    out.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped[i];
        // Each pair is consumed in one pass from the left, so two backslashes followed by n become
        // a backslash and the letter n, not a line feed. An unknown pair or a backslash at the
        // very end is kept unchanged.
        if (c == u'\\' && i + 1 < escaped.size()) {
            const QChar n = escaped[i + 1];
            if (n == u'n') {
                out += u'\n';
                ++i;
                continue;
            }
            if (n == u't') {
                out += u'\t';
                ++i;
                continue;
            }
            if (n == u'r') {
                out += u'\r';
                ++i;
                continue;
            }
            if (n == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString StringTable::Escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // The backslash must be escaped too; otherwise a text holding a literal backslash and n would
    // come back from Unescape() as a line feed.
    for (const QChar c : text) {
        if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\\')
            out += QStringLiteral("\\\\");
        else
            out += c;
    }
    return out;
}

namespace kxstringtable
{
/// Reads the "id<TAB>text" lines and hands each string to `add`; `where` names the data in error texts.
StringTable::LoadResult ParseLines(const QByteArray& utf8, const QString& where,
                                   const std::function<void(int, const QString&)>& add)
{
    StringTable::LoadResult result;
    const QString all = QString::fromUtf8(utf8);
    const QStringList lines = all.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // The file is opened without text translation, so CRLF line ends leave a carriage return
        // that would end up in the string.
        if (line.endsWith(u'\r'))
            line.chop(1);
        // A byte order mark left in front would make the first id fail as a number, or hide a
        // leading #.
        if (n == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        // Only a # in the first column starts a comment; after a blank it is read as part of an
        // id.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        // Counts from 1 and includes skipped lines, so the number matches what an editor shows.
        const QString lineNo = QStringLiteral("%1:%2: ").arg(where).arg(n + 1);
        if (tab < 0) {
            result.errors << lineNo + QStringLiteral("no tab after the id");
            continue;
        }
        bool ok = false;
        const int id = line.left(tab).trimmed().toInt(&ok);
        if (!ok || id < 0 || id > 0xFFFF) {
            result.errors << lineNo + QStringLiteral("id \"%1\" is not a number from 0 to 65535").arg(line.left(tab));
            continue;
        }
        // Only the first tab separates; later tabs and blanks around the text belong to the
        // string. An id repeated in the table is added again and counted again.
        add(id, StringTable::Unescape(line.mid(tab + 1)));
        ++result.count;
    }
    return result;
}

/// The lines of the file `path` to `add`; a missing file is one error.
StringTable::LoadResult ParseFile(const QString& path, const std::function<void(int, const QString&)>& add)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        StringTable::LoadResult result;
        result.errors << QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
        return result;
    }
    return ParseLines(file.readAll(), path, add);
}
} // namespace kxstringtable

StringTable::LoadResult StringTable::Parse(const QByteArray& utf8, const QString& module, const QString& source,
                                           ResourceRegistry* registry)
{
    ResourceRegistry& reg = registry ? *registry : ResourceRegistry::Instance();
    // The lambda may hold reg by reference because the reader calls it only before returning.
    return kxstringtable::ParseLines(utf8, source.isEmpty() ? module : source,
                                     [&](int id, const QString& text) { reg.AddString(module, id, text); });
}

StringTable::LoadResult StringTable::LoadFile(const QString& path, const QString& module, ResourceRegistry* registry)
{
    ResourceRegistry& reg = registry ? *registry : ResourceRegistry::Instance();
    return kxstringtable::ParseFile(path, [&](int id, const QString& text) { reg.AddString(module, id, text); });
}

StringTable::LoadResult StringTable::LoadModuleTable(const QString& module)
{
    ResourceRegistry& reg = ResourceRegistry::Instance();
    // Stored through AddTableString(), unlike in LoadFile(), so these strings rank below those
    // that modules register themselves.
    const LoadResult result =
        kxstringtable::ParseFile(QStringLiteral(":/%1/strings.txt").arg(module),
                                 [&](int id, const QString& text) { reg.AddTableString(module, id, text); });
    for (const QString& error : result.errors)
        qWarning("kxw::StringTable: %s", qPrintable(error));
    return result;
}

bool StringTable::Load(unsigned id, QString& text)
{
    if (auto s = ResourceRegistry::Instance().FindString(int(id))) {
        text = *s;
        return true;
    }
    // Clears what the caller passed in, so no earlier text survives a failed look-up.
    text.clear();
    return false;
}

QString StringTable::Load(unsigned id)
{
    QString text;
    // An id that is missing and one whose text is empty give the same result here; the overload
    // with a bool tells them apart.
    Load(id, text);
    return text;
}
} // namespace kxw
