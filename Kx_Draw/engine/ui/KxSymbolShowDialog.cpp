// KxSymbolShowDialog: the template and the rows of symbols.

#include "engine/ui/KxSymbolShowDialog.h"

#include "app/KxCoreServices.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"

// Registers the template and draws an overview of symbols in rows of ten. The built-in symbols
// fill the first page; the sections supplied by KxResourceOverview follow from a new page on. One
// Cursor is passed through all steps and holds the next free place; y falls as rows are added, so
// page breaks test for a y that is too small.
KXW_REGISTER_RESOURCES(KxSymbolShowDialog)
{
    using D = KxSymbolShowDialog;
    D::AddTemplate(r, D::kTemplateId, u"Symbole", D::kOrderRadio, u"&Alle Symbole aus Sicht des Projektverzeichnisses",
                   u"&Symbole nach Speicherorten geordnet");
}

namespace kxsymbolshowdialog
{
const QString kTitle = QStringLiteral("Symbole");
const QString kHeadings = QStringLiteral("Standardsymbole|Alle Symbole aus Sicht des Projektverzeichnisses %s|"
                                         "Symbole von Datei %s");
constexpr int kBuiltInCount = 99;
constexpr int kPerRow = 10;
constexpr double kRowStart = 2.9;
constexpr double kColumnStep = 1.8;
constexpr double kRowStep = 2.2;
constexpr double kFirstRow = 23.6;
constexpr double kHeadingLine = 25.8;
constexpr double kPageTop = 25.8;
constexpr double kBreakBelow = 3.2;
constexpr double kLabelBelow = 1.1;

/// The place of the next symbol: ten per row, rows from the top down.
struct Cursor
{
    double x = kRowStart;
    double y = kFirstRow;
    int column = 0;

    void Advance()
    {
        // The tenth symbol of a row sits at x = 2.9 + 9 * 1.8 = 19.1; after it the cursor returns
        // to 2.9, one row lower.
        x += kColumnStep;
        if (++column < kPerRow) return;
        NewRow(y - kRowStep);
    }
    void NewRow(double top)
    {
        x = kRowStart;
        y = top;
        column = 0;
    }
};

// Needs no page break: 99 symbols take ten rows, the last at y = 23.6 - 9 * 2.2 = 3.8. More
// built-in symbols or a larger row step would need one.
void DrawBuiltIns(KxDrawSheet& page, Cursor& at)
{
    for (int number = 1; number <= kBuiltInCount; ++number) {
        page.AddSymbol(number, at.x, at.y, 1.0, 0.0);
        const QString label = KxSymbol::HasCenter(number) ? QStringLiteral("+-%1").arg(number) : QString::number(number);
        page.AddText(at.x, at.y - kLabelBelow, 0.25, label);
        at.Advance();
    }
}

/// The entries of section k; false when a further page could not be started.
bool DrawSection(KxResourceOverview& overview, int k, Cursor& at, bool& drawn)
{
    for (const KxResourceOverview::Entry& entry : overview.Walk(k)) {
        if (entry.data) {
            // Fetched anew for each entry, because StartPage below changes the current page.
            KxDrawSheet& page = *overview.Page();
            page.AddSymbol(static_cast<KxSymbol*>(entry.data), at.x, at.y, 1.0, 0.0);
            page.SetTextAlign(22);
            page.AddText(at.x, at.y - kLabelBelow, 0.2, entry.name);
            drawn = true;
            at.Advance();
        }
        // From 3.8 the next row would be at 1.6, below the limit of 3.2, so a new page begins.
        // After the last entry it does not, which avoids an empty page. Continuation pages carry
        // no heading and start at 25.8.
        if (at.y >= kBreakBelow || entry.last) continue;
        overview.EndPage();
        if (!overview.StartPage()) return false;
        at.NewRow(kPageTop);
    }
    return true;
}
} // namespace kxsymbolshowdialog

KxSymbolShowDialog::KxSymbolShowDialog(kxw::Wnd* parent, KxDrawDoc* doc, KxDrawFrame* frame)
    : KxResourceShowDialog(kTemplateId, kOrderRadio, parent, doc, frame)
{}

KxResourceOverview::Result KxSymbolShowDialog::Draw(KxDrawDoc& doc, int order)
{
    KxSymbols* symbols = KxCoreServices::Get().GetSymbols();
    return symbols ? DrawOverview(doc, *symbols, order) : KxResourceOverview::Result{};
}

KxResourceOverview::Result KxSymbolShowDialog::DrawOverview(KxDrawDoc& doc, KxSymbols& symbols, int order)
{
    using namespace kxsymbolshowdialog;
    KxResourceOverview overview(doc, symbols, kTitle, kHeadings, order, [](const void* data) {
        return static_cast<const KxSymbol*>(data)->IsInternal() != 0;
    });
    KxDrawSheet* page = overview.StartPage();
    if (!page) return {};
    overview.DrawHeading(kHeadingLine, overview.Heading(0));
    Cursor at;
    DrawBuiltIns(*page, at);
    int k = overview.FirstSection();
    // Without further sections the overview ends after the built-in page.
    if (k == 0) return overview.Finish(at.y, false);
    overview.EndPage();
    if (!overview.StartPage()) return overview.Finish(at.y, false);
    overview.DrawHeading(kHeadingLine, overview.Heading(k));
    at.NewRow(kFirstRow);
    bool drawn = false;
    while (k > 0) {
        if (!DrawSection(overview, k, at, drawn)) return overview.Finish(at.y, drawn);
        // Leaves the last row, which may be partly filled, then a further step for the gap: after
        // a partial row at 10.0 the heading stands at 5.6 and its first symbols at 3.4.
        at.NewRow(at.y - kRowStep);
        k = overview.NextSection(k);
        if (k == 0) break;
        at.y -= kRowStep;
        // Too low for a heading, so it moves to the top of a new page.
        if (at.y < kRowStep) {
            overview.EndPage();
            if (!overview.StartPage()) return overview.Finish(at.y, drawn);
            at.y = kPageTop;
        }
        overview.DrawHeading(at.y, overview.Heading(k));
        at.NewRow(at.y - kRowStep);
    }
    return overview.Finish(at.y, drawn);
}
