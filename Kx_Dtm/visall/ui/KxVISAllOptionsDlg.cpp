/*
 * Edits how each object type is represented in VIS-All: symbol, profile, heights, rotation and
 * colour. LoadSettings feeds the mapping with the provider's templates, the defaults file, the
 * used codes and the stored rows, and FillList shows the result. The list then holds the working
 * copy: ShowCurrent copies the selected row into the fields, CommitCurrent writes the fields back
 * to that row, and OnOK passes the rows to the mapping and the settings file. LoadSettings can
 * also be used alone, without the dialog being shown.
 */
#include "visall/ui/KxVISAllOptionsDlg.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "files/KxFolders.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/ui/KxObjectTypePreview.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QWidget>

#include <algorithm>

namespace kxvisalloptionsdlg
{
const QString kSection = QStringLiteral("VISAllOptionDialog");

// The codes of the project's points and polylines.
QSet<QString> UsedCodes(const KxProject& project)
{
    // A set keeps each code once, however many points or lines carry it, and makes the lookup per
    // object type in FillList cheap.
    QSet<QString> codes;
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
        codes.insert(project.GetPointCode(i));
    for (std::int64_t i = 0; i < project.GetLineCount(0); ++i)
        codes.insert(project.GetLineCode(i));
    return codes;
}

// A colour word (0x00BBGGRR) as a colour to paint with.
QColor ColorOfWord(std::uint32_t word)
{
    // The lowest byte is red: 0x000080FF gives red 255, green 128, blue 0. The topmost byte is
    // ignored.
    return QColor(int(word & 0xFFu), int((word >> 8) & 0xFFu), int((word >> 16) & 0xFFu));
}

QString DefaultsPath()
{
    // Without a folder service the result is the bare file name, a relative path.
    KxFolders* folders = KxServices::Get().GetFolders();
    return (folders ? folders->GetDatFolder(1) : QString()) + QStringLiteral("VISAll.dat");
}
} // namespace kxvisalloptionsdlg

KXW_REGISTER_RESOURCES(KxVISAllOptionsDlg)
{
    using namespace kxw::tpl;
    using D = KxVISAllOptionsDlg;
    kxw::Dlg d(D::kTemplateId, u"Optionen zur 3D-Darstellung");
    d.font(u"Microsoft Sans Serif", 8).size(420, 305);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 406, 110);
    d.group(D::kGroup, u"Eigenschaft").at(7, 121, 243, 58);
    d.label(D::kSuiteSymbolLabel, u"S&ymbol").at(14, 135, 54, 8);
    d.edit(D::kSuiteSymbol, QString(), Style(kxw::ws::EsReadOnly)).at(70, 133, 120, 12);
    d.picture(D::kSuiteSymbolField, kxw::ws::SsBlackFrame, Hidden).at(200, 131, 43, 46);
    d.label(D::kSuiteSizeLabel, u"&Größe (mm)").at(14, 149, 54, 8);
    d.edit(D::kSuiteSize, QString(), Style(kxw::ws::EsReadOnly)).at(70, 147, 60, 12);
    d.label(D::kSuiteRotationLabel, u"&Drehung").at(14, 163, 54, 8);
    d.edit(D::kSuiteRotation, QString(), Style(kxw::ws::EsReadOnly)).at(70, 161, 60, 12);
    d.end();
    d.check(D::kOnlyUsed, u"Nur verwendete Objektarten anzeigen", TabStop).at(258, 123, 155, 10);
    d.group(D::kVisAllGroup, u"Eigenschaften VIS-All").at(7, 182, 243, 103);
    d.label(D::kSymbolLabel, u"S&ymbol").at(14, 196, 54, 8);
    d.dropList(D::kSymbol, TabStop).at(70, 194, 170, 80);
    d.label(D::kSymbolHeightLabel, u"&Höhe (m)").at(14, 210, 54, 8);
    d.edit(D::kSymbolHeight, QString(), TabStop).at(70, 208, 50, 12);
    d.label(D::kRotationLabel, u"&Drehung (gon)").at(14, 224, 54, 8);
    d.edit(D::kRotation, QString(), TabStop).at(70, 222, 50, 12);
    d.label(D::kProfileLabel, u"Profil").at(14, 238, 54, 8);
    d.dropList(D::kProfile, TabStop).at(70, 236, 170, 80);
    d.label(D::kProfileHeightLabel, u"H&öhe (m)").at(14, 252, 54, 8);
    d.edit(D::kProfileHeight, QString(), TabStop).at(70, 250, 50, 12);
    d.label(D::kColorLabel, u"&Farbe").at(14, 266, 54, 8);
    // The control is hidden and only reserves a rectangle; PaintColorField draws there and
    // OnLButtonDown tests clicks against it.
    d.picture(D::kColorField, kxw::ws::SsBlackFrame, Hidden).at(70, 264, 50, 12);
    d.end();
    d.group(D::kPreviewGroup, u"Vorschaubilder").at(258, 182, 155, 103);
    d.label(D::kSymbolPreviewLabel, u"Symbol:").at(265, 196, 60, 8);
    d.label(D::kProfilePreviewLabel, u"Profil:").at(337, 196, 60, 8);
    d.picture(D::kSymbolPreview, kxw::ws::SsBitmap).at(265, 208, 54, 53);
    d.picture(D::kProfilePreview, kxw::ws::SsBitmap).at(337, 208, 54, 53);
    d.end();
    d.button(D::kDefaults, u"Standard&werte", TabStop).at(170, 263, 70, 14);
    d.label(D::kBottomAnchor, QString()).at(7, 291, 1, 8);
    d.defButton(IDOK, u"OK", Group).at(303, 288, 50, 14).button(IDCANCEL, u"Abbrechen").at(363, 288, 50, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, d);
    // The order of these eight titles fixes the column numbers used throughout the class: 0 code,
    // 1 meaning, 2 symbol, 3 symbol height, 4 rotation, 5 profile, 6 profile height, 7 colour. The
    // tips below follow the same order.
    r.AddString(module, static_cast<int>(D::kListTitles),
                QStringLiteral("Code|Bedeutung    |VIS-All Symbol |SH |SD |VIS-All Profil |PH |Farbe|"));
    r.AddString(module, static_cast<int>(D::kListTips),
                QStringLiteral("Objektart (Code)|Bedeutung (Text)|VIS-All Symbolname|Symbolhöhe (m)|Symboldrehung "
                               "(gon)|VIS-All Profilname|Profilhöhe (m)|Farbe VIS-All|"));
    r.AddString(module, static_cast<int>(D::kGroupCaption), QStringLiteral("Eigenschaft der Objektart %s"));
    r.AddString(module, static_cast<int>(D::kResetQuestion),
                QStringLiteral("Die Einstellungen werden auf die Standardwerte zurückgesetzt.\n\nWollen Sie "
                               "fortfahren? | &Ja | &Nein"));
}

