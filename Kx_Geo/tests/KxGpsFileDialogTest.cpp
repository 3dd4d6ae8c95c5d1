// "Datei > Laden > GNSS...", driven offscreen: the GNSS file dialog with the types of KxGpsType as its filters, the
// chosen receiver listing converted through its option dialog into an 8-file that ends as the project's baselines,
// "Alle Dateien" taken as the default type only when the user agrees (6191), of several 8-files only the first and
// only when the user agrees (6357), the stations held replaced only when the user says so (21303), and a cancelled
// dialog that loads nothing.

#include "gps/ui/KxGpsFileDialog.h"

#include "KxGeoFacadeTestProject.h"
#include "KxObsListFiles.h"
#include "KxUtmTestDatum.h"
#include "facade/ui/KxGeoUserFacade.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "gps/KxGpsData.h"
#include "gps/ui/KxGpsFormatDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace kxgpsfiledialogtest
{
// Runs LoadGps of the user facade with its dialogs scripted and compares the stations the project
// then holds with those KxGpsData reads directly from an 8-file. Dialog handlers and answers to
// questions are queued before the call and used up in order, so a test that loads twice queues two
// file dialogs. The files are copied into the work folder, which is also made the current folder,
// and the tests pick them there by bare name. Stations are compared as text, one line for each.
constexpr int kFileList = 1154;
constexpr int kTypeBox = 1160;
/// Rows of the type box: the 20 GNSS types in the order of KxGpsType, then "Alle Dateien".
constexpr int kNativeRow = 0;
constexpr int kSercelRow = 10;
// The 20 types take rows 0 to 19, which makes this the last of 21 rows.
constexpr int kAllFilesRow = 20;
constexpr unsigned kDefaultTypeSetting = 26;

/// The stations of the data as text: name, then every baseline's rover and vector.
QStringList DescribeStations(const KxGpsData& data)
{
    QStringList lines;
    // A station without baselines gives its name alone. Vectors are rounded to four decimals, so
    // 1.23456 counts as 1.2346 and smaller differences do not show.
    for (const KxGpsStation& s : data.GetStations()) {
        QString line = s.GetName().trimmed();
        for (const KxGpsTarget& t : s.GetTargets())
            line += QStringLiteral(" %1:%2/%3/%4")
                        .arg(t.name.trimmed())
                        .arg(t.d[0], 0, 'f', 4)
                        .arg(t.d[1], 0, 'f', 4)
                        .arg(t.d[2], 0, 'f', 4);
        lines.push_back(line);
    }
    return lines;
}

/// The 8-file as the GNSS data read it.
QStringList GoldenStations(const QString& path)
{
    KxGpsData data;
    // A recorder of its own keeps questions from this read out of the counts the tests make.
    KxRecordingFeedback feedback;
    // EXPECT instead of ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(data.ReadFile(path, feedback));
    return DescribeStations(data);
}

class KxGpsFileDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        // The current folder is a setting of the whole process, so it is set anew for every test.
        QDir::setCurrent(folders.work);
        SetUtmTestDatum(datum);
        // The project holds only a pointer to the datum, and it is set before the facade is built
        // on the project.
        project.datum = &datum;
        geo = std::make_unique<KxGeoUserFacade>(project);
    }
    QString Fixture(const char* fixture, const char* name)
    {
        const QString path = folders.work + QString::fromLatin1(name);
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("gpsformats/") + QString::fromLatin1(fixture)), path));
        return path;
    }
    /// The file dialog's script: the type row and the files chosen, then OK.
    void Choose(int row, const QStringList& names)
    {
        // Row and names are captured by value, because the handler runs in LoadGps, long after
        // Choose has returned.
        modal.onModal(KxFileDialog::kTemplateId, [row, names](kxw::test::UiProbe& d) {
            // The type is chosen before the names, as it is the filter for the file list.
            d.select(kTypeBox, row);
            auto* list = dynamic_cast<KxFileDlgList*>(d.dialog()->GetDlgItem(kFileList));
            ASSERT_NE(list, nullptr);
            list->SelectNames(names);
            d.click(IDOK);
        });
    }
    QStringList Loaded() const
    {
        const KxGpsData* data = geo->GetGpsData();
        // Without GNSS data the list is empty, the same as for data without stations.
        return data ? DescribeStations(*data) : QStringList();
    }

    KxDatum datum;
    KxGeoFacadeTestProject project;
    // Declared after the datum and the project it works on, so it is destroyed before them.
    std::unique_ptr<KxGeoUserFacade> geo;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};
} // namespace kxgpsfiledialogtest

