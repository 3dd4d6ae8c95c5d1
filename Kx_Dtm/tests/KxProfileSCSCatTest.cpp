// The standard cross-section catalogue "SCSProf.DAT": reading the layout's cases from a fixture written by hand
// from the column table (tests/data/scscat/make-scscat-fixtures.py), the local file's language name, byte-exact
// point lines, the merge of the three scopes, writing back to the scope that holds a section, and a read-only
// global folder that refuses with a message and keeps the catalogue as it was.

#include "profile/KxProfileSCSCat.h"

#include "KxDtmRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "api/KxSCS.h"
#include "api/KxSCSP.h"
#include "app/KxCoreServices.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxObjectTypes.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <stdexcept>

namespace kxprofilescscattest
{
// A file that cannot be opened gives the text "<missing>" instead of empty bytes, so comparing it
// with expected content fails and the test output shows why.
QByteArray BytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Replaces the whole file and succeeds only when the write took the full length. The tests assert
// on the result, since their later checks depend on the files being in place.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray Fixture(const char* name)
{
    return BytesOf(kxtest::DataFolder() + QStringLiteral("/scscat/") + QString::fromLatin1(name));
}

/// A section file as the store writes it, with one line of one point per section name.
QByteArray SectionsFile(const QStringList& names, double elevation)
{
    QByteArray bytes("\xEF\xBB\xBF"); // the byte-order mark that the store writes
    for (const QString& name : names) {
        PTPROF point;
        // The offset is the same in each section; only the elevation passed in tells the files of
        // two scopes apart.
        point.offset = 1.0;
        point.elevation = elevation;
        // The key takes 14 columns, "HZ01" and ten blanks, before the line's name. The point line
        // comes from the catalogue's own formatter, so the bytes can be compared with a file on
        // disk.
        bytes += "[" + name.toUtf8() + "]\r\nHZ01          Achse\r\n" +
                 KxProfileSCSCat::FormatPointLine(point).toUtf8() + "\r\n";
    }
    return bytes;
}

// Builds a section in memory with one line of points, without going through a file. Each pair is
// offset and elevation; the station is 0 and the flags are 7, the same values that points read
// from a catalogue file carry. The line's name also becomes the axis name of its profile, as it
// does after reading.
std::unique_ptr<KxSCS> Section(const QString& name, const QString& key, const QString& line,
                               const std::vector<std::pair<double, double>>& points, const tag_OBJINFO& info)
{
    auto section = std::make_unique<KxSCS>();
    section->SetName(name);
    auto part = std::make_unique<KxSCSP>();
    part->SetName(line);
    part->SetKey(key);
    auto profile = std::make_unique<KxProfile>(line);
    for (const auto& [offset, elevation] : points)
        profile->AddPoint(QString(), offset, 0.0, elevation, &info, 7);
    // The points must be added before this move, because the local pointer is null afterwards.
    part->SetProfile(std::move(profile));
    section->AddProfile(std::move(part));
    return section;
}

// Each test gets three empty scope folders in a temporary directory and its own services, feedback
// recorder and object types. Catalogues hold addresses of these members, so they live inside the
// test bodies and are gone before the fixture is torn down.
class KxProfileSCSCatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterComputationResources();
        // The services installed before are kept so that TearDown can put them back.
        m_previous = KxCoreServices::Install(&m_services);
        // Has to run before the first Info call or catalogue, as both look up their object types
        // in this table.
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
        // A failed assertion in SetUp skips the test body, so no test runs against folders that do
        // not exist.
        ASSERT_TRUE(m_dir.isValid());
        // The folders stand for the scopes 1, 2 and 3 in this order.
        for (const char* folder : {"global", "regional", "project"})
            ASSERT_TRUE(QDir(m_dir.path()).mkpath(QString::fromLatin1(folder)));
    }
    // One test takes the write permission from the global folder and its file. It is given back
    // here, while the temporary directory still exists, because the directory could not remove its
    // content otherwise. For tests without a global file the second chmod simply fails, and its
    // result is not used.
    void TearDown() override
    {
        ::chmod(QFile::encodeName(Global("")).constData(), 0755);
        ::chmod(QFile::encodeName(Global("SCSProf.DAT")).constData(), 0644);
        // Must happen before the fixture's own services are destroyed with the other members, or
        // the installed pointer would be left dangling.
        KxCoreServices::Install(m_previous);
    }

    // With an empty name the three path helpers give the folder itself with a slash at the end,
    // which is the form handed to the catalogue.
    QString Global(const char* name) const { return m_dir.filePath(QStringLiteral("global/") + name); }
    QString Regional(const char* name) const { return m_dir.filePath(QStringLiteral("regional/") + name); }
    QString Project(const char* name) const { return m_dir.filePath(QStringLiteral("project/") + name); }
    // The constructor already looks at the folders and may rename the project file, so a test
    // writes its files before calling this. A second call reads the disk afresh, which is how a
    // test checks what was really stored.
    std::unique_ptr<KxProfileSCSCat> Open()
    {
        return std::make_unique<KxProfileSCSCat>(Global(""), Regional(""), Project(""), &m_feedback,
                                                 m_services.GetObjectTypes());
    }
    // The type pointer belongs to the fixture's table; the result must not be used after the
    // fixture is gone.
    tag_OBJINFO Info(const QString& code)
    {
        tag_OBJINFO info;
        info.pObjType = m_services.GetObjectTypes()->GetObjectType(code, 1, 0);
        return info;
    }

    KxWinApp m_app;
    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
    // Shared by the catalogues that a test opens, so the positions in its lists count over the
    // whole test and not per catalogue.
    KxRecordingFeedback m_feedback;
    QTemporaryDir m_dir;
};

