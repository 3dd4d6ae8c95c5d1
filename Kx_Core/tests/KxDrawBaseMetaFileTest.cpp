// The drawing text metafile: byte-exact round trips of the new and old record forms over small fixtures,
// the column layout of single records, values that do not fit their fields, failed writes, malformed lines
// and a cancelled load. Each drawing works on a layer table of its own.

#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawResources.h"
#include "drawing/KxMemoryCredentialStore.h"
#include "drawing/KxPolyVertex.h"
#include "files/KxFile.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
using KxDrawDesc::Slots;

QString MetaFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("meta/") + QString::fromUtf8(name));
}

QByteArray MetaBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class KxDrawBaseMetaFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        draw.SetLayers(&layers);
    }

    /// Loads the whole file into `target`; the head of its list.
    tagDRAWDESC* Load(KxDrawBase& target, const QString& path)
    {
        KxFile file;
        EXPECT_EQ(file.Open(path, 1), 1) << path.toStdString();
        tagDRAWDESC* head = target.LoadMetaFile(&file, 1, 0, 0, nullptr, feedback);
        file.Close();
        return head;
    }

    /// Saves the list of `source` into a new file of the temporary folder; its path.
    QString Save(KxDrawBase& source, const char* name, int newForms, int* result = nullptr)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        KxFile file;
        EXPECT_EQ(file.Open(path, 4), 1);
        const int saved =
            KxDrawBase::SaveMetaFile(&file, source.GetElements(), source.GetLayers(), 1.0, newForms, 1, 0, 0, feedback);
        file.Close();
        if (result) *result = saved;
        return path;
    }

    /// The single line a record writer puts into a file.
    template <class F> QString WrittenLine(F write)
    {
        const QString path = dir.filePath(QStringLiteral("line.mf"));
        KxFile file;
        EXPECT_EQ(file.Open(path, 4), 1);
        EXPECT_EQ(write(&file), 1);
        file.Close();
        QByteArray bytes = MetaBytes(path);
        if (bytes.endsWith("\r\n")) bytes.chop(2);
        return QString::fromLatin1(bytes);
    }

    static std::vector<tagDRAWDESC*> Elements(const KxDrawBase& d)
    {
        std::vector<tagDRAWDESC*> list;
        for (tagDRAWDESC* e = d.GetElements(); e; e = e->pNext)
            list.push_back(e);
        return list;
    }

    static QString Text(tagDRAWDESC* e)
    {
        const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
        return text ? QString::fromUtf16(text) : QString();
    }

    QTemporaryDir dir;
    KxLayers layers{0};
    KxDrawBase draw;
    KxRecordingFeedback feedback;
};

// Every record of the new forms that the drawing keeps: loaded and saved again byte for byte, and a second
// pass gives the same bytes.
TEST_F(KxDrawBaseMetaFileTest, NewFormsRoundTripByteExact)
{
    const QString fixture = MetaFixture("new_records.mf");
    ASSERT_NE(Load(draw, fixture), nullptr);
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
    const QString first = Save(draw, "first.mf", 1);
    EXPECT_EQ(MetaBytes(first), MetaBytes(fixture));

    KxLayers otherLayers{0};
    KxDrawBase again;
    again.SetLayers(&otherLayers);
    ASSERT_NE(Load(again, first), nullptr);
    EXPECT_EQ(MetaBytes(Save(again, "second.mf", 1)), MetaBytes(fixture));
}

// Every record kind the reader knows, in new and old forms and with images and a web map: loaded and saved
// in the new forms it equals the golden file byte for byte, and a second load and save gives the same bytes.
// The start, view, datum and source-file records are the sheet's and are not written by SaveMetaFile; an old
// polyline block without text gets no name from the named block before it.
TEST_F(KxDrawBaseMetaFileTest, EveryRecordToTheGoldenFile)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (const char* name : {"luftbild.png", "karte.png"})
        ASSERT_TRUE(picture.save(dir.filePath(QString::fromUtf8(name)), "PNG"));
    KxMemoryCredentialStore credentials;
    KxCredentialStore* previous = KxCredentialStore::Install(&credentials);
    credentials.Write(QStringLiteral("127.0.0.1:1"), QStringLiteral("anna"), QStringLiteral("geheim"));
    const QString all = dir.filePath(QStringLiteral("all_records.mf"));
    ASSERT_TRUE(QFile::copy(MetaFixture("all_records.mf"), all));
    ASSERT_NE(Load(draw, all), nullptr);
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
    const QString first = Save(draw, "first.mf", 1);
    EXPECT_EQ(MetaBytes(first), MetaBytes(MetaFixture("all_records_new.mf")));

    KxLayers otherLayers{0};
    KxDrawBase again;
    again.SetLayers(&otherLayers);
    ASSERT_NE(Load(again, first), nullptr);
    EXPECT_EQ(MetaBytes(Save(again, "second.mf", 1)), MetaBytes(first));
    KxCredentialStore::Install(previous);
}

