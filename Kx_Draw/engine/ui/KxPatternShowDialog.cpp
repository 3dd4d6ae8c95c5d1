// KxPatternShowDialog: the template, the cells and their rows.

#include "engine/ui/KxPatternShowDialog.h"

#include "app/KxCoreServices.h"
#include "objects/KxLayer.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"

#include <array>

// Registers the dialog template with its two radio buttons, the project view first, so the radio
// order matches KxResourceOverview::Order.
KXW_REGISTER_RESOURCES(KxPatternShowDialog)
{
    using D = KxPatternShowDialog;
    D::AddTemplate(r, D::kTemplateId, u"Flächenmuster", D::kOrderRadio, u"&Alle Muster aus Sicht des Projektverzeichnisses",
                   u"&Muster nach Speicherorten geordnet");
}

namespace kxpatternshowdialog
{
const QString kTitle = QStringLiteral("Flächenmuster");
// KxResourceOverview splits this at each '|': part 0 heads the standard row, part 1 the project
// order, part 2 the order by scope. "%s" becomes the folder or the file, so the order of the parts
// must stay.
const QString kHeadings = QStringLiteral("Standardmuster|Alle Muster aus Sicht des Projektverzeichnisses %s|"
                                         "Flächenmuster von Datei %s");
constexpr double kCellWidth = 3.2;
constexpr double kCellHeight = 3.1;
constexpr double kCellGap = 0.5;
constexpr double kRowGap = 0.8;
constexpr double kBracket = 0.5;
constexpr double kLeft = 2.0;
constexpr double kPageTop = 28.0;
constexpr double kBreakBelow = 4.1;
// Five cells with four gaps take 5 * 3.2 + 4 * 0.5 = 18 cm, from 2.0 to 20.0, the same span as the
// heading line.
constexpr int kPerRow = 5;
constexpr double kLargeOffset = 1.3;

/// The place of the next cell and the bottom of the last cell placed (heading cells included).
struct Cursor
{
    double x = kLeft;
    double top = kPageTop;
    double lastBottom = kPageTop;
    int column = 0;

