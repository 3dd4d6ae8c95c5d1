// KxWinApp: the system image lists of small and large icons.

#include "framework/ui/KxWinApp.h"

#include "dirview/KxIconFinder.h"
#include "platform/KxImageList.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QIcon>
#include <QPainter>
#include <QStyle>

namespace KxWinAppImages
{
/// The icon of a theme name, or of its kind where the theme has none.
QIcon IconOfName(const QString& name)
{
    if (name == QLatin1String("go-up"))
        return QIcon::fromTheme(name, QApplication::style()->standardIcon(QStyle::SP_FileDialogToParent));
    const QFileIconProvider provider;
    QFileIconProvider::IconType kind = QFileIconProvider::File;
    if (name.startsWith(QLatin1String("folder")) || name.startsWith(QLatin1String("user-")))
        kind = QFileIconProvider::Folder;
    else if (name.startsWith(QLatin1String("drive-")))
        kind = QFileIconProvider::Drive;
    else if (name == QLatin1String("computer"))
        kind = QFileIconProvider::Computer;
    return QIcon::fromTheme(name, provider.icon(kind));
}

QPixmap ImageOf(int index, int size)
{
    return IconOfName(KxIconFinder::IconName(index)).pixmap(size, size);
}

/// Adds the images of the icon table's entries the list does not hold yet.
void Grow(kxw::ImageList& list)
{
    const int size = list.GetImageSize().width();
    for (int i = list.GetImageCount(); i < KxIconFinder::IconCount(); ++i) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.drawPixmap(0, 0, ImageOf(i, size));
        painter.end();
        list.Add(image, nullptr, QColor());
    }
}

/// The link arrow in the lower left quarter.
void DrawLinkOverlay(QPixmap& pixmap)
{
    const int size = pixmap.width();
    const int box = std::max(7, size / 2);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(0.5, size - box + 0.5, box - 1, box - 1);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(frame);
    painter.setPen(QPen(QColor(0, 0, 160), std::max(1.0, box / 7.0)));
    const QPointF from(frame.left() + box * 0.25, frame.bottom() - box * 0.25);
    const QPointF to(frame.right() - box * 0.25, frame.top() + box * 0.25);
    painter.drawLine(from, to);
    painter.drawLine(to, QPointF(to.x() - box * 0.35, to.y()));
    painter.drawLine(to, QPointF(to.x(), to.y() + box * 0.35));
}
} // namespace KxWinAppImages

kxw::ImageList* KxWinApp::GetSmallImageList()
{
    if (!m_pSmallImageList) m_pSmallImageList = std::make_unique<kxw::ImageList>(QSize(16, 16), 24, 64);
    KxWinAppImages::Grow(*m_pSmallImageList);
    return m_pSmallImageList.get();
}

kxw::ImageList* KxWinApp::GetLargeImageList()
{
    if (!m_pLargeImageList) m_pLargeImageList = std::make_unique<kxw::ImageList>(QSize(32, 32), 24, 64);
    KxWinAppImages::Grow(*m_pLargeImageList);
    return m_pLargeImageList.get();
}

QPixmap KxWinApp::IconPixmap(int icon, int large)
{
    const int index = icon & 0xFFFFFF;
    const int overlay = (icon >> 24) & 0xFF;
    const int size = large ? 32 : 16;
    KxWinApp* app = Current();
    kxw::ImageList* list = app ? (large ? app->GetLargeImageList() : app->GetSmallImageList()) : nullptr;
    QPixmap pixmap = list && index < list->GetImageCount() ? list->GetImage(index) : KxWinAppImages::ImageOf(index, size);
    if (overlay == KxIconFinder::OverlayLink) KxWinAppImages::DrawLinkOverlay(pixmap);
    return pixmap;
}
