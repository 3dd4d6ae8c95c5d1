// The Send command hands the document's file to the mail program as an attachment: the saved file itself, or a
// copy of a changed text written beside nothing of the user's, the document staying changed and named. A failed
// hand-over is told; one the user cancels is not.

#include "TaveroTestSupport.h"

#include "platform/KxMailer.h"
#include "testsupport/KxRecordingFeedback.h"

using taverotest::ReadBytes;
using taverotest::Root;
using taverotest::TestTavero;

namespace
{
// Runs the document's OnFileSendMail against a mailer that sends nothing: it keeps each message,
// reads the attachment while the call is still running and answers with a preset result. Two tests
// hand it to the document directly and check the attachment, the document's state and the feedback
// notes. The third installs it as the current mailer, since the frame's menu command is given
// none.
class SendRecordingMailer : public kxw::Mailer
{
public:
    int Send(const kxw::MailMessage& message) override
    {
        sent.push_back(message);
        // Read during the call, so that the later check does not depend on the file still being
        // there. Each send overwrites the bytes of the one before.
        attachmentBytes = ReadBytes(message.attachmentPath);
        return result;
    }
    std::vector<kxw::MailMessage> sent;
    QByteArray attachmentBytes;
    int result = kxw::Mailer::kSent;
};

TEST(TaveroSendTest, ASavedFileIsSentItselfAndAChangedTextAsACopyUnderItsName)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    TaveroDoc* doc = app.GetTextDoc(0);
    SendRecordingMailer mailer;
    KxRecordingFeedback feedback;
    EXPECT_EQ(doc->OnFileSendMail(mailer, feedback), kxw::Mailer::kSent);
    ASSERT_EQ(mailer.sent.size(), 1u);
    EXPECT_EQ(mailer.sent[0].attachmentPath, a);

    // The edit reaches the buffer alone: the file still holds alpha, so the attachment has to
    // carry xalpha from somewhere else.
    taverotest::TypeAtStart(*doc, QStringLiteral("x"));
    EXPECT_EQ(doc->OnFileSendMail(mailer, feedback), kxw::Mailer::kSent);
    ASSERT_EQ(mailer.sent.size(), 2u);
    const QString copy = mailer.sent[1].attachmentPath;
    EXPECT_NE(copy, a);
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("a.txt"));
    EXPECT_EQ(mailer.attachmentBytes, QByteArray("xalpha\r\n"));
    EXPECT_EQ(ReadBytes(a), QByteArray("alpha\r\n"));
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("a.txt *"));
    EXPECT_EQ(doc->GetPathName(), a);
    EXPECT_TRUE(feedback.Notes().isEmpty());
    // Takes the whole folder away, which relies on the copy having a folder to itself.
    QDir(QFileInfo(copy).path()).removeRecursively();
}

TEST(TaveroSendTest, AFailedHandOverIsToldAndACancelledOneIsNot)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a}));
    const struct
    {
        int result;
        int notes;
    } cases[] = {{kxw::Mailer::kFailure, 1}, {kxw::Mailer::kAttachmentNotFound, 1}, {kxw::Mailer::kUserAbort, 0}};
    // The same document is sent in each round, with a fresh mailer and feedback, so the notes
    // count from zero. A user abort comes back as the result like the failures, but with no note.
    for (const auto& c : cases) {
        SendRecordingMailer mailer;
        mailer.result = c.result;
        KxRecordingFeedback feedback;
        EXPECT_EQ(app.GetTextDoc(0)->OnFileSendMail(mailer, feedback), c.result);
        ASSERT_EQ(feedback.Notes().size(), c.notes) << c.result;
        if (c.notes) EXPECT_EQ(feedback.Notes()[0], QStringLiteral("TavDoc: Send Mail failed to send message."));
    }
}

TEST(TaveroSendTest, TheMenuCommandSendsTheActiveDocumentAndWaitsForOne)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n");
    SendRecordingMailer mailer;
    // The previous mailer is kept because this one is a local object and must not stay installed
    // after the test.
    kxw::Mailer* previous = kxw::Mailer::SetCurrent(&mailer);
    {
        TestTavero app(root);
        ASSERT_TRUE(app.InitInstance({}));
        tavero::CMainFrame* frame = app.GetMainFrameWnd();
        frame->UpdateCommands();
        ASSERT_NE(frame->FindAction(tavero::kCmdSend), nullptr);
        EXPECT_EQ(frame->FindAction(tavero::kCmdSend)->text(), QStringLiteral("Sen&d..."));
        EXPECT_FALSE(frame->FindAction(tavero::kCmdSend)->isEnabled());
        ASSERT_NE(app.OpenTextFile(a), nullptr);
        // The command's state is refreshed by UpdateCommands, hence a second call once a.txt is
        // open and before the state is read again.
        frame->UpdateCommands();
        EXPECT_TRUE(frame->FindAction(tavero::kCmdSend)->isEnabled());
        EXPECT_TRUE(frame->RunCommand(tavero::kCmdSend));
    }
    kxw::Mailer::SetCurrent(previous);
    ASSERT_EQ(mailer.sent.size(), 1u);
    EXPECT_EQ(mailer.sent[0].attachmentPath, a);
}
} // namespace
