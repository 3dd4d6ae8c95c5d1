// kxw::SysInfo: Linux answers to the Windows environment queries.

#include "platform/KxSysInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace kxw
{
namespace
{
// Not owned, and SysInfo's destructor does not reset it, so an installed object must be replaced
// before it is destroyed.
SysInfo* g_currentSysInfo = nullptr;

SysInfo& DefaultSysInfo()
{
    static SysInfo info;
    return info;
}

/// The program file name of a process: the target of /proc/<pid>/exe, else the first word of its
/// command line (processes of other users do not show their exe link).
QString ProgramOf(const QString& procFolder)
{
    // Empty when the link cannot be read, which leads to the command line below.
    QString exe = QFileInfo(procFolder + QStringLiteral("/exe")).symLinkTarget();
    exe.remove(QStringLiteral(" (deleted)"));  // a program file replaced while it runs
    if (!exe.isEmpty())
        return QFileInfo(exe).fileName();
    QFile cmdline(procFolder + QStringLiteral("/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return QString();
    // Arguments in cmdline are separated by zero bytes, so "/usr/bin/foo", 0, "-x" yields "foo".
    // An empty file gives an empty name.
    const QByteArray first = cmdline.read(4096).split('\0').value(0);
    return QFileInfo(QString::fromLocal8Bit(first)).fileName();
}
} // namespace

bool SysInfo::GetVersion(Version& version) const
{
    version = Version{10, 0, kPlatformNT};
    return true;
}

unsigned SysInfo::ProcessorArchitecture() const
{
    // Names the processor the program runs on, which can differ from the one it was built for.
    const QString arch = QSysInfo::currentCpuArchitecture();
    if (arch == QStringLiteral("x86_64"))
        return kArchAmd64;
    if (arch == QStringLiteral("i386"))
        return kArchIntel;
    if (arch == QStringLiteral("arm64"))
        return kArchArm64;
    if (arch == QStringLiteral("arm"))
        return kArchArm;
    if (arch == QStringLiteral("ia64"))
        return kArchIa64;
    return kArchUnknown;
}

unsigned SysInfo::DllVersion(const QString&) const
{
    return 0;
}

bool SysInfo::IsThemeActive() const
{
    return true;
}

QList<SysInfo::Process> SysInfo::Processes() const
{
    QList<Process> processes;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isNumber = false;
        // /proc also holds folders such as "sys" and "net"; only names that are wholly numeric are
        // processes.
        const qint64 pid = entry.toLongLong(&isNumber);
        if (!isNumber)
            continue;
        const QString program = ProgramOf(QStringLiteral("/proc/") + entry);
        // The name is empty for kernel threads, which have neither program file nor command line,
        // and for a process that ended after the folder was listed.
        if (!program.isEmpty())
            processes.append(Process{pid, program});
    }
    return processes;
}

qint64 SysInfo::CurrentProcessId() const
{
    return QCoreApplication::applicationPid();
}

SysInfo& SysInfo::Current()
{
    return g_currentSysInfo ? *g_currentSysInfo : DefaultSysInfo();
}

SysInfo* SysInfo::SetCurrent(SysInfo* info)
{
    // Never null, since Current() falls back to the default; passing it back to SetCurrent()
    // restores the former answers.
    SysInfo* previous = &Current();
    g_currentSysInfo = info;
    return previous;
}
} // namespace kxw
