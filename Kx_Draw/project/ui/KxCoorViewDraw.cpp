// KxCoorView: drawing of the plan: the cached full plan, the passes of points and lines, labels and overlays.

#include "project/ui/KxCoorView.h"

#include "api/KxAxes.h"
#include "api/KxDatum.h"
#include "api/KxDtm.h"
#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "api/KxObjects3D.h"
#include "api/KxProfiles.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "coorbase/KxObjectTypePro.h"
#include "drawing/KxDrawBase.h"
#include "engine/KxHyperlinkList.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxLayers.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxDC.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "project/KxBatchLineDC.h"
#include "project/KxPlanMapper.h"
#include "project/ui/KxCoorDoc.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace
{
/// Core setting: attributes may hold hyperlinks.
constexpr unsigned kCoorViewHyperlinkSetting = 56;
/// Core setting: the largest number of attributes.
constexpr unsigned kCoorViewMaxAttributesSetting = 55;
/// The hyperlink mark of a point: its size (pixels) and direction (radians; the mark sits north-west of the point).
constexpr int kCoorViewHyperlinkMarkSize = 15;
constexpr double kCoorViewHyperlinkAngle = 0.7853981635767779;
/// The kind of an active terrain-model line (KxCoorBase::GetActiveItem).
constexpr unsigned kCoorViewDtmKind = 2;
/// The view item of the network.
constexpr unsigned kCoorViewNetItem = 17;
/// The view item of the alignments and the kind of an active alignment (KxCoorBase::GetActiveItem).
constexpr unsigned kCoorViewAxesItem = 12;
constexpr unsigned kCoorViewAxisKind = 3;

/// The view items of the profiles and of their points, and the kind of an active profile.
constexpr unsigned kCoorViewProfilesItem = 13;
constexpr unsigned kCoorViewProfilePointsItem = 14;
constexpr unsigned kCoorViewProfileKind = 4;
constexpr unsigned kCoorViewObjects3DItem = 15;
constexpr unsigned kCoorViewObject3DKind = 5;
/// The view item whose size is the height of labels (mm).
constexpr unsigned kCoorViewLabelItem = 1;

/// The view item of the observations.
constexpr unsigned kCoorViewObsItem = 16;
/// The view item of the geoid's undulation surface.
constexpr unsigned kCoorViewGeoidItem = 19;

/// The observations through the geodetic part, in the full pass only; 0 when stopped.
int CoorViewDrawObservations(KxCoorBase& base, QPainter& painter, int pass, const double mapping[4], const KxRect& rect)
{
    KxGeo* geo = base.GetGeo(0);
    if (pass != 0 || !geo || !base.GetShowOfItem(kCoorViewObsItem)) return 1;
    const KxCoorBase* project = &base;
    const KxGeo::ObsView view{painter,
                              mapping[0],
                              mapping[1],
                              mapping[2],
                              mapping[3],
                              rect,
                              base.GetSizeOfItem(kCoorViewObsItem),
                              [project](std::uint32_t color) { return project->GetContrast(color); },
                              nullptr};
    return geo->Draw(view);
}

QColor CoorViewColour(std::uint32_t colour)
{
    return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}

/// The profiles through their part: all of them in the full pass, the active one in the active pass, their points
/// in the full pass; 0 when stopped.
int CoorViewDrawProfiles(KxCoorBase& base, QPainter& painter, int pass, const double mapping[4], const KxRect& rect)
{
    KxProfiles* profiles = base.GetProfiles(0);
    if (pass < 0 || !profiles || profiles->GetCount() == 0) return 1;
    unsigned kind = 0;
    const std::int64_t active = base.GetActiveItem(&kind);
    const bool activeProfile = kind == kCoorViewProfileKind && active >= 0;
    if (pass > 0 && !activeProfile) return 1;
    kxw::DC dc(&painter);
    if (base.GetShowOfItem(kCoorViewProfilesItem) &&
        !profiles->Draw(dc, mapping[0], mapping[1], mapping[2], mapping[3], &rect, pass > 0 ? active : -1,
                        base.GetSizeOfItem(kCoorViewProfilesItem), 0, base.GetSizeOfItem(kCoorViewLabelItem),
                        KxFeedback::Silent()))
        return 0;
    if (pass > 0 || !base.GetShowOfItem(kCoorViewProfilePointsItem)) return 1;
    const QColor colour = CoorViewColour(base.GetContrast(base.GetColor(kCoorViewProfilePointsItem)));
    dc.SetTextColor(colour);
    dc.SelectPen(QPen(colour, 1));
    return profiles->DrawPoints(dc, mapping[0], mapping[1], mapping[2], mapping[3], &rect, KxFeedback::Silent());
}

/// The 3D objects through their part: all of them in the full pass, the active one in the active pass. Their
/// part answers 0 also when none meets the rectangle, which stops nothing.
void CoorViewDrawObjects3D(KxCoorBase& base, QPainter& painter, int pass, const double mapping[4], const KxRect& rect)
{
    KxObjects3D* objects = base.GetObjects3D(0);
    if (pass < 0 || !objects || objects->GetCount() == 0 || !base.GetShowOfItem(kCoorViewObjects3DItem)) return;
    unsigned kind = 0;
    const std::int64_t active = base.GetActiveItem(&kind);
    const bool activeObject = kind == kCoorViewObject3DKind && active >= 0;
    if (pass > 0 && !activeObject) return;
    kxw::DC dc(&painter);
    objects->Draw(&dc, mapping[0], mapping[1], mapping[2], mapping[3],
                  base.GetContrast(base.GetColor(kCoorViewObjects3DItem)), &rect,
                  base.GetSizeOfItem(kCoorViewObjects3DItem), pass > 0 ? active : -1, 0);
}

/// Dots in the painter's pen. Where the painter draws into a 32-bit image without transform, antialiasing or
/// translucency, the pixels that QPainter::drawPoints sets with a cosmetic pen are set straight, a
/// hundred-thousandfold case in a plan of many points.
void CoorViewDrawDots(QPainter& painter, const std::vector<QPoint>& dots)
{
    if (dots.empty()) return;
    QPaintDevice* device = painter.device();
    QImage* image = device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    const QPen pen = painter.pen();
    const bool direct =
        image && (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied) &&
        painter.deviceTransform().isIdentity() && !painter.testRenderHint(QPainter::Antialiasing) &&
        painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.opacity() == 1.0 &&
        pen.style() == Qt::SolidLine && pen.isCosmetic() && pen.brush().style() == Qt::SolidPattern &&
        pen.color().alpha() == 255;
    if (!direct) {
        painter.drawPoints(dots.data(), int(dots.size()));
        return;
    }
    const QRegion clip = painter.hasClipping() ? painter.clipRegion() & image->rect() : QRegion(image->rect());
    const std::vector<QRect> parts(clip.begin(), clip.end());
    const QRgb value = pen.color().rgba();
    uchar* const bits = image->bits();
    const qsizetype bytesPerLine = image->bytesPerLine();
    for (const QPoint& dot : dots)
        for (const QRect& part : parts)
            if (part.left() <= dot.x() && dot.x() <= part.right() && part.top() <= dot.y() &&
                dot.y() <= part.bottom()) {
                reinterpret_cast<QRgb*>(bits + dot.y() * bytesPerLine)[dot.x()] = value;
                break;
            }
}

/// The name as shown: the last `length` characters of the 16-character field without its blanks.
QString CoorViewNameText(const char16_t* name, int length)
{
    const int n = std::clamp(length, 0, 16);
    return QString::fromUtf16(name + 16 - n, n).trimmed();
}
} // namespace

