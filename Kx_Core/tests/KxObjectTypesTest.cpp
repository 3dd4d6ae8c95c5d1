// KxObjectType and KxObjectTypes: OBJTYPE.DAT (load, byte-exact save, idempotent second round), the definition
// text and its round trip over pens and layers, attribute slots and their MAXATT limit, code conversion, the
// code lookup, object information in its text forms, line information, horizon and Elling-position codes.
//
// data/objtypes/OBJTYPE.DAT holds: a comment and an empty line, the built-in default parameters with one
// attribute, an Elling-position type, a type with three typed attributes, a code with blanks around it with
// symbol size 0, pattern factor 0 and weight 12, a lower-case code whose attribute list ends at an empty name,
// and a type with a pen without pen information (weight -2) and no layer. data/objtypes/expected/OBJTYPE.DAT is
// the global file as SaveData(0) writes it ("@FILE@" stands for the file's full name).

#include "objects/KxObjectTypes.h"

#include "KxDataFoldersFixture.h"
#include "KxRecordingApp.h"
#include "KxTestEnv.h"
#include "objects/KxLayer.h"
#include "platform/KxWnd.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

namespace
{
/// A core application whose questions are recorded.
class KxObjectTypesApp : public KxRecordingApp
{
public:
    KxRecordingFeedback feedback;
    // Hands out the recording member by reference, so each question the application asks can be
    // read afterwards from app.feedback.Questions().
    KxFeedback& GetFeedback() override { return feedback; }
};

// Common ground of the file tests: each writes OBJTYPE.DAT into the data folders where needed and
// then builds a table on it. The tests reach the recorder through app.feedback.
class KxObjectTypesFileTest : public KxDataFoldersFixtureOf<KxObjectTypesApp>
{
protected:
    // The name is appended without a separator, so folders.dat has to end in one.
    QString GlobalFile() const { return folders.dat + QStringLiteral("OBJTYPE.DAT"); }

    // The full name depends on the folder of the current run, so it is put in at comparison time.
    // Callers compare raw bytes, which makes line ends and number formats count too.
    QByteArray Expected() const
    {
        QByteArray expected = kxtest::ReadAll(kxtest::DataPath(QStringLiteral("objtypes/expected/OBJTYPE.DAT")));
        return expected.replace("@FILE@", GlobalFile().toUtf8());
    }

};

TEST_F(KxObjectTypesFileTest, LoadThenSaveWritesTheExpectedFileAndASecondRoundChangesNothing)
{
    kxtest::WriteFile(GlobalFile(), kxtest::ReadAll(kxtest::DataPath(QStringLiteral("objtypes/OBJTYPE.DAT"))));
    {
        // The argument 1 makes the table read its files on construction, so the input has to be in
        // place before this line.
        KxObjectTypes types(1);
        ASSERT_EQ(types.SaveData(0), 1);
    }
    // The save went over its own input, so the file now holds the table's output and the second
    // round starts from that. Comparing both rounds with the same expected bytes is what shows
    // that a save followed by a load loses and adds nothing.
    EXPECT_EQ(kxtest::ReadAll(GlobalFile()), Expected());
    {
        KxObjectTypes again(1);
        ASSERT_EQ(again.SaveData(0), 1);
    }
    EXPECT_EQ(kxtest::ReadAll(GlobalFile()), Expected());
}

TEST_F(KxObjectTypesFileTest, LoadedTypesCarryTheirFields)
{
    kxtest::WriteFile(GlobalFile(), kxtest::ReadAll(kxtest::DataPath(QStringLiteral("objtypes/OBJTYPE.DAT"))));
    KxObjectTypes types(1);
    // The second argument 0 only looks the code up, so an unknown one gives null; 1 would make a
    // type for it. The third argument 1 converts the code before the search, which drops a sign at
    // its end or start.
    KxObjectType* wall = types.GetObjectType(QStringLiteral("mauer"), 0, 1);
    ASSERT_NE(wall, nullptr) << "codes are trimmed and found ignoring case";
    double size = 0, factor = 0;
    wall->GetSymbol(&size, nullptr);
    wall->GetPattern(&factor, nullptr);
    EXPECT_DOUBLE_EQ(size, 0.1) << "symbol size 0 reads as 0.1";
    EXPECT_DOUBLE_EQ(factor, 1.0) << "pattern factor 0 reads as 1";
    EXPECT_EQ(KxLayer::ExtractWeightInfo(wall->GetPen()), 1) << "weight 12 reads as weight 1";
    EXPECT_EQ(KxLayer::HasRgbColor(wall->GetPen()), 0) << "colour -1 is the layer's";
    EXPECT_EQ(wall->GetLineTypeName(), QString()) << "line type 0 is none";
    EXPECT_EQ(wall->HasPattern(), 0);
    // This table is the test's own, yet its types point into the application's layers; the
    // application has to be running while such a table loads.
    ASSERT_NE(wall->GetLayer(), nullptr) << "the layer is bound in the application's layer table";
    EXPECT_EQ(wall->GetLayerName(), QStringLiteral("Bauwerke"));

    KxObjectType* tree = types.GetObjectType(QStringLiteral("BAUM"), 0, 1);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetAttributeCount(1), 1) << "an empty attribute name ends the list";

