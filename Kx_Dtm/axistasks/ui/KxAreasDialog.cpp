/*
 * Collects the areas of lines and axes in a list, with their sum, a preview and a report. The
 * object combo holds the candidate; OnOK has KxAreaCalc compute it and inserts a row, whose image
 * number and key ObjectOfRow later turns back into the object. ShowEntry, SelectObject and
 * PickObject keep rows, combo and picks in the drawing in step. m_nKind tells how the combo's item
 * data is to be read, and m_nInitialised mutes several handlers while code changes the controls.
 * Settings are loaded in OnInitDialog and saved in OnCancel.
 */
#include "axistasks/ui/KxAreasDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "linetasks/ui/KxDtmAreaDialog.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QStringList>

#include <cmath>
#include <utility>

namespace kxareasdialog
{
const QString kSection = QStringLiteral("AreasDialog");
constexpr unsigned kTitles = 17402;
constexpr unsigned kCountText = 17404;
constexpr unsigned kNextTip = 17405;
constexpr unsigned kDeleteTip = 17406;
constexpr unsigned kLeftPress = 1;
/// A closing chord shorter than this (m) is not drawn.
constexpr double kShortChord = 0.01;

QString StringOf(unsigned id)
{
    return kxw::LoadString(id);
}

/// The two row images on white: a hatched polygon and an outline with a red base.
QImage RowImages()
{
    // Two cells of 16 by 16 pixels side by side. The second shape is the first moved by 16, so its
    // open ends lie at (18, 13) and (30, 12), exactly where the red base is drawn. A row's image
    // number is also its object kind, so the order of the cells must not change on its own.
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    const QPolygon polygon(QList<QPoint>{{2, 13}, {4, 3}, {12, 2}, {14, 12}});
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QBrush(Qt::black, Qt::DiagCrossPattern));
    painter.drawPolygon(polygon);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(polygon.translated(16, 0));
    painter.setPen(QPen(Qt::red, 2));
    painter.drawLine(QPoint(18, 13), QPoint(30, 12));
    return strip;
}
} // namespace kxareasdialog

KXW_REGISTER_RESOURCES(KxAreasDialog)
{
    using D = KxAreasDialog;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The six titles, parted by '|', stand in the order of the column constants from kNameColumn
    // to kTitleColumn. Row texts use the same order and separator, so a new column has to be added
    // in all these places.
    r.AddString(module, int(kxareasdialog::kTitles),
                QString::fromUtf8("Linie / Achse      |Fläche (qm) |Umfang(m) |Rechtswert |Hochwert   |Titel       "
                                  "            "));
    r.AddString(module, int(kxareasdialog::kCountText), QString::fromUtf8("%d Flächen, Summe (qm):"));
    r.AddString(module, int(kxareasdialog::kNextTip), QString::fromUtf8("Nächster Eintrag"));
    r.AddString(module, int(kxareasdialog::kDeleteTip), QString::fromUtf8("Eintrag löschen"));
    kxw::Dlg d(D::kTemplateId, QString::fromUtf8("Flächenberechnung"));
    d.font(u"Microsoft Sans Serif", 8).size(216, 187);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(4, 4, 208, 62);
    d.label(D::kCount, QString()).at(4, 70, 140, 8);
    d.label(D::kSum, QString()).at(148, 70, 64, 8);
    d.group(D::kGroup, QString::fromUtf8("Fläche")).at(4, 80, 208, 36);
    d.radio(D::kLineRadio, u"&Linie", Group).at(10, 91, 40, 10);
    d.radio(D::kAxisRadio, u"&Achse").at(10, 103, 40, 10);
    d.end();
    d.dropList(D::kObjectBox, TabStop).at(56, 95, 150, 80);
    d.label(D::kTitleLabel, u"&Titel").at(4, 122, 30, 8);
    d.edit(D::kTitleEdit, QString(), TabStop).at(36, 120, 176, 12);
    d.button(D::kDelete, u"X", TabStop).at(4, 136, 24, 14);
    d.defButton(IDOK, u">>", TabStop).at(32, 136, 40, 14);
    d.button(D::kDatumButton, u"&Korrektion...", TabStop).at(4, 153, 60, 14);
    d.dropList(D::kLevelBox, TabStop).at(68, 154, 144, 60);
    d.button(D::kProtocol, u"P&rotokoll...", TabStop).at(4, 170, 60, 14);
    d.button(IDCANCEL, QString::fromUtf8("Schließen"), TabStop).at(152, 170, 60, 14);
    r.AddDialog(module, d);
}