void KxCoorView::DrawBackground(QPainter& painter, const QRect& area)
{
    if (m_crBkgnd == 0xFFFFFFFFu) return;
    painter.fillRect(area, CoorViewColour(m_crBkgnd));
}

void KxCoorView::UpdateSizeFactors()
{
    const double f = m_dFitScale > 0.0 ? std::sqrt(m_dScaleX / m_dFitScale) * m_dDensity : 1.0;
    m_dTextFactor = f;
    m_dSymbolFactor = std::min(f, 6.0);
    const double item0 = m_pBase ? m_pBase->GetSizeOfItem(0) : 0.0;
    if (item0 > 0.0) m_dSymbolFactor *= item0;
}

int KxCoorView::DrawGrid(QPainter&, double, double, const KxRect*, int)
{
    return 1;
}

void KxCoorView::DrawLines(KxBatchLineDC& dc, double u, double x0, double y0)
{
    const QPoint origin(0, 0);
    double size = 0.0;
    KxLineType* lineType = nullptr;
    const int exact = m_pBase->GetExact();
    // Line types and hyperlink marks may draw on the painter itself: then each line's segments go out with it.
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const bool direct = exact || (!m_bPrinting && layers && layers->GetViewHyperlink() &&
                                  KxCoreServices::Get().GetSetting(kCoorViewHyperlinkSetting));
    while (KxCoorLine* line = m_pBase->GetNextLine(&size, &lineType)) {
        line->Draw(&dc, m_dPixelX, x0, m_dPixelY, y0, &origin, size * u * m_dSymbolFactor, exact ? lineType : nullptr,
                   m_pBase, nullptr, m_bPrinting, 0, m_bHyperlinkMarks ? m_pHyperlinks.get() : nullptr);
        if (direct) dc.Flush();
    }
    dc.Flush();
}

