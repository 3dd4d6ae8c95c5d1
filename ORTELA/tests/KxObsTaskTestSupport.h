#pragma once
// What the tests of the observation commands share: a sight (distance and direction with their standard
// deviations), the task call of a command on a project hosted by a window, and a point of an object type with one
// attribute value.

#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsTarget.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QString>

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
/// The index of the point added, -1 when refused.
inline std::int64_t AddTypedPoint(KxCoorBase& project, const char* name, const KxPoint3D& at, KxObjectType* type,
                                  const QString& attribute, const QString& value)
{
    tag_OBJINFO info;
    info.pObjType = type;
    KxObjectTypes::SetValueOfAtt(&info, attribute, value);
    int mode = 10;
    KxRecordingFeedback told;
    return project.AddTaskPoint(QString::fromLatin1(name), at, 7, info, &mode, told);
}
} // namespace kxobstasktest