// CBN_SELENDOK reports a choice made by the user, not a SetCurSel from code. Methods that move the
// combo's selection themselves therefore call RememberComboObject, and ActivateObject where
// needed, on their own.
KXW_MAP(KxAreasDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxAreasDialog::kDelete, &KxAreasDialog::OnDelete)
    .onControl(kxm::BN_CLICKED, KxAreasDialog::kProtocol, &KxAreasDialog::OnList)
    .onControl(kxm::BN_CLICKED, KxAreasDialog::kDatumButton, &KxAreasDialog::OnCorrection)
    .onControl(kxm::BN_CLICKED, KxAreasDialog::kLineRadio, &KxAreasDialog::OnKindClicked)
    .onControl(kxm::BN_CLICKED, KxAreasDialog::kAxisRadio, &KxAreasDialog::OnKindClicked)
    .onControl(kxm::CBN_SELENDOK, KxAreasDialog::kObjectBox, &KxAreasDialog::OnObjectSelected)
    .onControl(kxm::CBN_SELENDOK, KxAreasDialog::kLevelBox, &KxAreasDialog::OnReductionSelected)
    .onControl(kxm::EN_CHANGE, KxAreasDialog::kTitleEdit, &KxAreasDialog::OnTitleChanged)
    .on(kxm::ListClick, &KxAreasDialog::OnListClick);

KxAreasDialog::KxAreasDialog(kxw::Wnd* parent, KxCoorBase* project, KxAxesFacade* axes)
    : KxTaskDialog(kTemplateId, parent), m_pAxes(axes)
{
    // The project and the wanted kinds are set before Create, because setting up the window leads
    // to OnInitDialog, which already asks for the project and the axes.
    m_pBase = project;
    SetHelpID(kTemplateId);
    m_nWanted = kWantLine | kWantAxis;
    Create(kTemplateId, parent);
}

KxAreasDialog::~KxAreasDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

KxReports* KxAreasDialog::Reports() const
{
    return m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
}

KxAxesFacade* KxAreasDialog::Axes() const
{
    // A facade given to the constructor wins over the project's own. The result is null without a
    // project or when the project's facade is of another type, so callers have to test it.
    if (m_pAxes) return m_pAxes;
    KxProject* project = GetProject();
    return project ? dynamic_cast<KxAxesFacade*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxAreasDialog::OnInitDialog()
{
    // The template's size, level 0 and factor 2.0 serve as defaults and are in place before the
    // settings are loaded over them.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    m_nLevel = 0;
    m_dFactor = 2.0;
    LoadINI(QStringLiteral("LEVEL"), &m_nLevel);
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, kxareasdialog::kSection);
    AddBands();
    KxTaskDialog::OnInitDialog();
    if (m_nWidth > 0 && m_nHeight > 0) SetSize(m_nWidth, m_nHeight);
    CreateList();
    KxProject* project = GetProject();
    KxAxesFacade* axes = Axes();
    const bool hasAxes = axes && axes->GetCount() > 0;
    const bool hasLines = project && project->GetLineCount(0) > 0;
    // Lines are the default. Axes take over if there are no lines or if the project has an active
    // axis that the facade knows; with neither lines nor axes both radios end up disabled.
    int kind = KxAreaObject::kLine;
    if (!hasAxes) GetDlgItem(kAxisRadio)->EnableWindow(false);
    if (!hasLines) {
        GetDlgItem(kLineRadio)->EnableWindow(false);
        kind = KxAreaObject::kAxis;
    }
    if (project) {
        m_currentLine = project->GetActiveLineIndex();
        const std::int64_t active = project->GetActiveAxis();
        if (axes && active >= 0) {
            m_pCurrentAxis = axes->GetAxis(active);
            if (m_pCurrentAxis) kind = KxAreaObject::kAxis;
        }
    }
    SetCheckOf(kLineRadio, kind == KxAreaObject::kLine);
    SetCheckOf(kAxisRadio, kind == KxAreaObject::kAxis);
    // -1 matches neither kind. FillObjectCombo returns early when the kind hasn't changed, so
    // without this the first filling could be skipped.
    m_nKind = -1;
    FillObjectCombo();
    AddToolTips();
    SubclassDlgItem(kLevelBox, &m_levelBox);
    KxDtmAreaDialog::FillLevelCombo(m_levelBox, project, m_nLevel);
    // Read back from the box, so that m_nLevel holds the level really selected there and not just
    // the one that was loaded.
    m_nLevel = GetLevel();
    UpdateSum();
    GotoDlgCtrl(kObjectBox, 0);
    InitDraw(0);
    return true;
}