void KxCoorView::DrawPointHyperlink(QPainter& painter, const char16_t* name, double x, double y, double size,
                                    const tag_OBJINFO& info, const double view[5])
{
    if (int(m_dPixelX * size + 0.5) <= 5 || int(m_dPixelY * size + 0.5) <= 5) return;
    const int attributes = KxCoreServices::Get().GetSetting(kCoorViewMaxAttributesSetting);
    const KxHyperlinkList links = KxHyperlinkList::Split(info.attributes, 0, attributes);
    if (links.pictures.isEmpty() && links.others.isEmpty()) return;
    double centre[2] = {};
    painter.save();
    KxLayers::DrawHyperlinkSymbol(&painter, x, y, kCoorViewHyperlinkMarkSize, size, kCoorViewHyperlinkAngle, view,
                                  centre);
    painter.restore();
    m_pHyperlinks->AddPoint(name, KxPointArray::kPosition, centre[0], centre[1], 0.0, &info, nullptr, -1, nullptr, 1);
}

void KxCoorView::DrawPoints(QPainter& painter, int pass, double u, double x0, double y0)
{
    // Point markers and plain lines of a group are gathered and drawn together; the painter's own drawing (names,
    // dots) draws them first.
    KxBatchLineDC dc(&painter);
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    if (symbols) symbols->SetDC(&dc, 0);
    const double view[5] = {x0, y0, m_dPixelX, m_dPixelY, 0.0};
    const KxPlanMapper mapper(x0, y0, m_dPixelX, m_dPixelY);
    const int showSymbols = m_pBase->GetShowOfItem(0);
    const double nameSize = m_pBase->GetShowOfItem(1) ? m_pBase->GetSizeOfItem(1) * m_dTextFactor : 0.0;
    const int exact = m_pBase->GetExact();
    const int limit = GetTextLimit();
    double nameHeight = 0.0, otherHeight = 0.0;
    std::uint32_t colour = 0;
    std::vector<QPoint> dots;
    while (m_pBase->GetNextObjType(&nameHeight, &otherHeight, &colour)) {
        const QColor shown = CoorViewColour(m_pBase->GetContrast(colour));
        painter.setPen(QPen(shown, 0));
        painter.setBrush(shown);
        dc.SelectPen(QPen(shown, 0));
        dc.SetDCBrushColor(shown);
        const double labelMm = nameHeight * nameSize;
        const int pixels = std::min(limit, int(labelMm / 1000.0 * m_dDevPixelY + 0.5));
        QFont font(QStringLiteral("Arial"));
        if (pixels > 2) {
            font.setPixelSize(int(pixels * 1.25));
            painter.setFont(font);
        }
        if (pass >= 0 && m_pBase->GetShowOfItem(7)) DrawLines(dc, u, x0, y0);
        dots.clear();
        KxObjectTypePro* lastPro = nullptr;
        KxSymbol* symbol = nullptr;
        double entrySize = 0, angle = 0;
        int length = 0;
        // Points of one presentation entry come in runs: its symbol, size, angle and name length are taken once per
        // run.
        const auto takeEntry = [&](KxObjectTypePro* pro) {
            if (pro == lastPro) return;
            lastPro = pro;
            const QString symbolName = pro->GetSymbol(&entrySize, &angle);
            pro->GetNameSize(&length);
            symbol = showSymbols && symbols ? symbols->GetSymbol(symbolName, 0) : nullptr;
        };
        // The point's symbol; answers its size in plan units (0 where symbols are hidden).
        const auto drawSymbol = [&](double x, double y, QPoint centre) {
            if (!showSymbols) return 0.0;
            const double g = entrySize * u * m_dSymbolFactor;
            // A symbol below two pixels is a dot; dots of a group are drawn together.
            const bool dot = g * m_dPixelX < 1.5 && g * m_dPixelY < 1.5;
            if (dot || !symbol || !symbol->Draw(KxPoint(x, y), g, view, QPoint(0, 0), angle, !exact, nullptr, nullptr))
                dots.push_back(centre);
            return g;
        };
        if (pixels > 2) {
            char16_t name[17] = {};
            double x = 0, y = 0;
            std::uint32_t validity = 0;
            tag_OBJINFO info;
            while (KxObjectTypePro* pro =
                       m_pBase->GetNextPoint(name, &x, &y, nullptr, &validity, m_bHyperlinkMarks ? &info : nullptr,
                                             nullptr, nullptr, nullptr, nullptr)) {
                takeEntry(pro);
                const QPoint centre = mapper.Map(x, y);
                const double g = drawSymbol(x, y, centre);
                dc.Flush();
                if (m_bHyperlinkMarks)
                    DrawPointHyperlink(painter, name, x, y, g > 0.0 ? g : u * m_dSymbolFactor, info, view);
                const QString text = CoorViewNameText(name, length);
                const QPoint at(centre.x() + int(0.8 * g * m_dPixelX), centre.y() + int(0.3 * pixels));
                if (m_bPrinting)
                    painter.drawText(at, text);
                else
                    m_nameTexts.Draw(painter, at, text);
                if ((validity & 3u) != 3u) {
                    const int advance = m_bPrinting ? painter.fontMetrics().horizontalAdvance(text)
                                                    : m_nameTexts.Advance(painter, text);
                    painter.drawLine(at.x(), at.y() + pixels / 5, at.x() + advance, at.y() + pixels / 5);
                }
            }
        } else {
            // Without names the group's points are taken all at once, as the pass collected them; where an entry's
            // symbol is a dot, its points are only mapped.
            const std::span<const KxCoorBase::KxOutputPoint> points = m_pBase->TakeGroupPoints();
            for (std::size_t run = 0, end = 0; run < points.size(); run = end) {
                const std::uint32_t slot = points[run].slot;
                for (end = run + 1; end < points.size() && points[end].slot == slot;)
                    ++end;
                takeEntry(m_pBase->GetObjType(slot));
                const double g = entrySize * u * m_dSymbolFactor;
                if (showSymbols && g * m_dPixelX < 1.5 && g * m_dPixelY < 1.5) {
                    for (std::size_t i = run; i < end; ++i)
                        dots.push_back(mapper.Map(points[i].x, points[i].y));
                    continue;
                }
                for (std::size_t i = run; i < end; ++i) {
                    const double size = drawSymbol(points[i].x, points[i].y, mapper.Map(points[i].x, points[i].y));
                    if (!m_bHyperlinkMarks) continue;
                    dc.Flush();
                    tag_OBJINFO info;
                    m_pBase->GetPointInfo(points[i].point, &info);
                    DrawPointHyperlink(painter, u"", points[i].x, points[i].y, size > 0.0 ? size : u * m_dSymbolFactor,
                                       info, view);
                }
            }
            // Ends the group as the walk point by point does (a point without a valid entry throws there).
            m_pBase->GetNextPoint(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr);
        }
        dc.Flush();
        CoorViewDrawDots(painter, dots);
    }
    if (symbols) symbols->SetDC(nullptr, 0);
}

