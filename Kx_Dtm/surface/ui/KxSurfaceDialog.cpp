/*
 * Edits the project's pavement books as working copies, shown in a tree with one root item per
 * book and its lanes below. The handlers change the selected copy, rebuild its lane items with
 * FillLanes and refresh texts and buttons with UpdatePanel. Editing a lane, and an export that
 * needs further input, run as a sub-task in m_pSub, which receives the view's picks until
 * OnSubDialogEnded retires it. Nothing reaches the project's books before OnOK, which writes back
 * the copies that differ, as one undo group where undo is available; Cancel just drops them.
 */
#include "surface/ui/KxSurfaceDialog.h"

#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/ui/KxStationsDialog.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxWinApp.h"
#include "geometry/KxRect.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfilesFacade.h"
#include "app/KxReports.h"
#include "surface/KxSurface.h"
#include "surface/KxSurfaceTasks.h"
#include "surface/ui/KxLaneDialog.h"
#include "surface/ui/KxSurfMirrorDialog.h"
#include "surface/ui/KxSurfSaveYXZDialog.h"
#include "surface/ui/KxSurfaceSave.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QTimer>
#include <QTreeWidgetItem>

#include <algorithm>
#include <initializer_list>

namespace kxsurfacedialog
{
const QString kModule = QStringLiteral("Surface");
constexpr unsigned kQuestionPicture = 1075;
constexpr unsigned kInfoPicture = 1050;
constexpr unsigned kLeftPress = 1;
/// The REB pair could not be read, the file held no lane: the book stays as it was.
constexpr unsigned kRebNotReadText = 18107;
constexpr unsigned kNoLanesText = 18108;
/// The load kinds of KxSurface::Load by filter: LandXML, REB.
constexpr int kLandXml = 1;
constexpr int kReb = 2;
/// Tree images: the book, left and right lanes, kerbs and placeholders (the selected one is the next picture).
constexpr int kBookImage = 0;
constexpr int kLeftImage = 2;
constexpr int kRightImage = 4;
constexpr int kLeftKerbImage = 6;
constexpr int kRightKerbImage = 8;
constexpr int kLeftEmptyImage = 10;
constexpr int kRightEmptyImage = 12;
// Seven kinds with two pictures each. TreeStrip derives the kind from the position, so the image
// numbers above, this count and the drawing there must change together.
constexpr int kImageCount = 14;
/// The smallest window (dialog units).
constexpr int kMinWidth = 260;
constexpr int kMinHeight = 155;

/// The fourteen tree pictures in one size: a book, lanes as strips (kerbs with a raised edge, placeholders open),
/// each normal and (darker) selected.
QImage TreeStrip(int width, int height)
{
    QImage strip(width * kImageCount, height, QImage::Format_ARGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    for (int image = 0; image < kImageCount; ++image) {
        const bool selected = image % 2 == 1;
        const QRect cell(image * width, 0, width, height);
        const QColor fill = selected ? QColor(90, 90, 90) : QColor(170, 170, 170);
        painter.setPen(Qt::black);
        // Image 7, for instance, is kind 3 in its selected form: the left kerb, matching
        // kLeftKerbImage + 1.
        const int kind = image / 2;
        if (kind == 0) {
            const QRect cover(cell.left() + 2, cell.top() + 1, width - 5, height - 3);
            painter.fillRect(cover, selected ? QColor(0, 70, 160) : QColor(60, 120, 220));
            painter.drawRect(cover);
            continue;
        }
        const bool left = kind == 1 || kind == 3 || kind == 5;
        // In a cell 16 wide the left lane covers columns 2 to 7 and the right one columns 8 to 13,
        // so the side can be told from the position alone.
        const QRect lane(cell.left() + (left ? 2 : width / 2), cell.top() + 2, width / 2 - 2, height - 5);
        if (kind >= 5)
            painter.drawRect(lane);
        else
            painter.fillRect(lane, fill);
        // The raised edge is two pixels wide and lies on the outer side: the first two columns of
        // a left kerb, the last two of a right one.
        if (kind == 3 || kind == 4) painter.fillRect(QRect(left ? lane.left() : lane.right() - 1, lane.top(), 2, lane.height()), Qt::black);
    }
    return strip;
}

KxReports* Reports()
{
    return KxCoreServices::Get().GetReports(0);
}

KxTaskDialog* Start(KxTaskCall& call)
{
    // Without a project no dialog is made and the starter returns null.
    return call.project ? new KxSurfaceDialog(call.project, static_cast<kxw::Wnd*>(call.view)) : nullptr;
}

/// The project's path without its extension, the name the file dialogs start with.
QString ProposedName(const KxProject* project)
{
    if (!project) return QString();
    // Only the last suffix is dropped: "road.v2.prj" in some folder becomes "road.v2" in that
    // folder.
    const QFileInfo file(project->GetName(1));
    return file.dir().filePath(file.completeBaseName());
}

QString Part(unsigned id, int part)
{
    // Several texts share one string, separated by bars. Part 1 of kNewTexts is "&Einfügen...",
    // and a part that does not exist gives an empty string.
    return kxw::LoadString(id).section(u'|', part, part);
}
} // namespace kxsurfacedialog

KXW_REGISTER_RESOURCES(KxSurfaceDialog)
{
    using D = KxSurfaceDialog;
    using namespace kxsurfacedialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    auto add = [&](unsigned id, const char* text) { r.AddString(module, int(id), QString::fromUtf8(text)); };
    add(D::kFirstLabelTexts, "Deckenbuch zur Achse|Spur %s zum Deckenbuch");
    add(D::kSecondLabelTexts, "Anzahl Spuren|Anzahl Punkte");
    add(D::kNewTexts, "&Neu...|&Einfügen...");
    add(D::kReportQuestion, "Möchten Sie die eingegebenen Original-Deckenbuchdaten ins Protokoll ausgeben oder die "
                            "Daten an individuellen Stationen interpolieren?|&Original|&Stationen");
    add(D::kLoadTitle, "Deckenbuch laden");
    add(D::kSaveTitle, "Deckenbuch speichern");
    add(kRebNotReadText, "Das REB-Paar %s konnte nicht gelesen werden oder enthält keine Datensätze 022 und 023. "
                         "Das Deckenbuch bleibt unverändert.");
    add(kNoLanesText, "Die Datei %s enthält keine Spuren für die Achse %s. Das Deckenbuch bleibt unverändert.");
    // Three sizes under consecutive numbers. OnInitDialog asks the application for the matching
    // number and size, and without an application uses this first one with 16 by 15.
    r.Add(module, kxw::ResourceType::Bitmap, int(D::kTreeImages), TreeStrip(16, 15));
    r.Add(module, kxw::ResourceType::Bitmap, int(D::kTreeImages) + 1, TreeStrip(24, 23));
    r.Add(module, kxw::ResourceType::Bitmap, int(D::kTreeImages) + 2, TreeStrip(32, 31));
    kxw::Dlg d(D::kTemplateId, u"Deckenbuch");
    d.font(u"Microsoft Sans Serif", 8).size(kMinWidth, kMinHeight);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.placeholder(D::kTree, kxw::Kind::Tree).at(7, 7, 120, 141);
    d.label(D::kAnchor, QString(), kxw::tpl::Style(0)).at(130, 7, 1, 1);
    d.group(D::kPanel, QString()).at(134, 3, 119, 74);
    d.label(D::kFirstLabel, QString()).at(140, 13, 107, 8).label(D::kFirstValue, QString()).at(140, 22, 107, 8);
    d.label(D::kSecondLabel, QString()).at(140, 34, 70, 8).label(D::kSecondValue, QString()).at(212, 34, 35, 8);
    d.label(D::kFirstStationLabel, u"Kleinste Station").at(140, 46, 70, 8);
    d.label(D::kFirstStation, QString()).at(212, 46, 35, 8);
    d.label(D::kLastStationLabel, QString::fromUtf8("Größte Station")).at(140, 58, 70, 8);
    d.label(D::kLastStation, QString()).at(212, 58, 35, 8);
    d.end();
    // The buttons come in pairs on the same spot, one for a book and one for a lane: Load and New,
    // Save and Edit, Report and Mirror. ShowButtons keeps one of each pair visible.
    d.button(D::kLoad, u"&Laden...").at(134, 82, 56, 14).button(D::kNew, u"&Neu...").at(134, 82, 56, 14);
    d.button(D::kSave, u"&Speichern...").at(197, 82, 56, 14).button(D::kEdit, u"&Bearbeiten...").at(197, 82, 56, 14);
    d.button(D::kDelete, QString::fromUtf8("&Löschen")).at(134, 100, 56, 14);
    d.button(D::kReport, u"&Protokoll...").at(197, 100, 56, 14).button(D::kMirror, u"&Spiegeln...").at(197, 100, 56, 14);
    d.defButton(IDOK, QString::fromUtf8("Übernehmen")).at(197, 134, 56, 14);
    r.AddDialog(module, d);
    // This registration is how the edit task finds its dialog; the starter creates one for each
    // call.
    KxSurfaceTasks::SetStarter(KxSurfaceTasks::kEdit, &kxsurfacedialog::Start);
}

KXW_MAP(KxSurfaceDialog, KxTaskDialog)
    .onNotify(KxSurfaceDialog::kTree, kxw::TreeCtrl::kSelChanged, &KxSurfaceDialog::OnTreeSelChanged)
    .onNotify(KxSurfaceDialog::kTree, kxm::NM_DBLCLK, &KxSurfaceDialog::OnTreeDoubleClick)
    .onControl(kxm::BN_CLICKED, KxSurfaceDialog::kLoad, &KxSurfaceDialog::OnLoad)
    .onControl(kxm::BN_CLICKED, KxSurfaceDialog::kSave, &KxSurfaceDialog::OnSave)
    .onControl(kxm::BN_CLICKED, KxSurfaceDialog::kNew, &KxSurfaceDialog::OnNew)
    .onControl(kxm::BN_CLICKED, KxSurfaceDialog::kEdit, &KxSurfaceDialog::OnEdit)
    .onControl(kxm::BN_CLICKED, KxSurfaceDialog::kDelete, &KxSurfaceDialog::OnDelete)
    .onControl(kxm::BN_CLICKED, KxSurfaceDialog::kReport, &KxSurfaceDialog::OnReport)
    .onControl(kxm::BN_CLICKED, KxSurfaceDialog::kMirror, &KxSurfaceDialog::OnMirror)
    .on(kxm::TaskEnded, &KxSurfaceDialog::OnSubDialogEnded);

KxSurfaceDialog::KxSurfaceDialog(KxCoorBase* base, kxw::Wnd* parent)
    : KxTaskDialog(kTemplateId, parent)
{
    m_pBase = base;
    m_nWanted = kWantAxis;
    SetHelpID(kTemplateId);
    // Both facades stay null without a project. The methods below test for that, and the tree is
    // then simply empty.
    if (KxProject* project = GetProject()) {
        m_pProfiles = dynamic_cast<KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles));
        m_pAxes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    }
    Create(kTemplateId, parent);
}

