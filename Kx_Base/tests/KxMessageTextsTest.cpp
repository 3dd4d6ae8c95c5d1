// Messages that the computations of the base library hand to the feedback are strings of the string table by number:
// the built-in text while no module defines the number, the module's string once one does.

#include "framework/KxDocManager.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
/// A module of strings of the test's own, gone again when the test ends however it ends.
class MessageTextsModule
{
public:
    ~MessageTextsModule() { kxw::ResourceRegistry::Instance().RemoveModule(kName); }
    bool Define(const char* table) { return kxw::StringTable::Parse(QByteArray(table), kName).ok(); }

private:
    const QString kName = QStringLiteral("KxMessageTextsTest");
};
} // namespace

TEST(KxMessageTexts, AMissingDocumentIsReportedWithTheStringOfItsNumberOnceAModuleDefinesIt)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString missing = temp.path() + QStringLiteral("/Plan.KXD");
    KxDocManager docs(temp.path() + QStringLiteral("/share"));
    MessageTextsModule module;
    struct Case
    {
        const char* table; ///< the module's strings defined before the open; empty: none
        QString expected;
    };
    const Case cases[] = {
        {"", QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(missing)},
        {"1042\tFehlt: %s\n", QStringLiteral("Fehlt: %1").arg(missing)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        if (*c.table)
            ASSERT_TRUE(module.Define(c.table));
        KxRecordingFeedback feedback;
        EXPECT_EQ(docs.OpenDocumentFile(missing, feedback), nullptr);
        ASSERT_EQ(feedback.Messages().size(), 1);
        EXPECT_EQ(feedback.Messages()[0], c.expected);
    }
}