void KxAreasDialog::AddToolTips()
{
    m_pTips = std::make_unique<KxToolTipCtrl>();
    if (!m_pTips->Create(this)) return;
    const std::pair<int, unsigned> tips[] = {{IDOK, kxareasdialog::kNextTip}, {kDelete, kxareasdialog::kDeleteTip}};
    for (const auto& [id, tip] : tips) {
        const QString text = kxareasdialog::StringOf(tip);
        if (kxw::Wnd* button = GetDlgItem(id))
            m_pTips->AddWindowTool(button, reinterpret_cast<const char16_t*>(text.utf16()));
    }
}

void KxAreasDialog::AddBands()
{
    // The bands follow the rows of the template from top to bottom. A control added to the
    // template needs a place in one of them to take part in resizing.
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kList, 2);
    const int sum = AddResizingBand(0);
    AddResizingCtrl(sum, kCount, 2);
    AddResizingCtrl(sum, kSum, 0);
    const int group = AddResizingBand(0);
    AddResizingCtrl(group, kGroup, 2);
    const int kind = AddResizingBand(0);
    AddResizingCtrl(kind, kLineRadio, 0);
    AddResizingCtrl(kind, kAxisRadio, 2);
    AddResizingCtrl(kind, kObjectBox, 0);
    const int title = AddResizingBand(0);
    AddResizingCtrl(title, kTitleLabel, 2);
    AddResizingCtrl(title, kTitleEdit, 0);
    const int next = AddResizingBand(0);
    AddResizingCtrl(next, kDelete, 0);
    AddResizingCtrl(next, IDOK, 0);
    const int datum = AddResizingBand(0);
    AddResizingCtrl(datum, kDatumButton, 0);
    AddResizingCtrl(datum, kLevelBox, 0);
    const int close = AddResizingBand(0);
    AddResizingCtrl(close, kProtocol, 0);
    AddResizingCtrl(close, IDCANCEL, 0);
}

void KxAreasDialog::CreateList()
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr)) return;
    // The member is set only after Create has succeeded. If it fails, m_pList stays null, which is
    // why the methods working on rows test it first.
    m_pList = std::move(list);
    // The strip is kept in a member because the list is given its address; a local image would be
    // gone when this method returns.
    m_images = kxareasdialog::RowImages();
    m_pList->SetImageList(&m_images, 0, 0xFFFFFF);
    m_pList->SetTitle(kxareasdialog::StringOf(kxareasdialog::kTitles), m_dFactor);
    for (const int column : {kNameColumn, kTitleColumn})
        m_pList->SetSortModus(column, 2, 1);
    for (const int column : {kAreaColumn, kPerimeterColumn, kEastColumn, kNorthColumn})
        m_pList->SetSortModus(column, 3, 1);
    m_pList->SetListMode(0, 0);
    // A cell's tip names its column, with the cell's text when the column is too narrow to show it whole.
    m_pList->ShowTooltips(nullptr, 1);
}

// ---- Objects --------------------------------------------------------------------------------------------------

