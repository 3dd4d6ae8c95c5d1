// KxPointFilterFile.

#include "ptselect/KxPointFilterFile.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorTaskTexts.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QSaveFile>

namespace kxpointfilterfile
{
// Converts a point filter to the lines of a text file and back. Saving puts the filter's lines
// behind an optional header and writes them as one block of bytes. Loading hands the decoded lines
// one by one to a Reader, which fills a scratch filter and answers each line with an empty string
// or a reason. The first reason ends the load through Refuse; only after the last line is the
// scratch filter moved into the caller's. Fields, keys and operators are looked up in
// KxPointPropertySelection in both directions.
const QString kModule = QStringLiteral("CoorEdit");
constexpr unsigned kHelpId = 11090;
constexpr unsigned kCommentSetting = 27;
const QString kMalformed = QStringLiteral("Die Punktfilter-Datei %s ist fehlerhaft.\n\nZeile %d: %s");
const QString kMalformedFile = QStringLiteral("Die Punktfilter-Datei %s ist fehlerhaft.\n\n%s");
const QString kNotWritten = QStringLiteral("Die Punktfilter-Datei %s konnte nicht geschrieben werden.");

// The leading "!" makes the rule a comment line, which Reader::ReadLine skips.
QString DashLine()
{
    return u'!' + QString(85, u'-');
}

/// The deepest nesting of parentheses outside quotes.
int Nesting(const QString& text)
{
    int depth = 0;
    int deepest = 0;
    QChar quote;
    for (const QChar c : text) {
        // Inside quotes only the same quote character ends the quoted part, so parentheses there
        // do not count: (a "((" (b)) has depth 2, not 4.
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(') {
            deepest = std::max(deepest, ++depth);
        } else if (c == u')') {
            // Held at zero so that surplus closing parentheses cannot offset later opening ones:
            // ")))((" still counts as 2.
            depth = std::max(depth - 1, 0);
        }
    }
    return deepest;
}

// Tabs pass, but a carriage return does not: Load removes just one at the end of a line, so a
// further one is refused here.
bool HasControlCharacters(const QString& line)
{
    for (const QChar c : line)
        if (c.unicode() < 32 && c != u'\t') return true;
    return false;
}

/// Reads the lines of a file into a filter; an empty reason on success.
class Reader
{
public:
    // Keeps a reference, so the filter must outlive the reader. After a refused line it can be
    // partly filled and must be discarded.
    Reader(int attributeCount, KxPointFilter& filter) : m_attributeCount(attributeCount), m_filter(filter) {}

    QString ReadLine(const QString& line)
    {
        // Length and control characters are tested before the comment test, so comment lines are
        // bound by both rules too.
        if (line.size() > KxPointFilterFile::kMaxLineLength)
            return QStringLiteral("Die Zeile ist länger als %1 Zeichen.").arg(KxPointFilterFile::kMaxLineLength);
        if (HasControlCharacters(line)) return QStringLiteral("Die Zeile enthält Steuerzeichen.");
        if (line.trimmed().isEmpty() || line.startsWith(u'!')) return QString();
        // The split is at the first equals sign, so operators and values may contain more of them:
        // "TAB=[HE]|>=|100" gives the key "TAB" and the rest "[HE]|>=|100".
        const qsizetype equal = line.indexOf(u'=');
        const QString key = equal < 0 ? line : line.left(equal);
        // A bare "TAB" without an equals sign yields the same key; the test equal == 3 sends it on
        // to the unknown-entry reason.
        if (key.compare(QLatin1String("TAB"), Qt::CaseInsensitive) == 0 && equal == 3) return ReadRow(line.mid(4));
        if (key.compare(QLatin1String("CON"), Qt::CaseInsensitive) == 0 && equal == 3)
            return ReadConnector(line.mid(4));
        if (key.compare(QLatin1String("TERM"), Qt::CaseInsensitive) == 0 && equal == 4)
            return ReadTermLine(line.mid(5));
        return QStringLiteral("Unbekannter Eintrag \"%1\" (erwartet: TAB=, CON= oder TERM=).").arg(key.left(40));
    }

    bool HasTerm() const { return m_hasTerm; }

private:
    QString ReadRow(const QString& rest)
    {
        const QStringList parts = rest.split(u'|');
        // Empty parts count, so a Code condition without a value, "[CO]|=|", still has its three
        // parts.
        if (parts.size() != 3) return QStringLiteral("Die Bedingung besteht nicht aus Feld, Operator und Wert.");
        // The attribute count bounds the known fields: with 2 attributes "[A2]" is found and
        // "[A3]" is refused.
        const int field = KxPointPropertySelection::FindField(parts.at(0), m_attributeCount);
        if (field < 0) return QStringLiteral("Unbekanntes Feld \"%1\".").arg(parts.at(0).left(40));
        if (!KxPointPropertySelection::Operators().contains(parts.at(1)))
            return QStringLiteral("Unbekannter Operator \"%1\".").arg(parts.at(1).left(10));
        // Tested before the append, so exactly kMaxRows conditions are accepted and the next one
        // is refused.
        if (static_cast<int>(m_filter.rows.size()) >= KxPointFilterFile::kMaxRows)
            return QStringLiteral("Mehr als %1 Bedingungen.").arg(KxPointFilterFile::kMaxRows);
        const QString& value = parts.at(2);
        if (Nesting(value) > KxPointFilterFile::kMaxNesting) return NestingReason();
        // The row keeps the display name whichever form was read: "[HE]" is stored as "Höhe [HE]".
        m_filter.rows.push_back({KxPointPropertySelection::DisplayName(field), parts.at(1), value});
        return QString();
    }

