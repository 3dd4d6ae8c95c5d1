#pragma once
// KxVisAllAutomation: one automation object of the outside 3D program VIS-All, with exactly the calls the exporter
// makes on it. An object answers for every interface it was queried for; each object got from a call carries one
// reference that the caller gives back with Release. A call that VIS-All refuses throws KxVisAllError. The real
// program cannot run here: production has no implementation yet, the tests a recording double.

#include <QString>

#include <stdexcept>

class KxVisAllAutomation
{
public:
    virtual ~KxVisAllAutomation() = default;

    /// The object's interface of the identifier (braced, upper case), with a reference of its own.
    virtual KxVisAllAutomation* QueryInterface(const QString& identifier) = 0;
    /// Calls the method in the slot of the object's method table that gives out an object (with its reference).
    virtual KxVisAllAutomation* GetObject(int slot) = 0;
    /// Calls the method in the slot of the object's method table with one integer argument.
    virtual void Call(int slot, int value) = 0;
    /// Gives back one reference to the object.
    virtual void Release() = 0;
};

/// A call that VIS-All refused (the platform's automation error), naming the interface it was made on.
class KxVisAllError : public std::runtime_error
{
public:
    explicit KxVisAllError(const QString& identifier)
        : std::runtime_error(identifier.toStdString()), m_identifier(identifier) {}
    const QString& Identifier() const { return m_identifier; }

private:
    QString m_identifier;
};
