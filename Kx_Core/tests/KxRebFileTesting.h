#pragma once
// Helpers of the REB point file tests: points written through a file object and read back from it, and the bytes
// of the files.

#include "KxRecordingApp.h"
#include "files/KxFolders.h"
#include "files/KxPersistence.h"
#include "platform/KxWnd.h"
#include "stdfile/KxObjInfoText.h"
#include "stdfile/KxStdFile.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kxrebtest
{
/// One point handed to Write: the name as the point store holds it (16 characters, right-justified).
struct Point
{
    std::u16string name;
    double x, y, z;
    std::uint32_t validity;
    const char* info = ""; ///< the object info as "code|attributes"
};

/// One record as Read hands it out.
struct ReadPoint
{
    QString name;
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    std::int64_t result = 0;
};

inline QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

inline tag_OBJINFO Info(const char* text)
{
    tag_OBJINFO info;
    KxObjInfoText::FromString(QString::fromUtf8(text), &info, 0);
    return info;
}

/// Opens `path` for writing (mode 4), writes the points and closes the file; Close's result, 0 when not opened.
inline int WritePoints(KxStdFile& file, const QString& path, const std::vector<Point>& points)
{
    if (!file.Open(path, 4)) return 0;
    for (const Point& p : points) {
        const tag_OBJINFO info = Info(p.info);
        EXPECT_EQ(file.Write(p.name.c_str(), p.x, p.y, p.z, p.validity, &info, nullptr), 1);
    }
    return file.Close();
}

/// The records of validity other than 0 of the open file, read from record 1 on until Read's negative result.
inline std::vector<ReadPoint> ReadAll(KxStdFile& file)
{
    std::vector<ReadPoint> read;
    for (std::int64_t record = 1;; ++record) {
        char16_t name[KxStdFile::kNameLength];
        ReadPoint point;
        point.result = file.Read(name, &point.validity, record, &point.x, &point.y, &point.z, &point.info, nullptr);
        if (point.result < 0) break;
        if (point.validity == 0) continue;
        point.name = QString::fromUtf16(name, KxStdFile::kNameLength);
        read.push_back(point);
    }
    return read;
}

/// Expects the records to be the points in order: name, validity, x, y, z (within 1e-9 m) and, with `codes`, the
/// object info as "code|attributes".
inline void ExpectPoints(const std::vector<ReadPoint>& read, const std::vector<Point>& expected, bool codes)
{
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t k = 0; k < read.size(); ++k) {
        EXPECT_EQ(read[k].name, QString::fromStdU16String(expected[k].name)) << k;
        EXPECT_EQ(read[k].validity, expected[k].validity) << k;
        EXPECT_NEAR(read[k].x, expected[k].x, 1e-9) << k;
        EXPECT_NEAR(read[k].y, expected[k].y, 1e-9) << k;
        EXPECT_NEAR(read[k].z, expected[k].z, 1e-9) << k;
        if (codes) {
            EXPECT_EQ(KxObjInfoText::ToString(read[k].info), QString::fromUtf8(expected[k].info)) << k;
        }
    }
}

/// An application whose report writer records the error file; files made while it lives write into it.
struct BatchReports
{
    BatchReports()
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        app.GetReports(1);
    }
    QStringList Errors() const { return app.reports->log.filter(QStringLiteral("Error ")); }

    KxRecordingApp app;
    kxw::Wnd mainWindow;
};

/// Expects `file` (made while `reports` lives) to refuse the file `path` when loading in batch mode: Open answers
/// 0, nobody is asked, and the error file gets one line that names the file and says that batch mode cannot mend
/// it.
inline void ExpectBatchRefusal(KxStdFile& file, const QString& path, const BatchReports& reports)
{
    KxRecordingFeedback feedback;
    file.SetFeedback(&feedback);
    file.SetShowDialog(0);
    EXPECT_EQ(file.Open(path, 1), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_TRUE(feedback.Decisions().isEmpty());
    const QStringList errors = reports.Errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QFileInfo(path).fileName()));
    EXPECT_TRUE(errors.first().contains(QStringLiteral("im Stapelbetrieb")));
}

/// A settings chain of its own in a temporary installation (the user's settings file in its folder "usr").
struct Settings
{
    Settings()
    {
        QDir().mkpath(root.filePath(QStringLiteral("usr")));
        QDir().mkpath(root.filePath(QStringLiteral("prog")));
        WriteText(root.filePath(QStringLiteral("prog/VALMOR.INI")),
                  "USR=" + (root.path() + QStringLiteral("/usr/")).toUtf8() + "\r\n");
        folders.SetExeFolder(root.path() + QStringLiteral("/prog/"));
    }

    QTemporaryDir root;
    KxFolders folders;
    KxPersistence persist{&folders};
};

/// A test with a temporary folder for its files.
class FileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
};
} // namespace kxrebtest
