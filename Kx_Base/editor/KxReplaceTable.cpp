/*
 * Holds search and replacement texts joined in two long strings with the end offset of each text,
 * and moves them to and from a line-based file. Loading collects the valid pairs aside, lets the
 * user decide about error lines and only then replaces the store. Saving checks all pairs first,
 * then picks one delimiter for the whole table and writes a line per pair. Both directions keep to
 * kMaxLine, and the strings and their offsets must change together.
 */
#include "editor/KxReplaceTable.h"

#include "files/KxFile.h"
#include "files/KxFolders.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

#include <QFileInfo>
#include <QStringList>
#include <array>

namespace KxReplaceTableParts
{
const QString kModule = QStringLiteral("RepTDlg");
constexpr unsigned kErrorPicture = 1105;
constexpr unsigned kWarningPicture = 1055;
const QString kNoPair =
    QStringLiteral("Die Datei %s enthält keine gültige Suche-Ersetze Zeile.\n\nWählen Sie eine andere Datei.");
// The order of %d and %s must match the arguments that LoadTable passes to Ask: first the count,
// then the line numbers.
const QString kErrorLines = QStringLiteral(
    "In der Tabelle wurden %d Fehler entdeckt (in den Zeilen %s). Geprüft wurde, ob Suche und Ersetze Texte beide in "
    "Anführungsstrichen eingeschlossen sind und die Suchtexte länger 0 sind.|&OK|andere &Datei");
const QString kEmptySearch = QStringLiteral(
    "Die Tabelle wurde nicht gespeichert: die Paare %s haben keinen Suchtext, eine solche Zeile würde beim Laden "
    "verworfen.\n\nGeben Sie einen Suchtext ein oder löschen Sie diese Paare.");
const QString kOverlong = QStringLiteral(
    "Die Tabelle wurde nicht gespeichert: die Zeilen der Paare %s wären länger als %d Zeichen (Steuerzeichen werden "
    "als <#Nr> geschrieben), eine solche Zeile würde beim Laden verworfen.\n\nKürzen Sie diese Texte.");
/// The delimiters a written table may use, in the order they are tried.
constexpr std::array<char16_t, 18> kDelimiters = {u'"', u'\'', u';', u':', u',', u'\u00a7', u'$', u'%', u'&',
                                                  u'#', u'~', u'^', u'@', u'=', u'/', u'\\', u'`', u'+'};

bool IsRegularNonEmpty(const QString& name)
{
    const QFileInfo info(name);
    return !name.isEmpty() && info.isFile() && info.size() > 0;
}

// The bounds matter: 31 and 160 are coded, while the blank (32), 127 and 161 are written as they
// are.
bool NeedsCode(char16_t c)
{
    return c < 32 || c == u'|' || (c >= 128 && c <= 160);
}
} // namespace KxReplaceTableParts

KxReplaceTable::KxReplaceTable(KxFeedback& feedback, int encoding) : m_pFeedback(&feedback), m_Encoding(encoding) {}

// The caller's name changes only when the search succeeds; on a result of 0 it still holds what
// was passed in.
int KxReplaceTable::FindTableFile(QString* fileName)
{
    if (!fileName || fileName->isEmpty()) return 0;
    if (KxReplaceTableParts::IsRegularNonEmpty(*fileName)) return 1;
    KxFolders* folders = KxServices::IsInstalled() ? KxServices::Get().GetFolders() : nullptr;
    if (!folders) return 0;
    const QString found = folders->SearchDatFile(*fileName, 1, 1, nullptr);
    if (!KxReplaceTableParts::IsRegularNonEmpty(found)) return 0;
    *fileName = found;
    return 1;
}

// Example: "ab" "c" has its delimiter at 0, 3, 5 and 7, which gives the search text ab (from 1,
// length 2) and the replacement c (from 6, length 1). The outputs are written only for a valid
// line.
int KxReplaceTable::ParseLine(const QString& line, QString* search, QString* replacement)
{
    if (line.isEmpty() || line.size() > kMaxLine) return 0;
    const QChar delimiter = line[0];
    std::array<qsizetype, 4> at{};
    int count = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != delimiter) continue;
        // A fifth delimiter makes the line invalid; leaving here also keeps the index inside the
        // four places of at.
        if (count == 4) return 0;
        at[size_t(count++)] = i;
    }
    // A distance of 1 between the first two delimiters means an empty search text. The last two
    // are not compared, so an empty replacement passes.
    if (count != 4 || at[1] - at[0] <= 1) return 0;
    *search = line.mid(at[0] + 1, at[1] - at[0] - 1);
    *replacement = line.mid(at[2] + 1, at[3] - at[2] - 1);
    return 1;
}