KxSurfaceDialog::~KxSurfaceDialog() = default;

bool KxSurfaceDialog::OnInitDialog()
{
    using namespace kxsurfacedialog;
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(1, QStringLiteral("KxSurfaceDialog"));
    m_tree = std::make_unique<kxw::TreeCtrl>();
    ReplaceControl(kTree, m_tree.get());
    // The tree takes the room the window gains; the panel and the buttons keep to its right.
    const int side = AddResizingBand(0);
    AddResizingCtrl(side, kAnchor, 2);
    for (const int id : std::initializer_list<int>{kPanel, kFirstLabel, kFirstValue, kSecondLabel, kSecondValue, kFirstStationLabel,
                         kFirstStation, kLastStationLabel, kLastStation, kLoad, kSave, kNew, kEdit, kDelete, kReport,
                         kMirror, int(IDOK)})
        AddResizingCtrl(side, unsigned(id), 0);
    AddResizingCtrl(AddResizingBand(2), kTree, 2);
    KxTaskDialog::OnInitDialog();
    long cx = 16, cy = 15;
    KxWinApp* app = KxWinApp::Current();
    if (app) app->GetImageSize(&cx, &cy);
    m_tree->SetImageList(app ? app->GetImageID(kTreeImages) : kTreeImages, QSize(int(cx), int(cy)), Qt::white);
    const QRect frame = GetWindowRect();
    // A stored size is used only when both values are positive, otherwise the template's size
    // stays. The minimum guards against a stored size too small to show all controls.
    if (m_width > 0 && m_height > 0)
        MoveWindow(frame.left(), frame.top(), std::max(int(m_width), xPixel(kMinWidth)),
                   std::max(int(m_height), yPixel(kMinHeight)));
    FillTree();
    UpdatePanel();
    KxProject* project = GetProject();
    const std::int64_t active = project ? project->GetActiveAxis() : -1;
    if (active >= 0 && m_pAxes && active < m_pAxes->GetCount()) {
        const QString name = m_pAxes->GetName(active);
        for (Book& book : m_books)
            if (book.copy->GetAxisName() == name) {
                m_tree->SelectItem(book.item);
                kxw::TreeCtrl::Expand(book.item);
                break;
            }
    }
    // The first drawing is requested only when there is a book to draw.
    if (Book* book = SelectedEntry()) {
        ActivateBookAxis(*book);
        InitDraw(0);
    }
    return true;
}

