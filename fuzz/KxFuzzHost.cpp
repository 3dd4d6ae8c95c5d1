#include "KxFuzzHost.h"

#include "files/KxFolders.h"
#include "files/KxZip.h"
#include "KxDrawRegisterResources.h"
#include "KxDtmRegisterComputationResources.h"
#include "KxGeoRegisterComputationResources.h"
#include "KxNetRegisterComputationResources.h"
#include "KxRecordingApp.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxModalLoop.h"
#include "platform/KxWnd.h"
#include "rawfile/KxRawFile.h"
#include "stdfile/KxObjInfoText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <exception>
#include <optional>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kxfuzz
{
namespace
{
/// Answers everything modal at once: boxes with 2 (closed), dialogs with IDCANCEL, menus dismissed,
/// file dialogs cancelled.
class SilentHook : public kxw::ModalHook
{
public:
    void runDialog(kxw::ModalSession& session) override { session.end(2); }
    std::optional<std::int64_t> messageBox(kxw::MessageBoxRecord&) override { return 2; }
    std::optional<int> popupMenu(kxw::PopupMenuRecord&) override { return 0; }
    std::optional<bool> fileDialog(kxw::FileDialogRecord&) override { return false; }
};

/// The drawing library's resources and the computations' texts of the libraries above it, which the readers and
/// writers of their files use (without them a written alignment file lacks its header texts and does not read).
void RegisterResources()
{
    KxDrawRegisterResources();
    KxGeoRegisterComputationResources();
    KxDtmRegisterComputationResources();
    KxNetRegisterComputationResources();
}

/// Starts an offscreen Qt unless one runs already, then registers the libraries' resources (once per process):
/// some resources are drawn when they are registered, which needs the application's fonts.
QApplication* StartQt()
{
    if (QCoreApplication::instance()) {
        RegisterResources();
        return nullptr;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kxfuzz";
    static char* argv[] = {name, nullptr};
    QApplication* app = new QApplication(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    RegisterResources();
    return app;
}

/// The folder of the inputs; unlike the host it is destroyed at exit, so that nothing stays behind.
QTemporaryDir& InputFolder()
{
    static QTemporaryDir folder;
    return folder;
}

/// The folder in memory (/dev/shm) of the files written at every input, made at its first use; null before.
QTemporaryDir* g_memoryFolder = nullptr;

/// The folder in memory, made at the first call; invalid where the system has none.
QTemporaryDir& MemoryFolder()
{
    static QTemporaryDir folder(QStringLiteral("/dev/shm/kxfuzz-XXXXXX"));
    g_memoryFolder = &folder;
    return folder;
}

/// Removes the folder of the inputs (and the one in memory) when the process ends abnormally: an abort skips the
/// destructors of statics, and the folder would stay behind with every aborting input.
void RemoveInputFolder()
{
    InputFolder().remove();
    if (g_memoryFolder)
        g_memoryFolder->remove();
}

/// Removes one entry below the folder being emptied (the folder itself stays); non-zero ends the walk.
int RemoveFuzzFolderEntry(const char* path, const struct stat*, int, struct FTW* where)
{
    return where->level == 0 || ::remove(path) == 0 ? 0 : 1;
}

/// Empties the folder through the system's calls, deepest entries first, links not followed; false when it is no
/// folder or an entry stayed.
bool ClearFuzzFolder(const QByteArray& folder)
{
    struct stat info;
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    return ::nftw(folder.constData(), RemoveFuzzFolderEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

/// Writes the bytes into the file `name` of `folder`; its full path.
QString WriteFileIn(const QTemporaryDir& folder, const uint8_t* data, size_t size, const QString& name)
{
    // Through the system's calls: opening a QFile cost more than some small readers take for the whole input.
    const QString path = folder.filePath(name);
    const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    Require(file >= 0, "input file not written");
    for (size_t written = 0; written < size;) {
        const ssize_t part = ::write(file, data + written, size - written);
        if (part <= 0)
            break;
        written += static_cast<size_t>(part);
    }
    ::close(file);
    return path;
}

/// A fresh, empty sub-folder `name` of `parent`; its full path.
QString EmptySubFolder(const QTemporaryDir& parent, const QString& name)
{
    // A folder that is there is emptied through the system's calls; Qt's removal and creation, which cost several
    // times as much, only make it the first time or take what those calls left.
    const QString path = parent.filePath(name);
    if (ClearFuzzFolder(QFile::encodeName(path)))
        return path;
    QDir(path).removeRecursively();
    Require(QDir().mkpath(path), "folder not made");
    return path;
}

/// An exception that leaves an entry point ends the process as an abort does: the folder goes first.
[[noreturn]] void TerminateWithoutInputs()
{
    RemoveInputFolder();
    std::abort();
}

/// Answers modal requests from the start, before the application reads its user settings: a box about a
/// damaged settings file cannot wait for an answer.
struct FuzzModalSetUp
{
    explicit FuzzModalSetUp(SilentHook& hook) { kxw::ModalLoop::SetHook(&hook); }
};

/// Points the application's folders at a program folder of this process whose VALMOR.INI names a user
/// folder of its own: parallel replays never share a settings file.
void InstallFuzzFolders(KxCoreApp& app)
{
    Require(InputFolder().isValid(), "no temporary folder");
    const QString root = InputFolder().path() + QStringLiteral("/installation/");
    Require(QDir().mkpath(root + QStringLiteral("usr")) && QDir().mkpath(root + QStringLiteral("prog")),
            "installation folders not made");
    QFile valmor(root + QStringLiteral("prog/VALMOR.INI"));
    Require(valmor.open(QIODevice::WriteOnly), "VALMOR.INI not written");
    valmor.write("USR=" + (root + QStringLiteral("usr/")).toUtf8() + "\r\n");
    valmor.close();
    app.GetFolders()->SetExeFolder(root + QStringLiteral("prog/"));
    // The working folder holds the report writer's list and error files: the temporary folder, not the folder
    // the fuzzer was started in (the process's current folder stays, so that its relative paths hold).
    Require(app.GetFolders()->SetCurrentDir(InputFolder().path(), 0) == 1, "working folder not set");
}


/// The host once made (Host::Get).
Host* g_fuzzHost = nullptr;
} // namespace

struct Host::Parts
{
    QApplication* qt = StartQt();
    SilentHook hook;
    FuzzModalSetUp setUp{hook};
    KxRecordingApp app;
    kxw::Wnd mainWindow;
    /// The object types of the process-wide pool when the host stood.
    std::size_t pooledTypes = 0;
    /// The application's object types and layers when the host stood (its tables live as long as it does).
    KxObjectTypes* types = nullptr;
    std::optional<KxObjectTypes::Mark> typesMark;
    KxLayers* layers = nullptr;
    std::optional<KxLayers::Mark> layersMark;
};


Host::Host() : m_parts(new Parts)
{
    std::set_terminate(TerminateWithoutInputs);
    InstallFuzzFolders(m_parts->app);
    m_parts->mainWindow.Create(new QWidget);
    m_parts->app.SetMainWnd(&m_parts->mainWindow);
    m_parts->app.SetSetting(0, KxCoreApp::kMax8);
    // The types made for the codes an input names are not offered for editing: the dialog would be built (fonts,
    // controls, lists of every table) for every input with a new code before the hook cancels it.
    if (KxObjectTypes* types = m_parts->app.GetObjectTypes()) types->EditNewObjectTypes(0);
    // An encrypted archive is not opened: no password is known.
    KxZip::SetPasswordProvider([](const QString&, QString&) { return false; });
    m_parts->pooledTypes = KxObjInfoText::PooledTypeCount();
    // Both tables stand before the first input, so that every input finds them as the first did.
    m_parts->types = m_parts->app.GetObjectTypes();
    m_parts->layers = m_parts->app.GetLayers();
    if (m_parts->types) m_parts->typesMark.emplace(m_parts->types->MarkTypes());
    if (m_parts->layers) m_parts->layersMark.emplace(m_parts->layers->MarkLayers());
}

Host& Host::Get()
{
    static Host* host = g_fuzzHost = new Host;
    return *host;
}

Host* Host::Find()
{
    return g_fuzzHost;
}

void Host::EndInput()
{
    ForgetReports();
    KxObjInfoText::ForgetPooledTypesFrom(m_parts->pooledTypes);
    // The application's tables go back to what the host found, once the input's drawings and projects are gone:
    // the types first, which hold layers; a table the input put in place of another is left as it is.
    Parts& parts = *m_parts;
    if (parts.types && parts.app.GetObjectTypes() == parts.types) parts.types->ForgetTypesSince(*parts.typesMark);
    if (parts.layers && parts.app.FindLayers() == parts.layers) parts.layers->ForgetLayersSince(*parts.layersMark);
}

void Host::KeepSetUp()
{
    Parts& parts = *m_parts;
    parts.pooledTypes = KxObjInfoText::PooledTypeCount();
    if (parts.types) parts.typesMark.emplace(parts.types->MarkTypes());
    if (parts.layers) parts.layersMark.emplace(parts.layers->MarkLayers());
}

QString Host::WriteInput(const uint8_t* data, size_t size, const QString& name) const
{
    return WriteFileIn(InputFolder(), data, size, name);
}

QString Host::WriteMemoryInput(const uint8_t* data, size_t size, const QString& name) const
{
    QTemporaryDir& memory = MemoryFolder();
    return WriteFileIn(memory.isValid() ? memory : InputFolder(), data, size, name);
}

QString Host::EmptyFolder(const QString& name) const
{
    return EmptySubFolder(InputFolder(), name);
}

QString Host::EmptyMemoryFolder(const QString& name) const
{
    QTemporaryDir& memory = MemoryFolder();
    return EmptySubFolder(memory.isValid() ? memory : InputFolder(), name);
}

QString Host::DataFolder() const
{
    return m_parts->app.GetFolders()->GetDatFolder(1);
}

void Host::ForgetReports()
{
    if (m_parts->app.reports)
        m_parts->app.reports->log.clear();
}

extern "C" void KxFuzz_EndInput()
{
    if (Host* host = Host::Find())
        host->EndInput();
}

int ThreadCount()
{
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return 0;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks))
        count += entry->d_name[0] != '.';
    ::closedir(tasks);
    return count;
}

void AwaitThreads(int count)
{
    // A thread's way out takes microseconds; the bound only keeps a thread that stays from holding every input.
    for (int pause = 0; pause < 2000 && ThreadCount() > count; ++pause)
        ::usleep(50);
}

QString TextOf(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

void SplitFirstLine(const QString& text, QString& head, QString& rest)
{
    const qsizetype end = text.indexOf(u'\n');
    head = end < 0 ? text : text.left(end);
    rest = end < 0 ? QString() : text.mid(end + 1);
}

void Require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "kxfuzz: %s\n", what);
    RemoveInputFolder();
    std::abort();
}

void ReadRawRecords(KxRawFile& reader, size_t size)
{
    QString name;
    int64_t line = 0;
    size_t records = 0;
    for (unsigned kind = reader.ReadNext(name, nullptr); kind != 0; kind = reader.ReadNext(name, nullptr)) {
        Require(kind == 10 || kind == 30, "a record is a station or a target");
        Require(++records <= size + 1, "reading ends with the file");
        if (kind == 10) {
            reader.GetStationItem(13, &line);
            reader.ClearStation();
        } else {
            reader.GetTargetItem(50, &line);
            reader.ClearTarget();
        }
    }
    reader.KxFile::Close(1);
}
} // namespace kxfuzz
