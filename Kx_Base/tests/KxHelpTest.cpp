// Tests of the help (topics of the help page, the start page, the messages when the help is missing or
// the browser fails) and of the news shown in a modal text view.

#include "editor/ui/KxEditCtrl.h"
#include "files/KxFolders.h"
#include "framework/ui/KxHelp.h"
#include "framework/ui/KxTextView.h"
#include "KxAppWithWindow.h"
#include "KxTestInstallation.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
/// An application whose program folder is a temporary folder, with the browser recorded.
class HelpTest : public ::testing::Test
{
protected:
    // SetOpener returns the opener it replaces, and TearDown puts that one back. The recording
    // lambda captures this, so it must not stay installed once the fixture is gone.
    void SetUp() override
    {
        kxtest::InstallUnder(window.app, temp.path() + QLatin1Char('/'));
        program = temp.path() + QStringLiteral("/prog/");
        previous = KxHelp::SetOpener([this](const QUrl& url) {
            opened.append(url);
            // The flag is read at the time of the call, so a test can let the browser fail after
            // SetUp has run.
            return browserWorks;
        });
    }
    void TearDown() override { KxHelp::SetOpener(previous); }

    // Declared before the window, the folder is destroyed after it and still exists while the
    // application shuts down.
    QTemporaryDir temp;
    kxtest::AppWithWindow window;
    QString program;
    QList<QUrl> opened;
    bool browserWorks = true;
    KxHelp::Opener previous;
};
} // namespace

TEST_F(HelpTest, MissingHelpFileIsReported)
{
    kxw::test::ModalDriver modal;
    // The answer is queued before ShowHelp runs, because the box is modal and is answered while
    // that call is still in progress.
    modal.onBoxContaining(QStringLiteral("Keine Hilfe gefunden."), 1);
    KxHelp::ShowHelp(0);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(modal.boxes().first().text.contains(program + KxHelp::HelpName()));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(HelpTest, TopicsOfTheHelpPage)
{
    const QString file = program + KxHelp::HelpName();
    // The two ids use different quotes, so the search for a topic has to accept both id="1234" and
    // id='77'.
    kxtest::WriteFile(file, "<html><body><h1 id=\"1234\">Punkte</h1><p id='77'>Linien</p></body></html>");
    const struct
    {
        unsigned helpId;
        bool control;
        // The expected anchor is empty for an id the page lacks (99), for 0, and for a known id
        // while Ctrl is down; the page itself still opens.
        const char* fragment;
    } cases[] = {{1234, false, "1234"}, {77, false, "77"}, {99, false, ""}, {0, false, ""}, {1234, true, ""}};
    for (const auto& c : cases) {
        // The key state is one shared instance, so Ctrl is released again after the loop.
        kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, c.control);
        KxHelp::ShowHelp(c.helpId);
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_EQ(opened.last().toLocalFile(), file);
        EXPECT_EQ(opened.last().fragment(), QString::fromUtf8(c.fragment)) << c.helpId << " ctrl " << c.control;
    }
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, false);

    kxw::test::ModalDriver modal;
    // The opener still records the URL but now returns false, which leads ShowHelp to its message.
    browserWorks = false;
    modal.onBoxContaining(QStringLiteral("Die Hilfe kann nicht angezeigt werden."), 1);
    KxHelp::ShowHelp(1234);
    EXPECT_EQ(modal.boxes().size(), 1);
}

TEST_F(HelpTest, NewsInAModalTextView)
{
    const QString name = window.app.GetAppName(0) + QStringLiteral(".NEW");
    // The present case comes first and leaves the file that the second case then removes.
    for (const bool present : {true, false}) {
        if (present)
            kxtest::WriteFile(program + name, "Neu: Punkte\r\n");
        else
            QFile::remove(program + name);
        kxw::test::ModalDriver modal;
        QString title, text;
        modal.onModal(KxTextView::kTemplateId, [&](kxw::test::UiProbe& d) {
            auto* view = dynamic_cast<KxTextView*>(d.dialog());
            ASSERT_NE(view, nullptr);
            title = view->GetTitle();
            text = view->GetEditor()->toPlainText();
            d.pressKey(Qt::Key_Escape);
        });
        KxHelp::ShowNews();
        EXPECT_EQ(title, QStringLiteral("Was ist neu? ") + name);
        // The file's CR LF reads back as a single line feed from toPlainText.
        EXPECT_EQ(text, present ? QStringLiteral("Neu: Punkte\n") : QString()) << present;
        EXPECT_TRUE(modal.boxes().isEmpty());  // a missing file is no message
    }
}