// What the records mean once read: layers, pens, vertices with height, gap and arc, names and object
// information, texts with their trailing blanks and line breaks, text attributes.
TEST_F(KxDrawBaseMetaFileTest, NewFormsLoadIntoElements)
{
    ASSERT_NE(Load(draw, MetaFixture("new_records.mf")), nullptr);
    const std::vector<tagDRAWDESC*> list = Elements(draw);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0]->nType, kDrawPolyline);
    EXPECT_EQ(list[0]->pLayer->GetName(), QStringLiteral("STRASSE"));
    EXPECT_EQ(list[0]->dwPen, 0x16000000u | kPenOwnColor | 255u);
    EXPECT_EQ(Text(list[0]), QStringLiteral("Mauer|OA=1234|Hoehe 2"));
    std::vector<tagPOLYVERTEX> v;
    KxDrawBase::GetVerticesOfPolyline(list[0], v, 1);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_DOUBLE_EQ(v[1].z, 5.25);
    EXPECT_DOUBLE_EQ(v[2].gap, 0.5);
    EXPECT_DOUBLE_EQ(v[2].bulge, 0.5);
    EXPECT_DOUBLE_EQ(Slots(list[0])[KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(list[0]))], 2.5);

    EXPECT_EQ(list[1]->pLayer->GetName(), QStringLiteral("GEBAEUDE"));
    EXPECT_EQ(list[1]->dwPen, static_cast<std::uint32_t>(kPenInfo));
    EXPECT_DOUBLE_EQ(Slots(list[1])[0], 7512345.12);
    EXPECT_DOUBLE_EQ(Slots(list[1])[3], 1.25);
    EXPECT_EQ(Text(list[1]), QStringLiteral("Zaun"));

    ASSERT_EQ(list[2]->nType, kDrawText);
    EXPECT_EQ(Text(list[2]), QStringLiteral("Mast Nr. 5   "));
    EXPECT_EQ(KxDrawDesc::FontCode(list[2]), 21u);
    EXPECT_EQ(list[2]->nInfo, 12u);
    EXPECT_DOUBLE_EQ(Slots(list[2])[KxDrawDesc::kTextRefFlag], 1.0);
    EXPECT_DOUBLE_EQ(Slots(list[2])[KxDrawDesc::kTextRefGap], 0.25);
    EXPECT_EQ(Text(list[3]), QStringLiteral("Zeile 1\r\nZeile 2"));
    EXPECT_DOUBLE_EQ(Slots(list[3])[KxDrawDesc::kTextBackColor], 8421504.0);

    ASSERT_EQ(list[4]->nType, kDrawSlope);
    const double* slope = Slots(list[4]);
    EXPECT_DOUBLE_EQ(slope[0], 1.5);
    EXPECT_DOUBLE_EQ(slope[1], 5.0);
    EXPECT_DOUBLE_EQ(slope[2], 0.5);
    EXPECT_DOUBLE_EQ(slope[3], 1.0);
    EXPECT_EQ(list[4]->dwPen, static_cast<std::uint32_t>(kPenInfo));
    EXPECT_EQ(list[4]->pLayer->GetName(), QStringLiteral("GEBAEUDE"));
    tagDRAWDESC* border = KxDrawBase::GetSlopeLine(list[4], 1);
    ASSERT_NE(border, nullptr);
    // The arc is kept as a bulge and drawn through its chord points.
    EXPECT_GT(KxDrawDesc::VertexCount(border), 3);
    v.clear();
    KxDrawBase::GetVerticesOfPolyline(border, v, 1);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_DOUBLE_EQ(v[0].bulge, 0.5);
    EXPECT_DOUBLE_EQ(v[2].z, 1.5);
    KxDrawBase::FreeElement(border);
    border = KxDrawBase::GetSlopeLine(list[4], 2);
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(KxDrawDesc::VertexCount(border), 2);
    EXPECT_DOUBLE_EQ(Slots(border)[4 * 1 + 1], 15.0);
    KxDrawBase::FreeElement(border);
    EXPECT_EQ(KxDrawBase::GetSlopeLine(list[4], 3), nullptr);
}

