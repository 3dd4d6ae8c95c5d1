// KxDtmBase with the native file: loading merges the file's points into the project's store by position and
// renumbers the rows to the model order; a malformed file leaves store and model as they were; saving goes
// through a temporary file and gives a loaded file back byte for byte. Fixtures from
// tests/data/native/make-native-fixtures.py.

#include "model/KxDtmBase.h"

#include "KxTestEnv.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

#include <set>
#include <tuple>

namespace
{
using Corner = std::tuple<double, double>;
using Face = std::set<Corner>;

QString NativePath(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/native/") + QString::fromLatin1(name);
}

QByteArray NativeFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class KxDtmBaseFileTest : public ::testing::Test
{
protected:
    /// The triangles of the table as sets of their corners' positions, independent of the numbering.
    std::set<Face> Faces(KxDtmBase& model)
    {
        std::int64_t count = 0;
        const std::int64_t* table = model.GetLineTable(&count);
        std::set<Face> faces;
        for (std::int64_t k = 0; k < count; ++k) {
            for (int column = 2; column < 4; ++column) {
                const std::int64_t third = table[5 * k + column];
                if (third == 0)
                    continue;
                Face face;
                for (const std::int64_t p : {table[5 * k], table[5 * k + 1], third}) {
                    const KxPoint position = model.GetPoint(p - 1);
                    face.insert({position.x, position.y});
                }
                faces.insert(face);
            }
        }
        return faces;
    }

    std::vector<std::int64_t> Rows(KxDtmBase& model)
    {
        std::int64_t count = 0;
        const std::int64_t* table = model.GetLineTable(&count);
        return std::vector<std::int64_t>(table, table + 5 * count);
    }

    static const std::set<Face>& SquareFaces()
    {
        static const std::set<Face> faces{{{0.0, 0.0}, {0.0, 10.0}, {10.0, 10.0}}, {{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}}};
        return faces;
    }

    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
    KxRecordingFeedback feedback;
};

TEST_F(KxDtmBaseFileTest, LoadIntoAnEmptyProjectTakesPointsAndRows)
{
    ASSERT_EQ(model.LoadBinary(NativePath("square-ansi.G"), feedback), 0) << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(store.GetCount(), 4);
    EXPECT_EQ(store.DtmSubset().GetCount(), 4);
    for (std::int64_t k = 0; k < 4; ++k)
        EXPECT_EQ(store.GetValidity(k) & 0x87u, 0x87u);
    const std::vector<std::int64_t> expected{1, 2, 4, 0, 0x08, 1, 3, 4, 0, 0x08, 1, 4, 2, 3, 0x02,
                                             2, 4, 1, 0, 0x08, 3, 4, 1, 0, 0x30};
    EXPECT_EQ(Rows(model), expected);
    EXPECT_EQ(model.GetFileName(), NativePath("square-ansi.G"));
}

TEST_F(KxDtmBaseFileTest, LoadJoinsPointsOnTheSamePositionAndRenumbers)
{
    // A survey point on the file's third corner and a model point that comes before it in x.
    const std::u16string three = u"3";
    const std::u16string extra = u"X";
    store.AddPoint(three.c_str(), 0x7, 10.0, 0.0, 99.75, nullptr, nullptr, -1, nullptr, 1);
    store.AddPoint(extra.c_str(), 0x7 | KxPointArray::kDtmPoint, 5.0, -50.0, 0.0, nullptr, nullptr, -1, nullptr, 1);

    ASSERT_EQ(model.LoadBinary(NativePath("square-unicode.G"), feedback), 0) << feedback.Notes().join(u'\n').toStdString();

    EXPECT_EQ(store.GetCount(), 5) << "the corner on the survey point joins it";
    EXPECT_EQ(store.DtmSubset().GetCount(), 5);
    EXPECT_EQ(Faces(model), SquareFaces());
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    for (std::int64_t k = 0; k < count; ++k) {
        EXPECT_LT(table[5 * k], table[5 * k + 1]);
        if (k > 0) {
            EXPECT_LT(std::make_pair(table[5 * k - 5], table[5 * k - 4]), std::make_pair(table[5 * k], table[5 * k + 1]));
        }
    }
}

class KxDtmBaseFileMalformed : public KxDtmBaseFileTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(KxDtmBaseFileMalformed, LeavesStoreAndModelAsTheyWere)
{
    ASSERT_EQ(model.LoadBinary(NativePath("square-ansi.G"), feedback), 0);
    const std::vector<std::int64_t> before = Rows(model);