KxAreaObject KxAreasDialog::ComboObject() const
{
    KxAreaObject object;
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kObjectBox);
    // Kind -1 stands for "no object" throughout this dialog. It comes back when the combo is
    // missing, empty or without a selection, and callers test for it before using line or axis.
    if (!box || box->GetCurSel() < 0) {
        object.kind = -1;
        return object;
    }
    object.kind = m_nKind;
    // The item data is an axis pointer or a line index, and nothing in the item itself tells
    // which. It is read by m_nKind, not by the radio buttons, so m_nKind has to describe what the
    // combo holds at this moment.
    const std::int64_t data = box->GetItemData(box->GetCurSel());
    if (m_nKind == KxAreaObject::kAxis)
        object.axis = reinterpret_cast<const KxAxis*>(std::intptr_t(data));
    else
        object.line = data;
    return object;
}

void KxAreasDialog::RememberComboObject()
{
    const KxAreaObject object = ComboObject();
    if (object.kind == KxAreaObject::kAxis) m_pCurrentAxis = object.axis;
    if (object.kind == KxAreaObject::kLine) m_currentLine = object.line;
}

void KxAreasDialog::ActivateObject(const KxAreaObject& object)
{
    KxProject* project = GetProject();
    KxAxesFacade* axes = Axes();
    if (!project) return;
    if (object.kind == KxAreaObject::kAxis && axes && object.axis) project->ActivateAxis(axes->GetAxis(object.axis));
    if (object.kind == KxAreaObject::kLine && object.line >= 0) project->ActivateLineAt(object.line);
}

void KxAreasDialog::FillObjectCombo()
{
    const int kind = GetCheckOf(kAxisRadio) ? KxAreaObject::kAxis : KxAreaObject::kLine;
    if (kind == m_nKind) return;
    m_nKind = kind;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kObjectBox);
    KxProject* project = GetProject();
    if (!box || !project) return;
    box->ResetContent();
    // If the remembered object isn't among the items, the first item is taken, and below it
    // becomes both the remembered and the active object. An empty combo keeps no selection and
    // leaves the remembered objects as they were.
    int chosen = 0;
    if (kind == KxAreaObject::kAxis) {
        KxAxesFacade* axes = Axes();
        for (std::int64_t i = 0; axes && i < axes->GetCount(); ++i) {
            KxAreaObject object{KxAreaObject::kAxis, -1, axes->GetAxis(i)};
            const int item = box->AddString(KxAreaCalc::NameOf(*project, object));
            box->SetItemData(item, std::int64_t(reinterpret_cast<std::intptr_t>(object.axis)));
            if (object.axis == m_pCurrentAxis) chosen = item;
        }
    } else {
        for (std::int64_t line = 0; line < project->GetLineCount(0); ++line) {
            KxAreaObject object{KxAreaObject::kLine, line, nullptr};
            const int item = box->AddString(KxAreaCalc::NameOf(*project, object));
            box->SetItemData(item, line);
            if (line == m_currentLine) chosen = item;
        }
    }
    if (box->GetCount() == 0) return;
    box->SetCurSel(chosen);
    RememberComboObject();
    ActivateObject(ComboObject());
}

void KxAreasDialog::SelectObject(const KxAreaObject& object)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kObjectBox);
    if (!box) return;
    const std::int64_t data =
        object.kind == KxAreaObject::kAxis ? std::int64_t(reinterpret_cast<std::intptr_t>(object.axis)) : object.line;
    // Matches by item data alone, so the combo must already hold objects of this kind; callers run
    // SwitchKind first. Without a match the selection stays as it was and is what gets remembered.
    for (int item = 0; item < box->GetCount(); ++item)
        if (box->GetItemData(item) == data) box->SetCurSel(item);
    RememberComboObject();
}

void KxAreasDialog::SwitchKind(int kind)
{
    if (kind == m_nKind) return;
    RememberComboObject();
    SetCheckOf(kLineRadio, kind == KxAreaObject::kLine);
    SetCheckOf(kAxisRadio, kind == KxAreaObject::kAxis);
    FillObjectCombo();
}

void KxAreasDialog::OnKindClicked()
{
    if (!KxDialog::m_nInitialised) return;
    // The radio has already changed, but m_nKind and the items still belong to the old kind, so
    // the old choice can be read correctly. It must happen before FillObjectCombo replaces both;
    // on switching back that object is chosen again.
    RememberComboObject();
    FillObjectCombo();
    GotoDlgCtrl(kObjectBox, 0);
}

