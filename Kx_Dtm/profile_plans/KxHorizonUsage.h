#pragma once
// KxHorizonUsage: which open projects use each horizon number (0 to 99) or Elling-position number (1 to 99) of one
// alignment's profiles - behind the choice of a horizon for a profile plan and the count of the numbers in use.
// A project is named by its index in the program's list of open projects (KxProject::GetOpenProjects); each number
// keeps the set of the indices that use it, so that any number of open projects is counted.
//
//     KxHorizonUsage usage;
//     KxHorizonUsage::GetHorizonUsage(axisName, KxProfile::kCrossSection, KxHorizonUsage::kHorizons, usage, -1,
//                                     nullptr, nullptr);
//     if (usage.CountProjects(7) > 1) ...   // HZ07 comes from two projects
//
// Besides the projects' own profiles the profile plans of the drawing document count (KxProfiles::GetDocLink): a
// plan's profile gives its numbers to the project that owns its alignments, for the numbers that no project has
// claimed before. UI thread only.

#include <QString>

#include <array>
#include <set>
#include <vector>

class KxIntArray;
class KxProfile;
class KxProject;

class KxHorizonUsage
{
public:
    /// What is counted: horizons ("HZnn") or Elling positions ("EPnn").
    enum Mode
    {
        kHorizons = 0,
        kEllingPositions = 1
    };
    /// The numbers run from 0 to 99.
    static constexpr int kNumbers = 100;
    /// A plan's station matches a station of the filter within this distance (m).
    static constexpr double kStationTolerance = 0.001;

    /// The highest number of the mode (99); lowest (may be null) gets the lowest: 0 for horizons, 1 for Elling
    /// positions.
    static int GetMaxHorizonNumber(int mode, int* lowest);

    /// Fills the usage for the profiles of the alignment of the name and the profile type (1 detail points, 2 long
    /// sections, 3 cross sections; as the profiles' type filter): of every open project that has profiles, or
    /// only of the project of that index (-1: all), at the stations given (null: all; within 0.001 m), then of
    /// the drawing document's profile plans of that alignment on sheets of the type. In Elling mode the Elling
    /// lines found are collected into ellingLines when given.
    static void GetHorizonUsage(const QString& axisName, int profileType, int mode, KxHorizonUsage& usage, int project,
                                const std::vector<double>* stations, std::vector<KxIntArray*>* ellingLines);

    /// True when the project holds at least one profile.
    static bool HasProfiles(const KxProject& project);

    void Clear();
    /// The project of the index uses the number (a number outside 0 to 99 is ignored).
    void Add(int number, int project);
    /// The indices of the projects that use the number, ascending (empty outside 0 to 99).
    const std::set<int>& Projects(int number) const;
    int CountProjects(int number) const { return static_cast<int>(Projects(number).size()); }
    bool IsUsed(int number) const { return !Projects(number).empty(); }
    bool Uses(int number, int project) const { return Projects(number).count(project) != 0; }

private:
    /// The numbers that the project's profiles use go to the project of the index.
    static void AddProjectNumbers(const KxProject& project, int index, const QString& axisName, int profileType,
                                  int mode, const std::vector<double>* stations, std::vector<KxIntArray*>* ellingLines,
                                  KxHorizonUsage& usage);
    /// The numbers of the profiles of the fitting plans go to the profiles' projects where no project has them.
    static void AddPlanNumbers(const QString& axisName, int profileType, int mode, int project,
                               const std::vector<double>* stations, std::vector<KxIntArray*>* ellingLines,
                               const std::vector<KxProject*>& projects, KxHorizonUsage& usage);
    /// The index of the first open project whose alignments are the profile's (only the one given when
    /// project >= 0); -1 when none.
    static int OwnerOf(const KxProfile& profile, int project, const std::vector<KxProject*>& projects);
    static bool SheetFits(unsigned sheetType, int profileType);

    std::array<std::set<int>, kNumbers> m_projects;
};
