/*
 * Marks or unmarks the project points that lie in a corridor around a set of lines. The caller
 * sets the options and rows and calls CheckInput, which reports the first kind of faulty input;
 * Run does not repeat those checks. Run prepares the lines, then passes each point through ever
 * costlier tests: validity, common box, visibility, box of the line, foot search and, if asked,
 * height. The first line that accepts a point settles it. Project, feedback and line objects are
 * borrowed and must outlive the search.
 */
#include "ptselect/KxCorridorSelection.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

namespace kxcorridorselection
{
const QString kModule = QStringLiteral("CoorEdit");
constexpr unsigned kErrorPicture = 1095;
constexpr unsigned kInfoPicture = 1055;
constexpr unsigned kNothingPicture = 1050;
constexpr std::int64_t kProgressStep = 500;
} // namespace kxcorridorselection

KXW_REGISTER_RESOURCES(KxCorridorSelection)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxCorridorSelection::kNoRowText,
                QString::fromUtf8("Bitte wählen Sie zumindest einen Eintrag in der Liste aus."));
    r.AddString(module, KxCorridorSelection::kBadStationsText,
                QString::fromUtf8("Der vorgegebene Stationsbereich ist ungültig.\n%s"));
    r.AddString(module, KxCorridorSelection::kBadRangeText,
                QString::fromUtf8("Der vorgegebene Lösungsbereich (Achsabstand, Delta-H) ist ungültig."));
}

KxCorridorSelection::KxCorridorSelection(KxCoorBase& base, KxFeedback& feedback, unsigned helpId)
    : m_base(base), m_feedback(feedback), m_nHelpId(helpId)
{}

KxCorridorSelection::Check KxCorridorSelection::CheckInput()
{
    using namespace kxcorridorselection;
    if (m_rows.empty()) {
        m_feedback.Ask(kModule, m_nHelpId, kErrorPicture, 0, unsigned(kNoRowText));
        return kNoRow;
    }
    QString collected;
    // Gathers all faulty rows for a single message. A window from 120 to 80 is listed; one with
    // equal ends passes.
    for (const Row& row : m_rows)
        if (row.sMin > row.sMax) collected += QStringLiteral("\n") + row.type + QStringLiteral(": ") + row.name;
    if (!collected.isEmpty()) {
        m_feedback.Ask(kModule, m_nHelpId, kErrorPicture, 0, unsigned(kBadStationsText), collected);
        return kBadStations;
    }
    // Written so that a NaN fails too.
    if (!(m_options.left < m_options.right)) {
        m_feedback.Ask(kModule, m_nHelpId, kErrorPicture, 0, unsigned(kBadRangeText));
        return kBadOffsets;
    }
    if (m_options.heightTest && !(m_options.hMin <= m_options.hMax)) {
        m_feedback.Ask(kModule, m_nHelpId, kInfoPicture, 0, unsigned(kBadRangeText));
        return kBadHeights;
    }
    return kInputOk;
}

KxCorridorSelection::Result KxCorridorSelection::Run(int select)
{
    using namespace kxcorridorselection;
    Result result;
    std::vector<KxCorridorPath*> paths;
    std::vector<KxCorridorBox> boxes;
    KxCorridorBox all;
    for (const Row& row : m_rows) {
        // A row without a path, or whose path cannot be prepared for these windows, drops out
        // without a message. The height test also drops lines without a gradient.
        if (!row.path || !row.path->Prepare(row.sMin, row.sMax, m_options.left, m_options.right)) continue;
        if (m_options.heightTest && !row.path->HasGradient()) continue;
        // paths and boxes grow together, so index p below means the same line in both; all
        // encloses every box.
        paths.push_back(row.path);
        boxes.push_back(row.path->GetBox());
        all.Add(boxes.back());
    }
    KxPointArray* points = m_base.GetPointArray();
    const std::int64_t n = points ? points->GetCount() : 0;
    for (std::int64_t k = 0; k < n && !paths.empty(); ++k) {
        // Asked at points 0, 500, 1000 and so on; with 2000 points, point 500 reports 25 percent.
        // Points marked before a stop stay marked.
        if (k % kProgressStep == 0 && !m_feedback.Progress(double(k) * 100.0 / double(n))) {
            result.aborted = true;
            break;
        }
        double x = 0.0, y = 0.0, z = 0.0;
        const std::uint32_t validity = points->GetPoint(k, &x, &y, &z);
        // Bits 1 and 2 together stand for the position and bit 4 for the height, which is demanded
        // only when the height test is on.
        if ((validity & 3u) != 3u || (m_options.heightTest && !(validity & 4u))) continue;
        if (!all.Contains(x, y) || !m_base.IsVisiblePoint(k)) continue;
        for (std::size_t p = 0; p < paths.size(); ++p) {
            if (!boxes[p].Contains(x, y)) continue;
            ++result.footSearches;
            double foot[2] = {0.0, 0.0};
            if (!paths[p]->FindFoot(x, y, foot)) continue;
            if (m_options.heightTest) {
                double h = 0.0;
                // A line that fails on height does not rule the point out; the next line is still
                // tried.
                if (!paths[p]->GetElevation(foot[1], &h)) continue;
                const double dz = z - h;
                // With the default window of -1 to 1, a point at 103.5 over a gradient at 103.0
                // gives 0.5 and is taken; a difference of exactly 1 is not.
                if (!(m_options.hMin < dz && dz < m_options.hMax)) continue;
            }
            ++result.matched;
            result.changed += m_base.SetPointSel(k, select ? 1 : 0);
            // Leaving the loop here counts a point once, even where corridors overlap.
            break;
        }
    }
    if (result.matched == 0 && !result.aborted)
        m_feedback.Ask(kModule, 0, kNothingPicture, 0, unsigned(kNothingDoneText));
    return result;
}