void KxAreasDialog::OnObjectSelected()
{
    if (!KxDialog::m_nInitialised) return;
    RememberComboObject();
    ActivateObject(ComboObject());
    InitDraw(0);
}

// ---- Rows -----------------------------------------------------------------------------------------------------

int KxAreasDialog::GetLevel() const
{
    return KxDtmAreaDialog::SelectedLevel(m_levelBox);
}

KxAreaObject KxAreasDialog::ObjectOfRow(int row) const
{
    KxAreaObject object;
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) {
        object.kind = -1;
        return object;
    }
    // The image number gives the kind, and the kind decides whether the key is an axis pointer or
    // a line index. A row thus refers to its object and holds no copy of the geometry, so index
    // and pointer have to stay valid as long as the row exists.
    object.kind = m_pList->GetImageNo(row) == KxAreaObject::kAxis ? KxAreaObject::kAxis : KxAreaObject::kLine;
    const std::uint64_t key = m_pList->GetKey(row);
    if (object.kind == KxAreaObject::kAxis)
        object.axis = reinterpret_cast<const KxAxis*>(std::uintptr_t(key));
    else
        object.line = std::int64_t(key);
    return object;
}

QString KxAreasDialog::RowText(int row) const
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return QString();
    QStringList columns;
    // Joined in the layout that FormatRow delivers, so that OnOK can compare a fresh result with
    // an existing row as plain text.
    for (int column = kNameColumn; column <= kTitleColumn; ++column)
        columns << m_pList->GetItemText(row, column);
    return columns.join(u'|');
}

int KxAreasDialog::RowOfObject(const KxAreaObject& object) const
{
    if (!m_pList) return -1;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const KxAreaObject other = ObjectOfRow(row);
        // All three members are compared, so the one a kind doesn't use must hold the same filler
        // on both sides: line -1 for an axis, a null axis for a line.
        if (other.kind == object.kind && other.line == object.line && other.axis == object.axis) return row;
    }
    return -1;
}

KxDatum* KxAreasDialog::ReducingDatum() const
{
    const int level = GetLevel();
    KxProject* project = GetProject();
    // Null means that the area is left in the plane. That is the case for level kPlane and also
    // when there is no project; otherwise the project's datum is fetched or made.
    if (level == KxAreaCalc::kPlane || !project) return nullptr;
    return project->GetOrMakeDatum();
}

QString KxAreasDialog::ComputeEntry(const QString& title)
{
    KxProject* project = GetProject();
    const KxAreaObject object = ComboObject();
    // An empty text is the sign for "no entry", whether the project or the selection is missing or
    // Compute gives no result. OnOK relies on it and then inserts nothing.
    if (!project || object.kind < 0) return QString();
    KxAreaCalc calc(KxCoreServices::Get().GetTolerance(2, 1), Feedback());
    KxAreaResult result;
    if (!calc.Compute(*project, object, ReducingDatum(), GetLevel(), result)) return QString();
    return KxAreaCalc::FormatRow(KxAreaCalc::NameOf(*project, object), result, title, KxCoreServices::Get());
}

void KxAreasDialog::UpdateSum()
{
    double sum = 0.0;
    const int rows = m_pList ? m_pList->GetItemCount() : 0;
    // The shown texts are added, not the unrounded areas, so the sum agrees with the rows: "10.4"
    // and "10.4" give 20.8 even if the exact areas would round differently. A text that is no
    // number counts as 0.
    for (int row = 0; row < rows; ++row)
        sum += m_pList->GetItemText(row, kAreaColumn).toDouble();
    // Two decimals fewer than GetDecimals(2) gives, but never below zero: 3 leads to 1 decimal, 1
    // leads to 0.
    const int decimals = std::max(KxCoreServices::Get().GetDecimals(2) - 2, 0);
    SetTextOf(kCount, kxw::Format(kxareasdialog::StringOf(kxareasdialog::kCountText), rows));
    SetTextOf(kSum, QString::number(sum, 'f', decimals));
}