int KxCoorView::Draw(QPainter& painter, const KxRect& rect, int pass, const KxRect* rect2)
{
    kxw::Trace(QStringLiteral("CoorView.Draw: Start"));
    if (!m_pBase || !HasScale()) return 0;
    const double u = 0.001 / m_dScaleX;
    // Workspace pixels shifted by the scroll position: the origin moves instead of the painter, so that far
    // scrolled workspaces keep small device numbers.
    const double x0 = m_dOrgX + m_ptScroll.x() / m_dPixelX;
    const double y0 = m_dOrgY - m_ptScroll.y() / m_dPixelY;
    if (pass == 0 && !DrawModelSurface(painter, x0, y0, rect, rect2)) return 0;
    if (!m_pBase->PrepareOutput(&rect, rect2, 1, m_pBase->GetExact(), m_bPrinting ? 0.0 : u * m_dSymbolFactor, 1, pass))
        return 0;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    m_bHyperlinkMarks = pass == 0 && !m_bPrinting && !m_bDrawingOverlay && layers && layers->GetViewHyperlink() &&
                                KxCoreServices::Get().GetSetting(kCoorViewHyperlinkSetting)
                            ? 1
                            : 0;
    if (m_bHyperlinkMarks && !m_pHyperlinks) m_pHyperlinks = std::make_unique<KxPointArray>(1000, 0);
    if (!DrawModelLines(painter, pass, x0, y0, rect, rect2)) return 0;
    if (!DrawAxes(painter, pass, x0, y0, rect)) return 0;
    const double mapping[4] = {m_dPixelX, x0, m_dPixelY, y0};
    if (!CoorViewDrawProfiles(*m_pBase, painter, pass, mapping, rect)) return 0;
    CoorViewDrawObjects3D(*m_pBase, painter, pass, mapping, rect);
    DrawNetwork(painter, pass, x0, y0, rect);
    if (!CoorViewDrawObservations(*m_pBase, painter, pass, mapping, rect)) return 0;
    if (!DrawGrid(painter, x0, y0, &rect, pass)) return 0;
    DrawPoints(painter, pass, u, x0, y0);
    return 1;
}

