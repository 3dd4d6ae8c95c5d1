#pragma once
// What the tests of the 3D objects' task dialogs read back: the numbers a list wrote under one key, and the index of
// a project point by its name.

#include "api/KxProject.h"
#include "tests/KxRecordingReports.h"
#include "utilities/KxNumbers.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace kxo3dtasktest
{
/// The numbers after each "NAME=" in the list's log, in order.
inline QList<double> Listed(const KxRecordingReports& reports, const QString& name)
{
    QList<double> values;
    for (const QString& line : reports.log)
        if (line.startsWith(name + u'=')) values << GetDouble(line.mid(name.size() + 1), 0, 0, 1);
    return values;
}

/// The index of the project's point of the name, -1 when it has none.
inline std::int64_t PointIndex(const KxProject& project, const char* name)
{
    std::int64_t range[2] = {0, -1};
    return project.GetPointIndex(QString::fromLatin1(name), range);
}
} // namespace kxo3dtasktest
