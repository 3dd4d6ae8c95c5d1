// KxAxisPointsDialog: detail points by station and offset, or by Lambda, Mue and Nue, along an alignment.

#include "axistasks/ui/KxAxisPointsDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axistasks/ui/KxPointElevDialog.h"
#include "files/KxFileName.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "framework/ui/KxWinApp.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kxaxispointsdialog
{
using Points = KxAxisDetailPoints;
const QString kSection = QStringLiteral("KxAxisPointsDialog");
// Name, two place columns, height or Nue, and code. The attribute columns follow from index 5, so
// ColumnCount is this plus m_nAttributes, and Rows and LoadRow cut the attributes off at the same
// index.
constexpr int kFixedColumns = 5;
constexpr int kCodeColumn = 4;
/// The object type's preview: its symbol drawn on the label.
constexpr int kSymbolPreview = 6;
// Limits the station, offset and height fields of the dialog as well as the matching list columns,
// so that a number typed in one place also fits in the other.
constexpr int kFieldLength = 12;
constexpr int kNameBuffer = 16;
/// The list's exchange files and their separator: both import and export.
constexpr unsigned kImportExport = 3;
// The one flags value CatchCoords accepts; CatchPoint passes it on itself.
constexpr unsigned kLeftPress = 1;
/// The smallest size of the window (dialog units).
constexpr int kMinWidth = 231;
constexpr int kMinHeight = 153;

/// The name counted up by one in a field of 16 characters.
QString Incremented(const QString& name)
{
    // The field is always exactly 16 characters: a longer name keeps only its right end, a shorter
    // one gets blanks on the left. "P9" goes in as 14 blanks followed by "P9", and the blanks are
    // trimmed off again afterwards.
    QString field = name.trimmed().right(kNameBuffer).rightJustified(kNameBuffer, u' ');
    IncrementName(field);
    return field.trimmed();
}

// One piece of a resource string split at the bars, counted from 0: part 1 of "Station|Lambda" is
// "Lambda". An index past the last piece gives an empty string.
QString Part(unsigned id, int part)
{
    return kxw::LoadString(id).section(u'|', part, part);
}
} // namespace kxaxispointsdialog

KXW_REGISTER_RESOURCES(KxAxisPointsDialog)
{
    using D = KxAxisPointsDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kCaptionText, QStringLiteral("Kleinpunkte bezogen auf Achse %s"));
    r.AddString(module, D::kTitleText, QString::fromUtf8("Punktname |Station  |Abstand  |Höhe      |Code  "));
    // Starts with a bar because SetUpMode appends it to a title that ends without one.
    r.AddString(module, D::kPromptText, QStringLiteral("|Attribut %d"));
    r.AddString(module, D::kTitle3DText, QStringLiteral("Punktname |Lambda   |Mue      |Nue       |Code  "));
    // The station wording comes first and the spatial wording second; SetUpMode picks them by the
    // indices 0 and 1, so the order must stay, here and in the offset labels.
    r.AddString(module, D::kStationLabels, QStringLiteral("Station|Lambda"));
    r.AddString(module, D::kOffsetLabels, QStringLiteral("Abstand|Mue"));
    r.AddString(module, D::kNextTip, QString::fromUtf8("Nächster Eintrag"));
    kxw::Dlg d(D::kTemplateId, u"Kleinpunkte bezogen auf Achse");
    d.font(u"Microsoft Sans Serif", 8)
        .size(246, 206)
        .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 232, 100);
    d.group(D::kGroup, u"Kleinpunkt").at(7, 112, 232, 68);
    d.label(D::kNameLabel, u"&Name").at(14, 122, 56, 8);
    d.label(D::kStationLabel, u"Station").at(74, 122, 50, 8);
    d.label(D::kOffsetLabel, u"Abstand").at(128, 122, 50, 8);
    // Shares its place with the Nue label below; SetUpMode shows exactly one of the two, depending
    // on the list mode.
    d.button(D::kHeightButton, u"&Höhe...").at(182, 120, 50, 12);
    d.label(D::kNueLabel, u"&Nue").at(182, 122, 50, 8);
    d.edit(D::kName).at(14, 134, 56, 12);
    d.edit(D::kStation).at(74, 134, 50, 12);
    d.edit(D::kOffset).at(128, 134, 50, 12);
    d.edit(D::kHeight).at(182, 134, 50, 12);
    d.button(D::kObjType, u"&Punktart...").at(14, 156, 56, 14);
    d.label(D::kObjTypeText, u"").at(74, 159, 130, 8);
    d.defButton(D::kNext, u">>").at(208, 156, 24, 14);
    d.end();
    d.dropList(D::kMode).at(7, 186, 70, 40);
    d.button(D::kResult, u"&Ergebnis...").at(81, 186, 50, 14);
    d.button(IDOK, u"&Übernehmen").at(135, 186, 50, 14);
    d.button(IDCANCEL, u"Schließen").at(189, 186, 50, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxAxisPointsDialog, KxTaskDialog)
    .on(kxm::ListClick, &KxAxisPointsDialog::OnListClick)
    .on(kxm::ListChanged, &KxAxisPointsDialog::OnListChanged)
    .onNotify(KxAxisPointsDialog::kList, kxm::LVN_INSERTITEM, &KxAxisPointsDialog::OnItemInserted)
    .onControl(kxm::EN_CHANGE, KxAxisPointsDialog::kName, &KxAxisPointsDialog::OnNameChanged)
    .onControl(kxm::EN_CHANGE, KxAxisPointsDialog::kHeight, &KxAxisPointsDialog::OnNameChanged)
    .onControl(kxm::EN_CHANGE, KxAxisPointsDialog::kStation, &KxAxisPointsDialog::OnPlaceChanged)
    .onControl(kxm::EN_CHANGE, KxAxisPointsDialog::kOffset, &KxAxisPointsDialog::OnPlaceChanged)
    .onControl(kxm::BN_CLICKED, KxAxisPointsDialog::kNext, &KxAxisPointsDialog::OnNext)
    .onControl(kxm::BN_CLICKED, KxAxisPointsDialog::kHeightButton, &KxAxisPointsDialog::OnHeightButton)
    .onControl(kxm::BN_CLICKED, KxAxisPointsDialog::kObjType, &KxAxisPointsDialog::OnObjType)
    .onControl(kxm::BN_CLICKED, KxAxisPointsDialog::kResult, &KxAxisPointsDialog::OnResult)
    .onControl(kxm::CBN_SELENDOK, KxAxisPointsDialog::kMode, &KxAxisPointsDialog::OnModeChanged);

