/*
 * Fills the left list with the profile lines of the epoch set and turns the chosen lines,
 * components and scales into the wizard's line settings. Each row carries its line's index as key,
 * and that key ties the methods together: a line caught in the view finds its row by it, and Store
 * translates rows back through it. A click at plain coordinates is first resolved to the nearest
 * line and then takes the same path as a line caught directly.
 */
#include "deformation/ui/KxDeformaPage4.h"

#include "api/KxProject.h"
#include "deformation/KxEpochSet.h"
#include "deformation/ui/KxDeformaDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

KXW_REGISTER_RESOURCES(KxDeformaPage4)
{
    using Page = KxDeformaPage4;
    kxw::Dlg d(Page::kTemplate, u"&Lines");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.placeholder(Page::kLines, kxw::Kind::ListView).at(7, 7, 98, 120);
    d.placeholder(Page::kKinds, kxw::Kind::ListView).at(112, 7, 98, 120);
    d.label(-1, u"&Longitudinal scale   1 : ").at(7, 136, 80, 8);
    d.edit(Page::kLongitudinalScale).at(90, 134, 40, 12);
    d.label(-1, u"&Vertical scale   1 : ").at(7, 150, 80, 8);
    d.edit(Page::kVerticalScale).at(90, 148, 40, 12);
    d.defButton(IDOK, u"&Next >>").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Page::kLineColumn, QStringLiteral("Profile (Line)"));
    r.AddString(module, Page::kKindNames, QStringLiteral("Eastings|Northings|Elevations"));
    r.AddString(module, Page::kKindsWithoutLines, QStringLiteral("Diagrams were selected but no profile lines."));
    r.AddString(module, Page::kLinesWithoutKinds, QStringLiteral("Profile lines were selected but no diagrams."));
    r.AddDialog(module, d);
}

// One bit per entry (1, 2, 4), in the order of the names in kKindNames: Eastings, Northings,
// Elevations.
const std::vector<KxDeformaChoicePage::Kind>& KxDeformaPage4::LineKinds()
{
    static const std::vector<Kind> kinds = {{1, false, false}, {2, false, false}, {4, false, false}};
    return kinds;
}

KxDeformaPage4::KxDeformaPage4(KxDeformaDialog& wizard) : KxDeformaChoicePage(kTemplate, kLines, kKinds, wizard) {}

void KxDeformaPage4::DoDataExchange(kxw::DataExchange& dx)
{
    KxDeformaChoicePage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kLongitudinalScale, longitudinalScale);
    kxw::DDX_Text(dx, kVerticalScale, verticalScale);
}

void KxDeformaPage4::FillObjects(KxListCtrl& list)
{
    KxEpochSet& set = Wizard().Epochs();
    const KxProject* reference = set.GetProject(set.GetRefEpoch(), 1);
    for (std::int64_t i = 0; i < set.GetLineCount(); ++i) {
        const std::int64_t line = set.GetLineAt(i);
        list.InsertItem(static_cast<int>(i), reference->GetLineName(line) + u'|', static_cast<std::uint64_t>(line), 0);
    }
    if (list.GetItemCount() > 0) list.SetCurSel(0);
}

int KxDeformaPage4::CatchLine(std::int64_t line)
{
    if (line < 0) return 0;
    // A line without a row leaves the current row as it is; it is still shown in the view and
    // still counts as caught.
    if (KxListCtrl* list = ObjectList()) {
        const int row = list->SeekIndexOfKey(static_cast<std::uint64_t>(line));
        if (row >= 0) list->SetCurSel(row);
    }
    Wizard().ShowLine(line);
    return 1;
}

void KxDeformaPage4::ShowObject(std::int64_t key)
{
    Wizard().ShowLine(key);
}

int KxDeformaPage4::CatchCoords(double x, double y, double tolerance)
{
    KxProject* current = Wizard().Epochs().GetProject(0, 0);
    // Without a current project there is nothing to search, and -1 then takes the same way out as
    // a search without a hit.
    const std::int64_t line = current ? current->FindNearestLine(x, y, tolerance) : -1;
    return line < 0 ? 0 : CatchLine(line);
}

void KxDeformaPage4::EnableSettings(bool on)
{
    for (unsigned id : {kLongitudinalScale, kVerticalScale})
        if (kxw::Wnd* box = GetDlgItem(id)) box->EnableWindow(on);
}

bool KxDeformaPage4::CheckScales()
{
    return CheckScale(kLongitudinalScale, longitudinalScale) && CheckScale(kVerticalScale, verticalScale);
}

bool KxDeformaPage4::Store(std::vector<std::int64_t> rows, std::vector<int> kinds)
{
    KxDeformaDialog::LineSettings settings;
    for (std::int64_t row : rows)
        settings.lines.push_back(static_cast<std::int64_t>(ObjectList()->GetKey(static_cast<int>(row))));
    settings.kinds = std::move(kinds);
    settings.longitudinalScale = GetDouble(longitudinalScale);
    settings.verticalScale = GetDouble(verticalScale);
    return Wizard().SetLineSettings(std::move(settings)) == 1;
}
