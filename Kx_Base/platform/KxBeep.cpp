#include "platform/KxBeep.h"

#include <QApplication>

namespace kxw
{
namespace
{
Beep* g_current = nullptr;

Beep& Default()
{
    static Beep* beep = new Beep;
    return *beep;
}
} // namespace

Beep::Beep() = default;

Beep::~Beep()
{
    if (g_current == this)
        g_current = nullptr;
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
    return g_current ? *g_current : Default();
}

Beep* Beep::SetCurrent(Beep* beep)
{
    Beep* previous = &Current();
    g_current = beep;
    return previous;
}
} // namespace kxw
