// The object-type list, code lists and boxes, and the table-wide attribute queries. The list written through test
// templates "ObjType.List1" to "ObjType.List5" equals the list worked out by hand from the types below (the scopes
// in use, the default type first and "Default" for its empty short description, "(RGB) r/g/b" of an own colour,
// the weight label, "Von Layer" for what comes from the layer, "Ja"/"Nein" for splines, "Keines" without a
// pattern, the attribute rows, List4 naming the default type's code, List5 for the default type). The code boxes
// compare codes ignoring case and stand "?" for the item without a type; computed values go to attribute slots.

#include "KxReportsTesting.h"
#include "KxTestEnv.h"

#include "app/KxCoreServices.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxStringList.h"

#include <QFile>

namespace kxobjecttypeliststest
{
using namespace kxtest;

const QString kTemplates = QStringLiteral(
    "[ObjType.List1]\n"
    "A  Objektarten\n"
    "T  <<<<<<<<<<  <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<< "
    "<$SCOPE><$FILE>\n"
    "[ObjType.List2]\n"
    "T  <<<<<<<<<< <<<<<< <<<<<<<< <<<<<<<<<<<< <<<<<< <<<<<<<<<<<<<<<<<<<< <<<<<<<<<< <<<<<<<<<< <<<< <<<< ##.## "
    "###.# "
    "<<<<<<<< #.## ##.# <$SCOPE><$CODE><$SHDESC><$DESC><$LAYER><$COLOR><$WEIGHT><$LTYPE><$SPLINE><$SYMBOL><SSIZE>"
    "<SROT><$PATTERN><PFACTOR><PROT>\n"
    "[ObjType.List3]\n"
    "T     <<<<<<<<<< <<<<<<<<<<<< <$ATTRIB><$TYPE>\n"
    "[ObjType.List4]\n"
    "   wie <<<<<<<<<< <$CODE>\n"
    "[ObjType.List5]\n"
    "   keine Attribute\n");

class KxObjectTypeListsTest : public ReportsFixture
{
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        WriteStandard(kTemplates);
        app.GetReports(1)->SetAppName(QStringLiteral("ORTELA"));
        types = KxCoreServices::Get().GetObjectTypes();
        ASSERT_NE(types, nullptr);
        KxObjectType* fallback = types->GetDefObjectType(1);
        ASSERT_NE(fallback, nullptr);
        fallback->SetShortDesc(QString());
        tree = Make(QStringLiteral("BAUM"), QStringLiteral("Baum"), QStringLiteral("Einzelbaum"));
        tree->SetPen(KxLayer::ComposeWeightColor(0x1E140A, 0, 3, 0, 1));
        tree->SetSymbol(QStringLiteral("12"), 0.5, 45.0);
        tree->AddAttribute(QStringLiteral("Höhe"), 0);
        tree->AddAttribute(QStringLiteral("Stamm"), 1);
        fence = Make(QStringLiteral("zaun"), QStringLiteral("Zaun"), QStringLiteral("Zaunlinie"));
        fence->SetPen(KxLayer::GetPenOfLayer());
        fence->SetSpline(1);
    }
    /// A type made for the code without the single object-type dialog (the fixture's types are made silently).
    KxObjectType* Make(const QString& code, const QString& shortDesc, const QString& description)
    {
        const int edit = types->EditNewObjectTypes(0);
        KxObjectType* type = types->GetObjectType(code, 1, 0);
        types->EditNewObjectTypes(edit);
        EXPECT_NE(type, nullptr);
        type->SetDescriptions(description, shortDesc);
        type->SetLayer(QStringLiteral("VEG"));
        type->SetLineType(QString(), nullptr);
        type->SetSymbol(QString(), 0.0, 0.0);
        type->SetPattern(QString(), 0.0, 0.0);
        type->SetSpline(0);
        return type;
    }
    QStringList ListLines()
    {
        app.GetReports(1)->CloseFiles();
        QStringList lines = Lines(Work(QStringLiteral("ORTELA.LST")));
        lines.removeAll(QString());
        for (QString& line : lines)
            line = line.replace(root, QStringLiteral("<root>/")).trimmed();
        return lines;
    }

    KxObjectTypes* types = nullptr;
    KxObjectType* tree = nullptr;
    KxObjectType* fence = nullptr;
};

