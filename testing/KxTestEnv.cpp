#include "KxTestEnv.h"

#include <QDir>
#include <QFont>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>

namespace kxtest
{
void PrepareProcess()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setlocale(LC_NUMERIC, "C");
    // Each test process works in a folder of its own: settings files of the current folder (the project's
    // "CONFIG.INI") that one test writes must not reach another test or the build folder.
    static QTemporaryDir work(QDir::tempPath() + QStringLiteral("/kxtest-XXXXXX"));
    if (work.isValid()) QDir::setCurrent(work.path());
}

void RegisterFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}
} // namespace kxtest
