// KxDtmFacade with the native file: the encoding of written files (core setting 37) decides the tag and the names
// of the file the model is saved to, "DTMU" with UTF-16 names for Unicode (1), "DTM+" with ANSI names for any other
// value. Fixtures from tests/data/native/make-native-fixtures.py (the same model under both tags).

#include "facade/KxDtmFacade.h"

#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxdtmfacadenativefiletest
{
constexpr unsigned kEncodingOfWrittenFiles = 37;

/// The encoding of written files for the life of the object.
class WrittenFilesEncoding
{
public:
    explicit WrittenFilesEncoding(int value) : m_old(KxCoreServices::Get().GetSetting(kEncodingOfWrittenFiles))
    {
        KxCoreServices::Get().SetSetting(value, kEncodingOfWrittenFiles);
    }
    ~WrittenFilesEncoding() { KxCoreServices::Get().SetSetting(m_old, kEncodingOfWrittenFiles); }
    WrittenFilesEncoding(const WrittenFilesEncoding&) = delete;
    WrittenFilesEncoding& operator=(const WrittenFilesEncoding&) = delete;

private:
    int m_old;
};

QString FacadeNativePath(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/native/") + QString::fromLatin1(name);
}

std::string FacadeNativeHex(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toHex().toStdString() : std::string();
}

/// The encoding, the file loaded and the file the save must give.
struct EncodingCase
{
    int encoding;
    const char* loaded;
    const char* saved;
};

class KxDtmFacadeNativeFile : public ::testing::TestWithParam<EncodingCase>
{
};

TEST_P(KxDtmFacadeNativeFile, SaveWritesTheTagAndNamesOfTheEncoding)
{
    const EncodingCase c = GetParam();
    WrittenFilesEncoding encoding(c.encoding);
    KxPointArray store(1000, 0);
    KxDtmFacade dtm(&store);
    KxRecordingFeedback feedback;
    ASSERT_EQ(dtm.LoadFile(FacadeNativePath(c.loaded), KxDtmFacade::kNativeFormat, feedback), 1)
        << feedback.Notes().join(u'\n').toStdString();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("saved.G"));

    ASSERT_EQ(dtm.SaveFile(path, feedback), 1);

    EXPECT_EQ(FacadeNativeHex(path), FacadeNativeHex(FacadeNativePath(c.saved)));
}

INSTANTIATE_TEST_SUITE_P(Encodings, KxDtmFacadeNativeFile,
                         ::testing::Values(EncodingCase{1, "survey-ansi.G", "survey-unicode.G"},
                                           EncodingCase{1, "survey-unicode.G", "survey-unicode.G"},
                                           EncodingCase{0, "survey-unicode.G", "survey-ansi.G"},
                                           EncodingCase{0, "survey-ansi.G", "survey-ansi.G"},
                                           EncodingCase{2, "survey-unicode.G", "survey-ansi.G"}));
} // namespace kxdtmfacadenativefiletest
