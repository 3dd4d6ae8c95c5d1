#pragma once
// KxOkstraFileEnvironment: what an OKSTRA file object takes from the program that installed the class library: the
// data folder (the library's resources below it in "OKSTRA"), the user folder (where "Oklabi.lst" is written while
// tracing is on), and the program's name, version and build date for the creator of a written file.

#include <QDate>
#include <QString>

struct KxOkstraFileEnvironment
{
    /// With the trailing separator.
    QString dataFolder;
    /// With the trailing separator; empty: no list of the library's messages.
    QString userFolder;
    QString appName;
    QString appVersion;
    QDate buildDate;
};
