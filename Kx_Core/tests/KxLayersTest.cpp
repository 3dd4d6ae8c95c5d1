// KxLayers: the layer files LAYER.DAT (load, byte-exact save, round trip), the temporary scope, the drawing
// table and its sorted list, name look-ups, adding layers without freeing objects that others point to, the
// copy for editing and the view settings of section "Layers".
//
// data/layers/LAYER.DAT holds the cases of the layer file: a name given twice in different letter case (the
// first wins), priorities 10 and -1 (become 1 with a message), letters as priority (0, no message), locked 2
// (becomes 0), the record "|255|1|3|1|" (the default layer "LAYER0"), colour -1, an empty line, and a record
// whose name starts with "!" after blanks. data/layers/expected/LAYER.DAT is the file as SaveData(0) writes it.

#include "objects/KxLayers.h"

#include "KxDataFoldersFixture.h"
#include "KxRecordingApp.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxLayer.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectType.h"
#include "platform/KxWnd.h"
#include "stdfile/KxObjInfoText.h"
#include "tests/KxTestInstallation.h"
#include "utilities/KxServices.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace
{
/// A core application whose active frame type a test chooses.
class KxLayersFrameApp : public KxRecordingApp
{
public:
    int frameType = -1;
    int GetActiveFrameType() override { return frameType; }
};

class KxLayersTest : public KxDataFoldersFixtureOf<KxLayersFrameApp>
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixtureOf<KxLayersFrameApp>::SetUp();
        // The layer file names a line type that the line types lack: its message is recorded, not shown.
        KxCoreServices::Get().GetLineTypes()->SetFeedback(&lineTypeQuestions);
    }

    void TearDown() override { KxCoreServices::Get().GetLineTypes()->SetFeedback(nullptr); }

    void InstallFixture() const
    {
        kxtest::WriteFile(folders.dat + QStringLiteral("LAYER.DAT"),
                          kxtest::ReadAll(kxtest::DataPath(QStringLiteral("layers/LAYER.DAT"))));
    }

    static std::unique_ptr<KxLayer> Layer(const char* name, std::uint32_t color = 0)
    {
        auto layer = std::make_unique<KxLayer>(QString::fromUtf8(name), KxLayer::kPlain);
        layer->SetColor(color);
        return layer;
    }

    static QStringList TableNames(const KxLayers& layers)
    {
        QStringList names;
        layers.GetTempNames(names);
        return names;
    }

    static QStringList SortedNames(KxLayers& layers)
    {
        QStringList names;
        for (int i = 0; i < layers.GetLayerCount(0); ++i)
            names << layers.GetSortLayer(i)->GetName();
        return names;
    }

    KxRecordingFeedback lineTypeQuestions;
};
} // namespace

TEST_F(KxLayersTest, LoadsTheLayerFile)
{
    InstallFixture();
    KxLayers layers(1);
    QStringList visible;
    for (int i = 0; i < layers.GetLayerCount(1); ++i)
        visible << layers.GetLayer(i, 1)->GetName();
    EXPECT_EQ(visible, (QStringList{"!Notiz", "Gebaeude", "LAYER0", "Strassen", "Text", "Weiss", "Zaun"}));
    EXPECT_EQ(layers.GetLayer(7, 1), nullptr);

    const struct
    {
        const char* name;
        const char* definition;
    } cases[] = {
        {"strassen", "Strassen|255|1|3|1|1|2|0"}, // the first of two records wins
        {"Gebaeude", "Gebaeude|8421504|1|2|1|1|1|0"},
        {"Zaun", "Zaun|0|1|2|1|Strich|5|0"},
        {"Weiss", "Weiss|-1|0|1|0|1|1|1"},
        {"Text", "Text|0|1|2|1|1|0|1"},
        {"!Notiz", "!Notiz|16711680|1|0|1|1|9|0"},
    };
    for (const auto& c : cases) {
        const KxLayer* layer = layers.GetLayer(QString::fromUtf8(c.name), 1);
        ASSERT_NE(layer, nullptr) << c.name;
        EXPECT_EQ(layer->GetDefinition(), QString::fromUtf8(c.definition)) << c.name;
    }
    // The stored "LAYER0" is hidden by the temporary default layer, entry 0 of the drawing table.
    ASSERT_EQ(layers.GetLayerCount(0), 1);
    EXPECT_EQ(layers.GetLayer(0, 0)->GetDefinition(), QStringLiteral("LAYER0|0|1|2|1|1|1|0"));
    EXPECT_EQ(static_cast<KxLayer*>(layers.GetData(QStringLiteral("LAYER0"), 1))->GetColor(), 255u);
    EXPECT_EQ(app.Log().size(), 2);
    EXPECT_TRUE(app.Log().value(0).contains(QStringLiteral("Layers Gebaeude")));
    EXPECT_TRUE(app.Log().value(1).contains(QStringLiteral("Layers Weiss")));
}

TEST_F(KxLayersTest, SaveWritesTheExpectedFileByteForByte)
{
    InstallFixture();
    KxLayers layers(1);
    layers.AddLayer(Layer("Temporaer"), KxLayers::kTemporary);
    ASSERT_EQ(layers.SaveData(0), 1);
    const QByteArray expected = kxtest::ReadAll(kxtest::DataPath(QStringLiteral("layers/expected/LAYER.DAT")));
    EXPECT_EQ(kxtest::ReadAll(folders.dat + QStringLiteral("LAYER.DAT")), expected);
    EXPECT_FALSE(QFile::exists(folders.reg + QStringLiteral("LAYER.DAT")));
    EXPECT_EQ(layers.GetModified(), 0);
}

TEST_F(KxLayersTest, SavedFileReadsBackTheSameLayers)
{
    InstallFixture();
    QStringList before;
    {
        KxLayers layers(1);
        for (int i = 0; i < layers.GetLayerCount(1); ++i)
            before << layers.GetLayer(i, 1)->GetDefinition();
        ASSERT_EQ(layers.SaveData(0), 1);
    }
    KxLayers again(1);
    QStringList after;
    for (int i = 0; i < again.GetLayerCount(1); ++i)
        after << again.GetLayer(i, 1)->GetDefinition();
    EXPECT_EQ(after, before);
    EXPECT_EQ(again.GetModified(), 0); // no duplicates left
}