// The fields commit on every change, so there is no separate apply step. Edit fields also send
// EN_CHANGE when the program fills them, which is why CommitCurrent tests m_updating.
KXW_MAP(KxVISAllOptionsDlg, KxDialog)
    .onControl(kxm::BN_CLICKED, KxVISAllOptionsDlg::kOnlyUsed, &KxVISAllOptionsDlg::OnOnlyUsed)
    .onControl(kxm::BN_CLICKED, KxVISAllOptionsDlg::kDefaults, &KxVISAllOptionsDlg::OnDefaults)
    .onControl(kxm::EN_CHANGE, KxVISAllOptionsDlg::kSymbolHeight, &KxVISAllOptionsDlg::CommitCurrent)
    .onControl(kxm::EN_CHANGE, KxVISAllOptionsDlg::kRotation, &KxVISAllOptionsDlg::CommitCurrent)
    .onControl(kxm::EN_CHANGE, KxVISAllOptionsDlg::kProfileHeight, &KxVISAllOptionsDlg::CommitCurrent)
    .onControl(kxm::CBN_SELCHANGE, KxVISAllOptionsDlg::kSymbol, &KxVISAllOptionsDlg::CommitCurrent)
    .onControl(kxm::CBN_SELCHANGE, KxVISAllOptionsDlg::kProfile, &KxVISAllOptionsDlg::CommitCurrent)
    .on(kxm::ListClick, &KxVISAllOptionsDlg::OnListClick)
    .on(kxm::WM_LBUTTONDOWN, &KxVISAllOptionsDlg::OnLButtonDown);

KxVISAllOptionsDlg::KxVISAllOptionsDlg(kxw::Wnd* parent, KxProject& project, KxVisAllProvider& provider,
                                       KxVisAllMapping* mapping)
    : KxDialog(kTemplateId, parent), m_project(project), m_provider(provider),
      m_objectTypes(KxCoreServices::Get().GetObjectTypes()), m_mapping(mapping)
{
    // m_mapping points either to the caller's mapping, which must outlive the dialog, or to the
    // one owned by m_own. The other methods use the pointer without caring which it is.
    if (!m_mapping)
    {
        m_own = std::make_unique<KxVisAllMapping>(m_objectTypes ? KxVisAllMapping::ObjectTypesOf(*m_objectTypes)
                                                                : std::vector<KxVisAllMapping::ObjectType>());
        m_mapping = m_own.get();
    }
}

