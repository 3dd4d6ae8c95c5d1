#include "editor/ui/KxStoredSize.h"

#include "framework/ui/KxDialog.h"

#include <QWidget>
#include <algorithm>

void KxStoredSize::Bind(KxDialog& dialog)
{
    dialog.LoadINI(QStringLiteral("WIDTH"), &width);
    dialog.LoadINI(QStringLiteral("HEIGHT"), &height);
}

QSize KxStoredSize::Restored(const KxDialog& dialog) const
{
    const QWidget* widget = dialog.GetWidget();
    if (!widget || width <= 0 || height <= 0) return QSize();
    return QSize(std::max(width, widget->minimumWidth()), std::max(height, widget->minimumHeight()));
}

void KxStoredSize::Remember(const KxDialog& dialog)
{
    if (const QWidget* widget = dialog.GetWidget()) {
        width = widget->width();
        height = widget->height();
    }
}
