#pragma once
// A parent window for combo-box tests: records the WM_COMMAND (those its children do not keep for
// themselves), WM_HSCROLL and WM_USER + n messages that reach it.

#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"

#include <QCoreApplication>
#include <QList>
#include <QWidget>

namespace kxtest
{
class ComboParent : public kxw::Wnd
{
public:
    struct Message
    {
        uint message;
        kxw::WPARAM wParam;
        kxw::LPARAM lParam;
    };

    ComboParent()
    {
        Create(new QWidget);
        GetWidget()->resize(600, 400);
    }

    /// A child's WM_COMMAND that the child did not keep for itself (reflection) is recorded.
    bool OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam) override
    {
        kxw::LRESULT kept = 0;
        if (lParam && ReflectChildNotify(kxm::WM_COMMAND, wParam, lParam, &kept))
            return true;
        received.append({kxm::WM_COMMAND, wParam, lParam});
        return false; // no handlers of its own
    }

    kxw::LRESULT WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override
    {
        if (message == kxm::WM_HSCROLL || message >= kxm::WM_USER)
            received.append({message, wParam, lParam});
        return kxw::Wnd::WindowProc(message, wParam, lParam);
    }

    /// WM_COMMAND messages with this notification code (high word of wParam).
    int Commands(int code) const
    {
        int n = 0;
        for (const Message& m : received)
            n += m.message == kxm::WM_COMMAND && int(kxw::HiWord(m.wParam)) == code;
        return n;
    }
    int Count(uint message) const
    {
        int n = 0;
        for (const Message& m : received)
            n += m.message == message;
        return n;
    }
    static void Pump() { QCoreApplication::sendPostedEvents(); QCoreApplication::processEvents(); }

    QList<Message> received;
};
} // namespace kxtest