TEST_F(KxLayersTest, TemporaryLayersAreNeverSaved)
{
    const QString global = folders.dat + QStringLiteral("LAYER.DAT");
    {
        KxLayers layers(1);
        layers.AddLayer(Layer("Zeichnung"), -1);
        layers.AddLayer(Layer("Merker"), KxLayers::kTemporary);
        EXPECT_EQ(layers.GetModified(), 0);
        ASSERT_EQ(layers.SaveData(0), 1);
        EXPECT_FALSE(QFile::exists(global));
        layers.AddLayer(Layer("Fest", 0xFF), KxLayers::kGlobal);
        EXPECT_EQ(layers.GetModified(), 1);
    } // the destructor saves the layer added to a file
    const QByteArray written = kxtest::ReadAll(global);
    EXPECT_TRUE(written.endsWith("-\r\nFest|255|1|2|1|1|1|0\r\n")) << written.toStdString();
}

TEST_F(KxLayersTest, SaveOnlyIfAddedLeavesUnchangedFilesAlone)
{
    InstallFixture();
    const QString global = folders.dat + QStringLiteral("LAYER.DAT");
    const QByteArray original = kxtest::ReadAll(global);
    KxLayers layers(1);
    EXPECT_EQ(layers.SaveData(1), 1);
    EXPECT_EQ(kxtest::ReadAll(global), original);
    layers.AddLayer(Layer("Neu"), KxLayers::kGlobal);
    EXPECT_EQ(layers.SaveData(1), 1);
    EXPECT_TRUE(kxtest::ReadAll(global).contains("\r\nNeu|0|1|2|1|1|1|0\r\n"));
}

TEST_F(KxLayersTest, HigherScopesHideLowerOnesAndTheLocalFileCarriesTheLanguageCode)
{
    QString code;
    app.GetLanguage(code);
    kxtest::WriteFile(folders.dat + QStringLiteral("LAYER.DAT"), "Feld|1|1|2|1|1|1|0\r\nWald|1|1|2|1|1|1|0\r\n");
    kxtest::WriteFile(folders.reg + QStringLiteral("LAYER.DAT"), "FELD|2|1|2|1|1|1|0\r\n");
    kxtest::WriteFile(folders.settings + QStringLiteral("LAYER.DAT"), "feld|3|1|2|1|1|1|0\r\n");
    KxLayers layers(1);
    const QString local = folders.settings + QStringLiteral("LAYER.") + code;
    EXPECT_EQ(layers.GetFileName(KxLayers::kLocal), local);
    EXPECT_TRUE(QFile::exists(local));
    EXPECT_FALSE(QFile::exists(folders.settings + QStringLiteral("LAYER.DAT")));
    EXPECT_EQ(layers.GetLayer(QStringLiteral("Feld"), 1)->GetColor(), 3u);
    EXPECT_EQ(layers.GetScopesOfKey(QStringLiteral("Feld")), 2 | 4 | 8);
    EXPECT_EQ(layers.GetLayerCount(1), 3); // Feld, LAYER0, Wald
}

TEST_F(KxLayersTest, GetOrAddFindsTheLayerOfANameElseAddsOneOfTheHighestScope)
{
    kxtest::WriteFile(folders.dat + QStringLiteral("LAYER.DAT"), "Feld|1|1|2|1|1|1|0\r\nWald|4|1|2|1|1|1|0\r\n");
    kxtest::WriteFile(folders.reg + QStringLiteral("LAYER.DAT"), "FELD|2|1|2|1|1|1|0\r\n");
    KxLayers layers(1);
    layers.AddLayer(Layer("Mauer", 5), -1);
    const int scope = layers.GetDefaultScope(1);
    ASSERT_GE(scope, 0);
    struct Case
    {
        const char* name;
        bool added;           // a new data set of the name in the highest scope
        std::uint32_t color;  // of the layer found (a new one has colour 0)
    };
    // Stored in two scopes, only in the lowest, in the drawing table, new, new after a new one, blanks around a
    // stored and around a new name, a letter case other than the stored one.
    const Case cases[] = {{"Feld", false, 2}, {"Wald", false, 4},   {"Mauer", false, 5}, {"Graben", true, 0},
                          {"Gruen", true, 0}, {" Wald ", false, 4}, {" Hecke ", true, 0}, {"gRABEN", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        const int visibleBefore = layers.GetLayerCount(1);
        const int tableBefore = layers.GetLayerCount(0);
        KxLayer* layer = layers.GetOrAddLayer(name);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetColor(), c.color);
        EXPECT_EQ(layer->GetName().compare(name.trimmed(), Qt::CaseInsensitive), 0);
        EXPECT_EQ(layers.GetLayer(name, 1), layer);
        EXPECT_EQ(layers.GetLayerCount(1), visibleBefore + (c.added ? 1 : 0));
        EXPECT_EQ(layers.GetLayerCount(0), tableBefore);
        if (c.added) EXPECT_EQ(layers.GetData(name.trimmed(), scope), layer);
        EXPECT_EQ(layers.GetOrAddLayer(name), layer) << "a second call finds the same layer";
    }
}

TEST_F(KxLayersTest, LayersThatGetOrAddEntersAreTemporaryMarkTheTableDirtyAndWriteNoFile)
{
    kxtest::WriteFile(folders.dat + QStringLiteral("LAYER.DAT"), "Feld|1|1|2|1|1|1|0\r\n");
    const QByteArray file = kxtest::ReadAll(folders.dat + QStringLiteral("LAYER.DAT"));
    {
        KxLayers layers(1);
        layers.SetDirtyFlag(0);
        const int modified = layers.GetModified();
        // Between the stored names, before them all and behind them all.
        for (const char* text : {"Graben", "Acker", "Zaun"}) {
            SCOPED_TRACE(text);
            const QString name = QString::fromUtf8(text);
            KxLayer* layer = layers.GetOrAddLayer(name);
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(layers.GetData(name, KxLayers::kTemporary), layer);
            EXPECT_EQ(layers.GetScopesOfKey(name), KxData::kTempMask);
        }
        EXPECT_EQ(layers.GetDirtyFlag(), 1);
        EXPECT_EQ(layers.GetModified(), modified);
        QStringList visible;
        for (int index = 0; KxLayer* layer = layers.GetLayer(index, 1); ++index)
            visible << layer->GetName();
        EXPECT_EQ(visible, QStringList({"Acker", "Feld", "Graben", "LAYER0", "Zaun"}));
        EXPECT_EQ(layers.SaveData(1), 1);
    }
    EXPECT_EQ(kxtest::ReadAll(folders.dat + QStringLiteral("LAYER.DAT")), file);
}

