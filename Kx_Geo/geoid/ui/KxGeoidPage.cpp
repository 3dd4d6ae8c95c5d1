/*
 * Lets the user define a geoid by its kind and shows the fields that the chosen kind needs. The
 * texts travel between members and edit fields through DoDataExchange, while the kind and the
 * reference system have members of their own. A change of kind runs through OnKindChanged, which
 * picks a reference system, switches the fields and ends in ShowRefSystem. SetDefinition and
 * GetDefinition also work before the window exists, since the members then hold the values and
 * OnInitDialog shows them later.
 */
#include "geoid/ui/KxGeoidPage.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "files/KxPersistence.h"
#include "files/ui/KxFileDialog.h"
#include "geoid/KxGeoid.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "refsys/ui/KxDatumDialog.h"
#include "refsys/ui/KxSelRefDialog.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QFileInfo>
#include <cmath>

namespace kxgeoidpage
{
/// The kinds in the order of the combo's texts.
constexpr unsigned kKinds[] = {0, 1, 2, 3, 7, 4, 5, 6};
// The texts in this string follow the order of kKinds, so both must change together: the fifth
// text, GCG2016, belongs to kind 7, and the sixth, CHGEO04, to kind 4.
constexpr unsigned kKindTexts = 23830;
/// Standard reference systems preset by the kinds: World Geodetic System 1984 and ETRS89.
constexpr int kWgs84 = 8;
constexpr int kEtrs89 = 2;
/// The strings of the point editors that the page shares.
constexpr unsigned kLoadTitle = 23804;
constexpr unsigned kFilter = 23806;
const QString kSection = QStringLiteral("KxGeoidPage");
const QString kFileKey = QStringLiteral("FILENAME");
/// The activation from which on the page proposes a new area, and the proposal's mean distance.
constexpr int kProposalActivation = 3;
const QString kProposedDistance = QStringLiteral("500");

// Runs Load on the process-wide table at each call, so no lookup through here meets a table that
// was not asked to load.
KxRefSystems& Systems()
{
    KxRefSystems& systems = KxRefSysTableLink::ProcessTable();
    systems.Load();
    return systems;
}
} // namespace kxgeoidpage

KXW_REGISTER_RESOURCES(KxGeoidPage)
{
    using P = KxGeoidPage;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxgeoidpage::kKindTexts),
                QStringLiteral("Kein Geoid|WGS|GCG05|GCG2011|GCG2016|CHGEO04|EGG97|Von Datei"));
    kxw::Dlg d(int(P::kTemplateId), u"Geoid");
    d.font(u"Microsoft Sans Serif", 8).size(270, 226);
    d.label(-1, u"Geoid:").at(7, 9, 50, 8);
    d.dropList(P::kKind).at(60, 7, 100, 100);
    d.button(P::kRefSystem, u"&Ref. System...").at(170, 7, 90, 14);
    d.label(P::kSystemName, QString()).at(7, 26, 253, 8);
    d.label(P::kEllipsoidName, QString()).at(7, 37, 253, 8);
    // OnKindChanged shows or hides the ids from kAreaFirst to kAreaLast as one block. The labels
    // of the area therefore carry ids of their own inside that range, and a control meant to stay
    // visible must be numbered outside it.
    d.group(P::kAreaFirst, u"Punktverteilung").at(7, 50, 253, 86);
    d.label(23834, u"Südwestecke Rechtswert:").at(13, 64, 100, 8);
    d.edit(P::kEast).at(120, 62, 70, 12);
    d.label(23835, u"Hochwert:").at(13, 80, 100, 8);
    d.edit(P::kNorth).at(120, 78, 70, 12);
    d.label(23837, u"Breite (m):").at(13, 96, 100, 8);
    d.edit(P::kWidth).at(120, 94, 70, 12);
    d.label(23839, u"Höhe (m):").at(13, 112, 50, 8);
    d.label(23840, QString()).at(64, 112, 10, 8);
    d.edit(P::kHeight).at(120, 110, 70, 12);
    d.label(23842, u"Mittlerer Abstand (m):").at(195, 64, 60, 16);
    d.edit(P::kDistance).at(195, 82, 55, 12);
    d.label(P::kAreaLast, QString()).at(195, 98, 55, 8);
    d.end();
    d.edit(P::kFile).at(7, 145, 190, 12);
    d.button(P::kFileButton, u"&Datei...").at(205, 144, 55, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxGeoidPage, KxPropertyPage)
    .onControl(kxm::CBN_SELCHANGE, KxGeoidPage::kKind, &KxGeoidPage::OnKindChanged)
    .onControl(kxm::BN_CLICKED, KxGeoidPage::kRefSystem, &KxGeoidPage::OnRefSystem)
    .onControl(kxm::BN_CLICKED, KxGeoidPage::kFileButton, &KxGeoidPage::OnFile);