TEST_F(KxObjectTypeListsTest, ListOfTheTypesEqualsTheListWorkedOutByHand)
{
    ASSERT_EQ(types->Report(0, app.GetReports(1)), 1);
    // Worked out by hand: the scopes 4 to 1 that the table reads (no file for the temporary one); the default type
    // (local, made at loading) with "Default" for its empty short description and everything from the layer, the
    // built-in symbol 99 and pattern factor 1; BAUM with colour 0x1E140A = red 10, green 20, blue 30, weight 3 =
    // 0.25 mm and its two attributes; zaun with splines; neither has a pattern.
    EXPECT_EQ(
        ListLines(),
        (QStringList{
            QStringLiteral("Objektarten"),
            QStringLiteral("Temporär"),
            QStringLiteral("Lokal       <root>/settings/OBJTYPE.GER"),
            QStringLiteral("Regional    <root>/reg/OBJTYPE.DAT"),
            QStringLiteral("Global      <root>/dat/OBJTYPE.DAT"),
            QStringLiteral("Lokal             Default               LAYER0 Von Layer            Von Layer  Von Layer  "
                           "Nein 99    0.10   0.0 Keines   1.00  0.0"),
            QStringLiteral("keine Attribute"),
            QStringLiteral("Temporär   BAUM   Baum     Einzelbaum   VEG    (RGB) 10/20/30       0.25 mm    Von Layer  "
                           "Nein 12    0.50  45.0 Keines   0.00  0.0"),
            QStringLiteral("Höhe       Frei"),
            QStringLiteral("Stamm      Durchmesser"),
            QStringLiteral("Temporär   zaun   Zaun     Zaunlinie    VEG    Von Layer            Von Layer  Von Layer  "
                           "Ja         0.00   0.0 Keines   0.00  0.0"),
            QStringLiteral("wie"),
        }));
}

