// The keyed data set of stored transformations: types, names and lookup by title.

#include "transform/KxTransformation.h"
#include "transform/KxTransformations.h"

#include <gtest/gtest.h>

using T = KxTransformation;

TEST(KxTransformations, TypesNamesAndLookupIgnoringCase)
{
    KxTransformations store;
    const unsigned types[] = {2, 3, 2, 7};
    const char* names[] = {"Alpha", "Beta", "Gamma", "Delta"};
    for (int i = 0; i < 4; ++i) {
        auto* t = new KxTransformation;
        t->SetName(QString::fromLatin1(names[i]));
        t->SetType(types[i]);
        ASSERT_EQ(store.AddTransformation(t, static_cast<unsigned>(-1)), 1) << names[i];
    }
    QStringList typeNames;
    QList<unsigned> found;
    EXPECT_EQ(store.GetTypes(typeNames, found), 3);
    EXPECT_EQ(found, (QList<unsigned>{2, 3, 7}));
    EXPECT_EQ(typeNames, (QStringList{T::GetTypeDesc(2), T::GetTypeDesc(3), T::GetTypeDesc(7)}));
    EXPECT_EQ(store.GetCountOfType(2), 2);
    QStringList ofType;
    EXPECT_EQ(store.GetNamesOfType(2, ofType), 2);
    EXPECT_TRUE(ofType.contains(QStringLiteral("Alpha")) && ofType.contains(QStringLiteral("Gamma")));

    KxTransformation* beta = store.GetTransformation(QStringLiteral("bEtA"));
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->GetName(), QStringLiteral("Beta"));
    EXPECT_EQ(store.GetTransformation(QStringLiteral("Epsilon")), nullptr);
}