    EXPECT_EQ(model.LoadBinary(NativePath(GetParam()), feedback), -2);

    EXPECT_EQ(store.GetCount(), 4);
    EXPECT_EQ(Rows(model), before);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes().front().contains(NativePath(GetParam()))) << feedback.Notes().front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, KxDtmBaseFileMalformed,
                         ::testing::Values("fewer-lines.G", "index-beyond.G", "truncated-line.G", "duplicate-row.G",
                                           "unordered-rows.G", "missing.G"));

/// Writes a file of three points, the first two at `first` and `second`, whose rows join all three.
QString WriteThreePointFile(const QTemporaryDir& folder, const KxDtmFilePoint& first, const KxDtmFilePoint& second,
                            KxDtmFileContent::Names names = KxDtmFileContent::Names::Ansi)
{
    KxDtmFileContent content;
    content.names = names;
    content.points = {first, second, {QStringLiteral("R"), 50.0, 0.0, 0.0}};
    content.rows = {{1, 2, 3, 0, 0}, {1, 3, 2, 0, 0}, {2, 3, 1, 0, 0}};
    const QString path = folder.filePath(QStringLiteral("double.G"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(KxDtmNativeFile::Write(content));
    return path;
}

/// The project a file with two points on one position is loaded into.
struct KxDtmBaseFileCoincidence
{
    const char* label;
    bool squareFirst;     // the square's corner "1" lies on the two file points
    std::int64_t points;  // store points after the load
};

class KxDtmBaseFileCoincident : public KxDtmBaseFileTest, public ::testing::WithParamInterface<KxDtmBaseFileCoincidence>
{
};

TEST_P(KxDtmBaseFileCoincident, EachFilePointKeepsAModelPointAndTheFileMergesAgain)
{
    if (GetParam().squareFirst) {
        ASSERT_EQ(model.LoadBinary(NativePath("square-ansi.G"), feedback), 0);
    }
    QTemporaryDir folder;
    const QString path = WriteThreePointFile(folder, {QStringLiteral("P"), 0.0, 0.0, 100.25},
                                             {QStringLiteral("Q"), 0.0, 0.0, 100.25});
    ASSERT_FALSE(path.isEmpty());

    ASSERT_EQ(model.LoadBinary(path, feedback), 0) << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(store.GetCount(), GetParam().points);
    EXPECT_EQ(store.DtmSubset().GetCount(), GetParam().points);
    const std::vector<std::int64_t> rows = Rows(model);
    ASSERT_EQ(rows.size(), 15u);
    for (std::size_t k = 0; k < rows.size(); k += 5)
        EXPECT_LT(rows[k], rows[k + 1]) << "row " << k / 5 << " joins two model points";

    ASSERT_EQ(model.LoadBinary(path, feedback), 0) << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(store.GetCount(), GetParam().points) << "the file merged again adds no point";
    EXPECT_EQ(Rows(model), rows);
}

INSTANTIATE_TEST_SUITE_P(Projects, KxDtmBaseFileCoincident,
                         ::testing::Values(KxDtmBaseFileCoincidence{"Empty", false, 3},
                                           KxDtmBaseFileCoincidence{"CornerThere", true, 6}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(KxDtmBaseFileTest, TwoFilePointsOnASurveyPointOfAnotherHeightMergeAgainWithoutANewPoint)
{
    // The first merge gives the survey point "3" to one of the two file points, although its height differs, and a
    // new point to the other; merged again, the file point must find "3" again by its position in plan.
    const std::u16string survey = u"3";
    store.AddPoint(survey.c_str(), 0x7, 10.0, 0.0, 99.75, nullptr, nullptr, -1, nullptr, 1);
    QTemporaryDir folder;
    const QString path = WriteThreePointFile(folder, {QStringLiteral("C"), 10.0, 0.0, 100.0},
                                             {QStringLiteral("D"), 10.0, 0.0, 100.0});
    ASSERT_FALSE(path.isEmpty());
    ASSERT_EQ(model.LoadBinary(path, feedback), 0) << feedback.Notes().join(u'\n').toStdString();
    const std::int64_t points = store.GetCount();
    EXPECT_EQ(store.DtmSubset().GetCount(), 3);
    const std::vector<std::int64_t> rows = Rows(model);
    ASSERT_EQ(model.LoadBinary(path, feedback), 0) << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(store.GetCount(), points) << "the file merged again adds no point";
    EXPECT_EQ(store.DtmSubset().GetCount(), 3);
    EXPECT_EQ(Rows(model), rows);
}

TEST_F(KxDtmBaseFileTest, ARefusedMergeLeavesTheModelAsItWas)
{
    // The store makes points of one name on one position one point, so the two file points share it and the merge
    // is refused after the file's points went into the store: they leave it again, and the rows stay.
    ASSERT_EQ(model.LoadBinary(NativePath("square-ansi.G"), feedback), 0);
    const std::vector<std::int64_t> rows = Rows(model);
    const std::set<Face> faces = Faces(model);
    QTemporaryDir folder;
    const QString path = WriteThreePointFile(folder, {QStringLiteral("P"), 50.0, 50.0, 7.5},
                                             {QStringLiteral("P"), 50.0, 50.0, 7.5});
    ASSERT_FALSE(path.isEmpty());

    EXPECT_EQ(model.LoadBinary(path, feedback), -2);

    EXPECT_EQ(store.GetCount(), 4);
    EXPECT_EQ(store.DtmSubset().GetCount(), 4);
    EXPECT_EQ(Rows(model), rows);
    EXPECT_EQ(Faces(model), faces);
    EXPECT_TRUE(feedback.Notes().back().contains(path)) << feedback.Notes().back().toStdString();
}

TEST_F(KxDtmBaseFileTest, APointOfNoNumberIsRefusedSoThatNoSecondMergeDropsTheRows)
{
    // A merge finds a file point again by its position, which a north value of NaN does not have: the file merged
    // once would be refused the second time.
    ASSERT_EQ(model.LoadBinary(NativePath("square-ansi.G"), feedback), 0);
    const std::vector<std::int64_t> rows = Rows(model);
    for (int merge = 1; merge <= 2; ++merge) {
        EXPECT_EQ(model.LoadBinary(NativePath("nan-point.G"), feedback), -2) << "merge " << merge;
        EXPECT_EQ(store.GetCount(), 4) << "merge " << merge;
        EXPECT_EQ(Rows(model), rows) << "merge " << merge;
    }
    ASSERT_FALSE(feedback.Notes().isEmpty());
    EXPECT_TRUE(
        feedback.Notes().back().endsWith(QStringLiteral("point 2: a coordinate is no number or lies beyond 10^9 m")))
        << feedback.Notes().back().toStdString();
}

/// What a load leaves of the file in the project: per model point its name, position, validity and user slots,
/// then the rows.
std::vector<QString> LoadedModel(KxDtmBase& model, KxPointArray& store)
{
    std::vector<QString> lines;
    for (std::int64_t k = 0; k < model.GetPointCount(0); ++k) {
        const std::int64_t real = model.GetRealIndex(k);
        double x = 0, y = 0, z = 0;
        const std::uint32_t validity = store.GetPoint(real, &x, &y, &z);
        QString line = QStringLiteral("%1 %2 %3 %4 %5").arg(store.GetName(real)).arg(x, 0, 'g', 17).arg(y, 0, 'g', 17)
                           .arg(z, 0, 'g', 17).arg(validity, 0, 16);
        for (int slot = 0; slot < 6; ++slot)
            line += QStringLiteral(" %1").arg(store.GetUserData(real, slot), 0, 16);
        lines.push_back(line);
    }
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    for (std::int64_t k = 0; k < 5 * count; k += 5)
        lines.push_back(QStringLiteral("%1 %2 %3 %4 %5").arg(table[k]).arg(table[k + 1]).arg(table[k + 2])
                            .arg(table[k + 3]).arg(table[k + 4]));
    return lines;
}

/// A file loaded into an empty project and into one that holds only a survey point far away.
struct KxDtmBaseFileFirstLoad
{
    const char* label;
    KxDtmFilePoint first, second;
    int loaded;  // LoadBinary's answer
};

class KxDtmBaseFileFirstLoads : public KxDtmBaseFileTest, public ::testing::WithParamInterface<KxDtmBaseFileFirstLoad>
{
};

TEST_P(KxDtmBaseFileFirstLoads, AnEmptyProjectTakesThePointsAsAMergeWouldStoreThem)
{
    QTemporaryDir folder;
    const QString path = WriteThreePointFile(folder, GetParam().first, GetParam().second);
    ASSERT_FALSE(path.isEmpty());
    KxPointArray filledStore(1000, 0);
    KxDtmBase filled(nullptr, &filledStore);
    const std::u16string far = u"FAR";
    filledStore.AddPoint(far.c_str(), 0x7, -5000.0, -5000.0, 1.0, nullptr, nullptr, -1, nullptr, 1);

    EXPECT_EQ(model.LoadBinary(path, feedback), GetParam().loaded) << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(filled.LoadBinary(path, feedback), GetParam().loaded);

    EXPECT_EQ(filledStore.GetCount(), store.GetCount() + 1);
    const std::vector<QString> merged = LoadedModel(filled, filledStore);
    EXPECT_EQ(LoadedModel(model, store), merged);
    EXPECT_EQ(merged.size() > 3, GetParam().loaded == 0) << "a loaded file gives three model points and rows";
}

INSTANTIATE_TEST_SUITE_P(
    Files, KxDtmBaseFileFirstLoads,
    ::testing::Values(
        KxDtmBaseFileFirstLoad{"Apart", {QStringLiteral("P"), 0.0, 0.0, 1.5}, {QStringLiteral("Q"), 0.0, 40.0, 2.5}, 0},
        KxDtmBaseFileFirstLoad{"OneNameOnePosition", {QStringLiteral("P"), 50.0, 50.0, 7.5},
                               {QStringLiteral("P"), 50.0, 50.0, 7.5}, -2},
        KxDtmBaseFileFirstLoad{"TwoNamesOnePosition", {QStringLiteral("P"), 0.0, 0.0, 100.25},
                               {QStringLiteral("Q"), 0.0, 0.0, 100.25}, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(KxDtmBaseFileTest, NoteNamesRecordAndReason)
{
    EXPECT_EQ(model.LoadBinary(NativePath("index-beyond.G"), feedback), -2);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes().front().endsWith(QStringLiteral("line 5: point number outside the points")))
        << feedback.Notes().front().toStdString();
}

TEST_F(KxDtmBaseFileTest, SaveAndLoadAgainGiveTheSameModel)
{
    ASSERT_EQ(model.LoadBinary(NativePath("square-ansi.G"), feedback), 0);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto names : {KxDtmFileContent::Names::Ansi, KxDtmFileContent::Names::Unicode}) {
        const QString path = folder.filePath(QStringLiteral("saved.G"));
        ASSERT_EQ(model.SaveBinary(path, names, feedback), 0);
        EXPECT_EQ(model.GetFileName(), path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith(names == KxDtmFileContent::Names::Ansi ? "DTM+" : "DTMU"));
        EXPECT_EQ(bytes.right(4), QByteArray::fromHex("dfffffff")) << "0x30 stored as -33";

        KxPointArray otherStore(1000, 0);
        KxDtmBase other(nullptr, &otherStore);
        ASSERT_EQ(other.LoadBinary(path, feedback), 0);
        EXPECT_EQ(Rows(other), Rows(model));
        EXPECT_EQ(Faces(other), SquareFaces());
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("saved.G")}) << "no temporary left";
}

TEST_F(KxDtmBaseFileTest, ANameTheAnsiFormLacksIsNotSavedIntoAFileThatDoesNotReadBack)
{
    // Written as ANSI, U+4024 would become "?", which a point name holds as a blank: the point would read back as
    // "NN" beside the point of that name on the same position, and the file would not load.
    QTemporaryDir folder;
    const QString source =
        WriteThreePointFile(folder, {QStringLiteral("NN"), 0.0, 0.0, 100.25},
                            {QStringLiteral("\u4024"), 0.0, 0.0, 100.25}, KxDtmFileContent::Names::Unicode);
    ASSERT_FALSE(source.isEmpty());
    ASSERT_EQ(model.LoadBinary(source, feedback), 0) << feedback.Notes().join(u'\n').toStdString();
    const struct
    {
        KxDtmFileContent::Names names;
        int saved;
    } cases[] = {{KxDtmFileContent::Names::Unicode, 0}, {KxDtmFileContent::Names::Ansi, -1}};
    for (const auto& c : cases) {
        const QString path = folder.filePath(QStringLiteral("saved.G"));
        QFile::remove(path);
        EXPECT_EQ(model.SaveBinary(path, c.names, feedback), c.saved);
        if (c.saved != 0) {
            EXPECT_FALSE(QFile::exists(path));
            EXPECT_TRUE(feedback.Notes().back().contains(QStringLiteral("\u4024")))
                << feedback.Notes().back().toStdString();
            continue;
        }
        KxPointArray otherStore(1000, 0);
        KxDtmBase other(nullptr, &otherStore);
        ASSERT_EQ(other.LoadBinary(path, feedback), 0) << feedback.Notes().join(u'\n').toStdString();
        EXPECT_EQ(LoadedModel(other, otherStore), LoadedModel(model, store));
    }
}

/// A fixture of surveyed corners and the names its tag stands for.
struct KxDtmBaseFileSurvey
{
    const char* fixture;
    KxDtmFileContent::Names names;
};

class KxDtmBaseFileRoundTrip : public KxDtmBaseFileTest, public ::testing::WithParamInterface<KxDtmBaseFileSurvey>
{
};

TEST_P(KxDtmBaseFileRoundTrip, LoadAndSaveAgainGiveTheFileByteForByte)
{
    const QString source = NativePath(GetParam().fixture);
    ASSERT_EQ(model.LoadBinary(source, feedback), 0) << feedback.Notes().join(u'\n').toStdString();
    const KxPoint first = model.GetPoint(0);
    EXPECT_EQ(first.x, 441.603) << "the double of the file, not one rounded to 0.1 mm";
    EXPECT_EQ(first.y, 641.052);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("saved.G"));

    ASSERT_EQ(model.SaveBinary(path, GetParam().names, feedback), 0);

    EXPECT_EQ(NativeFileBytes(path).toHex().toStdString(), NativeFileBytes(source).toHex().toStdString());
}

INSTANTIATE_TEST_SUITE_P(BothTags, KxDtmBaseFileRoundTrip,
                         ::testing::Values(KxDtmBaseFileSurvey{"survey-ansi.G", KxDtmFileContent::Names::Ansi},
                                           KxDtmBaseFileSurvey{"survey-unicode.G", KxDtmFileContent::Names::Unicode}));

TEST_F(KxDtmBaseFileTest, ALoadedModelKeepsTheFileCoordinatesWhenTheStoreChangesLater)
{
    ASSERT_EQ(model.LoadBinary(NativePath("survey-ansi.G"), feedback), 0);
    // A new survey point makes the store build its terrain-model order again before the save reads it.
    const std::u16string name = u"200";
    ASSERT_GE(store.AddPoint(name.c_str(), 0x7, 450.0, 645.0, 52.5, nullptr, nullptr, -1, nullptr, 1), 0);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("saved.G"));

    ASSERT_EQ(model.SaveBinary(path, KxDtmFileContent::Names::Ansi, feedback), 0);

    EXPECT_EQ(NativeFileBytes(path).toHex().toStdString(),
              NativeFileBytes(NativePath("survey-ansi.G")).toHex().toStdString());
}

TEST_F(KxDtmBaseFileTest, SaveRefusesAModelWithoutLinesAndKeepsTheOldFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("old.G"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    EXPECT_EQ(model.SaveBinary(path, KxDtmFileContent::Names::Ansi, feedback), -1);
    ASSERT_EQ(model.LoadBinary(NativePath("square-ansi.G"), feedback), 0);
    EXPECT_EQ(model.SaveBinary(folder.filePath(QStringLiteral("no/such/folder.G")), KxDtmFileContent::Names::Ansi,
                               feedback),
              -1);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}
} // namespace
