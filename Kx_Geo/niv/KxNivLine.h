#pragma once
// KxNivLine: one levelling line, an ordered run of sections (KxNivPart) that it owns and that share the line name.
// The line name is the station name of its first section. A line is marked on construction (it takes part in the
// next run); the height computation clears the mark of each line that got heights.
//
// Where the members are defined: the model and the reading in KxNivLine.cpp; the evaluation (Evaluate,
// GetLoopCorrection) in KxNivEvaluate*.cpp; the heights (ComputeHeights, ComputeFloatingHeights) in KxNivHeights*.cpp;
// writing (Save) in KxNivSave*.cpp; the fieldbook list (ListFieldbook) in KxNivFieldbookList.cpp.

#include "niv/KxNivPart.h"

#include <QMap>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxIntArray;
class KxNivFile;
struct KxNivContextMemo;
class KxNivRecordIndex;
class KxPointArray;
class KxReports;
class KxStaves;

class KxNivLine
{
public:
    /// A line without sections.
    KxNivLine() = default;
    /// One section per pair of neighbouring boundaries (record numbers of the levelling file): section i (from 1)
    /// covers boundaries[i-1] to boundaries[i], from boundaries[i-1] + 1 for every section after the first. The
    /// context lists (either may be null) go to each section; every section gets the line name as station name.
    KxNivLine(const QString& name, const std::vector<std::int64_t>& boundaries, const std::vector<int>* kinds,
              const std::vector<std::int64_t>* lines);
    /// `count` empty sections over line 1..1, named `name`, for the editors.
    KxNivLine(const QString& name, std::int64_t count);

    // ---- Sections -------------------------------------------------------------------------------------------------

    void AddPart(std::unique_ptr<KxNivPart> part) { m_parts.push_back(std::move(part)); }
    std::int64_t GetPartCount() const { return std::int64_t(m_parts.size()); }
    /// The section at n, null outside the line.
    KxNivPart* GetPart(std::int64_t n) const;
    /// Empty for a line without sections.
    QString GetName() const;
    /// Sets the station name of every section.
    void SetName(const QString& name);
    /// The first name of the first section and the last name of the last section.
    QString GetFirstName() const;
    QString GetLastName() const;

    // ---- Sights over all sections --------------------------------------------------------------------------------

    std::int64_t GetSightCount() const;
    /// The i-th sight over all sections; null past the end.
    NIVSIGHT* GetSight(std::int64_t i) const;
    /// Inserts the sight at position i of section n (KxNivPart::InsertSight); throws std::invalid_argument for a
    /// section outside the line.
    bool InsertSight(std::int64_t i, const NIVSIGHT& sight, std::int64_t n);
    double GetDistanceSum() const;
    double GetBackDistanceSum() const;
    double GetForeDistanceSum() const;

    // ---- Shared state -------------------------------------------------------------------------------------------

    /// The instrument of the first section; empty without sections.
    QString GetInstrument() const;
    /// Appends to the instrument of every section.
    void AppendInstrument(const QString& text);
    void AssignStaves(int staff1, int staff2);
    /// The state of the first section (0 without sections).
    int GetState() const;
    /// Sets the state of every section.
    void SetState(int state);
    bool IsMarked() const { return m_marked; }
    void SetMarked(bool marked) { m_marked = marked; }
    /// Same number of sections, each pair equal (KxNivPart::IsEqual at the height tolerance, m).
    bool IsEqual(const KxNivLine& line, double heightTolerance) const;
    std::int64_t GetProfileSightCount() const;
    int GetMaxUsedAttribs() const;
    void SetStaves(KxStaves* staves, KxIntArray* usedStaves);
    /// Copies the limits into the line and every section.
    void SetParameters(const NIVPARAMS& params);
    const NIVPARAMS& GetParameters() const { return m_params; }
    void SetReports(KxReports* reports);
    /// The object types and the settings of the running program, handed to every section.
    void SetServices(const KxNivServices& services);
    const KxNivServices& GetServices() const { return m_services; }
    void SetRecordIndex(const KxNivRecordIndex* index);
    void SetFileName(const QString& fileName);
    /// SetStartListed of the first section; false without sections.
    bool SetStartListed(bool listed);

    // ---- Reading (KxNivLine.cpp) --------------------------------------------------------------------------------

    /// Loads the sections in order, each with an equal share of the progress range; stops at the first failure
    /// (0), else 1. The context records worked out are kept in `memo` when given (the lines of one file loaded one
    /// after another share it), else for this line only.
    int Load(KxNivFile& file, KxFeedback* dialog, double progStart, double progRange, int checkStaves,
             KxNivContextMemo* memo = nullptr);

    // ---- Evaluation and heights (KxNivEvaluate*.cpp, KxNivHeights*.cpp) -----------------------------------------

    double GetLoopCorrection() const;
    /// 1 when all sections were evaluated and the summary written; 0 when a template is missing or a section
    /// failed.
    int Evaluate(int importDiffs, int heightsMode, const QString& fileName, int reportType,
                 const QMap<int, QString>* labels, KxFeedback* dialog, double progStart, double progRange);
    /// Distributes the misclosure by levelled distance; sets the heights of all sections and clears the mark.
    int ComputeHeights(double startHeight, int startLevel, double endHeight, int endLevel, double tolerance,
                       KxPointArray* list);
    /// 1 when the line could be tied to computed points of the list (and then has heights), else 0.
    int ComputeFloatingHeights(KxPointArray* list);

    // ---- Writing and lists (KxNivSave*.cpp, KxNivFieldbookList.cpp)
    // -----------------------------------------------------

    int Save(KxNivFile& file, int dateFormat, int timeFormat, KxFeedback* dialog, double progStart, double progRange);
    int ListFieldbook(int twoScale, int withTime);

private:
    std::vector<std::unique_ptr<KxNivPart>> m_parts;
    bool m_marked = true;
    NIVPARAMS m_params;
    KxNivServices m_services;
};