// A slope takes the two "p" blocks after its record; the first must be followed by a new block (or the end),
// else no slope is made and the lines read are skipped. Elements keep the order of the file.
TEST_F(KxDrawBaseMetaFileTest, SlopeBlocks)
{
    const QString q = QStringLiteral("q      2.00000   1.00000   0.00000\n");
    const QString a = QStringLiteral("p  0   0.00000   0.00000\np  1  10.00000   0.00000\n");
    const QString b = QStringLiteral("p  0   0.00000   5.00000\np  1  10.00000   5.00000\n");
    const QString text = QStringLiteral("t     1.00000   2.00000   0.00000   2.00000   0.000Text\n");
    const struct
    {
        QString content;
        const char* types;
    } cases[] = {
        {q + a + b, "7"},
        {q + a + text, "3"},
        {q + a, ""},
        {b + q + a + b, "17"},
        {q + a + b + a, "71"},
        {q + QStringLiteral("p  0   0.00000   0.00000\n") + b + a, "11"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("slope.mf"));
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(c.content.toLatin1());
        }
        KxLayers ownLayers{0};
        KxDrawBase one;
        one.SetLayers(&ownLayers);
        Load(one, path);
        std::string types;
        for (tagDRAWDESC* e : Elements(one))
            types += static_cast<char>('0' + e->nType);
        EXPECT_EQ(types, c.types) << c.content.toStdString();
    }
    EXPECT_TRUE(feedback.Notes().isEmpty());
}

// A slope made from two lines and taken apart again gives the same border lines; a negative spacing is kept
// as -1.
TEST_F(KxDrawBaseMetaFileTest, CreateSlopeAndBorderLines)
{
    std::vector<tagPOLYVERTEX> first(3), second(2);
    first[0] = {0.0, 0.0, 1.0, 0.4, 0.0, 0};
    first[1] = {10.0, 0.0, 2.0, 0.0, 0.0, 0};
    first[2] = {20.0, 3.0, 3.0, 0.0, 0.0, 0};
    second[0] = {0.0, 8.0, 0.0, 0.0, 0.0, 0};
    second[1] = {20.0, 9.0, 0.0, 0.0, 0.0, 0};
    std::vector<tagPOLYVERTEX> approximated;
    KxDrawBase::ApproxPolyline(first, approximated, 1.0);
    tagDRAWDESC* line1 = KxDrawBase::CreateItemFromVertices(approximated, kDrawPolyline, 0);
    tagDRAWDESC* line2 = KxDrawBase::CreateItemFromVertices(second, kDrawPolyline, 0);
    ASSERT_NE(line1, nullptr);
    ASSERT_NE(line2, nullptr);
    tagDRAWDESC* slope = KxDrawBase::CreateSlope(line1, line2, -3.0, 0.25, 1, 0x12345u, nullptr, 2.0);
    ASSERT_NE(slope, nullptr);
    EXPECT_DOUBLE_EQ(Slots(slope)[1], -1.0);
    EXPECT_EQ(KxDrawBase::GetBulgeSlope(slope), 1);
    for (const auto& [which, original] : {std::pair{1, line1}, std::pair{2, line2}}) {
        tagDRAWDESC* back = KxDrawBase::GetSlopeLine(slope, which);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->dwPen, 0x12345u);
        EXPECT_DOUBLE_EQ(Slots(back)[KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(back))], 2.0);
        std::vector<tagPOLYVERTEX> got, want;
        KxDrawBase::GetVerticesOfPolyline(back, got, 0);
        KxDrawBase::GetVerticesOfPolyline(original, want, 0);
        ASSERT_EQ(got.size(), want.size()) << which;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].x, want[i].x);
            EXPECT_DOUBLE_EQ(got[i].z, want[i].z);
            EXPECT_DOUBLE_EQ(got[i].bulge, want[i].bulge);
            EXPECT_EQ(got[i].arcPoint, want[i].arcPoint);
        }
        KxDrawBase::FreeElement(back);
    }
    KxDrawBase::FreeElement(slope);
    KxDrawBase::FreeElement(line1);
    KxDrawBase::FreeElement(line2);
}

// Records held in memory: read like a file; with insert the current layer is cleared first, and a line
// that cannot be read is reported with its number.
TEST_F(KxDrawBaseMetaFileTest, LoadMetaString)
{
    draw.SetLayer(QStringLiteral("ALT"), 0);
    const QStringList lines = {QStringLiteral("n 16+      255"), QStringLiteral("p  0   1.00000   x"),
                               QStringLiteral("p  0   1.00000   2.00000"), QStringLiteral("p  1   3.00000   4.00000")};
    tagDRAWDESC* head = draw.LoadMetaString(lines, 1, feedback);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->pNext, nullptr);
    ASSERT_NE(head->pLayer, nullptr);
    EXPECT_EQ(head->pLayer->GetName(), QStringLiteral("LAYER0"));
    EXPECT_EQ(head->dwPen, kPenOwnWeight | kPenOwnColor | 255u);
    EXPECT_EQ(KxDrawDesc::VertexCount(head), 2);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].contains(QStringLiteral("Zeile 2")));
}