TEST_F(KxLayersTest, AddingANameTwiceKeepsTheFirstObject)
{
    KxLayers layers(1);
    const int first = layers.AddLayer(Layer("Mauer"), -1);
    KxLayer* held = layers.GetLayer(first, 0); // what a drawing element keeps
    layers.SetDirtyFlag(0);

    // Different properties: the object stays and takes them.
    const int second = layers.AddLayer(Layer("MAUER", 0x0000FF), -1);
    EXPECT_EQ(layers.GetLayer(second, 0), held);
    EXPECT_EQ(held->GetName(), QStringLiteral("Mauer"));
    EXPECT_EQ(held->GetColor(), 0x0000FFu);
    EXPECT_EQ(layers.GetLayer(QStringLiteral("mauer"), 1), held);
    EXPECT_EQ(layers.GetDirtyFlag(), 1);

    // Equal properties, and the temporary scope: still the one object.
    EXPECT_EQ(layers.GetLayer(layers.AddLayer(Layer("Mauer", 0x0000FF), -1), 0), held);
    EXPECT_EQ(layers.AddLayer(Layer("Mauer", 0x00FF00), KxLayers::kTemporary), -1);
    EXPECT_EQ(held->GetColor(), 0x00FF00u);
    EXPECT_EQ(layers.GetDataSetsOfKey(QStringLiteral("Mauer")).size(), 1u);
}

TEST_F(KxLayersTest, FileScopeRefusesASecondLayerOfTheName)
{
    KxLayers layers(0);
    layers.AddLayer(Layer("Kanal", 1), KxLayers::kRegional);
    const KxLayer* stored = static_cast<KxLayer*>(layers.GetData(QStringLiteral("Kanal"), KxLayers::kRegional));
    EXPECT_EQ(layers.AddLayer(Layer("KANAL", 2), KxLayers::kRegional), -1);
    EXPECT_EQ(layers.GetData(QStringLiteral("Kanal"), KxLayers::kRegional), stored);
    EXPECT_EQ(stored->GetColor(), 1u);
    EXPECT_EQ(layers.AddLayer(Layer("Hoch"), 7), -1); // no such scope
    EXPECT_EQ(layers.GetDataSet(QStringLiteral("Hoch"), -1), nullptr);
    EXPECT_EQ(layers.AddLayer(nullptr, -1), -1);
}

TEST_F(KxLayersTest, AddFromRecordOnlyForNewNames)
{
    KxLayers layers(1);
    const int index = layers.AddLayer(QStringLiteral("Rohr|255|1|5|1|1|3|0"));
    ASSERT_EQ(index, 1);
    EXPECT_EQ(layers.GetLayer(index, 0)->GetDefinition(), QStringLiteral("Rohr|255|1|5|1|1|3|0"));
    EXPECT_EQ(layers.AddLayer(QStringLiteral("ROHR|0|0|0|0|1|0|0")), -1);
    EXPECT_EQ(layers.GetLayer(index, 0)->GetColor(), 255u);
    EXPECT_EQ(layers.AddLayer(QStringLiteral("|1|1|1|1|")), -1); // "LAYER0" is entry 0
}

TEST_F(KxLayersTest, IndexWithCreateCopiesTheStoredLayer)
{
    KxLayers layers(1);
    layers.AddLayer(Layer("Wasser", 0xFF0000), KxLayers::kGlobal);
    KxLayer* stored = layers.GetLayer(QStringLiteral("Wasser"), 1);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral(" wasser "), 0), -1);
    const int index = layers.GetLayerIndex(QStringLiteral(" wasser "), 1);
    ASSERT_EQ(index, 1);
    KxLayer* drawing = layers.GetLayer(index, 0);
    EXPECT_NE(drawing, stored);
    EXPECT_EQ(drawing->GetColor(), 0xFF0000u);
    drawing->SetColor(0x00FF00);
    EXPECT_EQ(stored->GetColor(), 0xFF0000u);
    EXPECT_EQ(layers.GetData(QStringLiteral("Wasser"), KxLayers::kTemporary), drawing);
    EXPECT_EQ(layers.IsLayerInFile(drawing), 1);

    // A name the table lacks gets a plain layer; the name rule applies to the look-up too.
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("Neu*"), 1), 2);
    EXPECT_EQ(layers.GetLayerName(2), QStringLiteral("Neu"));
    EXPECT_EQ(layers.IsLayerInFile(layers.GetLayer(2, 0)), 0);
    EXPECT_EQ(layers.GetLayerIndex(layers.GetLayer(2, 0)), 2);
    EXPECT_EQ(layers.GetLayerIndex(stored), -1);
}

TEST_F(KxLayersTest, StandardLayersByKind)
{
    KxLayers layers(1);
    layers.AddLayer(std::make_unique<KxLayer>(QString(), KxLayer::kInvisible), KxLayers::kGlobal);
    EXPECT_EQ(layers.GetLayerIndex(static_cast<unsigned>(KxLayer::kPlain)), 0);
    const int invisible = layers.GetLayerIndex(static_cast<unsigned>(KxLayer::kInvisible));
    ASSERT_EQ(invisible, 1);
    EXPECT_EQ(layers.GetLayerName(invisible), QStringLiteral("UNSICHTBAR"));
    EXPECT_EQ(layers.GetLayer(invisible, 0)->GetVisible(), 0);
    EXPECT_EQ(layers.GetLayerIndex(static_cast<unsigned>(KxLayer::kInvisible)), invisible);
    EXPECT_EQ(layers.GetLayerIndex(static_cast<unsigned>(KxLayer::kBackground)), -1);
    EXPECT_EQ(layers.GetLayerCount(0), 2);
}

