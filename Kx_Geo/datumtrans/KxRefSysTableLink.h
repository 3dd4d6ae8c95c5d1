#pragma once
// KxRefSysTableLink: the reference systems table of the geodetic library as the coordinate reference system
// (KxDatum) of the drawing library reaches it (KxRefSysLink): systems by definition fields and by number, the
// ellipsoids by key, the earth radius check and the comment of a temporary system. Install() puts one over the
// process's table (loaded on first use) into place.

#include "api/KxRefSysLink.h"

#include <QString>
#include <memory>

class KxDatumTransPool;
class KxFeedback;
class KxRefSystem;
class KxRefSystems;

class KxRefSysTableLink : public KxRefSysLink
{
public:
    KxRefSysTableLink(KxRefSystems& table, KxFeedback& feedback);
    ~KxRefSysTableLink() override;

    bool FindOrAdd(KxDatumSystem& system, bool* added) override;
    bool GetByNumber(int number, KxDatumSystem& system) override;
    bool AskForSystem(KxDatumSystem& system) override;
    int CheckEarthRadius(double radius, const KxDatumSystem& system) override;
    bool GetEpsgDefinition(int crsCode, int operationCode, KxDatumSystem& system, int* code, double p[6]) override;
    int SpecialTransform(int number, const KxDatum& source, const double in[3], const KxDatum& target, double out[3],
                         bool sourceSide) override;
    QString SpecialTransName(int number) override;
    void ReportSpecialTrans(int number, const KxDatum& source, const KxDatum& target, KxReports& reports) override;
    void SetCommentIfNone(const QString& name, const QString& comment) override;
    /// The EPSG database file (default: "EPSG.mdb" in the data folder).
    void SetEpsgDatabase(const QString& path) { m_epsgPath = path; }

    /// The values of a table entry.
    static KxDatumSystem ValuesOf(const KxRefSystem& system);
    /// Installs a link over the process's table with that table's feedback (it is made without one:
    /// KxFeedback::Silent()).
    static void Install();
    /// The process's table of reference systems (loaded on first use by its users).
    static KxRefSystems& ProcessTable();
    /// The table behind the installed link; null when the installed link is not one over a table.
    static KxRefSystems* InstalledTable();
    /// The installed link when it is one over a table, else null.
    static KxRefSysTableLink* Installed();

    KxRefSystems& Table() { return m_table; }
    /// The special transformations (loaded on first use).
    KxDatumTransPool& Pool();
    /// Forgets the special transformations, so that the next use loads them again (after "UserNTv2.DAT" grew).
    void DropPool();

private:
    KxRefSystems& m_table;
    KxFeedback& m_feedback;
    QString m_epsgPath;
    /// The special transformations, loaded on first use.
    std::unique_ptr<KxDatumTransPool> m_pool;
};
