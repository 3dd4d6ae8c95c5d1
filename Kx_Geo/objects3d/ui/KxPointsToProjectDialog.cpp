// KxPointsToProjectDialog: the characteristic points of 3D objects into the project.

#include "objects3d/ui/KxPointsToProjectDialog.h"

#include "api/KxGeoObject3D.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects3d/KxO3DObjectPoints.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QBrush>
#include <QPen>

namespace
{
// Lists the characteristic points of the given 3D objects and adds the ticked ones to the project.
// OnInitDialog builds the list and Fill writes a row per point, keeping m_rowObjects parallel to
// the rows so that a row leads back to its object. From then on the cells are the data: AddRows
// and Draw parse the coordinates from the text, so what the user edits is what counts. OnOK ends
// the dialog unless AddRows reports a refused row.
constexpr unsigned kToProjectTitles = 24831;
constexpr unsigned kToProjectPrompts = 24832;
constexpr unsigned kToProjectParts = 24833;
constexpr unsigned kToProjectKinds = 24508;
// Columns count from 0: object, name, the three coordinates in 2 to 4, then the code; the
// attributes follow from 6. AddRows and the tail built in Fill rely on this order.
constexpr int kToProjectCodeColumn = 5;
constexpr long kToProjectRefresh = 6;

struct ToProjectString
{
    unsigned id;
    const char* text;
};

// The parts between the bars are positional. Titles and prompts go by list column, so empty
// prompts hold the place of columns 0 and 2 to 4; the last string is indexed by the part number of
// a point.
const ToProjectString kToProjectStrings[] = {
    {24831, "Objekt       |Punktname    |Rechtswert|Hochwert|Höhe  |Code  "},
    {24832, "|Punktname||||Code"},
    {24833, "Anfang|Ende|Zentrum"},
};
} // namespace

KXW_REGISTER_RESOURCES(KxPointsToProjectDialog)
{
    using D = KxPointsToProjectDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const ToProjectString& s : kToProjectStrings) r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
    kxw::Dlg d(D::kTemplate, u"Punkte ins Projekt aufnehmen");
    d.font(u"Microsoft Sans Serif", 8).size(300, 130).style(kxw::ws::DsSetFont);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 286, 96);
    d.defButton(IDOK, u"OK").at(189, 109, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(243, 109, 50, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxPointsToProjectDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxPointsToProjectDialog::OnListClick)
    .on(kxm::ListCheck, &KxPointsToProjectDialog::OnListCheck);

KxPointsToProjectDialog::KxPointsToProjectDialog(kxw::Wnd* parent, kxw::Wnd* owner, KxCoorBase* base,
                                                 std::vector<const KxObject3D*> objects)
    : KxTaskDialog(kTemplate, parent), m_objects(std::move(objects)), m_pFeedback(&KxFeedback::Default())
{
    m_pBase = base;
    Create(kTemplate, parent);
    if (owner) SetOwnerWnd(owner);
    m_nWanted = 0;
}

KxPointsToProjectDialog::~KxPointsToProjectDialog()
{
    // Members are destroyed after this body, so the rows go while the dialog's data is still
    // complete. The pointer is null when the list window could not be created.
    if (m_pList) m_pList->DeleteAllItems();
}

bool KxPointsToProjectDialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    // Default for when nothing is stored. Fill passes the name through Next before using it, so
    // the name loaded here is the predecessor of the first proposal and not itself proposed.
    m_strName = QStringLiteral("SP 0");
    LoadINI(QStringLiteral("O3DNAME"), &m_strName);
    LoadINI(2, QStringLiteral("IncrementNames"));
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, QStringLiteral("Kx3DObjPointsDialog"));
    // The current size was the preset for both values; a stored zero or negative size is ignored
    // here.
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    // Must be known before the titles are built and Fill runs, as both size their columns by it.
    // Without object types there are no attribute columns.
    m_nAttributes = m_pObjectTypes ? m_pObjectTypes->GetMaxAttCount() : 0;
    QString titles = kxo3d::Text(kToProjectTitles), prompts = kxo3d::Text(kToProjectPrompts);
    // Titles and prompts grow together, one part per attribute, so that they keep the same column
    // count: 2 attributes add columns 6 and 7.
    for (int a = 1; a <= m_nAttributes; ++a) {
        titles += QStringLiteral("|   %1   ").arg(a);
        prompts += QStringLiteral("|Attribut %1").arg(a);
    }
    auto list = std::make_unique<KxListCtrl>();
    if (list->Create(kList, this, nullptr)) {
        // The member is set only once the window exists, so a null m_pList means there is no list,
        // which the other methods test for.
        m_pList = std::move(list);
        m_pList->SetTitle(titles, 1.0 + 0.15 * m_nAttributes);
        m_pList->SetListMode(3, 0);
        m_pList->EnableEdit(prompts, nullptr, 1, 1, 0);
    }
    Fill();
    InitDraw(1);
    return true;
}