TEST_F(KxLayersTest, LayerByNameFallsBackToTheNearestHash)
{
    KxLayers layers(0);
    for (const char* name : {"A", "C", "Z"})
        layers.AddLayer(Layer(name), KxLayers::kGlobal);
    EXPECT_EQ(layers.GetLayer(QStringLiteral("D"), 0), layers.GetLayer(QStringLiteral("C"), 1));
    layers.AddLayer(Layer("C"), -1); // "C" now in the drawing table: no longer eligible
    KxLayer* tableC = layers.GetLayer(0, 0);
    EXPECT_EQ(layers.GetLayer(QStringLiteral(" c "), 0), tableC);
    // Hashes: A 65, C 67, D 68, Z 90; "LAYER0" is not there.
    EXPECT_EQ(layers.GetLayer(QStringLiteral("D"), 0), layers.GetLayer(QStringLiteral("A"), 1));
    EXPECT_EQ(layers.GetLayer(QStringLiteral("D"), 1), nullptr);
    EXPECT_EQ(layers.GetLayer(QStringLiteral("Y"), 0), layers.GetLayer(QStringLiteral("Z"), 1));
    KxLayers empty(0);
    EXPECT_EQ(empty.GetLayer(QStringLiteral("D"), 0), nullptr);
}

TEST_F(KxLayersTest, SortedListPutsLayer0FirstAndSortsTheRestByName)
{
    KxLayers layers(1);
    for (const char* name : {"b", "A", "c"})
        layers.AddLayer(Layer(name), -1);
    EXPECT_EQ(TableNames(layers), (QStringList{"LAYER0", "b", "A", "c"}));
    EXPECT_EQ(SortedNames(layers), (QStringList{"LAYER0", "A", "b", "c"}));
    EXPECT_EQ(layers.SortLayers(), 0);

    layers.AddLayer(Layer("B2"), -1); // every addition invalidates the list
    EXPECT_EQ(SortedNames(layers), (QStringList{"LAYER0", "A", "b", "B2", "c"}));

    layers.RemoveTempLayers();
    EXPECT_EQ(TableNames(layers), QStringList{"LAYER0"});
    EXPECT_EQ(SortedNames(layers), QStringList{"LAYER0"});
    EXPECT_THROW(layers.GetSortLayer(1), std::invalid_argument);
    EXPECT_THROW(layers.GetLayer(1, 0), std::invalid_argument);
    EXPECT_THROW(layers.GetLayerName(-1), std::invalid_argument);
}

TEST_F(KxLayersTest, SortedListKeepsAFirstEntryThatIsNotLayer0)
{
    KxLayers layers(0);
    for (const char* name : {"m", "layer0", "K", "a"})
        layers.AddLayer(Layer(name), -1);
    EXPECT_EQ(SortedNames(layers), (QStringList{"m", "a", "K", "layer0"}));
}

TEST_F(KxLayersTest, DrawingTableFromNamesUsesTemporaryCopies)
{
    KxLayers layers(1);
    layers.AddLayer(Layer("Gleis", 7), KxLayers::kGlobal);
    layers.AddLayer(Layer("Bahn", 9), KxLayers::kRegional);
    layers.SetModified(0);
    EXPECT_EQ(layers.SetTempNames(QStringList{"bahn", "Fehlt", "Gleis"}), 2);
    EXPECT_EQ(TableNames(layers), (QStringList{"Bahn", "Gleis"}));
    EXPECT_EQ(layers.GetModified(), 0);
    KxLayer* bahn = layers.GetLayer(0, 0);
    EXPECT_EQ(layers.GetData(QStringLiteral("Bahn"), KxLayers::kTemporary), bahn);
    EXPECT_EQ(bahn->GetColor(), 9u);
    EXPECT_EQ(layers.HasPermanentLayers(), 1); // "LAYER0" is no longer in the table

    EXPECT_EQ(layers.SetTempNames(QStringList{"Gleis", "Bahn", "LAYER0"}), 3);
    EXPECT_EQ(layers.GetLayer(1, 0), bahn);
    EXPECT_EQ(layers.HasPermanentLayers(), 0);
}

TEST_F(KxLayersTest, CopyForEditingIsIndependent)
{
    KxLayers layers(1);
    layers.AddLayer(Layer("Grenze", 5), KxLayers::kGlobal);
    layers.GetLayerIndex(QStringLiteral("Grenze"), 1);
    const auto copy = layers.CopyLayers();
    EXPECT_EQ(TableNames(*copy), TableNames(layers));
    EXPECT_EQ(copy->GetModified(), 0);
    KxLayer* copied = copy->GetLayer(1, 0);
    EXPECT_NE(copied, layers.GetLayer(1, 0));
    copied->SetColor(6);
    EXPECT_EQ(layers.GetLayer(1, 0)->GetColor(), 5u);
    EXPECT_EQ(copy->GetLayerCount(1), layers.GetLayerCount(1));
}

TEST_F(KxLayersTest, SeekBestLayerByLongestStart)
{
    KxLayers layers(0);
    for (const char* name : {"Strasse", "Strassenrand", "Weg"})
        layers.AddLayer(Layer(name), KxLayers::kGlobal);
    EXPECT_EQ(layers.SeekBestLayer(QStringLiteral("strasse  "))->GetName(), QStringLiteral("Strasse"));
    EXPECT_EQ(layers.SeekBestLayer(QStringLiteral("Strassenr*x"))->GetName(), QStringLiteral("Strassenrand"));
    EXPECT_EQ(layers.SeekBestLayer(QStringLiteral("   ")), nullptr);
    EXPECT_EQ(layers.SeekBestLayer(QStringLiteral("Q")), nullptr);
}

TEST_F(KxLayersTest, GlobalLockLocksEveryLayer)
{
    KxLayers layers(1);
    const KxLayer* layer = layers.GetLayer(0, 0);
    EXPECT_EQ(layers.IsLayerLocked(layer), 0);
    layers.SetGlobalLock(1);
    EXPECT_EQ(layers.IsLayerLocked(layer), 1);
}

TEST_F(KxLayersTest, ApplicationOwnsOneTable)
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(KxCoreServices::Get().GetLayers(), layers);
    EXPECT_EQ(layers->GetLayerName(0), QStringLiteral("LAYER0"));
}

