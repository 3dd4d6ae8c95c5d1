// KxOkstra: the schema versions and terrain-model types come from the class library (the test double
// KxOklabiTestSession) and are empty without it or when it fails.

#include "okstra/KxOkstra.h"

#include "KxOklabiTestSession.h"

#include <gtest/gtest.h>

TEST(KxOkstraTest, VersionsAndTypesComeFromTheClassLibraryAndAreEmptyWithoutIt)
{
    QStringList versions{QStringLiteral("alt")};
    std::vector<QStringList> types(3);
    KxOkstra::LoadXMLSchemaVersions(versions);
    KxOkstra::Key_GetDTMTypes(types);
    EXPECT_TRUE(versions.isEmpty());
    EXPECT_TRUE(types.empty());

    KxOklabiTestSession session;
    KxOkstra::LoadXMLSchemaVersions(versions);
    KxOkstra::Key_GetDTMTypes(types);
    EXPECT_EQ(versions, session.schemaVersions);
    ASSERT_EQ(types.size(), session.dtmTypes.size());
    EXPECT_EQ(types[0], (QStringList{QStringLiteral("1"), QStringLiteral("Dreiecksvermaschung")}));

    session.failLists = KxOklabiTestSession::ThrowsAusnahme(QStringLiteral("Katalog fehlt"));
    KxOkstra::LoadXMLSchemaVersions(versions);
    KxOkstra::Key_GetDTMTypes(types);
    EXPECT_TRUE(versions.isEmpty()) << "a failing library gives empty lists";
    EXPECT_TRUE(types.empty());
}
