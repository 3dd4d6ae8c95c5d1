#pragma once
// The observations of the tests of sight rays: a target with a direction, one with a direction, a zenith angle,
// heights and a refraction coefficient, and the project points and stations they belong to.

#include "api/KxProject.h"
#include "obs/KxObsData.h"
#include "objects/KxObjectType.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

namespace kxsighttargets
{
/// A direction (gon) with a standard deviation of 0.3 mgon.
inline KxObsTarget Direction(const char* name, double hz)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDirection;
    t.hz = hz;
    t.sigmaHz = 0.0003;
    return t;
}

/// A direction and a zenith angle (gon) with instrument and target height (m) and the refraction coefficient.
inline KxObsTarget Zenith(const char* name, double hz, double zenith, double ih, double th, double k = 0.13)
{
    KxObsTarget t = Direction(name, hz);
    t.flags |= kxObsZenith | kxObsHeights;
    t.dH = zenith;
    t.ih = ih;
    t.th = th;
    t.sigmaE = k;
    return t;
}

/// A project point with the validity bits (1, 2 plan, 4 height).
inline void AddPoint(KxProject& project, const char* name, double x, double y, double z, std::uint32_t validity)
{
    int mode = 0;
    ASSERT_GE(project.AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z), validity, tag_OBJINFO(), &mode,
                                   KxFeedback::Silent()),
              0);
}

/// A station of the targets, added without checks.
inline void AddStation(KxObsData& obs, const char* name, QList<KxObsTarget> targets)
{
    ASSERT_EQ(obs.AddStation({QString::fromLatin1(name), QString(), std::move(targets), true}, true,
                             KxFeedback::Silent()),
              1);
}
} // namespace kxsighttargets
