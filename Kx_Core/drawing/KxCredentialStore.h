#pragma once
// KxCredentialStore: the user's store of server passwords, kept under the host name and the user name.
// Web-map passwords live here and never in drawing files. The program's store is the operating system's
// (KxKeychainStore); headless runs and tests install an in-memory store (KxMemoryCredentialStore).
//
// UI thread only.

#include <QString>

class KxCredentialStore
{
public:
    virtual ~KxCredentialStore() = default;
    /// The password of the user on the host into `password`; false when none is stored or the store
    /// cannot be reached.
    virtual bool Read(const QString& host, const QString& user, QString& password) = 0;
    /// Stores the password of the user on the host (replacing an older one); false when the store cannot
    /// be reached.
    virtual bool Write(const QString& host, const QString& user, const QString& password) = 0;

    /// The installed store, else the operating system's.
    static KxCredentialStore& Get();
    /// Installs `store` (null: the operating system's again); the store installed before, or null.
    static KxCredentialStore* Install(KxCredentialStore* store);
};
