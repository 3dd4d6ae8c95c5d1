#pragma once
// KxTokenFiles: files of a test double's outside format that hold only a token naming their content in a table of the
// process, so that the files can be renamed, packed and compared like real ones while their content stays in memory.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <map>

template <class Data> class KxTokenFiles
{
public:
    static std::map<QByteArray, Data>& Stored()
    {
        static std::map<QByteArray, Data> stored;
        return stored;
    }
    /// Writes a file of the content, its token starting with `prefix`; false when it cannot be written.
    static bool Put(const QString& path, const Data& data, const QByteArray& prefix)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        const QByteArray token = prefix + QByteArray::number(static_cast<qulonglong>(Stored().size()));
        Stored()[token] = data;
        return file.write(token) == token.size();
    }
    /// The content of a file; null when it holds none.
    static const Data* At(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return nullptr;
        const auto found = Stored().find(file.readAll());
        return found == Stored().end() ? nullptr : &found->second;
    }
};