    KxObjectType* standard = types.GetDefObjectType(0);
    ASSERT_NE(standard, nullptr);
    // The empty code addresses the default type and scope -1 leaves the scope open. Only the
    // global file was written, so the answer kLocal shows that loading itself supplies the local
    // default.
    EXPECT_EQ(types.GetDataSet(QString(), -1)->GetScope(), KxObjectTypes::kLocal)
        << "the local scope always holds its own default type after loading";
    EXPECT_EQ(wall->GetDefaultObjType(), standard);
    QString name;
    // The third argument decides whether inherited names count: 0 falls back to the default type's
    // attributes, 1 stays with the type's own.
    EXPECT_EQ(wall->GetAttributeName(0, &name, 0, 0), 0);
    EXPECT_EQ(name, QStringLiteral("Bemerkung")) << "a type without attributes inherits the default's";
    // A slot the type does not have answers -1 but still fills the name, with the slot counted
    // from one: slot 0 reads "Nicht definiert (1)".
    EXPECT_EQ(wall->GetAttributeName(0, &name, 1, 1), -1);
    EXPECT_EQ(name, QStringLiteral("Nicht definiert (1)"));
}

TEST_F(KxObjectTypesFileTest, TypesMadeForUnknownCodesStayTemporary)
{
    {
        KxObjectTypes types(1);
        // Turns off the dialog for new types and has to come before the first look-up that may
        // make one; otherwise a test would wait for input.
        types.EditNewObjectTypes(0);
        // From " 123 " the blanks go first; the trimmed code then becomes the short description,
        // and "Objektart 123" serves as both description and layer name.
        KxObjectType* made = types.GetObjectType(QStringLiteral(" 123 "), 1, 1);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetCode(), QStringLiteral("123"));
        EXPECT_EQ(made->GetShortDesc(), QStringLiteral("123"));
        EXPECT_EQ(made->GetDescription(), QStringLiteral("Objektart 123"));
        EXPECT_EQ(made->GetLayerName(), QStringLiteral("Objektart 123"));
        EXPECT_EQ(types.GetDataSet(QStringLiteral("123"), -1)->GetScope(), KxObjectTypes::kTemporary);
        // Saving succeeds although the only type made here is temporary; such types are left out
        // of the files without any error answer.
        ASSERT_EQ(types.SaveData(0), 1);
    }
    // A fresh table sees only what reached the files. The look-up must pass 0 here, since with 1
    // it would make the type again and prove nothing.
    KxObjectTypes again(1);
    EXPECT_EQ(again.GetObjectType(QStringLiteral("123"), 0, 1), nullptr);
}

// A process that runs many inputs one after the other takes the application's table back after each: the types made
// for an input's codes go (temporary and file types alike), the older ones stay where they are, and the table saves
// as it would have before the input.
TEST_F(KxObjectTypesFileTest, ForgettingTheTypesEnteredSinceAMarkKeepsTheOlderOnes)
{
    KxObjectTypes types(1);
    types.EditNewObjectTypes(0);
    KxObjectType* before = types.GetObjectType(QStringLiteral("ALT"), 1, 1);
    ASSERT_NE(before, nullptr);
    // Count, pending saves and modified state are noted after ALT exists and before the mark, so
    // they describe exactly the state that forgetting has to restore.
    const std::int64_t count = types.GetCount(0);
    const int pending = types.GetPendingSaves();
    const int modified = types.GetModified();
    const KxObjectTypes::Mark mark = types.MarkTypes();

    ASSERT_NE(types.GetObjectType(QStringLiteral("NEU"), 1, 1), nullptr);
    // A type in a file scope would normally have to be saved, unlike the temporary NEU. Forgetting
    // therefore has to take back the pending save as well as the type.
    ASSERT_EQ(types.AddObjectType(types.CreateNewObjectType(QStringLiteral("DATEI")), KxObjectTypes::kGlobal), 1);
    ASSERT_NE(types.GetObjectType(QStringLiteral("datei"), 0, 1), nullptr); // the look-up holds it now
    // Besides removing the types, this has to clear their entries from the look-up; otherwise the
    // search for DATEI below would hand out a type that no longer exists.
    types.ForgetTypesSince(mark);

    EXPECT_EQ(types.GetCount(0), count);
    // The same address is expected, not just an equal type: records that point to an older type
    // stay valid across the forgetting.
    EXPECT_EQ(types.GetObjectType(QStringLiteral("alt"), 0, 1), before);
    EXPECT_EQ(types.GetObjectType(QStringLiteral("NEU"), 0, 1), nullptr);
    EXPECT_EQ(types.GetObjectType(QStringLiteral("DATEI"), 0, 1), nullptr);
    EXPECT_EQ(types.GetPendingSaves(), pending);
    EXPECT_EQ(types.GetModified(), modified);
    ASSERT_EQ(types.SaveData(1), 1);
    // No test step wrote this file and nothing is left to save, so its absence shows that DATEI
    // left no trace on disk.
    EXPECT_FALSE(QFile::exists(GlobalFile()));
}

