// The plan view's picture against a plain drawing of the same project: every point drawn one by one with pens,
// brushes and fonts made for it, all points and lines of the project handed out without clipping. A project of
// several hundred points (five presentation entries with built-in symbols of several sizes and colours, two entries
// sharing a draw group, points on top of each other, names of two heights, provisional points with underlined
// names, polylines, a selected and an active point) is compared pixel for pixel: fitted, zoomed in about a point
// off the centre, and after scrolling, where the kept picture moves and only the uncovered strips are drawn.

#include "KxCoorDisplayTestSupport.h"
#include "coorbase/KxObjectTypePro.h"
#include "drawing/KxDrawBase.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxDC.h"
#include "project/ui/KxMainView.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

using kxcoordisplaytest::AppType;
using kxcoordisplaytest::KxTestProject;
using kxcoordisplaytest::PointSpec;

namespace
{
/// The view with its drawing state open to the reference drawing.
class KxDrawTestView : public KxMainView
{
public:
    using KxCoorView::GetTextLimit;
    using KxCoorView::m_crBkgnd;
    using KxCoorView::m_dDevPixelY;
    using KxCoorView::m_dSymbolFactor;
    using KxCoorView::m_dTextFactor;
};

QColor ReferenceColour(std::uint32_t colour)
{
    return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}

/// One group of a pass drawn point by point: its lines, then per point the symbol (or a dot, drawn with the
/// group's other dots at its end) and the name.
void ReferenceGroup(KxDrawTestView& view, KxCoorBase& project, QPainter& painter, kxw::DC& dc, int pass,
                    std::uint32_t colour, double nameHeight)
{
    const double u = 0.001 / view.m_dScaleX;
    const double x0 = view.m_dOrgX + view.m_ptScroll.x() / view.m_dPixelX;
    const double y0 = view.m_dOrgY - view.m_ptScroll.y() / view.m_dPixelY;
    const double mapping[5] = {x0, y0, view.m_dPixelX, view.m_dPixelY, 0.0};
    const QColor shown = ReferenceColour(project.GetContrast(colour));
    const double nameSize = project.GetShowOfItem(1) ? project.GetSizeOfItem(1) * view.m_dTextFactor : 0.0;
    const int pixels = std::min(view.GetTextLimit(), int(nameHeight * nameSize / 1000.0 * view.m_dDevPixelY + 0.5));
    if (pass >= 0 && project.GetShowOfItem(7)) {
        const QPoint origin(0, 0);
        double size = 0.0;
        KxLineType* lineType = nullptr;
        while (KxCoorLine* line = project.GetNextLine(&size, &lineType)) {
            dc.SelectPen(QPen(shown, 0));
            line->Draw(&dc, view.m_dPixelX, x0, view.m_dPixelY, y0, &origin, size * u * view.m_dSymbolFactor, nullptr,
                       &project, nullptr, 0, 0, nullptr);
        }
    }
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    std::vector<QPoint> dots;
    char16_t name[17] = {};
    double x = 0, y = 0, z = 0, g = 0, angle = 0;
    std::uint32_t validity = 0;
    int length = 0, decimals = 0;
    while (KxObjectTypePro* pro =
               project.GetNextPoint(name, &x, &y, &z, &validity, nullptr, &g, &angle, &length, &decimals)) {
        painter.setPen(QPen(shown, 0));
        painter.setBrush(QBrush(shown));
        dc.SelectPen(QPen(shown, 0));
        dc.SetDCBrushColor(shown);
        g *= u * view.m_dSymbolFactor;
        const QPoint centre = KxDrawBase::PlanToWorkspace(KxPoint(x, y), mapping);
        KxSymbol* symbol = symbols->GetSymbol(pro->GetSymbol(nullptr, nullptr), 0);
        const bool dot = g * view.m_dPixelX < 1.5 && g * view.m_dPixelY < 1.5;
        if (dot || !symbol ||
            !symbol->Draw(KxPoint(x, y), g, mapping, QPoint(0, 0), angle, !project.GetExact(), nullptr, nullptr))
            dots.push_back(centre);
        if (pixels <= 2) continue;
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(int(pixels * 1.25));
        painter.setFont(font);
        const QString text = QString::fromUtf16(name + 16 - length, length).trimmed();
        const QPoint at(centre.x() + int(0.8 * g * view.m_dPixelX), centre.y() + int(0.3 * pixels));
        painter.drawText(at, text);
        if ((validity & 3u) != 3u)
            painter.drawLine(at.x(), at.y() + pixels / 5, at.x() + painter.fontMetrics().horizontalAdvance(text),
                             at.y() + pixels / 5);
    }
    painter.setPen(QPen(shown, 0));
    if (!dots.empty()) painter.drawPoints(dots.data(), int(dots.size()));
}

/// The client drawn from the project's whole output (passes full, selected, activated) without clipping.
QImage ReferencePlan(KxDrawTestView& view, KxCoorBase& project)
{
    QImage image(view.m_rcClient.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(image.rect(), ReferenceColour(view.m_crBkgnd));
    kxw::DC dc(&painter);
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    symbols->SetDC(&dc, 0);
    for (const int pass : {0, -1, 1}) {
        if (!project.PrepareOutput(nullptr, nullptr, 1, project.GetExact(), 0.0, 0, pass)) {
            if (pass == 0) break;
            continue;
        }
        double nameHeight = 0.0, otherHeight = 0.0;
        std::uint32_t colour = 0;
        while (project.GetNextObjType(&nameHeight, &otherHeight, &colour))
            ReferenceGroup(view, project, painter, dc, pass, colour, nameHeight);
    }
    symbols->SetDC(nullptr, 0);
    return image;
}

/// A presentation: code, symbol, symbol size (cm), colour (0x00BBGGRR), name height (mm).
struct DrawTestEntry
{
    const char* code;
    const char* symbol;
    double sizeCm;
    std::uint32_t colour;
    double nameHeight;
};

class KxCoorViewDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::vector<DrawTestEntry> entries = {{"VDRAW_A", "5", 0.3, 0x0000C0, 1.8},
                                                    {"VDRAW_B", "12", 0.5, 0xC00000, 2.5},
                                                    {"VDRAW_C", "3", 0.02, 0x008000, 1.8},
                                                    {"VDRAW_D", "20", 0.8, 0x808000, 1.2},
                                                    {"VDRAW_E", "5", 0.3, 0x0000C0, 1.8}};
        for (const DrawTestEntry& e : entries)
            AppType(QString::fromUtf8(e.code))->SetSymbol(QString::fromUtf8(e.symbol), e.sizeCm, 0.0);
        // Clusters of points, pairs on the same spot in two entries, and a provisional point in every tenth.
        std::mt19937_64 random(3);
        std::uniform_real_distribution<double> coordinate(0.0, 120.0);
        std::normal_distribution<double> spread(0.0, 1.5);
        std::vector<PointSpec> points;
        names.reserve(400);
        for (int i = 0; i < 400; ++i) {
            const double x = i % 2 ? points.back().x : coordinate(random) + spread(random);
            const double y = i % 2 ? points.back().y : 0.5 * coordinate(random) + spread(random);
            names.push_back(std::to_string(1000 + i * 7));
            points.push_back({names.back().c_str(), x, y, i % 3 ? 100.0 + i : 1e100, entries[i % 5].code});
        }
        project.AddPoints(points);
        for (const DrawTestEntry& e : entries) {
            const std::int64_t entry = project.GetObjTypeIndex(QString::fromUtf8(e.code));
            project.SetObjTypeColor(entry, e.colour);
            project.SetObjTypeNameSize(entry, e.nameHeight, 6);
        }
        KxPointArray* store = project.GetPointArray();
        for (std::int64_t i = 0; i < store->GetCount(); i += 10) {
            double x = 0, y = 0, z = 0;
            store->GetPoint(i, &x, &y, &z);
            const double position[3] = {x, y, z};
            store->SetPointPos(i, position, 1u);
        }
        for (int k = 0; k < 30; ++k)
            project.AddLine(("L" + std::to_string(k)).c_str(), entries[k % 4].code,
                            {12 * k, 12 * k + 4, 12 * k + 8, 12 * k + 11});
        project.SetShowOfItem(0, 1);
        project.SetShowOfItem(1, 1);
        project.SetShowOfItem(7, 1);
        project.SelectPoint(41);
        project.SetActive(77, KxCoorBase::kActivePoint);

        view = std::make_unique<KxDrawTestView>();
        ASSERT_TRUE(view->CreateView(nullptr, 0, &project));
        view->GetWidget()->resize(360, 240);
        view->OnSize(360, 240);
        view->RefreshView(7, 0, nullptr);
    }

