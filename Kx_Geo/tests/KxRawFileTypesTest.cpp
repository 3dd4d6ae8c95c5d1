// The registries of raw, levelling and observation file types: list positions, default types from the core
// settings, descriptor fields and the readers made by type.

#include "rawfile/KxNivFile.h"
#include "rawfile/KxNivType.h"
#include "rawfile/KxObsType.h"
#include "rawfile/KxRawFile.h"
#include "rawfile/KxRawType.h"

#include "app/KxCoreServices.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
/// Sets a core setting for the lifetime of the object.
class ScopedCoreSetting
{
public:
    ScopedCoreSetting(unsigned index, int value) : m_index(index), m_old(KxCoreServices::Get().GetSetting(index))
    {
        KxCoreServices::Get().SetSetting(value, index);
    }
    ~ScopedCoreSetting() { KxCoreServices::Get().SetSetting(m_old, m_index); }

private:
    unsigned m_index;
    int m_old;
};
} // namespace

TEST(KxRawType, ListPositionsAndTheirFallBack)
{
    const ScopedCoreSetting standard(24, 1);
    const KxRawType types;
    EXPECT_EQ(types.GetTypeCount(), 25);
    EXPECT_EQ(types.GetType(0), 1u);
    EXPECT_EQ(types.GetType(24), 11u);
    EXPECT_EQ(types.GetType(25), 0u);
    EXPECT_EQ(types.GetType(-1), 0u);
    for (unsigned type = 1; type <= 27; ++type) {
        if (type == 21 || type == 25)
            continue;
        EXPECT_EQ(types.GetType(types.GetIndex(type)), type) << type;
    }
    const ScopedCoreSetting leica(24, 3);
    for (unsigned notOffered : {0u, 21u, 25u, 28u})
        EXPECT_EQ(types.GetIndex(notOffered), 9) << notOffered;
    const ScopedCoreSetting unknown(24, 21);
    EXPECT_EQ(types.GetDefaultIndex(), 0);
}

TEST(KxRawType, DescriptorFieldsByListIndex)
{
    const KxRawType types;
    struct Case
    {
        unsigned type;
        const char* description;
        const char* filter;
        const char* filterDesc;
    };
    const Case cases[] = {
        {1, "Standard (Z-Datei)", "*.Z", "Standard (*.Z)"},
        {17, "TOPCON Messdaten FC6/GTS7", "*.DAT;*.GT7;*.GTS7", "Topcon Messdaten FC6/GTS7 (*.DAT;*.GT7;*.GTS7)"},
        {19, "LSS", "*.00?", "LSS-Format (*.00?)"},
        {27, "TOPCON Messdaten MaXML", "*.MXL", "Topcon Messdaten MaXML (*.MXL)"},
    };
    for (const Case& c : cases) {
        const int index = types.GetIndex(c.type);
        EXPECT_EQ(types.GetDescription(index), QString::fromUtf8(c.description));
        EXPECT_EQ(types.GetFilter(index), QString::fromUtf8(c.filter));
        EXPECT_EQ(types.GetFilterDesc(index), QString::fromUtf8(c.filterDesc));
    }
    EXPECT_TRUE(types.GetDescription(25).isEmpty());
    EXPECT_TRUE(types.GetFilter(-1).isEmpty());
}

