#include "geoid/ui/KxGeoidDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "files/KxFileName.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "geoid/KxGeoid.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "refsys/KxRefSystem.h"
#include "refsys/ui/KxSelRefDialog.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace kxgeoiddialog
{
const QString kModule = QStringLiteral("GeoidDlg");
/// The display item of the project views that shows the geoid while an editor is open.
constexpr unsigned kGeoidItem = 19;
/// Digits of the degree texts after the degree sign.
constexpr int kAngleDigits = 9;
/// Characters of the undulation field and of the increment of names.
constexpr int kUndulationChars = 10;
constexpr int kNameIncrement = 16;
constexpr unsigned kQuestionPicture = 1100;
constexpr unsigned kBeepWarning = 0x30;
/// The standard reference system the edit dialog falls back to (ETRS89).
constexpr int kDefaultSystem = 2;
} // namespace kxgeoiddialog

KXW_REGISTER_RESOURCES(KxGeoidDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    using D = KxGeoidDialog;
    r.AddString(module, int(D::kTitles), QStringLiteral("Punktname    |Länge     |Breite   |Geoidhöhe    "));
    r.AddString(module, int(D::kSaveQuestion),
                QStringLiteral("Geoidpunkte wurden eingegeben oder geändert. Möchten Sie sie speichern?|&Ja|&Nein|"
                               "&Abbrechen"));
    r.AddString(module, int(D::kLoadTitle), QStringLiteral("Geoid laden"));
    r.AddString(module, int(D::kSaveTitle), QStringLiteral("Geoid speichern"));
    r.AddString(module, int(D::kFilter), QStringLiteral("Standard (*.DAT;*.1)|*.DAT;*.1||"));
    r.AddString(module, int(D::kUpdateTip), QStringLiteral("Geoid aktualisieren"));
    r.AddString(module, int(D::kNextTip), QStringLiteral("Nächster Eintrag"));
    r.AddString(module, int(D::kRedirectNote),
                QStringLiteral("Die Daten des Geoids wurden im Dialog verändert. Die veränderten Geoiddaten werden "
                               "daher in einer Datei gespeichert und die Definition des Geoids wird automatisch auf "
                               "diese Datei umgeleitet."));
}

void KxGeoidDialog::AddCommonControls(kxw::Dlg& d)
{
    d.font(u"Microsoft Sans Serif", 8).size(300, 236);
    d.label(kSystemName, QString()).at(7, 5, 140, 8);
    d.label(kEllipsoidName, QString()).at(150, 5, 143, 8);
    d.placeholder(kList, kxw::Kind::ListView).at(7, 16, 286, 110);
    d.button(kUpdate, u"Geoid aktualisieren").at(7, 130, 90, 14);
    d.group(kGroup, u"Punkt").at(7, 148, 286, 44);
    d.label(-1, u"Name:").at(13, 160, 50, 8);
    d.edit(kName).at(13, 171, 60, 12);
    d.label(-1, u"Länge:").at(78, 160, 60, 8);
    d.edit(kLongitude).at(78, 171, 70, 12);
    d.label(-1, u"Breite:").at(153, 160, 60, 8);
    d.edit(kLatitude).at(153, 171, 70, 12);
    d.label(-1, u"Geoidhöhe:").at(228, 160, 40, 8);
    d.edit(kUndulation).at(228, 171, 40, 12);
    d.button(kNext, u">>").at(272, 171, 16, 12);
    d.end();
}

KXW_MAP(KxGeoidDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxGeoidDialog::kNext, &KxGeoidDialog::OnNextEntry)
    .onControl(kxm::BN_CLICKED, KxGeoidDialog::kUpdate, &KxGeoidDialog::OnUpdateGeoid)
    .onControl(kxm::EN_CHANGE, KxGeoidDialog::kName, &KxGeoidDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxGeoidDialog::kLongitude, &KxGeoidDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxGeoidDialog::kLatitude, &KxGeoidDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxGeoidDialog::kUndulation, &KxGeoidDialog::OnFieldChanged)
    .on(kxm::ListClick, &KxGeoidDialog::OnListClick)
    .on(kxm::ListChanged, &KxGeoidDialog::OnListChanged);