    QString ReadConnector(const QString& rest)
    {
        const QString value = rest.trimmed();
        if (value != u"0" && value != u"1") return QStringLiteral("Die Verknüpfung muss 0 (UND) oder 1 (ODER) sein.");
        // A later CON line replaces the value of an earlier one.
        m_filter.concatenate = value.toInt();
        return QString();
    }

    QString ReadTermLine(const QString& rest)
    {
        // The flag, not an empty text, tells whether a line came before: "TERM=" followed by
        // "TERM=a" must give an empty first line, then "a".
        if (m_hasTerm) m_filter.text += QStringLiteral("\r\n");
        m_filter.text += rest;
        m_hasTerm = true;
        // Both limits apply to the joined text, line breaks included, since parentheses opened on
        // one line may close on a later one.
        if (m_filter.text.size() > KxPointFilterFile::kMaxTermLength)
            return QStringLiteral("Der Term ist länger als %1 Zeichen.").arg(KxPointFilterFile::kMaxTermLength);
        if (Nesting(m_filter.text) > KxPointFilterFile::kMaxNesting) return NestingReason();
        return QString();
    }

    static QString NestingReason()
    {
        return QStringLiteral("Die Klammern sind tiefer als %1 Ebenen geschachtelt.")
            .arg(KxPointFilterFile::kMaxNesting);
    }

    int m_attributeCount = 0;
    KxPointFilter& m_filter;
    bool m_hasTerm = false;
};

int Refuse(KxPointFilterFile::Error failure, KxFeedback& feedback, KxPointFilterFile::Error* error)
{
    if (failure.line > 0)
        feedback.Ask(kModule, kHelpId, 1095, 0, kMalformed, failure.file, failure.line, failure.reason);
    else
        feedback.Ask(kModule, kHelpId, 1095, 0, kMalformedFile, failure.file, failure.reason);
    // Must follow the message, because the move empties the strings the message uses.
    if (error) *error = std::move(failure);
    return 0;
}
} // namespace kxpointfilterfile

QStringList KxPointFilterFile::FilterLines(const QString& path, const KxPointFilter& filter, int attributeCount)
{
    QStringList lines = {QStringLiteral("! Logischer Term für Punktauswahl nach Eigenschaften."),
                         QStringLiteral("! Gespeichert auf Datei %1").arg(path),
                         QStringLiteral("! Der Punktfilter kann entweder in einer Tabelle oder als Text definiert"),
                         QStringLiteral("! werden (Erläuterung in der HTML-Hilfe)."), kxpointfilterfile::DashLine()};
    if (filter.definition == 0) {
        for (const KxPointPropertyRow& row : filter.rows) {
            if (!KxPointPropertySelection::IsRowComplete(row, attributeCount)) continue;
            const int field = KxPointPropertySelection::FindField(row.field, attributeCount);
            // The three-argument form of arg fills all places in one pass, so a "%1" inside a
            // value stays as typed.
            lines << QStringLiteral("TAB=[%1]|%2|%3").arg(KxPointPropertySelection::Key(field), row.op, row.value);
        }
        lines << QStringLiteral("CON=%1").arg(filter.concatenate);
        return lines;
    }
    QString text = filter.text;
    // Both kinds of line end are reduced to one before the split. An empty text still yields one
    // "TERM=" line, which makes Load recognise a text definition.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : text.split(u'\n'))
        lines << QStringLiteral("TERM=") + line;
    return lines;
}

int KxPointFilterFile::Save(const QString& path, const KxPointFilter& filter, int attributeCount,
                            KxCoreServices& services, KxFeedback& feedback)
{
    QStringList lines;
    if (services.GetSetting(kxpointfilterfile::kCommentSetting))
        lines << kxpointfilterfile::DashLine() << QStringLiteral("! ") + KxStdFile::GetCommentLine();
    lines << FilterLines(path, filter, attributeCount);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += line.toUtf8() + "\r\n";
        // QSaveFile replaces the target only on commit; after a short write the function leaves
        // without it and an existing file stays as it was.
        if (file.write(bytes) == bytes.size() && file.commit()) return 1;
    }
    feedback.Ask(kxpointfilterfile::kModule, kxpointfilterfile::kHelpId, 1095, 0, kxpointfilterfile::kNotWritten, path);
    return 0;
}

int KxPointFilterFile::Load(const QString& path, int attributeCount, KxPointFilter& filter, KxFeedback& feedback,
                            Error* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    // The size is checked before readAll, so an oversized file is not taken into memory.
    if (file.size() > kMaxFileSize)
        return kxpointfilterfile::Refuse({path, 0, kxcoortasks::Text(29807)}, feedback, error);
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    const QString content = QString::fromUtf8(bytes);
    KxPointFilter loaded;
    // A file without a CON line keeps the caller's connector; rows, text and definition start
    // afresh.
    loaded.concatenate = filter.concatenate;
    kxpointfilterfile::Reader reader(attributeCount, loaded);
    const QStringList lines = content.split(u'\n');
    for (qsizetype k = 0; k < lines.size(); ++k) {
        QString line = lines.at(k);
        if (line.endsWith(u'\r')) line.chop(1);
        const QString reason = reader.ReadLine(line);
        // Lines are reported counting from 1, as 0 stands for the whole file.
        if (!reason.isEmpty())
            return kxpointfilterfile::Refuse({path, static_cast<int>(k + 1), reason}, feedback, error);
    }
    // One TERM line is enough to make it a text definition, even if conditions were read as well.
    loaded.definition = reader.HasTerm() ? 1 : 0;
    filter = std::move(loaded);
    return 1;
}
