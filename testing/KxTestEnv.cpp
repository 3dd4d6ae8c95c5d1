#include "KxTestEnv.h"

#include <QDir>
#include <QFile>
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
    // A process a test starts (a death test, a child of a race test) makes its folder inside its parent's:
    // it may end without tidying up, and the parent's folder goes with everything in it.
    const QString parentWork = qEnvironmentVariable("KX_TEST_WORK");
    const QString base = parentWork.isEmpty() || !QDir(parentWork).exists() ? QDir::tempPath() : parentWork;
    static QTemporaryDir work(base + QStringLiteral("/kxtest-XXXXXX"));
    if (!work.isValid()) return;
    QDir::setCurrent(work.path());
    qputenv("KX_TEST_WORK", QFile::encodeName(work.path()));
    // The user's cache holds the copy of the report template in the angle unit of the settings: test processes
    // running side by side with other units would overwrite each other's copy.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(work.path() + QStringLiteral("/cache")));
    // The user's settings ("KxUser.INI" in the user's configuration folder) stay with the test process as well.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.path() + QStringLiteral("/config")));
    // The home folder too: a file deleted into the trash goes to the trash of the home folder's file system only
    // when it lies on that file system (else to its own file system's), so the tests' files and the trash they
    // look into must share one, wherever the temporary folders are (TMPDIR).
    const QString home = work.path() + QStringLiteral("/home");
    if (QDir().mkpath(home)) qputenv("HOME", QFile::encodeName(home));
}

QString DataFolder()
{
    return QString::fromUtf8(kDataFolderPath);
}

void RegisterFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}
} // namespace kxtest
