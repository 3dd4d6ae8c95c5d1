#pragma once
// kxw::CmdLineInfo: the command-line object of the platform layer (the CCommandLineInfo role). Parse
// walks the program's arguments the way the framework does: a parameter that begins with "/" or "-" is
// a flag and is handed on without that character; every parameter goes to the virtual ParseParam with
// its kind and whether it is the last one. The base keeps the framework's own parameters: the first
// file name, the print ("p") and print-to ("pt" file printer driver port) forms, "dde", "Embedding",
// "Automation" and the registration switches ("Register"/"RegServer", "Unregister"/"UnregServer").
// On Linux an absolute path begins with "/" too: there "/" starts a flag only when the flag's name (the
// text up to a "=") holds no further "/" and the parameter names no existing file or folder.

#include <QString>
#include <QStringList>

namespace kxw
{
class CmdLineInfo
{
public:
    enum ShellCommand
    {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1
    };

    CmdLineInfo() = default;
    virtual ~CmdLineInfo() = default;

    /// Feeds every argument (without the program name) to ParseParam.
    void Parse(const QStringList& arguments);
    /// Whether a parameter is a flag (see above).
    static bool IsFlag(const QString& param);
    /// One parameter: flag without its "/" or "-" when `flag` is nonzero; `last` for the last one.
    virtual void ParseParam(const QString& param, int flag, int last);

    QString m_strFileName;
    QString m_strPrinterName;
    QString m_strDriverName;
    QString m_strPortName;
    int m_bRunEmbedded = 0;
    int m_bRunAutomated = 0;
    ShellCommand m_nShellCommand = FileNew;

private:
    void ParseParamFlag(const QString& param);
    void ParseParamNotFlag(const QString& param);
    void ParseLast(int last);
};
} // namespace kxw
