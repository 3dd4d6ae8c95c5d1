// Tests of the services the application object keeps for the whole program: the editor parameters and
// the find settings written when it ends, the find windows told of changes, the find bar's optional entry
// taken into the history, the search and replacement texts prepared for the buffer, the shell command of the
// command line with the document manager, the registration of the programs and the download address
// of the remote-support client.

#include "editor/KxFindData.h"
#include "framework/KxDocManager.h"
#include "framework/ui/KxHelp.h"
#include "KxAppWithWindow.h"
#include "KxTestInstallation.h"
#include "platform/KxCmdLineInfo.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDate>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using kxtest::ReadAll;
using kxtest::WriteFile;

namespace
{
const QString kProjectDocWinAppServices = QStringLiteral("\nProjekt\nProjekt\nProjekte\n.KX;.KXZ\nOrtela.Project\nORTELA-Projekt");
constexpr char16_t kEnd = 0x7F;  // ends each entry of the find history

/// A find window that records what it is told.
struct RecordingFindWindow : KxFindInst
{
    void SetFindText(const QString& history, const std::array<int, 6>& options) override
    {
        told.append(history);
        lastOptions = options;
    }
    QStringList told;
    std::array<int, 6> lastOptions{};
};

/// An application with a main window whose user folder lies in a temporary folder.
class AppServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = temp.path() + QLatin1Char('/');
        kxtest::InstallUnder(window.app, root);
        userFile = root + QStringLiteral("usr/KxUser.INI");
    }

    QTemporaryDir temp;
    QString root;
    QString userFile;
    kxtest::AppWithWindow window;
};

QString History(std::initializer_list<const char*> entries)
{
    QString history;
    for (const char* entry : entries)
        history += QString::fromUtf8(entry) + QChar(kEnd);
    return history;
}
} // namespace

TEST(KxWinAppServices, EditorParametersAndFindSettingsAreWrittenWhenTheApplicationEnds)
{
    QTemporaryDir temp;
    const QString root = temp.path() + QLatin1Char('/');
    {
        KxWinApp app;
        kxtest::InstallUnder(app, root);
        EXPECT_EQ(app.GetEditParam(9), 4u);
        EXPECT_EQ(app.SetEditParam(9, 8), 1);
        app.InsertDocSet(QStringLiteral("/jobs/a.txt"), QStringLiteral(",12,7,3,0,5,9,100"));
        EXPECT_EQ(app.SeekDocSet(QStringLiteral("/JOBS/A.TXT")), 0);
        std::int64_t top = 0, column = 0;
        EXPECT_EQ(app.ParseDocSetCaret(0, &top, &column), 12);
        EXPECT_EQ(column, 3);
        app.GetFindData()->SetFindEntries(History({"Grenzpunkt"}), {1, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0}, nullptr);
    }
    // The settings chain must still be there when both are written at the application's end.
    const QByteArray file = ReadAll(root + QStringLiteral("usr/KxUser.INI"));
    EXPECT_TRUE(file.contains("TABSIZE=8\r\n")) << file.constData();
    EXPECT_TRUE(file.contains("DOCSET01=/jobs/a.txt,12,7,3,0,5,9,100\r\n")) << file.constData();
    EXPECT_TRUE(file.contains("[FindDlg]")) << file.constData();
    EXPECT_TRUE(file.contains("CASE=1\r\n")) << file.constData();
    EXPECT_TRUE(file.contains("TEXT=Grenzpunkt")) << file.constData();
}

