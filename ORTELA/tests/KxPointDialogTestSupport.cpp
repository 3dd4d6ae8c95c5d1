/*
 * Starts, paints and ends task dialogs for the tests and puts points into a project. Both starters
 * fill a KxTaskCall, pass it to the project's facade and store the resulting dialog in host.task,
 * from where EndDialog deletes it. The host clears the same pointer when a task ends by itself, so
 * EndDialog may follow in either case.
 */
#include "KxPointDialogTestSupport.h"

#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxDC.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"
#include "utilities/KxStrings.h"

#include <QPainter>
#include <memory>

namespace kxpointdialogtest
{
KXW_MAP(TaskHost, kxw::Wnd).on(kxm::TaskEnded, &TaskHost::OnTaskEnded).on(kxm::TaskDraw, &TaskHost::OnTaskDraw);

// Overwrites host.task without deleting the dialog it held, so a running task has to be ended
// first. Without a facade the host stays unchanged.
KxTaskDialog* StartDialog(KxCoorBase& project, TaskHost& host, const char* function, std::int64_t index)
{
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
    if (!geo) return nullptr;
    KxTaskCall call;
    call.function = QString::fromLatin1(function);
    call.project = &project;
    call.view = &host;
    call.index = index;
    host.task = geo->RunTask(call);
    return host.task;
}

KxTaskDialog* StartTransTask(KxCoorBase& project, KxCoorBase& target, TaskHost& host, int arg, unsigned message)
{
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
    if (!geo) return nullptr;
    // Shared ownership lets the two index arrays outlive this function for as long as a copy of
    // the pointers is held.
    auto indices = std::make_shared<KxIntArray>(), secondIndices = std::make_shared<KxIntArray>();
    project.GetPointArray()->FindControlPoints(target.GetPointArray(), indices.get(), secondIndices.get(), 7);
    KxTaskCall call;
    call.function = QStringLiteral("RunTransControlDialog");
    call.arg = arg;
    call.project = &project;
    call.second = &target;
    call.view = &host;
    call.indices = indices;
    call.secondIndices = secondIndices;
    call.message = message;
    host.task = geo->RunTask(call);
    return host.task;
}

void EndDialog(TaskHost& host)
{
    delete host.task;
    host.task = nullptr;
    // An event handled in one round can post another, which a later round then delivers.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QImage PaintTask(KxTaskDialog& dialog, int width, int height, double top)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    kxw::DC dc(&painter);
    dialog.Draw(&dc, 1.0, 0.0, 1.0, top, 0, 1.0);
    // The painting has to be finished before the image is handed to the caller.
    painter.end();
    return image;
}

void AddPoint(KxCoorBase& project, const char* name, double x, double y, double z, std::uint32_t validity)
{
    tag_OBJINFO info;
    KxObjectTypes::ResetObjInfo(&info);
    char16_t buffer[17] = {};
    StrEntry(buffer, KxPointArray::kNameLength, QString::fromLatin1(name), 0, 0, 1, 0);
    std::uint64_t userSlots[6] = {};
    project.LockView(1);
    project.GetPointArray()->AddPoint(buffer, validity, x, y, z, &info, userSlots, -1, nullptr, 1);
    project.LockView(0);
}
} // namespace kxpointdialogtest
