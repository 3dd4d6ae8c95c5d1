// Tests of the tool tip of the drawing windows: a polyline shows its layer's name; a symbol with point data shows
// the point's name, height, layer and attributes as the settings choose; a tip is cut to 79 characters; the plan
// view answers the tool tip's request for the element under the mouse and refuses it while a task shows a rubber
// band.

#include "engine/KxDrawToolTipText.h"

#include "KxDrawViewTestSupport.h"
#include "app/KxCoreServices.h"
#include "engine/KxDrawDialogLink.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxToolTip.h"

#include <gtest/gtest.h>

namespace
{
/// A task that shows a rubber band.
class KxRubberBandTask : public KxDrawDialogLink
{
public:
    unsigned GetTaskID() const override { return 33064; }
    int IsTaskVisible() const override { return 1; }
    int GetMinMaxBox(KxRect*) override { return 0; }
    void Draw(kxw::DC*, const double*, const QPoint&, std::uint32_t, const QRegion*) override {}
    int GetHotPlace(double*, double*) override { return 0; }
    void ChangeSheet(KxDrawSheet*) override {}
    int HasRubberBand() const override { return 1; }
};

/// A core setting changed for the life of the object.
class KxToolTipTestSetting
{
public:
    KxToolTipTestSetting(unsigned index, int value) : m_index(index), m_old(KxCoreServices::Get().GetSetting(index))
    {
        KxCoreServices::Get().SetSetting(value, index);
    }
    ~KxToolTipTestSetting() { KxCoreServices::Get().SetSetting(m_old, m_index); }
    KxToolTipTestSetting(const KxToolTipTestSetting&) = delete;
    KxToolTipTestSetting& operator=(const KxToolTipTestSetting&) = delete;

private:
    unsigned m_index;
    int m_old;
};

class KxDrawToolTipTest : public kxviewtest::KxPlanViewTest
{
protected:
    /// A line at y 10 and a point symbol "P17" at (50, 30), height 12.345, with the given object data.
    void Fill(const QString& objectData)
    {
        sheet = AddSheet(QStringLiteral("A"));
        line = kxviewtest::RedLine(sheet, {{10.0, 10.0}, {90.0, 10.0}});
        const QString name = QStringLiteral("P17");
        sheet->AddSymbol(1, 50.0, 30.0, 0.5, 0.0, 12.345, &name, &objectData);
        symbol = sheet->GetLastElement();
        symbol->pLayer = kxviewtest::ViewLayer(sheet);
    }

    /// The plan view's answer to the tip's request with the mouse at the plan point.
    QString Ask(double x, double y, unsigned toolId = KxToolTipCtrl::kMouseToolId)
    {
        cursor.SetPos(view.ClientToScreen(ClientOf(x, y)));
        kxw::NMTTDISPINFO request;
        request.hdr.code = kxw::TTN_GETDISPINFOW;
        request.uId = toolId;
        request.text = QStringLiteral("alt");
        view.SendMessage(kxm::WM_NOTIFY, toolId, kxw::LPARAM(&request));
        return request.text;
    }

    KxDrawSheet* sheet = nullptr;
    tagDRAWDESC* line = nullptr;
    tagDRAWDESC* symbol = nullptr;
};
} // namespace

TEST_F(KxDrawToolTipTest, TextOfLineSymbolAndNothing)
{
    Fill(QStringLiteral("GRENZ|Stein|http://example.org/akte"));
    KxDrawToolTipText::Settings all;
    EXPECT_EQ(KxDrawToolTipText::Of(line, all, nullptr), QStringLiteral("ANSICHT"));
    EXPECT_EQ(KxDrawToolTipText::Of(nullptr, all, nullptr), QString());
    EXPECT_EQ(KxDrawToolTipText::Of(symbol, all, nullptr),
              QStringLiteral("P17\r\n12.345\r\nANSICHT\r\nStein\r\nhttp://example.org/akte"));

    KxDrawToolTipText::Settings few;
    few.showHeight = 0;
    few.showLayer = 0;
    few.attributes = 0;
    EXPECT_EQ(KxDrawToolTipText::Of(symbol, few, nullptr), QStringLiteral("P17"));
}

TEST(KxDrawToolTipTextTest, TipIsCutTo79Characters)
{
    const QString longer(100, u'x');
    EXPECT_EQ(KxDrawToolTipText::Cut(longer).size(), 79);
    EXPECT_EQ(KxDrawToolTipText::Cut(QStringLiteral("kurz")), QStringLiteral("kurz"));
}

TEST_F(KxDrawToolTipTest, PlanViewAnswersTheRequestForTheElementUnderTheMouse)
{
    Fill(QStringLiteral("GRENZ|") + QString(100, u'a'));
    OpenView(sheet);
    // The attribute values shown (setting 42 at 1), the setting put back afterwards.
    const KxToolTipTestSetting attributes(KxDrawToolTipText::kAttributesSetting, 1);
    EXPECT_EQ(Ask(50.0, 10.0), QStringLiteral("ANSICHT"));
    EXPECT_EQ(Ask(50.0, 45.0), QString());
    const QString tip = Ask(50.0, 30.0);
    EXPECT_EQ(tip.size(), KxDrawToolTipText::kMaxChars);
    EXPECT_TRUE(tip.startsWith(QStringLiteral("P17"))) << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(QStringLiteral("aaaa"))) << tip.toStdString();
    // Another tool gets no text; a rubber band leaves the request alone.
    EXPECT_EQ(Ask(50.0, 10.0, 7), QString());
    view.m_pTaskDialog = std::make_unique<KxRubberBandTask>();
    EXPECT_EQ(Ask(50.0, 10.0), QStringLiteral("alt"));
    view.m_pTaskDialog.reset();
}

TEST_F(KxDrawToolTipTest, MarkerOfAHyperlinkSymbolNamesTheSymbolWhereNoElementLies)
{
    Fill(QStringLiteral("GRENZ|Stein|http://example.org/akte"));
    OpenView(sheet);
    EXPECT_EQ(Ask(70.0, 40.0), QString());
    sheet->AddHypSymbol(symbol, 70.0, 40.0);
    const QString tip = Ask(70.0, 40.0);
    EXPECT_TRUE(tip.startsWith(QStringLiteral("P17"))) << tip.toStdString();
    // An element under the cursor comes before a marker there.
    sheet->AddHypSymbol(symbol, 50.0, 10.0);
    EXPECT_EQ(Ask(50.0, 10.0), QStringLiteral("ANSICHT"));
    // Emptying the sheet forgets the markers.
    sheet->DeleteContents(1);
    EXPECT_EQ(sheet->HasDrawHypSymbols(), 0);
    EXPECT_EQ(Ask(70.0, 40.0), QString());
}
