#pragma once
// The fixture of the REB profile record tests: the object types of a core-services stand-in (the horizon and
// Elling codes of the points live there), a collection of its own, a temporary folder, the fixture files of
// tests/data/profformats/reb/ (written by make-reb-fixtures.py from the record layouts) and a recording feedback.

#include "KxDtmRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

class KxProfRebTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterComputationResources();
        m_previous = KxCoreServices::Install(&m_services);
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override { KxCoreServices::Install(m_previous); }

    static QString Fixture(const char* name)
    {
        return kxtest::DataFolder() + QStringLiteral("/profformats/reb/") + QString::fromLatin1(name);
    }
    QString Temp(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    static tag_OBJINFO Horizon(int horizon)
    {
        tag_OBJINFO info;
        KxObjectTypes::GetHorizonCode(horizon, &info, 1);
        return info;
    }
    static tag_OBJINFO Elling(int position, int line, int sequence)
    {
        tag_OBJINFO info;
        KxObjectTypes::GetEllingCode(position, line, sequence, &info);
        return info;
    }
    /// The offsets of the profile's points (profile order).
    static std::vector<double> Offsets(const KxProfile& profile)
    {
        std::vector<double> offsets;
        for (std::int64_t k = 0; k < profile.GetPointCount(); ++k)
            offsets.push_back(profile.GetPoint(k).offset);
        return offsets;
    }
    /// The offsets of the points of a horizon.
    static std::vector<double> HorizonOffsets(const KxProfile& profile, int horizon)
    {
        std::vector<double> offsets;
        for (std::int64_t k = 0; k < profile.GetPointCount(); ++k)
            if (profile.GetPointHorizon(k) == horizon) offsets.push_back(profile.GetPoint(k).offset);
        return offsets;
    }
    /// The text ids of the questions asked.
    std::vector<unsigned> Asked() const
    {
        std::vector<unsigned> ids;
        for (const auto& asked : m_feedback.Questions())
            ids.push_back(asked.question.textId);
        return ids;
    }

    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
    QTemporaryDir m_dir;
    KxRecordingFeedback m_feedback;
    KxProfilesFacade m_profiles{nullptr};
};

/// Offsets compared to the millimetre.
#define EXPECT_OFFSETS(actual, ...)                                                                                    \
    do {                                                                                                               \
        const std::vector<double> expectedOffsets{__VA_ARGS__};                                                        \
        const std::vector<double> actualOffsets = (actual);                                                            \
        ASSERT_EQ(actualOffsets.size(), expectedOffsets.size());                                                       \
        for (std::size_t i = 0; i < expectedOffsets.size(); ++i)                                                       \
            EXPECT_NEAR(actualOffsets[i], expectedOffsets[i], 1e-9) << "point " << i;                                  \
    } while (false)
