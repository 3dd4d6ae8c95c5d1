// Geodimeter label-word coordinate files: points assembled from the words of consecutive lines, names from
// stationing and offset, areas, the read check, the words written byte-exact and a save that does not fit.
// The fixtures are written here line by line as the instrument writes its words: "label=value", one or more
// per line, CR LF.

#include "instruments/KxGeodiFile.h"
#include "instruments/KxGeodiSettings.h"

#include "KxRebFileTesting.h"
#include "KxUniFormatTesting.h"
#include "files/KxPersistence.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
struct GeodiPoint
{
    QString name;
    std::uint32_t validity;
    double x, y, z;
    QString code;
};

class KxGeodiFileTest : public kxunitest::UniFileFixture
{
protected:
    QByteArray Bytes(const QString& path) const { return ReadFile(path).toLatin1(); }

    /// The points of the lines read record by record as the preload reads them.
    std::vector<GeodiPoint> ReadLines(const QString& text, const KxGeodiFile::Parameters& parameters,
                                      KxFeedback& feedback)
    {
        const QString path = Path(QStringLiteral("IN.JOB"));
        WriteFile(path, text);
        KxGeodiFile file(15, nullptr, 0);
        file.SetFeedback(&feedback);
        file.SetParameters(parameters);
        EXPECT_EQ(file.Open(path, 0), 1);
        std::vector<GeodiPoint> points;
        char16_t name[16];
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        QString lineCode;
        for (std::int64_t n = 1; file.ReadRecord(name, &validity, n, &x, &y, &z, &info, &lineCode) >= 0; ++n) {
            if (validity & 7)
                points.push_back({QString::fromUtf16(name, 16).trimmed(), validity, x, y, z,
                                  KxObjectTypes::CodeFromObjInfo(info)});
            if (n > 1000)
                break;
        }
        file.Close();
        return points;
    }

    /// A file of the text, shown no dialog, asking `feedback`.
    std::unique_ptr<KxGeodiFile> BatchFile(const QString& path, const QString& text, KxFeedback& feedback)
    {
        WriteFile(path, text);
        auto file = std::make_unique<KxGeodiFile>(15, nullptr, 0);
        file->SetShowDialog(0);
        file->SetFeedback(&feedback);
        return file;
    }

    /// Saves the points in batch use; each write succeeds.
    void WritePoints(const QString& path, const KxGeodiFile::Parameters& parameters,
                     const std::vector<GeodiPoint>& points)
    {
        KxGeodiFile file(15, nullptr, 0);
        file.SetShowDialog(0);
        file.SetParameters(parameters);
        ASSERT_EQ(file.Open(path, 4), 1);
        for (const GeodiPoint& point : points) {
            tag_OBJINFO info;
            if (!point.code.isEmpty())
                KxTachyFile::SetObjInfoField(&info, 0, point.code, 0, static_cast<int>(point.code.size()), 1);
            const QByteArray name = point.name.toLatin1();
            EXPECT_EQ(file.Write(kxunitest::Name16(name.constData()), point.x, point.y, point.z, point.validity, &info,
                                 nullptr),
                      1)
                << name.constData();
        }
        ASSERT_EQ(file.Close(0), 1);
    }

    int ErrorsWith(const QString& text) const
    {
        return app.reports ? static_cast<int>(app.reports->log.filter(text).size()) : 0;
    }
};
} // namespace