// Inserting ignores the layer records: everything lands on the current layer.
TEST_F(KxDrawBaseMetaFileTest, InsertPutsEverythingOnTheCurrentLayer)
{
    KxLayer* current = draw.SetLayer(QStringLiteral("ZIEL"), 0);
    ASSERT_NE(current, nullptr);
    KxFile file;
    ASSERT_EQ(file.Open(MetaFixture("new_records.mf"), 1), 1);
    draw.LoadMetaFile(&file, 1, 0, 1, nullptr, feedback);
    for (tagDRAWDESC* e : Elements(draw))
        EXPECT_EQ(e->pLayer->GetName(), QStringLiteral("ZIEL"));
    EXPECT_EQ(Elements(draw).size(), 5u);
}

// The old forms: written from a drawing and read back, every value survives - the old text record's height
// and angle included (the reader's columns 19-25 and 25-31 share column 25).
TEST_F(KxDrawBaseMetaFileTest, OldFormsRoundTrip)
{
    ASSERT_NE(Load(draw, MetaFixture("new_records.mf")), nullptr);
    int result = 0;
    const QString old = Save(draw, "old.mf", 0, &result);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(MetaBytes(old), MetaBytes(MetaFixture("old_records.mf")));

    KxLayers otherLayers{0};
    KxDrawBase back;
    back.SetLayers(&otherLayers);
    ASSERT_NE(Load(back, old), nullptr);
    const std::vector<tagDRAWDESC*> list = Elements(back);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0]->pLayer->GetName(), QStringLiteral("STRASSE"));
    EXPECT_DOUBLE_EQ(Slots(list[0])[4], 110.0);
    EXPECT_DOUBLE_EQ(Slots(list[0])[4 * 2 + 3], 0.5); // gap value of the third vertex
    ASSERT_EQ(list[2]->nType, kDrawText);
    EXPECT_DOUBLE_EQ(Slots(list[2])[KxDrawDesc::kTextHeight], 2.0);
    EXPECT_DOUBLE_EQ(Slots(list[2])[KxDrawDesc::kTextAngle], 30.0);
    EXPECT_DOUBLE_EQ(Slots(list[3])[KxDrawDesc::kTextHeight], 1.5);
    EXPECT_DOUBLE_EQ(Slots(list[3])[KxDrawDesc::kTextAngle], -45.5);
    EXPECT_EQ(Text(list[2]), QStringLiteral("Mast Nr. 5"));
    // The old text record loses its trailing blanks on reading; otherwise a second pass is the same.
    EXPECT_EQ(MetaBytes(Save(back, "old2.mf", 0)), MetaBytes(old).replace("Mast Nr. 5   ", "Mast Nr. 5"));
}

