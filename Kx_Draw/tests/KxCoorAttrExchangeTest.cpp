// The attribute exchange between a point list and the project's points: the choices of the type among the listed
// points' object types, loading (empty values only when asked, ticks follow), storing (empty values never, unticked
// rows skipped), the dialog's refusals, and the project's undo of what was stored.

#include "KxCoorTestSupport.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "points/KxAttrExchange.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxAttrExchangeDialog.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace kxcoorattrexchangetest
{
/// The point list on screen as plain rows.
class Rows : public KxAttrExchangeRows
{
public:
    struct Row
    {
        std::int64_t point;
        QString value;
        bool checked = false;
    };
    std::vector<Row> rows;

    int GetRowCount() const override { return int(rows.size()); }
    std::int64_t GetPointIndex(int row) const override { return rows[size_t(row)].point; }
    QString GetValue(int row) const override { return rows[size_t(row)].value; }
    void SetValue(int row, const QString& value) override { rows[size_t(row)].value = value; }
    bool IsChecked(int row) const override { return rows[size_t(row)].checked; }
    void SetChecked(int row, bool checked) override { rows[size_t(row)].checked = checked; }
};

constexpr int kDiameter = 1; // attribute type "Durchmesser"

/// An application with a shown main window, over which the dialog's messages appear.
struct BoxWindow
{
    BoxWindow()
    {
        main.Create(new QWidget);
        main.GetWidget()->show();
        app.SetMainWnd(&main);
    }
    ~BoxWindow() { app.SetMainWnd(nullptr); }
    BoxWindow(const BoxWindow&) = delete;
    BoxWindow& operator=(const BoxWindow&) = delete;
    KxWinApp app;
    kxw::Wnd main;
};

class KxCoorAttrExchangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // BAUM: slot 1 free text, slot 2 a diameter; GEB has no diameter.
        KxObjectTypes& types = *KxCoreServices::Get().GetObjectTypes();
        KxObjectType* tree = types.GetObjectType(QStringLiteral("BAUM"), 1, 1);
        ASSERT_NE(tree, nullptr);
        tree->ClearAttributes();
        tree->AddAttribute(QStringLiteral("Art"), 0);
        tree->AddAttribute(QStringLiteral("Stamm"), kDiameter);
        kxcoortest::BuildSmallProject(project);
        list.rows = {{Index("1"), QString()}, {Index("2"), QStringLiteral("0.6")}, {Index("3"), QStringLiteral("9")}};
    }
    std::int64_t Index(const char* name) { return project.GetPointIndex(QString::fromLatin1(name)); }
    QString Diameter(const char* name) { return project.GetPointAttribute(Index(name), 2); }

    KxCoorBase project;
    Rows list;
};

TEST_F(KxCoorAttrExchangeTest, SlotsAreThoseOfTheTypeAmongTheListedPoints)
{
    KxAttrExchange exchange(*project.GetPointArray(), list, kDiameter);
    const std::vector<KxAttrExchange::Slot> choices = exchange.CollectSlots();
    ASSERT_EQ(choices.size(), 1u) << "GEB has no diameter";
    EXPECT_EQ(choices[0].type->GetCode(), QStringLiteral("BAUM"));
    EXPECT_EQ(choices[0].position, 2);
    EXPECT_EQ(choices[0].name, QStringLiteral("Stamm"));
    EXPECT_TRUE(choices[0].chosen);
    EXPECT_EQ(KxAttrExchange::TypeName(kDiameter), QStringLiteral("Durchmesser"));
}