TEST_F(KxGeodiFileTest, PointsAreAssembledFromTheWordsOfConsecutiveLines)
{
    const struct
    {
        const char* text;
        int numbering;
        std::vector<GeodiPoint> expected;
        int previousInvalid; ///< errors "Vorpunkt ungültig"
    } cases[] = {
        // The second point is completed by the end of the file.
        {"5=1\r\n38=100.0\r\n37=200.0\r\n5=2\r\n38=110.0\r\n37=210.0\r\n", 0,
         {{"1", 3, 100.0, 200.0, 0.0, ""}, {"2", 3, 110.0, 210.0, 0.0, ""}}, 0},
        {"5=7\r\n39=12.5\r\n", 0, {{"7", 4, 0.0, 0.0, 12.5, ""}}, 0},
        // A name after a name completes nothing; the second replaces the first.
        {"5=1\r\n5=2\r\n38=1\r\n37=2\r\n", 0, {{"2", 3, 1.0, 2.0, 0.0, ""}}, 1},
        // Without a name the next is numbered on, else the point is not delivered.
        {"5=1004\r\n38=1\r\n37=2\r\n38=3\r\n37=4\r\n", 1, {{"1004", 3, 1.0, 2.0, 0.0, ""}, {"1005", 3, 3.0, 4.0, 0.0, ""}},
         0},
        {"5=1004\r\n38=1\r\n37=2\r\n38=3\r\n37=4\r\n", 0, {{"1004", 3, 1.0, 2.0, 0.0, ""}}, 1},
        // One code word codes all following points.
        {"4=120\r\n5=1\r\n38=1\r\n37=2\r\n5=2\r\n38=3\r\n37=4\r\n", 0,
         {{"1", 3, 1.0, 2.0, 0.0, "120"}, {"2", 3, 3.0, 4.0, 0.0, "120"}}, 0},
        // Stationing and offset make the name; station and reference names read as point names.
        {"80=1+020.00\r\n83=-2.5\r\n38=1\r\n37=2\r\n", 0, {{"1+020.00-2.5", 3, 1.0, 2.0, 0.0, ""}}, 0},
        {"80=0+100\r\n83=3\r\n38=1\r\n37=2\r\n", 0, {{"0+100+3", 3, 1.0, 2.0, 0.0, ""}}, 0},
        {"2=ST1 38=1.5 37=2.5 39=3.5\r\n62=R1 38=4 37=5\r\n", 0,
         {{"ST1", 7, 1.5, 2.5, 3.5, ""}, {"R1", 3, 4.0, 5.0, 0.0, ""}}, 0},
        // Words without a label are passed over; the first ten words of a line count.
        {"5=9 123456=7 XY 38=1 37=2\r\n", 0, {{"9", 3, 1.0, 2.0, 0.0, ""}}, 0},
        {"5=9 0=0 0=0 0=0 0=0 0=0 0=0 0=0 0=0 0=0 39=1\r\n", 0, {}, 1},
    };
    for (const auto& c : cases) {
        app.reports->log.clear();
        KxRecordingFeedback feedback;
        KxGeodiFile::Parameters parameters = KxGeodiFile::Parameters::Defaults(true);
        parameters.numbering = c.numbering;
        const std::vector<GeodiPoint> points = ReadLines(QString::fromLatin1(c.text), parameters, feedback);
        ASSERT_EQ(points.size(), c.expected.size()) << c.text;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].name, c.expected[i].name) << c.text;
            EXPECT_EQ(points[i].validity, c.expected[i].validity) << c.text;
            EXPECT_DOUBLE_EQ(points[i].x, c.expected[i].x) << c.text;
            EXPECT_DOUBLE_EQ(points[i].y, c.expected[i].y) << c.text;
            EXPECT_DOUBLE_EQ(points[i].z, c.expected[i].z) << c.text;
            EXPECT_EQ(points[i].code, c.expected[i].code) << c.text;
        }
        EXPECT_EQ(ErrorsWith(QStringLiteral("Vorpunkt ungültig")), c.previousInvalid) << c.text;
        EXPECT_TRUE(feedback.Questions().empty()) << c.text;
    }
}

