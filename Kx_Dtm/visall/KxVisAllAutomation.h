#pragma once
// KxVisAllAutomation: one automation object of the outside 3D program VIS-All, with exactly the calls the exporter
// makes on it. An object answers for every interface it was queried for; each object got from a call carries one
// reference that the caller gives back with Release. A call that VIS-All refuses throws KxVisAllError. The real
// program cannot run here: production reaches VIS-All through a registered KxVisAllProvider (none on this system),
// the tests through a recording double.
//
// The methods of an interface sit in its method table after the three of IUnknown and the four of IDispatch: the
// interface's method n is in slot 6 + n (KxVisAllAutomation::Slot). Invoke and InvokeObject carry the method's name
// beside its slot so that a stand-in can name what it was asked.

#include <QList>
#include <QString>
#include <QVariant>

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
    /// Calls the method in the slot with its in arguments (texts as QString, lengths as double, 32-bit integers as
    /// int, truth values as bool, arrays as QList<int> or QList<double>) and answers its out values in order.
    virtual QVariantList Invoke(int slot, const char* method, const QVariantList& arguments) = 0;
    /// Calls the method in the slot that gives out one object (with its reference); null when it gives none.
    virtual KxVisAllAutomation* InvokeObject(int slot, const char* method, const QVariantList& arguments) = 0;

    /// The slot of the interface's own method of the number (1 the first).
    static constexpr int Slot(int method) { return 6 + method; }
};

// An object handed to a call as its argument.
Q_DECLARE_METATYPE(KxVisAllAutomation*)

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