TEST_F(KxProfileSCSCatTest, ReadsTheLayoutsCasesAndRenamesTheProjectFileToTheLanguageName)
{
    // The file lies in the project folder under its plain name, the one case in which opening the
    // catalogue renames it.
    ASSERT_TRUE(WriteBytes(Project("SCSProf.DAT"), Fixture("road.DAT")));
    auto catalogue = Open();

    EXPECT_FALSE(QFile::exists(Project("SCSProf.DAT")));
    EXPECT_EQ(BytesOf(Project("SCSProf.GER")), Fixture("road.DAT")) << "renamed, not rewritten";
    EXPECT_EQ(catalogue->GetFileName(3), Project("SCSProf.GER"));
    // "Nur Kopf" has no lines, "Punkt vor Linie" ends at its point line: both are dropped, and so is the line
    // after that point, which no section holds.
    EXPECT_EQ(catalogue->GetCount(0), 2);

    // The scope -1 asks for the active set of that name, whichever scope it comes from; a number
    // from 1 to 3 asks for that scope only.
    const KxSCS* road = KxProfileSCSCat::SectionOf(catalogue->GetDataSet(QStringLiteral("rq 10.5"), -1));
    ASSERT_NE(road, nullptr) << "names compare without case";
    // The spelling of the file is kept, although the search was made in lower case.
    EXPECT_EQ(road->GetName(), QStringLiteral("RQ 10.5"));
    ASSERT_EQ(road->GetProfileCount(), 2);
    const KxSCSP* lane = road->GetProfile(0);
    EXPECT_EQ(lane->GetName(), QStringLiteral("Fahrbahn"));
    EXPECT_EQ(lane->GetKey(), QStringLiteral("HZ01"));
    const KxProfile* points = lane->GetProfile();
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->GetAxisName(), QStringLiteral("Fahrbahn"));
    ASSERT_EQ(points->GetPointCount(), 2);
    const double offsets[] = {-3.25, 3.25};
    for (int k = 0; k < 2; ++k) {
        const PTPROF& point = points->GetPoint(k);
        // Point names are set to the right in 16 columns, here 15 blanks and one digit. The number
        // is the point's index within its line.
        EXPECT_EQ(point.name, QString(15, u' ') + QString::number(k));
        EXPECT_DOUBLE_EQ(point.offset, offsets[k]);
        EXPECT_DOUBLE_EQ(point.station, 0.0);
        EXPECT_DOUBLE_EQ(point.elevation, -0.08);
        EXPECT_EQ(point.flags, 7u);
        // The key of the line gives the type to its points; a point line carries none of its own.
        EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(point.objInfo), QStringLiteral("HZ01"));
    }
    // The lower-case "hz01" line is a point of "Planum" (offset and elevation read from blanks and text: 0), and
    // the point numbers of a line start again at 0.
    const KxProfile* formation = road->GetProfile(1)->GetProfile();
    EXPECT_EQ(road->GetProfile(1)->GetKey(), QStringLiteral("EP02"));
    // The lower-case line has to be counted here. If keys were compared without case, it would
    // open a new line and "Planum" would end early.
    ASSERT_EQ(formation->GetPointCount(), 3);
    EXPECT_DOUBLE_EQ(formation->GetPoint(1).offset, 0.0);
    EXPECT_DOUBLE_EQ(formation->GetPoint(1).elevation, 0.0);
    EXPECT_EQ(formation->GetPoint(2).name, QString(15, u' ') + u'2');
    EXPECT_DOUBLE_EQ(formation->GetPoint(2).elevation, -0.6);

    const KxSCS* open = KxProfileSCSCat::SectionOf(catalogue->GetDataSet(QStringLiteral("RQ 7.5 ohne Klammer"), 3));
    ASSERT_NE(open, nullptr) << "a section line without \"]\" is named by the rest of the line";
    ASSERT_EQ(open->GetProfileCount(), 1);
    EXPECT_EQ(open->GetProfile(0)->GetProfile()->GetPointCount(), 1);
    // Valid indices run from 0 to the count less one. With one line, index 1 is the first one out
    // of range, and it throws instead of returning null.
    EXPECT_THROW(open->GetProfile(1), std::invalid_argument);
}

