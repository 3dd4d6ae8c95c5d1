// KxEqualListLink: the installed list-only form of the equal-point tasks.

#include "coorbase/KxEqualListLink.h"

namespace
{
KxEqualListLink*& InstalledEqualListLink()
{
    static KxEqualListLink* link = nullptr;
    return link;
}
} // namespace

KxEqualListLink* KxEqualListLink::Get()
{
    return InstalledEqualListLink();
}

KxEqualListLink* KxEqualListLink::Install(KxEqualListLink* link)
{
    KxEqualListLink* previous = InstalledEqualListLink();
    InstalledEqualListLink() = link;
    return previous;
}