TEST_F(KxGeodiFileTest, AnEmptyNameIsMarkedAndItsZeroCoordinatesAreNoPosition)
{
    KxRecordingFeedback feedback;
    const KxGeodiFile::Parameters parameters = KxGeodiFile::Parameters::Defaults(true);
    const std::vector<GeodiPoint> points =
        ReadLines(QStringLiteral("5=\r\n38=0\r\n37=0.00001\r\n5=\r\n38=5\r\n37=6\r\n"), parameters, feedback);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].name, QStringLiteral("#"));
    EXPECT_DOUBLE_EQ(points[0].x, 5.0);
    const QStringList empty = app.reports->log.filter(QStringLiteral("Leerer Punktname"));
    ASSERT_EQ(empty.size(), 2);
    EXPECT_TRUE(empty[0].startsWith(QStringLiteral("Error 2 Geodi: Leerer Punktname in Zeile 1 der Geodimeterdatei")))
        << empty[0].toStdString();
    EXPECT_TRUE(empty[1].contains(QStringLiteral("Zeile 4 ")));
}

TEST_F(KxGeodiFileTest, OnlyTheRequestedAreaIsReadAndAMissingOneIsReported)
{
    const struct
    {
        const char* text;
        std::vector<QString> names;
        int missing;
    } cases[] = {
        {"15=3\r\n5=1 38=1 37=2\r\n15=4\r\n5=2 38=3 37=4\r\n15=3\r\n5=3 38=5 37=6\r\n", {"1", "3"}, 0},
        {"15=4\r\n5=1\r\n38=1\r\n37=2\r\n", {}, 1},
        {"5=1\r\n38=1\r\n37=2\r\n", {}, 1},
    };
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        KxGeodiFile::Parameters parameters = KxGeodiFile::Parameters::Defaults(true);
        parameters.area = 3;
        const std::vector<GeodiPoint> points = ReadLines(QString::fromLatin1(c.text), parameters, feedback);
        std::vector<QString> names;
        for (const GeodiPoint& point : points)
            names.push_back(point.name);
        EXPECT_EQ(names, c.names) << c.text;
        ASSERT_EQ(static_cast<int>(feedback.Messages().size()), c.missing) << c.text;
        if (c.missing) {
            EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("wurde die Daten-Area 3 nicht gefunden")))
                << feedback.Messages().front().toStdString();
        }
    }
}

