/*
 * Lets the user pick a cross section in a modal dialog and hands a copy of it to the caller. The
 * selection is the name and scope in m_selName and m_selScope; the data set is looked up in the
 * catalogue whenever it is needed. List clicks, radio clicks and the location menu change that
 * pair, and OnSelection then brings radios, name and preview into line with it. OnInitDialog has
 * to create the list before filling it, and GetResult has to run while the dialog and its
 * catalogue still exist.
 */
#include "profile/ui/KxProfileSCSCatLoadDialog.h"

#include "api/KxProfile.h"
#include "api/KxSCS.h"
#include "api/KxSCSP.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"
#include "geometry/KxRect.h"
#include "list/ui/KxListCtrl.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfileSCSCat.h"
#include "profile/KxProfileSCSCatChoice.h"
#include "utilities/KxFeedback.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace kxprofilescscatloaddialog
{
const QString kSection = QStringLiteral("KxProfileSCSCatLoadDialog");
constexpr int kTitles = 17857;
constexpr int kMinWidth = 300;
constexpr int kMinHeight = 225;
/// The radios from "&Lokal" (radio 0, scope 3) to "&Global" (radio 2, scope 1).
constexpr int kRadios[] = {KxProfileSCSCatLoadDialog::kLocal, KxProfileSCSCatLoadDialog::kRegional,
                           KxProfileSCSCatLoadDialog::kGlobal};

// The mapping is its own inverse: radio 0 gives scope 3 and scope 3 gives radio 0. OnSelection
// relies on this when it computes the radio from the scope.
int ScopeOfRadio(int radio)
{
    return 3 - radio;
}

/// The scope of a radio's control id.
int ScopeOfId(int id)
{
    // Holds only while the radio ids follow kGroup without a gap in the order of the scopes: 17853
    // - 17852 = 1, 17855 - 17852 = 3.
    return id - KxProfileSCSCatLoadDialog::kGroup;
}

/// The points of a line joined for the preview: an Elling line in its Elling order, broken where the Elling
/// position or line changes, over the complete points only; any other line through all points in their order.
std::vector<std::vector<KxPoint>> LinesOfPart(const KxSCSP& part)
{
    std::vector<std::vector<KxPoint>> lines;
    KxProfile* profile = part.GetProfile();
    if (!profile) return lines;
    const std::int64_t count = profile->GetPointCount();
    const int position = KxObjectTypes::GetEllingPos(part.GetKey());
    if (position <= 0) {
        // The single line is added even when the profile has no points; PreviewLines drops lines
        // with fewer than two.
        lines.emplace_back();
        for (std::int64_t k = 0; k < count; ++k)
            lines.back().push_back(profile->GetPoint(k, nullptr));
        return lines;
    }
    // lastLine counts only while a line is open, so its start value never decides anything.
    int lastLine = -1;
    bool open = false;
    // place is the rank in the Elling order, k the index of the point at that rank.
    for (std::int64_t place = 0; place < count; ++place) {
        const std::int64_t k = profile->GetEllingIndex(place);
        // All three low flag bits must be set; flags of 5 skip the point. The skip leaves the line
        // open, so the neighbours on both sides are joined directly.
        if ((profile->GetPoint(k).flags & 7u) != 7u) continue;
        int lineNumber = 0;
        const int pointPosition = profile->GetPointEllingPos(k, &lineNumber, nullptr);
        // A complete point of another position ends the run. With position 4 wanted, the sequence
        // 4, 4, 7, 4 gives one line of two points and one line of a single point.
        if (pointPosition != position) {
            open = false;
            continue;
        }
        if (!open || lineNumber != lastLine) lines.emplace_back();
        open = true;
        lastLine = lineNumber;
        lines.back().push_back(profile->GetPoint(k, nullptr));
    }
    return lines;
}

// Runs the dialog modally for KxProfileSCSCatChoice. Null means that it was left without OK or
// that nothing was selected; otherwise the caller owns the section, which is copied before the
// dialog and its catalogue go.
std::unique_ptr<KxSCS> LoadSection(const QString& name, kxw::Wnd* parent)
{
    KxProfileSCSCatLoadDialog dialog(parent, name);
    if (dialog.DoModal() != IDOK) return nullptr;
    return dialog.GetResult();
}
} // namespace kxprofilescscatloaddialog

