#pragma once
// KxOklabiDoubleObject: an object of the class library's double: its type and its property values by name. A
// property name that the double's catalogue does not give the type throws Oklabi::Ausnahme, so that a misspelt
// name fails the test that uses it.

#include "okstra/OklabiFachobjekt.h"

#include <QSet>
#include <map>

class KxOklabiDoubleObject : public Oklabi::Fachobjekt
{
public:
    KxOklabiDoubleObject(QString type, QSet<QString> properties, QString id);

    const Oklabi::AnyType* Gib(const Oklabi::Text& name) const override;
    void Setze(const Oklabi::Text& name, const Oklabi::AnyType& value) override;
    void FuegeHinzu(const Oklabi::Text& name, const Oklabi::AnyType& value) override;
    Oklabi::Text GibObjektartname() const override { return m_type; }

    /// The object's id in the data set ("o1", "o2", ... in the order of creation).
    const QString& Id() const { return m_id; }
    /// The values by property name, in name order.
    const std::map<QString, Oklabi::AnyType>& Values() const { return m_values; }

private:
    void RequireProperty(const Oklabi::Text& name) const;

    QString m_type;
    QSet<QString> m_properties;
    QString m_id;
    std::map<QString, Oklabi::AnyType> m_values;
};
