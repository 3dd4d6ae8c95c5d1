#pragma once
// KxReplaceTable: the pairs of a replace table ("*.TAB", the default "DOS-WIN.TAB") and their file.
//
// File: one pair per line; "!" starts a comment, empty lines are skipped, a line holds at most 512 characters.
// The first character of a pair line is its delimiter D, which the line holds exactly four times: the search
// text stands between the first two, the replacement between the last two (what lies between the second and
// third and after the fourth is ignored). The search text must not be empty; an empty replacement deletes.
// Characters that cannot stand in a line (codes 0 to 31, "|" and 128 to 160) are written as "<#n>"; reading
// leaves such codes as they stand (they become characters when the table is applied with character input).
// Files are read through KxFile (which recognises their encoding) and written in UTF-8.
//
// Mended: lines longer than 512 characters are error lines (the reader never holds more than one bounded
// line); only regular files are taken as tables; the written delimiter never occurs in a written text (the
// comment mark "!" and the list separator "|" are not used), so that every table written reads back equal.
// The writer keeps to the reader's rules: a table with a pair whose written line would be longer than the bound
// (raw control characters grow to codes of four or more characters) or whose search text is empty (a swapped
// pair that deleted its text) is not written, with a message naming those pairs, so that nothing is written that
// would be dropped when the table is read again.
//
// Messages (tag "RepTDlg") through the feedback handed in: 2246 a file without a valid line (when asked
// for), 2247 the error lines, whose answer "andere &Datei" loads nothing. UI thread only.

#include <QString>
#include <cstdint>
#include <vector>

class KxFeedback;

class KxReplaceTable
{
public:
    using int64 = std::int64_t;
    static constexpr int kMaxLine = 512;

    /// encoding: the encoding of the text the table is meant for (decides which codes count).
    explicit KxReplaceTable(KxFeedback& feedback, int encoding = 0);

    /// When no non-empty regular file of that name exists, looks for it in the data folders and takes the
    /// path found there. 1 when a non-empty regular file of the (new) name exists.
    static int FindTableFile(QString* fileName);
    /// Reads the file into the store (helpId for the messages; withNoPairMessage: 2246 for a file without valid
    /// line). 1 when the store then holds at least one pair.
    int LoadTable(const QString& fileName, unsigned helpId, bool withNoPairMessage);
    /// Writes the store (openMode of KxFile: 4 create or overwrite, 5 append). 1 when written or empty; 0 when
    /// the file cannot be written or a pair could not be read back (an empty search text, a line longer than the
    /// reader takes): then the file is not touched and the message names the pairs (helpId for it).
    int SaveTable(const QString& fileName, int openMode, unsigned helpId = 2240) const;
    /// Message 2246: the file holds no valid pair line.
    static void ReportNoPair(KxFeedback& feedback, unsigned helpId, const QString& fileName);
    /// The pairs (from 0) whose written line would be longer than kMaxLine.
    std::vector<int> OverlongPairs() const;

    /// Parses one line: 1 and the two texts for a valid pair line.
    static int ParseLine(const QString& line, QString* search, QString* replacement);
    /// The text as a line holds it: codes for 0 to 31, 124 and 128 to 160.
    static QString WrittenForm(const QString& text);
    /// The delimiter for the written forms of all texts.
    QChar ChooseDelimiter() const;

    void Clear();
    void AddPair(const QString& search, const QString& replacement);
    /// Every pair reversed.
    void Swap();
    int GetPairCount() const { return int(m_SearchEnds.size()); }
    QString Search(int index) const { return Entry(m_Search, m_SearchEnds, index); }
    QString Replacement(int index) const { return Entry(m_Replace, m_ReplaceEnds, index); }
    const QString& SearchTexts() const { return m_Search; }
    const QString& ReplaceTexts() const { return m_Replace; }
    const std::vector<int64>& SearchEnds() const { return m_SearchEnds; }
    const std::vector<int64>& ReplaceEnds() const { return m_ReplaceEnds; }
    /// 1 when a search text holds "?" and none holds "*".
    int HasWildcards() const;
    /// 1 when a search or replacement text holds a code that can be converted for the encoding.
    int HasCodes() const;
    const QString& GetFileName() const { return m_FileName; }
    void SetFileName(const QString& name) { m_FileName = name; }
    int GetEncoding() const { return m_Encoding; }

private:
    QString WrittenLine(int index, QChar delimiter) const;
    /// The message for the pairs a line cannot hold (an empty search text, a line too long); true when there
    /// are any.
    bool RefuseUnwritable(unsigned helpId) const;
    static QString Entry(const QString& texts, const std::vector<int64>& ends, int index);
    /// The valid pairs of the file and the numbers of its error lines; false when it cannot be read.
    bool ReadFile(const QString& fileName, std::vector<QString>* pairs, QString* errorLines, int* errors) const;

    KxFeedback* m_pFeedback;
    int m_Encoding = 0;
    QString m_FileName;
    QString m_Search;
    QString m_Replace;
    std::vector<int64> m_SearchEnds;
    std::vector<int64> m_ReplaceEnds;
};