void KxSurfaceDialog::FillTree()
{
    // Selection messages are held back while the tree is filled, as UpdatePanel would otherwise
    // run on a half-built list. They are switched on again just before the first book is selected.
    m_bNotify = false;
    if (m_pProfiles)
        for (std::int64_t i = 0; i < m_pProfiles->GetSurfaceCount(); ++i) {
            const KxSurface* stored = m_pProfiles->GetSurface(i);
            std::int64_t axis = -1;
            // Book and alignment are matched by name. When no alignment has the name, the index
            // stays -1, and ActivateBookAxis leaves the project alone for that book.
            for (std::int64_t a = 0; m_pAxes && a < m_pAxes->GetCount(); ++a)
                if (m_pAxes->GetName(a) == stored->GetAxisName()) {
                    axis = a;
                    break;
                }
            if (!AddBook(KxSurface::CopySurface(*stored), i, axis)) break;
        }
    // Alignments without a book get an empty copy marked with stored = -1, so the user can start
    // one. OnOK stores such a copy only if it has been given lanes.
    for (std::int64_t a = 0; m_pAxes && a < m_pAxes->GetCount(); ++a) {
        const QString name = m_pAxes->GetName(a);
        const bool listed = std::any_of(m_books.begin(), m_books.end(),
                                        [&name](const Book& book) { return book.copy->GetAxisName() == name; });
        if (!listed && !AddBook(std::make_unique<KxSurface>(m_pAxes, name), -1, a)) break;
    }
    m_bNotify = true;
    SelectByAxis(0, 0);
}

// `stored` is the index in the profiles facade, or -1 for a new book, and `axis` the index in the
// axes facade, or -1. False makes FillTree stop adding.
bool KxSurfaceDialog::AddBook(std::unique_ptr<KxSurface> copy, std::int64_t stored, std::int64_t axis)
{
    if (!copy || !m_tree) return false;
    Book book;
    book.item = m_tree->InsertItem(copy->GetAxisName(), 0, nullptr, kxsurfacedialog::kBookImage,
                                   kxsurfacedialog::kBookImage + 1);
    book.copy = std::move(copy);
    book.stored = stored;
    book.axis = axis;
    AddPlaceholders(*book.copy);
    m_books.push_back(std::move(book));
    // Comes after AddPlaceholders, so that the empty lanes get items too. The items point to lanes
    // inside the copy, which stays at its address when m_books grows, because only the owning
    // pointer moves.
    FillLanes(m_books.back());
    return true;
}