TEST_F(KxLayersTest, ViewSettingsFollowTheActiveFrame)
{
    KxLayers layers(0);
    const struct
    {
        int frameType;
        std::uint32_t bk, sel, prev, active, snap, ucs;
    } defaults[] = {
        {1, 0xFFFFFF, 0x0000C8, 0xFF0000, 0x0000FF, 0x0000C8, 0x0000C8},
        {2, 0xFFFFFF, 0x0000FF, 0xFF0000, 0x0000FF, 0x0000FF, 0x0000C8},
        {-1, 0xFFFFFF, 0x0000FF, 0xFF0000, 0x0000FF, 0x0000C8, 0x0000C8},
    };
    for (const auto& d : defaults) {
        app.frameType = d.frameType;
        EXPECT_EQ(layers.GetBkColor(), d.bk) << d.frameType;
        EXPECT_EQ(layers.GetSelColor(), d.sel) << d.frameType;
        EXPECT_EQ(layers.GetPrevColor(), d.prev) << d.frameType;
        EXPECT_EQ(layers.GetActiveColor(), d.active) << d.frameType;
        EXPECT_EQ(layers.GetSnapColor(), d.snap) << d.frameType;
        EXPECT_EQ(layers.GetUcsColor(), d.ucs) << d.frameType;
        EXPECT_EQ(layers.GetAreaColor(), 0xFF0000u) << d.frameType;
    }

    app.frameType = 2;
    layers.SetBkColor(0x101010);
    layers.SetViewHyperlink(1);
    app.frameType = 1;
    layers.SetBkColor(0x202020);
    layers.SetSnapColor(0x303030); // stored for the plan
    layers.SetActiveColor(0x404040);
    layers.SetViewLineDirection(3);
    EXPECT_EQ(layers.GetSnapColor(), 0x0000C8u);
    EXPECT_EQ(layers.GetViewHyperlink(), 0);
    app.frameType = -1;
    layers.SetBkColor(0x505050); // nothing stored
    layers.SetAreaColor(0x606060);
    EXPECT_EQ(layers.GetBkColor(), 0xFFFFFFu);
    EXPECT_EQ(layers.GetAreaColor(), 0x606060u);
    app.frameType = 2;
    EXPECT_EQ(layers.GetBkColor(), 0x101010u);
    EXPECT_EQ(layers.GetSnapColor(), 0x303030u);
    EXPECT_EQ(layers.GetViewHyperlink(), 1);
    EXPECT_EQ(layers.GetViewLineDirection(), 0u);
    app.frameType = 1;
    EXPECT_EQ(layers.GetBkColor(), 0x202020u);
    EXPECT_EQ(layers.GetActiveColor(), 0x404040u);
    EXPECT_EQ(layers.GetViewLineDirection(), 3u);
}

TEST_F(KxLayersTest, ViewSettingsAreSavedInSectionLayers)
{
    {
        KxLayers layers(0);
        app.frameType = 2;
        layers.SetBkColor(0x123456);
        layers.SetViewLayerVisible(1);
        layers.SaveParams();
        app.frameType = 1;
        EXPECT_EQ(layers.GetBkColor(), 0xFFFFFFu); // read again after the save
    }
    const QByteArray user = kxtest::ReadAll(temp.path() + QStringLiteral("/usr/KxUser.INI"));
    EXPECT_TRUE(user.contains("[Layers]")) << user.toStdString();
    EXPECT_TRUE(user.contains("BKCOLORPLAN=1193046")) << user.toStdString();
    KxLayers again(0);
    app.frameType = 2;
    EXPECT_EQ(again.GetBkColor(), 0x123456u);
    EXPECT_EQ(again.GetViewLayerVisible(), 1);
}

// The default core services' table lives to the end of the process; the application whose settings it read its view
// settings from goes before it. The table keeps its values and, when it goes, writes nothing into the settings that
// are gone (it did: the layer table's destructor crashed at the end of a test program).
TEST(KxLayersViewLifetime, ATableOutlivingItsSettingsKeepsItsValuesAndLeavesTheSettingsAlone)
{
    auto layers = std::make_unique<KxLayers>(0);
    {
        KxWinApp app;
        layers->SetViewLayerVisible(1);
        ASSERT_NE(KxServices::Get().GetPersist(), nullptr) << "the view settings come from the application's";
    }
    EXPECT_EQ(layers->GetViewLayerVisible(), 1);
    layers.reset();
}

TEST_F(KxLayersTest, ActiveColorAgainstAnElementColour)
{
    KxLayers layers(0);
    app.frameType = -1;
    EXPECT_EQ(layers.GetActiveColor(0x0000FF), 0xFF00FFu);
    EXPECT_EQ(layers.GetActiveColor(0x00FF00), 0x0000FFu);
    app.frameType = 1;
    layers.SetActiveColor(0xFF0000);
    EXPECT_EQ(layers.GetActiveColor(0xFF0000), 0x000000u);
}

TEST_F(KxLayersTest, HyperlinkMarkBesideTheElement)
{
    // size 10 px at 2 px per plan unit: u = 5; k = -0.5 * 4 - 0.5 * 5 - 0.125 * 9 = -5.625.
    const double view[5] = {0, 100, 2, 2, 0};
    double centre[2] = {};
    KxLayers::DrawHyperlinkSymbol(nullptr, 100, 50, 10, 4, 0, view, centre);
    EXPECT_NEAR(centre[0], 94.375, 1e-12);
    EXPECT_NEAR(centre[1], 50, 1e-12);
    KxLayers::DrawHyperlinkSymbol(nullptr, 100, 50, 10, 4, M_PI / 2, view, centre);
    EXPECT_NEAR(centre[0], 100, 1e-12);
    EXPECT_NEAR(centre[1], 55.625, 1e-12);

    // Device centre (189, 100); the square's left edge is x = 189 - 5, from y = 96 to 105.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 1));
        KxLayers::DrawHyperlinkSymbol(&painter, 100, 50, 10, 4, 0, view, centre);
    }
    EXPECT_EQ(image.pixelColor(184, 100), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(186, 105), QColor(Qt::black)); // lower edge
    EXPECT_EQ(image.pixelColor(170, 100), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(187, 102), QColor(Qt::white)); // inside the square
}

TEST_F(KxLayersTest, LayerSampleShowsTheLayerColourOnTheBackground)
{
    KxLayers layers(1);
    layers.GetLayer(0, 0)->SetColor(0x0000FF); // red
    QImage image(100, 30, QImage::Format_RGB32);
    image.setDotsPerMeterX(2835); // 72 dpi: a point is a pixel
    image.setDotsPerMeterY(2835);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        layers.UpdatePreview(&painter, image.rect(), 0xFFFFFF, QStringLiteral("LAYER0"));
    }
    EXPECT_EQ(image.pixelColor(99, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(50, 24), QColor(Qt::red));  // the line 5 pt above the bottom
    EXPECT_EQ(image.pixelColor(0, 24), QColor(Qt::white)); // 2 pt margin

    KxLayers empty(0);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        empty.UpdatePreview(&painter, image.rect(), 0xFFFFFF, QStringLiteral("LAYER0"));
    }
    EXPECT_EQ(image.pixelColor(99, 0), QColor(Qt::black));
}

