// Tests of the context menu of the drawing windows: the items enabled by what lies under the click (nothing, a
// polyline, a symbol with point data), the hyperlinks of a symbol's attributes (at most as many attribute fields as
// the setting allows, before "Abbrechen"), "Alle skalieren" where editing is restricted, the folder of a relative
// link, and the plan view's right click: Alt zooms all without a menu, a click on a line offers the line items.

#include "engine/KxDrawContextMenu.h"

#include "KxDrawViewTestSupport.h"
#include "app/KxCoreServices.h"
#include "files/KxFileAPI.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <map>

namespace
{
using Menu = KxDrawContextMenu;

/// The enabled state of each item by id.
std::map<unsigned, bool> MenuEnabled(const std::vector<Menu::Item>& items)
{
    std::map<unsigned, bool> enabled;
    for (const Menu::Item& item : items)
        if (item.id) enabled[item.id] = item.enabled;
    return enabled;
}
} // namespace

TEST(KxDrawContextMenuTest, ItemsFollowTheElementAndTheSelection)
{
    struct Case
    {
        const char* name;
        unsigned type;
        const char* data;
        long long selected;
        bool view, lineItems, explode, edit;
    };
    const Case cases[] = {
        {"empty space, nothing selected", 0, "", 0, false, false, false, false},
        {"empty space, a selection", 0, "", 2, false, false, false, true},
        {"a polyline", 1, "", 0, false, true, true, true},
        {"an area", 4, "", 0, false, false, true, true},
        {"a symbol with point data", 2, "P1|GRENZ", 0, true, false, false, true},
        {"a symbol without data", 2, "", 0, false, false, false, true},
    };
    for (const Case& c : cases) {
        Menu::State state;
        state.elementType = c.type;
        state.data = QString::fromUtf8(c.data);
        state.selectedCount = c.selected;
        std::map<unsigned, bool> enabled = MenuEnabled(Menu::Build(state));
        EXPECT_EQ(enabled[33146], c.view) << c.name;
        for (unsigned id : {33024u, 33044u, 33050u}) EXPECT_EQ(enabled[id], c.lineItems) << c.name << " " << id;
        EXPECT_EQ(enabled[33208], c.explode) << c.name;
        for (unsigned id : {33028u, 33016u, 33014u, 33010u, 33053u, 33037u})
            EXPECT_EQ(enabled[id], c.edit) << c.name << " " << id;
        EXPECT_TRUE(enabled[33068]) << c.name;
        EXPECT_FALSE(enabled[33078]) << c.name; // nothing to paste
    }
    Menu::State paste;
    paste.canPasteCm = true;
    std::map<unsigned, bool> enabled = MenuEnabled(Menu::Build(paste));
    EXPECT_TRUE(enabled[33038]);
    EXPECT_FALSE(enabled[33078]);
}

TEST(KxDrawContextMenuTest, HyperlinksOfTheAttributesStandBeforeCancel)
{
    Menu::State state;
    state.elementType = 2;
    state.data = QStringLiteral("P1|GRENZ|Stein>http://example.org/a|www.example.org|mailto:amt@example.org");
    state.offerLinks = true;
    state.maxAttributes = 2;
    std::vector<Menu::Item> items = Menu::Build(state);
    ASSERT_GE(items.size(), 4u);
    const std::size_t n = items.size();
    EXPECT_EQ(items[n - 1].id, Menu::kCancelId);
    EXPECT_EQ(items[n - 1].text, QStringLiteral("Abbrechen\tESC"));
    EXPECT_EQ(items[n - 2].id, 0u); // separator after the links
    EXPECT_EQ(items[n - 3].id, Menu::kFirstLinkId + 1);
    EXPECT_EQ(items[n - 3].text, QStringLiteral("www.example.org"));
    EXPECT_EQ(items[n - 4].id, Menu::kFirstLinkId);
    EXPECT_EQ(items[n - 4].text, QStringLiteral("http://example.org/a"));
    // The third attribute lies beyond the two searched.
    EXPECT_EQ(Menu::Links(state.data, 3).size(), 3);

    // Links not offered: the menu ends with its own items; restricted editing ends with "Alle skalieren".
    state.offerLinks = false;
    state.editRestricted = true;
    items = Menu::Build(state);
    EXPECT_EQ(items.back().id, Menu::kScaleAllId);
    EXPECT_EQ(items.back().text, QStringLiteral("Alle skalieren"));
    EXPECT_NE(items[items.size() - 2].id, Menu::kFirstLinkId);
}

TEST(KxDrawContextMenuTest, RelativeLinksAreReadFromTheDocumentsFolder)
{
    EXPECT_EQ(Menu::Resolve(QStringLiteral("akten\\stein 17.pdf"), QStringLiteral("/daten/plan")),
              QStringLiteral("/daten/plan/akten/stein 17.pdf"));
    EXPECT_EQ(Menu::Resolve(QStringLiteral("/abs/datei.pdf"), QStringLiteral("/daten")),
              QStringLiteral("/abs/datei.pdf"));
    EXPECT_EQ(Menu::Resolve(QStringLiteral("www.example.org/x"), QStringLiteral("/daten")),
              QStringLiteral("www.example.org/x"));
    EXPECT_EQ(Menu::Resolve(QStringLiteral("https://example.org/x"), QStringLiteral("/daten")),
              QStringLiteral("https://example.org/x"));
}

