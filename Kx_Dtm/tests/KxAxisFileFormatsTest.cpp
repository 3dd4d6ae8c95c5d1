// The program's alignment formats behind the collection's load and save commands: the native file through the
// collection, the warnings before a save into a format that cannot hold every element, the file name rules of Leica
// GSI and ProVI, the refusals (load-only formats, equal names, formats this program lacks) that leave every file and
// the project as they were, several files of a single-file format, writers that replace the old file only through a
// rename, the names gathered from a native file, and the readers' findings going into the reports the formats are
// handed.

#include "axis/formats/KxAxisFileFormats.h"

#include "KxDtmRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/formats/KxAxisNovapointFile.h"
#include "axis/formats/KxAxisRebFile.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <sys/stat.h>

namespace kxaxisfileformatstest
{
/// The program's formats with the dialogs answered from the script; installed while it lives.
class ScriptedFormats : public KxAxisFileFormats
{
public:
    // Construction and destruction switch one shared pointer in KxAxesFacade. The destructor sets
    // it to null and does not bring back an earlier one, so two of these must not overlap: the end
    // of the inner one would leave the outer one uninstalled. Loads and saves of a KxAxesFacade
    // have to run while the object lives.
    ScriptedFormats() { KxAxesFacade::SetFormats(this); }
    ~ScriptedFormats() override { KxAxesFacade::SetFormats(nullptr); }

    // Returning true stands for a confirmed dialog. The choice is whatever the test put into load
    // beforehand, so a test must fill that member before each Load.
    bool ChooseLoadFiles(const QString&, KxAxisLoadChoice& choice) override
    {
        choice = load;
        return true;
    }
    // Answers the load options of data type 040 with three zeros; rebOptions plays no part in this
    // one.
    bool AskReb040Options(int options[3]) override
    {
        for (int k = 0; k < 3; ++k)
            options[k] = 0;
        return true;
    }
    // Hands over the path and format from save unchecked, so a refusal seen in a test comes from
    // the code behind the dialog and not from here.
    bool ChooseSaveFile(const KxAxisSaveRequest&, KxAxisSaveChoice& choice) override
    {
        choice = save;
        return true;
    }
    long long ChooseOneAxis(const QStringList&) override { return 0; }
    // Notes the call before it answers, so a cancelled dialog counts as well. rebDialogs adds up
    // over the life of the object, while rebFormat and rebAxes keep the last call's values. The
    // options are filled in even when the answer is false.
    bool AskRebSaveOptions(int format, const std::vector<const KxAxis*>& axes, int options[3]) override
    {
        ++rebDialogs;
        rebFormat = format;
        rebAxes = static_cast<int>(axes.size());
        for (int k = 0; k < 3; ++k)
            options[k] = rebOptions[k];
        return rebConfirmed;
    }
    // Keeps what it was asked, so that a test can prove that the names and the help id arrived
    // unchanged.
    long long AskAxisName(const QStringList& names, unsigned helpId) override
    {
        askedNames = names;
        askedHelp = helpId;
        return nameChoice;
    }

    KxAxisLoadChoice load;
    KxAxisSaveChoice save;
    // Answers the save dialog, and some tests also pass this array straight to ReadFile as its
    // options.
    int rebOptions[3] = {1, 0, 0};
    bool rebConfirmed = true;
    // The default -1 equals the result SelectAxisName gives with no formats installed, so a test
    // that wants to see the dialog's answer has to set another value.
    long long nameChoice = -1;

