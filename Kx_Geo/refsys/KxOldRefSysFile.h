#pragma once
// KxOldRefSysFile: the old fixed-width reference-system file "RefSys.DAT" as found in the project's
// configuration, regional, data or program folder (only inside one of the suite's programs), with its lines.
// Both the ellipsoid table ("E-" lines) and the reference-system table ("R-" lines) read it.

#include <QString>
#include <QStringList>

struct KxOldRefSysFile
{
    QString path;      ///< full name; empty when not found
    int scope = 0;     ///< 0 not found, 1 global (data or program folder), 2 regional, 3 local (configuration)
    QStringList lines; ///< every line of the file

    /// Searches and reads the file.
    static KxOldRefSysFile Find();
    /// Reads the lines of a text file (empty list when it cannot be opened).
    static QStringList ReadLines(const QString& path);
};
