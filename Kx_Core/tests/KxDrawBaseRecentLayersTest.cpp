// An element store changing between the table layers of a drawing finds each layer by its name, also when another
// table holds the names it found before.

#include "drawing/KxDrawBase.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxdrawbaserecentlayerstest
{
/// The table's layer of the name, looked up in the table itself.
KxLayer* TableLayer(KxLayers& layers, const QString& name)
{
    const int index = layers.GetLayerIndex(name, 0);
    return index >= 0 ? layers.GetLayer(index, 0) : nullptr;
}

std::vector<QString> Names(int count, const char* prefix)
{
    std::vector<QString> names;
    for (int i = 0; i < count; ++i)
        names.push_back(QStringLiteral("%1_%2").arg(QString::fromLatin1(prefix)).arg(i));
    return names;
}

void AddLayers(KxLayers& layers, const std::vector<QString>& names)
{
    for (const QString& name : names)
        ASSERT_GE(layers.AddLayer(std::make_unique<KxLayer>(name, 0u), -1), 0) << name.toStdString();
}

/// A store on a table of its own that holds the named layers.
struct LayeredStore
{
    LayeredStore(int count, const char* prefix) : names(Names(count, prefix))
    {
        draw.SetLayers(&layers);
        AddLayers(layers, names);
    }
    KxLayers layers{1};
    KxDrawBase draw;
    std::vector<QString> names;
};

TEST(KxDrawBaseRecentLayers, EachNameGivesItsTableLayerWhileTheStoreChangesBetweenThem)
{
    // More layers than the store keeps at hand, asked in turn and back again, some with blanks around.
    LayeredStore store(11, "2021_01");
    KxLayers& layers = store.layers;
    KxDrawBase& draw = store.draw;
    const std::vector<QString>& names = store.names;
    for (int round = 0; round < 4; ++round)
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::size_t k = round % 2 ? names.size() - 1 - i : (i * 7) % names.size();
            const QString asked = round == 3 ? u' ' + names[k] + u' ' : names[k];
            draw.SetLayer(asked, 0);
            ASSERT_NE(TableLayer(layers, names[k]), nullptr);
            EXPECT_EQ(draw.GetCurrentLayer(), TableLayer(layers, names[k])) << asked.toStdString() << " " << round;
        }
}

TEST(KxDrawBaseRecentLayers, AnotherTableGivesItsOwnLayers)
{
    LayeredStore store(5, "EPOCH");
    KxLayers& layers = store.layers;
    KxDrawBase& draw = store.draw;
    const std::vector<QString>& names = store.names;
    for (const QString& name : names)
        draw.SetLayer(name, 0);
    draw.SetLayer(QStringLiteral("LAYER0"), 0);

    // The same names at other places of another table, one of them missing there.
    KxLayers other(1);
    AddLayers(other, {QStringLiteral("OTHER"), names[4], names[2], names[0], names[3]});
    draw.SetLayers(&other);
    for (const QString& name : {names[0], names[2], names[3], names[4]}) {
        draw.SetLayer(QStringLiteral("OTHER"), 0);
        draw.SetLayer(name, 0);
        ASSERT_NE(TableLayer(other, name), nullptr);
        EXPECT_EQ(draw.GetCurrentLayer(), TableLayer(other, name)) << name.toStdString();
    }
    draw.SetLayer(names[1], 0);
    ASSERT_NE(draw.GetCurrentLayer(), nullptr);
    EXPECT_EQ(other.GetLayerIndex(draw.GetCurrentLayer()), -1) << "a layer the table lacks is pending";
    EXPECT_EQ(layers.GetLayerIndex(draw.GetCurrentLayer()), -1);
    EXPECT_EQ(draw.GetCurrentLayer()->GetName(), names[1]);
}
} // namespace kxdrawbaserecentlayerstest