    int rebDialogs = 0;
    int rebFormat = 0;
    int rebAxes = 0;
    QStringList askedNames;
    unsigned askedHelp = 0;
};

/// A straight alignment of the name, 100 m to the north from (x, 0), stationed from the start.
std::unique_ptr<KxAxis> Straight(const QString& name, double x, double start = 0.0)
{
    // Two points make one straight of 100 m, so with start 1000 the stationing runs from 1000 to
    // 1100.
    return std::make_unique<KxAxis>(name, std::vector<KxPoint>{KxPoint(x, 0.0), KxPoint(x, 100.0)}, start);
}

/// What makes an alignment lossy for some formats.
enum class Loss
{
    // The control case: the second element joins the first without any loss, so a format must
    // accept it without a warning.
    None,
    Special,
    Jump,
    Gap
};

/// An alignment of a straight (0 to 100) followed by a second element that brings the loss: an S-shaped transition
/// (type 2), a clothoid that starts at another curvature than the straight ends with, or a straight that starts 10 m
/// further on in stationing.
std::unique_ptr<KxAxis> Lossy(const QString& name, Loss loss)
{
    // The EXPECT checks in here report a refused element but still return the alignment, so one
    // failing element shows up as a failure in the calling test.
    auto axis = std::make_unique<KxAxis>(name);
    // Arguments as used here: the start point, the direction, the start and end station, the start
    // and end curvature, then the element type. This straight ends at (0, 100), station 100, with
    // curvature 0, and the second element is measured against these values.
    EXPECT_TRUE(axis->AddHzElement(0.0, 0.0, 0.0, 0.0, 100.0, 0.0, 0.0, 1));
    switch (loss) {
    case Loss::None:
        // Starts at station 100 with curvature 0, exactly where the straight ended, and bends up
        // to 0.01.
        EXPECT_TRUE(axis->AddHzElement(0.0, 100.0, 0.0, 100.0, 150.0, 0.0, 0.01, 1));
        break;
    case Loss::Special:
        // Same numbers as the lossless case; the type 2 alone makes the difference, so no other
        // warning can come from this alignment.
        EXPECT_TRUE(axis->AddHzElement(0.0, 100.0, 0.0, 100.0, 150.0, 0.0, 0.01, 2));
        break;
    case Loss::Jump:
        // Station and type fit, but the curvature leaps from 0 to 0.005 at the joint.
        EXPECT_TRUE(axis->AddHzElement(0.0, 100.0, 0.0, 100.0, 150.0, 0.005, 0.01, 1));
        break;
    case Loss::Gap:
        // The start point is still (0, 100), so the line itself has no hole; the stationing alone
        // leaps from 100 to 110. Both curvatures are 0, which keeps the radius warning out of it.
        EXPECT_TRUE(axis->AddHzElement(0.0, 100.0, 0.0, 110.0, 150.0, 0.0, 0.0, 1));
        break;
    }
    return axis;
}

/// A core setting set for the test and given back its value at the end.
class KeptSetting
{
public:
    // The old value is read in the initializer list, before the body overwrites it. Swapping the
    // two would keep the new value and leak it into later tests.
    KeptSetting(unsigned index, int value) : m_index(index), m_kept(KxCoreServices::Get().GetSetting(index))
    {
        KxCoreServices::Get().SetSetting(value, index);
    }
    // Runs also when a failed ASSERT leaves the test early, so the setting does not stay changed.
    // SetSetting takes the value first and the index second.
    ~KeptSetting() { KxCoreServices::Get().SetSetting(m_kept, m_index); }

private:
    unsigned m_index;
    int m_kept;
};

// A file that cannot be opened and an empty file both give an empty array. Where that matters, a
// test has to check for content before comparing two results.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves this helper but not the
// calling test. The file is closed when the QFile goes out of scope, so the bytes are on hand for
// the code under test as soon as the call returns.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The text ids in the order the questions were asked. Comparing the whole list proves the right
// message and also that no further one came.
std::vector<unsigned> QuestionIds(const KxRecordingFeedback& feedback)
{
    std::vector<unsigned> ids;
    for (const auto& asked : feedback.Questions())
        ids.push_back(asked.question.textId);
    return ids;
}

// GoogleTest builds a new fixture for each test, so each gets its own empty folder, which is
// removed with it.
class KxAxisFileFormatsTest : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite.
    static void SetUpTestSuite() { KxDtmRegisterComputationResources(); }

