// Layer configurations: the record of every layer in a list data file, written byte for byte and read back, the
// messages of unreadable and unwritable files, isolating the selection's layers and resetting it, also after a
// session ended while the layers were isolated.

#include "document/KxLayerConfig.h"

#include "KxDrawSheetSelectionTestSupport.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
QByteArray LayerConfigBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// "LAYER0", "A" and "B": items 0, 1, 2 and the extra item 3.
class KxLayerConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        zero = layers.Add(QStringLiteral("LAYER0"), 1, 0);
        a = layers.Add(QStringLiteral("A"), 1, 0);
        b = layers.Add(QStringLiteral("B"), 1, 0);
        ASSERT_EQ(data.GetItemCount(), 4);
        ASSERT_EQ(data.GetItemLayer(1), a);
    }
    QString Path(const char* name) const { return temp.path() + u'/' + QString::fromUtf8(name); }

    QTemporaryDir temp;
    kxseltest::LayerTable layers;
    KxDrawData data{KxCoreServices::Get(), layers.Get()};
    KxLayer* zero = nullptr;
    KxLayer* a = nullptr;
    KxLayer* b = nullptr;
    KxLayerConfig config{data};
    KxRecordingFeedback feedback;
};
} // namespace

// The nine values in record order (the drawing index -1 written unsigned), the keys sorted, CR LF line ends.
TEST_F(KxLayerConfigTest, SaveWritesTheRecordOfEveryLayer)
{
    a->SetColor(255);
    a->SetWeight(3);
    a->SetForPrint(0);
    a->SetPriority(4);
    a->SetFlags(4);
    const QString path = Path("LayerConfig.LDX");
    ASSERT_EQ(config.Save(path, {1, 0, 1, 0}, feedback), 1);
    const QByteArray expected = LayerConfigBytes(kxtest::DataPath(QStringLiteral("LayerConfig.LDX")));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(QString::fromUtf8(LayerConfigBytes(path)), QString::fromUtf8(expected));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// Every property and the checks come back; a layer the file does not name keeps its own and its check.
TEST_F(KxLayerConfigTest, LoadRestoresWhatWasSaved)
{
    a->SetColor(0x00FF8040);
    a->SetWeight(7);
    a->SetStyleName(QStringLiteral("STRICH"));
    a->SetPriority(9);
    a->SetDrawIndex(3);
    const QString path = Path("Runde.LDX");
    ASSERT_EQ(config.Save(path, {1, 1, 0, 0}, feedback), 1);

    a->SetColor(0);
    a->SetWeight(2);
    a->SetStyleName(QStringLiteral("1"));
    a->SetLock(1);
    a->SetForPrint(0);
    a->SetPriority(1);
    a->SetFlags(4);
    a->SetDrawIndex(-1);
    std::vector<int> checks = {0, 0, 1, 0};
    KxLayerConfig other(data);
    ASSERT_EQ(other.Load(path, checks, feedback), 1);
    EXPECT_EQ(checks, (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(a->GetColor(), 0x00FF8040u);
    EXPECT_EQ(a->GetWeight(), 7);
    EXPECT_EQ(a->GetStyleName(), QStringLiteral("STRICH"));
    EXPECT_EQ(a->IsLocked(), 0);
    EXPECT_EQ(a->IsForPrint(), 1);
    EXPECT_EQ(a->GetPriority(), 9);
    EXPECT_EQ(a->GetFlags(), 0u);
    EXPECT_EQ(a->GetDrawIndex(), 3);

    // A record of fewer values sets those it has; B, not named, keeps its properties and its check.
    const QString shortPath = Path("Kurz.LDX");
    {
        QFile file(shortPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[LayerConfig]\r\nA|0|255\r\n");
    }
    b->SetColor(0x123456);
    checks = {0, 1, 1, 0};
    ASSERT_EQ(other.Load(shortPath, checks, feedback), 1);
    EXPECT_EQ(checks, (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(a->GetColor(), 255u);
    EXPECT_EQ(a->GetWeight(), 7);
    EXPECT_EQ(a->GetDrawIndex(), 3);
    EXPECT_EQ(b->GetColor(), 0x123456u);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// Files that cannot be read or written are reported with the file's name and change nothing; checks out of step
// with the drawing data are neither loaded nor saved, without a message.
TEST_F(KxLayerConfigTest, UnreadableAndUnwritableFiles)
{
    const QString foreign = Path("Fremd.LDX");
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Config]\r\nA|0|255\r\n");
    }
    struct Case
    {
        const char* what;
        QString path;
        bool save;
        std::vector<int> checks;
        QString message;
    };
    const Case cases[] = {
        {"missing",
         Path("Fehlt.LDX"),
         false,
         {0, 0, 0, 0},
         QStringLiteral("Der Zugriff auf die Datei Fehlt.LDX wurde verweigert.")},
        {"identification",
         foreign,
         false,
         {0, 0, 0, 0},
         QStringLiteral("Die Datei Fremd.LDX enthält nicht die benötigte Identifikation LayerConfig.\n"
                        "Das Laden wird abgebrochen.")},
        {"no folder",
         Path("fehlt/Neu.LDX"),
         true,
         {0, 0, 0, 0},
         QStringLiteral("Der Zugriff auf die Datei Neu.LDX wurde verweigert.")},
        {"out of step", Path("Neu.LDX"), true, {0, 0, 0}, QString()},
    };
    for (const Case& t : cases) {
        KxRecordingFeedback asked;
        std::vector<int> checks = t.checks;
        const int result = t.save ? config.Save(t.path, checks, asked) : config.Load(t.path, checks, asked);
        EXPECT_EQ(result, 0) << t.what;
        EXPECT_EQ(checks, t.checks) << t.what;
        EXPECT_EQ(a->GetColor(), 0u) << t.what;
        if (t.message.isEmpty()) {
            EXPECT_TRUE(asked.Questions().isEmpty()) << t.what;
            EXPECT_FALSE(QFile::exists(t.path)) << t.what;
            continue;
        }
        ASSERT_EQ(asked.Questions().size(), 1) << t.what;
        EXPECT_EQ(asked.Questions()[0].question.module, QStringLiteral("DrawFrm"));
        EXPECT_EQ(asked.Questions()[0].question.picture, 1090u);
        EXPECT_EQ(asked.Messages()[0], t.message) << t.what;
    }
    std::vector<int> fewer = {1, 1, 1};
    EXPECT_EQ(config.Load(kxtest::DataPath(QStringLiteral("LayerConfig.LDX")), fewer, feedback), 0);
    EXPECT_EQ(a->GetColor(), 0u);
}

// Isolating checks exactly the layers of the selected elements and keeps the configuration from before in the
// file; resetting restores it and deletes the file. The extra item is never checked.
TEST_F(KxLayerConfigTest, IsolateAndReset)
{
    KxDrawSheet sheet(60.0, 40.0, &data, kSheetDrawing, QStringLiteral("Blatt"));
    tagDRAWDESC* onA = kxseltest::Put(sheet, kxseltest::Line({{0, 0}, {1, 1}}), a);
    kxseltest::Put(sheet, kxseltest::Line({{0, 0}, {2, 1}}), b);
    tagDRAWDESC* onZero = kxseltest::Put(sheet, kxseltest::Line({{0, 0}, {3, 1}}), zero);
    sheet.SelectElement(onA);
    sheet.SelectElement(onZero);
    const std::set<const KxLayer*> selected = KxLayerConfig::SelectedLayers(sheet);
    EXPECT_EQ(selected, (std::set<const KxLayer*>{a, zero}));

    const QString path = Path("Isolate.LDX");
    std::vector<int> checks = {0, 0, 1, 0};
    ASSERT_EQ(config.Isolate(path, checks, selected, feedback), 1);
    EXPECT_EQ(checks, (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(config.IsIsolated(), 1);
    EXPECT_TRUE(QFile::exists(path));

    ASSERT_EQ(config.ResetIsolation(path, checks, feedback), 1);
    EXPECT_EQ(checks, (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(config.IsIsolated(), 0);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// A session that ended while isolated leaves the file behind: the next isolation restores it first, so that its
// reset returns to the configuration from before the first isolation, not to the isolated one.
TEST_F(KxLayerConfigTest, IsolationLeftByAnEndedSessionIsRestoredFirst)
{
    const QString path = Path("Isolate.LDX");
    std::vector<int> checks = {1, 1, 1, 0};
    ASSERT_EQ(config.Isolate(path, checks, {b}, feedback), 1);
    ASSERT_EQ(checks, (std::vector<int>{0, 0, 1, 0}));

    KxLayerConfig restarted(data);
    ASSERT_EQ(restarted.Isolate(path, checks, {a}, feedback), 1);
    EXPECT_EQ(checks, (std::vector<int>{0, 1, 0, 0}));
    ASSERT_EQ(restarted.ResetIsolation(path, checks, feedback), 1);
    EXPECT_EQ(checks, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_FALSE(QFile::exists(path));
}

// An isolation file that cannot be read is kept and the layers stay isolated; without a file the isolation ends.
TEST_F(KxLayerConfigTest, ResetKeepsAnUnreadableIsolationFile)
{
    const QString path = Path("Isolate.LDX");
    std::vector<int> checks = {1, 1, 1, 0};
    ASSERT_EQ(config.Isolate(path, checks, {b}, feedback), 1);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Anders]\r\n");
    }
    EXPECT_EQ(config.ResetIsolation(path, checks, feedback), 0);
    EXPECT_EQ(config.IsIsolated(), 1);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(feedback.Questions().size(), 1);

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(config.ResetIsolation(path, checks, feedback), 1);
    EXPECT_EQ(config.IsIsolated(), 0);
}