TEST_F(AppServicesTest, FindWindowsHearOfChangesExceptTheSender)
{
    KxFindData& data = *window.app.GetFindData();
    EXPECT_EQ(data.HasEntries(), 0);
    EXPECT_EQ(data.IsInitialFind(), 1);
    RecordingFindWindow dialog, bar;
    data.AddFindInst(&dialog);
    data.AddFindInst(&bar);

    data.SetInitialFind(0);
    data.SetFindEntries(History({"Mauer"}), {0, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, &dialog);
    EXPECT_TRUE(dialog.told.isEmpty());
    EXPECT_EQ(bar.told, QStringList{History({"Mauer"})});
    EXPECT_EQ(bar.lastOptions[1], 1);
    EXPECT_EQ(data.IsInitialFind(), 1);

    // The same entries again, and an option outside the mask: nothing changes, nobody is told.
    data.SetFindEntries(History({"Mauer"}), {0, 1, 1, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, nullptr);
    EXPECT_EQ(bar.told.size(), 1);
    EXPECT_EQ(dialog.told.size(), 0);

    // Another program changed the settings file: reloading tells every window, once.
    WriteFile(userFile, ("[FindDlg]\r\nTEXT=" + History({"Zaun", "Mauer"}) + "\r\nCASE=1\r\nJOKER=0\r\nASCII=1\r\n").toUtf8());
    data.LoadINI();
    data.LoadINI();
    ASSERT_EQ(dialog.told.size(), 1);
    EXPECT_EQ(dialog.told.first(), History({"Zaun", "Mauer"}));
    EXPECT_EQ(dialog.lastOptions, (KxFindData::Options{1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(bar.told.size(), 2);

    data.RemoveFindInst(&bar);
    data.RemoveAllFindInst();
    EXPECT_EQ(data.GetFindInstCount(), 0);
    data.SetFindEntries(History({"Hecke"}), {}, {}, nullptr);
    EXPECT_EQ(dialog.told.size(), 1);
    EXPECT_EQ(bar.told.size(), 2);
}

TEST_F(AppServicesTest, AnAcceptedOptionalEntryLeadsTheHistoryAndIsSavedAndToldOncePerChange)
{
    KxFindData& data = *window.app.GetFindData();
    data.SetFindEntries(History({"A", "B"}), {}, {}, nullptr);
    RecordingFindWindow bar;
    data.AddFindInst(&bar);

    // A dialog storing its own entries drops a pending entry.
    data.SetOptionalEntry(QStringLiteral("B"));
    data.AcceptOptionalEntry(0);
    EXPECT_EQ(data.GetOptionalEntry(), QString());
    data.AcceptOptionalEntry(1);
    QString history;
    data.GetFindEntries(&history, nullptr);
    EXPECT_EQ(history, History({"A", "B"}));
    EXPECT_TRUE(bar.told.isEmpty());

    data.SetInitialFind(0);
    data.SetOptionalEntry(QStringLiteral("B"));
    data.AcceptOptionalEntry(1);
    data.GetFindEntries(&history, nullptr);
    EXPECT_EQ(history, History({"B", "A"}));
    EXPECT_EQ(data.GetOptionalEntry(), QString());
    EXPECT_EQ(bar.told, QStringList{History({"B", "A"})});
    EXPECT_EQ(data.IsInitialFind(), 1) << "a new search text";
    EXPECT_TRUE(ReadAll(userFile).contains(("TEXT=" + History({"B", "A"})).toUtf8()));

    // The same entry again changes nothing: not written (the file keeps what another program put there), not told.
    WriteFile(userFile, QByteArrayLiteral("[FindDlg]\r\nTEXT=elsewhere\r\n"));
    data.SetOptionalEntry(QStringLiteral("B"));
    data.AcceptOptionalEntry(1);
    EXPECT_EQ(ReadAll(userFile), QByteArrayLiteral("[FindDlg]\r\nTEXT=elsewhere\r\n"));
    EXPECT_EQ(bar.told.size(), 1);

    // Letter case counts; the former entries end at the first empty one.
    data.SetFindEntries(History({"B", "A", "", "C"}), {}, {}, nullptr);
    data.SetOptionalEntry(QStringLiteral("b"));
    data.AcceptOptionalEntry(1);
    data.GetFindEntries(&history, nullptr);
    EXPECT_EQ(history, History({"b", "B", "A"}));
    data.RemoveAllFindInst();
}

TEST_F(AppServicesTest, AnAcceptedOptionalEntryKeepsAtMostAThousandFormerEntries)
{
    KxFindData& data = *window.app.GetFindData();
    QString many;
    for (int i = 0; i < 1200; ++i) many += QStringLiteral("e%1").arg(i) + QChar(kEnd);
    data.SetFindEntries(many, {}, {}, nullptr);
    data.SetOptionalEntry(QStringLiteral("e5"));
    data.AcceptOptionalEntry(1);
    QString history;
    data.GetFindEntries(&history, nullptr);
    const QStringList entries = history.split(QChar(kEnd), Qt::SkipEmptyParts);
    ASSERT_EQ(entries.size(), 1000) << "e5 first, then e0 to e999 without e5";
    EXPECT_EQ(entries.first(), QStringLiteral("e5"));
    EXPECT_EQ(entries.mid(1, 6), (QStringList{"e0", "e1", "e2", "e3", "e4", "e6"}));
    EXPECT_EQ(entries.last(), QStringLiteral("e999"));
}

TEST_F(AppServicesTest, ThePreparedSearchTextResolvesCodesAndLetterCaseAndRefusesWhatCannotBeSearched)
{
    struct Case
    {
        const char* entry;
        KxFindData::Options options;  // case, jokers, codes
        int encoding;
        int result;
        const char* text;
        bool message;  // 1401 "Kein Suchtext"
    };
    const Case cases[] = {
        {"Mauer", {0, 0, 0, 0, 0, 0}, 0, 1, "MAUER", false},
        {"Mauer", {1, 0, 0, 0, 0, 0}, 0, 1, "Mauer", false},
        {"<#65>x", {1, 0, 1, 0, 0, 0}, 0, 1, "Ax", false},
        {"<#65>x", {1, 0, 0, 0, 0, 0}, 0, 1, "<#65>x", false},
        {"<#65>x", {0, 0, 1, 0, 0, 0}, 0, 1, "AX", false},
        {"<#300>x", {1, 0, 1, 0, 0, 0}, 0, 0, "", false},
        {"", {1, 0, 1, 0, 0, 0}, 0, 0, "", true},
    };
    KxFindData& data = *window.app.GetFindData();
    for (const Case& c : cases) {
        data.SetFindEntries(History({c.entry}), c.options, {1, 1, 1, 1, 1, 1}, nullptr);
        KxRecordingFeedback feedback;
        QString text;
        KxFindData::Options options{};
        EXPECT_EQ(data.GetPreparedFindEntry(&text, &options, c.encoding, feedback), c.result) << c.entry;
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.entry;
        EXPECT_EQ(options, c.options) << c.entry;
        ASSERT_EQ(feedback.Questions().size(), c.message ? 1 : 0) << c.entry;
        if (!c.message) continue;
        const KxQuestion& asked = feedback.Questions().first().question;
        EXPECT_EQ(asked.Message(), QStringLiteral("Kein Suchtext"));
        EXPECT_EQ(asked.module, QStringLiteral("FindDlg"));
        EXPECT_EQ(asked.helpId, 1400u);
        EXPECT_EQ(asked.picture, 1055u);
    }

    // A replacement keeps its letter case; its codes are resolved only with option 2.
    data.SetFindEntries(History({"x"}), {0, 0, 1, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, nullptr);
    QString prepared;
    EXPECT_EQ(data.GetPreparedReplEntry(QStringLiteral("<#65>x"), &prepared, 0), 1);
    EXPECT_EQ(prepared, QStringLiteral("Ax"));
    EXPECT_EQ(data.GetPreparedReplEntry(QStringLiteral("<#300>"), &prepared, 0), 0);
    data.SetFindEntries(History({"x"}), {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, nullptr);
    EXPECT_EQ(data.GetPreparedReplEntry(QStringLiteral("<#65>x"), &prepared, 0), 1);
    EXPECT_EQ(prepared, QStringLiteral("<#65>x"));
}

TEST_F(AppServicesTest, ShellCommandsGoThroughTheDocumentManager)
{
    const QString data = root + QStringLiteral("share");
    auto manager = std::make_unique<KxDocManager>(data);
    manager->AddDocTemplate(std::make_unique<KxMultiDocTemplate>(10010, kProjectDocWinAppServices));
    manager->SetProgram({QStringLiteral("/opt/kx/ORTELA")});
    KxDocManager* docs = manager.get();
    window.app.SetDocManager(std::move(manager));
    const QString project = root + QStringLiteral("Hof.kxz");
    WriteFile(project, "x");
    const QString desktop = data + QStringLiteral("/applications/") + kxw::FileAssoc::FileNameOf(QStringLiteral("Ortela.Project")) + QStringLiteral(".desktop");

    const struct
    {
        QStringList arguments;
        int embedded;
        int result;
        const char* message;  // a part of the message shown, or null
        bool registered;      // the desktop entry exists afterwards
    } cases[] = {
        {{}, 0, 1, nullptr, false},
        {{QStringLiteral("/RegServer")}, 0, 0, nullptr, true},
        {{project}, 0, 1, nullptr, true},
        {{root + QStringLiteral("Fehlt.kx")}, 0, 0, "wurde nicht gefunden", true},
        {{QStringLiteral("/Unregister")}, 0, 0, "abgemeldet", false},
        {{QStringLiteral("/RegServer")}, 0, 0, nullptr, true},
        {{QStringLiteral("/Unregister"), QStringLiteral("/Embedding")}, 1, 0, nullptr, false},
    };
    for (const auto& c : cases) {
        const QString name = c.arguments.join(QLatin1Char(' '));
        kxw::test::ModalDriver modal;
        modal.onBoxContaining(QString(), 1, 5);
        kxw::CmdLineInfo info;
        info.Parse(c.arguments);
        EXPECT_EQ(info.m_bRunEmbedded, c.embedded) << name.toStdString();
        EXPECT_EQ(window.app.ProcessShellCommand(info), c.result) << name.toStdString();
        if (c.message) {
            ASSERT_EQ(modal.boxes().size(), 1) << name.toStdString();
            EXPECT_TRUE(modal.boxes().first().text.contains(QString::fromUtf8(c.message))) << name.toStdString();
        } else {
            EXPECT_TRUE(modal.boxes().isEmpty()) << name.toStdString();
        }
        EXPECT_EQ(QFileInfo::exists(desktop), c.registered) << name.toStdString();
    }
    EXPECT_EQ(docs->GetTemplate(0)->GetDocuments(), QStringList{project});
}

TEST_F(AppServicesTest, RegisterAppsStartsBothProgramsOfTheFolder)
{
    QStringList started;
    bool starts = true;
    const KxWinApp::Starter previous = KxWinApp::SetStarter([&](const QString& program, const QStringList& arguments) {
        started.append(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
        return starts;
    });
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("konnten nicht registriert werden"), 1);

    EXPECT_EQ(window.app.RegisterApps(QStringLiteral("/opt/kx//"), 1), 1);
    EXPECT_EQ(started, (QStringList{QStringLiteral("/opt/kx/TAVERO /RegServer"), QStringLiteral("/opt/kx/ORTELA /RegServer")}));
    EXPECT_TRUE(modal.boxes().isEmpty());

    starts = false;
    EXPECT_EQ(window.app.RegisterApps(QStringLiteral("/opt/kx"), 0), 0);
    EXPECT_TRUE(modal.boxes().isEmpty());
    EXPECT_EQ(window.app.RegisterApps(QStringLiteral("/opt/kx"), 1), 0);
    EXPECT_EQ(modal.boxes().size(), 1);
    KxWinApp::SetStarter(previous);
}

TEST_F(AppServicesTest, RemoteSupportDownloadAddressChangesOnTheLastOfJanuary2022)
{
    const QUrl before = KxWinApp::FastViewerUrl(QDate(2022, 1, 30));
    const QUrl from = KxWinApp::FastViewerUrl(QDate(2022, 1, 31));
    EXPECT_TRUE(before.isValid() && from.isValid());
    EXPECT_NE(before, from);
    EXPECT_EQ(KxWinApp::FastViewerUrl(QDate(2021, 6, 1)), before);
    EXPECT_EQ(KxWinApp::FastViewerUrl(QDate(2026, 12, 17)), from);

    QList<QUrl> opened;
    const KxHelp::Opener previous = KxHelp::SetOpener([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    window.app.OnAppFastViewer();
    KxHelp::SetOpener(previous);
    EXPECT_EQ(opened, QList<QUrl>{KxWinApp::FastViewerUrl(QDate::currentDate())});
}