// The application's table asks the user (the core application hands its tables the program's feedback); a table
// that was handed no feedback asks nobody, even while the application runs.
TEST_F(KxObjectTypesFileTest, OnlyTheApplicationsTableAsksThroughTheProgram)
{
    // GS lists the attribute Nummer twice, which makes a table rename the second one while loading
    // and, if it has a feedback, ask about it.
    kxtest::WriteFile(GlobalFile(), QByteArray("|99|0.10|0.00|0|0|0|1.00|0.00|-1|-1||Default Code|LAYER0|Bemerkung|0\r\n"
                                               "GS|12|0.25|45.00|3|1|0|1.00|0.00|255|4|GS|Grenzstein|Grenzen|"
                                               "Nummer|0|Nummer|1\r\n"));
    {
        KxObjectTypes own(1);
        ASSERT_NE(own.GetObjectType(QStringLiteral("GS"), 0, 0), nullptr);
    }
    // This check has to stand before the application's table is used, because the same recorder
    // collects that table's question.
    EXPECT_TRUE(app.feedback.Questions().empty()) << "a table of its own asks nobody";
    KxObjectTypes* types = app.GetObjectTypes();
    ASSERT_NE(types, nullptr);
    ASSERT_NE(types->GetObjectType(QStringLiteral("GS"), 0, 0), nullptr);
    ASSERT_EQ(app.feedback.Questions().size(), 1) << "the duplicate attribute of the application's table is asked";
    EXPECT_EQ(app.feedback.Questions()[0].question.module, QStringLiteral("ObjType"));
    EXPECT_EQ(app.feedback.Questions()[0].question.helpId, 7040u);
}

TEST_F(KxObjectTypesFileTest, ADuplicateAttributeNameIsReportedOncePerType)
{
    KxObjectType stone;
    // The type keeps working with the application's recorder without belonging to any table; the
    // feedback has to be set before the attributes, since the question arises while adding them.
    stone.SetFeedback(&app.feedback);
    // The code appears in the question's text, so it is set before the first duplicate.
    stone.SetCode(QStringLiteral("GS"), 0, 0);
    stone.AddAttribute(QStringLiteral("Art"), 0);
    stone.AddAttribute(QStringLiteral("Art"), 0);
    // The third Art finds Art and Aru taken and is counted on to Arv. It is renamed like the
    // second one but raises no further question.
    stone.AddAttribute(QStringLiteral("Art"), 0);
    QString third;
    stone.GetAttributeName(2, &third, 1, 0);
    EXPECT_EQ(third, QStringLiteral("Arv"));
    // Stops the test if the list is empty, since the next line takes a reference to its first
    // element.
    ASSERT_EQ(app.feedback.Questions().size(), 1);
    const KxQuestion& question = app.feedback.Questions()[0].question;
    EXPECT_EQ(question.module, QStringLiteral("ObjType"));
    EXPECT_EQ(question.helpId, 7040u);
    EXPECT_EQ(question.picture, 1050u);
    const QString text = question.Formatted();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Bei der Objektart GS wurde die Attributbezeichnung Art mehrfach")))
        << text.toStdString();
    // The question speaks of the first renaming, Art to Aru; the later Arv is not mentioned
    // anywhere.
    EXPECT_TRUE(text.contains(QStringLiteral("lautet nun Aru."))) << text.toStdString();
}

// ---- Definition text --------------------------------------------------------------------------------------

TEST(KxObjectTypeTest, EveryPenFormAndLayerSurviveASaveAndLoad)
{
    // ComposeWeightColor takes the colour, a flag for the layer's colour, the weight and a flag
    // for the layer's weight. A colour has red in its lowest byte, so 0x0000FF is pure red. The
    // layer names "", "0" and "LAYER0" are all different and have to come back as written.
    const struct
    {
        const char* note;
        std::uint32_t pen;
        const char* layer;
    } cases[] = {
        {"no pen information", 0, "Grenzen"},
        {"colour without pen information", KxLayer::kPenColorGiven | 0x0000FF, ""},
        {"colour and weight from the layer", KxLayer::GetPenOfLayer(), "0"},
        {"own colour and weight", KxLayer::ComposeWeightColor(0x123456, 0, 7, 0, 1), ""},
        {"own weight, colour from the layer", KxLayer::ComposeWeightColor(0, 1, 0, 0, 1), "Wege"},
        {"own colour, weight from the layer", KxLayer::ComposeWeightColor(0xFF00FF, 0, 0, 1, 1), "LAYER0"},
    };
    for (const auto& c : cases) {
        KxObjectType type;
        type.SetCode(QStringLiteral("K1"), 0, 0);
        type.SetPen(c.pen);
        type.SetLayer(QString::fromUtf8(c.layer));
        // The attribute pair follows the layer in the definition, so an empty layer name has to
        // keep its place between two bars; if it were dropped, Nummer would be read as the layer.
        type.AddAttribute(QStringLiteral("Nummer"), 1);
        const QString definition = type.GetDefinition();
        KxObjectType back(definition);
        EXPECT_EQ(back.GetPen(), c.pen) << c.note << ": " << definition.toStdString();
        EXPECT_EQ(back.GetLayerName(), QString::fromUtf8(c.layer)) << c.note << ": " << definition.toStdString();
        // The comparison and the second text check each other: a field that CompareTo passed over
        // would still show up as a difference between the two definitions.
        EXPECT_EQ(back.CompareTo(type), 0) << c.note;
        EXPECT_EQ(back.GetDefinition(), definition) << c.note;
    }
}