KxVISAllOptionsDlg::~KxVISAllOptionsDlg() = default;

QMap<QString, QString> KxVISAllOptionsDlg::ReadStored()
{
    // Each key starts at its defaults row, so that a key missing in the file keeps it.
    const auto& types = m_mapping->GetObjectTypes();
    // The vector gets its full size before LoadINI takes the addresses of its elements, because
    // growing it later would move them. An element still empty after reading marks a type without
    // a stored row.
    m_storedValues.assign(types.size(), QString());
    for (std::size_t i = 0; i < types.size(); ++i)
        LoadINI(KxVisAllMapping::KeyOf(types[i].code), &m_storedValues[i]);
    LoadINI(1, kxvisalloptionsdlg::kSection);
    QMap<QString, QString> stored;
    // Types without a stored value are left out of the map instead of being entered as empty rows.
    for (std::size_t i = 0; i < types.size(); ++i)
        if (!m_storedValues[i].isEmpty())
            stored.insert(KxVisAllMapping::KeyOf(types[i].code), m_storedValues[i]);
    return stored;
}

void KxVISAllOptionsDlg::LoadSettings(int show, KxFeedback& feedback)
{
    // The table is built last: BuildMappingTable receives only the stored rows and takes
    // templates, defaults and used codes from what the mapping was given before.
    m_mapping->QueryTemplates(&m_provider);
    m_mapping->SetDefaults(KxVisAllMapping::ReadDefaults(kxvisalloptionsdlg::DefaultsPath(), m_mapping->GetObjectTypes()));
    m_mapping->SetUsedCodes(kxvisalloptionsdlg::UsedCodes(m_project));
    m_mapping->SetOnlyUsed(m_onlyUsed);
    m_mapping->BuildMappingTable(show, 1, ReadStored(), feedback);
}

void KxVISAllOptionsDlg::LoadSize()
{
    // The present size is the starting value, so a key missing in the file keeps it. OnOK
    // refreshes width and height before saving them.
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    m_factor = 1.0;
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(QStringLiteral("FACTOR"), &m_factor);
    LoadINI(1, QStringLiteral("VISAllOptionDialogSize"));
}

// The list takes the extra height; in every row the field or list beside its label takes the extra width.
void KxVISAllOptionsDlg::AddBands()
{
    // One inner list per row of controls, from top to bottom and from left to right. Mode 2 marks
    // the control that takes the extra width, mode 0 one that keeps its own; the anchor in the
    // last row thus pushes the two buttons to the right.
    const std::vector<std::vector<std::pair<unsigned, int>>> bands = {
        {{kGroup, 2}, {kOnlyUsed, 0}},
        {{kSuiteSymbolLabel, 0}, {kSuiteSymbol, 2}, {kSuiteSymbolField, 0}},
        {{kSuiteSizeLabel, 0}, {kSuiteSize, 2}},
        {{kSuiteRotationLabel, 0}, {kSuiteRotation, 2}},
        {{kVisAllGroup, 2}, {kPreviewGroup, 0}},
        {{kSymbolLabel, 0}, {kSymbol, 2}, {kSymbolPreviewLabel, 0}, {kProfilePreviewLabel, 0}},
        {{kSymbolHeightLabel, 0}, {kSymbolHeight, 2}, {kSymbolPreview, 0}, {kProfilePreview, 0}},
        {{kRotationLabel, 0}, {kRotation, 2}},
        {{kProfileLabel, 0}, {kProfile, 2}},
        {{kProfileHeightLabel, 0}, {kProfileHeight, 2}},
        {{kColorLabel, 0}, {kColorField, 2}, {kDefaults, 0}},
        {{kBottomAnchor, 2}, {IDOK, 0}, {IDCANCEL, 0}},
    };
    m_listBand = AddResizingBand(2);
    AddResizingCtrl(m_listBand, kList, 2);
    for (const auto& controls : bands)
    {
        const int band = AddResizingBand(0);
        for (const auto& [id, mode] : controls)
            AddResizingCtrl(band, id, mode);
    }
}

