// The alignments go with their project: an alignment a task added makes the project modified, saving writes the
// ".A" file beside the project file and names it there, opening brings the alignment back with its elements so that
// the profiles of the ".6" file find it; an unchanged ".A" is kept byte for byte by the next save, a project without
// alignments writes none, and a ".A" that fails to load is named and kept as it is.

#include "axis/KxAxesFacade.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace kxaxesprojectfiletest
{
constexpr unsigned kHeaderSetting = 27;
constexpr unsigned kFailedFilesText = 11422;

KxAxesFacade* Axes(KxTestProject& project)
{
    return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
}

KxProfilesFacade* Profiles(KxTestProject& project)
{
    return dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
}

/// A straight, an arc and a straight from (1000, 2000) to the north-east, stationed from 100, with a gradient.
std::unique_ptr<KxAxis> Alignment()
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Hilfsachse"));
    axis->AddHzElement(1000.0, 2000.0, 50.0, 100.0, 150.0, 0.0, 0.0, 1);
    KxPoint end;
    axis->GetHzElement(std::int64_t{0})->GetEnd(&end);
    axis->AddHzElement(end.x, end.y, 50.0, 150.0, 180.0, 0.0, 1.0 / 250.0, 1);
    axis->AddVtElement(10.0, 11.5, 100.0, 180.0, 0.0, 0.0);
    return axis;
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class HeaderOn
{
public:
    HeaderOn() : m_former(KxCoreServices::Get().GetSetting(kHeaderSetting))
    {
        KxCoreServices::Get().SetSetting(1, kHeaderSetting);
    }
    ~HeaderOn() { KxCoreServices::Get().SetSetting(m_former, kHeaderSetting); }
    HeaderOn(const HeaderOn&) = delete;
    HeaderOn& operator=(const HeaderOn&) = delete;

private:
    int m_former;
};
} // namespace kxaxesprojectfiletest

TEST(KxAxesProjectFile, AnAlignmentWithItsCrossSectionIsSavedBesideTheProjectAndComesBackWhenItIsOpened)
{
    using namespace kxaxesprojectfiletest;
    HeaderOn header;
    kxw::ManualClock clock;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kx = dir.path() + QStringLiteral("/road.KX");
    const QString a = dir.path() + QStringLiteral("/road.A");
    const std::unique_ptr<KxAxis> expected = Alignment();
    KxRecordingFeedback feedback;
    {
        KxTestProject project;
        KxAxesFacade* axes = Axes(project);
        KxProfilesFacade* profiles = Profiles(project);
        ASSERT_NE(axes, nullptr);
        ASSERT_NE(profiles, nullptr);
        // As the profile task adds its auxiliary alignment: with undo, which marks the alignments modified.
        ASSERT_TRUE(project->StartUndoGroup(2, 0));
        axes->AddAxis(Alignment(), 1);
        EXPECT_EQ(axes->GetModified(), 1);
        auto cross = std::make_unique<KxProfile>(axes, QStringLiteral("Hilfsachse"), KxProfile::kCrossSection, 120.0);
        cross->AddPoint(QStringLiteral("P1"), -2.0, 120.0, 10.5, nullptr, 7);
        cross->AddPoint(QStringLiteral("P2"), 3.0, 120.0, 10.2, nullptr, 7);
        profiles->ReplaceProfile(-1, std::move(cross), -1, 0);
        ASSERT_EQ(project.SaveAs(kx, feedback), 1);
        EXPECT_EQ(axes->GetModified(), 0) << "saved";
        project.Release(feedback);
    }
    ASSERT_TRUE(QFileInfo::exists(a));
    const QByteArray text = Bytes(kx);
    EXPECT_TRUE(text.contains("DATA=A")) << text.toStdString();
    EXPECT_TRUE(text.contains("DATA=6")) << text.toStdString();
    const QByteArray written = Bytes(a);
    EXPECT_TRUE(written.startsWith("!---")) << "the comment header of setting 27";

    clock.AdvanceSeconds(3600);
    {
        KxTestProject reopened;
        ASSERT_EQ(reopened.Open(kx, feedback), 1);
        const KxAxesFacade* axes = Axes(reopened);
        ASSERT_NE(axes, nullptr);
        ASSERT_EQ(axes->GetCount(), 1);
        const KxAxis* axis = axes->GetAxis(QStringLiteral("Hilfsachse"));
        ASSERT_NE(axis, nullptr);
        EXPECT_EQ(axis->IsEqual(*expected, 1, 1e-4, 1e-6, 1e-6), 1) << "elements and gradient";
        EXPECT_EQ(axes->GetModified(), 0) << "a project just opened has unchanged alignments";
        const KxProfilesFacade* profiles = Profiles(reopened);
        ASSERT_EQ(profiles->GetCount(), 1);
        EXPECT_EQ(profiles->GetProfile(std::int64_t{0})->GetAxis(), axis) << "the cross section finds its alignment";
        // Saved again an hour later: the unchanged file keeps its bytes, header time included.
        ASSERT_EQ(reopened.SaveAs(kx, feedback), 1);
        reopened.Release(feedback);
    }
    EXPECT_EQ(Bytes(a), written);
    EXPECT_TRUE(Bytes(kx).contains("DATA=A"));
}

TEST(KxAxesProjectFile, AProjectWithoutAlignmentsWritesNoAlignmentFile)
{
    using namespace kxaxesprojectfiletest;
    QTemporaryDir dir;
    const QString kx = dir.path() + QStringLiteral("/leer.KX");
    KxRecordingFeedback feedback;
    KxTestProject project;
    ASSERT_NE(Axes(project), nullptr) << "the collection exists, but holds nothing";
    ASSERT_EQ(project.SaveAs(kx, feedback), 1);
    project.Release(feedback);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/leer.A")));
    EXPECT_FALSE(Bytes(kx).contains("DATA=A"));
}

TEST(KxAxesProjectFile, AnAlignmentFileThatFailsToLoadIsNamedAndKeptByTheNextSave)
{
    using namespace kxaxesprojectfiletest;
    QTemporaryDir dir;
    const QString kx = dir.path() + QStringLiteral("/alt.KX");
    const QString a = dir.path() + QStringLiteral("/alt.A");
    // Gradient lines only: no alignment can be made of them.
    const QByteArray broken("Nur Gradiente    41       10.0000       12.0000   0.0000000    0.000000  0.0000000000  "
                            "0.0000000000   60.0000\r\n");
    {
        QFile file(a);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(broken);
        QFile project(kx);
        ASSERT_TRUE(project.open(QIODevice::WriteOnly));
        project.write("DATA=A\r\n");
    }
    KxRecordingFeedback feedback;
    KxTestProject project;
    ASSERT_EQ(project.Open(kx, feedback), 1);
    bool named = false;
    for (const auto& asked : feedback.Questions())
        named = named || (asked.question.textId == kFailedFilesText || asked.question.Message().contains(a));
    EXPECT_TRUE(named) << feedback.Messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Axes(project)->GetCount(), 0);
    ASSERT_EQ(project.SaveAs(kx, feedback), 1);
    project.Release(feedback);
    EXPECT_EQ(Bytes(a), broken);
    EXPECT_TRUE(Bytes(kx).contains("DATA=A"));
}
