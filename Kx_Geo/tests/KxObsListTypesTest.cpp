// The observation list names each target's object type: its code, description and layer, and its attribute values
// field by field (the code is the first information field, attribute n the field n + 1); a target without a code
// has the default type and no information fields.

#include "obstasks/KxObsList.h"

#include "KxObsListFiles.h"
#include "KxObsTestPoints.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsData.h"

#include <QHash>

namespace obslisttypestest
{
/// The text fields of the rows, per row.
class ObsListFields : public KxReports
{
public:
    // 1 reports the template as loaded; with 0 for a block the list would end before its rows.
    int LoadTemplate(const QString&, int) override { return 1; }
    // "$NAME2" opens a row, and later text fields go into the newest row. Text set before the
    // first row, such as a block head's, is dropped, and a name set twice in a row keeps its last
    // value.
    void SetListValue(const QString& name, const QString& text) override
    {
        if (name == u"$NAME2") rows.append(QHash<QString, QString>());
        if (!rows.isEmpty()) rows.last().insert(name, text);
    }
    // Numbers are not kept, so a field that the list sets as a number is missing from `rows`.
    void SetListValue(const QString&, double) override {}
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override { return 1; }

    QList<QHash<QString, QString>> rows;
};

class KxObsListTypesTest : public KxObsListFiles
{
};

TEST_F(KxObsListTypesTest, RowsCarryTheTargetsObjectTypeAndAttributes)
{
    KxObjectType* tree = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("BAUM"), 1, 0);
    ASSERT_NE(tree, nullptr);
    tree->SetDescription(QStringLiteral("Einzelbaum"));
    tree->SetLayerName(QStringLiteral("VEGETATION"));
    KxObsTestPoints points({{QStringLiteral("S"), -1, 0.0, 0.0, 0.0}});
    KxObsData data(&points);
    KxObsTarget typed = ObsTestTarget("T1", kxObsDirection, 0, 10.0);
    // The empty third field keeps its place: "BAUM", "12", "" and "Eiche" become $INFO1 to $INFO4,
    // so "Eiche" must not move up to $INFO3.
    typed.objInfo = QStringLiteral("BAUM|12||Eiche");
    const KxObsTarget plain = ObsTestTarget("T2", kxObsDirection, 0, 20.0);
    KxRecordingFeedback feedback;
    data.AddStation({QStringLiteral("S"), QString(), {typed, plain}}, true, feedback);
    ObsListFields fields;
    KxObsList::Options options;
    // This is the table in which the tree type was changed above, so the list finds that
    // description and layer.
    options.types = KxCoreServices::Get().GetObjectTypes();
    ASSERT_TRUE(KxObsList::List(data, points, options, fields));
    ASSERT_EQ(fields.rows.size(), 2);
    const QHash<QString, QString>& first = fields.rows[0];
    EXPECT_EQ(first.value(QStringLiteral("$INFO1")), QStringLiteral("BAUM"));
    EXPECT_EQ(first.value(QStringLiteral("$INFO2")), QStringLiteral("12"));
    EXPECT_EQ(first.value(QStringLiteral("$INFO3")), QString());
    EXPECT_EQ(first.value(QStringLiteral("$INFO4")), QStringLiteral("Eiche"));
    // The code takes one field and the attributes GetMaxAtt(), hence + 1 for the last. This target
    // fills only four, yet the last one must be set too.
    EXPECT_TRUE(first.contains(QStringLiteral("$INFO%1").arg(KxObjectTypes::GetMaxAtt() + 1))) << "every slot";
    EXPECT_EQ(first.value(QStringLiteral("$TEXT")), QStringLiteral("Einzelbaum"));
    EXPECT_EQ(first.value(QStringLiteral("$LAYER")), tree->GetLayerName());
    // Without this, the comparison above would also pass with two empty names.
    EXPECT_FALSE(tree->GetLayerName().isEmpty());
    const QHash<QString, QString>& second = fields.rows[1];
    for (const char* field : {"$INFO1", "$INFO2"}) {
        // value() gives an empty string for a missing key as well, so only contains() proves that
        // the field was set. A field left unset could keep the text of the row before.
        EXPECT_TRUE(second.contains(QLatin1String(field))) << field << " set for every row";
        EXPECT_TRUE(second.value(QLatin1String(field)).isEmpty()) << field;
    }
    const KxObjectType* standard = KxCoreServices::Get().GetObjectTypes()->GetDefObjectType(0);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(second.value(QStringLiteral("$LAYER")), standard->GetLayerName()) << "the default type's";
}
} // namespace obslisttypestest