using namespace kxgpsfiledialogtest;

TEST_F(KxGpsFileDialogTest, AChosenListingConvertsThroughItsOptionDialogIntoTheProjectsBaselines)
{
    Fixture("sercel.txt", "sercel.txt");
    QString caption;
    QStringList types;
    // Captions and types are copied to locals here and checked after LoadGps. Capturing by
    // reference works because the locals outlive that call.
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        caption = d.caption();
        types = d.comboItems(kTypeBox);
        d.select(kTypeBox, kSercelRow);
        auto* list = dynamic_cast<KxFileDlgList*>(d.dialog()->GetDlgItem(kFileList));
        ASSERT_NE(list, nullptr);
        list->SelectNames({QStringLiteral("sercel.txt")});
        d.click(IDOK);
    });
    QString optionCaption, proposed;
    // The second dialog of the same load: it opens for the listing that was chosen and proposes
    // the 8-file to be written.
    modal.onModal(KxGpsFormatDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        optionCaption = d.caption();
        proposed = d.text(KxGpsFormatDialog::kTarget);
        d.click(IDOK);
    });
    EXPECT_EQ(geo->LoadGps(feedback), 1);
    EXPECT_EQ(caption, QStringLiteral("GNSS-Basislinien laden"));
    ASSERT_EQ(types.size(), 21);
    EXPECT_EQ(types.first(), QStringLiteral("Standard (*.8)"));
    EXPECT_EQ(types[kSercelRow], QStringLiteral("Sercel (*.TXT)"));
    EXPECT_EQ(types.last(), QStringLiteral("Alle Dateien (*.*)"));
    EXPECT_EQ(optionCaption, QStringLiteral("Basislinien von Sercel"));
    // The proposed target keeps folder and base name of the listing and changes the extension,
    // from sercel.txt to sercel.8.
    EXPECT_EQ(proposed, folders.work + QStringLiteral("sercel.8"));
    const QStringList loaded = Loaded();
    EXPECT_EQ(loaded, GoldenStations(kxtest::DataPath(QStringLiteral("gpsformats/sercel.8"))));
    // Keeps the comparison above from passing on two empty lists.
    EXPECT_EQ(loaded.size(), 1);
    // The data carry the name of the converted 8-file, not that of the listing.
    EXPECT_EQ(geo->GetGpsData()->GetFileName(), folders.work + QStringLiteral("sercel.8"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxGpsFileDialogTest, AllFilesStandsForTheDefaultTypeOnlyWhenTheUserAgrees)
{
    // Type 5 is the first entry of KxGpsType, the 8-file, which is why the question names the
    // standard type.
    app.SetSetting(5, kDefaultTypeSetting);
    Fixture("sercel.8", "REF.8");
    // One script for the load that is declined and one for the load that is accepted.
    Choose(kAllFilesRow, {QStringLiteral("REF.8")});
    Choose(kAllFilesRow, {QStringLiteral("REF.8")});
    // The answers are used in order: -2 declines the first load, 1 agrees to the second.
    feedback.AnswerNext(-2);
    feedback.AnswerNext(1);
    EXPECT_EQ(geo->LoadGps(feedback), 0) << "declined";
    EXPECT_TRUE(Loaded().isEmpty());
    EXPECT_EQ(geo->LoadGps(feedback), 1) << "the 8-file is loaded as it is, without an option dialog";
    EXPECT_EQ(Loaded(), GoldenStations(kxtest::DataPath(QStringLiteral("gpsformats/sercel.8"))));
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Messages().first(),
              QStringLiteral("Der Dateityp 'Alle Dateien' wird als Standardtyp (Standard (8-Datei)) interpretiert. "
                             "Sind Sie damit einverstanden?"));
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("GpsFile"));
    EXPECT_EQ(feedback.Questions()[0].question.helpId, 6190u);
}

