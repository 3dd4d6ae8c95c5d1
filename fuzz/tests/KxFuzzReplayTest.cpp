// Replays every file of every fuzz corpus through its entry point: the seeds and every input that once
// crashed, hung or ran out of memory in a reader. A reader that breaks again aborts this program or
// runs into the test's time-out. Every target must have a corpus, so that none is silently left out. After each input
// the host ends it as in the fuzz programs, and the application's tables that outlive the inputs hold what they held
// before the input.
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/KxObjInfoText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#define KX_FUZZ_TARGET(name) extern "C" int KxFuzz_##name(const uint8_t* data, size_t size);
#include "KxFuzzTargets.inc"
#undef KX_FUZZ_TARGET
extern "C" void KxFuzz_EndInput();

namespace
{
using EntryPoint = int (*)(const uint8_t*, size_t);

struct Target
{
    const char* name;
    EntryPoint entry;
};

const Target kTargets[] = {
#define KX_FUZZ_TARGET(name) {#name, &KxFuzz_##name},
#include "KxFuzzTargets.inc"
#undef KX_FUZZ_TARGET
};

class FuzzReplay : public ::testing::TestWithParam<Target>
{
};

TEST_P(FuzzReplay, EveryCorpusInputIsReadWithoutFailure)
{
    const Target& target = GetParam();
    const QDir corpus(kxtest::DataPath(QString::fromLatin1(target.name)));
    const QStringList inputs = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_GE(inputs.size(), 3) << "too few seeds in " << corpus.path().toStdString();
    for (const QString& input : inputs) {
        QFile file(corpus.filePath(input));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << input.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(target.entry(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())), 0)
            << target.name << ": " << input.toStdString();
        // As the fuzz programs do after every input.
        KxFuzz_EndInput();
    }
}

/// The sizes of what outlives every input: the application's layers, its drawing table and object types, and the
/// process-wide pool of types (all zero before an entry point made the host).
struct KeptTables
{
    std::int64_t layers = 0;
    int drawingTable = 0;
    std::int64_t types = 0;
    std::size_t pooledTypes = 0;
    bool operator==(const KeptTables&) const = default;
};

KeptTables KeptTablesNow()
{
    KeptTables sizes;
    if (!KxCoreServices::IsInstalled()) return sizes;
    KxCoreServices& services = KxCoreServices::Get();
    if (KxLayers* layers = services.FindLayers()) {
        sizes.layers = layers->GetCount(0);
        sizes.drawingTable = layers->GetLayerCount(0);
    }
    sizes.types = services.GetObjectTypes()->GetCount(0);
    sizes.pooledTypes = KxObjInfoText::PooledTypeCount();
    return sizes;
}

std::string Describe(const KeptTables& sizes)
{
    return "layers " + std::to_string(sizes.layers) + ", drawing table " + std::to_string(sizes.drawingTable) +
           ", object types " + std::to_string(sizes.types) + ", pooled types " + std::to_string(sizes.pooledTypes);
}

// An input that left layers or object types behind was run a second time by the leak check of the fuzz programs,
// and every later input read with its tables.
TEST_P(FuzzReplay, EveryInputLeavesTheApplicationsTablesAsItFoundThem)
{
    const Target& target = GetParam();
    const QDir corpus(kxtest::DataPath(QString::fromLatin1(target.name)));
    std::optional<KeptTables> first;
    for (const QString& input : corpus.entryList(QDir::Files, QDir::Name)) {
        QFile file(corpus.filePath(input));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << input.toStdString();
        const QByteArray bytes = file.readAll();
        target.entry(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
        KxFuzz_EndInput();
        const KeptTables sizes = KeptTablesNow();
        if (!first) first = sizes;
        EXPECT_EQ(sizes, *first) << target.name << ": " << input.toStdString() << " leaves " << Describe(sizes)
                                 << " instead of " << Describe(*first);
    }
}

std::string NameOf(const ::testing::TestParamInfo<Target>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(kTargets), NameOf);
} // namespace