    /// The view's picture and the reference agree outside `kept`; `what` names the state.
    void ExpectReferencePixels(const char* what, const QRect& kept = QRect())
    {
        const QImage shown = view->Render();
        const QImage reference = ReferencePlan(*view, project);
        int differing = 0, compared = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                if (kept.contains(x, y)) continue;
                ++compared;
                differing += shown.pixel(x, y) != reference.pixel(x, y) ? 1 : 0;
            }
        EXPECT_GT(compared, 0) << what;
        EXPECT_EQ(differing, 0) << what;
        EXPECT_GT(std::count_if(reinterpret_cast<const QRgb*>(shown.constBits()),
                                reinterpret_cast<const QRgb*>(shown.constBits()) + shown.width() * shown.height(),
                                [&](QRgb pixel) { return pixel != shown.pixel(0, 0); }),
                  1000)
            << what << ": the project is drawn";
    }

    std::vector<std::string> names;
    KxTestProject project;
    std::unique_ptr<KxDrawTestView> view;
};
} // namespace

TEST_F(KxCoorViewDrawTest, TheFittedPlanHasThePixelsOfThePlainDrawing)
{
    ExpectReferencePixels("fitted");
}

TEST_F(KxCoorViewDrawTest, ZoomedAndScrolledPlansHaveThePixelsOfThePlainDrawing)
{
    const QPoint cursor = view->UtmToClient(40.0, 20.0);
    for (int step = 0; step < 5; ++step) {
        ASSERT_EQ(view->OnMouseWheel(120, cursor), 1);
        ExpectReferencePixels(("zoom step " + std::to_string(step + 1)).c_str());
    }
    // Scrolling moves the kept picture and draws the uncovered strips, one or two clip rectangles of the pass.
    // Positions come from truncation toward zero of client coordinates, so that elements across the client's
    // left or top edge may fall a pixel apart in the moved picture: the strips are compared.
    for (const QPoint shift : {QPoint(37, -21), QPoint(-90, 0), QPoint(0, 55), QPoint(25, 25)}) {
        const QPoint before = view->GetScrollPosition();
        view->ScrollToPosition(before + shift, 1);
        const QRect client(QPoint(0, 0), view->m_rcClient.size());
        const QRect kept = client.translated(before - view->GetScrollPosition()).intersected(client);
        ExpectReferencePixels(("scrolled by " + std::to_string(shift.x()) + "," + std::to_string(shift.y())).c_str(),
                              kept);
    }
}
