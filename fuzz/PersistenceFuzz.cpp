// INI reading of the settings chain: the input is the project's "CONFIG.INI" of a small installation
// (program folder with "VALMOR.INI", DAT, REG, USR, a working folder whose "_Config.DIR" names the
// project folder). Registered keys of every type are loaded from section "Dlg", single keys read, and
// the collection "Recent" is loaded.
#include "KxFuzzHost.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "utilities/KxStringList.h"

#include <QFile>
#include <memory>

namespace
{
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    kxfuzz::Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "settings file not written");
    file.write(bytes);
}

/// The installation, made once; the folders object that finds its files.
KxFolders& Installation(kxfuzz::Host& host)
{
    static std::unique_ptr<KxFolders> folders;
    if (folders)
        return *folders;
    const QString root = host.EmptyFolder(QStringLiteral("install")) + u'/';
    for (const char* folder : {"prog", "DAT", "REG", "USR", "work", "proj"})
        host.EmptyFolder(QStringLiteral("install/") + QString::fromLatin1(folder));
    Write(root + "prog/VALMOR.INI", "DAT=..\\DAT\r\nREG=..\\REG\r\nUSR=..\\USR\r\n");
    Write(root + "work/_Config.DIR", (root + "proj").toUtf8() + "\r\n");
    Write(root + "USR/KxUser.INI", "\xEF\xBB\xBF[Dlg]\r\nCount=2\r\n[Recent]\r\nCOUNT=1\r\nFile1=U\r\n");
    folders = std::make_unique<KxFolders>();
    folders->SetExeFolder(root + "prog/");
    kxfuzz::Require(folders->SetCurrentDir(root + "work", 0) == 1, "working folder not set");
    return *folders;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    KxFolders& folders = Installation(host);
    host.WriteInput(data, size, QStringLiteral("install/proj/CONFIG.INI"));
    KxPersistence persist(&folders);
    QString name;
    double factor = 0;
    float scale = 0;
    int count = 0;
    unsigned int flags = 0;
    qint64 big = 0;
    quint64 ubig = 0;
    persist.LoadINI(QStringLiteral("Name"), &name);
    persist.LoadINI(QStringLiteral("Factor"), &factor);
    persist.LoadINI(QStringLiteral("Scale"), &scale);
    persist.LoadINI(QStringLiteral("Count"), &count);
    persist.LoadINI(QStringLiteral("Flags"), &flags);
    persist.LoadINI(QStringLiteral("Big"), &big);
    persist.LoadINI(QStringLiteral("UBig"), &ubig);
    persist.LoadINI(2, QStringLiteral("Dlg"));
    persist.Release(QStringLiteral("Dlg"));
    QString single;
    persist.LoadKey(2, QStringLiteral("Other"), QStringLiteral("X"), &single);
    KxStringList list;
    persist.LoadData(QStringLiteral("Recent"), &list);
    host.ForgetReports();
    return 0;
}
