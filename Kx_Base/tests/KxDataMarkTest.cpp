// KxDataMark: the data sets a store holds at a mark, those entered since (in key order, found by key with the store's
// letter-case rule, in every scope), and taking the store back to the mark without touching what it held then.

#include "files/KxDataMark.h"

#include "testsupport/KxTextPayloadData.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace
{
/// A store of the four file scopes and the temporary one, letter case ignored in names as the layer and object-type
/// tables do.
class MarkedStore : public kxw::TextPayloadData
{
public:
    MarkedStore()
    {
        SetIgnoreCase(1);
        SetScopes(15);
        SetTempScope();
    }
    void Add(const char* name, int scope)
    {
        auto* text = new QString(QString::fromLatin1(name));
        const int added = scope == 4 ? AddTempDataSet(*text, text, 1) : AddDataSet(*text, scope, text, 1);
        if (!added) delete text;
    }
    QStringList Keys() const
    {
        QStringList keys;
        for (const auto& [key, set] : GetDataSets())
            keys << QStringLiteral("%1/%2").arg(key.GetName()).arg(key.GetScope());
        return keys;
    }
};

QStringList KeysOf(const std::vector<const KxDataSet*>& sets)
{
    QStringList keys;
    for (const KxDataSet* set : sets)
        keys << QStringLiteral("%1/%2").arg(set->GetName()).arg(set->GetScope());
    return keys;
}
} // namespace

TEST(KxDataMark, TheDataSetsEnteredSinceTheMarkAreThoseOfKeysItDidNotHold)
{
    MarkedStore store;
    store.Add("Mauer", 1);
    store.Add("Zaun", 1);
    store.Add("mauer", 3);
    store.Add("Gebaeude", 4);
    const KxDataMark mark(store);
    EXPECT_TRUE(mark.AddedSince().empty());

    // Before, between and behind the marked keys; a marked name in another scope; names equal but for their case
    // are one key only in one scope (the store refuses the second).
    const struct
    {
        const char* name;
        int scope;
    } added[] = {{"Acker", 1}, {"MAUER", 4}, {"Mauerwerk", 2}, {"ZAUN", 1}, {"Zaun", 2}, {"Zebra", 4}, {"gebaeude", 4}};
    for (const auto& set : added)
        store.Add(set.name, set.scope);
    EXPECT_EQ(KeysOf(mark.AddedSince()),
              (QStringList{"Acker/1", "MAUER/4", "Mauerwerk/2", "Zaun/2", "Zebra/4"}));
}

TEST(KxDataMark, TakingTheStoreBackKeepsTheMarkedPayloadsAndTheirVisibility)
{
    MarkedStore store;
    store.Add("Mauer", 1);
    store.Add("Zaun", 3);
    const QStringList marked = store.Keys();
    const void* mauer = store.GetData(QStringLiteral("Mauer"), -1);
    const KxDataMark mark(store);

    store.Add("mauer", 4); // hides the marked one
    store.Add("Acker", 2);
    store.Add("Zebra", 4);
    ASSERT_NE(store.GetData(QStringLiteral("Mauer"), -1), mauer);

    EXPECT_EQ(mark.DeleteAddedSince(), 3);
    EXPECT_EQ(store.Keys(), marked);
    EXPECT_EQ(store.GetData(QStringLiteral("MAUER"), -1), mauer);
    EXPECT_EQ(store.GetData(QStringLiteral("Acker"), -1), nullptr);
    EXPECT_EQ(mark.DeleteAddedSince(), 0);
}

TEST(KxDataMark, AMarkedDataSetDeletedSinceIsNotBroughtBackAndAKeyEnteredAgainStays)
{
    MarkedStore store;
    store.Add("Mauer", 1);
    store.Add("Zaun", 1);
    const KxDataMark mark(store);
    ASSERT_EQ(store.DeleteDataSet(QStringLiteral("Mauer"), 1, 1), 1);
    ASSERT_EQ(store.DeleteDataSet(QStringLiteral("Zaun"), 1, 1), 1);
    store.Add("zaun", 1);

    EXPECT_TRUE(mark.AddedSince().empty());
    EXPECT_EQ(mark.DeleteAddedSince(), 0);
    EXPECT_EQ(store.Keys(), QStringList{"zaun/1"});
}
