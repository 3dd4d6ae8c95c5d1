#pragma once
// KxRawKeyPool: the 17-character target keys of one load of raw stations, each text held once. The readings and
// target records of every station that reads through the pool share the text of a key instead of each holding a
// copy of its own: a file of a million readings names a few thousand points. UI thread only.

#include <QSet>
#include <QString>

class KxRawKeyPool
{
public:
    /// The pool's text of `key`, shared with every key of the same text handed in before; the first one of a text
    /// enters as a copy, so that `key` may be reused for the next one.
    QString Share(const QString& key);

private:
    QSet<QString> m_keys;
};