void KxPointsToProjectDialog::Fill()
{
    if (!m_pList) return;
    KxObjects3DFacade* container = KxO3Ddialog::GetObjects3D(GetProject());
    const KxO3DPrecision used = container ? container->GetPrecision() : KxO3DPrecision{};
    const QString parts = kxo3d::Text(kToProjectParts), kinds = kxo3d::Text(kToProjectKinds);
    // One separator for the code and one per attribute leave those cells present but empty: with 2
    // attributes, three separators follow the height and make columns 5, 6 and 7.
    const QString tail(1 + m_nAttributes, m_pList->GetSeparator());
    for (const KxObject3D* object : m_objects) {
        bool first = true;
        for (const KxO3DObjectPoint& p : kxo3dobjectpoints::Of(*object)) {
            // The name counts on across objects, not per object, so the proposals form one
            // sequence through the whole list.
            m_strName = kxo3dobjectpoints::Next(m_strName);
            // The three-argument arg() replaces all markers in one pass, so a "%1" inside an
            // object's name is not taken for a marker.
            const QString text = QStringLiteral("%1\\%2\\%3").arg(StrPart(kinds, object->GetType(), u'|'),
                                                                   object->GetName(), StrPart(parts, p.part, u'|'));
            const QString row = QStringList{text, m_strName, FormatDouble(p.xyz[0], used.decimals[0]),
                                            FormatDouble(p.xyz[1], used.decimals[0]),
                                            FormatDouble(p.xyz[2], used.decimals[1])}
                                    .join(m_pList->GetSeparator()) +
                                tail;
            // An object's first row carries its row number plus 1 as item data, further rows carry
            // 0: a line with two points followed by a sphere gives 1, 0, 3. The size of
            // m_rowObjects is the new row's index only as long as the push_back comes after this.
            m_pList->InsertItem(m_pList->GetItemCount(), row, first ? std::uint64_t(m_rowObjects.size()) + 1 : 0, 1);
            m_rowObjects.push_back(first ? object : nullptr);
            first = false;
        }
    }
}

const KxObject3D* KxPointsToProjectDialog::ObjectOfRow(int row) const
{
    // Walks up to the first row of the object. With a line in rows 0 and 1, row 1 holds null and
    // the search ends at row 0. A row beyond the end fails the condition at once and gives null
    // instead of the last object.
    for (; row >= 0 && row < int(m_rowObjects.size()); --row)
        if (m_rowObjects[std::size_t(row)]) return m_rowObjects[std::size_t(row)];
    return nullptr;
}

void KxPointsToProjectDialog::SelectObject(const KxObject3D* object)
{
    // Remembered even if the object has no row; Draw falls back on it while no row is current.
    m_pSelected = object;
    // The test for a non-null entry keeps a null object from matching the null that marks a second
    // row.
    for (std::size_t row = 0; m_pList && row < m_rowObjects.size(); ++row)
        if (m_rowObjects[row] && m_rowObjects[row] == object) {
            m_pList->SetCurSel(int(row));
            break;
        }
    NotifyChanged(0, nullptr);
}

void KxPointsToProjectDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (!m_pList || click.row < 0 || click.row >= m_pList->GetItemCount()) return;
    m_pSelected = ObjectOfRow(click.row);
    // The parent is left out even if it is the owner. The object pointer travels in lParam, so a
    // receiver has to cast it back to const KxObject3D*.
    if (kxw::Wnd* owner = GetOwnerWnd(); owner && owner != GetParent())
        owner->SendMessage(kObjectChosen, 0, kxw::LPARAM(m_pSelected));
    NotifyChanged(0, nullptr);
}

void KxPointsToProjectDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM)
{
    // No tick is stored here: Draw and AddRows ask the list for the ticks when they run.
    NotifyChanged(0, nullptr);
}