KxGeoidPage::KxGeoidPage(KxDatumDialog& sheet) : KxPropertyPage(kTemplateId), m_sheet(sheet) {}

KxGeoidPage::~KxGeoidPage() = default;

void KxGeoidPage::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kEast, m_east);
    kxw::DDX_Text(dx, kNorth, m_north);
    kxw::DDX_Text(dx, kWidth, m_width);
    kxw::DDX_Text(dx, kHeight, m_height);
    kxw::DDX_Text(dx, kDistance, m_distance);
    kxw::DDX_Text(dx, kFile, m_file);
}

bool KxGeoidPage::OnInitDialog()
{
    KxPropertyPage::OnInitDialog();
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kKind))) {
        const QStringList texts = kxw::StringTable::Load(kxgeoidpage::kKindTexts).split(u'|');
        for (int i = 0; i < int(std::size(kxgeoidpage::kKinds)); ++i) {
            const int index = combo->AddString(texts.value(i));
            // The kind is stored with the entry because list position and kind differ from the
            // fifth entry on.
            combo->SetItemData(index, kxgeoidpage::kKinds[i]);
        }
    }
    if (auto* file = dynamic_cast<kxw::Edit*>(GetDlgItem(kFile))) file->SetReadOnly(true);
    if (m_sheet.GetMode() == 1)
        for (int id :
             {int(kKind), int(kEast), int(kNorth), int(kWidth), int(kHeight), int(kDistance), int(kFileButton)})
            EnableControl(id, false);
    // OnKindChanged reads the kind back from the combo, so the selection has to be set first.
    SetKind(m_kind);
    OnKindChanged();
    return true;
}

bool KxGeoidPage::OnSetActive()
{
    if (!KxPropertyPage::OnSetActive()) return false;
    // The first two successful activations leave the fields as they were filled; the third and
    // later ones check the area.
    if (++m_activations >= kxgeoidpage::kProposalActivation) ProposeArea();
    return true;
}

// The scratch system is made once and kept, but the sheet's settings are applied at each call, so
// the caller sees the current input. The source system is handed over only when the object is
// made.
KxDatum& KxGeoidPage::ScratchDatum()
{
    if (!m_scratch) {
        m_scratch = std::make_unique<KxDatum>(m_sheet.GetCoorBase());
        if (const KxDatum* source = m_sheet.GetDatum().GetSourceDatum()) m_scratch->SetSourceDatum(source);
    }
    m_sheet.ApplyToDatum(*m_scratch);
    return *m_scratch;
}

void KxGeoidPage::ProposeArea()
{
    KxProject* project = m_sheet.GetCoorBase();
    KxPointArray* points = project ? project->GetPointArray() : nullptr;
    KxRect extent;
    if (!points || !points->GetMinMaxBox(&extent, 1)) return;
    // Fetches what the user has typed, both for the overlap test and so that the UpdateData(false)
    // at the end does not put older texts back into the fields.
    UpdateData(true);
    const double east = GetDouble(m_east), north = GetDouble(m_north);
    const double width = GetDouble(m_width), height = GetDouble(m_height);
    // The comparisons are strict, so areas that only touch count as missing each other: east 1000
    // with width 500 does not overlap an extent whose left is 1500.
    const bool overlaps =
        east < extent.right && east + width > extent.left && north < extent.top && north + height > extent.bottom;
    if (overlaps) return;
    KxDatum& scratch = ScratchDatum();
    const KxPoint centre = extent.Center();
    // The output starts as the centre itself, which is used unchanged when the project has no
    // system or when both systems compare equal. Only the centre is transformed; width and height
    // are taken from the extent as they are.
    double in[3] = {centre.x, centre.y, 0.0}, out[3] = {centre.x, centre.y, 0.0};
    KxDatum* own = project->GetDatum();
    if (own && own->Compare(scratch) != 0) {
        // The proposal follows the plain change of system, never the project's own special transformation.
        const int special = own->GetSpecialTrans();
        own->SetSpecialTrans(0);
        if (!own->TransPoint(scratch, in, out, own->GetTransWay(scratch), 0)) {
            out[0] = in[0];
            out[1] = in[1];
        }
        // This is the project's own system, changed only for the one transformation, so its
        // setting must come back after success and failure alike. A return between the two calls
        // would leave it at 0.
        own->SetSpecialTrans(special);
    }
    // The data with a kilometre to spare on every side: the corner a kilometre beyond the extent's south-west
    // corner, the size two kilometres beyond the extent's.
    const double dataWidth = extent.Width(), dataHeight = extent.Height();
    // With a transformed centre at 3500500 and a data width of 2400, the west edge is 3499300;
    // 3499.3 - 1 gives 3498.3, rounded to 3498, so the corner is 3498000. The width is trunc(2.4 +
    // 2) = 4, thus 4000.
    m_east = QString::number(std::nearbyint(((out[0] - dataWidth / 2.0) / 1000.0 - 1.0)) * 1000.0, 'f', 0);
    m_north = QString::number(std::nearbyint(((out[1] - dataHeight / 2.0) / 1000.0 - 1.0)) * 1000.0, 'f', 0);
    m_width = QString::number(std::trunc(dataWidth / 1000.0 + 2.0) * 1000.0, 'f', 0);
    m_height = QString::number(std::trunc(dataHeight / 1000.0 + 2.0) * 1000.0, 'f', 0);
    m_distance = kxgeoidpage::kProposedDistance;
    UpdateData(false);
}