bool KxVISAllOptionsDlg::OnInitDialog()
{
    // Matches the check box, which starts without a tick, and has to be set before LoadSettings
    // hands the value to the mapping.
    m_onlyUsed = 0;
    LoadSize();
    AddBands();
    LoadSettings(1, KxFeedback::Default());
    KxDialog::OnInitDialog();
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(xPixel(420), yPixel(305));
    // A stored size that is zero or negative is ignored and the template's size remains.
    if (m_width > 0 && m_height > 0)
        SetSize(m_width, m_height);
    SubclassDlgItem(kSymbol, &m_symbolBox);
    SubclassDlgItem(kProfile, &m_profileBox);
    // The boxes show only the part before the first '|'. Their entries must stay in the order of
    // the mapping's lists, because CommitCurrent and ShowPreview use a box index directly as an
    // index into those lists.
    for (const QString& entry : m_mapping->GetSymbolList())
        m_symbolBox.AddString(entry.section(u'|', 0, 0));
    for (const QString& entry : m_mapping->GetProfileList())
        m_profileBox.AddString(entry.section(u'|', 0, 0));
    // The preview and the filled boxes must exist before FillList, which ends in ShowCurrent and
    // so already displays the first row.
    m_suiteSymbol = std::make_unique<KxObjectTypePreview>(*this);
    m_events = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintColorField(painter); }, true);
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kList, this, nullptr))
    {
        // A list that cannot be created is dropped, so the null tests in FillList, SelectedRow and
        // OnOK take effect, and the dialog opens without it.
        m_list.reset();
        return true;
    }
    SetResizingCtrl(m_listBand, kList, m_list.get());
    SetUpList();
    FillList();
    return true;
}

void KxVISAllOptionsDlg::SetUpList()
{
    m_list->SetTitle(kListTitles, m_factor);
    m_list->ShowTooltips(kListTips, 1);
    // Columns 3, 4, 6 and 7 hold numbers and get a sort mode other than the text columns.
    for (int column = 0; column < 8; ++column)
        m_list->SetSortModus(column, column == 3 || column == 4 || column == 6 || column == 7 ? 3u : 2u, 1);
    m_list->SetDisplayStyle(1);
    m_list->SetListMode(0, 0);
    m_list->SetColorMode(7, 1);
}

void KxVISAllOptionsDlg::FillList()
{
    if (!m_list)
        return;
    m_list->DeleteAllItems();
    const auto& types = m_mapping->GetObjectTypes();
    const QSet<QString> used = kxvisalloptionsdlg::UsedCodes(m_project);
    int row = 0;
    // i stays the index of the object type and is passed along with the row, while row counts only
    // the rows shown. After the sort below the row number says nothing about the type, so later
    // code identifies a row by the code in column 0.
    for (std::size_t i = 0; i < types.size(); ++i)
        if (!m_onlyUsed || used.contains(types[i].code))
            m_list->InsertItem(row++, m_mapping->FormatRow(i), i);
    m_list->Sort(0, 1);
    // An empty list has no selection; ShowCurrent then returns at once and the fields keep their
    // content.
    if (row > 0)
        m_list->SetCurSel(0);
    ShowCurrent();
}

int KxVISAllOptionsDlg::SelectedRow() const
{
    // With no row or several rows selected there is no current row, and the callers treat -1 as
    // nothing to show or change.
    if (!m_list || m_list->GetSelectedCount() != 1)
        return -1;
    return m_list->GetCurSel();
}

void KxVISAllOptionsDlg::ShowCurrent()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // Filling the first field would otherwise trigger CommitCurrent, which would write a mixture
    // of this row's values and the previous row's remaining fields into the list.
    m_updating = true;
    SetDlgItemText(kGroup, kxw::Format(kxw::LoadString(kGroupCaption), m_list->GetItemText(row, 0)));
    ShowSuiteSymbol(m_list->GetItemText(row, 0));
    SetDlgItemText(kSymbolHeight, m_list->GetItemText(row, 3));
    SetDlgItemText(kRotation, m_list->GetItemText(row, 4));
    SetDlgItemText(kProfileHeight, m_list->GetItemText(row, 6));
    // The colour is kept in the list as a decimal number: "16711680" is 0xFF0000, pure blue. Text
    // that is not a number gives 0, which is black.
    m_color = static_cast<std::uint32_t>(m_list->GetItemText(row, 7).toLongLong());
    // A name that is not among the templates finds no entry and leaves the box without a
    // selection. CommitCurrent then keeps the name from the row, so it is not lost by editing
    // another field.
    m_symbolBox.SetCurSel(m_symbolBox.FindStringExact(-1, m_list->GetItemText(row, 2)));
    m_profileBox.SetCurSel(m_profileBox.FindStringExact(-1, m_list->GetItemText(row, 5)));
    ShowPreviews();
    m_updating = false;
    Invalidate();
}

