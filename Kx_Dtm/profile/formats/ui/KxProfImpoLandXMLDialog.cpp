// KxProfImpoLandXMLDialog: the choice of alignments, surfaces and horizons of a LandXML profile import, and the
// registration of the LandXML profile format (import through this dialog, export without one).

#include "profile/formats/ui/KxProfImpoLandXMLDialog.h"

#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfLandXmlWriter.h"

#include <QDateTime>
#include <QPainter>
#include <QSet>

namespace kxprofimpolandxml
{
constexpr int kImageSize = 16;
// Horizons run from 1 to 99, which fits the two digits shown in the box. The box index is always
// the horizon number less one.
constexpr int kHorizonCount = 99;

/// Two 16 x 16 images on white: a rising line (profile surface) and a cross-section trace.
QImage SurfaceImages()
{
    // Image 0 covers x from 0 to 15 and image 1 x from 16 to 31, which is why the second drawing
    // starts at 18. FillSurfaceList picks them by these numbers: 0 for profile surfaces, 1 for
    // cross-section surfaces.
    QImage strip(2 * kImageSize, kImageSize, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setPen(QPen(Qt::darkBlue, 2));
    painter.drawLine(2, 12, 13, 4);
    painter.setPen(QPen(Qt::darkGreen, 2));
    painter.drawPolyline(QPolygon{QPoint(18, 6), QPoint(22, 11), QPoint(26, 11), QPoint(30, 6)});
    return strip;
}

/// The horizon proposed for a surface name: the name itself when it has four characters and holds "HZ".
QString ProposedHorizon(const QString& surface)
{
    // "HZ05" is proposed as it stands. "HZ5" has only three characters and "DGM1" lacks the
    // letters, so both give an empty horizon for the user to fill in.
    return surface.size() == 4 && surface.contains(QStringLiteral("HZ")) ? surface : QString();
}

// Parts count from 0, and a part beyond the end is empty: of "A1|DGM|HZ01", part 1 is "DGM" and
// part 5 is an empty string.
QString Part(const QString& row, int part)
{
    return row.section(u'|', part, part);
}

/// The row with its part replaced.
QString WithPart(const QString& row, int part, const QString& text)
{
    QStringList parts = row.split(u'|');
    // Short rows are padded so that the index below exists: setting part 2 of "A1|DGM" to "HZ01"
    // gives "A1|DGM|HZ01".
    while (parts.size() <= part)
        parts.append(QString());
    parts[part] = text;
    return parts.join(u'|');
}

/// Appends a row for every surface of the alignment not listed yet; the number of entries of the alignment.
int AddSurfaceRows(const QStringList& entries, const QString& axis, int surfacePart, QStringList& rows)
{
    // The count and the new rows differ on purpose of the display: the count takes in every entry
    // of the alignment, the rows only distinct surfaces. A surface found in 20 entries counts 20
    // but is listed once.
    int count = 0;
    QSet<QString> listed;
    for (const QString& row : rows)
        if (Part(row, 0) == axis) listed.insert(Part(row, surfacePart));
    for (const QString& entry : entries) {
        if (Part(entry, 0) != axis) continue;
        ++count;
        const QString surface = Part(entry, surfacePart);
        if (listed.contains(surface)) continue;
        listed.insert(surface);
        // The horizon becomes the last part of the row. The other methods expect it at part 2 in
        // profile rows and at part 3 in cross-section rows, so the entries must come with two and
        // three parts.
        rows.append(entry + u'|' + ProposedHorizon(surface));
    }
    return count;
}
} // namespace kxprofimpolandxml

KXW_REGISTER_RESOURCES(KxProfImpoLandXMLDialog)
{
    using namespace kxw::tpl;
    using D = KxProfImpoLandXMLDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Profile von LandXML laden");
    d.font(u"Microsoft Sans Serif", 8).size(260, 236);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(D::kPathLabel, u"XML-Datei").at(7, 9, 40, 8);
    d.edit(D::kPath, QString(), Style(kxw::ws::EsReadOnly)).at(50, 7, 203, 12);
    d.placeholder(D::kAxisList, kxw::Kind::ListView).at(7, 24, 246, 70);
    d.placeholder(D::kSurfaceList, kxw::Kind::ListView).at(7, 98, 246, 86);
    d.group(D::kHorizonGroup, QString()).at(7, 186, 246, 26);
    d.label(D::kHorizonLabel, u"Horizont").at(13, 197, 32, 8);
    d.edit(D::kSurfaceName, QString(), Style(kxw::ws::EsReadOnly)).at(48, 195, 130, 12);
    d.label(D::kHzLabel, u"HZ").at(184, 197, 12, 8);
    d.dropList(D::kHorizonList, TabStop).at(198, 195, 48, 120);
    d.end();
    d.defButton(IDOK, u"OK").at(203, 216, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, D::kAxisTitles, QStringLiteral("Achsname         |L |Q "));
    r.AddString(module, D::kSurfaceTitles, QStringLiteral("Horizontname          |Horizont"));
    r.Add(module, kxw::ResourceType::Bitmap, static_cast<int>(D::kSurfaceImages), kxprofimpolandxml::SurfaceImages());
    // The loading callback goes through the dialog. The saving callback ignores the open mode and
    // hands the writer the current time.
    KxProfExchange::RegisterFormat(
        KxProfExchange::kCodeLandXml,
        [](KxProfilesFacade& profiles, const QString& path, KxFeedback& feedback) {
            return KxProfImpoLandXMLDialog::Run(profiles, path, feedback);
        },
        [](KxProfilesFacade& profiles, const QString& path, int, KxFeedback& feedback) {
            return KxProfLandXmlWriter::Save(profiles, path, QDateTime::currentDateTime(), feedback);
        });
}

// A click message from a list arrives at one handler, which works out for itself whether the
// alignment has changed.
KXW_MAP(KxProfImpoLandXMLDialog, KxDialog)
    .on(kxm::ListClick, &KxProfImpoLandXMLDialog::OnListMessage)
    .onControl(kxm::CBN_SELENDOK, KxProfImpoLandXMLDialog::kHorizonList, &KxProfImpoLandXMLDialog::OnHorizonChanged);

KxProfImpoLandXMLDialog::KxProfImpoLandXMLDialog(KxProfilesFacade& profiles, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_profiles(profiles)
{}

KxProfImpoLandXMLDialog::~KxProfImpoLandXMLDialog() = default;

// Returns 1 only when the dialog ended with IDOK. The feedback is set first because CheckFile
// reports defects through it.
int KxProfImpoLandXMLDialog::Run(KxProfilesFacade& profiles, const QString& path, KxFeedback& feedback)
{
    KxProfImpoLandXMLDialog dialog(profiles, nullptr);
    dialog.SetFeedback(&feedback);
    if (!dialog.CheckFile(path)) return 0;
    return dialog.DoModal() == IDOK ? 1 : 0;
}

// ---- File check ----------------------------------------------------------------------------------------------

int KxProfImpoLandXMLDialog::CheckFile(const QString& path)
{
    // Without an axes object the check ends before the file is opened, and no message is given
    // here.
    if (!m_profiles.GetAxes()) return 0;
    KxProfLandXmlScan scan;
    KxProfLandXmlDefect defect;
    if (!KxProfLandXmlReader::PreScan(path, scan, defect)) {
        KxProfExchange::ReportBadLine(*m_pFeedback, path, defect.line, defect.reason);
        return 0;
    }
    BuildRows(scan);
    // A file that could be scanned but offers no alignment with surfaces also gives 0, so the
    // dialog is not shown with empty lists.
    if (m_axisRows.isEmpty()) return 0;
    // One vector holds the check marks of both kinds of row: profile rows first, cross-section
    // rows behind them. With 3 profile rows and 2 cross-section rows there are 5 flags, and the
    // second cross-section row has index 4. All start checked.
    m_flags.assign(static_cast<std::size_t>(m_profRows.size() + m_crossRows.size()), 1);
    m_path = path;
    return 1;
}

// Turns the scan into the three row lists. An alignment named twice is handled once, and one
// without any surface is left out. The row "A1|2|40" stands for alignment A1 with 2 profile
// entries and 40 cross-section entries.
void KxProfImpoLandXMLDialog::BuildRows(const KxProfLandXmlScan& scan)
{
    using namespace kxprofimpolandxml;
    m_axisRows.clear();
    m_profRows.clear();
    m_crossRows.clear();
    QSet<QString> seen;
    for (const QString& axis : scan.axes) {
        if (seen.contains(axis)) continue;
        seen.insert(axis);
        const int profiles = AddSurfaceRows(scan.profSurfaces, axis, 1, m_profRows);
        const int sections = AddSurfaceRows(scan.crossSurfaces, axis, 2, m_crossRows);
        if (profiles > 0 || sections > 0)
            m_axisRows.append(QStringLiteral("%1|%2|%3").arg(axis).arg(profiles).arg(sections));
    }
}

// ---- Window ----------------------------------------------------------------------------------------------------

bool KxProfImpoLandXMLDialog::OnInitDialog()
{
    AddBands();
    KxDialog::OnInitDialog();
    if (kxw::Wnd* path = GetDlgItem(kPath)) path->SetWindowText(m_path);
    // The order is needed: the surface list asks the axis list for the selected alignment, and
    // OnListSelChanged needs both lists and the filled horizon box to show the first surface.
    CreateAxisList();
    CreateSurfaceList();
    FillHorizonList();
    OnListSelChanged();
    return true;
}

void KxProfImpoLandXMLDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
}

void KxProfImpoLandXMLDialog::AddBands()
{
    int band = AddResizingBand(0);
    AddResizingCtrl(band, kPathLabel, 0);
    AddResizingCtrl(band, kPath, 2);
    AddResizingCtrl(AddResizingBand(0), kAxisList, 2);
    AddResizingCtrl(AddResizingBand(2), kSurfaceList, 2);
    AddResizingCtrl(AddResizingBand(0), kHorizonGroup, 2);
    band = AddResizingBand(0);
    AddResizingCtrl(band, kHorizonLabel, 0);
    AddResizingCtrl(band, kSurfaceName, 2);
    AddResizingCtrl(band, kHzLabel, 0);
    AddResizingCtrl(band, kHorizonList, 0);
    AddResizingCtrl(AddResizingBand(0), IDOK, 0);
}

void KxProfImpoLandXMLDialog::CreateAxisList()
{
    m_pAxisList = std::make_unique<KxListCtrl>();
    // With the list gone, CurrentAxisKey returns -1 and CurrentAxis an empty name, so the surface
    // list shows no alignment's rows.
    if (!m_pAxisList->Create(kAxisList, this, nullptr)) {
        m_pAxisList.reset();
        return;
    }
    m_pAxisList->SetTitle(kAxisTitles, 1.0);
    m_pAxisList->SetListMode(1, 0);
    m_pAxisList->AllowSelMenu(1, nullptr);
    m_pAxisList->SetSortModus(0, 2, 1);
    m_pAxisList->SetSortModus(1, 3, 1);
    m_pAxisList->SetSortModus(2, 3, 1);
    m_pAxisList->ShowTooltips(nullptr, 1);
    const QString separator(m_pAxisList->GetSeparator());
    for (qsizetype k = 0; k < m_axisRows.size(); ++k) {
        // A copy, because replace changes the string in place and m_axisRows must keep its own
        // separator for Part. The key is the index in m_axisRows, so it still finds the row after
        // sorting.
        QString text = m_axisRows[k];
        m_pAxisList->InsertItem(static_cast<int>(k), text.replace(u'|', separator), static_cast<std::uint64_t>(k), 1);
    }
    // Sorted before the selection is set, so that the row selected is the one displayed first.
    m_pAxisList->Sort(0, 1);
    m_pAxisList->SetCurSel(0);
}

void KxProfImpoLandXMLDialog::CreateSurfaceList()
{
    m_pSurfaceList = std::make_unique<KxListCtrl>();
    if (!m_pSurfaceList->Create(kSurfaceList, this, nullptr)) {
        m_pSurfaceList.reset();
        return;
    }
    m_pSurfaceList->SetTitle(kSurfaceTitles, 1.0);
    // The strip is copied into a member because the list is given its address, and the member
    // lasts as long as the dialog.
    if (const QImage* strip = kxw::ResourceRegistry::Instance().FindAs<QImage>(kxw::ResourceType::Bitmap,
                                                                               static_cast<int>(kSurfaceImages)))
        m_images = *strip;
    m_pSurfaceList->SetImageList(&m_images, 0, 0xFFFFFF);
    m_pSurfaceList->SetListMode(3, 0);
    m_pSurfaceList->AllowSelMenu(1, nullptr);
    m_pSurfaceList->SetSortModus(0, 2, 1);
    m_pSurfaceList->SetSortModus(1, 2, 1);
    m_pSurfaceList->ShowTooltips(nullptr, 1);
    // The list is still empty, so there are no edits to store.
    FillSurfaceList(false);
}

void KxProfImpoLandXMLDialog::FillHorizonList()
{
    kxw::ComboBox* horizons = HorizonList();
    if (!horizons) return;
    // Gives "01" to "99" in ascending order. OnListSelChanged and OnHorizonChanged rely on entry k
    // standing for horizon k + 1.
    for (int n = 1; n <= kxprofimpolandxml::kHorizonCount; ++n)
        horizons->AddString(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
}

kxw::ComboBox* KxProfImpoLandXMLDialog::HorizonList() const
{
    return dynamic_cast<kxw::ComboBox*>(GetDlgItem(kHorizonList));
}

// The key is an index in m_axisRows, or -1 when there is no list or no selection.
std::int64_t KxProfImpoLandXMLDialog::CurrentAxisKey() const
{
    const int row = m_pAxisList ? m_pAxisList->GetCurSel() : -1;
    return row < 0 ? -1 : static_cast<std::int64_t>(m_pAxisList->GetKey(row));
}

QString KxProfImpoLandXMLDialog::CurrentAxis() const
{
    const std::int64_t key = CurrentAxisKey();
    return key < 0 || key >= m_axisRows.size() ? QString() : kxprofimpolandxml::Part(m_axisRows[key], 0);
}

// ---- The surface list ------------------------------------------------------------------------------------------

void KxProfImpoLandXMLDialog::FillSurfaceList(bool store)
{
    using namespace kxprofimpolandxml;
    if (!m_pSurfaceList) return;
    const qsizetype profCount = m_profRows.size();
    // Saves the check marks and horizons on display before the rows are cleared. The row keys use
    // the same numbering as m_flags: with 3 profile rows, key 1 is profile row 1 and key 4 is
    // cross-section row 1. A key outside both lists is skipped.
    if (store)
        for (int row = 0; row < m_pSurfaceList->GetItemCount(); ++row) {
            const auto key = static_cast<qsizetype>(m_pSurfaceList->GetKey(row));
            if (key < 0 || key >= profCount + m_crossRows.size()) continue;
            m_flags[static_cast<std::size_t>(key)] = m_pSurfaceList->GetCheck(row) ? 1 : 0;
            const QString horizon = m_pSurfaceList->GetItemText(row, 1);
            if (key < profCount)
                m_profRows[key] = WithPart(m_profRows[key], 2, horizon);
            else
                m_crossRows[key - profCount] = WithPart(m_crossRows[key - profCount], 3, horizon);
        }
    // From here on the edits live only in m_flags and the row lists, from which the new rows are
    // built.
    m_pSurfaceList->DeleteAllItems();
    const QString axis = CurrentAxis();
    const QString separator(m_pSurfaceList->GetSeparator());
    const auto add = [&](const QString& surface, const QString& horizon, qsizetype key, int image) {
        m_pSurfaceList->InsertItem(m_pSurfaceList->GetItemCount(), surface + separator + horizon,
                                   static_cast<std::uint64_t>(key), m_flags[static_cast<std::size_t>(key)], image);
    };
    for (qsizetype k = 0; k < profCount; ++k)
        if (Part(m_profRows[k], 0) == axis) add(Part(m_profRows[k], 1), Part(m_profRows[k], 2), k, 0);
    // The keys continue after the profile rows, so both kinds share one list and one flag vector
    // without clashing.
    for (qsizetype k = 0; k < m_crossRows.size(); ++k)
        if (Part(m_crossRows[k], 0) == axis) add(Part(m_crossRows[k], 2), Part(m_crossRows[k], 3), profCount + k, 1);
    // Remembers the alignment these rows belong to; OnListSelChanged compares with it to decide on
    // the next refill.
    m_shownAxis = CurrentAxisKey();
    m_pSurfaceList->Sort(0, 1);
    if (m_pSurfaceList->GetItemCount() > 0) m_pSurfaceList->SetCurSel(0);
}

void KxProfImpoLandXMLDialog::OnListMessage(kxw::WPARAM, kxw::LPARAM)
{
    OnListSelChanged();
}

void KxProfImpoLandXMLDialog::OnListSelChanged()
{
    if (!m_pSurfaceList) return;
    // Refilled only when the alignment has changed. Otherwise a click in the surface list would
    // rebuild that list and put the selection back on its first row.
    if (CurrentAxisKey() != m_shownAxis) FillSurfaceList(true);
    const int row = m_pSurfaceList->GetCurSel();
    if (row < 0) return;
    if (kxw::Wnd* name = GetDlgItem(kSurfaceName)) name->SetWindowText(m_pSurfaceList->GetItemText(row, 0));
    kxw::ComboBox* horizons = HorizonList();
    if (!horizons) return;
    const QString horizon = m_pSurfaceList->GetItemText(row, 1);
    // A surface without a horizon clears the box, so it does not go on showing the horizon of the
    // surface selected before.
    if (horizon.isEmpty()) {
        horizons->SetCurSel(-1);
        return;
    }
    for (int k = 0; k < horizons->GetCount(); ++k)
        if (KxObjectTypes::GetHorizonCode(k + 1, 0) == horizon) {
            horizons->SetCurSel(k);
            return;
        }
}

// Writes the chosen horizon to all selected rows of the surface list; without a choice the text
// becomes empty. The change stays in the list until FillSurfaceList stores it.
void KxProfImpoLandXMLDialog::OnHorizonChanged()
{
    kxw::ComboBox* horizons = HorizonList();
    const int index = horizons ? horizons->GetCurSel() : -1;
    m_horizon = index >= 0 ? KxObjectTypes::GetHorizonCode(index + 1, 0) : QString();
    for (int row = 0; m_pSurfaceList && row < m_pSurfaceList->GetItemCount(); ++row)
        if (m_pSurfaceList->IsSelected(row)) m_pSurfaceList->SetItemText(row, 1, m_horizon);
}

// ---- OK ----------------------------------------------------------------------------------------------------------

void KxProfImpoLandXMLDialog::OnOK()
{
    using namespace kxprofimpolandxml;
    // Brings the last edits of the displayed alignment into m_flags and the row lists, which are
    // read below.
    FillSurfaceList(true);
    m_choice = KxProfLandXmlChoice();
    for (int row = 0; m_pAxisList && row < m_pAxisList->GetItemCount(); ++row)
        if (m_pAxisList->GetCheck(row)) m_choice.axes.append(m_pAxisList->GetItemText(row, 0));
    const qsizetype profCount = m_profRows.size();
    // Surfaces are taken by their own check marks, whether or not their alignment is checked; the
    // checked alignments go to the reader separately in m_choice.axes.
    for (qsizetype k = 0; k < profCount; ++k)
        if (m_flags[static_cast<std::size_t>(k)])
            m_choice.profSurfaces.append(Part(m_profRows[k], 0) + u'|' + Part(m_profRows[k], 1) + u'|' +
                                         Part(m_profRows[k], 2));
    // Part 1 of the cross-section row is left out, so both kinds of choice have the same form of
    // alignment, surface and horizon, such as "A1|DGM|HZ01".
    for (qsizetype k = 0; k < m_crossRows.size(); ++k)
        if (m_flags[static_cast<std::size_t>(profCount + k)])
            m_choice.crossSurfaces.append(Part(m_crossRows[k], 0) + u'|' + Part(m_crossRows[k], 2) + u'|' +
                                          Part(m_crossRows[k], 3));
    KxProfLandXmlReader reader;
    KxProfLandXmlDefect defect;
    // Unlike the wrong inputs of the other dialogs, a defect here closes the dialog after the
    // report, and Run returns 0.
    if (!reader.ReadDocument(m_path, m_choice, defect)) {
        KxProfExchange::ReportBadLine(*m_pFeedback, m_path, defect.line, defect.reason);
        EndDialog(IDCANCEL);
        return;
    }
    // The document is already read; File then files its contents into the profiles, and a negative
    // result counts as cancelled.
    EndDialog(reader.File(m_profiles) < 0 ? IDCANCEL : IDOK);
}
