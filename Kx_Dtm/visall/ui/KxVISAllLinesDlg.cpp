/*
 * Chooses the polyline types to export and whether closed polylines go out as areas. The base
 * class supplies the list, the selection and the line count; this class adds the areas flag with
 * its check box, its stored key and its own counting. CountSelected serves the summary and works
 * without the dialog being shown, while the list of area codes is made only in TakeOK.
 */
#include "visall/ui/KxVISAllLinesDlg.h"

#include "api/KxProject.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

namespace kxvisalllinesdlg
{
const QString kSection = QStringLiteral("VISAllLINESDialog");
} // namespace kxvisalllinesdlg

KXW_REGISTER_RESOURCES(KxVISAllLinesDlg)
{
    using D = KxVISAllLinesDlg;
    kxw::Dlg d(D::kTemplateId, u"Linien-Einstellungen");
    d.font(u"Microsoft Sans Serif", 8).size(220, 200);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    // kList and kInvisible are identifiers of the base class; only kAreas and kBottomAnchor belong
    // to this dialog.
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 206, 140);
    d.check(D::kInvisible, u"&Auch unsichtbare Linien").at(7, 154, 150, 10);
    d.check(D::kAreas, u"&Geschlossene Linien als Flächen exportieren").at(7, 167, 170, 10);
    d.label(D::kBottomAnchor, QString()).at(7, 183, 1, 8);
    d.defButton(IDOK, u"OK").at(163, 179, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxVISAllLinesDlg::KxVISAllLinesDlg(kxw::Wnd* parent, KxProject& project)
    : KxVISAllSelectionDlg(kTemplateId, parent, project, {1, "VISAllLinesDialogSize", 220, 200})
{
}

void KxVISAllLinesDlg::AddLowerBands()
{
    AddResizingCtrl(AddResizingBand(0), kInvisible, 2);
    AddResizingCtrl(AddResizingBand(0), kAreas, 2);
    // The empty anchor label takes the extra width of the bottom band, so the OK button keeps its
    // size and moves with the right edge.
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, kBottomAnchor, 2);
    AddResizingCtrl(bottom, IDOK, 0);
}

void KxVISAllLinesDlg::SetSelection(const QStringList& selection, int areas)
{
    KxVISAllSelectionDlg::SetSelection(selection);
    m_areas = areas;
}

void KxVISAllLinesDlg::LoadSettings()
{
    LoadINI(QStringLiteral("AREAS"), &m_areas);
    LoadINI(1, kxvisalllinesdlg::kSection);
}

// The areas are a part of the returned total, not an addition to it. With 10 selected lines, 3 of
// them closed and counted, the result is 10 with *areas 3, or 10 with *areas 0 when the flag is
// off.
std::int64_t KxVISAllLinesDlg::CountSelected(std::int64_t* areas) const
{
    *areas = 0;
    if (m_areas)
        for (std::int64_t i = 0; i < m_project.GetLineCount(0); ++i)
            if (m_project.IsLineClosed(i) && IsCountedArea(m_project.GetLineCode(i)))
                ++*areas;
    return KxVISAllSelectionDlg::CountSelected();
}

int KxVISAllLinesDlg::IsCountedArea(const QString& code) const
{
    if (!IsSelectedCode(code))
        return 0;
    // The object type of the polyline is the project's first of its code; a code that names none counts by itself.
    const std::int64_t n = m_project.GetObjTypeCount();
    for (std::int64_t index = 0; index < n; ++index)
        if (m_project.GetObjTypeCode(index) == code)
            return IsCounted(index);
    return 1;
}

void KxVISAllLinesDlg::LoadMoreSettings()
{
    // A stored choice overrides the one handed in.
    LoadSettings();
}

void KxVISAllLinesDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxVISAllSelectionDlg::DoDataExchange(dx);
    kxw::DDX_Check(dx, kAreas, m_areas);
}

void KxVISAllLinesDlg::TakeOK()
{
    // Starts afresh so that a second OK does not append to the first list. Duplicates are kept on
    // purpose of the per-polyline rule: two closed polylines with one code give two entries.
    m_areaCodes.clear();
    m_hasAreaCodes = m_areas != 0;
    if (m_hasAreaCodes)
        for (std::int64_t i = 0; i < m_project.GetLineCount(0); ++i)
            if (m_project.IsLineClosed(i) && IsSelectedCode(m_project.GetLineCode(i)))
                m_areaCodes << m_project.GetLineCode(i);
    SaveINI(1);
}
