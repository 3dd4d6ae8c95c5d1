#pragma once
// KxRefSysLink: what a coordinate reference system (KxDatum) needs of the reference systems table of the geodetic
// library: resolving a system given by its definition fields, the standard systems by number, the choice of a
// system by the user, the earth radius check, the special transformations and the EPSG dataset. The geodetic
// library installs one; without it KxDatum knows the built-in ellipsoids only and takes a system as its definition
// text gives it.

#include "api/KxDatumSystem.h"

class KxDatum;
class KxReports;

class KxRefSysLink
{
public:
    virtual ~KxRefSysLink() = default;

    /// The table's entry for the system: an equal entry of the name, else an equal one found otherwise, else a new
    /// temporary entry. added: the result is not an existing entry of that name. false when none results.
    virtual bool FindOrAdd(KxDatumSystem& system, bool* added) = 0;
    /// The system with the given number (old numbering included); false when there is none.
    virtual bool GetByNumber(int number, KxDatumSystem& system) = 0;
    /// Asks the user for a system until one is chosen; false when none can be chosen.
    virtual bool AskForSystem(KxDatumSystem& system) = 0;
    /// 1 when the earth radius suits the system's ellipsoid (the user may accept another).
    virtual int CheckEarthRadius(double radius, const KxDatumSystem& system) = 0;
    /// The definition of an EPSG projected system (the datum as reference system with the seven parameters of the
    /// transformation, 0 for none), its projection code and parameters; false when the dataset cannot give it.
    virtual bool GetEpsgDefinition(int crsCode, int operationCode, KxDatumSystem& system, int* code, double p[6]) = 0;
    /// Moves a grid point of the source into the target's grid by the special transformation `number` of the pool;
    /// sourceSide: the transformation is the source's (defined from the source's system). 1 on success.
    virtual int SpecialTransform(int number, const KxDatum& source, const double in[3], const KxDatum& target,
                                 double out[3], bool sourceSide) = 0;
    /// The name of the special transformation `number` of the pool (empty when there is none).
    virtual QString SpecialTransName(int number) = 0;
    /// The special transformation `number` writes its own parameters into the list report `reports` between the
    /// source and the target; nothing when there is none.
    virtual void ReportSpecialTrans(int number, const KxDatum& source, const KxDatum& target, KxReports& reports) = 0;
    /// Gives the table's entry of that name a comment when it has none.
    virtual void SetCommentIfNone(const QString& name, const QString& comment) = 0;

    /// The installed link (null when none), and installing one (not owned; null removes it).
    static KxRefSysLink* Get();
    static void Install(KxRefSysLink* link);
};