TEST(KxGeodiFileLabels, TheLabelStandsBeforeAnEqualSignAtTheSecondToFourthCharacter)
{
    const struct
    {
        const char* word;
        int label;
    } cases[] = {
        {"5=1", 5}, {"38=100.0", 38}, {"100=X", 100}, {"A=5", 10}, {"F=", 15}, {"123456=7", -1},
        {"1234=5", -1}, {"=5", -1}, {"ABC", -1}, {"X=1", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxGeodiFile::WordLabel(QString::fromLatin1(c.word)), c.label) << c.word;
}

TEST_F(KxGeodiFileTest, EachFieldIsFormattedAsTheWordWritten)
{
    const struct
    {
        int kind;
        int label;
        QVariant value;
        int count;
        int digitsOnly;
        const char* word;
    } cases[] = {
        {1, 38, 4512345.6785, 3, 0, "38=4512345.679"},
        {1, 38, 4512345.678, 0, 0, "38=4512346"},
        {2, 37, -12.5, 2, 0, "37=-12.50"},
        {0, 5, QStringLiteral("            A 17"), 16, 0, "5=A17"},
        {0, 5, QStringLiteral("            A 17"), 16, 1, "5=17"},
        {5, 72, QStringLiteral("A B"), 0, 0, "72=AB"},
        {4, 4, QStringLiteral("120456"), 3, 0, "4=120"},
        {6, 73, QString(70, u'x'), 0, 0, nullptr},
        // Sixteen integer places only.
        {1, 38, 1e16, 3, 0, ""},
    };
    for (const auto& c : cases) {
        KxGeodiFile file(15, nullptr, 0);
        KxGeodiFile::Parameters parameters = KxGeodiFile::Parameters::Defaults(false);
        parameters.numbering = c.digitsOnly;
        file.SetParameters(parameters);
        const QString expected = c.word ? QString::fromLatin1(c.word) : QStringLiteral("73=") + QString(63, u'x');
        EXPECT_EQ(file.FormatLabel(c.kind, c.label, c.value, c.count), expected) << c.label;
        QString text;
        EXPECT_EQ(file.GetRecordInfo(text, c.kind, QString::number(c.label) + QStringLiteral("=*"), c.value, c.count),
                  expected);
    }
}

TEST_F(KxGeodiFileTest, PointsAreWrittenWordByWordAndReadBackToTheSameBytes)
{
    const QString path = Path(QStringLiteral("OUT.JOB"));
    const QString again = Path(QStringLiteral("AGAIN.JOB"));
    KxGeodiFile::Parameters parameters = KxGeodiFile::Parameters::Defaults(false);
    parameters.labels[KxGeodiFile::kInfoEntry] = 4;
    parameters.numbering = 0;
    // The code read carries over to the points after it: each point written here has its own.
    WritePoints(path, parameters,
                {{"1001", 7, 4512345.678, 5412345.123, 245.5, "120"},
                 {"NONE", 0, 1.0, 1.0, 1.0, ""},
                 {"P 2", 3, 10.0, 20.0, 0.0, "7"}});
    const QByteArray written = Bytes(path);
    EXPECT_EQ(written, QByteArray("5=1001\r\n37=5412345.123\r\n38=4512345.678\r\n39=245.500\r\n4=120\r\n"
                                  "5=P2\r\n37=20.000\r\n38=10.000\r\n4=7\r\n"));

    KxRecordingFeedback feedback;
    const std::vector<GeodiPoint> points =
        ReadLines(QString::fromLatin1(written), KxGeodiFile::Parameters::Defaults(true), feedback);
    ASSERT_EQ(points.size(), 2u);
    WritePoints(again, parameters, points);
    EXPECT_EQ(Bytes(again).toStdString(), written.toStdString());
}

TEST_F(KxGeodiFileTest, AnAreaIsWrittenFirst)
{
    const QString path = Path(QStringLiteral("AREA.ARE"));
    KxGeodiFile::Parameters parameters = KxGeodiFile::Parameters::Defaults(false);
    parameters.area = 3;
    parameters.decimals = 1;
    WritePoints(path, parameters, {{"A-12/3", 3, 1.25, 2.0, 0.0, ""}, {"7", 7, 3.0, 4.0, 5.0, ""}});
    EXPECT_EQ(Bytes(path), QByteArray("15=3\r\n5=123\r\n37=2.0\r\n38=1.3\r\n5=7\r\n37=4.0\r\n38=3.0\r\n39=5.0\r\n"));
}

TEST_F(KxGeodiFileTest, ANumberTooLongForTheWordFailsTheSaveAndKeepsTheOldFile)
{
    const QString path = Path(QStringLiteral("KEEP.JOB"));
    KxRecordingFeedback feedback;
    std::unique_ptr<KxGeodiFile> file = BatchFile(path, QStringLiteral("5=1\r\n"), feedback);
    ASSERT_EQ(file->Open(path, 4), 1);
    tag_OBJINFO none;
    EXPECT_EQ(file->Write(kxunitest::Name16("BIG"), 1e17, 0.0, 0.0, 3, &none, nullptr), 0);
    EXPECT_EQ(file->Close(0), 0);
    EXPECT_EQ(Bytes(path), QByteArray("5=1\r\n"));
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Der Punkt BIG passt nicht")));
}

TEST_F(KxGeodiFileTest, TheReadCheckWantsAnEqualSignAtTheSecondToFourthCharacter)
{
    const struct
    {
        const char* text;
        int result;
    } cases[] = {
        {"5=1\r\n", 1},
        {"\r\nTITLE\r\n100=X\r\n", 1},
        {"ABCD=1\r\nXXXXX=2\r\n", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        const QString path = Path(QStringLiteral("CHECK.RAW"));
        WriteFile(path, QString::fromLatin1(c.text));
        KxRecordingFeedback feedback;
        KxGeodiFile file(15, nullptr, 0);
        file.SetFeedback(&feedback);
        EXPECT_EQ(file.CheckFormat(path), c.result) << c.text;
        ASSERT_EQ(feedback.Messages().size(), c.result ? 0 : 1) << c.text;
        if (!c.result) {
            EXPECT_EQ(feedback.Messages().front(),
                      QStringLiteral("Die Datei %1 ist offensichtlich nicht im Geodimeter-Format.").arg(path));
        }
    }
}

TEST_F(KxGeodiFileTest, ABatchReadCheckGoesToTheErrorFile)
{
    const QString path = Path(QStringLiteral("NOT.JOB"));
    KxRecordingFeedback feedback;
    std::unique_ptr<KxGeodiFile> file = BatchFile(path, QStringLiteral("ABCD=1\r\n"), feedback);
    EXPECT_EQ(file->Open(path, 1), 0);
    EXPECT_TRUE(feedback.Messages().empty());
    const QStringList errors = app.reports->log.filter(QStringLiteral("Formatfehler festgestellt"));
    ASSERT_EQ(errors.size(), 1) << app.reports->log.join(u'\n').toStdString();
    EXPECT_TRUE(errors.front().contains(QStringLiteral("NOT.JOB")));
}

namespace
{
/// Records as the recording reports do and counts the warnings of the summary as the application's reports do.
class KxGeodiSummingReports : public KxRecordingReports
{
public:
    int WriteError(int type, const QString& sender, const QString& text) override
    {
        KxRecordingReports::WriteError(type, sender, text);
        return KxReports::WriteError(type, sender, text);
    }
    void StartSumReport() override
    {
        KxRecordingReports::StartSumReport();
        KxReports::StartSumReport();
    }
};

class KxGeodiSummingApp : public KxCoreApp
{
public:
    KxGeodiSummingReports* reports = nullptr;

protected:
    std::unique_ptr<KxReports> CreateReports() override
    {
        auto made = std::make_unique<KxGeodiSummingReports>();
        reports = made.get();
        return made;
    }
};
} // namespace

TEST(KxGeodiFileSummary, WarningsWhileLoadingEndTheSummaryWithTheirNote)
{
    KxGeodiSummingApp app;
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow);
    app.GetReports(1);
    QTemporaryDir dir;
    const struct
    {
        const char* text;
        const char* summary;
    } cases[] = {
        {"5=1\r\n38=1\r\n37=2\r\n", "EndSum "},
        {"5=\r\n38=1\r\n37=2\r\n", "EndSum Während des Imports der Geodimeterdaten wurden Warnungen aufgezeichnet."},
    };
    for (const auto& c : cases) {
        ASSERT_NE(app.reports, nullptr);
        app.reports->log.clear();
        const QString path = dir.filePath(QStringLiteral("SUM.JOB"));
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.text);
        }
        KxRecordingFeedback feedback;
        KxGeodiFile file(15, nullptr, 0);
        file.SetFeedback(&feedback);
        ASSERT_EQ(file.Open(path, 1), 1) << c.text;
        ASSERT_NE(file.GetPreloadedPoints(), nullptr);
        file.Close();
        const QStringList sums = app.reports->log.filter(QStringLiteral("EndSum"));
        ASSERT_EQ(sums.size(), 1) << app.reports->log.join(u'\n').toStdString();
        EXPECT_EQ(sums.front(), QString::fromUtf8(c.summary));
    }
}