// The program's own templates (data/ORTELA.GON) take every value the list sets: no complaint of the report writer.
TEST_F(KxObjectTypeListsTest, ProgramTemplatesTakeTheList)
{
    QFile::remove(folders.program + QStringLiteral("ORTELA.GON"));
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.GON")),
                            folders.program + QStringLiteral("ORTELA.GON")));
    KxRecordingFeedback complaints;
    app.GetReports(1)->SetFeedback(&complaints);
    EXPECT_EQ(types->Report(0, app.GetReports(1)), 1);
    const QStringList lines = ListLines();
    app.GetReports(1)->SetFeedback(nullptr);
    EXPECT_EQ(complaints.Messages().join(u'\n').toStdString(), "");
    EXPECT_TRUE(lines.contains(QStringLiteral("Tabelle der Objektarten")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Attribute wie Objektart"))) << lines.join(u'\n').toStdString();
}

// Without the list's first template nothing is written and the answer is the template's.
TEST_F(KxObjectTypeListsTest, NoListWithoutItsTemplate)
{
    WriteStandard(QStringLiteral("[Other.List]\n   x\n"));
    KxRecordingFeedback complaints;
    app.GetReports(1)->SetFeedback(&complaints);
    EXPECT_EQ(types->Report(0, app.GetReports(1)), 0);
    app.GetReports(1)->SetFeedback(nullptr);
    EXPECT_TRUE(ListLines().isEmpty());
}

// Codes compared ignoring case, items without a type stand for "?", no match gives the last item without a type and
// without one -1; the box holds "?" first and then the descriptions with the types as item data.
TEST_F(KxObjectTypeListsTest, CodeBoxesFindTheirItemsByCode)
{
    kxw::Dialog host(kxw::Dlg(64901, u"Box").dropList(100).defButton(IDOK, u"OK"));
    ASSERT_TRUE(host.Create());
    auto* box = host.GetDlgItemAs<kxw::ComboBox>(100);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(types->FillTextBox(box, QStringLiteral("Zaun"), 1), 1);
    EXPECT_EQ(box->GetItemData(0), 0);
    EXPECT_EQ(box->GetCurSel(), types->GetBoxIndex(box, QStringLiteral("ZAUN")));
    EXPECT_EQ(reinterpret_cast<KxObjectType*>(box->GetItemData(box->GetCurSel())), fence);
    const struct
    {
        QString code;
        int expected;
    } cases[] = {{QStringLiteral("baum"), box->FindStringExact(-1, QStringLiteral("Einzelbaum"))},
                 {QStringLiteral("?"), 0},
                 {QStringLiteral("GIBTSNICHT"), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(types->GetBoxIndex(box, c.code), c.expected) << c.code.toStdString();
    ASSERT_EQ(types->FillTextBox(box, QStringLiteral("GIBTSNICHT"), 0), 1);
    EXPECT_EQ(types->GetBoxIndex(box, QStringLiteral("GIBTSNICHT")), -1) << "no item without a type";
    EXPECT_EQ(box->GetCount(), int(types->GetCount(1)));
    host.DestroyWindow();
}

// Every visible code once; attribute names of one attribute type, all names for a type no attribute has; the sorted
// names by index; per type with attributes "symbol|code|names", sorted.
TEST_F(KxObjectTypeListsTest, CodeListsAndAttributeQueries)
{
    KxObjectType* well = Make(QStringLiteral("BRUNNEN"), QStringLiteral("Br"), QStringLiteral("Brunnen"));
    well->AddAttribute(QStringLiteral("Stamm"), 1);
    well->AddAttribute(QStringLiteral("Tiefe"), 8);
    KxStringList codes(0);
    const int count = types->FillCodeList(codes);
    EXPECT_EQ(count, int(types->GetCount(1)));
    for (const QString& code : {QStringLiteral("BAUM"), QStringLiteral("BRUNNEN")})
        EXPECT_GE(codes.IndexOfString(code), 0) << code.toStdString();
    const auto names = [this](int type) {
        KxStringList list(0, 1);
        types->GetAttributesOfType(list, type);
        QStringList all;
        for (int i = 0; i < list.GetCount(); ++i)
            all << list.GetString(i);
        return all;
    };
    EXPECT_EQ(names(1), QStringList{QStringLiteral("Stamm")}) << "once, though two types have it";
    EXPECT_EQ(names(8), QStringList{QStringLiteral("Tiefe")});
    EXPECT_EQ(names(5), (QStringList{QStringLiteral("Höhe"), QStringLiteral("Stamm"), QStringLiteral("Tiefe")}))
        << "no attribute of type 5: all names";
    EXPECT_EQ(types->GetAttName(1), QStringLiteral("Stamm"));
    EXPECT_EQ(types->GetAttName(3), QString());
    std::vector<QString> entries;
    EXPECT_EQ(types->CollectSymbolsAndAttributes(entries), 2);
    EXPECT_EQ(entries,
              (std::vector<QString>{QStringLiteral("12|BAUM|Höhe|Stamm"), QStringLiteral("|BRUNNEN|Stamm|Tiefe")}));
}

// A type without own attributes takes slots 0 to the highest written, named after the records, "Leer (n)" between
// them, all of type Frei; records without a slot are not written; the slots read from and written to text.
TEST_F(KxObjectTypeListsTest, ComputedValuesGoToTheirSlots)
{
    std::vector<tag_ATTRIB> records(4);
    records[0] = {1, QStringLiteral("Fläche"), QStringLiteral("12.5"), -1};
    records[1] = {2, QStringLiteral("Umfang"), QStringLiteral("14.1"), -1};
    records[2] = {3, QStringLiteral("Punkte"), QStringLiteral("4"), -1};
    records[3] = {4, QStringLiteral("Weit"), QStringLiteral("9"), -1};
    EXPECT_EQ(KxObjectTypes::SetAttributeIndices(QStringLiteral(" 0 ||2|99"), records), 4);
    EXPECT_EQ(records[0].index, 0);
    EXPECT_EQ(records[1].index, -1);
    EXPECT_EQ(records[2].index, 2);
    QString text;
    EXPECT_EQ(KxObjectTypes::GetAttributeIndices(records, text), 4);
    EXPECT_EQ(text, QStringLiteral("0|-1|2|99"));

    tag_OBJINFO info;
    info.pObjType = fence;
    types->SetModified(0);
    EXPECT_EQ(KxObjectTypes::AssignAttributes(&info, records), 2) << "slot 99 lies beyond the attributes";
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(info, 0), QStringLiteral("12.5"));
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(info, 1), QString());
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(info, 2), QStringLiteral("4"));
    ASSERT_EQ(fence->GetAttributeCount(1), 3);
    const QString expected[] = {QStringLiteral("Fläche"), QStringLiteral("Leer (2)"), QStringLiteral("Punkte")};
    for (int slot = 0; slot < 3; ++slot) {
        QString name;
        EXPECT_EQ(fence->GetAttributeName(slot, &name, 1, 0), 0) << slot;
        EXPECT_EQ(name, expected[slot]);
    }
    EXPECT_EQ(types->GetModified(), 1);

    tag_OBJINFO second;
    second.pObjType = tree;
    EXPECT_EQ(KxObjectTypes::AssignAttributes(&second, records), 2);
    EXPECT_EQ(tree->GetAttributeCount(1), 2) << "a type with own attributes keeps them";
}
} // namespace kxobjecttypeliststest