TEST_F(KxProfileSCSCatTest, ThePointsTakeTheirTypesFromTheTableTheCatalogueIsHandedAndNoneWithoutOne)
{
    ASSERT_TRUE(WriteBytes(Global("SCSProf.DAT"), Fixture("road.DAT")));
    // These services are never installed. A type found in their table can therefore only come
    // through the constructor argument, not through the services installed by SetUp.
    KxCoreServices other;
    other.GetObjectTypes()->EditNewObjectTypes(0);
    KxProfileSCSCat typed(Global(""), Regional(""), Project(""), &m_feedback, other.GetObjectTypes());
    // Both catalogues read the same global file, which works because that file is not renamed on
    // opening.
    KxProfileSCSCat untyped(Global(""), Regional(""), Project(""), &m_feedback, nullptr);
    const KxSCS* road = KxProfileSCSCat::SectionOf(typed.GetDataSet(QStringLiteral("RQ 10.5"), 1));
    const KxSCS* bare = KxProfileSCSCat::SectionOf(untyped.GetDataSet(QStringLiteral("RQ 10.5"), 1));
    ASSERT_NE(road, nullptr);
    ASSERT_NE(bare, nullptr);
    const PTPROF& point = road->GetProfile(0)->GetProfile()->GetPoint(0);
    // Checked before the comparison below, which would also hold if both sides were null.
    ASSERT_NE(point.objInfo.pObjType, nullptr);
    // The same pointer is expected, not just an equal code, since the fixture's table has an HZ01
    // as well.
    EXPECT_EQ(point.objInfo.pObjType, other.GetObjectTypes()->GetObjectType(QStringLiteral("HZ01"), 0, 0));
    EXPECT_EQ(bare->GetProfile(0)->GetProfile()->GetPoint(0).objInfo.pObjType, nullptr);
    EXPECT_EQ(bare->GetProfile(0)->GetProfile()->GetPointCount(), 2) << "the points are read all the same";
}

TEST_F(KxProfileSCSCatTest, TheLanguageNamedFileWinsOverThePlainOneInTheProjectFolder)
{
    ASSERT_TRUE(WriteBytes(Project("SCSProf.DAT"), SectionsFile({"Alt"}, 1.0)));
    ASSERT_TRUE(WriteBytes(Project("SCSProf.GER"), SectionsFile({"Neu"}, 2.0)));
    auto catalogue = Open();
    EXPECT_EQ(catalogue->GetFileName(3), Project("SCSProf.GER"));
    EXPECT_NE(catalogue->GetDataSet(QStringLiteral("Neu"), 3), nullptr);
    // The search over the scopes finds nothing, so the plain file is ignored and not merged in
    // beside the language-named one.
    EXPECT_EQ(catalogue->GetDataSet(QStringLiteral("Alt"), -1), nullptr);
    EXPECT_EQ(BytesOf(Project("SCSProf.DAT")), SectionsFile({"Alt"}, 1.0)) << "left alone";
    // The global folder is empty in this test; the name is reported even without a file behind it.
    EXPECT_EQ(catalogue->GetFileName(1), Global("SCSProf.DAT")) << "the global file keeps its name";
}

