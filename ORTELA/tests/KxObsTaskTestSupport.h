#pragma once
// What the tests of the observation commands share: a sight (distance and direction with their standard
// deviations) and the task call of a command on a project hosted by a window.

#include "api/KxTaskCall.h"
#include "obs/KxObsTarget.h"

#include <QString>

class KxCoorBase;

namespace kxobstasktest
{
inline KxObsTarget Sight(const char* name, double e, double hz)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDistance | kxObsDirection;
    t.e = e;
    t.hz = hz;
    t.sigmaE = 0.002;
    t.sigmaHz = 0.0003;
    return t;
}

inline KxTaskCall Call(const char* function, KxCoorBase& project, void* host, int arg = 0, unsigned command = 0)
{
    KxTaskCall call;
    call.function = QLatin1String(function);
    call.arg = arg;
    call.taskId = command;
    call.project = &project;
    call.view = host;
    return call;
}
} // namespace kxobstasktest
