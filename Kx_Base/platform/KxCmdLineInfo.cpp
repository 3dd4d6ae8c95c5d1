// kxw::CmdLineInfo: the framework's part of the command line.

#include "platform/KxCmdLineInfo.h"

#include <QFileInfo>

namespace kxw
{
namespace
{
bool Is(const QString& param, const char* name)
{
    return param.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}
} // namespace

// A "-" always starts a flag, while "/" must also not look like a path: "/p" counts unless such a
// file exists, "/home/a.txt" does not, and a lone "/" does not because its name is empty.
bool CmdLineInfo::IsFlag(const QString& param)
{
    if (param.startsWith(QLatin1Char('-')))
        return true;
    if (!param.startsWith(QLatin1Char('/')))
        return false;
    // An absolute path also begins with "/": a flag's name (up to "=") holds no further "/".
    const QString name = param.mid(1).section(QLatin1Char('='), 0, 0);
    // The part after "=" is not tested for "/", so "/out=/tmp/x" stays a flag. The disk is asked
    // last, for names that passed the text tests.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !QFileInfo::exists(param);
}

void CmdLineInfo::Parse(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString param = arguments.at(i);
        const bool flag = IsFlag(param);
        if (flag)
            param.remove(0, 1);
        ParseParam(param, flag ? 1 : 0, i + 1 == arguments.size() ? 1 : 0);
    }
}

void CmdLineInfo::ParseParam(const QString& param, int flag, int last)
{
    if (flag)
        ParseParamFlag(param);
    else
        ParseParamNotFlag(param);
    // Runs after the parameter is stored, so a file name given as the last parameter already
    // counts.
    ParseLast(last);
}

void CmdLineInfo::ParseParamFlag(const QString& param)
{
    // The shell's verbs are case-sensitive, the automation switches are not.
    if (param == QLatin1String("pt"))
        m_nShellCommand = FilePrintTo;
    else if (param == QLatin1String("p"))
        m_nShellCommand = FilePrint;
    else if (param == QLatin1String("dde"))
        m_nShellCommand = FileDDE;
    else if (Is(param, "Register") || Is(param, "RegServer"))
        m_nShellCommand = AppRegister;
    else if (Is(param, "Unregister") || Is(param, "UnregServer"))
        m_nShellCommand = AppUnregister;
    else if (Is(param, "Embedding"))
        m_bRunEmbedded = 1;
    else if (Is(param, "Automation"))
        m_bRunAutomated = 1;
}

void CmdLineInfo::ParseParamNotFlag(const QString& param)
{
    // Names fill the slots in order of arrival, and the printer slots open only once "pt" was
    // seen; a name without an open slot is dropped.
    if (m_strFileName.isEmpty())
        m_strFileName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.isEmpty())
        m_strPrinterName = param;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.isEmpty())
        m_strDriverName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.isEmpty())
        m_strPortName = param;
}

void CmdLineInfo::ParseLast(int last)
{
    // Just the untouched default turns into FileOpen: "a.txt" alone opens, "-p a.txt" stays
    // FilePrint.
    if (last && m_nShellCommand == FileNew && !m_strFileName.isEmpty())
        m_nShellCommand = FileOpen;
}
} // namespace kxw