    QString Path(const char* name) const { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
};

TEST_F(KxAxisFileFormatsTest, TheNativeFileGoesThroughTheCollectionAndComesBackAsSaved)
{
    // Without the comment header, whose time of saving would differ between the two files.
    const KeptSetting header(27, 0);
    ScriptedFormats formats;
    KxAxesFacade axes(nullptr);
    axes.AddAxis(Lossy(QStringLiteral("Achse 1"), Loss::None), 0);
    axes.AddAxis(Straight(QStringLiteral("Gleis 2"), 50.0, 1000.0), 0);
    const QString path = Path("achsen.a");
    formats.save = {path, KxAxisFormats::kNative, false};
    KxRecordingFeedback feedback;
    // The result 1 means that the save went through, not how many alignments it wrote: there are
    // two here.
    ASSERT_EQ(axes.Save(feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "the native file holds every element";
    const QByteArray saved = Bytes(path);
    ASSERT_FALSE(saved.isEmpty());

    KxAxesFacade loaded(nullptr);
    formats.load = {QStringList{path}, KxAxisFormats::kNative};
    ASSERT_EQ(loaded.Load(feedback), 1);
    ASSERT_EQ(loaded.GetCount(), 2);
    // Compared with tolerances because the native file is text with a fixed number of decimals, so
    // the values need not return bit for bit.
    for (std::int64_t i = 0; i < 2; ++i)
        EXPECT_TRUE(loaded.GetAxis(i)->IsEqual(*axes.GetAxis(i), 1, 1e-4, 1e-6, 1e-8)) << i;

    // The formats' own entry writes the same file as the collection.
    const QString again = Path("again.a");
    // These pointers still belong to loaded, which must outlive the WriteFile call.
    const std::vector<const KxAxis*> both{loaded.GetAxis(std::int64_t{0}), loaded.GetAxis(std::int64_t{1})};
    EXPECT_EQ(formats.WriteFile(again, KxAxisFormats::kNative, both, feedback), 1);
    // The second file is written from the loaded alignments and not from the first ones. Equal
    // bytes therefore show that reading lost nothing that the writer puts out.
    EXPECT_EQ(Bytes(again), saved);
    std::vector<std::unique_ptr<KxAxis>> read;
    // Returns 1 for success; the number of alignments is the size of the list.
    EXPECT_EQ(formats.ReadFile(again, KxAxisFormats::kNative, formats.rebOptions, feedback, read), 1);
    EXPECT_EQ(read.size(), 2u);
}

TEST_F(KxAxisFileFormatsTest, SaveWarningsNameWhatTheFormatCannotHold)
{
    // Each reason counts 1 alignment because each loss occurs in exactly one of the four
    // alignments below.
    const QString special = QStringLiteral("Keine speziellen Übergangsbögen speicherbar (bei 1 Achsen)");
    const QString jumps =
        QStringLiteral("Radiensprünge am Anfang oder Ende von Übergangsbögen nicht speicherbar (bei 1 Achsen)");
    const QString gaps = QStringLiteral("Stationssprünge nicht speicherbar (bei 1 Achsen)");
    const QString reb040 =
        QStringLiteral("Die Achsen können nicht korrekt auf Datenart 040 gespeichert werden. Grund:");
    const QString gedo = QStringLiteral("Die Achse kann nicht korrekt im GEDO-Format gespeichert werden. Grund:");
    const QString geodimeter =
        QStringLiteral("Die Achse kann nicht korrekt im Geodimeter-Format gespeichert werden. Grund:");
    const QString gsi = QStringLiteral("Die Achse kann nicht korrekt im Leica GSI-Format gespeichert werden. Grund:");
    const QString dc = QStringLiteral("Die Achse kann nicht korrekt im Trimble-DC-Format gespeichert werden. Grund:");
    const QString twice = QStringLiteral("\n\n");
    struct Case
    {
        int format;
        bool withGradient;
        QString expected;
    };
    // A warning is the format's heading followed by the reasons, parted by empty lines, in the
    // order special, jumps, gaps, gradient. The formats differ in what they mind: 2002 and 2003
    // name all three losses, 2004 just the gap, 2008, 2009 and 2015 leave out the jump, and 2000
    // and 2007 give an empty text for the same four alignments.
    const Case cases[] = {
        {2002, false, reb040 + twice + special + twice + jumps + twice + gaps},
        {2003, false,
         QStringLiteral("Die Achsen können nicht korrekt auf Datenart 050 gespeichert werden. Grund:") + twice +
             special + twice + jumps + twice + gaps},
        {2004, false, gedo + twice + gaps},
        {2005, true,
         geodimeter + twice + special + twice + gaps + twice + QStringLiteral("Gradiente nicht speicherbar")},
        {2008, false, gsi + twice + special + twice + gaps},
        {2009, false, gsi + twice + special + twice + gaps},
        {2015, false, dc + twice + special + twice + gaps},
        {2000, false, QString()},
        {2007, false, QString()},
    };
    auto plain = Lossy(QStringLiteral("A"), Loss::None);
    auto specialAxis = Lossy(QStringLiteral("B"), Loss::Special);
    auto jumpAxis = Lossy(QStringLiteral("C"), Loss::Jump);
    auto gapAxis = Lossy(QStringLiteral("D"), Loss::Gap);
    const std::vector<const KxAxis*> all{plain.get(), specialAxis.get(), jumpAxis.get(), gapAxis.get()};
    for (const Case& c : cases) {
        // The gradient stays on plain after this row. The rows from 2008 on therefore run with it
        // and must not mention it, and the last check of the test needs it to be there. Moving the
        // 2005 row changes what the other rows prove.
        if (c.withGradient) {
            ASSERT_TRUE(plain->AddVtElement(100.0, 101.0, 0.0, 150.0, 0.0, 0.0));
        }
        EXPECT_EQ(KxAxisFileFormats::SaveWarning(c.format, all), c.expected) << c.format;
    }
    EXPECT_TRUE(KxAxisFileFormats::SaveWarning(2002, {plain.get()}).isEmpty()) << "nothing is lost";
    EXPECT_TRUE(KxAxisFileFormats::SaveWarning(2005, {plain.get()}).isEmpty())
        << "the gradient is named only beside a loss";
}

TEST_F(KxAxisFileFormatsTest, AWarnedSaveThatIsCancelledLeavesTheOldFile)
{
    ScriptedFormats formats;
    const QString path = Path("achsen.d40");
    WriteBytes(path, "alt\r\n");
    auto gap = Lossy(QStringLiteral("Achse 7"), Loss::Gap);
    KxRecordingFeedback feedback;
    // The answer for the next question; -2 counts as cancel here and 1, further down, as going on.
    feedback.AnswerNext(-2);
    EXPECT_EQ(formats.WriteFile(path, KxAxisRebFile::kCode040, {gap.get()}, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    // The formatted question carries its button labels at the end, each after a bar, which is how
    // the test sees that cancelling was offered.
    const QString asked = feedback.Questions().front().question.Formatted();
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Die Achsen können nicht korrekt auf Datenart 040")));
    EXPECT_TRUE(asked.endsWith(QStringLiteral("|&Weiter|&Abbrechen"))) << asked.toStdString();
    EXPECT_EQ(formats.rebDialogs, 0) << "the options are asked after the warning";
    EXPECT_EQ(Bytes(path), QByteArray("alt\r\n"));

    // Going on asks the output options, whose cancel leaves the file as well.
    formats.rebConfirmed = false;
    // A recorder of its own, so the scripted answer meets the second warning and not a leftover of
    // the first run.
    KxRecordingFeedback onward;
    onward.AnswerNext(1);
    EXPECT_EQ(formats.WriteFile(path, KxAxisRebFile::kCode040, {gap.get()}, onward), 0);
    EXPECT_EQ(formats.rebDialogs, 1);
    EXPECT_EQ(formats.rebFormat, KxAxisRebFile::kCode040);
    EXPECT_EQ(Bytes(path), QByteArray("alt\r\n"));
}

TEST_F(KxAxisFileFormatsTest, EveryWriterReplacesTheOldFileThroughARename)
{
    ScriptedFormats formats;
    const KeptSetting header(27, 0);
    auto axis = Lossy(QStringLiteral("Achse 1"), Loss::None);
    // The GSI name already begins with ALN. With another name the writer would go to a new file,
    // ask a question and leave the prepared one alone, and the checks below would fail.
    const struct
    {
        int format;
        const char* name;
    } cases[] = {
        {KxAxisFormats::kNative, "achsen.a"},
        {2002, "achsen.d40"},
        {2003, "achsen.d50"},
        {2007, "achsen.xml"},
        {2009, "ALNachse.gsi"},
        {2015, "achsen.dc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // A folder for each case, so the listing at the end can demand exactly one file.
        const QTemporaryDir own;
        const QString name = QString::fromLatin1(c.name);
        const QString path = QDir(own.path()).filePath(name);
        WriteBytes(path, "alt\r\n");
        // The keyword struct is needed, since the function stat hides the type of the same name.
        struct stat before
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
        KxRecordingFeedback feedback;
        // The alignment has no loss, so the save must pass without a warning, which the empty
        // question list confirms.
        EXPECT_EQ(formats.WriteFile(path, c.format, {axis.get()}, feedback), 1);
        EXPECT_TRUE(feedback.Questions().isEmpty());
        struct stat after
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
        // Writing into the old file would keep its inode number. With a rename the old file still
        // exists while the new one is written, so the two cannot share a number.
        EXPECT_NE(after.st_ino, before.st_ino) << "a new file took the old one's place";
        EXPECT_NE(Bytes(path), QByteArray("alt\r\n"));
        // Hidden files are listed too, because a leftover whose name begins with a dot would
        // otherwise go unseen.
        EXPECT_EQ(QDir(own.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name})
            << "no temporary file is left beside the target";
    }
}

TEST_F(KxAxisFileFormatsTest, ALeicaSaveUnderAnotherNameTellsTheNewNameAndLeavesTheChosenFile)
{
    ScriptedFormats formats;
    auto axis = Lossy(QStringLiteral("Achse 1"), Loss::None);
    const QString chosen = Path("strasse.gsi");
    WriteBytes(chosen, "alt\r\n");
    KxRecordingFeedback feedback;
    EXPECT_EQ(formats.WriteFile(chosen, 2009, {axis.get()}, feedback), 1);
    ASSERT_EQ(QuestionIds(feedback), std::vector<unsigned>{18420u});
    // The message has to end with the full path actually written, followed by a full stop.
    EXPECT_TRUE(feedback.Questions().front().question.Message().endsWith(Path("ALNstrasse.gsi") + u'.'));
    EXPECT_FALSE(Bytes(Path("ALNstrasse.gsi")).isEmpty());
    // The file picked in the dialog keeps its old content although the save reports success,
    // because the output went to the ruled name.
    EXPECT_EQ(Bytes(chosen), QByteArray("alt\r\n"));
}

TEST_F(KxAxisFileFormatsTest, LeicaAndProviFileNamesBeginWithTheirLetters)
{
    // RuledPath works on the text of the path, so these files need not exist. The letters go
    // before the file name and not before the folder, and a name that begins with them in either
    // case stays: aln_nord.gsi is kept, while B0001.001 becomes AB0001.001. Format 2002 has no
    // such rule.
    const struct
    {
        int format;
        const char* path;
        const char* ruled;
    } cases[] = {
        {2008, "/daten/strasse.gsi", "/daten/ALNstrasse.gsi"}, {2009, "/daten/strasse.gsi", "/daten/ALNstrasse.gsi"},
        {2008, "/daten/aln_nord.gsi", "/daten/aln_nord.gsi"},  {2009, "strasse.gsi", "ALNstrasse.gsi"},
        {2011, "/daten/B0001.001", "/daten/AB0001.001"},       {2011, "/daten/a0001.001", "/daten/a0001.001"},
        {2002, "/daten/strasse.d40", "/daten/strasse.d40"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxAxisFileFormats::RuledPath(c.format, QString::fromLatin1(c.path)), QString::fromLatin1(c.ruled))
            << c.format << " " << c.path;
}

TEST_F(KxAxisFileFormatsTest, RefusedSavesLeaveTheProjectAndEveryFileUnchanged)
{
    KxTestProject project;
    ScriptedFormats formats;
    KxAxesFacade axes(project.get());
    axes.AddAxis(Straight(QStringLiteral("Achse 1"), 0.0), 0);
    // The same name as the first alignment on purpose, at another place, so the two differ in
    // geometry alone.
    axes.AddAxis(Straight(QStringLiteral("Achse 1"), 50.0), 0);
    const QString path = Path("achsen.xtr");
    WriteBytes(path, "alt\r\n");
    struct Case
    {
        int format;
        unsigned message;
    };
    // Toporail 3 can only be read; the native file cannot keep two alignments of one name apart.
    const Case cases[] = {{2014, 18415}, {KxAxisFormats::kNative, 18410}, {2002, 18410}};
    // In the 2014 row the equal names are present as well, yet 18415 is the single message: a
    // format that cannot be written is refused before the names are looked at.
    for (const Case& c : cases) {
        formats.save = {path, c.format, false};
        KxRecordingFeedback feedback;
        EXPECT_EQ(axes.Save(feedback), 0) << c.format;
        EXPECT_EQ(QuestionIds(feedback), std::vector<unsigned>{c.message}) << c.format;
        EXPECT_EQ(Bytes(path), QByteArray("alt\r\n")) << c.format;
        EXPECT_EQ(axes.GetCount(), 2);
        EXPECT_EQ(axes.GetModified(), 0) << c.format;
    }
    // The three refused saves share one folder, so this listing covers them together.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("achsen.xtr")})
        << "no other file was made";
    KxRecordingFeedback direct;
    // One alignment has no name clash, so this shows that WriteFile refuses the format itself and
    // does not rely on the collection's check.
    EXPECT_EQ(formats.WriteFile(path, 2014, {axes.GetAxis(std::int64_t{0})}, direct), 0);
    EXPECT_EQ(QuestionIds(direct), std::vector<unsigned>{18415u});
    EXPECT_EQ(Bytes(path), QByteArray("alt\r\n"));
}

TEST_F(KxAxisFileFormatsTest, FormatsThisProgramLacksSayThatTheyAreNotAvailable)
{
    ScriptedFormats formats;
    const QString path = Path("achsen.are");
    WriteBytes(path, "alt\r\n");
    auto axis = Straight(QStringLiteral("Achse 1"), 0.0);
    KxRecordingFeedback feedback;
    // Writing and reading share one recorder, hence the two questions expected below, both with
    // the same text.
    EXPECT_EQ(formats.WriteFile(path, 2099, {axis.get()}, feedback), 0);
    std::vector<std::unique_ptr<KxAxis>> read;
    EXPECT_EQ(formats.ReadFile(path, 2099, formats.rebOptions, feedback, read), 0);
    EXPECT_TRUE(read.empty());
    ASSERT_EQ(feedback.Questions().size(), 2);
    for (const auto& asked : feedback.Questions())
        EXPECT_EQ(asked.question.Message(),
                  QStringLiteral("Das Achsformat 2099 ist in dieser Programmversion nicht verfügbar."));
    EXPECT_EQ(Bytes(path), QByteArray("alt\r\n"));
    KxRecordingFeedback none;
    // An empty list counts as done even for an unknown format, and no message appears.
    EXPECT_EQ(formats.WriteFile(path, 2099, {}, none), 1) << "nothing to save";
    EXPECT_TRUE(none.Questions().isEmpty());
}

TEST_F(KxAxisFileFormatsTest, SeveralFilesOfASingleFileFormatLoadOnlyTheFirst)
{
    KxTestProject project;
    ScriptedFormats formats;
    auto first = Lossy(QStringLiteral("Erste"), Loss::None);
    auto second = Lossy(QStringLiteral("Zweite"), Loss::None);
    // Kept apart from the recorder of the load, so that nothing asked while writing could get into
    // the ids checked later.
    KxRecordingFeedback written;
    // Names beginning with ALN are written as given, so the load below finds the files under the
    // same paths.
    ASSERT_EQ(formats.WriteFile(Path("ALNa.gsi"), 2009, {first.get()}, written), 1);
    ASSERT_EQ(formats.WriteFile(Path("ALNb.gsi"), 2009, {second.get()}, written), 1);
    KxAxesFacade axes(project.get());
    formats.load = {QStringList{Path("ALNa.gsi"), Path("ALNb.gsi")}, 2009};
    KxRecordingFeedback feedback;
    EXPECT_EQ(axes.Load(feedback), 1);
    ASSERT_EQ(QuestionIds(feedback), std::vector<unsigned>{18439u});
    EXPECT_TRUE(
        feedback.Questions().front().question.Message().endsWith(Path("ALNa.gsi") + QStringLiteral(" geladen.")));
    ASSERT_EQ(axes.GetCount(), 1);
    EXPECT_EQ(axes.GetName(0), QStringLiteral("Erste"));

    // A first file that is not there adds nothing after the same message.
    formats.load = {QStringList{Path("a.aba"), Path("b.aba")}, 2001};
    KxRecordingFeedback missing;
    EXPECT_EQ(axes.Load(missing), 0);
    ASSERT_EQ(missing.Questions().size(), 1);
    EXPECT_EQ(missing.Questions().at(0).question.textId, 18439u);
    EXPECT_EQ(axes.GetCount(), 1);
}

TEST_F(KxAxisFileFormatsTest, NamesOfTheNativeFileInTheOrderOfFirstAppearance)
{
    const QString path = Path("namen.a");
    // Three alignments, B in two runs; C has the only gradient line (kind 4). A comment and an empty line between.
    const char* lines[] = {
        "! Kommentar",
        "A                31    1000.0000     2000.0000    0.0000000      0.000000    0.0000000000    0.0000000000   "
        "100.0000",
        "B                31    1000.0000     2000.0000    0.0000000      0.000000    0.0000000000    0.0000000000   "
        "100.0000",
        "",
        "C                31    1000.0000     2000.0000    0.0000000      0.000000    0.0000000000    0.0000000000   "
        "100.0000",
        "C                41     100.0000      101.0000    0.0000000      0.000000    0.0000000000    0.0000000000   "
        "100.0000",
        "B                31    1000.0000     2100.0000    0.0000000    100.000000    0.0000000000    0.0000000000   "
        "100.0000",
    };
    // Each line gets CR LF, the empty one included.
    QByteArray bytes;
    for (const char* line : lines)
        bytes += QByteArray(line) + "\r\n";
    WriteBytes(path, bytes);
    struct Case
    {
        int gradientMode;
        QStringList names;
    };
    // Mode 0 takes each name once, so the second run of B adds nothing. Mode 1 takes only names
    // with a gradient line, which leaves C.
    const Case cases[] = {
        {0, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {1, {QStringLiteral("C")}},
    };
    for (const Case& c : cases) {
        QStringList names;
        // Starts at -1 so that the 0 expected below proves that the function wrote the value.
        int fromRecords = -1;
        EXPECT_EQ(KxAxisFileFormats::GatherAxisNames(path, KxAxisFormats::kNative, names, &fromRecords, c.gradientMode,
                                                     nullptr),
                  c.names.size());
        EXPECT_EQ(names, c.names) << c.gradientMode;
        EXPECT_EQ(fromRecords, 0);
    }
    // The list is added to and not replaced: B keeps its place at the front, A and C follow, and
    // the result 2 counts the added names, not the three in the list.
    QStringList names{QStringLiteral("B")};
    EXPECT_EQ(KxAxisFileFormats::GatherAxisNames(path, KxAxisFormats::kNative, names, nullptr, 0, nullptr), 2)
        << "names already there are not added again";
    EXPECT_EQ(names, (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    QStringList none;
    // A file that is not there gives 0 and leaves the list untouched.
    EXPECT_EQ(KxAxisFileFormats::GatherAxisNames(Path("fehlt.a"), KxAxisFormats::kNative, none, nullptr, 0, nullptr),
              0);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(KxAxisFileFormatsTest, OneNameIsChosenThroughTheInstalledFormats)
{
    const QStringList names{QStringLiteral("ANr 01"), QStringLiteral("ANr 02")};
    // Has to come before the formats are installed. It also relies on the ScriptedFormats of
    // earlier tests having taken themselves out again.
    EXPECT_EQ(KxAxisFileFormats::SelectAxisName(names, 18054), -1) << "no program formats";
    ScriptedFormats formats;
    formats.nameChoice = 1;
    EXPECT_EQ(KxAxisFileFormats::SelectAxisName(names, 18054), 1);
    EXPECT_EQ(formats.askedNames, names);
    EXPECT_EQ(formats.askedHelp, 18054u);
}

TEST_F(KxAxisFileFormatsTest, RebSavesGoThroughTheOptionsAndReadBackByName)
{
    ScriptedFormats formats;
    KxAxesFacade axes(nullptr);
    axes.AddAxis(Straight(QStringLiteral("Nord"), 0.0), 0);
    axes.AddAxis(Straight(QStringLiteral("Sued"), 50.0), 0);
    // Gives the save a selection to clear. Both alignments still reach the options dialog, as the
    // count of 2 below shows.
    axes.Select(1, 1);
    const QString path = Path("achsen.d40");
    formats.save = {path, KxAxisRebFile::kCode040, false};
    formats.rebOptions[0] = 1; // with name records
    KxRecordingFeedback feedback;
    ASSERT_EQ(axes.Save(feedback), 1);
    EXPECT_EQ(formats.rebDialogs, 1);
    EXPECT_EQ(formats.rebAxes, 2);
    EXPECT_EQ(axes.GetSelCount(), 0) << "a save clears the selection";

    KxAxesFacade loaded(nullptr);
    formats.load = {QStringList{path}, KxAxisRebFile::kCode040};
    ASSERT_EQ(loaded.Load(feedback), 1);
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetName(0), QStringLiteral("Nord"));
    EXPECT_EQ(loaded.GetName(1), QStringLiteral("Sued"));
    QStringList names;
    // Starts at 0 here, the opposite of the expected 1, so a value left unwritten would fail. The
    // 1 belongs to a file saved with name records, whereas the native file gives 0.
    int fromRecords = 0;
    EXPECT_EQ(KxAxisFileFormats::GatherAxisNames(path, KxAxisRebFile::kCode040, names, &fromRecords, 0, nullptr), 2);
    EXPECT_EQ(fromRecords, 1);
}
TEST_F(KxAxisFileFormatsTest, AReadersFindingsGoIntoTheReportsTheFormatsAreHanded)
{
    // The Novapoint file numbers its elements 1, 2, 4: the reader notes the gap in the error file.
    const QString path = kxtest::DataFolder() + QStringLiteral("/axisformats/novapoint/arcs.tit");
    const QString gap = QStringLiteral("Error 1 Axis: In der Achsdatei arcs.tit (Zeile 4) folgt auf das Element 2 das "
                                       "Element 4.");
    ScriptedFormats formats;
    KxRecordingReports reports;
    // The formats are handed a bare pointer. The recorder is declared after the formats and is
    // destroyed first, so the call with null further down also keeps them from holding a dead
    // pointer.
    formats.SetServices(&reports, nullptr);
    KxRecordingFeedback feedback;
    std::vector<std::unique_ptr<KxAxis>> read;
    // The result is left unchecked, since the test is about the finding and not about what was
    // read.
    formats.ReadFile(path, KxAxisNovapointFile::kCode, formats.rebOptions, feedback, read);
    // The filter keeps log lines that contain the text, so exactly one line may carry it, whatever
    // else the reader noted.
    EXPECT_EQ(reports.log.filter(gap).size(), 1) << reports.log.join(u'\n').toStdString();

    formats.SetServices(nullptr, nullptr);
    read.clear();
    formats.ReadFile(path, KxAxisNovapointFile::kCode, formats.rebOptions, feedback, read);
    // The log still holds the line from the first read. A finding from the second read would raise
    // the count to 2.
    EXPECT_EQ(reports.log.filter(gap).size(), 1) << "without reports the finding goes nowhere";
}

} // namespace kxaxisfileformatstest