TEST_F(KxLayersTest, PersistentVisibilityRebuildsTheTableByName)
{
    KxLayers layers(1);
    KxRecordingFeedback feedback;
    layers.SetFeedback(&feedback);
    layers.AddLayer(Layer("Ufer", 1), KxLayers::kGlobal);
    layers.AddLayer(Layer("Ufer", 2), KxLayers::kRegional);
    KxLayer* held = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("Ufer"), 1), 0);
    // Show the global layer instead of the temporary and the regional one, as the layer dialog may.
    layers.GetDataSet(QStringLiteral("Ufer"), -1);
    for (KxDataSet* set : layers.GetDataSetsOfKey(QStringLiteral("Ufer")))
        set->SetVisible(set->GetScope() == KxLayers::kGlobal);

    feedback.AnswerNext(-3); // "Abbrechen"
    EXPECT_EQ(layers.MakeVisibilityPersistent(1), -3);
    ASSERT_EQ(TableNames(layers), (QStringList{"LAYER0", "Ufer"}));
    EXPECT_EQ(layers.GetLayer(1, 0), layers.GetData(QStringLiteral("Ufer"), KxLayers::kGlobal));
    EXPECT_EQ(feedback.Questions().size(), 1);

    feedback.AnswerNext(-2); // "Lieber nicht"
    EXPECT_EQ(layers.MakeVisibilityPersistent(0), -2);
    EXPECT_EQ(layers.GetLayerCount(0), 0);
    EXPECT_EQ(feedback.Questions().size(), 2);

    // Taken over: the global definition goes to the temporary scope, into the object the drawing holds.
    layers.SetTempNames(QStringList{"LAYER0", "Ufer"});
    layers.GetDataSet(QStringLiteral("Ufer"), -1);
    for (KxDataSet* set : layers.GetDataSetsOfKey(QStringLiteral("Ufer")))
        set->SetVisible(set->GetScope() == KxLayers::kGlobal);
    feedback.AnswerNext(1);
    EXPECT_EQ(layers.MakeVisibilityPersistent(1), 1);
    EXPECT_EQ(layers.GetData(QStringLiteral("Ufer"), KxLayers::kTemporary), held);
    EXPECT_EQ(held->GetColor(), 1u);
    EXPECT_EQ(layers.GetLayer(QStringLiteral("Ufer"), 1), held);
    EXPECT_EQ(layers.GetLayerIndex(held), 1);
    layers.SetFeedback(nullptr);
}

TEST_F(KxLayersTest, RecordsWithoutUsableNameAreLeftOut)
{
    // Written back with an empty name, these records would read as "LAYER0" and push the real one out.
    const QString global = folders.dat + QStringLiteral("LAYER.DAT");
    kxtest::WriteFile(global, "   \r\n**|9|0|0|0|1|0|0\r\nLAYER0|255|1|2|1|1|1|0\r\nWald|1|1|2|1|1|1|0\r\n");
    {
        KxLayers layers(1);
        EXPECT_EQ(layers.GetCount(0), 3); // the two stored layers and the temporary "LAYER0"
        layers.AddLayer(Layer("Feld"), KxLayers::kGlobal);
    }
    KxLayers again(1);
    ASSERT_NE(again.GetData(QStringLiteral("LAYER0"), KxLayers::kGlobal), nullptr);
    EXPECT_EQ(static_cast<KxLayer*>(again.GetData(QStringLiteral("LAYER0"), KxLayers::kGlobal))->GetColor(), 255u);
    EXPECT_EQ(again.GetCount(0), 4);
}

namespace
{
/// The position of the first drawing-table entry equal to the name by the key rule, searched entry by entry.
int KxLayersTestFirstEqual(KxLayers& layers, const QString& name)
{
    for (int i = 0; i < layers.GetLayerCount(0); ++i)
        if (layers.CompareKeys(layers.GetLayerName(i), name) == 0) return i;
    return -1;
}
} // namespace

TEST_F(KxLayersTest, LookUpByNameFindsTheFirstEntryEqualByTheKeyRule)
{
    KxLayers layers(1);
    // Names that differ in letter case, umlauts against their spelling out, "_" against a blank, numbers of one
    // value written differently, one layer entered twice, and enough others to share the index's buckets.
    const QStringList entered{"Mauer", "Äußeres", "Aeusseres", "Rohr_1", "Rohr 1", "10", "010", "10.0", "Kabel",
                              "ÖL", "öl", "Zaun"};
    for (const QString& name : entered)
        layers.AddLayer(std::make_unique<KxLayer>(name, KxLayer::kPlain), -1);
    layers.AddLayer(Layer("kabel"), -1); // the object of "Kabel" a second time
    for (int i = 0; i < 300; ++i)
        layers.AddLayer(std::make_unique<KxLayer>(QStringLiteral("Schicht %1").arg(i), KxLayer::kPlain), -1);
    const QStringList probes{"MAUER", "mauer", "äUSSERES", "AEUSSERES", "aeußeres", "rohr_1", "ROHR 1", "Rohr1",
                             "10", "10.00", "0010", "kabel", "öL", "OEL", "zaun", "SCHICHT 299", "schicht 0",
                             "Schicht 300", "Fehlt", "LAYER0", "layer0"};
    for (const QString& probe : probes) {
        SCOPED_TRACE(probe.toStdString());
        EXPECT_EQ(layers.GetLayerIndex(probe, 0), KxLayersTestFirstEqual(layers, probe));
    }
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("KABEL"), 0), entered.indexOf(QStringLiteral("Kabel")) + 1);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("Schicht 150"), 0), entered.size() + 2 + 150);
}

