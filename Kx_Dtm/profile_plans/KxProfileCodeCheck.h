#pragma once
// KxProfileCodeCheck: before volumes are computed from the cross sections of several open projects, every horizon
// (HZnn) and every Elling position (EPnn) at a station of an alignment must come from one project only, else the
// computation would count it twice. The checks look at the cross section of the alignment at each station in every
// open project and write one error line (level 2, module "ProfSet") per code that a second project holds too,
// inside a summary report of their own; every duplicate is reported, not only the first.
//
//     if (!KxProfileCodeCheck::CheckUniqueHzCodes(horizons, stations, axisName, reports)) return 0;
//
// The report writer is the caller's (the dialogs hand the program's). UI thread only.

#include <QString>

#include <cstdint>
#include <vector>

class KxDoubleArray;
class KxIntArray;
class KxProfile;
class KxProject;
class KxReports;

class KxProfileCodeCheck
{
public:
    /// The module tag of the messages.
    static const QString& Module();
    /// Two cross sections lie at one station within this distance (m).
    static constexpr double kStationTolerance = 1e-4;

    /// 1 when each non-zero horizon number is held at each station by at most one open project, else 0. Each code
    /// held twice is written into the reports' sum report (null: counted only).
    static int CheckUniqueHzCodes(const KxIntArray& horizons, const KxDoubleArray& stations, const QString& axisName,
                                  KxReports* reports);
    /// The same for the Elling position numbers.
    static int CheckUniqueEpCodes(const KxIntArray& positions, const KxDoubleArray& stations, const QString& axisName,
                                  KxReports* reports);

private:
    enum Kind
    {
        kHorizons,
        kEllingPositions
    };
    /// The cross sections of the alignment of one project, by station (ties in list order).
    struct Section
    {
        double station = 0.0;
        std::int64_t index = 0; ///< place in the project's list
        KxProfile* profile = nullptr;
    };
    struct Sections
    {
        KxProject* project = nullptr;
        std::vector<Section> byStation;
    };

    static int Check(Kind kind, const KxIntArray& codes, const KxDoubleArray& stations, const QString& axisName,
                     KxReports* reports);
    static std::vector<Sections> CollectSections(const QString& axisName);
    /// The first cross section of the project (in list order) within the tolerance of the station, or null.
    static KxProfile* SectionAt(const Sections& sections, double station);
    static bool Holds(Kind kind, const KxProfile& profile, int code);
    /// Reports the code at the station wherever a second project holds it (into the reports; null: counted only);
    /// the number of such lines.
    static int CheckCode(Kind kind, int code, double station, const std::vector<Sections>& projects,
                         KxReports* reports);
};
