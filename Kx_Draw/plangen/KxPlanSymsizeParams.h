#pragma once
// KxPlanSymsizeParams: how the points kind sizes its symbols, section "PlanSymsizeDialog" (user scope): the symbol
// kind (-2 from the object types, -1 from the view layers, 0 a fixed size, n >= 1 from attribute n of the attribute
// names) with the factor of each kind, and the attribute's name.

#include <QString>
#include <QStringList>

struct KxPlanSymsizeParams
{
    static constexpr int kScope = 1;
    static constexpr const char16_t* kSection = u"PlanSymsizeDialog";

    int kind = -1;
    QString attribute;
    QString objectFactor = QStringLiteral("1.0");
    QString viewFactor = QStringLiteral("1.0");
    QString fixedSize = QStringLiteral("3.0");

    /// The kind as it applies to the attribute names: an attribute kind beyond the list becomes -1.
    int Kind(const QStringList& attributeNames) const;
    /// The factor of that kind (0 for an attribute kind).
    double Factor(const QStringList& attributeNames) const;

    template <class F> void Keys(F&& f)
    {
        f(QStringLiteral("SYMBFROM"), &kind);
        f(QStringLiteral("SYMBATT"), &attribute);
        f(QStringLiteral("SYMBFACTOBJ"), &objectFactor);
        f(QStringLiteral("SYMBFACTVIEW"), &viewFactor);
        f(QStringLiteral("SYMBFIX"), &fixedSize);
    }
};
