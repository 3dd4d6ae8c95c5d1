#pragma once
// KxVisAllProvider: what makes VIS-All's automation objects. VIS-All counts as installed while a provider is
// registered; this system registers none (the program cannot run here), the tests register a recording one.

#include <QString>

class KxVisAllAutomation;

class KxVisAllProvider
{
public:
    virtual ~KxVisAllProvider() = default;

    /// A new object of the class (braced identifier, upper case) queried for the interface, with its reference;
    /// null when the class cannot be made or does not offer the interface.
    virtual KxVisAllAutomation* CreateObject(const QString& classId, const QString& interfaceId) = 0;
    /// 1 while VIS-All runs with a document open (its window then names the document).
    virtual int HasOpenDocument() { return 0; }
    /// Minimises VIS-All's window (restore 0) before an export and restores it (1) after one.
    virtual void MinimizeOrRestore(int /*restore*/) {}

    /// Registers the provider (null: none); answers the previous one. The caller keeps ownership.
    static KxVisAllProvider* Register(KxVisAllProvider* provider);
    /// The registered provider, or null.
    static KxVisAllProvider* Registered();
};
