// Point store reports: the change report between two stores, points at equal positions, the critical
// points with their notes and list, and the point list, written through report templates into the
// list and error files of a temporary installation.

#include "KxReportsTesting.h"

#include "geometry/KxPointArray.h"

#include <QSet>

namespace
{
using namespace kxtest;

struct Spec
{
    const char* name;
    std::uint32_t validity;
    double x, y, z;
};

void Fill(KxPointArray& store, std::initializer_list<Spec> points)
{
    for (const Spec& p : points)
        store.AddPoint(QString::fromUtf8(p.name).toStdU16String().c_str(), p.validity, p.x, p.y, p.z, nullptr,
                       nullptr, -1, nullptr, 1);
}

/// "name:group" of every point of a result store in storage order, the group from user slot `slot`;
/// with `source` also checks that slot 0 names a point of the source with that name.
QStringList Groups(const KxPointArray& result, int slot, const KxPointArray* source = nullptr)
{
    QStringList groups;
    for (std::int64_t i = 0; i < result.GetCount(); ++i) {
        const QString name = result.GetName(i).trimmed();
        groups << name + u':' + QString::number(result.GetUserData(i, slot));
        if (source)
            EXPECT_EQ(source->GetName(static_cast<std::int64_t>(result.GetUserData(i, 0))).trimmed(), name);
    }
    return groups;
}

const QString kTemplates = QStringLiteral(
    "[PtArray.ListNewComers]\n"
    "A  Punkte aus <<<<<<<<<<<<<<<<<<<< <$FILE>\n"
    "T  >>>>>>  ######.####  ######.####  ######.####  ######.####  <<<<<<<$NAME><EAST1><NORTH1><EAST2>"
    "<NORTH2><$INFO1>\n"
    "[PtArray.ListCriticalPoints1]\n"
    "A  Kritische Punkte ##.### m ##.### m<TOLHZ><TOLVT>\n"
    "[PtArray.ListCriticalPoints2]\n"
    "   Weitere kritische Punkte ##.### m ##.### m<TOLHZ><TOLVT>\n"
    "[PtArray.ListCriticalPoints3]\n"
    "T  >>>>>>  ####.###  ####.###  <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<$NAME><EAST><NORTH><$REMARK>\n"
    "[CoorBase.ListPoints]\n"
    "A  Punktliste <<<<<<<<<< <<<<<<<<<<<$BASE><$REFSYS>\n"
    "T  ##  >>>>>>>>  ####.###  ####.###  ###.###  <<<<<< ###  <<<<<<<<<<<<<<<<<NO><$NAME><EAST><NORTH><HEIGHT>"
    "<$INFO1><INFO2><$TEXT>\n"
    "[CoorBase.ListPoints2]\n"
    "T  >>>>>>>>  <<<<<<<<<<<<<<<<<<<<$NAME><$LAYER>\n");

class KxPointArrayReportsTest : public ReportsFixture
{
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        WriteStandard(kTemplates);
        app.GetReports(1)->SetAppName(QStringLiteral("ORTELA"));
    }
    QStringList ListLines()
    {
        app.GetReports(1)->CloseFiles();
        QStringList lines = Lines(Work(QStringLiteral("ORTELA.LST")));
        lines.removeAll(QString());
        return lines;
    }
    QStringList Notes()
    {
        app.GetReports(1)->CloseFiles();
        QStringList notes;
        for (const QString& line : Lines(Work(QStringLiteral("ORTELA.ERR"))))
            if (line.startsWith(QStringLiteral("Hinweis in PtArray  : ")))
                notes << line.mid(21);
        return notes;
    }

    KxPointArray before{1000, 0};
    KxPointArray after{1000, 0};
};

// ---- Change report -----------------------------------------------------------------------------------

// ---- Points at equal positions -----------------------------------------------------------------------