TEST_F(KxLayersTest, LookUpByNameFollowsInsertRenameAndRebuild)
{
    KxLayers layers(1);
    layers.AddLayer(Layer("Gleis", 7), KxLayers::kGlobal);
    const int mauer = layers.AddLayer(Layer("Mauer"), -1);
    ASSERT_EQ(mauer, 1);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("mauer"), 0), 1);

    // Inserted: found at once, also when the look-up creates it.
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("Zaun"), 0), -1);
    EXPECT_EQ(layers.AddLayer(Layer("Zaun"), -1), 2);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("ZAUN"), 0), 2);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("Gleis"), 1), 3);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("gleis"), 0), 3);

    // Renamed in place, as the layer dialog does: the new name finds it, the old one no longer.
    layers.GetLayer(mauer, 0)->SetName(QStringLiteral("Wand"));
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("Mauer"), 0), -1);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("WAND"), 0), 1);
    layers.GetLayer(2, 0)->SetName(QStringLiteral("Mauer"));
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("mauer"), 0), 2);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("Zaun"), 0), -1);

    // Rebuilt from names in another order, and emptied: positions follow, names left out are gone.
    EXPECT_EQ(layers.SetTempNames(QStringList{"Gleis", "LAYER0"}), 2);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("gleis"), 0), 0);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("LAYER0"), 0), 1);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("Wand"), 0), -1);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("Mauer"), 0), -1);
    layers.RemoveTempLayers();
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("LAYER0"), 0), 0);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("Gleis"), 0), -1);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("Neu"), 1), 1);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("NEU"), 0), 1);

    // Emptied by making the visibility persistent, the table rebuilt by its names.
    KxRecordingFeedback feedback;
    layers.SetFeedback(&feedback);
    feedback.AnswerNext(1);
    layers.MakeVisibilityPersistent(1);
    EXPECT_EQ(TableNames(layers), (QStringList{"LAYER0", "Neu"}));
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("neu"), 0), 1);
    feedback.AnswerNext(1);
    layers.MakeVisibilityPersistent(0);
    EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("LAYER0"), 0), -1);
    layers.SetFeedback(nullptr);
}

TEST_F(KxLayersTest, NewDrawingLayerCopiesTheVisibleLayerOfTheName)
{
    KxLayers layers(1);
    layers.AddLayer(Layer("Ufer", 1), KxLayers::kGlobal);
    layers.AddLayer(Layer("UFER", 2), KxLayers::kRegional);
    for (int i = 0; i < 50; ++i)
        layers.AddLayer(std::make_unique<KxLayer>(QStringLiteral("Ufer %1").arg(i), KxLayer::kPlain), KxLayers::kGlobal);
    const std::unique_ptr<KxLayer> copy = layers.CreateBestLayer(QStringLiteral("ufer"));
    EXPECT_EQ(copy->GetColor(), 2u); // the regional layer hides the global one
    EXPECT_NE(copy.get(), layers.GetLayer(QStringLiteral("Ufer"), 1));
    const std::unique_ptr<KxLayer> plain = layers.CreateBestLayer(QStringLiteral("Fehlt"));
    EXPECT_EQ(plain->GetName(), QStringLiteral("Fehlt"));
    EXPECT_EQ(plain->GetColor(), 0u);
}

namespace
{
/// The layer GetLayer(name, 1) gives, found as the walk over the visible layers does: the drawing table's entry of the
/// name first, else the first visible layer in key order whose name is equal by the key rule.
KxLayer* KxLayersTestWalkedLayer(KxLayers& layers, const QString& name)
{
    const int index = KxLayersTestFirstEqual(layers, name);
    if (index >= 0) return layers.GetLayer(index, 0);
    for (int i = 0; KxLayer* layer = layers.GetLayer(i, 1); ++i)
        if (layers.CompareKeys(layer->GetName(), name.trimmed()) == 0) return layer;
    return nullptr;
}
} // namespace

// A layer looked up by name walked every visible layer of the table, and a file of many new codes, each of which adds
// a layer, took the square of their number. The look-up goes by the key; its answers are those of the walk, also
// for layers hidden by a higher scope and after a layer was renamed in place.
TEST_F(KxLayersTest, ExactLookUpByNameAnswersAsTheWalkOverTheVisibleLayers)
{
    KxLayers layers(1);
    layers.AddLayer(Layer("Ufer", 1), KxLayers::kGlobal);
    layers.AddLayer(Layer("UFER", 2), KxLayers::kRegional);
    layers.AddLayer(Layer("Rohr 1", 3), KxLayers::kGlobal);
    layers.AddLayer(Layer("rohr 1", 4), KxLayers::kTemporary);
    layers.AddLayer(Layer("Mauer", 5), -1);
    for (int i = 0; i < 200; ++i)
        layers.AddLayer(std::make_unique<KxLayer>(QStringLiteral("Code %1").arg(i), KxLayer::kPlain),
                        i % 2 ? KxLayers::kTemporary : KxLayers::kLocal);
    const QStringList probes{"ufer", "UFER ", "Rohr 1", "ROHR 1", "mauer", "code 0", "CODE 199", "Code 200",
                             "Code", "LAYER0", "Fehlt", "Wand", "Neu 7"};
    const auto expectLikeTheWalk = [&](const char* when) {
        for (const QString& probe : probes)
            EXPECT_EQ(layers.GetLayer(probe, 1), KxLayersTestWalkedLayer(layers, probe))
                << when << ": " << probe.toStdString();
    };
    expectLikeTheWalk("entered");
    ASSERT_NE(layers.GetLayer(QStringLiteral("ufer"), 1), nullptr);
    EXPECT_EQ(layers.GetLayer(QStringLiteral("ufer"), 1)->GetColor(), 2u);
    EXPECT_EQ(layers.GetLayer(QStringLiteral("Fehlt"), 1), nullptr);

    // Renamed in place outside the drawing table: the new name finds it, under its old key.
    layers.GetLayer(QStringLiteral("Code 7"), 1)->SetName(QStringLiteral("Neu 7"));
    layers.GetLayer(QStringLiteral("Code 8"), 1)->SetName(QStringLiteral("Wand"));
    expectLikeTheWalk("renamed");
    ASSERT_NE(layers.GetLayer(QStringLiteral("neu 7"), 1), nullptr);
    EXPECT_EQ(layers.GetLayer(QStringLiteral("Code 7"), 1), nullptr);
    layers.AddLayer(Layer("Spaeter", 6), KxLayers::kTemporary);
    EXPECT_EQ(layers.GetLayer(QStringLiteral("SPAETER"), 1)->GetColor(), 6u);
}