TEST_F(KxDrawBaseMetaFileTest, RecordColumns)
{
    const struct
    {
        std::function<int(KxFile*)> write;
        const char* line;
    } cases[] = {
        {[](KxFile* f) { return KxDrawBase::WriteMetaText(f, 12.5, -3.25, 0, 2.5, 90, QStringLiteral("A B"), 1); },
         "t     12.50000  -3.25000   0.00000   2.50000  90.000A B"},
        {[](KxFile* f) { return KxDrawBase::WriteMetaText(f, 12.5, -3.25, 0, 2.5, 90, QStringLiteral("A B"), 0); },
         "T     12.50  -3.25   2.50  90.00A B"},
        {[](KxFile* f) { return KxDrawBase::WriteMetaSymbol(f, 1, 2, 3, 0.5, 45, nullptr, QStringLiteral("L|OA")); },
         "s      1.00000   2.00000   3.00000   0.50000  45.000                 |L|OA"},
        {[](KxFile* f) { return KxDrawBase::WriteMetaLineStyle(f, nullptr, 0.0, 1); }, "l      1.00000 "},
        {[](KxFile* f) {
             const double params[6] = {3512345.5, 5612345.25, 0.5, -0.25, 0.25, 0.5};
             return KxDrawBase::WriteMetaStart(f, 420.0, 297.0, params, 2, 4, QStringLiteral("Lageplan"));
         },
         "b  2 420.00000 297.00000       4  3512345.5000  5612345.2500 0.50000000000-0.25000000000 0.25000000000 "
         "0.50000000000    Lageplan"},
        {[](KxFile* f) { return KxDrawBase::WriteMetaSourceFilename(f, QStringLiteral("plan.dxf")); }, "z   plan.dxf"},
        {[](KxFile* f) {
             tagDRAWDESC* area = KxDrawBase::AllocElement(kDrawArea, 3, 0, 0);
             KxDrawBase::SetVertexCount(area, 3);
             double* d = Slots(area) + KxDrawDesc::LineFactorSlot(3);
             *reinterpret_cast<std::int64_t*>(d + 1) = 1;
             d[3] = 2.0;
             d[4] = 45.0;
             const int written = KxDrawBase::WriteMetaPattern(f, area);
             KxDrawBase::FreeElement(area);
             return written;
         },
         "h  1   2.00000  45.00000"},
        {[](KxFile* f) { return KxDrawBase::WriteMetaPen(f, kPenOwnWeight | 0x03000000u, 0); }, "N 30"},
        {[](KxFile* f) { return KxDrawBase::WriteMetaRemark(f, QStringLiteral("A"), 0); },
         "C                               A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrittenLine(c.write), QString::fromLatin1(c.line));
}

// A numbered symbol record reads its label from column 52 to the end of the line, a named one without "|" the
// label from columns 52-67 and the symbol name from 68; the element keeps at most 16 characters of the label,
// and what is written reads back the same.
TEST_F(KxDrawBaseMetaFileTest, SymbolLabelColumnsWithoutBar)
{
    KxSymbols symbols(0);
    ASSERT_NE(symbols.AddNewSymbol(QStringLiteral("21"), 0), nullptr);
    ASSERT_NE(symbols.AddNewSymbol(QStringLiteral("Mast"), 0), nullptr);
    draw.SetSymbols(&symbols);
    const QString head = QStringLiteral("s%1   1.00000   2.00000   3.00000   0.50000  45.000");
    const struct
    {
        QString line;
        QString symbol;
        QString label;
    } cases[] = {
        {head.arg(QStringLiteral(" 21")) + QStringLiteral("Schacht Nr. 4711 Deckel"), QStringLiteral("21"),
         QStringLiteral("Schacht Nr. 4711")},
        {head.arg(QStringLiteral(" 21")) + QStringLiteral("Kurz"), QStringLiteral("21"), QStringLiteral("Kurz")},
        {head.arg(QStringLiteral("  0")) + QStringLiteral("Lampe 12        Mast"), QStringLiteral("Mast"),
         QStringLiteral("Lampe 12")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        KxLayers firstLayers{0};
        KxDrawBase first;
        first.SetLayers(&firstLayers);
        first.SetSymbols(&symbols);
        tagDRAWDESC* e = first.LoadMetaString({c.line}, 0, feedback);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->nType, kDrawSymbol);
        EXPECT_EQ(KxDrawResources::SymbolName(static_cast<KxSymbol*>(e->pResource)), c.symbol);
        EXPECT_EQ(Text(e), c.label);
        EXPECT_DOUBLE_EQ(Slots(e)[2], 3.0);
        EXPECT_DOUBLE_EQ(Slots(e)[4], 45.0);

        int result = 0;
        const QString saved = Save(first, "label.mf", 1, &result);
        ASSERT_EQ(result, 1);
        KxLayers backLayers{0};
        KxDrawBase back;
        back.SetLayers(&backLayers);
        back.SetSymbols(&symbols);
        ASSERT_NE(Load(back, saved), nullptr);
        const std::vector<tagDRAWDESC*> list = Elements(back);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->pResource, e->pResource);
        EXPECT_EQ(Text(list[0]), c.label);
    }
    EXPECT_TRUE(feedback.Notes().isEmpty());
}

// Elements go out by ascending layer priority, in list order within one priority; symbols whose size times
// the writer's factor is not above 0 are left out.
TEST_F(KxDrawBaseMetaFileTest, PriorityOrderAndSymbolSize)
{
    draw.SetLayer(QStringLiteral("OBEN"), 0)->SetPriority(5);
    draw.AddToLine(1.0, 1.0, 0);
    draw.AddToLine(2.0, 1.0, 1);
    draw.SetLayer(QStringLiteral("UNTEN"), 0);
    draw.AddToLine(3.0, 1.0, 0);
    draw.AddToLine(4.0, 1.0, 1);
    draw.Close();
    for (const double size : {0.0, -1.0, 0.5}) {
        tagDRAWDESC* symbol = KxDrawBase::AllocElement(kDrawSymbol, 0);
        const double data[5] = {7.0, 8.0, 0.0, size, 0.0};
        std::memcpy(Slots(symbol), data, sizeof(data));
        draw.AddElement(symbol, 1);
    }
    int result = 0;
    const QByteArray bytes = MetaBytes(Save(draw, "order.mf", 1, &result));
    ASSERT_EQ(result, 1);
    const QList<QByteArray> lines = bytes.split('\n');
    QStringList records;
    for (const QByteArray& line : lines)
        if (!line.isEmpty()) records << QString::fromLatin1(line.left(1));
    EXPECT_EQ(records.join(QString()), QStringLiteral("cnlppscppe"));
    EXPECT_LT(bytes.indexOf("UNTEN"), bytes.indexOf("OBEN"));
    EXPECT_EQ(bytes.count("\ns "), 1);
}

// A line-style record of 14 characters or fewer is the old numbered form with factor 1; a longer one keeps
// its factor, with or without line type.
TEST_F(KxDrawBaseMetaFileTest, LineStyleForms)
{
    const struct
    {
        const char* line;
        double factor;
    } cases[] = {{"l      2.50000 ", 2.5}, {"l   0  3.00000", 1.0}, {"L      0.50000 ", 0.5}};
    for (const auto& c : cases) {
        KxDrawBase one;
        one.SetLayers(&layers);
        EXPECT_EQ(one.LoadMetaLine(QString::fromLatin1(c.line), 0, QString()), 1);
        EXPECT_DOUBLE_EQ(one.GetLineFactor(), c.factor) << c.line;
    }
}

// An empty line-type name in a line-style record means "no line type" (the file's meaning), while the
// drawing state's SetLineStyle turns an empty name into line type "1".
TEST_F(KxDrawBaseMetaFileTest, EmptyLineTypeNameInAFileMeansNone)
{
    KxDrawBase one;
    one.SetLayers(&layers);
    one.SetLineStyle(QString(), 1.0);
    ASSERT_NE(one.GetLineType(), nullptr);
    EXPECT_EQ(one.GetLineType()->GetName(), QStringLiteral("1"));
    EXPECT_EQ(one.LoadMetaLine(QStringLiteral("l      2.50000 "), 0, QString()), 1);
    EXPECT_EQ(one.GetLineType(), nullptr);
    EXPECT_DOUBLE_EQ(one.GetLineFactor(), 2.5);
}

// A value that does not fit its field fails the save with a note instead of writing an unreadable record.
TEST_F(KxDrawBaseMetaFileTest, ValueOutsideItsFieldFailsTheSave)
{
    const struct
    {
        double x;
        double factor;
    } cases[] = {{1e12, 1.0}, {5.0, 12345.0}, {5.0, -1000.0}};
    for (const auto& c : cases) {
        KxDrawBase one;
        one.SetLayers(&layers);
        one.SetLineStyle(static_cast<KxLineType*>(nullptr), c.factor);
        one.AddToLine(0.0, 0.0, 0);
        one.AddToLine(c.x, 1.0, 1);
        one.Close();
        ASSERT_EQ(Elements(one).size(), 1u);
        const int notes = static_cast<int>(feedback.Notes().size());
        int result = 1;
        Save(one, "unfit.mf", 1, &result);
        EXPECT_EQ(result, 0) << c.x << " " << c.factor;
        EXPECT_EQ(feedback.Notes().size(), notes + 1);
    }
    EXPECT_TRUE(feedback.Notes().back().contains(QStringLiteral("Element 1")));
}

// A write that fails stops the save with 0.
TEST_F(KxDrawBaseMetaFileTest, FailedWriteFailsTheSave)
{
    ASSERT_NE(Load(draw, MetaFixture("new_records.mf")), nullptr);
    KxFile closed;
    EXPECT_EQ(KxDrawBase::SaveMetaFile(&closed, draw.GetElements(), &layers, 1.0, 1, 1, 0, 0, feedback), 0);
    EXPECT_EQ(feedback.Notes().size(), 1);
}

// Lines whose positions cannot be read are reported with their line number and skipped; the rest loads. A
// line that ends before its y field is no fault: y counts as 0.
TEST_F(KxDrawBaseMetaFileTest, MalformedLinesAreReportedWithTheirNumber)
{
    ASSERT_NE(Load(draw, MetaFixture("malformed.mf")), nullptr);
    ASSERT_EQ(feedback.Notes().size(), 2) << feedback.Notes().join(u'\n').toStdString();
    EXPECT_TRUE(feedback.Notes()[0].contains(QStringLiteral("Zeile 3")));
    EXPECT_TRUE(feedback.Notes()[1].contains(QStringLiteral("Zeile 6")));
    const std::vector<tagDRAWDESC*> list = Elements(draw);
    ASSERT_EQ(list.size(), 2u);
    ASSERT_EQ(KxDrawDesc::VertexCount(list[0]), 3);
    EXPECT_DOUBLE_EQ(Slots(list[0])[4], 3.0);
    EXPECT_DOUBLE_EQ(Slots(list[0])[5], 0.0);
    EXPECT_EQ(list[1]->nType, kDrawText);
}

// "p" and "P" lines that leave off their trailing fields (as other programs and hand-made files write them)
// read to the same elements as the file written in full: every vertex, the arc and the polylines that start
// on a short line; saved and loaded again they stay the same.
TEST_F(KxDrawBaseMetaFileTest, ShortRecordsReadAsWrittenInFull)
{
    ASSERT_NE(Load(draw, MetaFixture("short_records.mf")), nullptr);
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
    KxLayers fullLayers{0};
    KxDrawBase full;
    full.SetLayers(&fullLayers);
    ASSERT_NE(Load(full, MetaFixture("full_records.mf")), nullptr);

    const std::vector<tagDRAWDESC*> list = Elements(draw);
    ASSERT_EQ(list.size(), 4u);
    const int expectedVertices[] = {4, 3, 3, 2};
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::vector<tagPOLYVERTEX> real;
        KxDrawBase::GetVerticesOfPolyline(list[i], real, 1);
        EXPECT_EQ(static_cast<int>(real.size()), expectedVertices[i]) << i;
    }
    EXPECT_EQ(KxDrawBase::GetBulgeCount(list[0]), 1);
    const int byLayerName[] = {1, 0, 0, 0};
    EXPECT_EQ(KxDrawBase::IsEqual(draw.GetElements(), full.GetElements(), byLayerName, 0.0), 1);

    const QString saved = Save(draw, "short_saved.mf", 1);
    EXPECT_EQ(MetaBytes(saved), MetaBytes(Save(full, "full_saved.mf", 1)));
    KxLayers againLayers{0};
    KxDrawBase again;
    again.SetLayers(&againLayers);
    ASSERT_NE(Load(again, saved), nullptr);
    EXPECT_EQ(KxDrawBase::IsEqual(again.GetElements(), full.GetElements(), byLayerName, 1e-9), 1);
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
}

