#pragma once
// KxSampleNetworks: the networks of the sample job, set up from the project's observations as the set-up wizards
// of "Netz > Aufbau" do it, ready to adjust.
//
// - The height network: the benchmarks 100 and 102 with their known heights as control, the new benchmarks 401
//   and 402, from the levelled height differences; written beside the project ("Musterhausen-Hoehe.N", to be
//   loaded through "Datei > Laden > Netz").
// - The plan network: the control points 100 and 102 as control, the new points 301 to 304, from the horizontal
//   distances and directions between them; it stays the project's network, saved with the project (".N").
//
// The observations keep their own standard errors (the weighting rules stay off).

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

class KxCoorBase;
class KxFeedback;

class KxSampleNetworks
{
public:
    explicit KxSampleNetworks(KxCoorBase& project) : m_project(project) {}

    /// Sets up both networks and writes the height network into the folder; 1 on success.
    int Write(const QString& folder, KxFeedback& feedback);

private:
    bool SetupHeight(KxFeedback& feedback);
    bool SetupPlan(KxFeedback& feedback);
    /// The project's indices of the points, the controls' count and indices after them.
    std::vector<std::int64_t> Block(std::initializer_list<const char16_t*> points,
                                    std::initializer_list<const char16_t*> controls) const;

    KxCoorBase& m_project;
};