KxGeoidDialog::KxGeoidDialog(unsigned templateId, const QString& section, kxw::Wnd* parent, KxCoorBase* base,
                             KxFeedback* feedback)
    : KxTaskDialog(templateId, parent), m_section(section)
{
    SetFeedback(feedback);
    m_pBase = base;
    m_nWanted = kWantPoint;
    KxProject* project = GetProject();
    if (KxDatum* datum = project ? project->GetDatum() : nullptr)
        m_session = std::make_unique<KxGeoidEditSession>(*datum, &Feedback());
}

KxGeoidDialog::~KxGeoidDialog()
{
    if (m_showSet && GetProject()) GetProject()->SetShowOfItem(kxgeoiddialog::kGeoidItem, m_previousShow);
}

std::int64_t KxGeoidDialog::Ask(unsigned picture, unsigned flags, const QString& text)
{
    return QueryBox(kxgeoiddialog::kModule, GetHelpID(), picture, flags, text);
}

bool KxGeoidDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("LONG"), &m_longitude);
    LoadINI(QStringLiteral("LATI"), &m_latitude);
    LoadINI(1, m_section);
    KxTaskDialog::OnInitDialog();
    if (!m_session) return true;
    m_longitudeEdit.ShowCombo();
    m_latitudeEdit.ShowCombo();
    SetField(kName, QStringLiteral("1"));
    SetField(kUndulation, QStringLiteral("1.2"));
    FitStartPosition();
    SetField(kLongitude, FormatLongitude(m_longitude));
    SetField(kLatitude, FormatLatitude(m_latitude));
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kList, this, nullptr)) {
        m_list.reset();
        return true;
    }
    m_list->SetTitle(kxw::StringTable::Load(kTitles), 1.0);
    const int lengths[4] = {KxPointArray::GetNameMaxLen(), 16, 16, kxgeoiddialog::kUndulationChars};
    m_list->EnableEdit(kTitles, lengths, 2, 1, 1);
    if (auto* name = dynamic_cast<kxw::Edit*>(GetDlgItem(kName))) name->SetLimitText(KxPointArray::GetNameMaxLen());
    if (auto* undulation = dynamic_cast<kxw::Edit*>(GetDlgItem(kUndulation)))
        undulation->SetLimitText(kxgeoiddialog::kUndulationChars);
    ShowSystemNames();
    if (KxProject* project = GetProject()) {
        m_previousShow = project->GetShowOfItem(kxgeoiddialog::kGeoidItem);
        project->SetShowOfItem(kxgeoiddialog::kGeoidItem, 1);
        m_showSet = true;
    }
    return true;
}

void KxGeoidDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Control(dx, kLongitude, m_longitudeEdit);
    kxw::DDX_Control(dx, kLatitude, m_latitudeEdit);
}

void KxGeoidDialog::FitStartPosition()
{
    KxProject* project = GetProject();
    KxPointArray* points = project ? project->GetPointArray() : nullptr;
    KxRect extent;
    if (!points || !points->GetMinMaxBox(&extent, 1)) return;
    const KxPoint plan = Session().Edited().GeoToPlan(m_longitude, m_latitude);
    if (plan.Valid() && extent.PtInRect(plan.x, plan.y)) return;
    const KxPoint centre = extent.Center();
    const KxPoint geo = Session().Edited().PlanToGeo(centre.x, centre.y);
    if (!geo.Valid()) return;
    m_longitude = geo.x;
    m_latitude = geo.y;
}

QString KxGeoidDialog::FormatLongitude(double longitude) const
{
    return KxHexEdit::FormatAngle(KxDatum::ModifyWestTurn(longitude), kxgeoiddialog::kAngleDigits, 0, 0);
}

QString KxGeoidDialog::FormatLatitude(double latitude) const
{
    return KxHexEdit::FormatAngle(latitude, kxgeoiddialog::kAngleDigits, 0, 0);
}

void KxGeoidDialog::SetField(int id, const QString& text)
{
    kxw::Wnd* field = GetDlgItem(id);
    if (!field) return;
    const bool filling = m_filling;
    m_filling = true;
    field->SetWindowText(text);
    m_filling = filling;
}

void KxGeoidDialog::SetRefSystem(KxRefSystem* system)
{
    m_refSystem = system;
    if (IsWindow()) ShowSystemNames();
}

