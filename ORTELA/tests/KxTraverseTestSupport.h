#pragma once
// What the tests of the traverse dialogs share: starting a task of the geodetic part by its starter and argument on a
// real project, hosted by a task host that keeps it as its running task; reading a preview painted at one pixel
// per metre; and the refusal of letters in a page's list of legs.

#include "KxPointDialogTestSupport.h"
#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriver.h"
#include "traverse/ui/KxTravPage1.h"
#include "traverse/ui/KxTraverseDialog.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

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

/// Letters typed into the page's field and taken with ">>" leave the first leg as it was, the leg still selected;
/// letters put into the same column of the third leg are refused when the page is confirmed, which selects that leg
/// and keeps the wizard on the page. Each refusal shows the message for a bad number.
inline void ExpectLettersRefusedOnLegs(KxTraverseDialog& wizard, kxw::Dialog& page, KxListCtrl& legs, unsigned field,
                                       int column, const kxw::test::ModalDriver& modal)
{
    const int pageIndex = wizard.GetPageIndex();
    const QString first = legs.GetItemText(0, column);
    page.SetDlgItemText(int(field), QStringLiteral("1O.5"));
    Press(page, 23921); // ">>"
    EXPECT_EQ(legs.GetItemText(0, column), first);
    EXPECT_EQ(legs.GetCurSel(), 0) << "the leg stays selected";
    EXPECT_EQ(modal.boxes().size(), 1);
    legs.SetItemText(2, column, QStringLiteral("l30.2"));
    Press(page, IDOK);
    EXPECT_EQ(wizard.GetPageIndex(), pageIndex);
    EXPECT_EQ(legs.GetCurSel(), 2);
    EXPECT_EQ(modal.boxes().size(), 2);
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
