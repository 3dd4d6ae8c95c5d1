/*
 * Routes sound requests to the installed service or a default one, whose beep is a function
 * pointer that may be null for silence.
 */
#include "platform/KxBeep.h"

namespace kxw
{
namespace
{
Beep* g_currentBeep = nullptr;
void (*g_systemBeep)() = nullptr;

Beep& DefaultBeep()
{
    static Beep* beep = new Beep;
    return *beep;
}
} // namespace

Beep::Beep() = default;

Beep::~Beep()
{
    if (g_currentBeep == this)
        g_currentBeep = nullptr;
}

void Beep::MessageBeep(unsigned)
{
    if (g_systemBeep)
        g_systemBeep();
}

void Beep::Tone(unsigned, unsigned)
{
    MessageBeep(MB_SIMPLEBEEP);
}

void (*Beep::SetSystemBeep(void (*systemBeep)()))()
{
    void (*previous)() = g_systemBeep;
    g_systemBeep = systemBeep;
    return previous;
}

Beep& Beep::Current()
{
    return g_currentBeep ? *g_currentBeep : DefaultBeep();
}

// Returns the default service when none was installed, so the result is never null.
Beep* Beep::SetCurrent(Beep* beep)
{
    Beep* previous = &Current();
    g_currentBeep = beep;
    return previous;
}
} // namespace kxw