void KxGeoidDialog::ShowSystemNames()
{
    if (kxw::Wnd* label = GetDlgItem(kSystemName))
        label->SetWindowText(m_refSystem ? m_refSystem->GetName() : QString());
    if (kxw::Wnd* label = GetDlgItem(kEllipsoidName))
        label->SetWindowText(m_refSystem ? m_refSystem->GetEllipsoidName() : QString());
}

QString KxGeoidDialog::FieldsText()
{
    QStringList parts;
    for (int id : {int(kName), int(kLongitude), int(kLatitude), int(kUndulation)}) {
        kxw::Wnd* field = GetDlgItem(id);
        QString text = field ? field->GetWindowText().trimmed() : QString();
        // A cleared angle control keeps its separators ("° "); that is no angle, and the row is incomplete.
        if (id == kLongitude || id == kLatitude) KxHexEdit::CompressText(text);
        parts << text;
    }
    return parts.join(u'|');
}

QString KxGeoidDialog::RowText(int row) const
{
    QStringList parts;
    for (int column = 0; column < 4; ++column)
        parts << m_list->GetItemText(row, column).trimmed();
    return parts.join(u'|');
}

bool KxGeoidDialog::IsRowComplete(int row) const
{
    if (!m_list || row < 0 || row >= m_list->GetItemCount()) return false;
    for (int column : {int(kColLongitude), int(kColLatitude), int(kColUndulation)})
        if (m_list->GetItemText(row, column).trimmed().isEmpty()) return false;
    return true;
}

void KxGeoidDialog::EnsureEmptyLastLine()
{
    if (m_list && m_list->GetItemCount() == 0) m_list->AddEmptyInitLine();
}

void KxGeoidDialog::LoadRow(int row)
{
    if (!m_list || row < 0 || row >= m_list->GetItemCount()) return;
    const bool filling = m_filling;
    m_filling = true;
    SetField(kName, m_list->GetItemText(row, kColName).trimmed());
    const QString longitude = m_list->GetItemText(row, kColLongitude).trimmed();
    const QString latitude = m_list->GetItemText(row, kColLatitude).trimmed();
    SetField(kLongitude, longitude.isEmpty() ? QString() : longitude);
    SetField(kLatitude, latitude.isEmpty() ? QString() : latitude);
    SetField(kUndulation, m_list->GetItemText(row, kColUndulation).trimmed());
    m_filling = filling;
}

void KxGeoidDialog::OnNextEntry()
{
    if (!m_list) return;
    if (m_list->GetItemCount() == 0) {
        // An empty list gets its first line, which takes the fields.
        EnsureEmptyLastLine();
        m_list->SetCurSel(0);
        OnFieldChanged();
        if (kxw::Wnd* field = GetDlgItem(kName)) field->SetFocus();
        return;
    }
    int row = std::max(0, m_list->GetCurSel());
    if (!IsRowComplete(row)) {
        if (row > 1) kxw::Beep::Current().MessageBeep(kxgeoiddialog::kBeepWarning);
        if (kxw::Wnd* field = GetDlgItem(kUndulation)) field->SetFocus();
        return;
    }
    if (!m_refSystem && !SelectRefSystem()) return;
    if (row + 1 < m_list->GetItemCount()) {
        ++row;
        LoadRow(row);
    } else {
        QString name = m_list->GetItemText(row, kColName).trimmed();
        IncrementName(name);
        name = name.left(kxgeoiddialog::kNameIncrement);
        const QString text = name + u'|' + m_list->GetItemText(row, kColLongitude).trimmed() + u'|' +
                             m_list->GetItemText(row, kColLatitude).trimmed() + u'|' +
                             m_list->GetItemText(row, kColUndulation).trimmed();
        const bool filling = m_filling;
        m_filling = true;
        ++row;
        m_list->InsertItem(row, text);
        m_filling = filling;
        SetField(kName, name);
        m_modified = true;
    }
    const bool filling = m_filling;
    m_filling = true;
    m_list->SetCurSel(row);
    m_filling = filling;
    if (kxw::Wnd* field = GetDlgItem(kName)) field->SetFocus();
}

