#include "platform/KxMenu.h"

#include "platform/KxCmdUI.h"
#include "platform/KxMessages.h"
#include "platform/KxModalLoop.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWnd.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace kxw
{
Menu::Menu() = default;
Menu::~Menu() = default;

bool Menu::LoadMenu(unsigned id)
{
    const MenuTemplate* tpl = ResourceRegistry::Instance().FindAs<MenuTemplate>(ResourceType::Menu, int(id));
    if (!tpl)
        return false;
    LoadTemplate(*tpl);
    m_resourceId = id;
    return true;
}

void Menu::LoadTemplate(const MenuTemplate& tpl)
{
    m_items.clear();
    m_resourceId = tpl.id;
    for (const MenuTemplate::Item& t : tpl.items)
    {
        Item item;
        item.id = t.id;
        item.text = t.text;
        item.flags = t.flags;
        if (t.popup)
        {
            item.popup = std::make_unique<Menu>();
            item.popup->LoadTemplate(*t.popup);
            item.flags |= MF_POPUP;
        }
        m_items.push_back(std::move(item));
    }
}

bool Menu::CreatePopupMenu()
{
    m_items.clear();
    m_resourceId = 0;
    return true;
}

void Menu::DestroyMenu()
{
    m_items.clear();
    m_resourceId = 0;
}

bool Menu::AppendMenu(unsigned flags, unsigned id, const QString& text)
{
    Item item;
    item.id = (flags & MF_SEPARATOR) ? 0 : id;
    item.text = text;
    item.flags = flags & ~MF_POPUP;
    m_items.push_back(std::move(item));
    return true;
}

bool Menu::AppendMenu(unsigned flags, Menu* popup, const QString& text)
{
    if (!popup)
        return false;
    Item item;
    item.text = text;
    item.flags = flags | MF_POPUP;
    item.popup.reset(popup);
    m_items.push_back(std::move(item));
    return true;
}

bool Menu::InsertMenu(unsigned itemRef, unsigned flags, unsigned id, const QString& text)
{
    Menu* menu = this;
    int index = int(m_items.size());
    if (flags & MF_BYPOSITION)
    {
        if (itemRef < m_items.size())
            index = int(itemRef);
    }
    else if (!Locate(itemRef, flags, menu, index))
        return false;
    Item item;
    item.id = (flags & MF_SEPARATOR) ? 0 : id;
    item.text = text;
    item.flags = flags & ~(MF_BYPOSITION | MF_POPUP);
    menu->m_items.insert(menu->m_items.begin() + index, std::move(item));
    return true;
}

bool Menu::RemoveMenu(unsigned itemRef, unsigned flags)
{
    Menu* menu = nullptr;
    int index = 0;
    if (!Locate(itemRef, flags, menu, index))
        return false;
    menu->m_items.erase(menu->m_items.begin() + index);
    return true;
}

bool Menu::ModifyMenu(unsigned itemRef, unsigned flags, unsigned newId, const QString& text)
{
    Menu* menu = nullptr;
    int index = 0;
    if (!Locate(itemRef, flags, menu, index))
        return false;
    Item& item = menu->m_items[size_t(index)];
    item.id = (flags & MF_SEPARATOR) ? 0 : newId;
    item.text = text;
    const unsigned keep = item.flags & MF_POPUP;
    item.flags = (flags & ~MF_BYPOSITION & ~MF_POPUP) | keep;
    return true;
}

bool Menu::SetItemText(unsigned itemRef, const QString& text, unsigned flags)
{
    Menu* menu = nullptr;
    int index = 0;
    if (!Locate(itemRef, flags, menu, index))
        return false;
    menu->m_items[size_t(index)].text = text;
    return true;
}

unsigned Menu::EnableMenuItem(unsigned itemRef, unsigned flags)
{
    Menu* menu = nullptr;
    int index = 0;
    if (!Locate(itemRef, flags, menu, index))
        return MF_INVALID;
    Item& item = menu->m_items[size_t(index)];
    const unsigned previous = item.flags & (MF_GRAYED | MF_DISABLED);
    item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

unsigned Menu::CheckMenuItem(unsigned itemRef, unsigned flags)
{
    Menu* menu = nullptr;
    int index = 0;
    if (!Locate(itemRef, flags, menu, index))
        return MF_INVALID;
    Item& item = menu->m_items[size_t(index)];
    const unsigned previous = item.flags & MF_CHECKED;
    item.flags = (item.flags & ~(MF_CHECKED | MF_RADIOCHECK)) | (flags & MF_CHECKED);
    return previous;
}

bool Menu::CheckMenuRadioItem(unsigned first, unsigned last, unsigned check, unsigned flags)
{
    bool found = false;
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        Item& item = m_items[i];
        const unsigned key = (flags & MF_BYPOSITION) ? unsigned(i) : item.id;
        if ((item.flags & (MF_SEPARATOR | MF_POPUP)) || key < first || key > last)
            continue;
        item.flags &= ~(MF_CHECKED | MF_RADIOCHECK);
        if (key == check)
        {
            item.flags |= MF_CHECKED | MF_RADIOCHECK;
            found = true;
        }
    }
    return found;
}

void Menu::SetRadioCheck(unsigned index, bool on)
{
    if (index >= m_items.size())
        return;
    Item& item = m_items[index];
    item.flags &= ~(MF_CHECKED | MF_RADIOCHECK);
    if (on)
        item.flags |= MF_CHECKED | MF_RADIOCHECK;
}

bool Menu::SetDefaultItem(unsigned itemRef, bool byPosition)
{
    Menu* menu = nullptr;
    int index = 0;
    const unsigned flags = byPosition ? MF_BYPOSITION : MF_BYCOMMAND;
    if (itemRef == 0xFFFFFFFFu)
    {
        for (Item& item : m_items)
            item.flags &= ~MF_DEFAULT;
        return true;
    }
    if (!Locate(itemRef, flags, menu, index))
        return false;
    for (Item& item : menu->m_items)
        item.flags &= ~MF_DEFAULT;
    menu->m_items[size_t(index)].flags |= MF_DEFAULT;
    return true;
}

unsigned Menu::GetMenuState(unsigned itemRef, unsigned flags) const
{
    Menu* menu = nullptr;
    int index = 0;
    if (!Locate(itemRef, flags, menu, index))
        return MF_INVALID;
    const Item& item = menu->m_items[size_t(index)];
    if (item.popup)
        return ((unsigned(item.popup->GetMenuItemCount()) & 0xFF) << 8) | (item.flags & 0xFF) | MF_POPUP;
    return item.flags & ~MF_BYPOSITION;
}

unsigned Menu::GetMenuItemID(int position) const
{
    if (position < 0 || size_t(position) >= m_items.size())
        return 0xFFFFFFFFu;
    const Item& item = m_items[size_t(position)];
    if (item.popup)
        return 0xFFFFFFFFu;
    return item.id;
}

QString Menu::GetMenuString(unsigned itemRef, unsigned flags) const
{
    Menu* menu = nullptr;
    int index = 0;
    if (!Locate(itemRef, flags, menu, index))
        return QString();
    return menu->m_items[size_t(index)].text;
}

Menu* Menu::GetSubMenu(int position) const
{
    if (position < 0 || size_t(position) >= m_items.size())
        return nullptr;
    return m_items[size_t(position)].popup.get();
}

bool Menu::Locate(unsigned itemRef, unsigned flags, Menu*& menu, int& index) const
{
    Menu* self = const_cast<Menu*>(this);
    if (flags & MF_BYPOSITION)
    {
        if (itemRef >= m_items.size())
            return false;
        menu = self;
        index = int(itemRef);
        return true;
    }
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        const Item& item = m_items[i];
        if (!item.popup && !(item.flags & MF_SEPARATOR) && item.id == itemRef)
        {
            menu = self;
            index = int(i);
            return true;
        }
        if (item.popup && item.popup->Locate(itemRef, flags, menu, index))
            return true;
    }
    return false;
}