TEST(KxObjectTypeTest, AttributesBeyondMaxAttAreRefused)
{
    KxObjectType type;
    const int maxAtt = KxObjectTypes::GetMaxAtt();
    // Each successful call answers the new number of attributes, so the first gives 1 and the last
    // MAXATT.
    for (int i = 0; i < maxAtt; ++i)
        ASSERT_EQ(type.AddAttribute(QStringLiteral("A%1").arg(i), 0), i + 1);
    // A refusal is not marked by 0 or -1: the answer is the unchanged count. A caller notices it
    // only by comparing with the count before the call.
    EXPECT_EQ(type.AddAttribute(QStringLiteral("Zuviel"), 0), maxAtt);
    EXPECT_EQ(type.GetAttributeCount(1), maxAtt);
    EXPECT_EQ(type.GetAttributePos(QStringLiteral("Zuviel")), -1);

    QString pairs;
    for (int i = 0; i < 10; ++i)
        pairs += QStringLiteral("|N%1|%2").arg(i).arg(i % 10);
    // Fourteen fields from code to layer come before the pairs, and the pairs text begins with its
    // own bar, giving "...|X|X|L|N0|0|N1|1" and so on.
    KxObjectType read(QStringLiteral("X|99|0.1|0|0|0|0|1|0|-1|-1|X|X|L") + pairs);
    EXPECT_EQ(read.GetAttributeCount(1), maxAtt) << "a definition with ten pairs keeps the first MAXATT";
    // Slot 7 carries type 7 because each pair's type equals its index. Together with the ten pairs
    // above this test needs a MAXATT from 8 to 10.
    EXPECT_EQ(read.GetAttributeType(7, 1), 7);
}

TEST(KxObjectTypeTest, DuplicateAttributeNamesAreCountedUp)
{
    KxObjectType type;
    EXPECT_EQ(type.AddAttribute(QStringLiteral("Art"), 0), 1);
    // The renamed attribute is added and counted like any other, so the caller learns of the new
    // name only by reading the slot: the last letter moves on, Art to Aru.
    EXPECT_EQ(type.AddAttribute(QStringLiteral("Art"), 0), 2);
    QString second;
    type.GetAttributeName(1, &second, 1, 0);
    EXPECT_EQ(second, QStringLiteral("Aru"));
}

// Mended fault (found by fuzzing the table): a taken name that counting up cannot change ("-!") looped for ever; such
// a name grows by a digit. Names that can be counted up keep doing so ("9" to "0", "z" to "a").
TEST(KxObjectTypeTest, DuplicateNamesThatCannotBeCountedUpGrow)
{
    struct Case
    {
        QStringList taken;
        QString added;
        QString expected;
    };
    // In the third case "-!" is taken and grows to "-!1", which is taken too; its last digit can
    // be counted up, giving "-!2". A single "9" turns to "0" and keeps its length.
    const Case cases[] = {{{QStringLiteral("-!")}, QStringLiteral("-!"), QStringLiteral("-!1")},
                          {{QStringLiteral("9")}, QStringLiteral("9"), QStringLiteral("0")},
                          {{QStringLiteral("-!"), QStringLiteral("-!1")}, QStringLiteral("-!"), QStringLiteral("-!2")},
                          {{QStringLiteral("z")}, QStringLiteral("z"), QStringLiteral("a")}};
    for (const Case& c : cases) {
        KxObjectType type;
        // The taken names go in first and in order. They have to differ from one another, or they
        // would be renamed themselves.
        for (const QString& name : c.taken)
            type.AddAttribute(name, 0);
        ASSERT_EQ(type.AddAttribute(c.added, 0), c.taken.size() + 1) << c.added.toStdString();
        QString last;
        // The slots count from 0, so the number of taken names is the index of the one added last.
        type.GetAttributeName(static_cast<int>(c.taken.size()), &last, 1, 0);
        EXPECT_EQ(last, c.expected) << c.added.toStdString();
    }
}