int KxCoorView::DrawModelSurface(QPainter& painter, double x0, double y0, const KxRect& rect, const KxRect* rect2)
{
    kxw::DC dc(&painter);
    KxDtm* dtm = m_pBase->GetDtm(0);
    if (dtm && dtm->IsValid()) {
        const KxDtm::View view{dc, m_dPixelX, x0, m_dPixelY, y0, rect, rect2, KxFeedback::Silent()};
        int drawn = 1;
        if (m_pBase->GetShowOfItem(10))
            drawn = dtm->DrawColorGradient(view, m_pBase->GetSizeOfItem(10));
        else if (m_pBase->GetShowOfItem(11))
            drawn = dtm->DrawSlopeShading(view, m_pBase->GetSizeOfItem(11));
        if (!drawn) return 0;
    }
    const KxDatum* datum = m_pBase->GetDatum();
    if (!datum || !datum->IsValidGeoid() || !m_pBase->GetShowOfItem(kCoorViewGeoidItem)) return 1;
    return datum->DrawGeoid(dc, m_dPixelX, x0, m_dPixelY, y0, rect, rect2, m_pBase->GetColor(kCoorViewGeoidItem),
                            m_pBase->GetSizeOfItem(kCoorViewGeoidItem));
}

int KxCoorView::DrawModelLines(QPainter& painter, int pass, double x0, double y0, const KxRect& rect,
                               const KxRect* rect2)
{
    KxDtm* dtm = m_pBase->GetDtm(0);
    if (pass < 0 || !dtm || !dtm->IsValid()) return 1;
    unsigned kind = 0;
    const std::int64_t active = m_pBase->GetActiveItem(&kind);
    const bool activeLine = kind == kCoorViewDtmKind && active >= 0;
    if (pass > 0 && !activeLine) return 1;
    kxw::DC dc(&painter);
    const KxDtm::View view{dc, m_dPixelX, x0, m_dPixelY, y0, rect, rect2, KxFeedback::Silent()};
    if (m_pBase->GetShowOfItem(8) && !dtm->DrawLines(view, pass > 0 ? active : -1, m_pBase->GetSizeOfItem(8))) return 0;
    if (pass == 0 && m_pBase->GetShowOfItem(9)) return dtm->DrawContourLines(view, m_pBase->GetSizeOfItem(9));
    return 1;
}

