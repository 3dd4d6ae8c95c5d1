#pragma once
// Helpers of the tests of the user-defined column formats: descriptions built from their parts, 16-
// character names, and a fixture with a core application (recording report writer), a main window so
// that message boxes are asked (and answered by the modal driver), and a temporary folder.

#include "app/ui/KxCoreApp.h"
#include "KxRecordingReports.h"
#include "KxTestEnv.h"
#include "platform/KxWnd.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace kxunitest
{
inline const QChar kPart(0x7f);
inline const QChar kSub(0x80);

/// A description from its parts (separated by U+007F).
inline QString Parts(const QStringList& parts)
{
    return parts.join(kPart);
}

/// A part from its sub-fields (separated by U+0080).
inline QString Subs(const QStringList& fields)
{
    return fields.join(kSub);
}

/// The name right-aligned in 16 characters (valid until the next call).
inline const char16_t* Name16(const char* text)
{
    static char16_t buffer[16];
    const QString name = QString::fromUtf8(text).rightJustified(16, u' ');
    std::copy(name.utf16(), name.utf16() + 16, buffer);
    return buffer;
}

/// Fills `project` (a fresh store) with one point of position and height, as a project hands it to an export.
inline void OnePointProject(KxPointArray& project, const char* name, double x, double y, double z)
{
    project.InitFastLoad();
    project.AddPoint(Name16(name), x, y, z, 7, nullptr, nullptr);
    project.FinishFastLoad(KxFeedback::Silent());
}

/// A core application whose report writer records.
class RecordingApp : public KxCoreApp
{
public:
    KxRecordingReports* reports = nullptr;

protected:
    std::unique_ptr<KxReports> CreateReports() override
    {
        auto made = std::make_unique<KxRecordingReports>();
        reports = made.get();
        return made;
    }
};

class UniFileFixture : public ::testing::Test
{
protected:
    UniFileFixture()
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        app.GetReports(1);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    /// The fixture tests/data/instruments/<name> copied into the temporary folder (over an earlier copy); its path.
    QString InstrumentFixture(const char* name) const
    {
        const QString path = Path(QString::fromLatin1(name));
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("instruments/") + QString::fromLatin1(name)), path))
            << name;
        return path;
    }

    /// Writes the text in Latin-1 (the suite's ANSI encoding for ASCII and the degree signs).
    static void WriteFile(const QString& path, const QString& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toLatin1());
    }

    static QString ReadFile(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromLatin1(file.readAll());
    }

    RecordingApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    QTemporaryDir dir;
};
}