void KxVISAllOptionsDlg::ShowSuiteSymbol(const QString& code)
{
    // The type is looked up by code and may be missing; the fields are then emptied so that they
    // do not show the previous row's values.
    const KxObjectType* type = m_objectTypes ? m_objectTypes->GetObjectType(code, 0, 0) : nullptr;
    double size = 0.0, rotation = 0.0;
    const QString symbol = type ? type->GetSymbol(&size, &rotation) : QString();
    SetDlgItemText(kSuiteSymbol, symbol);
    // The factor 10 converts to the millimetres named in the label: a size of 0.25 is shown as
    // "2.5".
    SetDlgItemText(kSuiteSize, type ? kxw::Format(QStringLiteral("%.1f"), size * 10.0) : QString());
    SetDlgItemText(kSuiteRotation, type ? kxw::Format(QStringLiteral("%.2f"), rotation) : QString());
    if (m_suiteSymbol)
        m_suiteSymbol->SetPreview(kSuiteSymbolField, symbol.isEmpty() ? nullptr : type, 6);
}

QString KxVISAllOptionsDlg::PreviewPath(const QString& entry)
{
    // Part 1 of an entry names the picture and part 2 gives a path whose folder holds "Images".
    // "Tree|oak|D:/Lib/set.dat" leads to "D:/Lib/Images/oak.jpg". The separator found last in the
    // path is reused; a path without one has cut -1, so left(0) is empty and the result is
    // "Images/oak.jpg".
    const QString path = entry.section(u'|', 2, 2);
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    const QChar separator = cut >= 0 ? path[cut] : QChar(u'/');
    return path.left(cut + 1) + QStringLiteral("Images") + separator + entry.section(u'|', 1, 1) +
           QStringLiteral(".jpg");
}

void KxVISAllOptionsDlg::ShowPreview(int picture, const KxWideComboBox& box, const QStringList& templates,
                                     const QString& current)
{
    auto* label = GetDlgItem(picture) ? qobject_cast<QLabel*>(GetDlgItem(picture)->GetWidget()) : nullptr;
    if (!label)
        return;
    // A row without a template shows no picture, whatever the box has selected.
    if (current.isEmpty())
    {
        label->clear();
        return;
    }
    const int index = box.GetCurSel();
    if (index < 0 || index >= templates.size())
        return;
    // A missing or unreadable picture leaves the one shown.
    const QImage image(PreviewPath(templates[index]));
    // Both sides are scaled to the fixed preview size, without regard to the picture's
    // proportions.
    if (!image.isNull())
        label->setPixmap(QPixmap::fromImage(image.scaled(kPreviewWidth, kPreviewHeight)));
}

void KxVISAllOptionsDlg::ShowPreviews()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    ShowPreview(kSymbolPreview, m_symbolBox, m_mapping->GetSymbolList(), m_list->GetItemText(row, 2));
    ShowPreview(kProfilePreview, m_profileBox, m_mapping->GetProfileList(), m_list->GetItemText(row, 5));
}

void KxVISAllOptionsDlg::PaintColorField(QPainter& painter) const
{
    const kxw::Wnd* field = GetDlgItem(kColorField);
    if (!field)
        return;
    // The field's rectangle comes in screen coordinates and the painter draws in the dialog's own.
    // The inset leaves a white frame: a field of 60 by 20 pixels gets a colour area of 50 by 14.
    const QRect box = ScreenToClient(field->GetWindowRect());
    painter.fillRect(box, Qt::white);
    painter.fillRect(box.adjusted(5, 3, -5, -3), kxvisalloptionsdlg::ColorOfWord(m_color));
}

bool KxVISAllOptionsDlg::QueryColor()
{
    KxWinApp* app = KxWinApp::Current();
    // The chooser works on a copy without the topmost byte, so m_color changes only if the user
    // confirms with a result of 1.
    std::uint32_t colour = m_color & 0xFFFFFFu;
    if (!app || app->QueryColor(&colour, 0, nullptr, this) != 1)
        return false;
    m_color = colour;
    return true;
}

void KxVISAllOptionsDlg::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // Each coordinate is a signed 16-bit half of the parameter; the cast to short turns 0xFFFB
    // into -5 instead of 65531.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    // QueryColor stands last because it opens the chooser: it may run only for a click inside the
    // field while exactly one row is selected.
    if (SelectedRow() >= 0 && GetRectOf(kColorField).contains(at) && QueryColor())
        CommitCurrent();
}