// The project, the wanted kind and the reset object info are set before Create, so whatever runs
// during the creation of the window already finds them.
KxAxisPointsDialog::KxAxisPointsDialog(kxw::Wnd* parent, KxCoorBase* project, KxAxesFacade* axes, KxAxis* axis)
    : KxTaskDialog(kTemplateId, parent), m_pAxes(axes), m_pAxis(axis)
{
    m_pBase = project;
    m_nWanted = kWantPoint;
    KxObjectTypes::ResetObjInfo(&m_info);
    Create(kTemplateId, parent);
}

// The rows are removed in the destructor's body, while all members of the dialog still exist. The
// list is null when its creation failed.
KxAxisPointsDialog::~KxAxisPointsDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

// A report object set in m_pReports takes precedence over the application's own. The result can be
// null, which the callers check.
KxReports* KxAxisPointsDialog::Reports() const
{
    return m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
}

// Dereferences m_pAxis, so every caller must have checked it for null first. Each call makes a new
// object, which means nothing may be kept in it from one call to the next.
KxAxisDetailPoints KxAxisPointsDialog::Computation()
{
    return KxAxisDetailPoints(*m_pAxis, GetProject(), Feedback());
}

int KxAxisPointsDialog::ColumnCount() const
{
    return kxaxispointsdialog::kFixedColumns + m_nAttributes;
}

void KxAxisPointsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // Every field is read and written directly.
    KxTaskDialog::DoDataExchange(dx);
}

// Writes a field without the change handlers taking it for user input. With the flag left on,
// LoadRow's first SetText would run UpdateRow and write the new name together with the old station
// into the row. The previous value is put back rather than 1, so the method can also be used
// during start-up, before the flag is set.
void KxAxisPointsDialog::SetText(int id, const QString& text)
{
    const int initialised = KxDialog::m_nInitialised;
    KxDialog::m_nInitialised = 0;
    SetDlgItemText(id, text);
    KxDialog::m_nInitialised = initialised;
}

// ---- Start-up ----------------------------------------------------------------------------------------------------