    // Steps one cell to the right and wraps after the fifth. lastBottom is taken before the wrap
    // because NewRow changes top: a row at 16.3 ends at 13.2 and the next one starts at 12.4.
    void Advance()
    {
        lastBottom = top - kCellHeight;
        x += kCellWidth + kCellGap;
        if (++column < kPerRow) return;
        NewRow(lastBottom - kRowGap);
    }
    // Leaves lastBottom alone, so a row that gets no cell takes no space and Next() still counts
    // from the last cell placed.
    void NewRow(double rowTop)
    {
        x = kLeft;
        top = rowTop;
        column = 0;
    }
    /// Where the next heading cell or row goes.
    double Next() const { return lastBottom - kRowGap; }
};

/// The cell's polygon (x, top), (x, bottom), (right, bottom), (right, top), its bracket and the centred name.
void Cell(KxDrawSheet& page, const Cursor& at, const QString& name, std::array<double, 4>& xs,
          std::array<double, 4>& ys)
{
    const double right = at.x + kCellWidth;
    const double bottom = at.top - kCellHeight;
    // The corners run round the cell, so the caller can hand them on as a closed outline; Cell
    // itself draws only the bracket and the name.
    xs = {at.x, at.x, right, right};
    ys = {at.top, bottom, bottom, at.top};
    const QString layer = KxLayer::GetDefaultName(0);
    page.AddLine(at.x, bottom, at.x, bottom - kBracket, layer, 0xFFFFFFFFu, 0);
    page.AddLine(right, bottom, right, bottom - kBracket, layer, 0xFFFFFFFFu, 0);
    page.AddLine(at.x, bottom - kBracket, right, bottom - kBracket, layer, 0xFFFFFFFFu, 0);
    // Set for each name because DrawHeading sets another alignment on the same page.
    page.SetTextAlign(22);
    page.AddText((at.x + right) / 2.0, bottom - 0.25, 0.25, name);
}

/// The row of standard patterns below the first heading.
bool DrawStandards(KxDrawSheet& page, KxPatterns& patterns, int order, Cursor& at)
{
    const int scope = order == KxResourceOverview::kFromProject ? -1 : 0;
    const QString layer = KxLayer::GetDefaultName(0);
    bool drawn = false;
    at.NewRow(at.Next());
    // A first argument of 1 starts the walk and 0 continues it. The set keeps the position itself,
    // so the loop must not start another walk over the same patterns.
    for (KxDataSet* set = patterns.GetNextDataSet(1, scope); set; set = patterns.GetNextDataSet(0, scope)) {
        const auto* pattern = static_cast<const KxPattern*>(set->GetData());
        if (!pattern || !pattern->IsStandard()) continue;
        std::array<double, 4> xs{};
        std::array<double, 4> ys{};
        Cell(page, at, set->GetName(), xs, ys);
        if (set->GetName().compare(QStringLiteral("SOLID"), Qt::CaseInsensitive) == 0)
            page.AddSolid(xs.data(), ys.data(), nullptr, 4, layer, 0xFFFFFFFFu, 1);
        else
            page.AddArea(xs.data(), ys.data(), 4, 0.2, 0.0, layer, 1);
        // Steps by hand instead of calling Advance, so the standard patterns stay in one row
        // without a wrap after five.
        at.lastBottom = at.top - kCellHeight;
        at.x += kCellWidth + kCellGap;
        drawn = true;
    }
    return drawn;
}

/// The entries of section k; false when a further page could not be started.
bool DrawSection(KxResourceOverview& overview, int k, Cursor& at, bool& drawn)
{
    const QString layer = KxLayer::GetDefaultName(0);
    // Holds every visible entry, also those that this section does not draw; they come with null
    // data and take no cell.
    const std::vector<KxResourceOverview::Entry> entries = overview.Walk(k);
    for (const KxResourceOverview::Entry& entry : entries) {
        if (entry.data) {
            const double offset = static_cast<const KxPattern*>(entry.data)->GetMaxDist();
            // An offset of 2.5 gives the factor 0.4, which brings the widest spacing to 1; offsets
            // up to 1.3 keep the factor 1. The division runs only above 1.3, so never by zero.
            const double factor = offset > kLargeOffset ? 1.0 / offset : 1.0;
            std::array<double, 4> xs{};
            std::array<double, 4> ys{};
            Cell(*overview.Page(), at, entry.name, xs, ys);
            overview.Page()->AddArea(xs.data(), ys.data(), 4, layer, entry.name, factor, 0.0, 1, entry.scope, 1,
                                     nullptr);
            drawn = true;
            at.Advance();
        }
        // Tests the top of the next cell. Rows step down by 3.9, so after a row at 4.6 the next
        // top of 0.7 ends the page. The last entry of the set starts no further page.
        if (at.top >= kBreakBelow || entry.last) continue;
        overview.EndPage();
        if (!overview.StartPage()) return false;
        at.NewRow(kPageTop);
        // Nothing is placed on the new page yet. One row gap above the top makes Next() return
        // exactly 28.0, so a heading that follows directly starts at the page top.
        at.lastBottom = kPageTop + kRowGap;
    }
    return true;
}

/// The heading cell of section k at the next place, on a new page when its bottom would fall below 4.1.
bool DrawSectionHeading(KxResourceOverview& overview, int k, Cursor& at)
{
    double top = at.Next();
    // With the last bottom at 7.5 the heading cell would run from 6.7 to 3.6, below 4.1, so it
    // moves to a new page and its line lies at 24.9.
    if (top - kCellHeight < kBreakBelow) {
        overview.EndPage();
        if (!overview.StartPage()) return false;
        top = kPageTop;
    }
    at.lastBottom = top - kCellHeight;
    overview.DrawHeading(at.lastBottom, overview.Heading(k));
    at.NewRow(at.Next());
    return true;
}
} // namespace kxpatternshowdialog

KxPatternShowDialog::KxPatternShowDialog(kxw::Wnd* parent, KxDrawDoc* doc, KxDrawFrame* frame)
    : KxResourceShowDialog(kTemplateId, kOrderRadio, parent, doc, frame)
{}

KxResourceOverview::Result KxPatternShowDialog::Draw(KxDrawDoc& doc, int order)
{
    // Without a pattern set the result is empty: no pages, nothing shown.
    KxPatterns* patterns = KxCoreServices::Get().GetPatterns();
    return patterns ? DrawOverview(doc, *patterns, order) : KxResourceOverview::Result{};
}

KxResourceOverview::Result KxPatternShowDialog::DrawOverview(KxDrawDoc& doc, KxPatterns& patterns, int order)
{
    using namespace kxpatternshowdialog;
    // Tells the overview which patterns to leave out of its sections, since DrawStandards draws
    // them.
    KxResourceOverview overview(doc, patterns, kTitle, kHeadings, order, [](const void* data) {
        return static_cast<const KxPattern*>(data)->IsStandard() != 0;
    });
    KxDrawSheet* page = overview.StartPage();
    if (!page) return {};
    Cursor at;
    // The first heading cell starts at the page top itself, so its line is at 28.0 - 3.1 = 24.9,
    // with no row gap taken off.
    at.lastBottom = kPageTop - kCellHeight;
    overview.DrawHeading(at.lastBottom, overview.Heading(0));
    // The page pointer is good only up to here: the sections may end this page and start others,
    // so they ask overview.Page() instead.
    bool drawn = DrawStandards(*page, patterns, order, at);
    for (int k = overview.FirstSection(); k > 0; k = overview.NextSection(k)) {
        // When a further page cannot be started, Finish still runs, so the pages filled so far
        // stay and can be shown.
        if (!DrawSectionHeading(overview, k, at) || !DrawSection(overview, k, at, drawn))
            return overview.Finish(at.Next(), drawn);
    }
    return overview.Finish(at.Next(), drawn);
}