void KxAreasDialog::ShowEntry(int row)
{
    const KxAreaObject object = ObjectOfRow(row);
    if (object.kind < 0) return;
    // Setting the title below raises EN_CHANGE, and with the flag at 0 OnTitleChanged doesn't
    // write that text into the selected row or beep. The former value is put back, not 1, so a
    // call made while the flag was already 0 leaves it at 0.
    const int initialised = KxDialog::m_nInitialised;
    KxDialog::m_nInitialised = 0;
    SwitchKind(object.kind);
    SelectObject(object);
    SetTextOf(kTitleEdit, m_pList->GetItemText(row, kTitleColumn));
    KxDialog::m_nInitialised = initialised;
    InitDraw(0);
}

void KxAreasDialog::OnOK()
{
    if (!m_pList) return;
    const int count = m_pList->GetItemCount();
    const int selected = m_pList->GetCurSel();
    // The entry goes in at the selected row, or at the end if none is selected.
    const int at = selected >= 0 && selected < count ? selected : count;
    const KxAreaObject object = ComboObject();
    const QString text = ComputeEntry(GetTextOf(kTitleEdit));
    // A selected row whose text equals the new result is not inserted again, so pressing the
    // button on an unchanged row merely steps on to the next.
    if (!text.isEmpty() && (at >= count || text != RowText(at))) {
        const std::uint64_t key = object.kind == KxAreaObject::kAxis
                                      ? std::uint64_t(reinterpret_cast<std::uintptr_t>(object.axis))
                                      : std::uint64_t(object.line);
        m_pList->InsertItem(at, text, key, 0, object.kind);
    }
    // With 3 rows and row 1 selected, a new entry takes place 1, the old row moves to 2, and next
    // = 2 selects it again. With no selection the entry becomes row 3, next = 4 is past the end,
    // and the selection is cleared so that further entries are appended.
    const int next = at + 1;
    m_pList->SetCurSel(next < m_pList->GetItemCount() ? next : -1);
    UpdateSum();
    if (next < m_pList->GetItemCount()) {
        // Within the list the next row is shown for checking. Past its end the combo moves on to
        // the next object instead, but only after a successful computation, so a whole series can
        // be entered by repeating the button.
        ShowEntry(next);
    } else if (auto* box = GetDlgItemAs<kxw::ComboBox>(kObjectBox);
               !text.isEmpty() && box && box->GetCurSel() + 1 < box->GetCount()) {
        box->SetCurSel(box->GetCurSel() + 1);
        RememberComboObject();
        ActivateObject(ComboObject());
    }
    NotifyChanged(0, nullptr);
}

void KxAreasDialog::OnDelete()
{
    if (!m_pList) return;
    m_pList->DeleteItem(m_pList->GetCurSel());
    // Read again after the deletion, since the selection may now be on another row or on none.
    // ShowEntry then brings combo and title in line with it.
    const int row = m_pList->GetCurSel();
    if (row >= 0) ShowEntry(row);
    UpdateSum();
    InitDraw(0);
}

void KxAreasDialog::OnTitleChanged()
{
    if (!KxDialog::m_nInitialised || !m_pList) return;
    const int row = m_pList->GetCurSel();
    // With no row selected there is nothing to write to, hence the beep. The typed text stays in
    // the field, and OnOK takes it as the title of the entry it makes.
    if (row < 0) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    m_pList->SetItemText(row, kTitleColumn, GetTextOf(kTitleEdit));
}

void KxAreasDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // lParam carries the handle of the list that was clicked; messages from another list are
    // ignored. A negative row means the click hit no entry.
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row >= 0) ShowEntry(click.row);
}

// ---- Reduction and the list -----------------------------------------------------------------------------------

void KxAreasDialog::OnCorrection()
{
    KxDtmAreaDialog::QueryLevelDatum(GetDlgItem(kDatumButton), m_levelBox, GetProject(), Feedback());
    // Called even if the level is the same as before, because the datum behind it may have been
    // changed in the query and the rows have to follow.
    OnReductionSelected();
}

