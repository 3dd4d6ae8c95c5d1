/*
 * Forwards each turn to the one pump installed for the process.
 */
#include "platform/KxMessagePump.h"

namespace kxw
{
namespace
{
MessagePump* g_messagePump = nullptr;
} // namespace

bool MessagePump::Turn(int budgetMs)
{
    return g_messagePump && g_messagePump->PumpMessage(budgetMs);
}

MessagePump* MessagePump::Install(MessagePump* pump)
{
    // Ownership stays outside: the replaced pump is not deleted.
    MessagePump* previous = g_messagePump;
    g_messagePump = pump;
    return previous;
}
} // namespace kxw
