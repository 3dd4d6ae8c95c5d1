#pragma once
// KxGeoidDialogFixture: the base of the tests of the geoid point editors. A program with data folders and a project
// in UTM zone 32 (ETRS89, false easting 500 000 m without the zone) whose system's geoid is the point file
// data/geoid/geoid_points.DAT, read by the geoid loader the program installs; the editors are opened on it with a
// recording feedback and deleted at the end. Native files are written without their comment block, so that saved point
// files compare with the fixtures byte for byte.

#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/ui/KxCoreApp.h"
#include "files/ui/KxFileDialog.h"
#include "geoid/KxGeoid.h"
#include "geoid/KxGeoidLoader.h"
#include "geoid/ui/KxGeoidDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kxgeoiddialogfixture
{
inline QString Fixture(const char* file)
{
    return kxtest::DataPath(QStringLiteral("geoid/") + QString::fromLatin1(file));
}

inline QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline const QString kUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                             "9.000000000|0.000000000|500000.000|0.000||0.000|0.000|6371000|0.13|");

inline QString PointFileGeoid(const QString& file)
{
    return QStringLiteral("6|ETRS89|14|0.000|0.000|0.000|0.000|0.0000|0.0000|0.0000|") + file +
           QStringLiteral("|500000.0|5695000.0|506000.0|5706000.0|2000.0|");
}

/// The name box of the file dialog.
constexpr int kFileNameBox = 1156;

/// A file dialog as it was shown: its caption and the path it started at.
struct FileChoice
{
    QString caption;
    QString start;
};

/// The project window as far as the editors talk to it.
class GeoidHost : public kxw::Wnd
{
public:
    kxw::LRESULT OnTaskEnded() { return 0; }
    kxw::LRESULT OnTaskDraw(kxw::WPARAM mode, kxw::LPARAM)
    {
        draws.push_back(int(mode));
        return 0;
    }
    std::vector<int> draws;
    KXW_DECLARE_MAP();
};
} // namespace kxgeoiddialogfixture

class KxGeoidDialogFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        previousComments = KxCoreServices::Get().GetSetting(27);
        KxCoreServices::Get().SetSetting(0, 27);
        host.Create(new QWidget);
        // As the program does at start-up: systems answer their undulations from the geoid their text names.
        KxGeoidLoader::Install([this]() -> KxFeedback& { return feedback; });
        datum = project->GetOrMakeDatum();
        ASSERT_NE(datum, nullptr);
        ASSERT_EQ(datum->SetDefinition(
                      kxgeoiddialogfixture::kUtm32,
                      kxgeoiddialogfixture::PointFileGeoid(kxgeoiddialogfixture::Fixture("geoid_points.DAT"))),
                  1);
    }
    void TearDown() override
    {
        ui.reset();
        dialog.reset();
        QCoreApplication::processEvents();
        KxGeoidLoader::Uninstall();
        KxCoreServices::Get().SetSetting(previousComments, 27);
        app.SetMainWnd(nullptr);
    }
    QString GeoidText() const
    {
        QString geoid;
        datum->GetDefinition(geoid);
        return geoid;
    }
    /// Opens the editor of that class on the project.
    template <class Dialog> Dialog& Open()
    {
        auto* made = new Dialog(&host, project.base(), &feedback);
        dialog.reset(made);
        ui = std::make_unique<kxw::test::UiProbe>(made);
        return *made;
    }
    KxListCtrl& List() const { return *dialog->GetList(); }
    QString Cell(int row, int column) const { return List().GetItemText(row, column).trimmed(); }
    /// Selects the row as the user does, so that it is loaded into the fields.
    void Select(int row)
    {
        List().SetCurSel(row);
        dialog->OnListItemChanged();
    }
    /// Types an angle into the longitude or latitude control key by key, as the user does in its degree format
    /// (degrees, minutes and seconds: "51.18" is 51° 18').
    void TypeAngle(int id, const char* keys)
    {
        ui->focus(id);
        ui->pressKey(Qt::Key_A, Qt::ControlModifier);
        for (const char* key = keys; *key; ++key)
            ui->pressKey(int(*key));
    }
    /// The answer of the next file dialog (the suite's own, 1130): the folder of `path` shown, its name entered and
    /// OK pressed, then `after`; cancel for an empty path. The caption and the path the dialog started at are kept
    /// in `files`.
    void AnswerFile(const QString& path, std::function<void()> after = {})
    {
        modal.onModal(KxFileDialog::kTemplateId, [this, path, after](kxw::test::UiProbe& ui) {
            const auto* shown = dynamic_cast<KxFileDialog*>(ui.dialog());
            const QString folder = shown ? shown->GetFolderName() : QString();
            files.push_back({ui.caption(), QDir(folder).filePath(ui.text(kxgeoiddialogfixture::kFileNameBox))});
            if (path.isEmpty()) {
                ui.click(IDCANCEL);
                return;
            }
            const QFileInfo file(path);
            ui.type(kxgeoiddialogfixture::kFileNameBox, file.absolutePath());
            ui.click(IDOK);
            ui.type(kxgeoiddialogfixture::kFileNameBox, file.fileName());
            ui.click(IDOK);
            if (after) after();
        });
    }
    /// How many file dialogs ran.
    int FileDialogs() const { return int(modal.dialogs().count(KxFileDialog::kTemplateId)); }

    QTemporaryDir temp;
    kxw::Wnd mainWindow;
    KxCoreApp app;
    kxtest::DataFolders folders;
    int previousComments = 0;
    kxw::test::ModalDriver modal;
    KxTestProject project;
    KxDatum* datum = nullptr;
    KxRecordingFeedback feedback;
    kxgeoiddialogfixture::GeoidHost host;
    std::unique_ptr<KxGeoidDialog> dialog;
    std::unique_ptr<kxw::test::UiProbe> ui;
    QList<kxgeoiddialogfixture::FileChoice> files;
};