void Menu::UpdateCmdUI(CmdTarget* target, bool disableIfNoHandler)
{
    if (!target)
        return;
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        Item& item = m_items[i];
        if (item.popup)
        {
            item.popup->UpdateCmdUI(target, disableIfNoHandler);
            continue;
        }
        if (item.flags & MF_SEPARATOR || item.id == 0)
            continue;
        ItemCmdUI ui;
        ui.m_nID = item.id;
        ui.m_pMenu = this;
        ui.m_nIndex = unsigned(i);
        ui.m_nIndexMax = unsigned(m_items.size());
        ui.DoUpdate(target, disableIfNoHandler);
    }
}

QMenu* Menu::CreateQMenu(QWidget* parent) const
{
    auto* menu = new QMenu(parent);
    QActionGroup* radioGroup = nullptr;
    for (const Item& item : m_items)
    {
        if (item.flags & MF_SEPARATOR)
        {
            menu->addSeparator();
            radioGroup = nullptr;
            continue;
        }
        if (item.popup)
        {
            QMenu* sub = item.popup->CreateQMenu(menu);
            sub->setTitle(item.text);
            sub->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            menu->addMenu(sub);
            continue;
        }
        QAction* action = menu->addAction(item.text);
        action->setData(int(item.id));
        action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        if (item.flags & MF_CHECKED)
        {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (item.flags & MF_RADIOCHECK)
        {
            if (!radioGroup)
                radioGroup = new QActionGroup(menu);
            action->setActionGroup(radioGroup);
        }
        if (item.flags & MF_DEFAULT)
        {
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
            menu->setDefaultAction(action);
        }
    }
    return menu;
}

int Menu::TrackPopupMenu(unsigned flags, int x, int y, Wnd* owner)
{
    const Handle ownerHandle = owner ? owner->GetSafeHwnd() : Handle();
    if (owner && !(flags & TPM_NONOTIFY))
        owner->SendMessage(kxm::WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(this), 0);

    PopupMenuRecord record;
    record.menuId = m_resourceId;
    record.screenPos = QPoint(x, y);
    record.flags = flags;
    for (const Item& item : m_items)
    {
        record.texts.append((item.flags & MF_SEPARATOR) ? QString() : item.text);
        record.commands.append(item.popup ? 0 : int(item.id));
        record.enabled.append(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        if ((item.flags & MF_DEFAULT) && !item.popup)
            record.defaultCommand = int(item.id);
    }
    const int chosen = ModalLoop::PopupMenu(record, [this, flags, x, y]() -> int {
        std::unique_ptr<QMenu> menu(CreateQMenu(nullptr));
        const QSize size = menu->sizeHint();
        QPoint pos(x, y);
        if (flags & TPM_RIGHTALIGN)
            pos.rx() -= size.width();
        else if (flags & TPM_CENTERALIGN)
            pos.rx() -= size.width() / 2;
        if (flags & TPM_BOTTOMALIGN)
            pos.ry() -= size.height();
        else if (flags & TPM_VCENTERALIGN)
            pos.ry() -= size.height() / 2;
        QAction* action = menu->exec(pos);
        return action ? action->data().toInt() : 0;
    });
    if (flags & TPM_RETURNCMD)
        return chosen;
    if (chosen != 0)
        if (Wnd* target = Wnd::FromHandle(ownerHandle))
            target->PostMessage(kxm::WM_COMMAND, MakeWParam(unsigned(chosen), 0), 0);
    return chosen != 0 ? 1 : 0;
}
} // namespace kxw
