// KxProfViewChoice: the installed asker of the profile view values.

#include "profile/KxProfViewChoice.h"

namespace kxprofviewchoice
{
KxProfViewChoice::Asker g_asker = nullptr;
} // namespace kxprofviewchoice

void KxProfViewChoice::SetAsker(Asker asker)
{
    kxprofviewchoice::g_asker = asker;
}

bool KxProfViewChoice::Ask(Values& values)
{
    return kxprofviewchoice::g_asker && kxprofviewchoice::g_asker(values);
}
