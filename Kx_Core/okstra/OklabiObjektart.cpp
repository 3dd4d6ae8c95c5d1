/*
 * Makes an object type only after the installed library has accepted its name.
 */
#include "okstra/OklabiObjektart.h"

#include "okstra/OklabiBibliothek.h"

namespace Oklabi
{
Objektart Objektart::Gib(const Text& name, const Version& version)
{
    Bibliothek::Gib().PruefeObjektart(name, version);
    return Objektart(name, version);
}
} // namespace Oklabi