bool KxAxisPointsDialog::OnInitDialog()
{
    using namespace kxaxispointsdialog;
    // The members get their start values before their addresses go to LoadINI: the size of the
    // template, and a column factor that grows with the number of attributes.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    const int maxAttributes = KxCoreServices::Get().GetSetting(KxCoreServices::kMaxAtt);
    // The number of attribute columns is what the object types need, held between 0 and the
    // application's maximum; without object types it is that maximum. Three attributes give a
    // factor of 1.0 + 0.2 * 3 = 1.6.
    m_nAttributes = std::clamp(m_pObjectTypes ? m_pObjectTypes->GetMaxAttCount() : maxAttributes, 0, maxAttributes);
    m_dFactor = m_nAttributes > 0 ? 1.0 + 0.2 * m_nAttributes : 1.0;
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(1, kSection);
    // One entry for each horizontal strip of the template, from top to bottom. Controls that
    // differ by a few units in height, such as the height button and the labels beside it, belong
    // to the same strip.
    const std::vector<std::vector<int>> bands{{kList},
                                              {kGroup},
                                              {kNameLabel, kStationLabel, kOffsetLabel, kNueLabel, kHeightButton},
                                              {kName, kStation, kOffset, kHeight},
                                              {kObjType, kObjTypeText, kNext},
                                              {kMode, kResult, IDOK, IDCANCEL}};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const int band = AddResizingBand(i == 0 ? 2 : 0);
        for (const int id : bands[i])
            AddResizingCtrl(band, unsigned(id), id == kList || id == kGroup ? 2 : 0);
    }
    KxTaskDialog::OnInitDialog();
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(kMinWidth), yPixel(kMinHeight));
    SetSize(int(m_nWidth), int(m_nHeight));
    SetWindowText(kxw::Format(kxw::LoadString(kCaptionText), m_pAxis ? m_pAxis->GetName() : QString()));
    SetUpList();
    NotifyChanged(0, nullptr);
    for (const int id : {int(kStation), int(kOffset), int(kHeight)})
        if (auto* edit = GetDlgItemAs<kxw::Edit>(id)) edit->SetLimitText(kFieldLength);
    if (auto* name = GetDlgItemAs<kxw::Edit>(kName)) name->SetLimitText(KxPointArray::GetNameMaxLen());
    // The first station of the alignment is proposed; when there is no station range the field is
    // left as it is.
    double first = 0.0, last = 0.0;
    if (m_pAxis && m_pAxis->GetMinMaxStation(&first, &last, 1))
        SetText(kStation, KxAxisTexts::FormatStation(first, 3, 0));
    // The index in the box is used directly as the list mode by OnModeChanged, so the entries must
    // stay in the order of the mode constants. The second entry is offered only if the alignment
    // has elements counted by GetVtElementCount, so the spatial mode cannot be chosen without
    // them.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kMode)) {
        box->AddString(Part(kModesText, 0));
        if (m_pAxis && m_pAxis->GetVtElementCount() > 0) box->AddString(Part(kModesText, 1));
        box->SetCurSel(0);
    }
    // The mode must be set before SetUpMode reads it, and the columns must exist before NextEntry
    // works on rows. With the list still empty, NextEntry adds the initial line and, as that has
    // no name yet, puts the focus on the name field.
    m_nListMode = Points::kStandard;
    SetUpMode();
    NextEntry();
    m_pTips = std::make_unique<KxToolTipCtrl>();
    if (m_pTips->Create(this)) {
        const QString tip = kxw::LoadString(kNextTip);
        if (kxw::Wnd* next = GetDlgItem(kNext))
            m_pTips->AddWindowTool(next, reinterpret_cast<const char16_t*>(tip.utf16()));
    }
    // The symbol is drawn on the dialog's face in the label's place.
    if (kxw::Wnd* label = GetDlgItem(kObjTypeText)) label->ShowWindow(kxm::SW_HIDE);
    // ShowObjType does nothing until the preview exists, so it has to be called once more here.
    m_pPreview = std::make_unique<KxObjectTypePreview>(*this);
    ShowObjType();
    if (kxw::Wnd* name = GetDlgItem(kName)) GotoDlgCtrl(name);
    // False tells the framework that the focus has already been set, here to the name field; true
    // would let it choose the first control.
    return false;
}

void KxAxisPointsDialog::SetUpList()
{
    auto list = std::make_unique<KxPtListCtrl>();
    // The member is set only after the control was created. A failure leaves m_pList null, and the
    // methods that use the list test for that.
    if (!list->Create(kList, this, nullptr, 1)) return;
    m_pList = std::move(list);
    m_pList->SetColumnWidths(QString());
}

