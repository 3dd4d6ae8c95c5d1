#pragma once
// KxOklabiSession: what KxOkstraFile asks of the OKSTRA class library (Oklabi): read the plan objects of an
// OKSTRA XML or CTE file, and write a data set of plan objects as OKSTRA XML. The library cannot be linked into
// every build; the program that has it installs a session, and without one KxOkstraFile refuses to read or
// write with a message saying so. Tests install a double.
//
// Failures surface as the library's exception (Oklabi::Ausnahme) or a standard exception.
//
// UI thread only; the installed session is process-wide and not owned.

#include <QString>

struct KxOkstraPlanData;
struct KxOkstraPlanOutput;

class KxOklabiSession
{
public:
    virtual ~KxOklabiSession() = default;

    /// Reads the file (xml: OKSTRA XML, else CTE) and fills `plan` with its plan objects.
    virtual void ReadPlan(const QString& path, bool xml, KxOkstraPlanData& plan) = 0;
    /// Writes the header and the plan objects of `output` into a new OKSTRA XML file at the path.
    virtual void WritePlan(const QString& path, const KxOkstraPlanOutput& output) = 0;

    /// Installs `session` (null: none); answers the previous one.
    static KxOklabiSession* Install(KxOklabiSession* session);
    /// The installed session, or null.
    static KxOklabiSession* Installed();
};