// Keeps one empty lane at the outer end of each side, as the item on which the user starts a new
// lane. With two filled left lanes, GetLane is called for index -3 to create the third. When the
// outermost lane is already empty nothing is added, so repeated calls do no harm.
void KxSurfaceDialog::AddPlaceholders(KxSurface& book)
{
    const int left = book.GetLlaneCount();
    if (left == 0 || book.GetLlane(left - 1)->GetPointCount() > 0) book.GetLane(-(left + 1), 1);
    const int right = book.GetRlaneCount();
    if (right == 0 || book.GetRlane(right - 1)->GetPointCount() > 0) book.GetLane(right + 1, 1);
}

int KxSurfaceDialog::ImageOf(const KxLane& lane) const
{
    using namespace kxsurfacedialog;
    if (lane.IsLeft()) {
        // Emptiness is tested before the type, so a kerb without points is shown as a placeholder.
        if (lane.GetPointCount() == 0) return kLeftEmptyImage;
        return lane.GetType() == KxLane::kKerb ? kLeftKerbImage : kLeftImage;
    }
    if (lane.GetPointCount() == 0) return kRightEmptyImage;
    return lane.GetType() == KxLane::kKerb ? kRightKerbImage : kRightImage;
}

// Rebuilds the lane items of a book. It has to run after each change to the lanes, since the items
// hold raw lane pointers which a removal or a new copy leaves dangling. A selected lane item is
// lost here, so callers select again where they need to.
void KxSurfaceDialog::FillLanes(Book& book)
{
    // The former state is restored, not simply true, because FillTree calls this with the messages
    // already switched off.
    const bool notify = m_bNotify;
    m_bNotify = false;
    qDeleteAll(book.item->takeChildren());
    const KxSurface& copy = *book.copy;
    const auto add = [&](KxLane* lane) {
        const int image = ImageOf(*lane);
        m_tree->InsertItem(lane->GetName(), std::int64_t(reinterpret_cast<std::intptr_t>(lane)), book.item, image,
                           image + 1);
    };
    // Left lanes run from the outermost inwards and right lanes outwards, so the items follow the
    // cross-section from left to right: -2, -1, 1, 2 for two lanes on each side.
    for (int p = copy.GetLlaneCount(); p-- > 0;)
        add(copy.GetLlane(p));
    for (int p = 0; p < copy.GetRlaneCount(); ++p)
        add(copy.GetRlane(p));
    m_bNotify = notify;
}

KxSurfaceDialog::Book* KxSurfaceDialog::SelectedEntry() const
{
    // A selected lane counts for its book, because the search starts from the root of the selected
    // item.
    kxw::TreeCtrl::Item item = m_tree ? kxw::TreeCtrl::RootOf(m_tree->GetSelectedItem()) : nullptr;
    for (const Book& book : m_books)
        if (book.item == item) return const_cast<Book*>(&book);
    return nullptr;
}

KxSurface* KxSurfaceDialog::SelectedBook() const
{
    const Book* book = SelectedEntry();
    return book ? book->copy.get() : nullptr;
}

KxLane* KxSurfaceDialog::SelectedLane() const
{
    kxw::TreeCtrl::Item item = m_tree ? m_tree->GetSelectedItem() : nullptr;
    // Only child items carry a lane pointer. Book items were inserted with data 0, so they must be
    // turned away before the cast.
    if (!item || !item->parent()) return nullptr;
    return reinterpret_cast<KxLane*>(std::intptr_t(kxw::TreeCtrl::GetItemData(item)));
}

KxSurface* KxSurfaceDialog::GetBook(int position) const
{
    return position >= 0 && position < GetBookCount() ? m_books[size_t(position)].copy.get() : nullptr;
}

void KxSurfaceDialog::Select(int position, int laneIndex)
{
    if (position < 0 || position >= GetBookCount()) return;
    const Book& book = m_books[size_t(position)];
    kxw::TreeCtrl::Item item = book.item;
    // Lane indices are negative on the left and positive on the right, so 0 is free to mean the
    // book itself. An index that is not found also ends at the book item.
    for (int c = 0; laneIndex != 0 && c < book.item->childCount(); ++c) {
        const auto* lane = reinterpret_cast<KxLane*>(std::intptr_t(kxw::TreeCtrl::GetItemData(book.item->child(c))));
        if (lane->GetIndex() == laneIndex) item = book.item->child(c);
    }
    m_tree->SelectItem(item);
}

void KxSurfaceDialog::SelectByAxis(std::int64_t axis, int laneIndex)
{
    if (m_books.empty()) return;
    auto found = std::find_if(m_books.begin(), m_books.end(), [axis](const Book& book) { return book.axis == axis; });
    // An alignment index that no book carries falls back to the first book, so a non-empty tree
    // always gets a selection.
    if (found == m_books.end()) found = m_books.begin();
    const int position = int(found - m_books.begin());
    if (laneIndex != 0) {
        Select(position, laneIndex);
        return;
    }
    // Selecting the book item again is avoided. If one of its lanes is selected, the selection
    // does move up to the book.
    if (m_tree->GetSelectedItem() != found->item) m_tree->SelectItem(found->item);
}

void KxSurfaceDialog::ActivateBookAxis(const Book& book)
{
    KxProject* project = GetProject();
    // Leaves the project alone when the alignment is already active, so refreshing the panel
    // repeatedly does not activate it again and again.
    if (project && book.axis >= 0 && project->GetActiveAxis() != book.axis) project->ActivateAxis(book.axis);
}

