#pragma once
// KxDatum: the reference system of a sheet's world coordinates (its definition and geoid texts). The sheet owns one
// and deletes it with itself; the members come with the operations that set and read them.
//
// Until the reference systems themselves are built, a definition is taken as it is given: it is accepted when it
// is a "|"-separated list ending with "|" with a non-empty first field (the system's name), and a system with an
// accepted definition counts as one that can reduce distances.

#include <QString>

class KxDatum
{
public:
    virtual ~KxDatum() = default;

    /// The definition ("|"-separated, ending with "|") and the geoid definition beside it.
    QString GetDefinition(QString& geoid) const;
    /// 0 when the definition is rejected (nothing changes then), else 1.
    int SetDefinition(const QString& definition, const QString& geoid);
    /// 1 when the system can reduce distances to its projection.
    int CanReduce() const;

private:
    QString m_strDefinition;
    QString m_strGeoid;
};