// A layer added to a table whose visibility is up to date leaves it up to date without a walk over every layer: after
// each add, the highest scope of every name is the visible one and the visible count is the number of names, as the
// walk gives them, also where the new layer sorts before, after or between the others and hides or is hidden by one
// of its name. A layer the dialog chose to show below a higher one stays shown until the next add, after which the
// next look-up makes the highest scope visible again, as it did.
TEST_F(KxLayersTest, EachAddedLayerLeavesTheHighestScopeOfEveryNameVisible)
{
    struct AddCase
    {
        const char* name;
        int scope;
    };
    const AddCase adds[] = {
        {"Mitte", KxLayers::kRegional}, {"Anfang", KxLayers::kGlobal}, {"Zuletzt", KxLayers::kLocal},
        {"MITTE", KxLayers::kTemporary}, {"mitte", KxLayers::kGlobal},  {"anfang", KxLayers::kLocal},
        {"10", -1},                     {"9", KxLayers::kGlobal},       {"9", KxLayers::kRegional},
        {"Zuletzt", KxLayers::kGlobal}, {"Anfang", KxLayers::kTemporary}, {"Zwischen", -1},
    };
    KxLayers layers(1);
    std::map<QString, int> highest{{QStringLiteral("LAYER0"), KxLayers::kTemporary}};
    const auto expectHighestVisible = [&](const char* after) {
        for (const auto& [name, scope] : highest) {
            for (const KxDataSet* set : layers.GetDataSetsOfKey(name))
                EXPECT_EQ(set->GetVisible(), set->GetScope() == scope ? 1 : 0)
                    << after << ": " << name.toStdString() << " in scope " << set->GetScope();
        }
        EXPECT_EQ(layers.GetLayerCount(1), static_cast<int>(highest.size())) << after;
    };
    for (const AddCase& add : adds) {
        layers.GetLayer(QStringLiteral("Fehlt"), 1); // a look-up brings the visibility up to date
        layers.AddLayer(Layer(add.name), add.scope);
        const int scope = add.scope < 0 ? KxLayers::kTemporary : add.scope;
        int& top = highest.try_emplace(QString::fromUtf8(add.name).toUpper(), scope).first->second;
        top = std::max(top, scope);
        expectHighestVisible(add.name);
    }

    // Shown below its temporary layer, as the layer dialog may: the flags stay until the next add.
    for (KxDataSet* set : layers.GetDataSetsOfKey(QStringLiteral("Mitte")))
        set->SetVisible(set->GetScope() == KxLayers::kGlobal);
    EXPECT_EQ(layers.GetLayer(QStringLiteral("Mitte"), 1),
              layers.GetData(QStringLiteral("Mitte"), KxLayers::kGlobal));
    layers.AddLayer(Layer("Danach"), KxLayers::kTemporary);
    highest.emplace(QStringLiteral("DANACH"), KxLayers::kTemporary);
    EXPECT_EQ(layers.GetLayer(QStringLiteral("Mitte"), 1),
              layers.GetData(QStringLiteral("Mitte"), KxLayers::kTemporary));
    expectHighestVisible("Danach");
}

// A process that runs many inputs one after the other takes its table back after each: the layers an input entered
// (temporary, drawing copies and file layers alike) go, the objects the table held before stay where they are, the
// drawing table is the one of the mark, and the destructor writes no file for a layer that went.
TEST_F(KxLayersTest, ForgettingTheLayersEnteredSinceAMarkKeepsTheOlderObjectsAndTheDrawingTable)
{
    InstallFixture();
    const QByteArray file = kxtest::ReadAll(folders.dat + QStringLiteral("LAYER.DAT"));
    {
        KxLayers layers(1);
        KxLayer* zaun = layers.GetLayer(QStringLiteral("Zaun"), 1);
        KxLayer* layer0 = layers.GetLayer(0, 0);
        ASSERT_NE(zaun, nullptr);
        const QStringList table = TableNames(layers);
        const std::int64_t count = layers.GetCount(0);
        const int modified = layers.GetModified();
        const KxLayers::Mark mark = layers.MarkLayers();

        layers.AddLayer(Layer("Neu", 1), -1);
        layers.AddLayer(Layer("Feld", 2), KxLayers::kGlobal);
        ASSERT_GE(layers.GetLayerIndex(QStringLiteral("zaun"), 1), 0); // a drawing copy hides the stored layer
        ASSERT_NE(layers.GetLayer(QStringLiteral("Zaun"), 1), zaun);
        layers.ForgetLayersSince(mark);

        EXPECT_EQ(layers.GetCount(0), count);
        EXPECT_EQ(TableNames(layers), table);
        EXPECT_EQ(layers.GetLayer(0, 0), layer0);
        EXPECT_EQ(SortedNames(layers), table);
        EXPECT_EQ(layers.GetLayer(QStringLiteral("Zaun"), 1), zaun);
        EXPECT_EQ(layers.GetLayer(QStringLiteral("Neu"), 1), nullptr);
        EXPECT_EQ(layers.GetLayer(QStringLiteral("Feld"), 1), nullptr);
        EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("Neu"), 0), -1);
        EXPECT_EQ(layers.GetModified(), modified);

        // The table works on as before: a name entered again is a new layer of the drawing table.
        EXPECT_EQ(layers.GetLayerIndex(QStringLiteral("Neu"), 1), static_cast<int>(table.size()));
    }
    EXPECT_EQ(kxtest::ReadAll(folders.dat + QStringLiteral("LAYER.DAT")), file);
}

// The object types that outlive the layers an input entered (the process-wide pool) forget the ones that go and bind
// a layer of the name again when they are used next.
TEST_F(KxLayersTest, APooledTypeBoundToALayerThatWentIsBoundAgainByName)
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const KxLayers::Mark mark = layers->MarkLayers();
    KxObjectType* type = KxObjInfoText::TypeOfCode(QStringLiteral("VERGANGEN"));
    ASSERT_NE(type->GetLayer(), nullptr);
    const QString name = type->GetLayerName();
    ASSERT_EQ(layers->GetLayer(name, 1), type->GetLayer());

    layers->ForgetLayersSince(mark);
    EXPECT_EQ(layers->GetLayer(name, 1), nullptr);
    EXPECT_EQ(type->GetLayer(), nullptr);
    EXPECT_EQ(type->GetLayerName(), QString());

    EXPECT_EQ(KxObjInfoText::TypeOfCode(QStringLiteral("vergangen")), type);
    ASSERT_NE(type->GetLayer(), nullptr);
    EXPECT_EQ(type->GetLayer(), layers->GetLayer(name, 1));
    EXPECT_EQ(type->GetLayerName(), name);
}