void KxAreasDialog::OnReductionSelected()
{
    KxProject* project = GetProject();
    if (!project || !m_pList) return;
    m_nLevel = GetLevel();
    KxDatum* datum = ReducingDatum();
    const double tolerance = KxCoreServices::Get().GetTolerance(2, 1);
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const KxAreaObject object = ObjectOfRow(row);
        // Each row starts from a fresh plane result computed from the geometry. Reducing the
        // figures already shown would apply one reduction on top of another when the level changes
        // several times.
        KxAreaResult result;
        KxAreaCalc::PlaneArea(*project, object, result);
        if (datum) KxAreaCalc::Reduce(*datum, m_nLevel, KxAreaCalc::MeanElevation(*project, object), result, nullptr);
        // Written as a negation so that a NaN area is skipped too. A skipped row keeps its former
        // figures, and these still count in the sum.
        if (!(result.area > tolerance)) continue;
        // Name and title are passed empty because only area and perimeter are taken over. The
        // separators remain, so the column constants still index the split text correctly.
        const QStringList columns =
            KxAreaCalc::FormatRow(QString(), result, QString(), KxCoreServices::Get()).split(u'|');
        m_pList->SetItemText(row, kAreaColumn, columns.value(kAreaColumn));
        m_pList->SetItemText(row, kPerimeterColumn, columns.value(kPerimeterColumn));
    }
    UpdateSum();
}

void KxAreasDialog::OnList()
{
    KxProject* project = GetProject();
    KxReports* reports = Reports();
    if (!project || !reports || !m_pList || m_pList->GetItemCount() == 0) return;
    std::vector<KxAreaListEntry> entries;
    // Only the object and its title are handed on, not the shown figures; WriteList gets the
    // present datum and level along with them.
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        entries.push_back({ObjectOfRow(row), m_pList->GetItemText(row, kTitleColumn)});
    KxAreaCalc calc(KxCoreServices::Get().GetTolerance(2, 1), Feedback());
    if (calc.WriteList(*project, entries, ReducingDatum(), GetLevel(), *reports)) reports->ShowListReport();
    SetFocus();
}

void KxAreasDialog::OnCancel()
{
    // Size, column factor and level are brought up to date in the members first, because these are
    // what SaveINI stores.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    m_nLevel = GetLevel();
    SaveINI(1);
    KxTaskDialog::OnCancel();
}

// ---- Clicks ---------------------------------------------------------------------------------------------------

void KxAreasDialog::PickObject(const KxAreaObject& object)
{
    // An object that is already listed is shown through its row, the first one if it occurs
    // several times. Otherwise only the combo moves to it, and the list's selection stays.
    const int row = RowOfObject(object);
    if (row >= 0) {
        m_pList->SetCurSel(row);
        ShowEntry(row);
    } else {
        SwitchKind(object.kind);
        SelectObject(object);
    }
    InitDraw(0);
}

int KxAreasDialog::CatchLine(std::int64_t index)
{
    KxProject* project = GetProject();
    if (index < 0 || !project || index >= project->GetLineCount(0)) return 0;
    PickObject({KxAreaObject::kLine, index, nullptr});
    return 1;
}

int KxAreasDialog::CatchAxis(std::int64_t index)
{
    KxAxesFacade* axes = Axes();
    if (index < 0 || !axes || !axes->GetAxis(index)) return 0;
    PickObject({KxAreaObject::kAxis, -1, axes->GetAxis(index)});
    return 1;
}

int KxAreasDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    KxProject* project = GetProject();
    if (!KxDialog::m_nInitialised || flags != kxareasdialog::kLeftPress || !project) return 0;
    KxAxesFacade* axes = Axes();
    const auto nearestAxis = [&] { return axes ? axes->GetNearestAxis(x, y, tolerance, -1) : -1; };
    const auto nearestLine = [&] { return project->FindNearestLine(x, y, tolerance); };
    KxAreaObject found;
    found.kind = -1;
    const bool axesFirst = m_nKind == KxAreaObject::kAxis;
    for (int pass = 0; pass < 2 && found.kind < 0; ++pass) {
        // The kind shown in the combo is tried first. With axes shown, pass 0 looks for an axis
        // and pass 1 for a line; with lines shown it is the other way round. The second pass runs
        // only if the first found nothing within the tolerance, so an object of the shown kind
        // wins even over a nearer one of the other.
        if ((pass == 0) == axesFirst) {
            if (const std::int64_t index = nearestAxis(); index >= 0)
                found = {KxAreaObject::kAxis, -1, axes->GetAxis(index)};
        } else if (const std::int64_t line = nearestLine(); line >= 0) {
            found = {KxAreaObject::kLine, line, nullptr};
        }
    }
    if (found.kind < 0) return 0;
    ActivateObject(found);
    PickObject(found);
    return 1;
}