void KxGeoidPage::ShowControl(int id, bool show)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxGeoidPage::EnableControl(int id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

// A selection in the combo wins over m_kind and is copied into it. Without a window or a selection
// the stored kind is returned.
unsigned KxGeoidPage::GetKind()
{
    auto* combo = IsWindow() ? dynamic_cast<kxw::ComboBox*>(GetDlgItem(kKind)) : nullptr;
    if (combo && combo->GetCurSel() >= 0) m_kind = unsigned(combo->GetItemData(combo->GetCurSel()));
    return m_kind;
}

void KxGeoidPage::SetKind(unsigned kind)
{
    m_kind = kind;
    auto* combo = IsWindow() ? dynamic_cast<kxw::ComboBox*>(GetDlgItem(kKind)) : nullptr;
    if (!combo) return;
    // Cleared first, so a kind that the list lacks leaves the combo empty and GetKind goes on
    // returning the stored value.
    combo->SetCurSel(-1);
    for (int i = 0; i < combo->GetCount(); ++i)
        if (unsigned(combo->GetItemData(i)) == kind) combo->SetCurSel(i);
}

void KxGeoidPage::OnKindChanged()
{
    const unsigned kind = GetKind();
    for (int id : {int(kRefSystem), int(kSystemName), int(kEllipsoidName)})
        ShowControl(id, kind != 0);
    // These kinds fix their reference system and replace whatever was chosen before. Kind 0 leaves
    // m_refSystem alone and merely hides its display.
    if (kind == KxGeoid::kModel) m_refSystem = kxgeoidpage::Systems().FindByNumber(kxgeoidpage::kWgs84);
    if (kind == 2 || kind == 3 || kind == 4 || kind == 5 || kind == 7)
        m_refSystem = kxgeoidpage::Systems().FindByNumber(kxgeoidpage::kEtrs89);
    // A system that is already set is kept, for example ETRS89 after a switch from GCG2011.
    // Otherwise the sheet's own system is entered in the table, with ETRS89 as the last resort.
    if (kind == KxGeoid::kPointFile && !m_refSystem) {
        const KxDatumSystem& own = m_sheet.GetDatum().GetRefSystem();
        if (m_sheet.GetDatum().HasRefSystem())
            m_refSystem = kxgeoidpage::Systems().AddSystem(own.name, own.ellipsoidName, own.shifts.data(),
                                                           own.rotations.data(), own.scale, nullptr, false);
        if (!m_refSystem) m_refSystem = kxgeoidpage::Systems().FindByNumber(kxgeoidpage::kEtrs89);
    }
    const bool sampled = kind != 0 && kind != KxGeoid::kPointFile;
    for (int id = kAreaFirst; id <= kAreaLast; ++id)
        ShowControl(id, sampled);
    ShowControl(kFileButton, kind == KxGeoid::kPointFile);
    ShowControl(kFile, kind == KxGeoid::kPointFile);
    ShowRefSystem();
}

// For a point file, a system named in the file itself replaces m_refSystem and locks the button;
// the user may choose only when the file is absent or names none. The path is read from the field,
// not from m_file, so the field must be up to date before this is called.
void KxGeoidPage::ShowRefSystem()
{
    if (!IsWindow()) return;
    const unsigned kind = GetKind();
    bool enable = false;
    if (kind == KxGeoid::kPointFile) {
        const QString file = GetTextOf(kFile).trimmed();
        KxRefSystem* named =
            QFileInfo(file).isFile() ? KxGeoid::ReadFileRefSystem(file, &kxgeoidpage::Systems()) : nullptr;
        if (named) m_refSystem = named;
        enable = !named;
    }
    EnableControl(kRefSystem, enable);
    SetTextOf(kSystemName, m_refSystem ? m_refSystem->GetName() : QString());
    SetTextOf(kEllipsoidName, m_refSystem ? m_refSystem->GetEllipsoidName() : QString());
}

void KxGeoidPage::OnRefSystem()
{
    if (GetKind() != KxGeoid::kPointFile) return;
    std::optional<QPoint> position;
    if (kxw::Wnd* button = GetDlgItem(kRefSystem)) position = button->GetWindowRect().topLeft() + QPoint(4, 2);
    KxSelRefDialog dialog(kxgeoidpage::Systems(), m_refSystem, position, this);
    if (dialog.DoModal() != IDOK || !dialog.GetSelectedSystem()) return;
    m_refSystem = dialog.GetSelectedSystem();
    // Refreshes both name labels with the new choice.
    ShowRefSystem();
}

void KxGeoidPage::OnFile()
{
    QString file = GetTextOf(kFile).trimmed();
    KxPersistence* persist = KxServices::Get().GetPersist();
    // A text of at most two characters counts as no path, and the file remembered from the last
    // choice becomes the starting point.
    if (file.size() <= 2 && persist) persist->LoadKey(1, kxgeoidpage::kSection, kxgeoidpage::kFileKey, &file);
    KxFileDialog dialog(1, QString(), file, KxFileDialog::kFileMustExist, kxw::StringTable::Load(kxgeoidpage::kFilter),
                        this);
    dialog.m_pTitle = kxw::StringTable::Load(kxgeoidpage::kLoadTitle);
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty()) return;
    m_file = dialog.GetPathName();
    SetTextOf(kFile, m_file);
    file = m_file;
    if (persist) persist->SaveKey(1, kxgeoidpage::kSection, kxgeoidpage::kFileKey, &file);
    // The new file may name another reference system, which has to be taken over and shown at
    // once.
    ShowRefSystem();
}