int KxCoorView::DrawAxes(QPainter& painter, int pass, double x0, double y0, const KxRect& rect)
{
    KxAxes* axes = m_pBase->GetAxes(0);
    if (pass < 0 || !axes || axes->GetCount() == 0 || !m_pBase->GetShowOfItem(kCoorViewAxesItem)) return 1;
    unsigned kind = 0;
    const std::int64_t active = m_pBase->GetActiveItem(&kind);
    const bool activeAxis = kind == kCoorViewAxisKind && active >= 0;
    if (pass > 0 && !activeAxis) return 1;
    kxw::DC dc(&painter);
    // The face's drawing answers 0 also when nothing of it lies in the rectangle; it cannot be stopped.
    axes->Draw(&dc, m_dPixelX, x0, m_dPixelY, y0, m_pBase->GetColor(kCoorViewAxesItem), 0, &rect,
               m_pBase->GetSizeOfItem(kCoorViewAxesItem), pass > 0 ? active : -1, 0.5, 0, 1, m_pBase->GetSizeOfItem(1));
    return 1;
}

void KxCoorView::DrawNetwork(QPainter& painter, int pass, double x0, double y0, const KxRect& rect)
{
    KxNet* net = m_pBase->GetNet(0);
    if (pass < 0 || !net || !net->IsValid() || !m_pBase->GetShowOfItem(kCoorViewNetItem)) return;
    const std::int64_t point = pass > 0 ? m_pBase->GetActivePoint() : -1;
    if (pass > 0 && point < 0) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    KxWinApp* app = KxWinApp::Current();
    kxw::DC dc(&painter);
    const KxCoorBase* base = m_pBase;
    const KxNet::View view{dc,
                           m_dPixelX,
                           x0,
                           m_dPixelY,
                           y0,
                           rect,
                           m_pBase->GetSizeOfItem(kCoorViewNetItem),
                           app ? app->GetPixelPerCMFactor() : 96.0 / 2.54,
                           layers ? layers->GetActiveColor() : 0x0000FFu,
                           [base](std::uint32_t color) { return base->GetContrast(color); },
                           nullptr};
    net->Draw(view, point);
}

void KxCoorView::DrawPlanInto(QImage& image, const QRect& client, const QRect& client2)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QRegion region(client);
    if (!client2.isEmpty()) region += client2;
    painter.setClipRegion(region);
    for (const QRect& part : region)
        DrawBackground(painter, part);
    if (!m_pBase || m_pBase->IsViewLocked() || !HasScale()) return;
    UpdateSizeFactors();
    const KxRect rect = ClientToUtmRect(client);
    const KxRect rect2 = client2.isEmpty() ? KxRect() : ClientToUtmRect(client2);
    const KxRect* second = client2.isEmpty() ? nullptr : &rect2;
    DrawOverlayProjects(painter, rect, second);
    if (Draw(painter, rect, 0, second)) {
        Draw(painter, rect, -1, second);
        Draw(painter, rect, 1, second);
    }
}

void KxCoorView::DrawOverlayProjects(QPainter& painter, const KxRect& rect, const KxRect* rect2)
{
    auto* doc = IsMainView() && !m_bPrinting ? dynamic_cast<KxCoorDoc*>(GetDocument()) : nullptr;
    if (!doc) return;
    KxCoorBase* own = m_pBase;
    // The overlay is drawn as the view's project for its elements only, then the view has its own back.
    struct Restore
    {
        KxCoorView& view;
        KxCoorBase* base;
        ~Restore()
        {
            view.m_pBase = base;
            view.m_bDrawingOverlay = false;
        }
    } restore{*this, own};
    m_bDrawingOverlay = true;
    for (int i = 0; i < doc->GetOverlayCount(); ++i) {
        KxCoorDoc* overlay = doc->GetOverlay(i);
        if (!overlay || overlay->GetBase() == own || overlay->GetBase()->IsViewLocked()) continue;
        m_pBase = overlay->GetBase();
        Draw(painter, rect, 0, rect2);
    }
}