/// Columns, prompts, labels and buttons of the list mode.
void KxAxisPointsDialog::SetUpMode()
{
    using namespace kxaxispointsdialog;
    // Switches what the columns mean but converts no values: texts already in columns 1 to 3 are
    // read as Lambda, Mue and Nue in the spatial mode, and as station, offset and height in the
    // other one.
    const bool spatial = m_nListMode == Points::kSpatial;
    SetText(kStationLabel, Part(kStationLabels, spatial ? 1 : 0));
    SetText(kOffsetLabel, Part(kOffsetLabels, spatial ? 1 : 0));
    if (kxw::Wnd* button = GetDlgItem(kHeightButton)) button->ShowWindow(spatial ? kxm::SW_HIDE : kxm::SW_SHOW);
    if (kxw::Wnd* label = GetDlgItem(kNueLabel)) label->ShowWindow(spatial ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (!m_pList) return;
    const QString base = kxw::LoadString(spatial ? kTitle3DText : kTitleText);
    QString title = base;
    QString prompts = base;
    // With two attributes the title gains "|   1   |   2   " and the prompts gain "|Attribut
    // 1|Attribut 2". Both must end up with ColumnCount() parts.
    for (int i = 1; i <= m_nAttributes; ++i) {
        title += kxw::Format(QStringLiteral("|   %d   "), i);
        prompts += kxw::Format(kxw::LoadString(kPromptText), i);
    }
    m_pList->SetTitle(title, m_dFactor);
    // The height column takes the texts the field makes ("1000.000+0.500" is longer than the field), so it is not
    // cut; in the 3D mode it holds the number Nue.
    std::vector<int> limits{KxPointArray::GetNameMaxLen(), kFieldLength, kFieldLength, spatial ? kFieldLength : 0};
    // EnableEdit gets only a pointer and no length, so there has to be an entry for each column.
    // Code and attributes are filled with 0, the value that also leaves the height uncut.
    limits.resize(std::size_t(ColumnCount()), 0);
    m_pList->EnableEdit(prompts, limits.data(), 2, 1, 1);
    m_pList->AllowFileImEx(spatial ? QStringLiteral("AxisDetailPoints3D") : QStringLiteral("AxisDetailPoints2D"), u'|',
                           kImportExport);
    m_pList->ShowPtTooltips(base, 4);
    UpdateButtons();
}

// ---- Rows --------------------------------------------------------------------------------------------------------

int KxAxisPointsDialog::CurrentRow() const
{
    // Without a valid selection the last row counts as the current one: with three rows and none
    // selected the result is 2. Only a missing or empty list gives -1.
    if (!m_pList || m_pList->GetItemCount() == 0) return -1;
    const int row = m_pList->GetCurSel();
    return row >= 0 && row < m_pList->GetItemCount() ? row : m_pList->GetItemCount() - 1;
}

QStringList KxAxisPointsDialog::RowColumns(int row) const
{
    QStringList columns;
    for (int column = 0; m_pList && column < ColumnCount(); ++column)
        columns << m_pList->GetItemText(row, column);
    return columns;
}

std::vector<KxAxisDetailPoints::Row> KxAxisPointsDialog::Rows() const
{
    // Keeps one entry for each list row, unnamed ones included, so an index here is also the row
    // number in the list; Draw relies on this to find the current row. The name is the only fixed
    // column left untrimmed.
    std::vector<KxAxisDetailPoints::Row> rows;
    for (int i = 0; m_pList && i < m_pList->GetItemCount(); ++i) {
        const QStringList c = RowColumns(i);
        KxAxisDetailPoints::Row row;
        row.name = c.value(0);
        row.station = c.value(1).trimmed();
        row.offset = c.value(2).trimmed();
        row.height = c.value(3).trimmed();
        row.code = c.value(kxaxispointsdialog::kCodeColumn).trimmed();
        row.attributes = c.mid(kxaxispointsdialog::kFixedColumns);
        rows.push_back(row);
    }
    return rows;
}

std::vector<tag_OBJINFO> KxAxisPointsDialog::RowInfos() const
{
    // Runs parallel to Rows: entry i describes row i, and Report and Store get both vectors
    // together. The text is put together again from the code column onwards, so code 12 with
    // attributes a and b becomes "12|a|b|". A row without a code keeps the reset info.
    std::vector<tag_OBJINFO> infos;
    for (int i = 0; m_pList && i < m_pList->GetItemCount(); ++i) {
        tag_OBJINFO info;
        KxObjectTypes::ResetObjInfo(&info);
        const QStringList c = RowColumns(i);
        if (m_pObjectTypes && !c.value(kxaxispointsdialog::kCodeColumn).trimmed().isEmpty())
            m_pObjectTypes->ObjInfoFromString(c.mid(kxaxispointsdialog::kCodeColumn).join(u'|') + u'|', &info, 0, 0);
        infos.push_back(info);
    }
    return infos;
}

/// The row's text from the fields: name, station, offset, height text, code and attributes.
QString KxAxisPointsDialog::RowText()
{
    QString height = GetDlgItemText(kHeight);
    // In the standard mode the list holds the text made by RowHeight, which can differ from the
    // field. RowHeight may also change the field's own text; that is written back through SetText,
    // because an ordinary change would call UpdateRow and so this method again.
    if (m_nListMode == KxAxisDetailPoints::kStandard && m_pAxis) {
        QString field = height;
        height = Computation().RowHeight(m_nHeightMode, m_dReference, field,
                                         KxAxisTexts::ReadStation(GetDlgItemText(kStation).trimmed()),
                                         GetDouble(GetDlgItemText(kOffset)));
        if (field != GetDlgItemText(kHeight)) SetText(kHeight, field);
    }
    QStringList columns{GetDlgItemText(kName), GetDlgItemText(kStation).trimmed(), GetDlgItemText(kOffset).trimmed(),
                        height.trimmed(), KxObjectTypes::CodeFromObjInfo(m_info)};
    const QString info = KxObjectTypes::ObjInfoToString(m_info);
    // The part before the first bar is skipped because the code already has its own column. The
    // loop then fills exactly m_nAttributes columns: surplus attributes are dropped and missing
    // ones become empty, so the row always has ColumnCount() parts.
    const qsizetype bar = info.indexOf(u'|');
    std::vector<QString> attributes;
    if (bar >= 0) KxObjectType::AttributesToStrings(info.mid(bar + 1), attributes);
    for (int i = 0; i < m_nAttributes; ++i)
        columns << (std::size_t(i) < attributes.size() ? attributes[std::size_t(i)] : QString());
    return columns.join(QChar(m_pList ? m_pList->GetSeparator() : u'|'));
}

void KxAxisPointsDialog::UpdateRow()
{
    if (!m_pList) return;
    // An empty list first gets a line, because CurrentRow would otherwise return -1. The flag is
    // off during the replacement so that OnListChanged does not answer the dialog's own edit by
    // loading the row back into the fields.
    if (m_pList->GetItemCount() == 0) m_pList->AddEmptyInitLine();
    const int initialised = KxDialog::m_nInitialised;
    KxDialog::m_nInitialised = 0;
    m_pList->EditReplace(CurrentRow(), RowText());
    KxDialog::m_nInitialised = initialised;
    UpdateButtons();
}

void KxAxisPointsDialog::OnNameChanged()
{
    if (KxDialog::m_nInitialised) UpdateRow();
}

void KxAxisPointsDialog::OnPlaceChanged()
{
    if (!KxDialog::m_nInitialised) return;
    UpdateRow();
    NotifyChanged(0, nullptr);
}

/// The fields from the row, when it has a name; the object type stays the current one.
void KxAxisPointsDialog::LoadRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    const QStringList c = RowColumns(row);
    // A row without a name leaves the fields alone. After NextEntry has added a blank row, the
    // proposed name and the values taken over therefore survive when that row is selected.
    if (c.value(0).trimmed().isEmpty()) return;
    SetText(kName, c.value(0));
    SetText(kStation, c.value(1).trimmed());
    SetText(kOffset, c.value(2).trimmed());
    // FieldHeight turns the list's text back into what the field shows, and gets the height mode
    // and the reference by address so that it can set them to match the row. The next RowText then
    // works with these values.
    if (m_nListMode == KxAxisDetailPoints::kStandard && m_pAxis)
        SetText(kHeight, Computation().FieldHeight(c.value(3), KxAxisTexts::ReadStation(c.value(1).trimmed()),
                                                   GetDouble(c.value(2)), &m_nHeightMode, &m_dReference));
    else
        SetText(kHeight, c.value(3).trimmed());
    if (m_info.pObjType) {
        const QStringList columns = c.mid(kxaxispointsdialog::kFixedColumns);
        m_info.attributes = KxObjectType::StringsToAttributes(std::vector<QString>(columns.begin(), columns.end()));
    }
    ShowObjType();
}

