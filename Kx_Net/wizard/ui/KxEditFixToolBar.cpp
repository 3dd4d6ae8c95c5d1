#include "wizard/ui/KxEditFixToolBar.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxWnd.h"

#include <QAction>
#include <QPainter>

#include <algorithm>

namespace kxeditfixtoolbar
{
constexpr std::uint32_t kBarStyle = 0x40000000u | 0x10000000u;                 // child, visible
constexpr std::uint32_t kBarCtrlStyle = 0x0100u | 0x0040u | 0x0008u | 0x0004u; // tips, no divider, no align
constexpr std::uint32_t kBarFlat = 0x0800u;
constexpr int kMinWidth = 24;
} // namespace kxeditfixtoolbar

QImage KxEditFixToolBar::Strip(int width, int height)
{
    QImage strip(width * 2, height, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    const double unit = std::max(1.0, width / 16.0);
    // The tick of a checked row.
    painter.setPen(QPen(QColor(0, 128, 0), 2.0 * unit));
    painter.drawLine(QPointF(3 * unit, 8 * unit), QPointF(6 * unit, 11 * unit));
    painter.drawLine(QPointF(6 * unit, 11 * unit), QPointF(13 * unit, 3 * unit));
    // A (blue) selected row between two plain ones.
    painter.fillRect(QRectF(width + 2 * unit, 6 * unit, 12 * unit, 3 * unit), QColor(0, 0, 192));
    painter.setPen(QPen(Qt::black, unit));
    painter.drawLine(QPointF(width + 2 * unit, 3 * unit), QPointF(width + 14 * unit, 3 * unit));
    painter.drawLine(QPointF(width + 2 * unit, 12 * unit), QPointF(width + 14 * unit, 12 * unit));
    return strip;
}

void KxEditFixToolBar::Register(kxw::ResourceRegistry& r, const QString& module)
{
    r.Add(module, kxw::ResourceType::Bitmap, int(kBitmap), Strip(16, 15));
    r.Add(module, kxw::ResourceType::Bitmap, int(kBitmap) + 1, Strip(24, 23));
    r.Add(module, kxw::ResourceType::Bitmap, int(kBitmap) + 2, Strip(32, 31));
}

bool KxEditFixToolBar::Create(kxw::Wnd& dialog, unsigned place, unsigned ticked, unsigned selected)
{
    using namespace kxeditfixtoolbar;
    kxw::Wnd* placeholder = dialog.GetDlgItem(int(place));
    if (!placeholder) return false;
    QRect rect = dialog.ScreenToClient(placeholder->GetWindowRect());
    rect.setWidth(std::max(rect.width(), kMinWidth));
    placeholder->ShowWindow(kxm::SW_HIDE);
    if (!m_bar.CreateEx(&dialog, kBarCtrlStyle | kBarFlat, kBarStyle, int(place))) return false;
    m_bar.MoveWindow(rect);
    long cx = 16, cy = 15;
    KxWinApp* app = KxWinApp::Current();
    if (app) app->GetImageSize(&cx, &cy);
    const QSize size{int(cx), int(cy)};
    m_bar.AddBitmap(KxToolBar::Normal, app ? app->GetImageID(kBitmap) : kBitmap, 0, QColor(Qt::white), &size);
    m_bar.SetButtons({ticked, selected});
    for (const unsigned command : {ticked, selected})
        if (QAction* button = m_bar.FindButton(command)) button->setToolTip(kxw::StringTable::Load(command));
    m_bar.AdaptSize();
    return true;
}

void KxEditFixToolBar::Enable(unsigned command, bool enable)
{
    if (QAction* button = m_bar.FindButton(command)) button->setEnabled(enable);
}
