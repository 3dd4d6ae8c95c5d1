#pragma once
// KxCfgSection: one INI section read as a whole (the payload of a KxConfigData data set): its name,
// its place in the project-settings list and its lines exactly as read, one line per key.
//
// Index: 0 or more (below 9999) is the position of the section's entry in the project-settings list
// text (KxConfigData::GetIniProjIndex); -1 any other section and a merged collection; 9999 a
// collection item made by splitting a collection.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <set>

class KxCfgSection
{
public:
    /// Index of a collection item.
    static constexpr int kCollectionItem = 9999;

    KxCfgSection(const QString& name, int index);
    virtual ~KxCfgSection();

    const QString& GetName() const { return m_Name; }
    int GetIndex() const { return m_nIndex; }
    int64_t GetLineCount() const { return m_Lines.size(); }
    /// The line of the index; KxInvalidArgException when the index is outside the lines.
    const QString& GetLineText(int64_t index) const;
    /// Empties the lines (and their keys).
    void RemoveLines();
    /// Appends the other section's lines (without the duplicate-key check).
    void CopyFrom(const KxCfgSection& other);

    /// Appends the line unless its key (ExtractKey) is held already; `duplicate` (may be null)
    /// receives 1 when the line was left out, else 0. Lines without a key share the empty key. 1.
    int AddLine(const QString& line, int* duplicate);
    /// Finds the text, compared in upper case (ToUpper), from line `line` and column `column` on (the
    /// column restarts at 0 on the following lines); 1 with the match's line and column stored.
    int Search(const QString& text, int64_t& line, int& column) const;

    /// The text before the first "=", trimmed on both sides; empty when there is no "=" or it is the
    /// first character.
    static QString ExtractKey(const QString& line);

private:
    QString m_Name;
    int m_nIndex = -1;
    QStringList m_Lines;
    std::set<QString> m_Keys;  ///< keys of the lines added through AddLine (case-sensitive order)
};