// A drawing made without a document takes the application's tables; its symbol records, by number, by name
// and in the old form, become elements of the built-in symbols.
TEST_F(KxDrawBaseMetaFileTest, StoreWithoutDocumentReadsSymbols)
{
    KxCoreServices& services = KxCoreServices::Get();
    KxDrawBase plain;
    EXPECT_EQ(plain.GetSymbols(), services.GetSymbols());
    EXPECT_EQ(plain.GetLineTypes(), services.GetLineTypes());
    EXPECT_EQ(plain.GetDrawFonts(), services.GetDrawFonts());
    EXPECT_EQ(plain.GetLayers(), services.GetLayers());

    ASSERT_NE(Load(draw, MetaFixture("symbol_records.mf")), nullptr);
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
    const std::vector<tagDRAWDESC*> list = Elements(draw);
    std::string types;
    for (tagDRAWDESC* e : list)
        types += static_cast<char>('0' + e->nType);
    ASSERT_EQ(types, "12221");
    KxSymbols* symbols = services.GetSymbols();
    EXPECT_EQ(list[1]->pResource, KxDrawResources::GetSymbol(symbols, 5));
    EXPECT_EQ(list[2]->pResource, KxDrawResources::GetSymbol(symbols, QStringLiteral("7")));
    EXPECT_EQ(Text(list[2]).section(u'|', 0, 0), QStringLiteral("Lampe"));
    EXPECT_DOUBLE_EQ(Slots(list[2])[4], 45.0);
    EXPECT_EQ(list[3]->pResource, KxDrawResources::GetSymbol(symbols, 9));
    EXPECT_DOUBLE_EQ(Slots(list[3])[0], 5.0);
    EXPECT_DOUBLE_EQ(Slots(list[3])[3], 0.5);
}

