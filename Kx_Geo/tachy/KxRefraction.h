#pragma once
// KxRefraction: the coefficient of terrestrial refraction k in force for a run over raw data - one constant (the
// project's coefficient) or a table of coefficients by measuring time, interpolated linearly between entries
// and held at its ends. Tables are read from and written to "*.R" files ("dd-mm-yy   HH:MM" and the coefficient
// with two decimals); writing goes through a temporary file and a rename.

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class KxFeedback;
class KxPersistence;
class KxReports;

class KxRefraction
{
public:
    /// Mode 0 with the constant `constant` (the project's coefficient) and an empty table; the file name of the
    /// last table comes from key "FILENAME" of section "Refraction" (project chain) of `settings` (not owned;
    /// null: no name is remembered).
    explicit KxRefraction(double constant = 0.13, KxPersistence* settings = nullptr);
    /// Writes the file name back to "FILENAME" of its settings, so that the last object destroyed decides the
    /// name offered next.
    ~KxRefraction();
    KxRefraction(const KxRefraction&) = delete;
    KxRefraction& operator=(const KxRefraction&) = delete;

    /// The coefficient at a KxTime day number (the fraction is the time of day).
    double GetCoefficient(double time) const;
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    bool HasTable() const { return m_entries.size() > 1; }
    double GetConstant() const { return m_constant; }
    /// Who takes a new constant as the project's coefficient (its range question included): answers whether it was
    /// taken.
    using ProjectLink = std::function<bool(double k, KxFeedback& feedback)>;
    /// The project whose coefficient a new constant becomes (none: the constant stays with this object).
    void SetProjectLink(ProjectLink link) { m_projectLink = std::move(link); }
    const ProjectLink& GetProjectLink() const { return m_projectLink; }
    /// Takes k; with a project link the project takes it too (its answer is the result). Without one a value
    /// outside -2..2 is asked about (false unless "Ja"). k is kept all the same.
    bool SetConstant(double k, KxFeedback& feedback);
    QString GetDescription() const;

    int64_t GetCount() const { return static_cast<int64_t>(m_entries.size()); }
    double GetTime(int64_t i) const { return m_entries.at(i).first; }
    double GetValue(int64_t i) const { return m_entries.empty() ? m_constant : m_entries.at(i).second; }
    double GetFirstTime() const { return m_entries.empty() ? 0 : m_entries.front().first; }
    double GetLastTime() const { return m_entries.empty() ? 0 : m_entries.back().first; }
    void GetValueRange(double& min, double& max) const;
    void Clear() { m_entries.clear(); }
    /// Inserts behind the entries of equal or earlier time; the index of the new entry.
    int64_t Insert(double time, double value);
    /// Same count and bit-equal entries in the same order.
    bool IsEqual(const KxRefraction* other) const;
    /// Takes the values of the other (mode, constant, file name, table); the project link stays.
    void Copy(const KxRefraction& other);

    /// Reads a table file (lines with an invalid time go to the error file of `reports`, may be null): every line
    /// is inserted in time order, then an entry closer than 7e-5 days (about 6 s) to the entry before it in the
    /// sorted table is dropped. False when the file cannot be opened.
    bool LoadTable(const QString& path, KxReports* reports);
    /// Writes the table (mode 4 create, 5 append); false when the file cannot be written.
    bool SaveTable(const QString& path, int mode);
    const QString& GetFileName() const { return m_fileName; }
    /// The coefficient in force as a list ("Raw.ListRefraction1" or "2"); the earth radius (m) as text.
    void ListRefraction(KxReports& reports, double earthRadius) const;

private:
    /// Drops every entry less than 7e-5 days after the entry directly before it in the table.
    void RemoveNearDuplicates();

    int m_mode = 0;
    double m_constant;
    KxPersistence* m_settings;
    QString m_fileName;
    ProjectLink m_projectLink;
    std::vector<std::pair<double, double>> m_entries;
};