KXW_REGISTER_RESOURCES(KxProfileSCSCatLoadDialog)
{
    using namespace kxw::tpl;
    using D = KxProfileSCSCatLoadDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Regelquerschnitt laden");
    d.font(u"Microsoft Sans Serif", 8)
        .size(kxprofilescscatloaddialog::kMinWidth, kxprofilescscatloaddialog::kMinHeight);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    // Only reserves the place; CreateList puts the real list there under the same id.
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 204, 96);
    d.group(D::kGroup, u"Speicherort").at(218, 4, 75, 56);
    d.radio(D::kLocal, u"&Lokal", Group | TabStop).at(224, 16, 66, 10);
    d.radio(D::kRegional, u"&Regional").at(224, 30, 66, 10);
    d.radio(D::kGlobal, u"&Global").at(224, 44, 66, 10);
    d.end();
    // Hidden because only its rectangle is used: PreviewRect reads it and Paint draws there, so
    // the preview follows the label when the dialog is resized.
    d.label(D::kPreview, QString(), Hidden).at(7, 108, 286, 88);
    d.label(D::kSelectedLabel, u"Ausgewählt:").at(7, 206, 44, 8);
    d.label(D::kSelectedName, QString()).at(53, 206, 175, 8);
    d.defButton(IDOK, u"OK").at(238, 203, 55, 14);
    r.AddDialog(module, d);
    r.AddString(module, kxprofilescscatloaddialog::kTitles, QStringLiteral("Regelquerschnitte"));
    // Hooks the dialog into the catalogue's choice at registration, so callers of the choice need
    // not know this class.
    KxProfileSCSCatChoice::SetDialog(&kxprofilescscatloaddialog::LoadSection);
}

// The command range needs the ids of the three radios to be consecutive, with kGlobal the lowest
// and kLocal the highest.
KXW_MAP(KxProfileSCSCatLoadDialog, KxDialog)
    .on(kxm::ListClick, &KxProfileSCSCatLoadDialog::OnListClick)
    .onCommandRange(KxProfileSCSCatLoadDialog::kGlobal, KxProfileSCSCatLoadDialog::kLocal,
                    &KxProfileSCSCatLoadDialog::OnRadio);

KxProfileSCSCatLoadDialog::KxProfileSCSCatLoadDialog(kxw::Wnd* parent, const QString& name, KxFeedback* feedback)
    : KxProfileSCSCatLoadDialog(parent, std::make_unique<KxProfileSCSCat>(feedback ? feedback : &KxFeedback::Default(),
                                                                              KxCoreServices::Get().GetObjectTypes()),
                                name)
{}

KxProfileSCSCatLoadDialog::KxProfileSCSCatLoadDialog(kxw::Wnd* parent, std::unique_ptr<KxProfileSCSCat> catalogue,
                                                     const QString& name)
    : KxDialog(kTemplateId, parent), m_catalogue(std::move(catalogue))
{
    // Without a name, or with one the catalogue does not find, the scope stays -1 and FillList
    // later takes the first section.
    if (name.isEmpty()) return;
    if (const KxDataSet* set = m_catalogue->GetDataSet(name, -1)) Select(set->GetName(), set->GetScope());
}

KxProfileSCSCatLoadDialog::~KxProfileSCSCatLoadDialog() = default;

// Looks the section up afresh by name and scope, so it follows whatever the last Select stored.
std::unique_ptr<KxSCS> KxProfileSCSCatLoadDialog::GetResult() const
{
    if (m_selScope < 0) return nullptr;
    return m_catalogue->CopySection(m_catalogue->GetDataSet(m_selName, m_selScope));
}

// Changes the stored pair only, no control. It can therefore run in the constructor before there
// is a window; later callers follow it with FillList or OnSelection, except OnOK, which is
// closing.
void KxProfileSCSCatLoadDialog::Select(const QString& name, int scope)
{
    m_selName = name;
    m_selScope = scope;
}