// A table that is truly absent: the records that need it are reported with their line, never dropped
// silently; the other records still load.
TEST_F(KxDrawBaseMetaFileTest, RecordsNeedingAnAbsentTableAreReported)
{
    draw.SetSymbols(nullptr);
    ASSERT_NE(Load(draw, MetaFixture("symbol_records.mf")), nullptr);
    ASSERT_EQ(feedback.Notes().size(), 3) << feedback.Notes().join(u'\n').toStdString();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(feedback.Notes()[i].contains(QStringLiteral("Zeile %1:").arg(4 + i))) << i;
        EXPECT_TRUE(feedback.Notes()[i].contains(QStringLiteral("fehlt die Symboltabelle"))) << i;
    }
    EXPECT_EQ(Elements(draw).size(), 2u);

    const struct
    {
        std::function<void(KxDrawBase&)> drop;
        const char* line;
        const char* table;
    } cases[] = {
        {[](KxDrawBase& d) { d.SetLayers(nullptr); }, "c   STRASSE", "Layertabelle"},
        {[](KxDrawBase& d) { d.SetLineTypes(nullptr); }, "l      1.00000 STRICH", "Linientypentabelle"},
        {[](KxDrawBase& d) { d.SetSymbols(nullptr); }, "S      5.00   6.00   0.50   0.00  9", "Symboltabelle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        KxRecordingFeedback notes;
        KxLayers ownLayers{0};
        KxDrawBase one;
        one.SetLayers(&ownLayers);
        c.drop(one);
        const QStringList lines = {QString::fromLatin1(c.line), QStringLiteral("p  0   1.00000   2.00000"),
                                   QStringLiteral("p  1   3.00000   4.00000")};
        tagDRAWDESC* head = one.LoadMetaString(lines, 0, notes);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(KxDrawDesc::VertexCount(head), 2);
        ASSERT_EQ(notes.Notes().size(), 1);
        EXPECT_TRUE(notes.Notes()[0].contains(QStringLiteral("Zeile 1:")));
        EXPECT_TRUE(notes.Notes()[0].contains(QString::fromLatin1(c.table)));
    }
    KxDrawBase unnamed;
    unnamed.SetLineTypes(nullptr);
    unnamed.LoadMetaString({QStringLiteral("l      1.00000 ")}, 1, feedback);
    EXPECT_EQ(feedback.Notes().size(), 3) << "a line style without a line type needs no table";
}

