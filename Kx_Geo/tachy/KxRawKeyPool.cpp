#include "tachy/KxRawKeyPool.h"

QString KxRawKeyPool::Share(const QString& key)
{
    const auto found = m_keys.constFind(key);
    if (found != m_keys.cend())
        return *found;
    return *m_keys.insert(QString(key.constData(), key.size()));
}