bool KxReplaceTable::ReadFile(const QString& fileName, std::vector<QString>* pairs, QString* errorLines,
                              int* errors) const
{
    KxFile file;
    if (!file.Open(fileName, 1, 13, 26)) return false;
    std::array<char16_t, kMaxLine + 2> buffer{};
    // Skipped lines are counted too, so the numbers reported are the file's own line numbers, from
    // 1.
    for (std::uint64_t number = 1;; ++number) {
        const std::int64_t length = file.Read(buffer.data(), buffer.size(), number, 0);
        if (length < 0) break;
        // An overlong line is stood in for by 513 blanks: neither empty nor starting with "!", it
        // passes the skip test below and is counted as an error, even if it was a comment.
        const QString line = length > kMaxLine ? QString(kMaxLine + 1, QLatin1Char(' '))
                                               : QString::fromUtf16(buffer.data(), qsizetype(length));
        if (line.isEmpty() || line[0] == QLatin1Char('!')) continue;
        QString search, replacement;
        if (length <= kMaxLine && ParseLine(line, &search, &replacement)) {
            pairs->push_back(search);
            pairs->push_back(replacement);
            continue;
        }
        ++*errors;
        *errorLines += QString::number(number) + QLatin1Char(',');
    }
    file.Close();
    errorLines->chop(1);
    return true;
}

// The result tells whether the store holds pairs, not whether this file was read: when loading
// stops early, the former pairs stay and still give 1.
int KxReplaceTable::LoadTable(const QString& fileName, unsigned helpId, bool withNoPairMessage)
{
    using namespace KxReplaceTableParts;
    QString name = fileName;
    if (!FindTableFile(&name)) return GetPairCount() > 0 ? 1 : 0;
    std::vector<QString> pairs;
    QString errorLines;
    int errors = 0;
    if (!ReadFile(name, &pairs, &errorLines, &errors)) return GetPairCount() > 0 ? 1 : 0;
    if (pairs.empty()) {
        if (withNoPairMessage) ReportNoPair(*m_pFeedback, helpId, name);
        return GetPairCount() > 0 ? 1 : 0;
    }
    // Answer 2 is the second button, "andere &Datei", and keeps the former store. With another
    // answer the valid pairs are taken and the error lines dropped.
    if (errors > 0 && m_pFeedback->Ask(kModule, helpId, kWarningPicture, 1, kErrorLines, errors, errorLines) == 2)
        return GetPairCount() > 0 ? 1 : 0;
    Clear();
    m_FileName = name;
    // The list alternates search text and replacement, hence the step of two.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) AddPair(pairs[i], pairs[i + 1]);
    return GetPairCount() > 0 ? 1 : 0;
}

void KxReplaceTable::ReportNoPair(KxFeedback& feedback, unsigned helpId, const QString& fileName)
{
    using namespace KxReplaceTableParts;
    feedback.Ask(kModule, helpId, kErrorPicture, 1, kNoPair, fileName);
}

// Coding lengthens the text: a tab becomes <#9>, four characters. Length checks must therefore use
// this form and not the raw text.
QString KxReplaceTable::WrittenForm(const QString& text)
{
    QString written;
    written.reserve(text.size());
    for (const QChar c : text) {
        if (KxReplaceTableParts::NeedsCode(c.unicode()))
            written += QStringLiteral("<#%1>").arg(int(c.unicode()));
        else
            written += c;
    }
    return written;
}

QChar KxReplaceTable::ChooseDelimiter() const
{
    // The written forms are searched because the codes bring in characters of their own: a tab
    // anywhere rules out "#" although no text holds it.
    const QString all = WrittenForm(m_Search) + WrittenForm(m_Replace);
    for (const char16_t candidate : KxReplaceTableParts::kDelimiters)
        if (!all.contains(QChar(candidate))) return QChar(candidate);
    // Starts just above the coded range, which ends at 160, and stops before the surrogates, which
    // are no characters by themselves.
    for (char16_t candidate = 0xa1; candidate < 0xd800; ++candidate)
        if (!all.contains(QChar(candidate))) return QChar(candidate);
    return QChar(u'&');
}