// Values that are missing leave the fields as they are: a null or empty area, a distance up to
// 0.01, or a file name of fewer than two characters. Kind 0 keeps all the texts. Coordinates and
// sizes are cut to whole metres, while the distance is rounded, so 499.6 becomes 500.
void KxGeoidPage::SetDefinition(unsigned kind, const QString& file, const KxRect* area, double dist)
{
    m_kind = kind;
    if (kind != 0) {
        if (area && !area->IsRectEmpty()) {
            m_east = QString::number(int(std::trunc(area->left)));
            m_north = QString::number(int(std::trunc(area->bottom)));
            m_width = QString::number(int(std::trunc(area->Width())));
            m_height = QString::number(int(std::trunc(area->Height())));
        }
        if (dist > 0.01) m_distance = QString::number(int(std::trunc(dist + 0.5)));
        if (file.trimmed().size() > 1) m_file = file.trimmed();
    }
    if (!IsWindow()) return;
    // The texts go into the fields before OnKindChanged, because ShowRefSystem reads the file
    // field and would otherwise look up the system of the previous file.
    UpdateData(false);
    SetKind(kind);
    OnKindChanged();
}

// Ignored while the kind is 0, so the kind has to be set first. With a window open, a system named
// in the point file still takes precedence.
void KxGeoidPage::SetRefSystem(KxRefSystem* system)
{
    if (m_kind == 0) return;
    m_refSystem = system;
    ShowRefSystem();
}

// The outputs are emptied first, so kind 0 returns no file, no area and distance 0. A point file
// yields its path and the distance with an empty area; the other kinds yield an area and an empty
// file name.
unsigned KxGeoidPage::GetDefinition(QString& file, KxRect& area, double& dist)
{
    if (IsWindow()) UpdateData(true);
    const unsigned kind = GetKind();
    file.clear();
    area.SetRectEmpty();
    dist = 0.0;
    if (kind == 0) return 0;
    dist = GetDouble(m_distance);
    if (kind == KxGeoid::kPointFile) {
        file = m_file;
        return kind;
    }
    const double east = GetDouble(m_east), north = GetDouble(m_north);
    // The fields hold corner and size, the rectangle holds edges: east 3498000 and width 4000 give
    // a right edge of 3502000.
    area = KxRect(east, north, east + GetDouble(m_width), north + GetDouble(m_height));
    return kind;
}