// Loading: the project's values into the list, an empty one only with "empty"; with "check" exactly the points of a
// chosen type are ticked. Storing: non-empty values into the points, unticked rows skipped with "check".
TEST_F(KxCoorAttrExchangeTest, LoadingAndStoringFollowTheirOptions)
{
    KxAttrExchange exchange(*project.GetPointArray(), list, kDiameter);
    const std::vector<KxAttrExchange::Slot> choices = exchange.CollectSlots();
    std::int64_t count = 0;
    EXPECT_EQ(exchange.Load(choices, true, false, &count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(list.rows[0].value, QStringLiteral("0.4"));
    EXPECT_EQ(list.rows[1].value, QStringLiteral("0.6")) << "point 2 has no diameter: the cell stays";
    EXPECT_EQ(list.rows[2].value, QStringLiteral("9")) << "GEB has no slot";
    EXPECT_TRUE(list.rows[0].checked);
    EXPECT_TRUE(list.rows[1].checked);
    EXPECT_FALSE(list.rows[2].checked);
    EXPECT_EQ(exchange.Load(choices, true, true, &count), 1);
    EXPECT_EQ(list.rows[1].value, QString()) << "with empty values the cell is cleared";

    list.rows[0].value = QStringLiteral("0.45");
    list.rows[1].value = QStringLiteral("0.7");
    list.rows[1].checked = false;
    KxAttrExchangeChanges changes;
    EXPECT_EQ(exchange.Store(choices, true, &count, &changes), 2);
    EXPECT_EQ(count, 1) << "the unticked row is skipped";
    EXPECT_EQ(Diameter("1"), QStringLiteral("0.45"));
    EXPECT_EQ(Diameter("2"), QString());
    EXPECT_EQ(changes.oldValues, QStringList{QStringLiteral("0.4")});
    EXPECT_EQ(changes.positions, std::vector<unsigned>{2});

    list.rows[0].value.clear();
    EXPECT_EQ(exchange.Store(choices, false, &count, nullptr), 2) << "point 2's new value";
    EXPECT_EQ(Diameter("1"), QStringLiteral("0.45")) << "an empty value is never stored";
    EXPECT_EQ(Diameter("2"), QStringLiteral("0.7"));
}

// Through the project and the dialog: storing reports the count, the values stand in the points, and one undo step
// takes them all back; the edit lock is as it was.
TEST_F(KxCoorAttrExchangeTest, StoredValuesAreOneUndoStepOfTheProject)
{
    list.rows[0].value = QStringLiteral("0.5");
    list.rows[1].value = QStringLiteral("0.3");
    BoxWindow window;
    kxw::test::ModalDriver modal;
    modal.onModal(KxAttrExchangeDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Attribut 'Durchmesser' austauschen"));
        EXPECT_EQ(d.text(KxAttrExchangeDialog::kCheck), QStringLiteral("Punkte auswählen"));
        d.select(KxAttrExchangeDialog::kDirection, 1);
        EXPECT_EQ(d.text(KxAttrExchangeDialog::kCheck), QStringLiteral("Nur ausgewählte Punkte"));
        EXPECT_EQ(d.text(KxAttrExchangeDialog::kArrow), QStringLiteral("Punktliste >> Projekt"));
        if (d.check(KxAttrExchangeDialog::kCheck)) d.click(KxAttrExchangeDialog::kCheck);
        d.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("2 Attributwerte wurden im Projekt gespeichert"), 1);
    KxDialogFeedback feedback;
    EXPECT_EQ(project.ExchangeAttribute(list, kDiameter, feedback), 2);
    EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    EXPECT_EQ(Diameter("1"), QStringLiteral("0.5"));
    EXPECT_EQ(Diameter("2"), QStringLiteral("0.3"));
    EXPECT_EQ(project.LockEdit(0), 0) << "the edit lock is given back as it was";
    project.Undo();
    EXPECT_EQ(Diameter("1"), QStringLiteral("0.4"));
    EXPECT_EQ(Diameter("2"), QString());
}

// Without a point of a type with the attribute: only the message shows, and OK is refused with 7081.
TEST_F(KxCoorAttrExchangeTest, WithoutSlotsTheDialogOnlyExplains)
{
    list.rows = {{Index("3"), QString()}};
    BoxWindow window;
    kxw::test::ModalDriver modal;
    modal.onModal(KxAttrExchangeDialog::kTemplateId, [&modal](kxw::test::UiProbe& d) {
        EXPECT_FALSE(d.visible(KxAttrExchangeDialog::kList));
        EXPECT_FALSE(d.visible(KxAttrExchangeDialog::kDirection));
        EXPECT_TRUE(d.text(KxAttrExchangeDialog::kInfo).contains(QStringLiteral("Typ 'Durchmesser'")));
        modal.onBoxContaining(QStringLiteral("Es wurde keine Objektart ausgewählt."), 1);
        d.click(IDOK);
        d.close();
    });
    KxDialogFeedback feedback;
    EXPECT_EQ(project.ExchangeAttribute(list, kDiameter, feedback), 0);
    EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
}
} // namespace kxcoorattrexchangetest