void KxSurfaceDialog::ShowButtons(bool laneMode)
{
    for (int id : {int(kLoad), int(kSave), int(kReport)})
        if (kxw::Wnd* button = GetDlgItem(id)) button->ShowWindow(laneMode ? kxm::SW_HIDE : kxm::SW_SHOW);
    for (int id : {int(kNew), int(kEdit), int(kMirror)})
        if (kxw::Wnd* button = GetDlgItem(id)) button->ShowWindow(laneMode ? kxm::SW_SHOW : kxm::SW_HIDE);
}

// Brings labels, values, buttons and the active alignment in line with the selection. It must be
// called after each change of the selection, of the lanes or of m_pSub, as the handlers do.
void KxSurfaceDialog::UpdatePanel()
{
    using namespace kxsurfacedialog;
    Book* book = SelectedEntry();
    const KxLane* lane = SelectedLane();
    QString firstLabel, firstValue, secondLabel, secondValue, first, last;
    KxAxes* axes = m_pAxes;
    const auto station = [axes](double s) { return axes ? axes->FormatStation(s, 3, 1) : QString::number(s); };
    if (book && lane) {
        firstLabel = kxw::Format(Part(kFirstLabelTexts, 1), lane->GetCode(1).trimmed());
        firstValue = book->copy->GetAxisName();
        secondLabel = Part(kSecondLabelTexts, 1);
        secondValue = QString::number(lane->GetPointCount());
        double from = 0.0, to = 0.0;
        // A lane without stations leaves both station fields blank instead of showing 0.
        if (lane->GetMinMaxStation(from, to)) {
            first = station(from);
            last = station(to);
        }
    } else if (book) {
        const KxSurface& copy = *book->copy;
        firstLabel = Part(kFirstLabelTexts, 0);
        firstValue = copy.GetAxisName();
        secondLabel = Part(kSecondLabelTexts, 0);
        // Placeholders do not count as lanes. Two filled left lanes, one filled right lane and
        // both placeholders make 5, from which the next two lines leave 3.
        int count = copy.GetLlaneCount() + copy.GetRlaneCount();
        if (copy.GetLlaneCount() > 0 && copy.GetLlane(copy.GetLlaneCount() - 1)->GetPointCount() == 0) --count;
        if (copy.GetRlaneCount() > 0 && copy.GetRlane(copy.GetRlaneCount() - 1)->GetPointCount() == 0) --count;
        secondValue = QString::number(count);
        double from = 0.0, to = 0.0;
        // For a whole book the range comes from its alignment, whereas a lane shows the range of
        // its own points.
        if (const KxAxis* axis = copy.GetAxis(); axis && axis->GetMinMaxStation(&from, &to, 1)) {
            first = station(from);
            last = station(to);
        }
    }
    SetDlgItemText(kFirstLabel, firstLabel);
    SetDlgItemText(kFirstValue, firstValue);
    SetDlgItemText(kSecondLabel, secondLabel);
    SetDlgItemText(kSecondValue, secondValue);
    SetDlgItemText(kFirstStation, first);
    SetDlgItemText(kLastStation, last);
    if (book) ActivateBookAxis(*book);
    if (!m_pSub && m_tree) m_tree->SetFocus();
    ShowButtons(lane != nullptr);
    // While a sub-task is open the tree and these buttons are disabled, so the user cannot change
    // the selection under it. OnSubDialogEnded relies on this when it takes the selected lane as
    // the one that was edited.
    const bool free = !m_pSub;
    const bool bookWithLanes = book && !lane && !book->copy->IsEmpty();
    const int points = lane ? lane->GetPointCount() : 0;
    const auto enable = [this](int id, bool on) {
        if (kxw::Wnd* button = GetDlgItem(id)) button->EnableWindow(on);
    };
    if (m_tree) m_tree->EnableWindow(free);
    enable(kLoad, free);
    enable(kSave, free && bookWithLanes);
    enable(kReport, free && bookWithLanes);
    enable(kNew, free && lane);
    // A placeholder offers "&Neu...", a lane with points "&Einfügen...".
    SetDlgItemText(kNew, Part(kNewTexts, points == 0 ? 0 : 1));
    enable(kEdit, free && points > 0);
    enable(kDelete, free && (points > 0 || bookWithLanes));
    // Mirroring needs at least two points, the same limit OnMirror tests.
    enable(kMirror, free && points > 1);
}

void KxSurfaceDialog::OnTreeSelChanged()
{
    // Code that moves the selection with messages off has to call UpdatePanel and NotifyChanged
    // itself, as CatchCoords does.
    if (!m_bNotify) return;
    UpdatePanel();
    NotifyChanged(0, nullptr);
}

void KxSurfaceDialog::OnTreeDoubleClick()
{
    if (m_bNotify) OnEdit();
}

void KxSurfaceDialog::OnNew()
{
    const KxLane* lane = SelectedLane();
    if (!lane || m_pSub) return;
    // Inserting needs a lane with at least two points. With none or one, the mode is 0 and the
    // result replaces the selected lane.
    OpenLaneDialog(lane->GetPointCount() > 1 ? 1 : 0);
}

void KxSurfaceDialog::OnEdit()
{
    const KxLane* lane = SelectedLane();
    if (!lane || m_pSub || lane->GetPointCount() == 0) return;
    OpenLaneDialog(0);
}