TEST(KxObjectTypeTest, ConvertCodeDropsSignsAtTheEnds)
{
    const struct
    {
        const char* code;
        const char* converted;
    } cases[] = {{"-12", "12"},   {"12-", "12"},  {"1-2", "1-2"}, {"+12-", "12-"},
                 {"+1+2", "1+2"}, {"A|B", "AIB"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(KxObjectType::ConvertCode(QString::fromUtf8(c.code)), QString::fromUtf8(c.converted)) << c.code;
}

TEST(KxObjectTypeTest, AttributeTextsSplitAndJoin)
{
    std::vector<QString> parts;
    // The answer is the highest filled slot plus one: a in slot 0, blanks in slot 1 and b in slot
    // 2 give 3. The list itself is filled up to MAXATT entries whatever the text holds.
    EXPECT_EQ(KxObjectType::AttributesToStrings(QStringLiteral(" a |  | b |"), parts), 3);
    ASSERT_EQ(static_cast<int>(parts.size()), KxObjectTypes::GetMaxAtt());
    EXPECT_EQ(parts[0], QStringLiteral("a"));
    // Empty slots between values keep their bar, because a value's position tells which attribute
    // it belongs to; the empty ones after b are dropped.
    EXPECT_EQ(KxObjectType::StringsToAttributes(parts), QStringLiteral("a||b"));
    EXPECT_EQ(KxObjectType::GetMaxUsedAttribs(QStringLiteral("||x|")), 3);
    // Slots with nothing but blanks count as unused, so bars and blanks alone give 0.
    EXPECT_EQ(KxObjectType::GetMaxUsedAttribs(QStringLiteral(" | |  ")), 0);
}

TEST(KxObjectTypeTest, AttributeValuesAreValidatedByType)
{
    // Type 0 takes free text. Types 1 and 5 refuse a negative number that type 8 accepts, and type
    // 10 is refused even for a plain 1, as no such type exists.
    const struct
    {
        const char* value;
        int type;
        int valid;
    } cases[] = {{"abc", 0, 1}, {"1.5", 1, 1}, {"-1.5", 1, 0}, {"abc", 1, 0}, {"-3", 8, 1},
                 {"x", 8, 0},   {"2.0", 9, 1}, {"-2", 5, 0},   {"1", 10, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(KxObjectType::ValidateAttribute(QString::fromUtf8(c.value), c.type), c.valid)
            << c.value << " type " << c.type;

    KxObjectType pipe;
    pipe.AddAttribute(QStringLiteral("Art"), 0);
    pipe.AddAttribute(QStringLiteral("Durchmesser"), 1);
    // Values are checked slot by slot: PVC against the free Art, 0.3 against Durchmesser. One bad
    // slot, as -0.3 below, makes the whole text invalid.
    EXPECT_EQ(pipe.ValidateAttributes(QStringLiteral("PVC|0.3")), 1);
    EXPECT_EQ(pipe.ValidateAttributes(QStringLiteral("PVC|-0.3")), 0);
    KxObjectType plain;
    plain.SetCode(QStringLiteral("P"), 0, 0);
    EXPECT_EQ(plain.ValidateAttributes(QStringLiteral("x|-1|y")), 1) << "a type without attributes accepts all";
}

// ---- Lookup and object information ------------------------------------------------------------------------

TEST(KxObjectTypesTableTest, LookupFindsTheVisibleTypeIgnoringCaseAndFollowsChanges)
{
    KxObjectTypes types;
    auto local = std::make_unique<KxObjectType>(QStringLiteral("GS|99|0.1|0|0|0|0|1|0|-1|-1|Stein|Grenzstein|"));
    // The address is noted before the move. The table takes over ownership but keeps the same
    // object, so later look-ups can be compared with it.
    KxObjectType* stone = local.get();
    types.AddObjectType(std::move(local), KxObjectTypes::kGlobal);
    EXPECT_EQ(types.GetObjectType(QStringLiteral("gs"), 0, 1), stone);
    EXPECT_EQ(types.GetObjectType(QStringLiteral(" Gs "), 0, 1), stone);
    EXPECT_EQ(types.GetObjectType(QStringLiteral("-GS"), 0, 1), stone) << "the sign goes with conversion";
    EXPECT_EQ(types.GetObjectType(QStringLiteral("-GS"), 0, 0), nullptr);

    // The code differs only in case, so this is the same data set in another scope and not a
    // second type. The look-ups above have already found the global one, and adding has to make
    // them follow.
    auto newer = std::make_unique<KxObjectType>(QStringLiteral("gs|99|0.1|0|0|0|0|1|0|-1|-1|Neu|Neu|"));
    KxObjectType* shadow = newer.get();
    types.AddObjectType(std::move(newer), KxObjectTypes::kLocal);
    EXPECT_EQ(types.GetObjectType(QStringLiteral("GS"), 0, 1), shadow) << "the higher scope is the visible one";
    // Deleting frees the local type, so shadow must not be used after this line; the global type
    // becomes visible again.
    types.DeleteDataSet(QStringLiteral("GS"), KxObjectTypes::kLocal, 1);
    EXPECT_EQ(types.GetObjectType(QStringLiteral("gs"), 0, 1), stone) << "a freed type is never handed out";
}

TEST(KxObjectTypesTableTest, CopyFreeCodeAndCodeOfLayer)
{
    KxObjectTypes types;
    types.EditNewObjectTypes(0);
    KxObjectType* standard = types.GetDefObjectType(1);
    standard->AddAttribute(QStringLiteral("Bemerkung"), 0);
    types.AddObjectType(std::make_unique<KxObjectType>(QStringLiteral("P07|99|0.1|0|0|0|0|1|0|-1|-1|P|P|Wege")),
                        KxObjectTypes::kGlobal);

    std::unique_ptr<KxObjectTypes> copy = types.CopyObjectTypes();
    KxObjectType* copied = copy->GetObjectType(QStringLiteral("P07"), 0, 1);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, types.GetObjectType(QStringLiteral("P07"), 0, 1)) << "a deep copy";
    EXPECT_EQ(copied->CompareTo(*types.GetObjectType(QStringLiteral("P07"), 0, 1)), 0);
    // A link left on the source's default type would dangle as soon as the source table goes, so
    // copying has to set it anew for each type.
    EXPECT_EQ(copied->GetDefaultObjType(), copy->GetDefObjectType(0)) << "linked to the copy's default type";
    QString name;
    copied->GetAttributeName(0, &name, 0, 0);
    // P07 has no attributes of its own, so the name proves that the copied default type brought
    // its attribute along.
    EXPECT_EQ(name, QStringLiteral("Bemerkung"));

    // The free code is counted up from P07 with its leading zero kept.
    EXPECT_EQ(types.GetFreeObjectType()->GetCode(), QStringLiteral("P08"));
    EXPECT_EQ(types.GetCodeOfDxfLayer(QStringLiteral("Wege")), QStringLiteral("P07"));
    EXPECT_EQ(types.GetCodeOfDxfLayer(QStringLiteral("wege")), QString()) << "layer names compare with case";
}

TEST(KxObjectTypesTableTest, MaxAttCountCountsOwnAttributesOfVisibleTypesOnly)
{
    KxObjectTypes types;
    types.EditNewObjectTypes(0);
    EXPECT_EQ(types.GetMaxAttCount(), 0) << "no types, no attributes";
    // Nothing was loaded into this table, yet the result is used at once: called with 1, the
    // default type has to be delivered even here.
    types.GetDefObjectType(1)->AddAttribute(QStringLiteral("Bemerkung"), 0);
    types.AddObjectType(std::make_unique<KxObjectType>(QStringLiteral("P07|99|0.1|0|0|0|0|1|0|-1|-1|P|P|Wege")),
                        KxObjectTypes::kGlobal);
    EXPECT_EQ(types.GetMaxAttCount(), 1) << "a type without own attributes does not count the inherited ones";
    auto wide = std::make_unique<KxObjectType>(QStringLiteral("B1|99|0.1|0|0|0|0|1|0|-1|-1|B|B|Wege"));
    for (const char* name : {"Art", "Höhe", "Stamm"})
        wide->AddAttribute(QString::fromUtf8(name), 0);
    types.AddObjectType(std::move(wide), KxObjectTypes::kGlobal);
    EXPECT_EQ(types.GetMaxAttCount(), 3);
    // A local B1 without attributes hides the global one with three, so the maximum falls from 3
    // back to the single attribute of the default type.
    types.AddObjectType(std::make_unique<KxObjectType>(QStringLiteral("B1|99|0.1|0|0|0|0|1|0|-1|-1|B|B|Wege")),
                        KxObjectTypes::kLocal);
    EXPECT_EQ(types.GetMaxAttCount(), 1) << "the hidden global type no longer counts";
}

TEST(KxObjectTypesTableTest, ObjectInformationTextForms)
{
    KxObjectTypes types;
    types.EditNewObjectTypes(0);
    tag_OBJINFO info;
    // An empty text stands for the default type, and writing that record gives the empty text
    // again.
    types.ObjInfoFromString(QString(), &info, 0, 1);
    ASSERT_NE(info.pObjType, nullptr);
    EXPECT_TRUE(info.pObjType->IsDefault());
    EXPECT_EQ(KxObjectTypes::ObjInfoToString(info), QString());

    // The order of the rows matters: the first one makes the type GS, so "gs" in the third finds
    // it and is written back as GS. In the old form leading zeros go, "0012" to 12, and a lone 0
    // means no code.
    const struct
    {
        const char* text;
        int old;
        const char* code;
        const char* attributes;
        const char* written;
    } cases[] = {
        {"GS|", 0, "GS", "", "GS"},
        {"GS||x|", 0, "GS", "|x", "GS||x"},
        {"gs|a|b||", 0, "GS", "a|b", "GS|a|b"},
        {"0012", 1, "12", "", "12"},
        {"   0", 1, "", "", ""},
    };
    for (const auto& c : cases) {
        // The same record is reused for all rows, so reading has to replace the attributes of the
        // row before; the last two rows expect them empty.
        types.ObjInfoFromString(QString::fromUtf8(c.text), &info, c.old, 1);
        EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QString::fromUtf8(c.code)) << c.text;
        EXPECT_EQ(info.attributes, QString::fromUtf8(c.attributes)) << c.text;
        EXPECT_EQ(KxObjectTypes::ObjInfoToString(info), QString::fromUtf8(c.written)) << c.text;
    }
}

TEST(KxObjectTypesTableTest, AttributeSlotsOfARecord)
{
    tag_OBJINFO info;
    // The record has no type; the slot functions work on the text alone. Writing slot 2 of an
    // empty text first puts in the two empty slots before it, giving "||v".
    EXPECT_EQ(KxObjectTypes::SetValueOfAtt(&info, 2, QStringLiteral("v")), 1);
    EXPECT_EQ(info.attributes, QStringLiteral("||v"));
    EXPECT_EQ(KxObjectTypes::SetValueOfAtt(&info, -1, QStringLiteral("x")), 0);
    EXPECT_EQ(KxObjectTypes::SetValueOfAtt(&info, KxObjectTypes::GetMaxAtt(), QStringLiteral("x")), 0);
    EXPECT_EQ(info.attributes, QStringLiteral("||v")) << "a slot at or past MAXATT changes nothing";
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(info, 2), QStringLiteral("v"));
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(info, 5), QString());
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(info, -1), QString());
    // A value is read trimmed; the record keeps it as written.
    info.attributes = QStringLiteral(" A1 ||  v  ");
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(info, 0), QStringLiteral("A1"));
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(info, 1), QString());
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(info, 2), QStringLiteral("v"));
    EXPECT_EQ(info.attributes, QStringLiteral(" A1 ||  v  "));
}