// Moves on to the following row, or adds one at the end of the list. A current row without a name
// blocks both: the focus returns to the name field, with a beep from the third row on.
void KxAxisPointsDialog::NextEntry()
{
    using namespace kxaxispointsdialog;
    if (!m_pList) return;
    if (m_pList->GetItemCount() == 0) m_pList->AddEmptyInitLine();
    const int count = m_pList->GetItemCount();
    const int row = CurrentRow();
    if (count > 0 && m_pList->GetItemText(row, 0).trimmed().isEmpty()) {
        if (row >= 2) kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        if (kxw::Wnd* name = GetDlgItem(kName)) GotoDlgCtrl(name);
        return;
    }
    if (row + 1 < count) {
        LoadRow(row + 1);
    } else {
        // A row of n columns needs n - 1 separators: five fixed columns and two attributes give
        // six. The row stays blank although the fields already show the next name, because SetText
        // does not update the list; the first edit or caught point writes it.
        m_pList->InsertItem(row + 1, QString(ColumnCount() - 1, QChar(m_pList->GetSeparator())));
        SetText(kName, Incremented(GetDlgItemText(kName)));
        // A Nue left over from the row before would make CatchCoords refuse clicks for the new
        // point.
        if (m_nListMode == KxAxisDetailPoints::kSpatial) SetText(kHeight, QString());
        ShowObjType();
    }
    m_pList->SetCurSel(row + 1);
    if (kxw::Wnd* name = GetDlgItem(kName)) GotoDlgCtrl(name);
    NotifyChanged(0, nullptr);
    UpdateButtons();
}

