#pragma once
// Projects with alignments and profiles for the tests of the profile plans: two open test projects, each with the
// straight alignment "A" (0 .. 1000 m, a gradient rising 1 % from 100 m at station 0) and the profiles the test
// adds, found by the profile pool's maker.

#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "testsupport/KxTestProject.h"

#include <QString>

#include <memory>
#include <vector>

class KxAxesFacade;
class KxDtmProfileSet;
class KxProfParam;
class KxProfilesFacade;

namespace kxprofileplantest
{
/// A point of a profile: name, offset, station, elevation, object code ("" the default type, "HZ03", "EP01").
struct Point
{
    const char* name;
    double offset;
    double station;
    double elevation;
    const char* code = "";
    int ellingLine = 1;
};

class Projects
{
public:
    explicit Projects(int count = 2);
    ~Projects();

    KxTestProject& Project(int index) { return *m_projects[static_cast<std::size_t>(index)]; }
    KxAxesFacade& Axes(int index) const;
    KxProfilesFacade& Profiles(int index) const;
    /// A new profile of the type (3 cross section at the station, 2 longitudinal at the axis distance) on "A".
    KxProfile* AddProfile(int project, unsigned type, double value, const std::vector<Point>& points);

private:
    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
    std::vector<std::unique_ptr<KxTestProject>> m_projects;
};

/// A plan of alignment "A" through the profile pool's maker; null when no profile matches.
std::unique_ptr<KxDtmProfileSet> MakePlan(unsigned type, double value, const QString& layoutFile = QString());

/// The object info of a code ("" the default type) in the object types of the Projects alive.
tag_OBJINFO Info(const QString& code, int ellingLine = 1, int sequence = 1);

/// Prepares the three standard parameter sets of the layout for `bands` so that values set afterwards survive the
/// plan's own preparation (each set is prepared twice: the first preparation records no key).
void PrepareLayout(KxProfParam& layout, int bands);
} // namespace kxprofileplantest
