#pragma once
// What the tests of the traverse dialogs share: starting a task of the geodetic part by its starter and argument on a
// real project, hosted by a task host that keeps it as its running task; and reading a preview painted at one pixel
// per metre.

#include "KxPointDialogTestSupport.h"
#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "platform/KxMessages.h"
#include "traverse/ui/KxTravPage1.h"

#include <QColor>
#include <QImage>

namespace kxtraversetest
{
/// The task of `function` with `arg` (and the item `index`) on the project; null when the part gives none.
inline KxTaskDialog* StartTask(KxCoorBase& project, kxpointdialogtest::TaskHost& host, const char* function, int arg,
                               std::int64_t index = -1)
{
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
    if (!geo)
        return nullptr;
    KxTaskCall call;
    call.function = QString::fromLatin1(function);
    call.arg = arg;
    call.index = index;
    call.project = &project;
    call.view = &host;
    host.task = geo->RunTask(call);
    return host.task;
}

/// A button of a page pressed.
inline void Press(kxw::Wnd& page, unsigned id)
{
    page.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0);
}

/// The names typed into the point sequence, each confirmed with ">>".
inline void TypeSequence(KxTravPage1& page, const QStringList& names)
{
    for (const QString& name : names) {
        page.SetDlgItemText(KxTravPage1::kName, name);
        Press(page, KxTravPage1::kNext);
    }
}

/// Whether the preview (one pixel per metre, its top row at north `top`) has ink within a pixel of (east, north).
inline bool Inked(const QImage& preview, double top, double east, double north)
{
    const int x = int(east), y = int(top - north);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (preview.pixel(x + dx, y + dy) != QColor(Qt::white).rgb())
                return true;
    return false;
}
} // namespace kxtraversetest
