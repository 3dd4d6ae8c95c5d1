// KxToolBarCtrl: styles passed unchanged and the themed background of its dialog or page.

#include "framework/ui/KxToolBarCtrl.h"

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxPropertyPage.h"
#include "platform/KxDC.h"

#include <QPalette>
#include <QWidget>

using namespace kxw;

namespace
{
QColor SystemColour(int index)
{
    // Index -1 means that no colour of its own was chosen and is mapped to COLOR_WINDOW; other
    // values go to GetSysColor as they are.
    return GetSysColor(index == -1 ? COLOR_WINDOW : index);
}
} // namespace

KxToolBarCtrl::KxToolBarCtrl() = default;

KxToolBarCtrl::~KxToolBarCtrl() = default;

bool KxToolBarCtrl::Create(Wnd* parent, std::uint32_t style, int id)
{
    // The style is stored before CreateBar, which receives only the parent and the id.
    m_style = style;
    if (!CreateBar(parent, id))
        return false;
    // This has to follow CreateBar, because UpdateBackground does nothing while there is no
    // widget.
    UpdateBackground();
    return true;
}

bool KxToolBarCtrl::CreateEx(Wnd* parent, std::uint32_t ctrlStyle, std::uint32_t style, int id)
{
    m_ctrlStyle = ctrlStyle;
    m_style = style;
    if (!CreateBar(parent, id))
        return false;
    UpdateBackground();
    return true;
}

QColor KxToolBarCtrl::BackgroundOf(const Wnd* parent)
{
    if (!KxDialog::IsThemed(0) || !parent)
        return QColor();
    // A property page gives its colour unconditionally, while a dialog has to be in tab mode as
    // well.
    if (const auto* page = dynamic_cast<const KxPropertyPage*>(parent))
        return SystemColour(page->GetBackgroundColor());
    if (const auto* dialog = dynamic_cast<const KxDialog*>(parent); dialog && dialog->HasTabMode())
        return SystemColour(dialog->GetBackgroundColor());
    return QColor();
}

void KxToolBarCtrl::UpdateBackground()
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    const QColor colour = BackgroundOf(GetParent());
    // An invalid colour switches the filling off and leaves the palette alone. Only the Window
    // role is changed below, so the other colours of the widget's palette survive.
    widget->setAutoFillBackground(colour.isValid());
    if (!colour.isValid())
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}
