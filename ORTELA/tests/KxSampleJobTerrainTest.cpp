// The committed sample job's terrain models as the volume command computes them: the village (the earlier survey)
// against the later survey "Baugrube", whose only change is a pit dug into a levelled yard. The pit is a frustum of
// a square pyramid - rim 20 m at 116.10 m, bottom 10 m, 3 m deep, plane walls - so its volume is the prismatoid's
// 3 / 6 x (20² + 10² + 4 x 15²) = 700 m³ of cut over the rim's 400 m², and no fill. A triangulation reproduces a
// surface of planes exactly when its edges run along the planes' joints: the sample forces the rim, the bottom and
// the wall edges in as breaklines, and both models have the same points and kerbs outside the yard, so the list must
// show these figures to its last decimal.

#include "KxTestEnv.h"
#include "OrtelaTestSupport.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxDtmFacade.h"
#include "tasks/KxDtmDiffModelRun.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxsamplejobterraintest
{
/// Copies the sample job's files into the folder.
bool CopySampleJob(const QString& folder)
{
    const QDir sample(kxtest::DataPath(QStringLiteral("../../../data/samples/Musterhausen")));
    const QStringList names = sample.entryList(QDir::Files);
    bool copied = !names.isEmpty();
    for (const QString& name : names)
        copied = QFile::copy(sample.filePath(name), QDir(folder).filePath(name)) && copied;
    return copied;
}

/// The figures with decimals of the list row that starts with the word ("Auftrag", "Abtrag", "Bilanz").
QStringList SampleJobListRow(const QString& list, const QString& word)
{
    static const QRegularExpression figure(QStringLiteral("-?[0-9]+\\.[0-9]+"));
    QStringList figures;
    for (const QString& line : list.split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(word)) continue;
        for (auto match = figure.globalMatch(line); match.hasNext();)
            figures.append(match.next().captured());
        break;
    }
    return figures;
}

TEST(KxSampleJobTerrain, TheVolumeBetweenTheVillageAndThePitIsThePitsFrustum)
{
    ortelatest::TempDataHome data;
    QTemporaryDir temp;
    ASSERT_TRUE(CopySampleJob(temp.path()));
    ortelatest::TestOrtela app;
    app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
    ASSERT_TRUE(app.InitInstance({}));
    const QString job = temp.path();

    KxRecordingFeedback feedback;
    KxCoorBase village;
    KxCoorBase pit;
    ASSERT_EQ(village.LoadDatabase(QDir(job).filePath(QStringLiteral("Musterhausen.KX")), 0, feedback), 1);
    ASSERT_EQ(pit.LoadDatabase(QDir(job).filePath(QStringLiteral("Baugrube.KX")), 0, feedback), 1);
    for (const KxRecordingFeedback::Asked& asked : feedback.Questions())
        ADD_FAILURE() << "opening asked: " << asked.question.Formatted().toStdString();
    auto* earlier = dynamic_cast<KxDtmFacade*>(village.GetDtm(0));
    auto* later = dynamic_cast<KxDtmFacade*>(pit.GetDtm(0));
    ASSERT_NE(earlier, nullptr);
    ASSERT_NE(later, nullptr);
    ASSERT_TRUE(earlier->IsValid());
    ASSERT_TRUE(later->IsValid());
    EXPECT_TRUE(earlier->HasRidges()) << "the kerbs and the yard's edge are breaklines";

    KxDtmDiffModelRun::Choice choice;
    choice.mode = 1;
    choice.earlier = earlier;
    feedback.AnswerNext(-3); // no difference model after the volumes
    ASSERT_EQ(KxDtmDiffModelRun::Run(*later, choice, QString(), QString(), QString(), app.GetReports(1), feedback),
              KxDtmDiffModelRun::Outcome::kDone);
    KxReports* reports = app.GetReports(1);
    reports->CloseFiles();
    QFile file(reports->GetListName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString list = QString::fromUtf8(file.readAll());
    ASSERT_TRUE(list.contains(QStringLiteral("Mengenermittlung zwischen zwei DGM"))) << list.toStdString();
    const QStringList fill = SampleJobListRow(list, QStringLiteral("Auftrag"));
    const QStringList cut = SampleJobListRow(list, QStringLiteral("Abtrag"));
    ASSERT_EQ(fill.size(), 4) << list.toStdString();
    ASSERT_EQ(cut.size(), 4) << list.toStdString();
    EXPECT_EQ(fill[0], QStringLiteral("0.000")) << "no area is filled";
    EXPECT_EQ(fill[3], QStringLiteral("0.000"));
    EXPECT_EQ(cut[0], QStringLiteral("400.000")) << "the pit's rim";
    EXPECT_EQ(cut[2], QStringLiteral("449.857")) << "bottom and walls: 10² + 4 x (20 + 10) / 2 x √(5² + 3²)";
    EXPECT_EQ(cut[3], QStringLiteral("700.000")) << "the pit's frustum";
}
} // namespace kxsamplejobterraintest
