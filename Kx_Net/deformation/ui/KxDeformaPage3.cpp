/*
 * Builds the dialog template, moves the five settings between controls and members, and hands the
 * finished choice to the wizard. Handling of the point and kind lists is left to
 * KxDeformaChoicePage, which this class steers through its overrides: the table of kinds, the
 * enabling of the settings, the scale check and the storing. Scales and sizes stay typed text
 * until Store turns them into numbers, so Store works on what DoDataExchange fetched last.
 */
#include "deformation/ui/KxDeformaPage3.h"

#include "deformation/ui/KxDeformaDialog.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

KXW_REGISTER_RESOURCES(KxDeformaPage3)
{
    using Page = KxDeformaPage3;
    kxw::Dlg d(Page::kTemplate, u"&Vectors");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.placeholder(Page::kPoints, kxw::Kind::ListView).at(7, 7, 98, 100);
    d.placeholder(Page::kKinds, kxw::Kind::ListView).at(112, 7, 98, 100);
    d.label(-1, u"&Scale of plan   1 : ").at(7, 113, 80, 8);
    d.edit(Page::kPlanScale).at(90, 111, 40, 12);
    d.label(-1, u"Scale of &vectors  1 : ").at(7, 127, 80, 8);
    d.edit(Page::kVectorScale).at(90, 125, 40, 12);
    d.label(-1, u"S&ymbol size (mm)").at(7, 141, 80, 8);
    d.edit(Page::kSymbolSize).at(90, 139, 40, 12);
    d.label(-1, u"&Dimension vectors (mm)").at(7, 155, 80, 8);
    d.edit(Page::kTextHeight).at(90, 153, 40, 12);
    d.check(Page::kEllipses, u"&Relative confidence ellipses").at(7, 170, 140, 10);
    d.defButton(IDOK, u"&Next >>").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Page::kKindNames,
                QStringLiteral("Vectors (single)|Vectors 2D (all selected)|Vectors 3D (all selected)|Delta-H (all "
                               "selected)|Vectors 2D+dH (all selected)|Vectors 3D+dH (all selected)"));
    r.AddDialog(module, d);
}

// Each entry belongs to the name at the same place in kKindNames, so the two must change together.
// The mask adds up bits: 3 is plan, 4 is height, 7 is both. The fifth entry, {7, true, false}, is
// thus "Vectors 2D+dH (all selected)".
const std::vector<KxDeformaChoicePage::Kind>& KxDeformaPage3::VectorKinds()
{
    static const std::vector<Kind> kinds = {
        {3, false, false}, {3, true, false}, {3, true, true}, {4, true, false}, {7, true, false}, {7, true, true},
    };
    return kinds;
}

KxDeformaPage3::KxDeformaPage3(KxDeformaDialog& wizard) : KxDeformaChoicePage(kTemplate, kPoints, kKinds, wizard) {}

void KxDeformaPage3::DoDataExchange(kxw::DataExchange& dx)
{
    KxDeformaChoicePage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kPlanScale, planScale);
    kxw::DDX_Text(dx, kVectorScale, vectorScale);
    kxw::DDX_Text(dx, kSymbolSize, symbolSize);
    kxw::DDX_Text(dx, kTextHeight, textHeight);
    kxw::DDX_Check(dx, kEllipses, ellipses);
}

void KxDeformaPage3::EnableSettings(bool on)
{
    for (unsigned id : {kPlanScale, kVectorScale, kSymbolSize, kTextHeight})
        if (kxw::Wnd* box = GetDlgItem(id)) box->EnableWindow(on);
    // The ellipses are the deformation analysis' own.
    if (!on) {
        // Member and check box are cleared together, so a later exchange in either direction finds
        // the same state.
        ellipses = 0;
        CheckDlgButton(kEllipses, 0);
    }
    if (kxw::Wnd* box = GetDlgItem(kEllipses)) box->EnableWindow(on && Wizard().IsDeformation());
}

bool KxDeformaPage3::CheckScales()
{
    // The vector scale is checked only after the plan scale has passed, so one call rejects at
    // most one box.
    return CheckScale(kPlanScale, planScale) && CheckScale(kVectorScale, vectorScale);
}

bool KxDeformaPage3::Store(std::vector<std::int64_t> rows, std::vector<int> kinds)
{
    KxDeformaDialog::VectorSettings settings;
    settings.rows = std::move(rows);
    settings.kinds = std::move(kinds);
    settings.planScale = GetDouble(planScale);
    settings.vectorScale = GetDouble(vectorScale);
    // Typed millimetres are handed on as centimetres: 2.5 becomes 0.25.
    settings.symbolSize = GetDouble(symbolSize) * 0.1;
    settings.textHeight = GetDouble(textHeight) * 0.1;
    settings.ellipses = ellipses != 0;
    return Wizard().SetVectorSettings(std::move(settings)) == 1;
}
