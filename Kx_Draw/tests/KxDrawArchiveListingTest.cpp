// The drawing hand-over archive as libarchive's bsdtar lists it: every file of the drawing - the drawing file, its
// pictures and their world files - as flat entries without folders (skipped where bsdtar is not installed).

#include "document/KxDrawArchivePack.h"

#include "KxProjectTestSupport.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxdrawarchivelisting
{
// The last two values repeat the sheet's width and height, 42.0 and 29.7.
const double kListingParams[8] = {0.0, 0.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};

// Returns the entry names sorted, so that the comparison does not depend on the order in the
// archive. If the program fails or does not finish within 30 seconds, a single made-up entry is
// returned, which shows up as plain text in the failed comparison.
QStringList BsdtarEntries(const QString& bsdtar, const QString& archive)
{
    QProcess list;
    list.start(bsdtar, {QStringLiteral("-tf"), archive});
    if (!list.waitForFinished(30000) || list.exitCode() != 0) return {QStringLiteral("bsdtar failed")};
    QStringList entries = QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The sort is by character code with capitals first, so "LUFTBILD.PGW" comes before
    // "luftbild.png".
    entries.sort();
    return entries;
}
} // namespace kxdrawarchivelisting

TEST(KxDrawArchiveListingTest, BsdtarListsEveryFileOfTheDrawingFlat)
{
    using namespace kxdrawarchivelisting;
    const QString bsdtar = QStandardPaths::findExecutable(QStringLiteral("bsdtar"));
    // Skipped before anything is installed or changed, so there is nothing to put back.
    if (bsdtar.isEmpty()) GTEST_SKIP() << "bsdtar is not installed";
    QTemporaryDir temp;
    // The working folder belongs to the whole process and is put back at the end for the tests
    // that follow.
    const QString previousFolder = QDir::currentPath();
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow);
    ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
    const QDir dir(temp.path());
    // The picture lies two folders deep, so an entry that kept any part of its path would show in
    // the listing.
    ASSERT_TRUE(dir.mkpath(QStringLiteral("bilder/tief")) && dir.mkpath(QStringLiteral("ziel")) &&
                dir.mkpath(QStringLiteral("pack")));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("bilder/tief/luftbild.png"))));
    QFile world(dir.filePath(QStringLiteral("bilder/tief/luftbild.pgw")));
    ASSERT_TRUE(world.open(QIODevice::WriteOnly) && world.write("0.1\n0\n0\n-0.1\n100\n200\n") > 0);
    world.close();

    KxRecordingFeedback feedback;
    KxDrawSheet sheet(42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("P1"));
    sheet.Start(kListingParams, 0, 1, 1);
    ASSERT_EQ(sheet.AddImage(1.0, 1.0, 0.5, 0.0, dir.filePath(QStringLiteral("bilder/tief/luftbild.png")), 0, 0,
                             nullptr, nullptr, nullptr, &feedback),
              1);
    sheet.Close();
    const QString drawing = dir.filePath(QStringLiteral("pack/GABE.M"));
    // Seven bytes of plain text do for the drawing, as only the names of the entries are compared.
    QFile file(drawing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("drawing") > 0);
    file.close();

    kxw::test::ModalDriver modal;
    // The hand-over dialog opens inside Create, so its answer has to be queued first.
    modal.onModal(10580, [](kxw::test::UiProbe& ui) { ui.click(IDOK); });
    const QString archive = dir.filePath(QStringLiteral("ziel/GABE.MFZ"));
    ASSERT_EQ(KxDrawArchivePack::Create(archive, drawing, dir.filePath(QStringLiteral("pack")), 1, {&sheet},
                                        KxCoreServices::Get(), feedback),
              1);
    EXPECT_EQ(BsdtarEntries(bsdtar, archive),
              QStringList({QStringLiteral("GABE.M"), QStringLiteral("LUFTBILD.PGW"), QStringLiteral("luftbild.png")}));
    // The window was declared after the application and goes before it, so the pointer is cleared
    // here.
    app.SetMainWnd(nullptr);
    QDir::setCurrent(previousFolder);
}