void KxGeoidDialog::OnFieldChanged()
{
    if (m_filling || !m_list) return;
    EnsureEmptyLastLine();
    const int row = std::max(0, m_list->GetCurSel());
    const QString fields = FieldsText();
    const QString before = RowText(row);
    if (fields == before) return;
    const bool filling = m_filling;
    m_filling = true;
    const QStringList parts = fields.split(u'|');
    for (int column = 0; column < 4; ++column)
        m_list->SetItemText(row, column, parts.value(column));
    m_filling = filling;
    // Filling the empty first line is no change of the points.
    if (before != QStringLiteral("|||")) m_modified = true;
}

void KxGeoidDialog::OnListEditEnd(int row)
{
    if (!m_list || row < 0 || row >= m_list->GetItemCount()) return;
    const bool last = row == m_list->GetItemCount() - 1;
    if (!last || row == 0 || IsRowComplete(row)) {
        LoadRow(row);
        const KxGeoidEditSession::Entry entry = EntryOf(row);
        const KxPoint plan = Session().Edited().GeoToPlan(entry.longitude, entry.latitude);
        if (plan.Valid()) SetHotPlace(plan.x, plan.y, 1);
        m_modified = true;
        return;
    }
    m_list->DeleteItem(row);
    m_list->SetCurSel(row - 1);
    OnNextEntry();
}

void KxGeoidDialog::OnListItemChanged()
{
    if (m_filling || !m_list) return;
    const int row = m_list->GetCurSel();
    if (row >= 0 && FieldsText() != RowText(row)) LoadRow(row);
}

kxw::LRESULT KxGeoidDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    if (kxw::ListClick::decode(wParam).kind == kxw::ListClick::FocusMove) OnListItemChanged();
    return 0;
}

kxw::LRESULT KxGeoidDialog::OnListChanged(kxw::WPARAM wParam, kxw::LPARAM)
{
    if (!m_filling && m_list && kxw::ListChange::decode(wParam).code == kxw::ListChange::Changed)
        OnListEditEnd(m_list->GetCurSel());
    return 0;
}

KxGeoidEditSession::Entry KxGeoidDialog::EntryOf(int row) const
{
    KxGeoidEditSession::Entry entry;
    entry.name = m_list->GetItemText(row, kColName).trimmed();
    entry.longitude = KxDatum::ModifyWestTurn(KxHexEdit::ReadAngle(m_list->GetItemText(row, kColLongitude)));
    entry.latitude = KxHexEdit::ReadAngle(m_list->GetItemText(row, kColLatitude));
    entry.undulation = GetDouble(m_list->GetItemText(row, kColUndulation));
    return entry;
}

std::vector<KxGeoidEditSession::Entry> KxGeoidDialog::CompleteEntries() const
{
    std::vector<KxGeoidEditSession::Entry> entries;
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row)
        if (IsRowComplete(row)) entries.push_back(EntryOf(row));
    return entries;
}

void KxGeoidDialog::ShowEntries(const std::vector<KxGeoidEditSession::Entry>& entries)
{
    if (!m_list) return;
    const bool filling = m_filling;
    m_filling = true;
    m_list->DeleteAllItems();
    for (const KxGeoidEditSession::Entry& entry : entries)
        m_list->InsertItem(m_list->GetItemCount(), entry.name + u'|' + FormatLongitude(entry.longitude) + u'|' +
                                                       FormatLatitude(entry.latitude) + u'|' +
                                                       QString::number(entry.undulation, 'f', 3));
    m_filling = filling;
}

bool KxGeoidDialog::ApplyPoints()
{
    if (!m_refSystem) {
        kxw::Beep::Current().MessageBeep(kxgeoiddialog::kBeepWarning);
        return false;
    }
    return Session().ApplyEntries(m_refSystem, CompleteEntries());
}

void KxGeoidDialog::OnUpdateGeoid()
{
    if (!ApplyPoints()) return;
    m_rcMinMax = Session().DrawExtent(CompleteEntries());
    NotifyChanged(1, nullptr);
}

bool KxGeoidDialog::LoadPointFile()
{
    std::vector<KxGeoidEditSession::Entry> entries;
    KxRefSystem* system = nullptr;
    if (!KxGeoidEditSession::ReadPointFile(m_fileName, entries, &system, &Session().Edited().GetRefSystems(),
                                           Feedback()))
        return false;
    ShowEntries(entries);
    if (system) SetRefSystem(system);
    OnNextEntry();
    return true;
}