// Four delimiters and a blank add 5 characters, so the two written forms may hold 507 together
// within the 512 of a line.
QString KxReplaceTable::WrittenLine(int index, QChar delimiter) const
{
    return delimiter + WrittenForm(Search(index)) + delimiter + QLatin1Char(' ') + delimiter +
           WrittenForm(Replacement(index)) + delimiter;
}

std::vector<int> KxReplaceTable::OverlongPairs() const
{
    std::vector<int> overlong;
    const QChar d = ChooseDelimiter();
    for (int i = 0; i < GetPairCount(); ++i)
        if (WrittenLine(i, d).size() > kMaxLine) overlong.push_back(i);
    return overlong;
}

bool KxReplaceTable::RefuseUnwritable(unsigned helpId) const
{
    using namespace KxReplaceTableParts;
    const auto numbers = [](const std::vector<int>& pairs) {
        QStringList list;
        // The store counts pairs from 0, the message from 1.
        for (const int index : pairs) list << QString::number(index + 1);
        return list.join(QLatin1Char(','));
    };
    std::vector<int> empty;
    for (int i = 0; i < GetPairCount(); ++i)
        if (Search(i).isEmpty()) empty.push_back(i);
    // Empty search texts are reported first and alone; overlong pairs are looked for only when
    // there are none.
    if (!empty.empty()) {
        m_pFeedback->Ask(kModule, helpId, kErrorPicture, 1, kEmptySearch, numbers(empty));
        return true;
    }
    const std::vector<int> overlong = OverlongPairs();
    if (overlong.empty()) return false;
    m_pFeedback->Ask(kModule, helpId, kErrorPicture, 1, kOverlong, numbers(overlong), kMaxLine);
    return true;
}

int KxReplaceTable::SaveTable(const QString& fileName, int openMode, unsigned helpId) const
{
    // An empty table counts as saved without opening the file, so an existing file keeps its
    // contents.
    if (GetPairCount() == 0) return 1;
    // Checked before the file is opened, so that a file that exists is left as it was.
    if (RefuseUnwritable(helpId)) return 0;
    KxFile file;
    if (!file.Open(fileName, openMode, 13, 26)) return 0;
    file.SetEncoding(KxEncUtf8);
    const QChar d = ChooseDelimiter();
    for (int i = 0; i < GetPairCount(); ++i) {
        if (!file.Write(WrittenLine(i, d), 2)) {
            file.Close(1);
            return 0;
        }
    }
    // A failing close makes the whole save fail, even if each line was written.
    return file.Close(1) ? 1 : 0;
}

// The file name is kept; LoadTable sets the new one itself.
void KxReplaceTable::Clear()
{
    m_Search.clear();
    m_Replace.clear();
    m_SearchEnds.clear();
    m_ReplaceEnds.clear();
}

// Adding (ab, x) and then (c, empty) gives the search ends 2, 3 and the replacement ends 1, 1; two
// equal ends mark an empty text.
void KxReplaceTable::AddPair(const QString& search, const QString& replacement)
{
    m_Search += search;
    m_Replace += replacement;
    m_SearchEnds.push_back(m_Search.size());
    m_ReplaceEnds.push_back(m_Replace.size());
}

void KxReplaceTable::Swap()
{
    std::swap(m_Search, m_Replace);
    std::swap(m_SearchEnds, m_ReplaceEnds);
}

// A text runs from the end of its predecessor to its own end: with the ends 2, 3, index 1 starts
// at 2 and has length 1. An index out of range gives an empty string, just as an empty text does.
QString KxReplaceTable::Entry(const QString& texts, const std::vector<int64>& ends, int index)
{
    if (index < 0 || size_t(index) >= ends.size()) return QString();
    const int64 begin = index == 0 ? 0 : ends[size_t(index) - 1];
    return texts.mid(qsizetype(begin), qsizetype(ends[size_t(index)] - begin));
}

int KxReplaceTable::HasWildcards() const
{
    return m_Search.contains(QLatin1Char('?')) && !m_Search.contains(QLatin1Char('*')) ? 1 : 0;
}

int KxReplaceTable::HasCodes() const
{
    // Tested text by text, since in the joined strings "<#" at the end of one text and "9>" at the
    // start of the next would look like a code.
    for (int i = 0; i < GetPairCount(); ++i)
        if (CanConvert(Search(i), m_Encoding) || CanConvert(Replacement(i), m_Encoding)) return 1;
    return 0;
}