bool KxProfileSCSCatLoadDialog::OnInitDialog()
{
    // The size from the template is the default for the first start, when the settings hold no
    // WIDTH or HEIGHT.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, kxprofilescscatloaddialog::kSection);
    AddBands();
    KxDialog::OnInitDialog();
    // The template's size is in dialog units and has to be converted to pixels before it can serve
    // as the lower limit for the stored size.
    const QSize least =
        MapDialogRect(QRect(0, 0, kxprofilescscatloaddialog::kMinWidth, kxprofilescscatloaddialog::kMinHeight)).size();
    SetSize(std::max(m_nWidth, least.width()), std::max(m_nHeight, least.height()));
    CreateList();
    // The radios start disabled; OnSelection enables those that have a usable version. If the list
    // could not be created FillList returns early, and they stay that way.
    for (int id : kxprofilescscatloaddialog::kRadios) {
        if (kxw::Wnd* radio = GetDlgItem(id)) radio->EnableWindow(false);
    }
    FillList();
    InitOriginTexts();
    m_pEvents = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { Paint(painter); }, false);
    // FillList has already done this through OnSelection, but not when there is no list.
    ShowPreview();
    return true;
}

// Forms three bands from top to bottom: the list beside the location group, the preview, and the
// line with the selected name and OK.
void KxProfileSCSCatLoadDialog::AddBands()
{
    const int top = AddResizingBand(0);
    AddResizingCtrl(top, kList, 2);
    for (int id : {kGroup, kLocal, kRegional, kGlobal})
        AddResizingCtrl(top, unsigned(id), 0);
    AddResizingCtrl(AddResizingBand(2), kPreview, 2);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, kSelectedLabel, 0);
    AddResizingCtrl(bottom, kSelectedName, 2);
    AddResizingCtrl(bottom, IDOK, 0);
}

// m_pList is set only after Create has succeeded. Otherwise it stays null, and FillList,
// OnListClick and OnOK return without doing anything.
void KxProfileSCSCatLoadDialog::CreateList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(unsigned(kxprofilescscatloaddialog::kTitles), 1.0);
    m_pList->SetSortModus(0, 2, 1);
    m_pList->SetColToSort(0);
    m_pList->SetListMode(0, 1);
    m_pList->ShowTooltips(nullptr, 1);
}

// kLocal is the first radio of the group, so m_nRadio counts 0 for Lokal, 1 for Regional and 2 for
// Global, which is the order in kRadios.
void KxProfileSCSCatLoadDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kLocal, m_nRadio);
}

// Rebuilds the rows from the catalogue and makes the selected section the current row. An item's
// key is its index in m_rows, which stays right when the list is sorted.
void KxProfileSCSCatLoadDialog::FillList()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    m_rows.clear();
    if (m_selScope < 0) {
        // Without a selection the first section becomes it.
        if (const KxDataSet* first = m_catalogue->GetNextDataSet(1, -1)) Select(first->GetName(), first->GetScope());
    }
    const KxSCS* wanted =
        m_selScope >= 0 ? KxProfileSCSCat::SectionOf(m_catalogue->GetDataSet(m_selName, m_selScope)) : nullptr;
    // The largest value stands for "no row found yet"; real keys count up from 0.
    std::uint64_t selectedKey = UINT64_MAX;
    // The argument 1 starts the pass through the catalogue and 0 continues it, so the loop body
    // must not start a pass of its own.
    for (KxDataSet* set = m_catalogue->GetNextDataSet(1, -1); set; set = m_catalogue->GetNextDataSet(0, -1)) {
        const std::uint64_t key = m_rows.size();
        m_rows.emplace_back(set->GetName(), set->GetScope());
        m_pList->InsertItem(m_pList->GetItemCount(), set->GetName(), key);
        // The row is found by comparing contents, where 0 means equal, and the first equal section
        // wins.
        if (selectedKey == UINT64_MAX && wanted && m_catalogue->CompareData(set->GetData(), wanted) == 0)
            selectedKey = key;
    }
    m_pList->Sort(0, 1);
    // The row has to be sought by its key after sorting: the third section inserted has key 2 but
    // may now stand in row 0.
    if (selectedKey != UINT64_MAX) m_pList->SetCurSel(m_pList->SeekIndexOfKey(selectedKey));
    // Also needed for an empty catalogue, where it disables the radios and clears the name and the
    // preview.
    OnSelection();
}

void KxProfileSCSCatLoadDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_pList) return;
    const int row = m_pList->GetCurSel();
    if (row < 0) return;
    const std::size_t key = std::size_t(m_pList->GetKey(row));
    if (key >= m_rows.size()) return;
    Select(m_rows[key].first, m_rows[key].second);
    OnSelection();
}

