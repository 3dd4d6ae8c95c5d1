#pragma once
// What the tests of the 3D objects' task dialogs share: the dialog the menu's starter makes, the numbers a list wrote
// under one key, and the index of a project point by its name.

#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "facade/KxObjects3DFacade.h"
#include "tests/KxRecordingReports.h"
#include "utilities/KxNumbers.h"

#include <QList>
#include <gtest/gtest.h>
#include <QString>

#include <cstdint>

namespace kxo3dtasktest
{
/// The dialog that the container's starter of the function makes for the object at the index, as the dialog type;
/// null (and a failure) when it makes none or another.
template <class D>
D* Started(KxObjects3DFacade& objects, const char* function, KxCoorBase* project, kxw::Wnd* view, std::int64_t index)
{
    KxTaskCall call;
    call.function = QString::fromLatin1(function);
    call.project = project;
    call.view = view;
    call.index = index;
    KxTaskDialog* started = objects.RunTask(call);
    EXPECT_TRUE(call.available) << function;
    auto* dialog = dynamic_cast<D*>(started);
    EXPECT_NE(dialog, nullptr) << function;
    if (!dialog) delete started;
    return dialog;
}

/// The numbers after each "NAME=" in the list's log, in order (the recording writes tiny ones with an exponent).
inline QList<double> Listed(const KxRecordingReports& reports, const QString& name)
{
    QList<double> values;
    for (const QString& line : reports.log)
        if (line.startsWith(name + u'=')) values << GetDoubleExp(line.mid(name.size() + 1), 0, 0, 1);
    return values;
}

/// The index of the project's point of the name, -1 when it has none.
inline std::int64_t PointIndex(const KxProject& project, const char* name)
{
    std::int64_t range[2] = {0, -1};
    return project.GetPointIndex(QString::fromLatin1(name), range);
}
} // namespace kxo3dtasktest