// Links of symbol data come from imported files: a local program or desktop launcher is never opened; documents,
// folders and web links are.
TEST(KxDrawContextMenuTest, ProgramsAndLaunchersAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("tool.sh"));
    const QString document = dir.filePath(QStringLiteral("akte.pdf"));
    for (const QString& name : {program, document}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    EXPECT_TRUE(Menu::IsRefused(program));
    EXPECT_TRUE(Menu::IsRefused(QUrl::fromLocalFile(program).toString()));
    EXPECT_TRUE(Menu::IsRefused(dir.filePath(QStringLiteral("start.desktop"))));
    EXPECT_FALSE(Menu::IsRefused(document));
    EXPECT_FALSE(Menu::IsRefused(dir.path()));
    EXPECT_FALSE(Menu::IsRefused(QStringLiteral("https://example.org/tool.sh")));
    EXPECT_FALSE(Menu::IsRefused(QStringLiteral("mailto:amt@example.org")));
}

namespace
{
class KxDrawContextMenuViewTest : public kxviewtest::KxPlanViewTest
{
protected:
    void Open()
    {
        KxDrawSheet* sheet = AddSheet(QStringLiteral("A"));
        line = kxviewtest::RedLine(sheet, {{10.0, 25.0}, {90.0, 25.0}});
        OpenView(sheet);
    }
    tagDRAWDESC* line = nullptr;
    kxw::test::ModalDriver modal;
};
} // namespace

TEST_F(KxDrawContextMenuViewTest, RightClickOnALineOffersTheLineItems)
{
    Open();
    kxw::PopupMenuRecord shown;
    modal.onMenu([&shown](const kxw::PopupMenuRecord& menu) {
        shown = menu;
        return 0;
    });
    view.OnRButtonDown(0, ClientOf(50.0, 25.0));
    ASSERT_FALSE(shown.commands.isEmpty());
    EXPECT_EQ(shown.texts.first(), QStringLiteral("Neues Symbol..."));
    const int divide = int(shown.commands.indexOf(33024));
    ASSERT_GE(divide, 0);
    EXPECT_TRUE(shown.enabled[divide]);
    // The click activated the line.
    EXPECT_TRUE(view.m_pSheet->IsSelectedElement(line));
}

TEST_F(KxDrawContextMenuViewTest, AltRightClickZoomsAllWithoutAMenu)
{
    Open();
    view.SetZoom(3.0, 3.0, 0);
    const double zoomed = view.m_xZoom;
    kxw::KeyState::Instance().SetDown(kxm::VK_MENU, true);
    view.OnRButtonDown(0, ClientOf(50.0, 25.0));
    kxw::KeyState::Instance().SetDown(kxm::VK_MENU, false);
    EXPECT_LT(view.m_xZoom, zoomed);
    EXPECT_TRUE(modal.boxes().isEmpty());
}

// A symbol's link to a program, chosen in the menu, is refused with the message of a link that cannot be opened
// and nothing is started; a web link is handed on.
TEST_F(KxDrawContextMenuViewTest, ChosenLinkToAProgramIsRefused)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("tool.sh"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    KxDrawSheet* sheet = AddSheet(QStringLiteral("A"));
    const QString name = QStringLiteral("P1");
    const QString data = QStringLiteral("GRENZ|") + program + QStringLiteral(">https://example.org/akte");
    sheet->AddSymbol(1, 50.0, 25.0, 0.5, 0.0, 0.0, &name, &data);
    sheet->GetLastElement()->pLayer = kxviewtest::ViewLayer(sheet);
    OpenView(sheet);
    // An application with a main window, so that the refusal is shown (and scripted).
    KxWinApp app;
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow);
    KxCoreServices& core = KxCoreServices::Get();
    const int offer = core.GetSetting(Menu::kOfferLinksSetting);
    const int most = core.GetSetting(Menu::kMaxAttributesSetting);
    core.SetSetting(1, Menu::kOfferLinksSetting);
    core.SetSetting(5, Menu::kMaxAttributesSetting);
    QStringList opened;
    KxFileAPI::SetUrlOpener([&opened](const QString& url) {
        opened << url;
        return true;
    });
    QStringList links;
    for (unsigned choice : {Menu::kFirstLinkId, Menu::kFirstLinkId + 1}) {
        modal.onMenu([&links, choice](const kxw::PopupMenuRecord& menu) {
            links = QStringList(menu.texts.begin(), menu.texts.end()).filter(QStringLiteral("tool.sh"));
            return int(choice);
        });
        if (choice == Menu::kFirstLinkId) modal.onBoxContaining(QStringLiteral("konnte nicht geöffnet werden"), 1);
        view.OnRButtonDown(0, ClientOf(50.0, 25.0));
    }
    KxFileAPI::SetUrlOpener(nullptr);
    app.SetMainWnd(nullptr);
    core.SetSetting(offer, Menu::kOfferLinksSetting);
    core.SetSetting(most, Menu::kMaxAttributesSetting);
    EXPECT_EQ(links.size(), 1);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.org/akte")});
}
