#include "editor/ui/KxColorSwatch.h"

#include "editor/ui/KxEditCore.h"
#include "platform/KxWnd.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

void KxColorSwatch::Show(kxw::Wnd* item, unsigned colour, const QString& tip)
{
    auto* button = item ? qobject_cast<QAbstractButton*>(item->GetWidget()) : nullptr;
    if (!button) return;
    // A button with a caption keeps room for it beside a square swatch.
    const QSize inner = button->size() - QSize(6, 6);
    QPixmap swatch(button->text().isEmpty() ? inner : QSize(inner.height(), inner.height()) / 1.5);
    if (button->isEnabled()) {
        swatch.fill(KxEditCore::ToQColor(colour));
    } else {
        swatch.fill(Qt::white);
        QPainter painter(&swatch);
        painter.fillRect(swatch.rect(), QBrush(Qt::blue, Qt::DiagCrossPattern));
    }
    button->setIcon(QIcon(swatch));
    button->setIconSize(swatch.size());
    if (!tip.isEmpty()) button->setToolTip(tip);
}