void KxAxisPointsDialog::UpdateButtons()
{
    // Listing and storing need at least one named row, so both buttons follow every change of the
    // rows.
    const bool named = KxAxisDetailPoints::NamedCount(Rows()) > 0;
    for (const int id : {int(kResult), int(IDOK)})
        if (kxw::Wnd* button = GetDlgItem(id)) button->EnableWindow(named);
}

void KxAxisPointsDialog::ShowObjType()
{
    if (m_pPreview) m_pPreview->SetPreview(kObjTypeText, m_info, kxaxispointsdialog::kSymbolPreview);
}

// ---- List notifications ------------------------------------------------------------------------------------------

void KxAxisPointsDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (!m_pList || click.row < 0 || click.row >= m_pList->GetItemCount()) return;
    const int count = m_pList->GetItemCount();
    // A click on the blank last row replaces it instead of loading it. With rows 0 to 2 and row 2
    // blank, row 2 is deleted, row 1 is selected, and NextEntry adds a new row 2 with the name
    // counted up. The only row of the list is never removed this way.
    if (click.row == count - 1 && click.row > 0 && m_pList->GetItemText(click.row, 0).trimmed().isEmpty()) {
        m_pList->DeleteItem(click.row);
        m_pList->SetCurSel(click.row - 1);
        NextEntry();
        return;
    }
    LoadRow(click.row);
    const QStringList c = RowColumns(click.row);
    if (!m_pAxis || c.value(1).trimmed().isEmpty() || c.value(2).trimmed().isEmpty()) return;
    double point[2] = {}, direction[4] = {};
    // A negative result means that there is no position for these values, so no place is marked.
    if (m_pAxis->GetPosition(KxAxisTexts::ReadStation(c.value(1).trimmed()), GetDouble(c.value(2)), point, direction,
                             0) < 0)
        return;
    SetHotPlace(point[0], point[1], 1);
    NotifyChanged(0, nullptr);
}

void KxAxisPointsDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    if (!KxDialog::m_nInitialised || !m_pList) return;
    UpdateButtons();
    const int row = CurrentRow();
    if (row < 0) return;
    // The fields are loaded only when they differ from the row. RowText joins with the list's
    // separator, which is turned into a bar first; otherwise equal contents could look different.
    if (RowColumns(row).join(u'|') != RowText().replace(QChar(m_pList->GetSeparator()), u'|')) {
        LoadRow(row);
        NotifyChanged(0, nullptr);
    }
}

void KxAxisPointsDialog::OnItemInserted(kxw::NMHDR* hdr, kxw::LRESULT*)
{
    // Acts only on rows coming from a file in the standard mode. Rows the dialog inserts itself
    // pass through here too and must stay unchanged.
    if (!m_pList || !m_pAxis || !m_pList->IsInFileImport() || m_nListMode != KxAxisDetailPoints::kStandard) return;
    const int row = reinterpret_cast<const kxw::NMLISTVIEW*>(hdr)->iItem;
    if (row < 0 || row >= m_pList->GetItemCount()) return;
    const QString text = m_pList->GetItemText(row, 3).trimmed();
    const QString height =
        Computation().ImportedHeight(text, KxAxisTexts::ReadStation(m_pList->GetItemText(row, 1).trimmed()),
                                     GetDouble(m_pList->GetItemText(row, 2)), &m_nHeightMode);
    // An empty result leaves the imported text as it was read.
    if (!height.isEmpty()) m_pList->SetItemText(row, 3, height);
    UpdateButtons();
}

