#pragma once
// KxSCS: a standard cross section ("Regelquerschnitt"), a named template of a road cross section made of profile
// lines (KxSCSP) in the order they were added. It owns its lines; an index outside them raises
// std::invalid_argument.

#include <QString>

#include <memory>
#include <vector>

class KxProfile;
class KxSCSP;

class KxSCS
{
public:
    KxSCS();
    /// Frees the lines from the last to the first.
    ~KxSCS();
    KxSCS(const KxSCS&) = delete;
    KxSCS& operator=(const KxSCS&) = delete;

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    /// Appends the line (the section owns it from now on); its index.
    int AddProfile(std::unique_ptr<KxSCSP> part);
    /// Appends a line of the identifier, the project and the points.
    void AddLine(const QString& key, const QString& project, std::unique_ptr<KxProfile> points);
    void DeleteProfile(int index);
    /// Removes every line.
    void DeleteAll();
    KxSCSP* GetProfile(int index) const;
    int GetProfileCount() const { return int(m_parts.size()); }

    /// A deep copy of name and lines.
    std::unique_ptr<KxSCS> Copy() const;
    /// 1 when the names (with case), the number of lines and the lines one by one are equal.
    int IsEqual(const KxSCS& other) const;

private:
    void CheckIndex(int index) const;

    QString m_name;
    std::vector<std::unique_ptr<KxSCSP>> m_parts;
};
