/*
 * Keeps the one process-wide library pointer, which Installiere swaps and Gib turns into a
 * reference or an Ausnahme.
 */
#include "okstra/OklabiBibliothek.h"

#include "okstra/KxOkstraFile.h"
#include "okstra/OklabiAusnahme.h"

namespace
{
Oklabi::Bibliothek* g_oklabiLibrary = nullptr;
} // namespace

namespace Oklabi
{
Bibliothek* Bibliothek::Installiere(Bibliothek* library)
{
    // Passing the returned pointer to Installiere again restores the earlier state.
    Bibliothek* previous = g_oklabiLibrary;
    g_oklabiLibrary = library;
    return previous;
}

Bibliothek* Bibliothek::Installierte()
{
    return g_oklabiLibrary;
}

Bibliothek& Bibliothek::Gib()
{
    if (!g_oklabiLibrary) throw Ausnahme(KxOkstraFile::LibraryMissingText());
    return *g_oklabiLibrary;
}
} // namespace Oklabi