TEST_F(KxGeodiFileTest, TheFileTypesMakeTheLabelWordFileInPointAndLineMode)
{
    const QString path = Path(QStringLiteral("T.JOB"));
    KxStdType registry(nullptr);
    for (const unsigned type : {15u, 68u}) {
        std::unique_ptr<KxStdFile> file = registry.CreateStdFile(path, type, nullptr, type == 68u ? 1 : 0, KxFeedback::Silent());
        auto* geodi = dynamic_cast<KxGeodiFile*>(file.get());
        ASSERT_NE(geodi, nullptr) << type;
        EXPECT_EQ(geodi->GetType(), 15) << type;
        EXPECT_EQ(geodi->GetLineMode() != 0, type == 68) << type;
    }
}

TEST(KxGeodiSettings, AFreshSheetHasTheDefaultLabelEntries)
{
    const KxGeodiSettings settings = KxGeodiSettings::Defaults(true, nullptr);
    EXPECT_EQ(settings.eastEntry, (QStringLiteral("| 38=*    |") + QString(16, u' ') + QStringLiteral("|Easting"))
                                      .leftJustified(74, u' '));
    EXPECT_EQ(settings.lineLinkEntry.left(11), QStringLiteral("|         |"));
    const struct
    {
        const QString& entry;
        int label;
    } cases[] = {{settings.nameEntry, 5},       {settings.eastEntry, 38},     {settings.northEntry, 37},
                 {settings.heightEntry, 39},    {settings.infoEntries[0], 4}, {settings.infoEntries[1], -1},
                 {settings.lineLinkEntry, -1}};
    // The raw-data sheet keeps the same keys as "where|condition|description".
    EXPECT_EQ(KxGeodiSettings::EntryLabel(QStringLiteral("81=*||Easting")), 81);
    EXPECT_EQ(KxGeodiSettings::EntryLabel(QStringLiteral("|Easting")), -1);
    for (const auto& c : cases)
        EXPECT_EQ(KxGeodiSettings::EntryLabel(c.entry), c.label) << c.entry.toStdString();
}