void KxSurfaceDialog::OpenLaneDialog(int insert)
{
    // Remembered until the sub-task ends, when TakeEditedLane decides between inserting and
    // replacing.
    m_bInsert = insert;
    m_pSub = std::make_unique<KxLaneDialog>(SelectedBook(), SelectedLane(), this, GetParent());
    UpdatePanel();
}

kxw::LRESULT KxSurfaceDialog::OnSubDialogEnded()
{
    if (!m_pSub) return 0;
    // Only the lane dialog hands something back. The export sub-task is retired without touching
    // the book.
    if (dynamic_cast<KxLaneDialog*>(m_pSub.get())) {
        Book* book = SelectedEntry();
        if (book) TakeEditedLane(*book, SelectedLane());
    }
    // Must follow TakeEditedLane, which still reads m_pSub, and precede UpdatePanel, which enables
    // the controls only once m_pSub is null.
    RetireSubDialog();
    SetHotPlace(m_dHotX, m_dHotY, 0);
    UpdatePanel();
    NotifyChanged(1, nullptr);
    return 0;
}

void KxSurfaceDialog::TakeEditedLane(Book& book, KxLane* selected)
{
    auto* laneDialog = static_cast<KxLaneDialog*>(m_pSub.get());
    std::unique_ptr<KxLane> edited = laneDialog->TakeLane();
    // No lane, or one without points, means there is nothing to take over, and the book stays as
    // it is.
    if (!edited || edited->GetPointCount() == 0 || !selected) return;
    KxSurface& copy = *book.copy;
    // Noted before the lane is moved into the book, because `edited` is null afterwards and the
    // index is needed to find the new item.
    const int index = edited->GetIndex();
    if (m_bInsert) {
        copy.InsertLane(std::move(edited));
    } else {
        // An unchanged lane leaves the book and its tree items untouched.
        if (edited->IsEqual(*selected)) return;
        // Read while the selected lane is still part of the book. Filling a placeholder uses it
        // up, so a new one has to be added on that side.
        const bool wasPlaceholder = selected->GetPointCount() == 0;
        copy.RemoveLane(selected, 0);
        copy.AddLane(std::move(edited));
        if (wasPlaceholder) AddPlaceholders(copy);
    }
    FillLanes(book);
    // The items are new after FillLanes, so the lane is found by its index and selected again.
    for (int c = 0; c < book.item->childCount(); ++c) {
        const auto* lane = reinterpret_cast<KxLane*>(std::intptr_t(kxw::TreeCtrl::GetItemData(book.item->child(c))));
        if (lane->GetIndex() == index) m_tree->SelectItem(book.item->child(c));
    }
}

void KxSurfaceDialog::RetireSubDialog()
{
    // The sub-task is still on the stack of its own end message: it is deleted once that has returned.
    m_ended.push_back(std::move(m_pSub));
    if (!m_pReaper) m_pReaper = std::make_unique<QObject>();
    // The reaper serves as the timer's context: if the dialog is destroyed first, the reaper goes
    // with it and Qt does not run the lambda on a dead object. Moving m_pSub above has already
    // left it null, so the dialog counts as free at once.
    QTimer::singleShot(0, m_pReaper.get(), [this] { m_ended.clear(); });
}

void KxSurfaceDialog::OnLoad()
{
    using namespace kxsurfacedialog;
    if (m_pSub || !SelectedBook()) return;
    KxProject* project = GetProject();
    KxFileDialog dialog(1, QString(), kxsurfacedialog::ProposedName(project),
                        KxFileDialog::kFileMustExist, kxw::LoadString(KxSurfaceSave::kLoadFilterText), this);
    dialog.m_pTitle = kxw::LoadString(kLoadTitle);
    dialog.m_nFilterIndex = 1;
    if (dialog.DoModal() != IDOK) return;
    // Filter 2 is REB; each other index is read as LandXML.
    LoadFile(dialog.GetPathName(), dialog.m_nFilterIndex == 2 ? kReb : kLandXml);
}

// Replaces the lanes of the selected book with those of a file. Returns 1 when the book was
// changed and 0 when it was left alone. No file dialog is involved, so it can be called with a
// known name.
int KxSurfaceDialog::LoadFile(const QString& fileName, int kind)
{
    using namespace kxsurfacedialog;
    Book* book = SelectedEntry();
    if (!book) return 0;
    // A fresh copy takes the file: a reader that stops half-way leaves nothing in the tree.
    std::unique_ptr<KxSurface> loaded = KxSurface::CopySurface(*book->copy);
    // The copy is taken for the book's other data, such as its alignment. Its lanes go first, so
    // that the file's lanes replace the old ones and do not mix with them.
    loaded->DeleteLanes();
    const int result = loaded->Load(fileName, kind, Feedback());
    const QString name = QFileInfo(fileName).fileName();
    if (result != 1) {
        if (kind == kReb) {
            // The two REB files share a base name, so choosing "decke.d22" is reported as
            // "decke.?22/.?23". For other kinds this method adds no message of its own.
            const QString pair = QFileInfo(fileName).completeBaseName() + QStringLiteral(".?22/.?23");
            Feedback().Ask(kModule, kTemplateId, kInfoPicture, 0, kRebNotReadText, pair);
        }
        return 0;
    }
    // Tested before AddPlaceholders, while the copy holds nothing but what the file supplied.
    if (loaded->IsEmpty()) {
        Feedback().Ask(kModule, kTemplateId, kInfoPicture, 0, kNoLanesText, name, loaded->GetAxisName());
        return 0;
    }
    AddPlaceholders(*loaded);
    // This assignment destroys the old copy with its lanes, so FillLanes has to follow directly,
    // before anything reads a lane pointer from the tree.
    book->copy = std::move(loaded);
    FillLanes(*book);
    UpdatePanel();
    NotifyChanged(1, nullptr);
    return 1;
}