void KxVISAllOptionsDlg::CommitCurrent()
{
    const int row = SelectedRow();
    if (m_updating || row < 0)
        return;
    // Text that cannot be read as a number counts as 0, so an emptied height field writes "0.0" to
    // the row.
    const auto read = [this](int id) { return GetDlgItemText(id).toDouble(); };
    const int symbol = m_symbolBox.GetCurSel();
    const int profile = m_profileBox.GetCurSel();
    const QString symbolName = symbol >= 0 ? m_mapping->GetSymbolList()[symbol].section(u'|', 0, 0)
                                           : m_list->GetItemText(row, 2);
    const QString profileName = profile >= 0 ? m_mapping->GetProfileList()[profile].section(u'|', 0, 0)
                                             : m_list->GetItemText(row, 5);
    // The fields stand in column order, since the loop below uses their position as the column
    // number. Rounding happens only in the list: 3.14159 as profile height is stored as "3.14",
    // while the edit field keeps what was typed and the user can go on typing.
    const QStringList fields{m_list->GetItemText(row, 0),
                             m_list->GetItemText(row, 1),
                             symbolName,
                             kxw::Format(QStringLiteral("%.1f"), read(kSymbolHeight)),
                             kxw::Format(QStringLiteral("%.1f"), read(kRotation)),
                             profileName,
                             kxw::Format(QStringLiteral("%.2f"), read(kProfileHeight)),
                             QString::number(m_color)};
    for (int column = 0; column < fields.size(); ++column)
        m_list->SetItemText(row, column, fields[column]);
    // The previews read the names from the row, so the row has to be written first.
    ShowPreviews();
    Invalidate();
}

void KxVISAllOptionsDlg::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // A double click in the colour column chooses a colour first, starting from m_color, and
    // CommitCurrent writes it to the selected row. If the user cancels, the row and the fields
    // stay untouched; every other click only loads the selected row into the fields.
    if (click.kind == kxw::ListClick::DoubleClick && click.column == 7 && click.row >= 0)
    {
        if (!QueryColor())
            return;
        CommitCurrent();
    }
    ShowCurrent();
}

void KxVISAllOptionsDlg::OnOnlyUsed()
{
    m_onlyUsed = IsDlgButtonChecked(kOnlyUsed) ? 1 : 0;
    // The mapping and FillList both use the flag: the table is rebuilt with it and the list then
    // leaves out types whose code is not in use.
    m_mapping->SetOnlyUsed(m_onlyUsed);
    m_mapping->BuildMappingTable(0, 0, {}, KxFeedback::Default());
    FillList();
}

void KxVISAllOptionsDlg::OnDefaults()
{
    // Only the answer 1 goes on; anything else leaves the list as it is.
    if (KxFeedback::Default().Ask(QStringLiteral("VISAllDlg"), 0, 1050, 0, static_cast<unsigned>(kResetQuestion)) != 1)
        return;
    m_mapping->SetReset(1);
    m_mapping->BuildMappingTable(0, 0, {}, KxFeedback::Default());
    FillList();
    // The reset applies to this one rebuild. Left on, it would also affect the next rebuild, such
    // as the one in OnOnlyUsed. The settings file is not touched until OK.
    m_mapping->SetReset(0);
}

void KxVISAllOptionsDlg::OnOK()
{
    QStringList rows;
    // The list is the source here, not the fields, since CommitCurrent has already written every
    // change to its row. Each row becomes its eight columns joined with '|', for example
    // "12|Baum|Tree|5.0|0.0||0.00|255", where an empty name keeps its place.
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row)
    {
        QStringList columns;
        for (int column = 0; column < 8; ++column)
            columns << m_list->GetItemText(row, column);
        rows << columns.join(u'|');
    }
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    const QMap<QString, QString> section = m_mapping->SaveRows(rows);
    const auto& types = m_mapping->GetObjectTypes();
    // The new rows go into the same elements whose addresses ReadStored gave to LoadINI, so
    // SaveINI(1) writes them under their keys. A type missing in the returned section gets an
    // empty value, which ReadStored leaves out next time.
    for (std::size_t i = 0; i < types.size() && i < m_storedValues.size(); ++i)
        m_storedValues[i] = section.value(KxVisAllMapping::KeyOf(types[i].code));
    SaveINI(1);
    EndDialog(IDOK);
}
