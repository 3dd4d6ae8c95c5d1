#pragma once
// KxTplSection: one section of a report template file: its name ("Module.List"), an optional alias
// shown as the title of a template variant, the order number given when it was read, and its body lines
// exactly as read (empty lines included, the header line not).

#include <QString>
#include <QStringList>
#include <cstdint>

class KxTplSection
{
public:
    KxTplSection(const QString& name, const QString& alias, std::int64_t number);

    const QString& GetName() const { return m_name; }
    const QString& GetAlias() const { return m_alias; }
    void SetAlias(const QString& alias) { m_alias = alias; }
    std::int64_t GetNumber() const { return m_number; }

    std::int64_t GetLineCount() const { return m_lines.size(); }
    /// Line 0 to count - 1; any other index throws kx::InvalidArgument.
    const QString& GetLine(std::int64_t index) const;
    void AddLine(const QString& line) { m_lines.append(line); }
    void RemoveAllLines() { m_lines.clear(); }
    /// Replaces the lines by those of the other section.
    void CopyLines(const KxTplSection& other) { m_lines = other.m_lines; }
    const QStringList& GetLines() const { return m_lines; }

private:
    QString m_name;
    QString m_alias;
    std::int64_t m_number = 0;
    QStringList m_lines;
};