// A cancel stops at once with null; the polyline that was being read does not turn up later.
TEST_F(KxDrawBaseMetaFileTest, CancelDiscardsTheBufferedPolyline)
{
    const QString path = dir.filePath(QStringLiteral("long.mf"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        for (int i = 0; i < 150; ++i)
            out.write(QStringLiteral("p  %1%2%3\r\n")
                          .arg(i ? 1 : 0, 0)
                          .arg(QString::number(i, 'f', 5), 10)
                          .arg(QStringLiteral("   0.00000"))
                          .toLatin1());
    }
    feedback.StopAtProgress(2);
    EXPECT_EQ(Load(draw, path), nullptr);
    draw.Close();
    EXPECT_EQ(draw.GetElements(), nullptr);
    EXPECT_EQ(feedback.EndProgressCalls(), 1);
}
} // namespace

// Links in attribute parts are written relative to the metafile's folder and read back absolute; mail and web
// links, numbers and paths already relative stay as they are.
TEST_F(KxDrawBaseMetaFileTest, LocalLinksRelativeToTheMetafileFolder)
{
    const QString folder = QStringLiteral("/data/job");
    const struct
    {
        const char* link;
        int toAbsolute;
        const char* expected;
    } cases[] = {
        {"/data/job/docs/a.pdf", 0, ".\\docs\\a.pdf"},
        {"/data/other/b.pdf", 0, "..\\other\\b.pdf"},
        {"http://example.org/x.html", 0, "http://example.org/x.html"},
        {"mailto:vermessung@example.org", 0, "mailto:vermessung@example.org"},
        {"12.5", 0, "12.5"},
        {"docs/a.pdf", 0, "docs/a.pdf"},
        {".\\docs\\a.pdf", 1, "/data/job/docs/a.pdf"},
        {"..\\other\\b.pdf", 1, "/data/other/b.pdf"},
        {"/abs/c.pdf", 1, "/abs/c.pdf"},
        {"www.example.org", 1, "www.example.org"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxDrawBase::ReplaceLocalLink(QString::fromUtf8(c.link), folder, c.toAbsolute),
                  QString::fromUtf8(c.expected))
            << c.link;
}

TEST_F(KxDrawBaseMetaFileTest, HyperlinksInElementTextsRoundTrip)
{
    KxCoreServices& services = KxCoreServices::Get();
    const int previous = services.GetSetting(KxCoreServices::kListHyperlinks);
    const QString doc = dir.filePath(QStringLiteral("docs/plan.pdf"));
    const QString objInfo = QStringLiteral("MAUER|") + doc + QStringLiteral(">http://example.org|12.5");
    for (const int on : {1, 0}) {
        services.SetSetting(on, KxCoreServices::kListHyperlinks);
        KxDrawBase source;
        source.SetLayers(&layers);
        const QString name = QStringLiteral("W1");
        source.AddToLine(0.0, 0.0, 0, 0.0, 0.0, 0.0, &name, &objInfo);
        source.AddToLine(10.0, 0.0, 1);
        source.Close();
        const QString path = Save(source, "links.mf", 1);
        const QByteArray bytes = MetaBytes(path);
        EXPECT_EQ(bytes.contains(".\\docs\\plan.pdf>http://example.org|12.5"), on == 1);
        EXPECT_EQ(bytes.contains(doc.toUtf8()), on == 0);
        KxDrawBase back;
        back.SetLayers(&layers);
        ASSERT_NE(Load(back, path), nullptr);
        EXPECT_EQ(Text(back.GetElements()), name + u'|' + objInfo) << "setting " << on;
    }
    services.SetSetting(previous, KxCoreServices::kListHyperlinks);
}
