#pragma once
// The editor's tests: a folder of the program's own (prog/ with VALMOR.INI naming the user folder usr/, and the
// working folder work/) that outlives the application objects made on it, the application on that folder, and
// text files encoded by Python's codecs.

#include "CMainFrame.h"
#include "ChildFrame.h"
#include "KxDocManagerTV.h"
#include "KxTestEnv.h"
#include "KxPythonOracle.h"
#include "Tavero.h"
#include "TaveroDoc.h"
#include "TaveroDocTemplate.h"
#include "TaveroView.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace taverotest
{
class Root
{
public:
    Root()
    {
        QDir().mkpath(Prog());
        QDir().mkpath(Usr());
        QDir().mkpath(Work());
        QFile ini(Prog() + QStringLiteral("VALMOR.INI"));
        ini.open(QIODevice::WriteOnly);
        ini.write("USR=" + Usr().toUtf8() + "\r\n");
    }
    ~Root() { QDir::setCurrent(m_previous); }
    QString Prog() const { return m_dir.path() + QStringLiteral("/prog/"); }
    QString Usr() const { return m_dir.path() + QStringLiteral("/usr/"); }
    QString Work() const { return m_dir.path() + QStringLiteral("/work/"); }
    /// Writes a file into the working folder; its path.
    QString WriteWork(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Work() + name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }

private:
    QString m_previous = QDir::currentPath();
    QTemporaryDir m_dir;
};

/// The program on the root's folders.
class TestTavero : public Tavero
{
public:
    explicit TestTavero(const Root& root)
    {
        GetFolders()->SetExeFolder(root.Prog());
        GetFolders()->SetCurrentDir(root.Work(), 1);
        // The files of later starts come on a socket of the test's own, never the user's editor's.
        SetInstanceChannelName(root.Work() + QStringLiteral("files.socket"));
    }
    QStringList Titles() const
    {
        QStringList titles;
        for (int i = 0; i < GetTextDocCount(); ++i)
            titles.append(GetTextDoc(i)->GetTitle());
        return titles;
    }
    QMdiSubWindow* SubWindow(int index) const
    {
        TaveroView* view = GetTextDoc(index)->GetFirstEditView();
        return qobject_cast<QMdiSubWindow*>(view->GetChildFrame()->GetWidget());
    }
    int GetUserKey(const QString& section, const QString& key, int fallback)
    {
        int value = fallback;
        GetPersist()->LoadKey(1, section, key, &value);
        return value;
    }
    void SetUserKey(const QString& section, const QString& key, int value) { GetPersist()->SaveKey(1, section, key, &value); }
};

/// The lines, each ended by CR LF, encoded by Python's codec into `path` (UTF-16 with a byte-order mark).
inline void WritePython(const QString& path, const QString& codec, const QStringList& lines)
{
    QString missing, error;
    kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("encode_text.py")), QStringList{path, codec} + lines,
                            missing, error);
    ASSERT_TRUE(missing.isEmpty()) << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

/// The text of the document's buffer.
inline QString TextOf(TaveroDoc& doc)
{
    KxEditBase& base = doc.GetBase();
    std::u16string text(size_t(base.CharsInDoc()), u' ');
    base.GetText(0, text.data(), base.CharsInDoc());
    return QString::fromStdU16String(text);
}

/// Types a text at the start of the document as an edit of its view would.
inline void TypeAtStart(TaveroDoc& doc, const QString& text)
{
    doc.GetBase().SelReplace(0, 0, 0, 0, reinterpret_cast<const char16_t*>(text.utf16()), text.size(), 1);
    doc.TextChanged();
}
} // namespace taverotest
