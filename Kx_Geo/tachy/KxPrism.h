#pragma once
// KxPrism: one reflector or target plate - its addition constant, the heights of target plate (t1), prism
// pivot (t2) and prism offset (t3) above the pole mark, and its number of prisms (1 a prism or plate, 2 to 9 a
// hidden-point rod). Lengths in metres in memory, millimetres in "PRISMA.DAT" and in GetPrismValues.

#include <QString>
#include <array>

class KxReports;

class KxPrism
{
public:
    enum Value : int { kAddConst = 0, kT1 = 1, kT2 = 2, kT3 = 3 };

    int GetNumber() const { return m_number; }
    void SetNumber(int number) { m_number = number; }
    const QString& GetName() const { return m_name; }
    /// "|" becomes "!", so that the record line stays readable.
    void SetName(const QString& name);
    double GetValue(int index) const { return m_values.at(index); }
    void SetValue(int index, double metres) { m_values.at(index) = metres; }
    int GetPrismCount() const { return m_prismCount; }
    void SetPrismCount(int count) { m_prismCount = count; }
    /// The four values (m); returns the prism count.
    int GetValues(std::array<double, 4>& out) const;
    void ParseRecord(const QString& line);
    QString FormatRecord() const;
    void Report(KxReports& reports, int number) const;
    void Copy(const KxPrism& other);
    /// By number, then name (the key order of `ignoreCase`), then the four values; not the prism count.
    int Compare(const KxPrism& other, int ignoreCase) const;

private:
    int m_number = 0;
    QString m_name;
    std::array<double, 4> m_values{};
    int m_prismCount = 0;
};
