// KxCommandLineInfo: the suite's flags and positional parameters.

#include "framework/KxCommandLineInfo.h"

#include "files/KxFileAPI.h"
#include "files/KxFullName.h"

namespace
{
bool IsText(const QString& param, const char* text)
{
    return param.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

bool StartsWith(const QString& param, const char* text)
{
    return param.startsWith(QLatin1String(text), Qt::CaseInsensitive);
}

QString Unquoted(QString value)
{
    value = value.trimmed();
    while (value.startsWith(QLatin1Char('"')))
        value.remove(0, 1);
    while (value.endsWith(QLatin1Char('"')))
        value.chop(1);
    return value;
}
} // namespace

void KxCommandLineInfo::ParseParam(const QString& param, int flag, int last)
{
    kxw::CmdLineInfo::ParseParam(param, flag, last);
    if (flag && IsText(param, "T")) {
        m_bTrace = 1;
        return;
    }
    if (flag && StartsWith(param, "L=")) {
        ParseInitFile(param.mid(2), 1);
        return;
    }
    if (flag && StartsWith(param, "R=")) {
        ParseInitFile(param.mid(2), 2);
        return;
    }
    ParsePositional(param, flag);
}

void KxCommandLineInfo::ParsePositional(const QString& param, int flag)
{
    ++m_nParams;
    if (m_nParams == 1) {
        if (flag && IsText(param, "C")) {
            m_nMode = 2;
            return;
        }
        m_strFile = param;
        m_aFiles.Add(param);
        return;
    }
    if (m_nParams == 2 && m_nMode == 2) {
        m_strCompareFile1 = param;
        return;
    }
    if (m_nParams == 2) {
        m_aFiles.Add(param);
        if (param.right(4).compare(QLatin1String(".CER"), Qt::CaseInsensitive) == 0) {
            m_nMode = 1;
            m_strMacroFile = param;
        }
        return;
    }
    if (m_nParams == 3 && m_nMode == 1) {
        m_strOutputFile = param;
        return;
    }
    if (m_nParams == 3 && m_nMode == 2) {
        m_strCompareFile2 = param;
        return;
    }
    m_aFiles.Add(param);
}

void KxCommandLineInfo::ParseInitFile(const QString& value, int side)
{
    const QString path = Unquoted(value);
    QString folder = path;
    QString file;
    const bool isFolder = path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')) ||
                          KxFileAPI::IsDirectory(path);
    if (!isFolder) {
        KxFullName name(path);
        folder = name.PathPart().GetName(-1, 0, 0);
        file = name.FilePart().GetName(0, 1);
    }
    QString& targetFolder = side == 1 ? m_strLeftFolder : m_strRightFolder;
    QString& targetFile = side == 1 ? m_strLeftFile : m_strRightFile;
    targetFolder = folder;
    targetFile = file;
}
