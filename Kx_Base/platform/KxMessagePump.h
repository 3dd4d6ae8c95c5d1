#pragma once
// kxw::MessagePump: lets a long computation hand the event loop one turn, so that posted messages and key presses
// (a break key, say) arrive while it runs. The application object (kxw::App, user interface) installs itself;
// without one a turn does nothing, as a batch run or a worker thread needs.

namespace kxw
{
class MessagePump
{
public:
    virtual ~MessagePump() = default;
    /// One posted message, else the events that arrive within budgetMs; true when a posted message was handled.
    virtual bool PumpMessage(int budgetMs) = 0;

    /// One turn of the installed pump, if any; false without one.
    static bool Turn(int budgetMs = 5);
    /// Installs a pump (null: none); returns the previous one.
    static MessagePump* Install(MessagePump* pump);
};
} // namespace kxw