void KxSurfaceDialog::OnSave()
{
    KxSurface* book = SelectedBook();
    if (m_pSub || !book || book->IsEmpty()) return;
    KxProject* project = GetProject();
    KxFileDialog dialog(0, QString(), kxsurfacedialog::ProposedName(project),
                        KxFileDialog::kOverwritePrompt, kxw::LoadString(KxSurfaceSave::kSaveFilterText), this);
    dialog.m_pTitle = kxw::LoadString(kSaveTitle);
    dialog.m_nFilterIndex = 1;
    if (dialog.DoModal() != IDOK) return;
    // The dialog counts filters from 1 and Save counts kinds from 0, so filter 2 becomes kind 1. A
    // filter index of 0 is treated like 1.
    SaveFile(dialog.GetPathName(), std::max(dialog.m_nFilterIndex, 1) - 1);
}

void KxSurfaceDialog::SaveFile(const QString& fileName, int kind)
{
    KxSurface* book = SelectedBook();
    if (m_pSub || !book) return;
    std::unique_ptr<KxSurfSaveYXZDialog> exporter =
        KxSurfaceSave::Save(*book, fileName, kind, m_pBase, GetParent(), Feedback());
    // A null result means that no sub-task has to stay open. Otherwise the exporter becomes m_pSub
    // and UpdatePanel locks the controls until it ends.
    if (!exporter) return;
    exporter->SetOwnerWnd(this);
    m_pSub = std::move(exporter);
    UpdatePanel();
}

// Deletes the selected lane or, with a book item selected, all lanes of that book. Only the
// working copy changes: a stored book emptied here is removed from the project by OnOK, and Cancel
// keeps it.
void KxSurfaceDialog::OnDelete()
{
    Book* book = SelectedEntry();
    if (m_pSub || !book) return;
    if (const KxLane* lane = SelectedLane()) {
        // A placeholder has nothing to delete and must remain as the place for a new lane.
        if (lane->GetPointCount() == 0) return;
        book->copy->RemoveLane(lane, 1);
    } else {
        if (book->copy->IsEmpty()) return;
        book->copy->Empty();
    }
    // Emptying the book removes the placeholders as well, so they are restored before the items
    // are rebuilt.
    AddPlaceholders(*book->copy);
    FillLanes(*book);
    // The item of the deleted lane is gone, so the selection goes to the book.
    m_tree->SelectItem(book->item);
    UpdatePanel();
    NotifyChanged(1, nullptr);
}

void KxSurfaceDialog::OnReport()
{
    using namespace kxsurfacedialog;
    KxSurface* book = SelectedBook();
    if (m_pSub || !book || SelectedLane() || book->IsEmpty()) return;
    KxReports* reports = Reports();
    if (!reports) return;
    // Answer 1 reports the entered data, which a null station list stands for. Any other answer
    // leads on to choosing stations.
    if (Feedback().Ask(kModule, kTemplateId, kQuestionPicture, 0, kReportQuestion) == 1) {
        book->Report(*reports, nullptr);
        return;
    }
    KxAxis* axis = book->GetAxis();
    std::vector<double> chosen;
    // Without an alignment, after a cancelled choice or with no station chosen, no report is
    // written.
    if (!axis || !KxStationsDialog::EditModal(m_pBase, *axis, chosen, this) || chosen.empty()) return;
    KxDoubleArray stations;
    for (const double station : chosen)
        stations.Add(station);
    book->Report(*reports, &stations);
}

void KxSurfaceDialog::OnMirror()
{
    Book* book = SelectedEntry();
    KxLane* lane = SelectedLane();
    if (m_pSub || !book || !lane || lane->GetPointCount() < 2) return;
    KxSurfMirrorDialog mirror(lane, book->copy.get(), this);
    // The mirror dialog works on the copy itself, so the items are rebuilt when it ends with OK.
    if (mirror.DoModal() == IDOK) FillLanes(*book);
    UpdatePanel();
    NotifyChanged(1, nullptr);
}

unsigned KxSurfaceDialog::Wanted()
{
    return m_pSub ? m_pSub->Wanted() : unsigned(kWantAxis);
}

int KxSurfaceDialog::CatchPoint(std::int64_t index)
{
    return m_pSub ? m_pSub->CatchPoint(index) : 0;
}

int KxSurfaceDialog::CatchLine(std::int64_t index)
{
    return m_pSub ? m_pSub->CatchLine(index) : 0;
}

int KxSurfaceDialog::CatchAxis(std::int64_t index)
{
    if (m_pSub) return m_pSub->CatchAxis(index);
    if (index < 0) return 0;
    SelectByAxis(index, 0);
    UpdatePanel();
    NotifyChanged(0, nullptr);
    return 0;
}

