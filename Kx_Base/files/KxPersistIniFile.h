#pragma once
// KxPersistIniFile: one settings file as KxPersistence reads it, parsed once and kept while the file
// is unchanged.
//
// Only the first section of a name counts; its lines are kept in order as key (everything before the
// first "=", blanks included) and value (everything after it; null for a line without "="). The file's
// size and modification time at reading tell whether it changed since (IsCurrent).

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class KxPersistIniFile
{
public:
    using Entries = QList<std::pair<QString, QString>>;

    /// Reads and parses the file; an empty name or a file that does not open gives a file that is not
    /// opened and holds no section.
    explicit KxPersistIniFile(const QString& path);

    /// True when the file could be read.
    bool IsOpened() const { return m_opened; }
    /// True when the file still has the size and modification time (or absence) it had when read; false
    /// for a file that existed but did not open.
    bool IsCurrent() const;
    /// The lines of the first section of the name, or null when the file holds none.
    const Entries* FindSection(const QString& section) const;

    // ---- INI text, shared with the writing side -------------------------------------------------------

    /// The lines of a file as KxFile reads them (CR, CR LF or LF ends); end-of-file characters (26) at
    /// the end are dropped. false when the file does not open.
    static bool ReadLines(const QString& path, QStringList& lines);
    /// Header test: "[" + name + "]" at the start of the line; names are compared with case.
    static bool IsHeaderOf(const QString& line, const QString& section);
    /// True for a line that starts with "[".
    static bool IsHeader(const QString& line);
    /// The key of a line: everything before its first "=" (the whole line without one).
    static QString KeyOf(const QString& line);
    /// The value of a line: everything after its first "=" (null without one).
    static QString ValueOf(const QString& line);

private:
    struct Section
    {
        QString header;
        Entries entries;
    };

    QString m_path;
    bool m_opened = false;
    bool m_existed = false;
    qint64 m_size = 0;
    QDateTime m_modified;
    std::vector<Section> m_sections;
};
