// Replays every file of every fuzz corpus through its entry point: the seeds and every input that once
// crashed, hung or ran out of memory in a reader. A reader that breaks again aborts this program or
// runs into the test's time-out. Every target must have a corpus, so that none is silently left out. After each input
// the host ends it as in the fuzz programs.
#include "KxTestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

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

std::string NameOf(const ::testing::TestParamInfo<Target>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(kTargets), NameOf);
} // namespace