TEST(KxObjectTypesTableTest, CompareAndCompleteRecords)
{
    KxObjectTypes types;
    types.EditNewObjectTypes(0);
    KxObjectType* stone = types.GetObjectType(QStringLiteral("GS"), 1, 1);
    KxObjectType* standard = types.GetDefObjectType(1);
    tag_OBJINFO a{stone, QStringLiteral("x|Y")};
    tag_OBJINFO b{types.GetObjectType(QStringLiteral("gs"), 1, 1), QStringLiteral("x|y")};
    // Both records hold the same type, so the slots decide: x equals x, and capital Y sorts before
    // small y.
    EXPECT_LT(KxObjectTypes::CompareObjInfo(a, b), 0) << "codes ignore case, slots do not";
    tag_OBJINFO none;
    EXPECT_EQ(KxObjectTypes::CompareObjInfo(none, a), -1);
    EXPECT_EQ(KxObjectTypes::CompareObjInfo(none, none), 0);

    // The default type counts as not filled in and gives way to GS. Slot 0 is empty and takes x;
    // slot 1 keeps its own value instead of Y.
    tag_OBJINFO partial{standard, QStringLiteral("|own")};
    EXPECT_EQ(KxObjectTypes::CompleteInfo(&partial, a), 1);
    EXPECT_EQ(partial.pObjType, stone);
    EXPECT_EQ(partial.attributes, QStringLiteral("x|own"));
    // The answer tells whether something was filled in, so a second call on the completed record
    // gives 0.
    EXPECT_EQ(KxObjectTypes::CompleteInfo(&partial, a), 0);
}