TEST_F(KxProfileSCSCatTest, PointLinesAreWrittenInTheirColumnsAndReadBackEqual)
{
    auto catalogue = Open();
    // The value 1234567.5 is there to fill the elevation column with far more digits than its
    // neighbours, which shows whether the columns hold.
    auto dam = Section(QStringLiteral("Damm"), QStringLiteral("HZ01"), QStringLiteral("Krone"),
                       {{-3.25, -0.3}, {0.0, 1234567.5}, {3.25, 0.2}}, Info(QStringLiteral("HZ01")));
    auto sole = std::make_unique<KxSCSP>();
    sole->SetName(QStringLiteral("Sohle"));
    sole->SetKey(QStringLiteral("EP01"));
    // The profile has to be set first, because the point below is added through GetProfile.
    sole->SetProfile(std::make_unique<KxProfile>(QStringLiteral("Sohle")));
    const tag_OBJINFO elling = Info(QStringLiteral("EP01"));
    sole->GetProfile()->AddPoint(QString(), -2.0, 0.0, -1.5, &elling, 7);
    dam->AddProfile(std::move(sole));

    // No file exists in the project folder yet, so this store also creates it, under the language
    // name.
    ASSERT_EQ(catalogue->StoreSection(*dam, 3), 1);
    EXPECT_EQ(BytesOf(Project("SCSProf.GER")), Fixture("written.GER"));
    // A name that is new in its scope is stored without a question.
    EXPECT_TRUE(m_feedback.Questions().isEmpty());

    // A new catalogue is used so that the values come from the file and not from the memory of the
    // first one.
    auto reread = Open();
    const KxSCS* back = KxProfileSCSCat::SectionOf(reread->GetDataSet(QStringLiteral("Damm"), 3));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetProfileCount(), 2);
    EXPECT_DOUBLE_EQ(back->GetProfile(0)->GetProfile()->GetPoint(1).elevation, 1234567.5);
    EXPECT_DOUBLE_EQ(back->GetProfile(0)->GetProfile()->GetPoint(2).elevation, 0.2);
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(back->GetProfile(1)->GetProfile()->GetPoint(0).objInfo),
              QStringLiteral("EP01"));
}

TEST_F(KxProfileSCSCatTest, ThreeScopesMergeAndAWriteGoesBackToTheScopeHoldingTheSection)
{
    ASSERT_TRUE(WriteBytes(Global("SCSProf.DAT"), SectionsFile({"A", "B"}, 1.0)));
    ASSERT_TRUE(WriteBytes(Regional("SCSProf.DAT"), SectionsFile({"B"}, 2.0)));
    // Written under the language name from the start, so that its bytes can be compared under the
    // same path at the end.
    ASSERT_TRUE(WriteBytes(Project("SCSProf.GER"), SectionsFile({"C"}, 3.0)));
    auto catalogue = Open();

    // The first argument is 1 to begin the walk and 0 to go on with it; null ends it.
    QStringList visible;
    for (KxDataSet* set = catalogue->GetNextDataSet(1, -1); set; set = catalogue->GetNextDataSet(0, -1))
        visible << set->GetName() + u'@' + QString::number(set->GetScope());
    // B is in two files but appears once, from the regional scope, which goes before the global
    // one.
    EXPECT_EQ(visible, (QStringList{"A@1", "B@2", "C@3"}));
    // Each scope n sets the bit 1 << n: global gives 2 and regional gives 4, together 6.
    EXPECT_EQ(catalogue->GetScopesOfKey(QStringLiteral("b")), 2 | 4);

    // The global B becomes the active one; changing it rewrites the global file only.
    ASSERT_EQ(catalogue->Activate(QStringLiteral("B"), 1), 1);
    EXPECT_EQ(catalogue->GetDataSet(QStringLiteral("B"), -1)->GetScope(), 1);
    // The change is made on a copy, so the catalogue keeps its own section until the store has
    // been confirmed.
    auto changed = catalogue->CopySection(catalogue->GetDataSet(QStringLiteral("B"), -1));
    changed->GetProfile(0)->SetName(QStringLiteral("Neue Achse"));
    // The answer is queued before the store, because the question is asked and answered inside
    // that call.
    m_feedback.AnswerNext(1);
    ASSERT_EQ(catalogue->StoreSection(*changed, 1), 1) << "answered \"Ja\" to the replacement";
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_TRUE(m_feedback.Messages().at(0).contains(QStringLiteral("Den Regelquerschnitt B gibt es")));
    EXPECT_TRUE(BytesOf(Global("SCSProf.DAT")).contains("HZ01          Neue Achse"));
    // The regional B has the same name but must stay byte for byte as it was, although it was the
    // active one at first.
    EXPECT_EQ(BytesOf(Regional("SCSProf.DAT")), SectionsFile({"B"}, 2.0));
    EXPECT_EQ(BytesOf(Project("SCSProf.GER")), SectionsFile({"C"}, 3.0));
}

