// KxColorScheme: the ".CLG" and ".CLS" colour-scheme files - their lines, the checks and questions of loading, the
// mapping of a scheme onto the model's range (by hand and against numpy: tests/data/display/scheme_fit.py), the bounds of the readers, and saving through a
// temporary file with a byte-identical round trip.

#include "display/KxColorScheme.h"

#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kxcolorschemetest
{
// The fixture holds this setting at 0 during a test, so that its stored value cannot influence the
// files written.
constexpr unsigned kSchemeCommentSetting = 27;

// GoogleTest builds a new fixture for each test, so each has an empty folder and a fresh feedback
// recorder. The setting lives in the shared core services and outlasts the test, which is why it
// is saved and put back.
class KxColorSchemeTest : public ::testing::Test
{
protected:
    // The initialiser reads the old value before the body overwrites it. SetSetting takes the
    // value first and the index second.
    KxColorSchemeTest() : m_comment(KxCoreServices::Get().GetSetting(kSchemeCommentSetting))
    {
        KxCoreServices::Get().SetSetting(0, kSchemeCommentSetting);
    }
    ~KxColorSchemeTest() override { KxCoreServices::Get().SetSetting(m_comment, kSchemeCommentSetting); }

    // Only joins the name to the folder; no file is created, so it also serves for files that must
    // be missing.
    QString Path(const char* name) const { return m_dir.path() + QLatin1Char('/') + QLatin1String(name); }
    // Replaces a file of the same name. The device is opened without text translation, so line
    // ends reach the disk exactly as given. The file is closed when the local object is destroyed,
    // before the caller loads it.
    QString Write(const char* name, const QByteArray& content) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    // A file that cannot be opened gives the same empty array as an empty file, so comparisons
    // with earlier content mean something only when that content was not empty.
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// The lines of the file that are no comment.
    static QStringList DataLines(const QString& path)
    {
        QStringList data;
        for (const QString& line : QString::fromLatin1(Bytes(path)).split(QStringLiteral("\r\n"))) {
            // The piece after the last CR LF is empty and is dropped here as well as blank lines.
            if (!line.isEmpty() && !line.startsWith(u'!')) data << line;
        }
        return data;
    }

    // Removes the folder with its content when the fixture is destroyed, which needs the folder to
    // be writable again by then.
    QTemporaryDir m_dir;
    KxRecordingFeedback feedback;

private:
    // The setting's value from before the test, for the destructor.
    int m_comment;
};

TEST_F(KxColorSchemeTest, ElevationSchemeWritesEveryEntryButTheTop)
{
    const QString path = Path("scheme.CLG");
    // The last pair, 1.0 with 255, is the top entry and must not appear in the file.
    ASSERT_TRUE(KxColorScheme::WriteElevations(path, {100.0, 105.0, 1.0}, {-1, 65280, 255}, feedback));
    // Levels are written with five decimals, and a bar separates them from the colour.
    EXPECT_EQ(DataLines(path), (QStringList{QStringLiteral("100.00000|-1"), QStringLiteral("105.00000|65280")}));
    const QStringList lines = QString::fromLatin1(Bytes(path)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.value(1), QStringLiteral("! Gespeichert auf Datei ") + path);
    // The first level goes with -1 whatever colour it has.
    ASSERT_TRUE(KxColorScheme::WriteElevations(path, {100.0, 105.0, 1.0}, {77, 5, 255}, feedback));
    EXPECT_EQ(DataLines(path).value(0), QStringLiteral("100.00000|-1"));
}

TEST_F(KxColorSchemeTest, SchemesRoundTripByteIdenticalThroughARename)
{
    const QString clg = Path("round.CLG");
    ASSERT_TRUE(KxColorScheme::WriteElevations(clg, {100.0, 102.5, 105.125, 1.0}, {-1, 255, 65280, 7}, feedback));
    const QByteArray first = Bytes(clg);
    struct stat before {};
    ASSERT_EQ(::stat(clg.toLocal8Bit().constData(), &before), 0);
    std::vector<double> levels;
    std::vector<std::int32_t> colors;
    // The model's range equals that of the file, so loading neither asks nor changes a level.
    ASSERT_TRUE(KxColorScheme::LoadElevations(clg, 100.0, 105.125, levels, colors, feedback));
    EXPECT_EQ(levels, (std::vector<double>{100.0, 102.5, 105.125}));
    // The file does not hold the top entry. Without adding one, the writer would take 105.125 for
    // it and leave it out.
    levels.push_back(1.0);
    colors.push_back(7);
    ASSERT_TRUE(KxColorScheme::WriteElevations(clg, levels, colors, feedback));
    EXPECT_EQ(Bytes(clg), first);
    struct stat after {};
    ASSERT_EQ(::stat(clg.toLocal8Bit().constData(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino); // a new file renamed over the old one
    // The temporary file must be gone after the rename; a leftover would show up in this list.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("round.CLG")});

    const QString cls = Path("round.CLS");
    // Slope schemes have no top entry, so all three classes are written. The limit goes out as its
    // text and not as the inclination, which keeps "1 : 2" intact, and a class without texts still
    // gives the line "||0".
    const std::vector<KxDtmSlopeClass> classes = {{0.1, QStringLiteral("10 %"), QStringLiteral("flach"), 255},
                                                  {0.5, QStringLiteral("1 : 2"), QStringLiteral("steil"), -1},
                                                  {0.0, QString(), QString(), 0}};
    ASSERT_TRUE(KxColorScheme::WriteSlopes(cls, classes, feedback));
    EXPECT_EQ(DataLines(cls),
              (QStringList{QStringLiteral("10 %|flach|255"), QStringLiteral("1 : 2|steil|-1"), QStringLiteral("||0")}));
    const QByteArray slopes = Bytes(cls);
    std::vector<KxDtmSlopeClass> read;
    ASSERT_TRUE(KxColorScheme::LoadSlopes(cls, read, feedback));
    ASSERT_TRUE(KxColorScheme::WriteSlopes(cls, read, feedback));
    EXPECT_EQ(Bytes(cls), slopes);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxColorSchemeTest, FailedSaveKeepsTheOldFile)
{
    const QString path = Path("kept.CLG");
    ASSERT_TRUE(KxColorScheme::WriteElevations(path, {1.0, 2.0, 1.0}, {-1, 5, 0}, feedback));
    const QByteArray old = Bytes(path);
    // Without write permission on the folder no new file can be made in it, which stops a save
    // that goes through a temporary file.
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    KxRecordingFeedback told;
    const bool written = KxColorScheme::WriteElevations(path, {7.0, 8.0, 1.0}, {-1, 5, 0}, told);
    // Restored before anything is checked, so that a failure or the skip below cannot leave a
    // folder that the fixture is unable to clear.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Permissions do not hold root back, so the save may well succeed there and proves nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    EXPECT_FALSE(written);
    EXPECT_EQ(Bytes(path), old);
}

TEST_F(KxColorSchemeTest, ASaveThatFailsWhileWritingKeepsTheOldFile)
{
    const QString path = Path("kept.CLG");
    ASSERT_TRUE(KxColorScheme::WriteElevations(path, {1.0, 2.0, 1.0}, {-1, 5, 0}, feedback));
    const QByteArray old = Bytes(path);
    // A file may grow to 4 KB only, as on a full disk (root too): the scheme of 1000 levels does not fit.
    std::vector<double> levels(1000);
    // 999 of these levels are written, each line at least 11 bytes like "1.00000|7" with CR LF, so
    // the scheme needs over 10000 bytes against the limit of 4096.
    std::vector<std::int32_t> colors(1000, 7);
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = double(i);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the save can report.
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit is lowered; with the hard limit unchanged the process may raise it again
    // afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = KxColorScheme::WriteElevations(path, levels, colors, feedback);
    ::setrlimit(RLIMIT_FSIZE, &before);
    // Signal handling and file size limit hold for the whole process, so both are put back before
    // the checks and before later tests write files.
    std::signal(SIGXFSZ, signal);
    EXPECT_FALSE(written);
    EXPECT_EQ(Bytes(path), old);
}

TEST_F(KxColorSchemeTest, SchemeOfAnotherRangeAsksAndMapsOntoTheModel)
{
    // The comment, the blank line and the line with an empty level are all skipped, which leaves
    // the three levels 0, 5 and 10.
    const QString path = Write("range.CLG", "! Kommentar\r\n\r\n|übersprungen\r\n0.0|-1\r\n5.0|255\r\n10.0|65280\r\n");
    struct Case
    {
        // Answer 1 fits the scheme to the model, -2 loads it as it is, and -3 and 2 give up
        // loading.
        std::int64_t answer;
        bool loaded;
        std::vector<double> levels;
    };
    // (max - min) / (l - f) * (x - f) + min = 10 x + 100.
    const Case cases[] = {{1, true, {100.0, 150.0, 200.0}}, {-2, true, {0.0, 5.0, 10.0}}, {-3, false, {42.0}},
                          {2, false, {42.0}}};
    for (const Case& c : cases) {
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        // A value found in no scheme, so that a refused load can be seen to leave the caller's
        // list as it was.
        std::vector<double> levels = {42.0};
        std::vector<std::int32_t> colors = {9};
        EXPECT_EQ(KxColorScheme::LoadElevations(path, 100.0, 200.0, levels, colors, asked), c.loaded);
        EXPECT_EQ(levels, c.levels) << c.answer;
        ASSERT_EQ(asked.Questions().size(), 1);
        EXPECT_EQ(asked.Questions().front().question.picture, 1080u);
        EXPECT_EQ(asked.Messages().front(),
                  QStringLiteral("Die Höhenbereiche des geladenen Farbschemas und des DGMs sind nicht identisch!\n\n"
                                 "Farbschema:  0.000 m ... 10.000 m\nDGM: 100.000 m ... 200.000 m\n\n"
                                 "Soll der Höhenbereich des Farbschemas an das DGM angepasst werden?"));
        if (c.loaded) {
            // Fitting moves the levels only; the colours are those of the file for both answers
            // that load.
            EXPECT_EQ(colors, (std::vector<std::int32_t>{-1, 255, 65280}));
        }
    }
    // Within 3 % of the model's range nothing is asked.
    KxRecordingFeedback quiet;
    std::vector<double> levels;
    std::vector<std::int32_t> colors;
    // The scheme runs from 0 to 10 and the model from 0.2 to 9.8: each end is off by 0.2, and 3 %
    // of 9.6 is 0.288.
    EXPECT_TRUE(KxColorScheme::LoadElevations(path, 0.2, 9.8, levels, colors, quiet));
    EXPECT_TRUE(quiet.Questions().isEmpty());
}

// "&Anpassen" on schemes of uneven levels, of a range below zero and of one whose levels fall once (loaded with its
// warning): every level where numpy's linear fit of the first level onto the lowest and the last onto the highest
// elevation puts it, the colours unchanged.
TEST_F(KxColorSchemeTest, AdaptedLevelsEqualNumpysLinearFitOntoTheModel)
{
    struct Case
    {
        std::vector<double> levels;
        double min, max;
    };
    // The third scheme falls from 20 to 15. The fit uses its first and last level, 10 and 40, so
    // 15 becomes 2.25 / 30 * 5 + 0.5 = 0.875, below the 1.25 of the level before it.
    const Case cases[] = {{{0.0, 1.25, 3.7, 6.1, 10.0}, 100.0, 200.0},
                          {{-3.5, 0.4, 7.77, 12.25}, 431.2, 517.9},
                          {{10.0, 20.0, 15.0, 40.0}, 0.5, 2.75}};
    for (const Case& c : cases) {
        QByteArray content;
        QStringList arguments{QStringLiteral("%1 %2").arg(c.min, 0, 'g', 17).arg(c.max, 0, 'g', 17)};
        std::vector<std::int32_t> written;
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            // The first entry must have -1, otherwise the regular schemes would raise the warning,
            // too, and use up the answer meant for the fit.
            written.push_back(i == 0 ? -1 : std::int32_t(1000 * i));
            content += QByteArray::number(c.levels[i], 'f', 5) + '|' + QByteArray::number(written.back()) + "\r\n";
            // The same five decimals as in the file, so that the script and the loader start from
            // equal numbers.
            arguments << QString::number(c.levels[i], 'f', 5);
        }
        QString missing, error;
        const QStringList fitted = kxtest::RunPythonOracle(
            kxtest::DataFolder() + QStringLiteral("/display/scheme_fit.py"), arguments, missing, error);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(fitted.size(), qsizetype(c.levels.size()));
        KxRecordingFeedback asked;
        // Answers are used in the order they are queued: the warning comes before the question
        // about the range, so its answer has to be queued first.
        if (!std::is_sorted(c.levels.begin(), c.levels.end())) asked.AnswerNext(0); // the warning of the falling level
        asked.AnswerNext(1);
        std::vector<double> levels;
        std::vector<std::int32_t> colors;
        ASSERT_TRUE(KxColorScheme::LoadElevations(Write("fit.CLG", content), c.min, c.max, levels, colors, asked));
        ASSERT_EQ(levels.size(), c.levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i)
            EXPECT_NEAR(levels[i], fitted[qsizetype(i)].toDouble(), 1e-9 * (c.max - c.min)) << c.min << " " << i;
        // Exact, because the first level's distance from itself is 0 and just the minimum remains;
        // the last level goes through a division and may be off by rounding.
        EXPECT_EQ(levels.front(), c.min);
        EXPECT_NEAR(levels.back(), c.max, 1e-12 * c.max);
        EXPECT_EQ(colors, written);
    }
}

TEST_F(KxColorSchemeTest, IrregularSchemeWarnsAndStillLoads)
{
    // The model's range is the file's, so that only the rules are broken.
    const std::pair<const char*, double> files[] = {{"0.0|255\r\n5.0|7\r\n", 5.0},
                                                    {"0.0|-1\r\n5.0|7\r\n4.0|8\r\n", 4.0}};
    // The range ends at the last level and not at the greatest one: the second file is loaded
    // against 4.0 although it contains 5.0. So the range question stays away.
    for (const auto& [content, highest] : files) {
        const QString path = Write("odd.CLG", content);
        KxRecordingFeedback asked;
        std::vector<double> levels;
        std::vector<std::int32_t> colors;
        EXPECT_TRUE(KxColorScheme::LoadElevations(path, 0.0, highest, levels, colors, asked));
        // Each line ends in one LF and holds one level, so none may be lost because of the
        // warning.
        EXPECT_EQ(levels.size(), QByteArray(content).count('\n'));
        // The first file breaks the rule of -1 at the start, the second the rising order; each
        // gives a single warning.
        ASSERT_EQ(asked.Questions().size(), 1);
        EXPECT_TRUE(asked.Messages().front().startsWith(QStringLiteral("Die geladene Datei entspricht nicht den "
                                                                       "Vorgaben!")));
        EXPECT_TRUE(asked.Messages().front().contains(QStringLiteral("nicht mehr als 1500 Höhenstufen")));
    }
}

TEST_F(KxColorSchemeTest, EmptyOrMissingSchemeChangesNothing)
{
    std::vector<double> levels = {1.0};
    std::vector<std::int32_t> colors = {2};
    EXPECT_FALSE(KxColorScheme::LoadElevations(Path("missing.CLG"), 0.0, 1.0, levels, colors, feedback));
    // A file with nothing but skipped lines counts as no scheme and must not empty the caller's
    // lists.
    EXPECT_FALSE(KxColorScheme::LoadElevations(Write("comments.CLG", "! a\r\n|b\r\n\r\n"), 0.0, 1.0, levels, colors,
                                               feedback));
    std::vector<KxDtmSlopeClass> classes(1);
    EXPECT_FALSE(KxColorScheme::LoadSlopes(Write("comments.CLS", "! a\r\n\r\n"), classes, feedback));
    EXPECT_EQ(levels, std::vector<double>{1.0});
    EXPECT_EQ(classes.size(), 1u);
    // A missing or empty scheme is reported by the return value alone, without a message.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxColorSchemeTest, ASlopeClassReadWithALoneCarriageReturnIsNotWrittenAsALineEnd)
{
    // In a file with LF line ends a lone CR is text; the scheme is written with CR LF, where it would end the line.
    struct Case
    {
        const char* name;
        // In the first case the second class text is a CR followed by "!". As the line begins with
        // the CR, it is read as a class and not as a comment.
        QByteArray content;
    } const cases[] = {
        {"in the class text", "10 %|flach|255\n\r!|steil|65280\n"},
        {"in the description", "10 %|flach|255\n1 : 2|st\reil|65280\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<KxDtmSlopeClass> classes;
        ASSERT_TRUE(KxColorScheme::ReadSlopes(Write("lf.CLS", c.content), classes, nullptr));
        ASSERT_EQ(classes.size(), 2u);
        const QString path = Path("saved.CLS");
        // Puts a good file in place first, so that the refused save has something it could damage.
        ASSERT_TRUE(KxColorScheme::WriteSlopes(path, {{0.1, QStringLiteral("10 %"), QStringLiteral("flach"), 255}},
                                               feedback));
        const QByteArray old = Bytes(path);
        KxRecordingFeedback told;
        // The class list comes straight from a successful read, so the writer has to check the
        // texts itself.
        EXPECT_FALSE(KxColorScheme::WriteSlopes(path, classes, told));
        EXPECT_EQ(told.Questions().size(), 1u) << "the refusal is told";
        EXPECT_EQ(Bytes(path), old);
    }
}

TEST_F(KxColorSchemeTest, SlopeSchemeReadsCommentsAndEmptyLimits)
{
    // "!|||" is a comment, but "|||" is a class with an empty limit and is kept, unlike an
    // elevation line without a level, which is skipped.
    const QString path = Write("slopes.CLS", "! Kommentar\r\n10 %|flach|255\r\n!|||\r\n|||\r\n1 : 2|steil|65280\r\n");
    std::vector<KxDtmSlopeClass> classes;
    ASSERT_TRUE(KxColorScheme::LoadSlopes(path, classes, feedback));
    ASSERT_EQ(classes.size(), 3u);
    EXPECT_EQ(classes[0].text, QStringLiteral("10 %"));
    // The file holds no inclinations; they are worked out from the limit texts, "10 %" to 0.1 and
    // "1 : 2" to 0.5.
    EXPECT_DOUBLE_EQ(classes[0].inclination, 0.1);
    EXPECT_EQ(classes[0].color, 255);
    EXPECT_TRUE(classes[1].text.isEmpty());
    EXPECT_TRUE(classes[1].description.isEmpty());
    // An empty limit and an empty colour field both read as 0.
    EXPECT_EQ(classes[1].inclination, 0.0);
    EXPECT_EQ(classes[1].color, 0);
    EXPECT_DOUBLE_EQ(classes[2].inclination, 0.5);
}

TEST_F(KxColorSchemeTest, ReadersStopAtTheirBounds)
{
    QByteArray many = "0|-1\r\n";
    for (int i = 1; i < 2000; ++i) many += QByteArray::number(i) + "|255\r\n";
    std::vector<double> levels;
    std::vector<std::int32_t> colors;
    KxRecordingFeedback asked;
    // The maximum is that of the 1500th level, 1499. With the range matching the shortened scheme,
    // the single question can only be the warning.
    ASSERT_TRUE(KxColorScheme::LoadElevations(Write("many.CLG", many), 0.0, 1499.0, levels, colors, asked));
    EXPECT_EQ(levels.size(), 1500u);
    EXPECT_EQ(levels.back(), 1499.0);
    ASSERT_EQ(asked.Questions().size(), 1); // the warning that names the 1500 levels
    EXPECT_TRUE(asked.Messages().front().contains(QStringLiteral("1500")));

    // Reading ends at the overlong line, so the valid line "3|5" after it is not reached and two
    // levels remain.
    const QByteArray longLine = "0|-1\r\n1|5\r\n" + QByteArray(5000, '7') + "|5\r\n3|5\r\n";
    KxColorScheme::Elevations scheme;
    ASSERT_TRUE(KxColorScheme::ReadElevations(Write("long.CLG", longLine), scheme));
    EXPECT_EQ(scheme.levels.size(), 2u);
    // This reader takes no feedback; the flag is how a caller learns that the file held more than
    // was read.
    EXPECT_TRUE(scheme.cut);

    std::vector<KxDtmSlopeClass> classes;
    KxRecordingFeedback told;
    ASSERT_TRUE(KxColorScheme::LoadSlopes(Write("long.CLS", "10 %|a|1\r\n" + QByteArray(5000, 'x') + "\r\n"), classes,
                                          told));
    // What was read before the overlong line is kept and the load succeeds; the warning tells the
    // user that the list is not complete.
    EXPECT_EQ(classes.size(), 1u);
    ASSERT_EQ(told.Questions().size(), 1);
    EXPECT_TRUE(told.Messages().front().contains(QStringLiteral("mehr als 1500 Neigungsklassen")));
}
} // namespace kxcolorschemetest
