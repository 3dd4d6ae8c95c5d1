/*
 * Keeps one process-wide provider pointer that Register swaps and Registered reads; nothing is
 * deleted here, so a registered provider must outlive its registration.
 */
#include "visall/KxVisAllProvider.h"

namespace kxvisallprovider
{
KxVisAllProvider* g_registered = nullptr;
} // namespace kxvisallprovider

KxVisAllProvider* KxVisAllProvider::Register(KxVisAllProvider* provider)
{
    KxVisAllProvider* previous = kxvisallprovider::g_registered;
    kxvisallprovider::g_registered = provider;
    return previous;
}

KxVisAllProvider* KxVisAllProvider::Registered()
{
    return kxvisallprovider::g_registered;
}
