#pragma once
// KxTraversePointFile: the point list of a traverse as a text file of the suite: the comment "Polygonpunkte:" and one
// point name per line, in traverse order. Reading skips comment lines ("!" first) and takes the first 16
// characters of every other line, blanks removed, as a name.

#include <QString>
#include <QStringList>

class KxTraversePointFile
{
public:
    /// The names of the file in order; false (names empty) when it cannot be opened.
    static bool Read(const QString& path, QStringList& names);
    /// Writes the non-empty names, replacing the file or appended to it; false at the first write that fails (the
    /// lines written before stay).
    static bool Write(const QString& path, const QStringList& names, bool append);
};