// ---- Line information -------------------------------------------------------------------------------------

TEST(KxObjectTypesLineTest, LineInformationTextForms)
{
    KxObjectTypes types;
    types.EditNewObjectTypes(0);
    // The members stand as type, attributes, line code, whereas the text puts the line code before
    // the attributes. A line always writes both bars, even with nothing behind the last.
    tag_LINEINFO line{types.GetObjectType(QStringLiteral("A"), 1, 1), QString(), QStringLiteral("1")};
    EXPECT_EQ(KxObjectTypes::LineInfoToString(line), QStringLiteral("A|1|"));
    tag_LINEINFO back;
    types.LineInfoFromString(QStringLiteral("A|1|"), &back, -1);
    EXPECT_EQ(back.pObjType, line.pObjType);
    EXPECT_EQ(back.lineCode, QStringLiteral("1"));
    EXPECT_EQ(back.attributes, QString());

    // The record is reused and held line code 1 before, so a text without one has to clear it.
    types.LineInfoFromString(QStringLiteral("A|"), &back, -1);
    EXPECT_EQ(KxObjectTypes::CodeFromLineInfo(back), QStringLiteral("A"));
    EXPECT_EQ(back.lineCode, QString());
    types.LineInfoFromString(QStringLiteral("A|3|p|q||"), &back, -1);
    EXPECT_EQ(back.lineCode, QStringLiteral("3"));
    EXPECT_EQ(back.attributes, QStringLiteral("p|q"));

    tag_LINEINFO other = back;
    other.lineCode = QStringLiteral("9");
    EXPECT_EQ(KxObjectTypes::IsEqualInfo(&back, &other), 1) << "line codes are not compared";
}

