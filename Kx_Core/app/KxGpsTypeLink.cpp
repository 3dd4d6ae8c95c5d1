/*
 * Keeps one process-wide pointer to the GNSS type link; Install swaps it and returns the old one,
 * Get reads it.
 */
#include "app/KxGpsTypeLink.h"

namespace kxgpstypelink
{
KxGpsTypeLink*& Slot()
{
    static KxGpsTypeLink* link = nullptr;
    return link;
}
} // namespace kxgpstypelink

KxGpsTypeLink* KxGpsTypeLink::Get()
{
    return kxgpstypelink::Slot();
}

KxGpsTypeLink* KxGpsTypeLink::Install(KxGpsTypeLink* link)
{
    KxGpsTypeLink* previous = kxgpstypelink::Slot();
    kxgpstypelink::Slot() = link;
    return previous;
}