int KxPointsToProjectDialog::AddRows()
{
    KxProject* project = GetProject();
    if (!project || !m_pList) return -1;
    // From here the loop is left by break and not by return, so that the undo group is closed and
    // the view refreshed after a refusal too.
    project->StartUndoGroup(0, 0);
    int refused = -1;
    // Declared outside the loop so that whatever AddTaskPoint leaves in it carries over to the
    // next row.
    int mode = 0;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        const QString name = m_pList->GetItemText(row, 1).trimmed();
        m_strName = name;
        const KxPoint3D p(GetDouble(m_pList->GetItemText(row, 2)), GetDouble(m_pList->GetItemText(row, 3)),
                          GetDouble(m_pList->GetItemText(row, 4)));
        tag_OBJINFO info;
        KxObjectTypes::ResetObjInfo(&info);
        const QString code = m_pList->GetItemText(row, kToProjectCodeColumn).trimmed();
        // With an empty code the info stays as ResetObjInfo left it, and the attribute cells are
        // not read.
        if (m_pObjectTypes && !code.isEmpty()) {
            // Code and attributes each end in a bar, empty ones included, which keeps the
            // positions: code 12 with attributes A and nothing gives "12|A||".
            QString text = code + u'|';
            for (int a = 0; a < m_nAttributes; ++a) text += m_pList->GetItemText(row, kToProjectCodeColumn + 1 + a) + u'|';
            m_pObjectTypes->ObjInfoFromString(text, &info, 0, 1);
        }
        if (project->AddTaskPoint(name, p, KxPointArray::kPosition | KxPointArray::kHeight, info, &mode,
                                  *m_pFeedback) < 0) {
            refused = row;
            break;
        }
    }
    project->CloseUndoGroup();
    project->RefreshView(kToProjectRefresh);
    return refused;
}

void KxPointsToProjectDialog::SaveSettings()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
}

void KxPointsToProjectDialog::OnOK()
{
    const int refused = AddRows();
    // The rows above the refused one are unticked, or the next OK would add them a second time. If
    // row 3 is refused, rows 0 to 2 lose their ticks while row 3 and those below keep theirs.
    if (refused >= 0) {
        // The row stays for the user to mend; the points before it are in the project.
        for (int row = 0; row < refused; ++row) m_pList->SetCheck(row, 0);
        m_pList->SetCurSel(refused);
        return;
    }
    // The size is measured before EndTask, and not at all while a refused row keeps the dialog
    // open.
    SaveSettings();
    EndTask();
    PostNcDestroy();
}

void KxPointsToProjectDialog::OnCancel()
{
    EndTask();
    PostNcDestroy();
}

void KxPointsToProjectDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                   std::uint32_t colour, double size)
{
    if (!dc || !m_pList) return;
    KxObjects3DFacade* container = KxO3Ddialog::GetObjects3D(GetProject());
    KxLayers* layers = container ? container->GetServices().GetLayers() : nullptr;
    const std::uint32_t selected = layers ? layers->GetSelColor() : colour;
    const std::uint32_t active = layers ? layers->GetActiveColor() : colour;
    const QPen previousPen = dc->GetPen();
    const QBrush previousBrush = dc->GetBrush();
    const int current = m_pList->GetCurSel();
    const int r = std::max(m_nMarkRadius, 2);
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        // A ticked row is marked in the selection colour; the current row is marked in the active
        // colour even when it has no tick.
        if (!m_pList->GetCheck(row) && row != current) continue;
        const QColor shown = kxw::ColorFromRef(row == current ? active : selected);
        dc->SelectPen(QPen(shown, 0));
        dc->SelectBrush(QBrush(shown));
        const QPoint at = GetDrawPoint(GetDouble(m_pList->GetItemText(row, 2)), GetDouble(m_pList->GetItemText(row, 3)),
                                       pixelX, orgX, pixelY, orgY);
        // The odd width centres the mark on its pixel: r = 2 gives 5 by 5 pixels from at - 2 to at
        // + 2.
        dc->Ellipse(QRect(at.x() - r, at.y() - r, 2 * r + 1, 2 * r + 1));
    }
    // Restored before the object is drawn, so that the object does not inherit the solid fill of
    // the marks. The pen follows at the end, since the object needs its own.
    dc->SelectBrush(previousBrush);
    if (const KxObject3D* object = current >= 0 ? ObjectOfRow(current) : m_pSelected) {
        dc->SelectPen(QPen(kxw::ColorFromRef(active)));
        object->Draw(*dc, KxO3DView{pixelX, orgX, pixelY, orgY, layers}, active, nullptr, size, -1);
    }
    dc->SelectPen(previousPen);
}