TEST(KxGeodiSettings, TheStoredEntriesAndOptionsReachTheFile)
{
    kxrebtest::Settings store;
    KxPersistence& persist = store.persist;
    const QString labels = QStringLiteral("DG:GEODIMETER-Tachy");
    QString east = QStringLiteral("|  81=*   |                |Easting");
    QString attribute = QStringLiteral("|  72=*   |                |Attribute 2");
    int one = 1;
    int three = 3;
    int decimals = 1;
    persist.SaveKey(2, labels, QStringLiteral("DG47"), &east);
    persist.SaveKey(2, labels, QStringLiteral("DG23"), &attribute);
    persist.SaveKey(2, QStringLiteral("GeodiParameters"), QStringLiteral("AREA"), &one);
    persist.SaveKey(2, QStringLiteral("GeodiParameters"), QStringLiteral("AREANO"), &three);
    persist.SaveKey(2, QStringLiteral("GeodiParameters"), QStringLiteral("AUTONO"), &one);
    persist.SaveKey(2, QStringLiteral("GeodiParameters"), QStringLiteral("DECIMALS"), &decimals);
    persist.SaveKey(2, QStringLiteral("GeodiParameters"), QStringLiteral("SAVEINFO2"), &one);
    const struct
    {
        bool load;
        int code;      ///< label of the code
        int attribute; ///< label of attribute 1
    } cases[] = {{true, 4, -1}, {false, -1, 72}};
    for (const auto& c : cases) {
        KxGeodiFile file(15, nullptr, 0);
        KxGeodiSettings::Load(c.load, &persist, nullptr).ApplyTo(file, c.load);
        const KxGeodiFile::Parameters& parameters = file.GetParameters();
        EXPECT_EQ(parameters.labels[KxGeodiFile::kEastEntry], 81) << c.load;
        EXPECT_EQ(parameters.labels[KxGeodiFile::kNorthEntry], 37) << c.load;
        EXPECT_EQ(parameters.labels[KxGeodiFile::kNameEntry], 5) << c.load;
        EXPECT_EQ(parameters.labels[KxGeodiFile::kInfoEntry], c.code) << c.load;
        EXPECT_EQ(parameters.labels[KxGeodiFile::kInfoEntry + 1], c.attribute) << c.load;
        EXPECT_EQ(parameters.area, 3) << c.load;
        EXPECT_EQ(parameters.decimals, 1) << c.load;
        // Numbering when reading, digits only (1 at first) when writing.
        EXPECT_EQ(parameters.numbering, 1) << c.load;
    }
}
