/*
 * Draws tree pictures with QPainter, registers them as bitmaps in three sizes under consecutive
 * ids, and later hands a tree the size that matches the running application.
 */
#include "staves/ui/KxTreeImages.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTreeCtrl.h"

#include <QPainter>

void KxTreeImages::Register(kxw::ResourceRegistry& r, const QString& module, unsigned id, Painter paint)
{
    // The painter is called at once for each size, and the ids must stay consecutive, so id + 1
    // and id + 2 may not be used for other bitmaps.
    r.Add(module, kxw::ResourceType::Bitmap, int(id), paint(16, 15));
    r.Add(module, kxw::ResourceType::Bitmap, int(id) + 1, paint(24, 23));
    r.Add(module, kxw::ResourceType::Bitmap, int(id) + 2, paint(32, 31));
}

void KxTreeImages::Install(kxw::TreeCtrl& tree, unsigned id)
{
    // Without an application object the smallest strip is used, whose 16 x 15 cells belong to the
    // unchanged id.
    long cx = 16, cy = 15;
    KxWinApp* app = KxWinApp::Current();
    if (app)
        app->GetImageSize(&cx, &cy);
    tree.SetImageList(app ? app->GetImageID(id) : id, QSize(int(cx), int(cy)), Qt::white);
}

void KxTreeImages::DrawSheet(QPainter& painter, const QRect& cell, const QColor& lines)
{
    const QRect sheet(cell.left() + 2, cell.top() + 1, cell.width() - 5, cell.height() - 3);
    painter.setPen(Qt::black);
    painter.fillRect(sheet, QColor(230, 240, 255));
    painter.drawRect(sheet);
    painter.setPen(lines);
    for (int y = sheet.top() + 3; y < sheet.bottom() - 1; y += 3)
        painter.drawLine(sheet.left() + 2, y, sheet.right() - 2, y);
}

void KxTreeImages::DrawTripod(QPainter& painter, const QRect& cell, const QColor& head)
{
    const int x = cell.left() + cell.width() / 2;
    const int w = cell.width();
    const int h = cell.height();
    painter.setPen(Qt::black);
    painter.fillRect(QRect(x - w / 4, cell.top() + 1, w / 2, h / 3), head);
    painter.drawLine(x, h / 3, x - w / 3, h - 2);
    painter.drawLine(x, h / 3, x, h - 2);
    painter.drawLine(x, h / 3, x + w / 3, h - 2);
}