// ---- Heights, object types, list mode ------------------------------------------------------------------------------

void KxAxisPointsDialog::OnHeightButton()
{
    KxPointElevDialog dialog(GetProject(), m_pAxis, m_nHeightMode, m_dReference, this);
    if (dialog.DoModal() != IDOK) return;
    ApplyHeightChoice(dialog.GetMode(), dialog.GetRefHeight());
}

void KxAxisPointsDialog::ApplyHeightChoice(int mode, double reference)
{
    m_nHeightMode = mode;
    if (mode == KxAxisDetailPoints::kReference) m_dReference = reference;
    // Relies on the order of the mode constants: from kAxis on, the height is taken from the
    // alignment or the surroundings of the point. For kAxis and kSurface it replaces the field;
    // for the later modes the user's own number stays and is only formatted, 0.5 becoming "0.500".
    // If no height is found, the field is not touched.
    if (mode >= KxAxisDetailPoints::kAxis && m_pAxis) {
        const std::optional<double> height = Computation().ReferenceHeight(
            mode, KxAxisTexts::ReadStation(GetDlgItemText(kStation).trimmed()), GetDouble(GetDlgItemText(kOffset)));
        if (height && (mode == KxAxisDetailPoints::kAxis || mode == KxAxisDetailPoints::kSurface))
            SetText(kHeight, FormatDouble(*height, 3));
        else if (height)
            SetText(kHeight, FormatDouble(GetDouble(GetDlgItemText(kHeight)), 3));
    }
    // SetText does not trigger the change handlers, so the row has to be written explicitly.
    UpdateRow();
}

void KxAxisPointsDialog::OnObjType()
{
    KxProject* project = GetProject();
    if (!project) return;
    // The query works on a copy, so a refused or cancelled choice leaves the current object type
    // as it was.
    tag_OBJINFO info = m_info;
    if (!project->QueryPointType(GetDlgItemText(kName).trimmed(), info, Feedback())) return;
    m_info = info;
    ShowObjType();
    UpdateRow();
}

void KxAxisPointsDialog::OnModeChanged()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kMode);
    const int mode = box ? box->GetCurSel() : 0;
    // The box gives a negative index when nothing is selected; choosing the current mode again
    // does nothing either.
    if (mode < 0 || mode == m_nListMode) return;
    // SetUpMode passes m_dFactor to SetTitle, so the list's present factor must be fetched first
    // or the columns would fall back to the older one.
    if (m_pList) m_dFactor = m_pList->GetFactor();
    m_nListMode = mode;
    SetUpMode();
    NotifyChanged(0, nullptr);
}

// ---- Clicks --------------------------------------------------------------------------------------------------------

int KxAxisPointsDialog::CatchPoint(std::int64_t index)
{
    const KxProject* project = GetProject();
    if (!project || index < 0 || index >= project->GetPointCount()) return 0;
    const KxPoint3D p = project->GetPoint3D(index);
    // Only the plan position counts. The height is passed as 0.0, and CatchCoords ignores it.
    return CatchCoords(p.x, p.y, 0.0, kxaxispointsdialog::kLeftPress);
}

int KxAxisPointsDialog::CatchCoords(double x, double y, double, unsigned flags)
{
    if (flags != kxaxispointsdialog::kLeftPress || !m_pAxis || !m_pList) return 0;
    // A click gives a plan position, which is not where a point moved by Nue lies: clicks wait for Nue 0.
    if (m_nListMode == KxAxisDetailPoints::kSpatial &&
        std::fabs(GetDouble(GetDlgItemText(kHeight))) > KxAxisDetailPoints::kClickNue)
        return 0;
    double first = 0.0, second = 0.0;
    // The two values are station and offset, or Lambda and Mue, depending on the mode. Both fields
    // are set silently and the row is written once afterwards, so it never holds a new station
    // with an old offset. The result 1 tells the caller that the click was used.
    if (!Computation().Click(x, y, m_nListMode, &first, &second)) return 0;
    SetText(kStation, FormatDouble(first, 3));
    SetText(kOffset, FormatDouble(second, 3));
    UpdateRow();
    NotifyChanged(0, nullptr);
    return 1;
}

