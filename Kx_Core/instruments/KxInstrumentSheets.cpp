// KxInstrumentSheets: the installed option sheets of the instrument coordinate files.

#include "instruments/KxInstrumentSheets.h"

namespace
{
KxInstrumentSheets* g_instrumentSheets = nullptr;
} // namespace

KxInstrumentSheets::~KxInstrumentSheets() = default;

KxInstrumentSheets* KxInstrumentSheets::Installed()
{
    return g_instrumentSheets;
}

KxInstrumentSheets* KxInstrumentSheets::Install(KxInstrumentSheets* sheets)
{
    KxInstrumentSheets* previous = g_instrumentSheets;
    g_instrumentSheets = sheets;
    return previous;
}