TEST_F(KxPointArrayReportsTest, NearPositionsFormGroupsAroundTheFirstPoint)
{
    KxObjectType a;
    a.SetCode(QStringLiteral("A"), 1, 0);
    KxObjectType b;
    b.SetCode(QStringLiteral("B"), 1, 0);
    const struct
    {
        const char* name;
        double x, y, z;
        KxObjectType* type;
        int selected;
    } points[] = {{"P1", 0.0, 0.0, 10.0, &a, 1},
                  {"P2", 0.005, 0.0, 10.05, &a, 1},
                  {"P3", 0.008, 0.003, 10.0, &b, 0},
                  {"P4", 0.016, 0.0, 10.0, &b, 0}}; // within 1 cm of P3, 1.6 cm from P1
    KxPointArray store(1000, 0);
    for (const auto& p : points) {
        tag_OBJINFO info;
        info.pObjType = p.type;
        const std::uint64_t userSlots[6] = {0, static_cast<std::uint64_t>(p.selected)};
        store.AddPoint(QString::fromUtf8(p.name).toStdU16String().c_str(), 7, p.x, p.y, p.z, &info, userSlots, -1,
                       nullptr, 1);
    }
    const struct
    {
        const char* note;
        double hz, vt;
        int selectedOnly, sameType;
        std::int64_t groups;
        QStringList members;
    } cases[] = {
        {"plan only", 0.01, -1, 0, 0, 1, {"P1:1", "P2:1", "P3:1"}},
        {"height test", 0.01, 0.04, 0, 0, 1, {"P1:1", "P3:1"}},
        {"selected only", 0.01, -1, 1, 0, 1, {"P1:1", "P2:1"}},
        {"same type", 0.01, -1, 0, 1, 2, {"P1:1", "P2:1", "P3:2", "P4:2"}},
        {"no tolerance", 0.0, -1, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        KxPointArray result(1000, 0);
        Fill(result, {{"alt", 3, 1, 1, 0}});
        EXPECT_EQ(store.GetNearPosPoints(c.hz, c.vt, &result, c.selectedOnly, c.sameType), c.groups);
        EXPECT_EQ(Groups(result, 3, &store), c.members);
        for (std::int64_t i = 0; i < store.GetCount(); ++i)
            EXPECT_EQ(store.GetValidity(i) & KxPointArray::kWorkMark, 0u);
    }
}

// ---- Critical points -----------------------------------------------------------------------------------

TEST_F(KxPointArrayReportsTest, CriticalPointsAreSameNamesApartAndDifferentNamesClose)
{
    const struct
    {
        const char* note;
        std::initializer_list<Spec> points;
        QStringList critical; ///< empty: no store
    } cases[] = {
        {"same name 2 cm apart", {{"5", 3, 0, 0, 0}, {"5", 3, 0.02, 0, 0}}, {}},
        {"same name 4 cm apart", {{"5", 3, 0, 0, 0}, {"5", 3, 0.04, 0, 0}}, {"5:0", "5:0"}},
        {"same name and place, heights 10 cm apart", {{"5", 7, 0, 0, 1}, {"5", 7, 0, 0, 1.1}}, {"5:0", "5:0"}},
        {"different names 1 cm apart", {{"5", 3, 0, 0, 0}, {"6", 3, 0.01, 0, 0}}, {"5:1", "6:1"}},
        {"a chain keeps the first pair", {{"A", 3, 0, 0, 0}, {"B", 3, 0.02, 0, 0}, {"C", 3, 0.04, 0, 0}},
         {"A:1", "B:1"}},
        {"without position no neighbour", {{"A", 4, 0, 0, 1}, {"B", 4, 0, 0, 1}}, {}},
        {"one point", {{"A", 3, 0, 0, 0}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        KxPointArray store(1000, 0);
        Fill(store, c.points);
        const std::unique_ptr<KxPointArray> critical = store.ExtractCriticalPoints(0.03, 0.06, nullptr, 0, 1);
        if (c.critical.isEmpty()) {
            EXPECT_EQ(critical, nullptr);
            continue;
        }
        ASSERT_NE(critical, nullptr);
        EXPECT_EQ(Groups(*critical, 1, &store), c.critical);
    }
}

// ---- Point list ----------------------------------------------------------------------------------------

TEST_F(KxPointArrayReportsTest, PointListWritesNothingWithoutPointsOrTemplate)
{
    EXPECT_EQ(after.ListPoints(0, 0, QString(), QString()), 0);
    Fill(after, {{"1", 3, 1, 2, 0}});
    EXPECT_EQ(after.ListPoints(1, 0, QString(), QString()), 0);
    EXPECT_EQ(after.ListPoints(0, 21, QString(), QString()), 0);
    kxw::test::ModalDriver modal;
    modal.onBoxId(5268, 1);
    EXPECT_EQ(after.ListPoints(0, 7, QString(), QString()), 0);
    EXPECT_EQ(ListLines(), QStringList());
    EXPECT_EQ(KxPointArray::GetListTemplateName(0), QStringLiteral("CoorBase.ListPoints"));
    EXPECT_EQ(KxPointArray::GetListTemplateName(12), QStringLiteral("CoorBase.ListPoints12"));
}
} // namespace
