#pragma once
// kxw::SysInfo: the environment questions the suite asks of Windows (version, processor architecture,
// the version of a library, visual themes, the running processes), answered on Linux. The version is a
// fixed "modern" one (10.0 on the NT platform), so that every test for "this version or later" passes;
// the processor comes from QSysInfo, numbered as Windows numbers architectures; no library exports a
// version entry, so library versions are 0; the processes are read from /proc.
// Tests install a derived object (SetCurrent) to answer other versions or process lists.

#include <QList>
#include <QString>

namespace kxw
{
class SysInfo
{
public:
    /// The platform numbers of the version query.
    static constexpr unsigned kPlatformWindows = 1;  ///< the consumer platform (95, 98, ME)
    static constexpr unsigned kPlatformNT = 2;

    /// Processor architecture numbers (PROCESSOR_ARCHITECTURE_...).
    static constexpr unsigned kArchIntel = 0;
    static constexpr unsigned kArchArm = 5;
    static constexpr unsigned kArchIa64 = 6;
    static constexpr unsigned kArchAmd64 = 9;
    static constexpr unsigned kArchArm64 = 12;
    static constexpr unsigned kArchUnknown = 0xFFFF;

    struct Version
    {
        unsigned major = 0;
        unsigned minor = 0;
        unsigned platform = 0;
    };

    /// A running process: its id and the file name (without folder) of its program.
    struct Process
    {
        qint64 pid = 0;
        QString program;
    };

    SysInfo() = default;
    virtual ~SysInfo() = default;
    SysInfo(const SysInfo&) = delete;
    SysInfo& operator=(const SysInfo&) = delete;

    /// The system version; false when the system refuses to tell. Here always 10.0, NT platform.
    virtual bool GetVersion(Version& version) const;
    /// The architecture number of the processor (kArch...).
    virtual unsigned ProcessorArchitecture() const;
    /// Major version in the high 16 bits and minor in the low 16 bits of a library's "DllGetVersion";
    /// 0 when there is none (always here).
    virtual unsigned DllVersion(const QString& library) const;
    /// True when the program draws with an active visual theme (Qt's styles always do).
    virtual bool IsThemeActive() const;
    /// The running processes that can be seen.
    virtual QList<Process> Processes() const;
    /// The id of the calling process.
    virtual qint64 CurrentProcessId() const;

    static SysInfo& Current();
    /// Installs a service (null: the default); returns the previous one.
    static SysInfo* SetCurrent(SysInfo* info);
};
} // namespace kxw
