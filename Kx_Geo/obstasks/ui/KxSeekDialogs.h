#pragma once
// KxSeekDialogs: the search dialog of an observation kind - 2 slope distance, 3 horizontal distance, 5 direction,
// 7 height difference, 9 GNSS baseline - as the modeless task the project view runs and deletes after its end message.

#include <cstdint>

class KxCoorBase;
class KxTaskDialog;
namespace kxw
{
class Wnd;
}

class KxSeekDialogs
{
public:
    /// The dialog of the kind, null for any other kind.
    static KxTaskDialog* Create(int kind, kxw::Wnd* parent, KxCoorBase* base);
};
