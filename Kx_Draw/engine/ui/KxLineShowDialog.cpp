// KxLineShowDialog: the template and the rows of line samples.

#include "engine/ui/KxLineShowDialog.h"

#include "app/KxCoreServices.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"

// Draws an overview of the line types onto pages of a document, one labelled sample per row.
// DrawOverview puts the numbered built-in types on the first page, then walks the sections that
// the chosen order yields and lets DrawSection fill them. The height y runs down the page and is
// shared by reference, so a section goes on where the previous one stopped, even after a page
// change.
KXW_REGISTER_RESOURCES(KxLineShowDialog)
{
    using D = KxLineShowDialog;
    D::AddTemplate(r, D::kTemplateId, u"Linienmuster", D::kOrderRadio, u"&Alle Linienmuster aus Sicht des Projektverzeichnisses",
                   u"&Linienmuster nach Speicherorten geordnet");
}

namespace kxlineshowdialog
{
const QString kTitle = QStringLiteral("Linienmuster");
// Fields are picked by number: 0 heads the built-in types, the others head the sections.
const QString kHeadings = QStringLiteral("Standardmuster|Alle Linienmuster aus Sicht des Projektverzeichnisses %s|"
                                         "Linienmuster von Datei %s");
constexpr double kHeadingLine = 27.0;
// One step below the first page's heading at 27.
constexpr double kPageTop = 26.0;
constexpr double kBreakBelow = 2.0;
constexpr double kHeadingBreakBelow = 1.0;
constexpr double kRowStep = 1.0;

/// One row: the label at 2 cm and the sample line from 4 to 18 cm in the line type.
void Row(KxDrawSheet& page, KxLineType* type, double y, const QString& label)
{
    // The style has to be set before the points, as it applies to the line added after it.
    page.SetLineStyle(type, 1.0);
    page.SetTextAlign(21);
    page.AddText(2.0, y, 0.25, label);
    page.AddToLine(4.0, y, 0);
    page.AddToLine(18.0, y, 1);
}

/// The entries of section k from y down; false when a further page could not be started.
bool DrawSection(KxResourceOverview& overview, int k, double& y)
{
    for (const KxResourceOverview::Entry& entry : overview.Walk(k)) {
        if (entry.data) {
            // The page is asked for anew on each row, because a break replaces it.
            Row(*overview.Page(), static_cast<KxLineType*>(entry.data), y, entry.name);
            y -= kRowStep;
        }
        // Rows from 26 down to 2 fill a page with 25 samples: after the one at 2, y is 1 and the
        // page ends. The last entry starts no new page, which would stay empty if nothing
        // followed.
        if (y >= kBreakBelow || entry.last) continue;
        overview.EndPage();
        if (!overview.StartPage()) return false;
        y = kPageTop;
    }
    return true;
}
} // namespace kxlineshowdialog

KxLineShowDialog::KxLineShowDialog(kxw::Wnd* parent, KxDrawDoc* doc, KxDrawFrame* frame)
    : KxResourceShowDialog(kTemplateId, kOrderRadio, parent, doc, frame)
{}

KxResourceOverview::Result KxLineShowDialog::Draw(KxDrawDoc& doc, int order)
{
    KxLineTypes* lineTypes = KxCoreServices::Get().GetLineTypes();
    // Without a line type table the result is empty and nothing is drawn.
    return lineTypes ? DrawOverview(doc, *lineTypes, order) : KxResourceOverview::Result{};
}

KxResourceOverview::Result KxLineShowDialog::DrawOverview(KxDrawDoc& doc, KxLineTypes& lineTypes, int order)
{
    using namespace kxlineshowdialog;
    // The overview handles its entries as untyped pointers, so the test for internal types has to
    // cast back.
    KxResourceOverview overview(doc, lineTypes, kTitle, kHeadings, order, [](const void* data) {
        return static_cast<const KxLineType*>(data)->IsInternal() != 0;
    });
    KxDrawSheet* page = overview.StartPage();
    if (!page) return {};
    overview.DrawHeading(kHeadingLine, overview.Heading(0));
    double y = kPageTop;
    for (int number = 1; number <= KxLineTypes::kBuiltInCount; ++number) {
        Row(*page, lineTypes.GetLineType(number, 0), y, QString::number(number));
        y -= kRowStep;
    }
    for (int k = overview.FirstSection(); k > 0; k = overview.NextSection(k)) {
        if (y < kHeadingBreakBelow) {
            overview.EndPage();
            if (!overview.StartPage()) return overview.Finish(y, true);
            // The step below brings the heading to 26 and the first row to 25.
            y = kHeadingLine;
        }
        // Leaves a blank line between sections: after a row at 20, y is 19, the heading stands at
        // 18 and its rows start at 17.
        y -= kRowStep;
        overview.DrawHeading(y, overview.Heading(k));
        y -= kRowStep;
        // If no further page can be started, the overview is still finished with what has been
        // drawn so far.
        if (!DrawSection(overview, k, y)) return overview.Finish(y, true);
    }
    return overview.Finish(y, true);
}