bool KxGeoidDialog::QuerySave()
{
    if (!m_modified || !m_refSystem || !m_list || m_list->GetItemCount() <= 2) return true;
    const std::int64_t answer = Ask(kxgeoiddialog::kQuestionPicture, 0, kxw::StringTable::Load(kSaveQuestion));
    if (answer == -2) return true;
    if (answer == 1) return SavePointFile() == 1;
    return false;
}

int KxGeoidDialog::SavePointFile()
{
    const QString start = Session().Edited().GetFileName().isEmpty() ? m_fileName : Session().Edited().GetFileName();
    KxFileDialog dialog(0, QString(), start, KxFileDialog::kOverwritePrompt, kxw::StringTable::Load(kFilter), this);
    dialog.m_pTitle = kxw::StringTable::Load(kSaveTitle);
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty()) return 0;
    m_fileName = dialog.GetPathName();
    OnUpdateGeoid();
    const int saved = Session().Save(m_fileName, m_refSystem);
    if (saved) m_modified = false;
    return saved;
}

KxRefSystem* KxGeoidDialog::SelectRefSystem()
{
    KxRefSystem* preset = m_refSystem;
    if (!preset) preset = Session().Edited().GetRefSystem();
    std::optional<QPoint> position;
    if (m_list) position = m_list->GetWindowRect().topLeft() + QPoint(3, 2);
    KxSelRefDialog dialog(Session().Edited().GetRefSystems(), preset, position, this);
    if (dialog.DoModal() != IDOK || !dialog.GetSelectedSystem()) return nullptr;
    SetRefSystem(dialog.GetSelectedSystem());
    return m_refSystem;
}

int KxGeoidDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    KxPointArray* points = project ? project->GetPointArray() : nullptr;
    if (index < 0 || !points || index >= points->GetCount() || m_filling || !m_list) return 0;
    double x = 0, y = 0, z = 0;
    points->GetPoint(index, &x, &y, &z);
    return CatchCoords(x, y, 0.0, 1);
}

int KxGeoidDialog::CatchCoords(double x, double y, double, unsigned flags)
{
    if (flags != 1 || m_filling || !m_list) return 0;
    if (!m_refSystem && !SelectRefSystem()) return 0;
    const KxPoint geo = Session().Edited().PlanToGeo(x, y);
    if (!geo.Valid()) return 0;
    SetField(kLongitude, FormatLongitude(geo.x));
    SetField(kLatitude, FormatLatitude(geo.y));
    OnFieldChanged();
    NotifyChanged(0, nullptr);
    return 1;
}

void KxGeoidDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                         double size)
{
    if (!dc || !m_list || m_filling || m_list->GetItemCount() == 0) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, int(8.0 * dpi / 72.0 * size + 0.5)));
    font.setWeight(QFont::Normal);
    const QFont oldFont = dc->SelectFont(font);
    const auto toColour = [](std::uint32_t c) {
        return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    };
    const QColor normal = toColour(colour);
    // The selected point in the layers' active colour, told apart from the points' colour where the two agree.
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QColor active = layers ? toColour(layers->GetActiveColor(colour)) : normal;
    const int selected = m_list->GetCurSel();
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (!IsRowComplete(row)) continue;
        const KxGeoidEditSession::Entry entry = EntryOf(row);
        const KxPoint plan = Session().Edited().GeoToPlan(entry.longitude, entry.latitude);
        if (!plan.Valid()) continue;
        const QPoint at = GetDrawPoint(plan.x, plan.y, pixelX, orgX, pixelY, orgY);
        const QColor& c = row == selected ? active : normal;
        const QPen oldPen = dc->SelectPen(QPen(c));
        const QBrush oldBrush = dc->SelectBrush(QBrush(c));
        dc->SetTextColor(c);
        dc->Ellipse(QRect(QPoint(at.x() - 2, at.y() - 2), QPoint(at.x() + 3, at.y() + 3)));
        dc->ExtTextOut(at.x() + 4, at.y() + 4, 0, QRect(), entry.name);
        dc->SelectPen(oldPen);
        dc->SelectBrush(oldBrush);
    }
    dc->SelectFont(oldFont);
}
