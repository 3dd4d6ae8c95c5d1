// KxDtmFileBytes: a terrain-model file read whole into memory; one that another program shortens between the
// reader's look at its size and the reading is a read error with a message, not the end of the program.

#include "model/KxDtmFileBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
/// A file that another program shortens to `kept` bytes right after the reader asked for its size.
class KxDtmFileBytesShrinking : public QFile
{
public:
    KxDtmFileBytesShrinking(const QString& path, qint64 kept) : QFile(path), m_kept(kept) {}
    qint64 size() const override
    {
        const qint64 size = QFile::size();
        if (m_kept >= 0) EXPECT_EQ(::truncate(QFile::encodeName(fileName()).constData(), m_kept), 0);
        return size;
    }

private:
    qint64 m_kept;
};

TEST(KxDtmFileBytesTest, AFileShortenedWhileItIsReadIsAReadErrorWithAMessage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("model.ttm"));
    // Three pages and a bit: a mapping of the file would fault at the first page past the new end.
    const QByteArray whole(3 * 4096 + 100, 'x');
    const struct
    {
        qint64 kept; // -1: not shortened
        bool read;
    } cases[] = {{-1, true}, {4096, false}, {0, false}};
    for (const auto& c : cases) {
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(whole), whole.size());
        }
        KxDtmFileBytesShrinking file(path, c.kept);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes;
        QString reason;
        EXPECT_EQ(KxDtmFileBytes::Read(file, bytes, reason), c.read) << c.kept;
        if (c.read) {
            EXPECT_EQ(bytes, whole);
            EXPECT_TRUE(reason.isEmpty());
        } else {
            EXPECT_EQ(reason, QStringLiteral("the file ended after %1 of its %2 bytes").arg(c.kept).arg(whole.size()));
        }
    }
}
} // namespace