TEST_F(KxProfileSCSCatTest, AReplacementDeclinedChangesNothing)
{
    ASSERT_TRUE(WriteBytes(Project("SCSProf.GER"), SectionsFile({"C"}, 3.0)));
    auto catalogue = Open();
    // The name "c" differs from the stored "C" only in case and still counts as the same section,
    // which is what brings up the question.
    auto other = Section(QStringLiteral("c"), QStringLiteral("HZ02"), QStringLiteral("Anders"), {{0.0, 9.0}},
                         Info(QStringLiteral("HZ02")));
    m_feedback.AnswerNext(-2);
    EXPECT_EQ(catalogue->StoreSection(*other, 3), 0);
    // The key would be HZ02 if the section in memory had been exchanged before the answer was
    // known.
    EXPECT_EQ(KxProfileSCSCat::SectionOf(catalogue->GetDataSet(QStringLiteral("C"), 3))->GetProfile(0)->GetKey(),
              QStringLiteral("HZ01"));
    EXPECT_EQ(BytesOf(Project("SCSProf.GER")), SectionsFile({"C"}, 3.0));
}

TEST_F(KxProfileSCSCatTest, AReadOnlyGlobalFolderRefusesWithAMessageAndKeepsTheCatalogue)
{
    ASSERT_TRUE(WriteBytes(Global("SCSProf.DAT"), SectionsFile({"A"}, 1.0)));
    // The file read-only too, so that the refusal shows also where the user may write into any folder.
    ASSERT_EQ(::chmod(QFile::encodeName(Global("SCSProf.DAT")).constData(), 0444), 0);
    // Reading and entering the folder stay possible, so the catalogue still loads; only creating
    // or replacing files in it is barred. The file has to be written before this line.
    ASSERT_EQ(::chmod(QFile::encodeName(Global("")).constData(), 0555), 0);
    auto catalogue = Open();
    EXPECT_EQ(catalogue->CanReadFromScope(1), 1);
    EXPECT_EQ(catalogue->CanWriteToScope(1), 0);

    auto section = Section(QStringLiteral("Neu"), QStringLiteral("HZ01"), QStringLiteral("Achse"), {{0.0, 1.0}},
                           Info(QStringLiteral("HZ01")));
    EXPECT_EQ(catalogue->StoreSection(*section, 1), 0);
    // The refusal arrives as a question of the feedback, so it is found in the same list as the
    // replacement questions.
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions().at(0).question.module, QStringLiteral("ProfCat"));
    EXPECT_EQ(m_feedback.Messages().at(0),
              QString::fromUtf8("Der Regelquerschnitt Neu kann nicht gespeichert werden: die Datei %1 ist "
                                "schreibgeschützt.\n\nBitte wählen Sie einen anderen Speicherort.")
                  .arg(Global("SCSProf.DAT")));
    // The new section must not stay in memory either, or the catalogue would show a section that
    // no file holds.
    EXPECT_EQ(catalogue->GetDataSet(QStringLiteral("Neu"), -1), nullptr);
    EXPECT_EQ(BytesOf(Global("SCSProf.DAT")), SectionsFile({"A"}, 1.0));

    // The same section goes into the local scope.
    EXPECT_EQ(catalogue->StoreSection(*section, 3), 1);
    EXPECT_NE(catalogue->GetDataSet(QStringLiteral("Neu"), 3), nullptr);
}

TEST_F(KxProfileSCSCatTest, AFailedWriteLeavesTheCatalogueAsItWas)
{
    // Opened while the folder still exists, so that only the later write can fail.
    auto catalogue = Open();
    // The project folder is gone: its file cannot be written.
    ASSERT_TRUE(QDir(Project("")).removeRecursively());
    auto section = Section(QStringLiteral("Neu"), QStringLiteral("HZ01"), QStringLiteral("Achse"), {{0.0, 1.0}},
                           Info(QStringLiteral("HZ01")));
    EXPECT_EQ(catalogue->StoreSection(*section, 3), 0);
    EXPECT_EQ(catalogue->GetDataSet(QStringLiteral("Neu"), 3), nullptr);
    // A set flag would mean that the failed section is still waiting to be written.
    EXPECT_EQ(catalogue->GetModified(), 0);
    EXPECT_FALSE(m_feedback.Messages().isEmpty()) << "the store says that the file cannot be written";
}

