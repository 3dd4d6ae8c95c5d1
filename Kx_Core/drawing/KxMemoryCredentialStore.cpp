/*
 * Keeps passwords in a map keyed by lower-cased host and exact user name; Read leaves the output
 * untouched on a miss.
 */
#include "drawing/KxMemoryCredentialStore.h"

bool KxMemoryCredentialStore::Read(const QString& host, const QString& user, QString& password)
{
    const auto found = m_passwords.find({host.toLower(), user});
    if (found == m_passwords.end()) return false;
    password = found->second;
    return true;
}

bool KxMemoryCredentialStore::Write(const QString& host, const QString& user, const QString& password)
{
    m_passwords[{host.toLower(), user}] = password;
    return true;
}
