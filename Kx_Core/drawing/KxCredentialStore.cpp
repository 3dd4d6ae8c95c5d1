#include "drawing/KxCredentialStore.h"

#include "drawing/KxKeychainStore.h"

namespace
{
KxCredentialStore* g_pInstalledCredentialStore = nullptr;
} // namespace

KxCredentialStore& KxCredentialStore::Get()
{
    static KxKeychainStore system;
    return g_pInstalledCredentialStore ? *g_pInstalledCredentialStore : system;
}

KxCredentialStore* KxCredentialStore::Install(KxCredentialStore* store)
{
    KxCredentialStore* previous = g_pInstalledCredentialStore;
    g_pInstalledCredentialStore = store;
    return previous;
}
