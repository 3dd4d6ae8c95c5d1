// The default mailer hands a message to the desktop's mail program as one argument list (never a shell line):
// a recording starter stands in for the program start.

#include "platform/KxMailer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// A replacement starter, installed before each test, records the program name and argument list of
// a mail start and reports success, so no mail program runs. The tests call Send and compare its
// result code and the recorded starts with what they expect. The starter is set through the class,
// not on one mailer, so TearDown puts the previous one back.
struct MailerStart
{
    QString program;
    QStringList arguments;
};

class KxMailerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda captures this and must not stay installed once the fixture is gone.
        previous = kxw::Mailer::SetStarter([this](const QString& program, const QStringList& arguments) {
            starts.push_back({program, arguments});
            return true;
        });
    }
    void TearDown() override { kxw::Mailer::SetStarter(previous); }

    kxw::Mailer mailer;
    kxw::Mailer::Starter previous;
    std::vector<MailerStart> starts;
};

TEST_F(KxMailerTest, MessageGoesToXdgEmailAsOneArgumentEach)
{
    QTemporaryDir dir;
    const QString attachment = dir.filePath(QStringLiteral("Lage plan.txt"));
    QFile file(attachment);
    // The attachment has to exist on disk: a missing one ends in kAttachmentNotFound. The blank in
    // its name must not split the argument.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct
    {
        kxw::MailMessage message;
        // With no recipient the list still ends in an empty argument; with no attachment path the
        // --attach pair is left out.
        QStringList arguments;
    } cases[] = {
        {{QStringLiteral("Bericht"), QStringLiteral("a\r\nb"), {}, QStringLiteral("x@example.org"), {}},
         {QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Bericht"), QStringLiteral("--body"),
          QStringLiteral("a\r\nb"), QStringLiteral("x@example.org")}},
        // Shell characters stay part of their argument.
        {{QStringLiteral("$(rm -rf ~); `x`"), QStringLiteral("\"; | &"), {}, {}, attachment},
         {QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("$(rm -rf ~); `x`"),
          QStringLiteral("--body"), QStringLiteral("\"; | &"), QStringLiteral("--attach"), attachment, QString()}},
    };
    for (const auto& c : cases) {
        // Without this the second case would count two starts.
        starts.clear();
        EXPECT_EQ(mailer.Send(c.message), kxw::Mailer::kSent);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].program, QStringLiteral("xdg-email"));
        EXPECT_EQ(starts[0].arguments, c.arguments);
    }
}

TEST_F(KxMailerTest, MissingAttachmentStartsNothing)
{
    QTemporaryDir dir;
    kxw::MailMessage message;
    message.attachmentPath = dir.filePath(QStringLiteral("fehlt.txt"));
    EXPECT_EQ(mailer.Send(message), kxw::Mailer::kAttachmentNotFound);
    EXPECT_TRUE(starts.empty());
}
} // namespace
