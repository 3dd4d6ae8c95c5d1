#pragma once
// The fixtures of a library's own tests, for the tests here that check the library inside a whole project.

#include "KxTestEnv.h"

#include <QDir>
#include <QString>

namespace ortelatest
{
/// Path of a fixture in the tests/data folder of the library (for example "Kx_Dtm") of this checkout.
inline QString LibraryDataPath(const QString& library, const QString& fileName)
{
    return QDir::cleanPath(kxtest::DataFolder() + QStringLiteral("/../../../") + library +
                           QStringLiteral("/tests/data/") + fileName);
}
} // namespace ortelatest
