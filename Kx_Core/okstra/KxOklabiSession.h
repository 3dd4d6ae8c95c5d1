#pragma once
// KxOklabiSession: what KxOkstraFile and KxOkstra ask of the OKSTRA class library (Oklabi): read the plan objects
// or the terrain models of an OKSTRA XML or CTE file, write a data set of plan objects as OKSTRA XML or one
// terrain model with its header, and name the schema versions and terrain-model types the library knows. The
// library cannot be linked into every build; the program that has it installs a session, and without one
// KxOkstraFile refuses to read or write with a message saying so. Tests install a double.
//
// Failures surface as the library's exception (Oklabi::Ausnahme) or a standard exception.
//
// UI thread only; the installed session is process-wide and not owned.

#include <QString>
#include <QStringList>
#include <vector>

struct KxOkstraAxisFileData;
struct KxOkstraAxisOutput;
struct KxOkstraDtmFileData;
struct KxOkstraDtmOutput;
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
    /// Reads the header and the terrain models of the file (xml: OKSTRA XML, else CTE) into `data`.
    virtual void ReadDtms(const QString& path, bool xml, KxOkstraDtmFileData& data) = 0;
    /// Writes the header and the terrain model of `output` into a new file at the path (xml: OKSTRA XML, else CTE).
    virtual void WriteDtm(const QString& path, bool xml, const KxOkstraDtmOutput& output) = 0;
    /// The OKSTRA schema versions known, such as "1.015".
    virtual QStringList SchemaVersions() = 0;
    /// The terrain-model types: per type its numeric key and its text, as texts.
    virtual std::vector<QStringList> DtmTypes() = 0;

    /// Reads the header and the alignments of the file (xml: OKSTRA XML, else CTE) into `data`; a session without
    /// the alignment objects throws std::runtime_error.
    virtual void ReadAxes(const QString& path, bool xml, KxOkstraAxisFileData& data);
    /// Writes the header and the alignments of `output` into a new OKSTRA XML file at the path; a session without
    /// the alignment objects throws std::runtime_error.
    virtual void WriteAxes(const QString& path, const KxOkstraAxisOutput& output);

    /// Installs `session` (null: none); answers the previous one.
    static KxOklabiSession* Install(KxOklabiSession* session);
    /// The installed session, or null.
    static KxOklabiSession* Installed();
};