// Brings radios, name and preview into line with the selection; the list itself is not touched.
void KxProfileSCSCatLoadDialog::OnSelection()
{
    // Bit s stands for scope s. A mask of 10 (8 + 2) means scopes 3 and 1, so Lokal and Global can
    // be enabled and Regional cannot. Without a selection the mask is 0 and all three are
    // disabled.
    const int scopes = m_selScope >= 0 ? m_catalogue->GetScopesOfKey(m_selName) : 0;
    for (int radio = 0; radio < 3; ++radio) {
        const int scope = kxprofilescscatloaddialog::ScopeOfRadio(radio);
        const bool usable =
            m_catalogue->IsDesiredScope(scope) && m_catalogue->CanReadFromScope(scope) && (scopes & (1 << scope)) != 0;
        if (kxw::Wnd* button = GetDlgItem(kxprofilescscatloaddialog::kRadios[radio])) button->EnableWindow(usable);
    }
    if (m_selScope >= 0) {
        m_nRadio = 3 - m_selScope;
        UpdateData(false);
    }
    ShowPreview();
}

void KxProfileSCSCatLoadDialog::OnRadio(unsigned id)
{
    const int scope = kxprofilescscatloaddialog::ScopeOfId(int(id));
    // A click on the radio of the current location changes nothing and spares the refill.
    if (m_selScope < 0 || scope == m_selScope) return;
    if (!m_catalogue->Activate(m_selName, scope)) return;
    Select(m_catalogue->GetDataSet(m_selName, scope)->GetName(), scope);
    // The list shows the active section of a name, so activating another version means reading the
    // rows again.
    FillList();
}

