#include "platform/KxBeep.h"

#include <QApplication>

namespace kxw
{
namespace
{
Beep* g_currentBeep = nullptr;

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
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

void Beep::Tone(unsigned, unsigned)
{
    MessageBeep(MB_SIMPLEBEEP);
}

Beep& Beep::Current()
{
    return g_currentBeep ? *g_currentBeep : DefaultBeep();
}

Beep* Beep::SetCurrent(Beep* beep)
{
    Beep* previous = &Current();
    g_currentBeep = beep;
    return previous;
}
} // namespace kxw