TEST(KxRawType, CreatesReadersOfEveryTypeButTheUnimplementedOne)
{
    const KxRawType types;
    for (unsigned type : {25u, 28u, 0u}) {
        KxRecordingFeedback feedback;
        EXPECT_EQ(types.CreateRawFile(QStringLiteral("a.dat"), type, feedback), nullptr) << type;
        ASSERT_EQ(feedback.Questions().size(), 1) << type;
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("RawFile"));
        EXPECT_EQ(feedback.Questions()[0].question.textId, 1003u);
    }
    KxRecordingFeedback feedback;
    const std::unique_ptr<KxRawFile> plain = types.CreateRawFile(QStringLiteral("a.dat"), 21, feedback);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetType(), 21);
    EXPECT_EQ(plain->GetFileName(), QStringLiteral("a.dat"));
    EXPECT_EQ(plain->IsNativeFile(), 0);
    EXPECT_EQ(types.CreateRawFile(QStringLiteral("b.z"), 1, feedback)->IsNativeFile(), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxNivType, LeicaTypesCountTheOtherWayThanTheList)
{
    const ScopedCoreSetting standard(25, 1);
    const KxNivType types;
    EXPECT_EQ(types.GetTypeCount(), 10);
    EXPECT_EQ(types.GetIndex(3), 4);
    EXPECT_EQ(types.GetType(4), 3u);
    EXPECT_EQ(types.GetIndex(4), 3);
    EXPECT_EQ(types.GetType(10), 0u);
    EXPECT_EQ(types.GetFilter(7), QStringLiteral("*.L;*.LEV"));
    EXPECT_EQ(types.GetFilterDesc(2), QStringLiteral("LandXML (*.XML)"));
    EXPECT_EQ(types.GetDescription(5), QStringLiteral("Leica Sprinter Feldbuch"));
    const unsigned rawOf[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 21}, {7, 8}, {8, 9}, {9, 25}, {10, 23},
                                 {11, 0}, {0, 0}};
    for (const auto& pair : rawOf)
        EXPECT_EQ(types.NivToRaw(pair[0]), pair[1]) << pair[0];
    const ScopedCoreSetting outside(25, 11);
    EXPECT_EQ(types.GetDefaultIndex(), 0);
    EXPECT_EQ(types.GetIndex(0), 0);
    const ScopedCoreSetting topcon(25, 6);
    EXPECT_EQ(types.GetIndex(42), 7);
}

TEST(KxObsType, TwoTypesWithTheDefaultFromTheSettings)
{
    const ScopedCoreSetting wsh(35, 18);
    const KxObsType types;
    EXPECT_EQ(types.GetTypeCount(), 2);
    EXPECT_EQ(types.GetType(0), 3u);
    EXPECT_EQ(types.GetType(1), 18u);
    EXPECT_EQ(types.GetType(2), 0u);
    EXPECT_EQ(types.GetDefaultIndex(), 1);
    EXPECT_EQ(types.GetIndex(3), 0);
    EXPECT_EQ(types.GetIndex(7), 1);
    EXPECT_EQ(types.GetDescription(0), QStringLiteral("Standard (7-Datei)"));
    EXPECT_EQ(types.GetFilter(1), QStringLiteral("*.WSH"));
    EXPECT_EQ(types.GetFilterDesc(1), QStringLiteral("CARD/1 (*.WSH)"));
    EXPECT_TRUE(types.GetDescription(2).isEmpty());
    const ScopedCoreSetting other(35, 5);
    EXPECT_EQ(types.GetDefaultIndex(), 0);
}

TEST(KxNivType, CreatesTheLevellingFileOfTypesOneToTen)
{
    const KxNivType types;
    KxRecordingFeedback feedback;
    for (unsigned type = 1; type <= 10; ++type) {
        const std::unique_ptr<KxNivFile> file = types.CreateNivFile(QStringLiteral("a.gsi"), type, feedback);
        ASSERT_NE(file, nullptr) << type;
        EXPECT_EQ(file->GetType(), static_cast<int>(type));
        EXPECT_EQ(file->IsNativeFile(), type == 1 ? 1 : 0);
        EXPECT_EQ(file->GetFileName(), QStringLiteral("a.gsi"));
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
    for (unsigned type : {0u, 11u})
        EXPECT_EQ(types.CreateNivFile(QStringLiteral("a.xml"), type, feedback), nullptr) << type;
    EXPECT_EQ(feedback.Questions().size(), 2);
}

TEST(KxRawType, TheBaseReaderHasNoConversionOfItsOwn)
{
    KxRecordingFeedback feedback;
    KxRawFile raw(feedback);
    KxRawFile target(feedback);
    EXPECT_EQ(raw.GetRawTypeNew(QStringLiteral("a.gsi"), 0), 0u);
    QString name;
    EXPECT_EQ(raw.ReadNext(name, nullptr), 0u);
    try {
        raw.Reformat(target, false);
        ADD_FAILURE() << "the base converts nothing";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Reformat is not implemented.");
    }
    KxNivFile niv(feedback);
    KxNivFile nivTarget(feedback);
    EXPECT_EQ(niv.GetNivTypeNew(QStringLiteral("a.gsi"), 0), 0u);
    EXPECT_THROW(niv.Reformat(nivTarget, KxNivOptions()), std::runtime_error);
}
