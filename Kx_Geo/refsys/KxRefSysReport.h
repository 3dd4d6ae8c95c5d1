#pragma once
// KxRefSysReport: the list report of the reference-system table: the head ("RefSys.List1", or "RefSys.List2" for
// the inverse direction), the report of every ellipsoid of the table, then one entry of "RefSys.List4" per visible
// system with its ellipsoid and its seven parameters, into WGS 84 or, inverse, from WGS 84 into the system.

class KxFeedback;
class KxReports;
class KxRefSystems;

class KxRefSysReport
{
public:
    /// Writes and shows the report; the inverse parameters' questions go to `feedback`. 0 without reports object,
    /// when a template does not load or the ellipsoid report fails; else 1.
    static int Write(KxRefSystems& table, bool inverse, KxReports* reports, KxFeedback& feedback);
};