// ---- Preview --------------------------------------------------------------------------------------------------

void KxAreasDialog::DrawRow(kxw::DC& dc, int row, double pixelX, double orgX, double pixelY, double orgY,
                            const QColor& colour)
{
    KxProject* project = GetProject();
    const KxAreaObject object = ObjectOfRow(row);
    if (!project || object.kind < 0) return;
    // The outline at half a pixel sagitta; its last point to its first is the closing chord.
    const double sagitta = 0.5 / std::max(std::fabs(pixelX), 1e-12);
    std::vector<KxPoint> outline;
    if (object.kind == KxAreaObject::kAxis) {
        outline = KxAreaCalc::DensifyAxis(*object.axis, sagitta);
    } else {
        std::vector<tagPOLYVERTEX> ring;
        KxAreaCalc::LineRing(*project, object.line, ring);
        outline = KxAreaCalc::DensifyRing(ring, sagitta);
    }
    // Guards first() and last() below, which need a polygon that isn't empty.
    if (outline.size() < 2) return;
    QPolygon polygon;
    for (const KxPoint& p : outline)
        polygon << GetDrawPoint(p, pixelX, orgX, pixelY, orgY);
    dc.SelectPen(QPen(colour, 1));
    if (object.kind == KxAreaObject::kLine)
        project->DrawLine(&dc, object.line, pixelX, orgX, pixelY, orgY);
    else
        dc.Polyline(polygon);
    const bool lineClosed = object.kind == KxAreaObject::kLine && project->IsLineClosed(object.line);
    // A closed line already has its last side, so the dotted chord is only for open lines and for
    // axes whose ends lie apart. It shows the side that the area calculation adds.
    if (!lineClosed && outline.back().DistTo(outline.front()) > kxareasdialog::kShortChord) {
        QPen dotted(colour, 1);
        dotted.setStyle(Qt::DotLine);
        dc.SelectPen(dotted);
        dc.MoveTo(polygon.last());
        dc.LineTo(polygon.first());
    }
    const int mode = dc.SetBkMode(kxw::TRANSPARENT);
    const QBrush brush = dc.SelectBrush(QBrush(colour, Qt::DiagCrossPattern));
    // Polygon would also outline the shape, closing side included, and so paint over the dotted
    // chord; without a pen only the hatching is drawn.
    const QPen pen = dc.SelectPen(QPen(Qt::NoPen));
    dc.Polygon(polygon);
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    dc.SetBkMode(mode);
    // The centre comes from the texts in the row, not from a new computation. The two circles
    // around it are 5 and 11 pixels wide and are drawn after pen and brush have been put back.
    const QPoint centre = GetDrawPoint(m_pList->GetItemText(row, kEastColumn).toDouble(),
                                       m_pList->GetItemText(row, kNorthColumn).toDouble(), pixelX, orgX, pixelY, orgY);
    for (const int radius : {2, 5})
        dc.Ellipse(QRect(centre.x() - radius, centre.y() - radius, 2 * radius + 1, 2 * radius + 1));
}

void KxAreasDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                         double)
{
    if (!dc || !m_pList) return;
    std::uint32_t active = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) active = layers->GetActiveColor(colour);
    // DrawRow leaves its own pen selected in the device context, so the caller's pen and brush are
    // kept here and restored after the last row.
    const QPen previousPen = dc->GetPen();
    const QBrush previousBrush = dc->GetBrush();
    const int current = m_pList->GetCurSel();
    // The selected row is left out here and drawn last, in the active colour, so that no other
    // outline covers it. With no selection current is negative and all rows are drawn alike.
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (row != current) DrawRow(*dc, row, pixelX, orgX, pixelY, orgY, kxw::ColorFromRef(colour));
    if (current >= 0) DrawRow(*dc, current, pixelX, orgX, pixelY, orgY, kxw::ColorFromRef(active));
    dc->SelectBrush(previousBrush);
    dc->SelectPen(previousPen);
}