TEST_F(KxGpsFileDialogTest, OfSeveral8FilesOnlyTheFirstIsLoadedWhenTheUserAgrees)
{
    const QString first = Fixture("sercel.8", "a.8");
    // Comes from another receiver's fixture than a.8, so loading it instead, or in addition, would
    // show in the comparison.
    Fixture("ashtech.8", "b.8");
    Choose(kNativeRow, {QStringLiteral("a.8"), QStringLiteral("b.8")});
    Choose(kNativeRow, {QStringLiteral("a.8"), QStringLiteral("b.8")});
    feedback.AnswerNext(-2);
    feedback.AnswerNext(1);
    EXPECT_EQ(geo->LoadGps(feedback), 0) << "declined";
    EXPECT_TRUE(Loaded().isEmpty());
    EXPECT_EQ(geo->LoadGps(feedback), 1);
    EXPECT_EQ(Loaded(), GoldenStations(first)) << "the first file alone";
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 6357u);
    // The question names the file that would be loaded by its full path.
    EXPECT_TRUE(feedback.Messages().first().contains(first));
}

TEST_F(KxGpsFileDialogTest, ACancelledDialogLoadsNothing)
{
    Fixture("sercel.txt", "sercel.txt");
    // Used by the first load, which ends in the file dialog. The second load gets as far as the
    // option dialog and is cancelled there.
    modal.onModal(KxFileDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    modal.onModal(KxFileDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.select(kTypeBox, kSercelRow);
        dynamic_cast<KxFileDlgList*>(d.dialog()->GetDlgItem(kFileList))->SelectNames({QStringLiteral("sercel.txt")});
        d.click(IDOK);
    });
    modal.onModal(KxGpsFormatDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    EXPECT_EQ(geo->LoadGps(feedback), 0);
    EXPECT_EQ(geo->LoadGps(feedback), 0) << "the option dialog cancelled";
    EXPECT_TRUE(Loaded().isEmpty());
    // Only the listing was copied to the folder, so an 8-file here would mean that the cancelled
    // conversion had written one.
    EXPECT_FALSE(QFile::exists(folders.work + QStringLiteral("sercel.8")));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxGpsFileDialogTest, StationsHeldAreReplacedOnlyWhenTheUserSaysSo)
{
    const QString first = Fixture("sercel.8", "a.8");
    const QString second = Fixture("ashtech.8", "b.8");
    Choose(kNativeRow, {QStringLiteral("a.8")});
    Choose(kNativeRow, {QStringLiteral("b.8")});
    Choose(kNativeRow, {QStringLiteral("b.8")});
    // Nothing is held yet, so this load asks nothing: three loads leave two questions.
    ASSERT_EQ(geo->LoadGps(feedback), 1);
    feedback.AnswerNext(2); // the box closed
    EXPECT_EQ(geo->LoadGps(feedback), 0);
    // The refused load leaves the earlier stations as they were, although b.8 had already been
    // chosen.
    EXPECT_EQ(Loaded(), GoldenStations(first)) << "kept";
    feedback.AnswerNext(1); // "&Alle ersetzen"
    EXPECT_EQ(geo->LoadGps(feedback), 1);
    // The new stations take the place of the old ones and are not added to them.
    EXPECT_EQ(Loaded(), GoldenStations(second));
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[0].question.helpId, 21320u);
}