// Must run only once per dialog, because the arrow is appended to whatever text the radio has at
// that moment.
void KxProfileSCSCatLoadDialog::InitOriginTexts()
{
    for (int radio = 0; radio < 3; ++radio) {
        const int scope = kxprofilescscatloaddialog::ScopeOfRadio(radio);
        kxw::Wnd* button = GetDlgItem(kxprofilescscatloaddialog::kRadios[radio]);
        if (!button || !m_catalogue->IsDesiredScope(scope)) continue;
        if (!m_catalogue->CanReadFromScope(scope)) {
            button->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        // The arrow shows the access: "<->" for a location that can be read and written, "<--" for
        // one that can only be read.
        const QString arrow = m_catalogue->CanWriteToScope(scope) ? QStringLiteral(" <->") : QStringLiteral(" <--");
        button->SetWindowText(button->GetWindowText() + arrow);
        if (QWidget* widget = button->GetWidget()) widget->setToolTip(m_catalogue->GetOriginText(scope, -1));
    }
    if (kxw::Wnd* group = GetDlgItem(kGroup)) {
        // Puts the group box behind its siblings so that it does not cover the radios and take
        // their mouse events and tooltips.
        if (QWidget* widget = group->GetWidget()) widget->lower();
    }
}

bool KxProfileSCSCatLoadDialog::PreTranslateMessage(kxw::Msg& msg)
{
    if (msg.message == kxm::WM_RBUTTONDOWN && m_selScope >= 0) {
        for (int id : kxprofilescscatloaddialog::kRadios) {
            kxw::Ctrl* button = GetDlgItem(id);
            // An enabled radio means that OnSelection found a readable version at that location,
            // so the menu opens only where there is something to act on.
            if (!button || msg.hwnd != button->GetSafeHwnd() || !button->IsWindowVisible() ||
                !button->IsWindowEnabled())
                continue;
            if (!m_catalogue->EditLocation(m_selName, kxprofilescscatloaddialog::ScopeOfId(id), msg.pt, this, QString(),
                                           1))
                return KxDialog::PreTranslateMessage(msg);
            // The data set may have moved or gone: it is looked up again by its name.
            const KxDataSet* set = m_catalogue->GetDataSet(m_selName, -1);
            if (set)
                Select(set->GetName(), set->GetScope());
            else
                Select(QString(), -1);
            FillList();
            return true;
        }
    }
    return KxDialog::PreTranslateMessage(msg);
}

void KxProfileSCSCatLoadDialog::OnOK()
{
    if (!m_pList) return;
    const int row = m_pList->GetCurSel();
    // Without a current row the key becomes the number of rows, which the next test rejects: with
    // 4 rows it is 4, and the dialog stays open.
    const std::size_t key = row < 0 ? m_rows.size() : std::size_t(m_pList->GetKey(row));
    if (key >= m_rows.size()) return;
    Select(m_rows[key].first, m_rows[key].second);
    // The result -3 keeps the dialog open; any other result lets it close.
    if (m_catalogue->SaveModified() == -3) return;
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    SaveINI(1);
    EndDialog(IDOK);
}

// ---- Preview ------------------------------------------------------------------------------------------------

QRect KxProfileSCSCatLoadDialog::PreviewRect() const
{
    const kxw::Wnd* area = GetDlgItem(kPreview);
    return area ? ScreenToClient(area->GetWindowRect()) : QRect();
}

// Computes the lines afresh on each call from the selection and the present preview rectangle, so
// a resize needs no update of its own.
std::vector<QPolygonF> KxProfileSCSCatLoadDialog::PreviewLines() const
{
    std::vector<QPolygonF> polylines;
    const KxSCS* section =
        m_selScope >= 0 ? KxProfileSCSCat::SectionOf(m_catalogue->GetDataSet(m_selName, m_selScope)) : nullptr;
    if (!section || section->GetProfileCount() == 0) return polylines;
    KxRect box;
    for (int i = 0; i < section->GetProfileCount(); ++i) {
        const KxProfile* profile = section->GetProfile(i)->GetProfile();
        KxRect part;
        // One profile without an extent empties the whole preview, not just its own line.
        if (!profile || !profile->GetMinMaxValues(part)) return polylines;
        box.AddRect(part);
    }
    const QRect area = PreviewRect();
    const double left = area.left(), right = area.right(), top = area.top(), bottom = area.bottom();
    // One scale serves both directions so that the shape is not distorted. The added 1.0 prevents
    // a division by zero for a flat section, and 30 pixels of height stay free. An area of 400 x
    // 150 and a box of 19 x 3 give min(400 / 20, 120 / 4) = 20.
    const double scale = std::min((right - left) / (box.Width() + 1.0), (bottom - top - 30.0) / (box.Height() + 1.0));
    // Centres the box in the area. With x from -10 to 9, scale 20 and an area from 0 to 400 the
    // shift is 210, so the ends fall on 10 and 390.
    const double shiftX = ((right + left) - (box.left + box.right) * scale) / 2.0;
    // Client coordinates grow downwards, so y is subtracted from this shift. Heights 0 to 3 at
    // scale 20 in an area from 0 to 150 give 105 and end at 105 and 45.
    const double shiftY = ((box.bottom + box.top) * scale + (bottom + top)) / 2.0;
    for (int i = 0; i < section->GetProfileCount(); ++i) {
        for (const std::vector<KxPoint>& line : kxprofilescscatloaddialog::LinesOfPart(*section->GetProfile(i))) {
            if (line.size() < 2) continue;
            QPolygonF polyline;
            for (const KxPoint& point : line)
                polyline << QPointF(scale * point.x + shiftX, shiftY - scale * point.y);
            polylines.push_back(polyline);
        }
    }
    return polylines;
}

void KxProfileSCSCatLoadDialog::ShowPreview()
{
    // The name appears only when there is something to draw, so an empty preview also has an empty
    // name.
    SetDlgItemText(kSelectedName, m_selScope >= 0 && !PreviewLines().empty() ? m_selName : QString());
    Invalidate();
}

void KxProfileSCSCatLoadDialog::Paint(QPainter& painter)
{
    const QRect area = PreviewRect();
    if (area.isEmpty()) return;
    painter.fillRect(area, kxw::GetSysColor(kxw::COLOR_BTNFACE));
    painter.setPen(Qt::black);
    // Dark edges at the top and left and light ones at the right and bottom make the area look
    // sunken.
    painter.drawLine(area.topLeft(), area.topRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());
    painter.setPen(Qt::white);
    painter.drawLine(area.topRight(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    // The pen is still white from the frame and has to be set back for the section's lines.
    painter.setPen(Qt::black);
    for (const QPolygonF& polyline : PreviewLines())
        painter.drawPolyline(polyline);
}