// ---- Listing, storing, closing --------------------------------------------------------------------------------------

int KxAxisPointsDialog::ListResult()
{
    KxReports* reports = Reports();
    if (!reports || !m_pAxis || !m_pList || m_pList->GetItemCount() == 0) return 0;
    return Computation().Report(*reports, Rows(), RowInfos(), m_nListMode);
}

void KxAxisPointsDialog::OnResult()
{
    if (!ListResult()) return;
    if (KxReports* reports = Reports()) reports->ShowListReport();
}

void KxAxisPointsDialog::OnOK()
{
    KxProject* project = GetProject();
    if (!project || !m_pAxis || !m_pList || m_pList->GetItemCount() == 0) return;
    // The listing is made from the rows before they are stored, and the temporary lists are closed
    // with 1 here but with 0 in OnCancel.
    ListResult();
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(1);
    const KxAxisDetailPoints::Stored stored = Computation().Store(*project, Rows(), RowInfos(), m_nListMode);
    m_nStored = stored.added;
    project->RefreshView(6);
    // The size and the column factor are read from the window and the list, so this must come
    // before the task ends and the dialog closes.
    SaveSettings();
    EndTask();
    KxTaskDialog::OnOK();
}

void KxAxisPointsDialog::SaveSettings()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) m_dFactor = m_pList->GetFactor();
    SaveINI(1);
}

void KxAxisPointsDialog::OnCancel()
{
    const int rows = m_pList ? m_pList->GetItemCount() : 0;
    // Counts all rows, unnamed ones too. Up to the limit the dialog closes without a question;
    // above it, any answer other than 1 keeps it open with its rows.
    if (rows > KxAxisDetailPoints::kCancelLimit &&
        Feedback().Ask(KxAxisDetailPoints::Module(), kTemplateId, 1085, 11, KxAxisDetailPoints::kCancelText,
                       KxAxisDetailPoints::kCancelLimit) != 1)
        return;
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(0);
    SaveSettings();
    KxTaskDialog::OnCancel();
}

// ---- Preview --------------------------------------------------------------------------------------------------------

void KxAxisPointsDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double size)
{
    if (!dc || !m_pList || !m_pAxis) return;
    // The device context belongs to the caller, so its pen and font are remembered and put back at
    // the end. Rows that cannot be drawn are skipped with continue, since a return inside the loop
    // would leave the context changed.
    const QPen previous = dc->GetPen();
    QPen dotted(kxw::ColorFromRef(colour), 1);
    dotted.setStyle(Qt::DotLine);
    dc->SelectPen(dotted);
    KxWinApp* app = KxWinApp::Current();
    const int resolution = app ? app->GetScreenResolution(2) : 96;
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    // Eight points in pixels: at 96 dpi 8 * 96 / 72 = 10.67, rounded to 11. A size of 0.5 then
    // gives int(5.5 + 0.5) = 6. The lower limit of 1 is needed because Qt does not accept a pixel
    // size of 0.
    const int h = int(std::lround(8.0 * resolution / 72.0));
    font.setPixelSize(std::max(1, int(h * size + 0.5)));
    const QFont previousFont = dc->SelectFont(font);
    std::uint32_t active = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) active = layers->GetActiveColor(colour);
    const KxAxisDetailPoints computation = Computation();
    const std::vector<KxAxisDetailPoints::Row> rows = Rows();
    const int current = CurrentRow();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].IsPoint()) continue;
        const std::optional<KxAxisDetailPoints::Position> p = computation.Locate(rows[i], m_nListMode);
        if (!p) continue;
        // The line runs from the point on the axis to the offset point; in the spatial mode a
        // second piece leads on to the final position, which is also where the name is written.
        dc->MoveTo(GetDrawPoint(p->axisX, p->axisY, pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(p->offsetX, p->offsetY, pixelX, orgX, pixelY, orgY));
        if (m_nListMode == KxAxisDetailPoints::kSpatial)
            dc->LineTo(GetDrawPoint(p->x, p->y, pixelX, orgX, pixelY, orgY));
        const QColor previousColour = dc->SetTextColor(kxw::ColorFromRef(int(i) == current ? active : colour));
        const QPoint at = GetDrawPoint(p->x, p->y, pixelX, orgX, pixelY, orgY) + QPoint(4, 4);
        dc->ExtTextOut(at.x(), at.y(), 0, QRect(), rows[i].name.trimmed());
        dc->SetTextColor(previousColour);
    }
    dc->SelectFont(previousFont);
    dc->SelectPen(previous);
}