void KxCoorView::UpdateCopy()
{
    const QSize size(std::max(1, m_rcClient.width()), std::max(1, m_rcClient.height()));
    const QRect whole(QPoint(0, 0), size);
    const QPoint move = m_ptCopy - m_ptScroll;
    if (m_bRealInvalid || m_bmpCopy.size() != size || std::abs(move.x()) >= size.width() ||
        std::abs(move.y()) >= size.height()) {
        // A picture of the size is drawn over where the background covers it: a new one would cost its pages.
        if (m_bmpCopy.size() != size || m_bmpCopy.format() != QImage::Format_RGB32 || m_crBkgnd == 0xFFFFFFFFu)
            m_bmpCopy = QImage(size, QImage::Format_RGB32);
        // The whole picture draws its hyperlink marks anew.
        if (m_pHyperlinks) m_pHyperlinks->Empty();
        DrawPlanInto(m_bmpCopy, whole, QRect());
    } else if (move != QPoint(0, 0)) {
        // Scrolling: the kept picture moves, only the uncovered strips are drawn, both in one pass.
        QImage moved(size, QImage::Format_RGB32);
        {
            QPainter painter(&moved);
            painter.drawImage(move, m_bmpCopy);
        }
        m_bmpCopy = moved;
        const QRect kept = whole.translated(move).intersected(whole);
        QRect columns;
        QRect rows;
        if (move.x() != 0)
            columns = move.x() > 0 ? QRect(0, 0, kept.left(), size.height())
                                   : QRect(kept.right() + 1, 0, size.width() - kept.right() - 1, size.height());
        if (move.y() != 0)
            rows = move.y() > 0 ? QRect(0, 0, size.width(), kept.top())
                                : QRect(0, kept.bottom() + 1, size.width(), size.height() - kept.bottom() - 1);
        if (columns.isEmpty())
            DrawPlanInto(m_bmpCopy, rows, QRect());
        else
            DrawPlanInto(m_bmpCopy, columns, rows);
    }
    m_ptCopy = m_ptScroll;
    m_bRealInvalid = 0;
}

void KxCoorView::OnDraw(QPainter& painter, const QRect& invalid)
{
    if (!m_pBase || m_pBase->IsViewLocked()) {
        DrawBackground(painter, invalid);
        m_bRealInvalid = 1;
        return;
    }
    KxRect area;
    GetMinMaxBox(&area, 1, 0, 0);
    KxRect grown = m_rcArea;
    if (!grown.IsRectEmpty()) grown.InflateRect(m_rcArea.Width() * 0.01, m_rcArea.Height() * 0.01);
    KxRect common;
    const bool apart = m_rcArea.IsRectEmpty() || !common.IntersectRect(&area, &m_rcArea);
    if (!area.IsEqual(m_rcArea) && apart && (m_bRealInvalid || !area.IsCoveredBy(grown))) {
        if (FitEntireArea(0)) {
            SetScrollSizes();
            ScrollToPosition(QPoint(0, 0), 0);
        }
    }
    UpdateCopy();
    painter.drawImage(0, 0, m_bmpCopy);
    if (m_bZoomDragging && !m_rcZoom.isEmpty()) {
        painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_rcZoom.adjusted(0, 0, -1, -1));
    }
    if (m_bPanning && !m_bPanDirect) {
        painter.setPen(QPen(QColor(255, 0, 0), 0));
        painter.drawLine(m_ptPanLast, m_ptPanCur);
    }
    DrawInteractionOverlays(painter);
}

QImage KxCoorView::Render()
{
    QImage image(std::max(1, m_rcClient.width()), std::max(1, m_rcClient.height()), QImage::Format_RGB32);
    QPainter painter(&image);
    OnDraw(painter, image.rect());
    return image;
}