// An open sub-task gets the click first. Otherwise a click near an alignment selects its book, and
// a click elsewhere is tried against the lane areas of the stored books.
int KxSurfaceDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (m_pSub) return m_pSub->CatchCoords(x, y, tolerance, flags);
    if (flags != kxsurfacedialog::kLeftPress || !m_pAxes || m_pAxes->GetCount() == 0) return 0;
    // Messages are off while the selection moves, so that the panel is refreshed and the change
    // reported once at the end, however many selections were made.
    m_bNotify = false;
    KxProject* project = GetProject();
    const std::int64_t nearest = m_pAxes->GetNearestAxis(x, y, tolerance, -1);
    if (nearest >= 0) {
        if (project) project->ActivateAxis(nearest);
        SelectByAxis(nearest, 0);
    } else {
        for (std::int64_t i = 0; m_pProfiles && i < m_pProfiles->GetSurfaceCount(); ++i) {
            const KxSurface* stored = m_pProfiles->GetSurface(i);
            const KxAxis* axis = stored->GetAxis();
            double first = 0.0, last = 0.0, result[2] = {};
            if (!axis || !axis->GetMinMaxStation(&first, &last, 1)) continue;
            // The search window runs from the greatest left width, taken negative, to the greatest
            // right width: 4.5 m left and 6 m right allow offsets from -4.5 to 6.
            if (axis->GetStation(x, y, first, last, -stored->GetMaxLwidth(), stored->GetMaxRwidth(), result,
                                 nullptr) == 0)
                continue;
            const KxLane* lane = stored->GetLane(result[1], result[0]);
            if (!lane) continue;
            // The lane comes from the stored book, but its index is looked up among the items of
            // the working copy. If the lane has been deleted there, the book itself is selected.
            for (std::int64_t a = 0; a < m_pAxes->GetCount(); ++a)
                if (m_pAxes->GetAxis(a) == axis) SelectByAxis(a, lane->GetIndex());
            if (project && project->GetActiveAxis() >= 0) project->ClearActivated();
        }
    }
    UpdatePanel();
    m_bNotify = true;
    NotifyChanged(0, nullptr);
    return 1;
}

void KxSurfaceDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double size)
{
    const KxSurface* book = SelectedBook();
    // The device context may be null; then nothing is drawn here and the call is only passed on to
    // the sub-task.
    if (dc && book) {
        KxRect origin;
        origin.left = orgX;
        origin.bottom = orgY;
        book->Draw(*dc, 0.0, 0.0, pixelX, pixelY, origin, 0.5);
        // Drawn after the book, so that the selected lane lies on top of it. Without layers it
        // takes the plain colour passed in.
        const KxLane* lane = SelectedLane();
        KxLayers* layers = KxCoreServices::Get().GetLayers();
        if (lane && book->GetAxis())
            KxLaneDialog::DrawLane(*dc, *book, *lane, layers ? layers->GetSelColor(colour) : colour, pixelX, orgX,
                                   pixelY, orgY);
    }
    if (m_pSub) m_pSub->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
}

// Compares each working copy with its stored book and writes back only the differences. It refuses
// to close while a sub-task is open.
void KxSurfaceDialog::OnOK()
{
    if (m_pSub) {
        IsClearSubDialog(m_pSub.get());
        return;
    }
    KxProject* project = GetProject();
    if (project) project->LockEdit(0);
    // The group makes all replacements one undo step. It is closed below only if it was really
    // started.
    const bool group = project && m_pProfiles && m_pProfiles->GetUndo() &&
                       project->StartUndoGroup(std::int64_t(m_books.size()), 0);
    // Removals are collected and done last. Removing book 1 at once would move the book stored at
    // 3 to 2, and its own `stored` index would then hit the wrong one.
    std::vector<std::int64_t> removed;
    for (Book& book : m_books) {
        std::unique_ptr<KxSurface> copy = std::move(book.copy);
        // The working copy carries placeholders that the stored book need not have, so it is
        // trimmed before it is compared and stored.
        copy->Trim();
        if (!m_pProfiles) continue;
        if (book.stored >= 0) {
            if (copy->IsEmpty())
                removed.push_back(book.stored);
            else if (!copy->IsEqual(m_pProfiles->GetSurface(book.stored)))
                m_pProfiles->ReplaceSurface(book.stored, std::move(copy), -1, 1);
        } else if (!copy->IsEmpty()) {
            m_pProfiles->ReplaceSurface(-1, std::move(copy), -1, 1);
        }
    }
    // From the last to the first, so that a removal shifts no index still to be removed.
    std::sort(removed.rbegin(), removed.rend());
    for (const std::int64_t index : removed)
        m_pProfiles->ReplaceSurface(index, nullptr, -1, 1);
    if (group) project->CloseUndoGroup();
    m_books.clear();
    if (m_tree) m_tree->DeleteAllItems();
    // The size is saved on OK only and is read before the task ends, while the window still has
    // its final dimensions.
    m_width = GetWindowRect().width();
    m_height = GetWindowRect().height();
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}

void KxSurfaceDialog::OnCancel()
{
    if (m_pSub) {
        IsClearSubDialog(m_pSub.get());
        return;
    }
    // Nothing has to be undone in the books, because all edits were made on the copies. The items
    // go before the copies, so no item outlives the lane it points to.
    if (m_tree) m_tree->DeleteAllItems();
    m_books.clear();
    EndTask();
    KxTaskDialog::OnCancel();
}
