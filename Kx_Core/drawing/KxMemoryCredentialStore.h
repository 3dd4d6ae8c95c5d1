#pragma once
// KxMemoryCredentialStore: a credential store that lives in memory for the lifetime of the object, for
// headless runs without the operating system's store and for tests. Host names are compared without case.

#include "drawing/KxCredentialStore.h"

#include <map>
#include <utility>

class KxMemoryCredentialStore : public KxCredentialStore
{
public:
    bool Read(const QString& host, const QString& user, QString& password) override;
    bool Write(const QString& host, const QString& user, const QString& password) override;
    /// Number of passwords stored.
    std::size_t GetCount() const { return m_passwords.size(); }

private:
    std::map<std::pair<QString, QString>, QString> m_passwords;
};
