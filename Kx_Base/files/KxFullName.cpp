// KxFullName. Linux deviations: see KxFullName.h.

#include "files/KxFullName.h"

#include "utilities/KxStrings.h"

#include <QCoreApplication>

KxFullName::KxFullName(const QString& fullPath, int trusted)
    : m_App(QCoreApplication::instance())
{
    SetName(fullPath, trusted);
}

// Both parts are set even when one refuses, so an answer of 0 can still leave the other one
// changed. A folder already stored is the base for a relative one: after "/a/b/x.txt", the text
// "c/y.txt" gives the folder "/a/b/c/".
int KxFullName::SetName(const QString& fullPath, int trusted)
{
    if (fullPath.isNull())
        return 0;
    const int fileResult = m_File.SetName(fullPath, trusted);
    const int pathResult = m_Path.SetName(fullPath, trusted, 0);
    return fileResult && pathResult ? 1 : 0;
}

QString KxFullName::GetName(int maxLength, int withExtension)
{
    const QString name = m_File.GetName(0, withExtension);
    if (maxLength <= 0)
        return m_Path.GetName(-1, 1, 0) + name;
    // A file name that alone exceeds the limit takes the whole answer, and the folder is dropped.
    if (name.size() > maxLength)
        return m_File.GetName(maxLength, withExtension);
    return m_Path.GetName(-1, 1, maxLength - int(name.size())) + name;
}

int KxFullName::IsEqualName(const QString& other)
{
    // GetName fills an empty folder with the working folder, so a bare file name is compared as a
    // full path.
    return IsEqualName(GetName(0, 1), other, 1);
}

int KxFullName::IsEqualName(const QString& name, const QString& other, int caseFlag)
{
    if (name.size() != other.size())
        return 0;
    for (qsizetype i = 0; i < name.size(); ++i)
    {
        const QChar a = caseFlag ? name.at(i) : QChar(ToUpper(name.at(i).unicode()));
        const QChar b = caseFlag ? other.at(i) : QChar(ToUpper(other.at(i).unicode()));
        if (a != b)
            return 0;
    }
    return 1;
}

void KxFullName::SetFolders(KxFolders* folders)
{
    m_Path.SetFolders(folders);
    m_CopyPath.SetFolders(folders);
}

int KxFullName::SetCopyMask(const QString& target)
{
    const QString t = target.isNull() ? QString(QLatin1String("")) : target;
    QString folder;
    QString mask;
    // The whole text is tried as a folder first: "/" has level 0 and gets "*.*", while "/tmp" has
    // level 1 and is split into "/" and "tmp". A bare "tmp" also has level 0, but the drive and
    // UNC tests send it to the split.
    KxPathName temporary(t, 0, 1);
    if (temporary.GetLevel() <= 0 && (temporary.IsDrive() || temporary.IsUNC()))
    {
        folder = t;
        mask = QStringLiteral("*.*");
    }
    else
    {
        qsizetype sep = t.size() - 1;
        while (sep >= 0 && !IsDirSeparator(t.at(sep)))
            --sep;
        if (sep < 0)
            mask = t;
        else
        {
            folder = sep == 0 ? t.left(1) : t.left(sep);
            mask = t.mid(sep + 1);
        }
    }

    // Starting afresh makes a relative target resolve against the own folder and not against the
    // target of an earlier call; the new object needs the folders object again.
    m_CopyPath = KxPathName();
    m_CopyPath.SetFolders(m_Path.GetFolders());
    if (!m_Path.GetRawPath().isEmpty())
        m_CopyPath.SetName(m_Path.GetRawPath(), 1, 1);
    // A mask without a folder keeps the own folder (left open by the design).
    if (!folder.isEmpty())
        m_CopyPath.SetName(folder, 1, 1);
    m_File.SetCopyMask(mask);
    return 1;
}