TEST(KxObjectTypesLineTest, OldLayoutWithWidthsZeroAndSignedCodes)
{
    KxObjectTypes types;
    types.EditNewObjectTypes(0);
    tag_LINEINFO line;
    // The argument 1 selects the old layout, where position counts instead of bars: the first four
    // characters are the code, so "0012" gives 12 and "abcdef" would belong to the fields that
    // follow.
    types.LineInfoFromString(QStringLiteral("0012abcdef"), &line, 1);
    EXPECT_EQ(KxObjectTypes::CodeFromLineInfo(line), QStringLiteral("12"));
    EXPECT_EQ(line.attributes, QString()) << "fields of width 0 add nothing";
    types.LineInfoFromString(QStringLiteral("A1"), &line, 1);
    EXPECT_EQ(KxObjectTypes::CodeFromLineInfo(line), QStringLiteral("A1")) << "a short text is all code";

    // With method 4 neither text below carries a line code, yet both get one: the code's sign
    // moves over to it, so " -12" becomes code 12 with line code -1, and "0012" code 12 with 1.
    types.SetLinkMethod(4, 0, 0, nullptr);
    types.LineInfoFromString(QStringLiteral(" -12"), &line, 0);
    EXPECT_EQ(KxObjectTypes::CodeFromLineInfo(line), QStringLiteral("12"));
    EXPECT_EQ(line.lineCode, QStringLiteral("-1"));
    types.LineInfoFromString(QStringLiteral("0012"), &line, 0);
    EXPECT_EQ(KxObjectTypes::CodeFromLineInfo(line), QStringLiteral("12"));
    EXPECT_EQ(line.lineCode, QStringLiteral("1"));
}

TEST(KxObjectTypesLineTest, LinkMethodAndDefaultLineCodes)
{
    KxObjectTypes types;
    std::vector<QString> codes;
    // Preset to -1 so that the 0 expected below can only come from the call.
    int first = -1, second = -1;
    EXPECT_EQ(types.GetLinkMethod(&first, &second, &codes), 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(codes, (std::vector<QString>{"1", "2", "3", "4", "5", "6", "9"}));
    codes[0] = QStringLiteral("S");
    types.SetLinkMethod(3, 7, 8, &codes);
    // A fresh list shows that the S comes from the table and not from the list handed in.
    std::vector<QString> stored;
    EXPECT_EQ(types.GetLinkMethod(&first, &second, &stored), 3);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, 8);
    EXPECT_EQ(stored[0], QStringLiteral("S"));
}

TEST(KxObjectTypesLineTest, HorizonAndEllingPositionCodes)
{
    // Three answers are told apart: the number for an exact code, 0 for the right prefix with
    // something behind the digits, and -1 for another prefix.
    EXPECT_EQ(KxObjectTypes::GetHorizon(QStringLiteral("HZ07")), 7);
    EXPECT_EQ(KxObjectTypes::GetHorizon(QStringLiteral("HZ07A")), 0);
    EXPECT_EQ(KxObjectTypes::GetHorizon(QStringLiteral("EP07")), -1);
    EXPECT_EQ(KxObjectTypes::GetHorizonCode(0, 1), QStringLiteral("Gemischt"));
    EXPECT_EQ(KxObjectTypes::GetHorizonCode(0, 0), QStringLiteral("HZ00"));
    // The codes have two digits, so 100 gives an empty text. Horizons may be 0, as HZ00 shows,
    // while Elling positions begin at 1.
    EXPECT_EQ(KxObjectTypes::GetHorizonCode(100, 0), QString());
    EXPECT_EQ(KxObjectTypes::GetEllingCode(0), QString());
    EXPECT_EQ(KxObjectTypes::GetEllingCode(100), QString());
    EXPECT_EQ(KxObjectTypes::GetEllingCode(5), QStringLiteral("EP05"));
    // An Elling code may carry a suffix after its number; a horizon code may not, as HZ05A shows.
    // For horizons the number 0 asks for any of them, so HZ05 matches.
    EXPECT_EQ(KxObjectTypes::IsEllingCode(QStringLiteral("EP05A"), 5), 1);
    EXPECT_EQ(KxObjectTypes::IsHorizonCode(QStringLiteral("HZ05A"), 0), 0);
    EXPECT_EQ(KxObjectTypes::IsHorizonCode(QStringLiteral("HZ05"), 0), 1);

    KxObjectType elling;
    elling.SetCode(QStringLiteral("EP03"), 0, 0);
    // The attribute is read as a range around the dash. The missing left end counts as 1 and "07"
    // as 7, while the answer 3 comes from the digits of EP03.
    tag_OBJINFO info{&elling, QStringLiteral("-07")};
    int first = 0, second = 0;
    EXPECT_EQ(KxObjectTypes::GetEllingPos(info, &first, &second), 3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 7);
}
} // namespace
