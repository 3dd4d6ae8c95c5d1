#pragma once
// KxFileExtension: the extension of a file name, without its ".".

#include "files/KxFileName.h"

#include <QString>

class KxFileExtension
{
public:
    /// Stores the extension of the file name (or path) without its "."; empty when there is none.
    explicit KxFileExtension(const QString& fileName = QString())
        : m_Extension(ExtensionOf(fileName))
    {
    }

    QString GetName() const { return m_Extension; }

    /// what 1: compares with the extension of the file name `other`; any other value: `other` is an
    /// extension. KxFileName::CompareNames mode 0 (case ignored): -1, 0, 1.
    int Compare(const QString& other, int what = 0) const
    {
        return KxFileName::CompareNames(m_Extension, what == 1 ? ExtensionOf(other) : other, 0);
    }

private:
    static QString ExtensionOf(const QString& fileName)
    {
        qsizetype start = fileName.size();
        while (start > 0 && !IsDirSeparator(fileName.at(start - 1)))
            --start;
        const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
        return dot < start ? QString() : fileName.mid(dot + 1);
    }

    QString m_Extension;
};