TEST_F(KxProfileSCSCatTest, CopiesCompareEqualAndEveryFieldCounts)
{
    auto base = Section(QStringLiteral("RQ"), QStringLiteral("HZ01"), QStringLiteral("Fahrbahn"),
                        {{-1.0, 0.5}, {1.0, 0.5}}, Info(QStringLiteral("HZ01")));
    KxProfileSCSCat catalogue(Global(""), Regional(""), Project(""), &m_feedback, m_services.GetObjectTypes());
    // CopyData hands over a new object that the caller has to delete; the smart pointer takes it
    // at once.
    std::unique_ptr<KxSCS> copy(static_cast<KxSCS*>(catalogue.CopyData(base.get())));
    ASSERT_NE(copy, nullptr);
    // The result is 0 for equal and 1 for different data, not a truth value for equality.
    EXPECT_EQ(catalogue.CompareData(base.get(), copy.get()), 0);
    // Without separate profiles, the changes made to copies below would also change the base and
    // the comparison would find no difference.
    EXPECT_NE(copy->GetProfile(0)->GetProfile(), base->GetProfile(0)->GetProfile()) << "a deep copy";

    // Each entry changes one thing. The first two differ only in case: a search by name ignores
    // it, but the comparison of content counts it. The last one adds an empty line.
    const std::function<void(KxSCS&)> changes[] = {
        [](KxSCS& s) { s.SetName(QStringLiteral("rq")); },
        [](KxSCS& s) { s.GetProfile(0)->SetName(QStringLiteral("fahrbahn")); },
        [](KxSCS& s) { s.GetProfile(0)->SetKey(QStringLiteral("HZ02")); },
        [](KxSCS& s) { s.GetProfile(0)->GetProfile()->RemovePoint(1); },
        [](KxSCS& s) { s.AddProfile(std::make_unique<KxSCSP>()); },
    };
    // Every round starts from a new copy of the base, so a difference can only come from the one
    // change under test.
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        std::unique_ptr<KxSCS> changed = base->Copy();
        changes[i](*changed);
        EXPECT_EQ(catalogue.CompareData(base.get(), changed.get()), 1) << "change " << i;
    }
}
} // namespace kxprofilescscattest

namespace kxprofilescscattest
{
TEST_F(KxProfileSCSCatTest, AnAddedSectionGoesActiveIntoTheLocalScopeAndASecondOfItsNameIsRefused)
{
    ASSERT_TRUE(WriteBytes(Regional("SCSProf.DAT"), SectionsFile({"RQ"}, 2.0)));
    auto catalogue = Open();
    // The regional scope already has this name, which is no obstacle: only a section of the same
    // name in the local scope stands in the way.
    ASSERT_EQ(catalogue->AddSection(Section(QStringLiteral("rq"), QStringLiteral("HZ01"), QStringLiteral("Neu"),
                                            {{0.0, 1.0}}, Info(QStringLiteral("HZ01")))),
              1);
    const KxDataSet* active = catalogue->GetDataSet(QStringLiteral("RQ"), -1);
    ASSERT_NE(active, nullptr);
    // The new section hides the regional one of the same name without an Activate call.
    EXPECT_EQ(active->GetScope(), 3);
    EXPECT_EQ(KxProfileSCSCat::SectionOf(active)->GetProfile(0)->GetName(), QStringLiteral("Neu"));
    // Unlike StoreSection, this call does not replace a section of the same name; it returns 0.
    EXPECT_EQ(catalogue->AddSection(Section(QStringLiteral("RQ"), QStringLiteral("HZ02"), QStringLiteral("Zweite"),
                                            {{0.0, 1.0}}, Info(QStringLiteral("HZ02")))),
              0);
    EXPECT_EQ(KxProfileSCSCat::SectionOf(catalogue->GetDataSet(QStringLiteral("RQ"), 3))->GetProfile(0)->GetName(),
              QStringLiteral("Neu"));
}
} // namespace kxprofilescscattest
