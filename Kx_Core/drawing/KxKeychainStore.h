#pragma once
// KxKeychainStore: the operating system's credential store of the user through QtKeychain (the Secret
// Service on Linux). Each password is an entry of the service "KxSuite WMS" under the key "user@host"
// (host in lower case). The jobs are waited for in a local event loop; without a running Qt application
// the store cannot be reached.

#include "drawing/KxCredentialStore.h"

class KxKeychainStore : public KxCredentialStore
{
public:
    bool Read(const QString& host, const QString& user, QString& password) override;
    bool Write(const QString& host, const QString& user, const QString& password) override;
};
