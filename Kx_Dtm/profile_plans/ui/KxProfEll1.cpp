/*
 * Wizard page on which an alignment, its positions and their stations are chosen for a
 * calculation. The data lives in the KxProfElling object of the wizard: the two lists only show
 * it, each line carries the index of its entry as key, and ticks are written to the object at
 * once. Control runs from the alignment to the positions and on to the stations, so a change at
 * one level refills the levels below it. CollectDrawProfiles turns the ticked stations into a list
 * that is kept until it is cleared, and the Catch methods turn picks by index or coordinates into
 * selections here. OnOK lets the wizard go on only when CheckPositions agrees.
 */
#include "profile_plans/ui/KxProfEll1.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "framework/ui/KxMiniDialog.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxEllPosition.h"
#include "profile_plans/KxProfElling.h"
#include "profile_plans/ui/KxProfEllingDialog.h"
#include "profile_plans/ui/KxProfPageBands.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kxprofell1
{
constexpr unsigned kWarning = 1085;
constexpr unsigned kHint = 1055;
constexpr unsigned kDeleteFlags = 10;
constexpr double kAxisValue = 0.5;
constexpr int kButtons = 3;
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;
constexpr std::uint32_t kBarStyle = 0x40000000u | 0x10000000u;                           // child, visible
constexpr std::uint32_t kBarCtrlStyle = 0x0100u | 0x0800u | 0x0040u | 0x0008u | 0x0004u; // tips, flat
/// A centroid distance of 0 is stored as this: exactly on the alignment.
constexpr double kOnAxis = 0.0001;

/// The three button images side by side: a plus, a double arrow and a cross.
QImage ToolBarImages()
{
    // One strip of 48 by 15 pixels with a cell of 16 for each button. The order of the cells must
    // match the order of the commands in CreateToolBar.
    QImage image(kImageWidth * kButtons, kImageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::darkGreen, 2));
    painter.drawLine(8, 3, 8, 12);
    painter.drawLine(3, 7, 13, 7);
    painter.setPen(QPen(Qt::darkBlue, 1));
    const int x = kImageWidth;
    painter.drawLine(x + 2, 7, x + 13, 7);
    painter.drawLine(x + 2, 7, x + 5, 4);
    painter.drawLine(x + 2, 7, x + 5, 10);
    painter.drawLine(x + 13, 7, x + 10, 4);
    painter.drawLine(x + 13, 7, x + 10, 10);
    painter.setPen(QPen(Qt::darkRed, 2));
    // Despite its name this is a horizontal offset: the third cell begins at x = 32.
    const int y = 2 * kImageWidth;
    painter.drawLine(y + 3, 3, y + 12, 12);
    painter.drawLine(y + 12, 3, y + 3, 12);
    return image;
}

bool CtrlDown()
{
    return kxw::KeyState::Instance().IsDown(kxm::VK_CONTROL);
}

/// The station or number of the text, also in the form of the station texts ("0+020.000", "0-005.000"); false
/// for an empty text or one with other characters than digits, signs, points, commas and blanks.
bool ReadNumber(const QString& text, double* value)
{
    // At least one digit is required, so "-" or "+," is refused as well as "12a". On failure the
    // value is left untouched.
    const QString number = text.trimmed();
    if (number.isEmpty() || !number.contains(QRegularExpression(QStringLiteral("^[-+0-9.,\\s]*[0-9][-+0-9.,\\s]*$"))))
        return false;
    *value = KxAxisTexts::ReadStation(number);
    return true;
}

/// The index of the alignment among the project's alignments; -1 when none.
std::int64_t AxisIndex(const KxAxes* axes, const KxAxis* axis)
{
    for (std::int64_t i = 0; axes && i < axes->GetCount(); ++i)
        if (axes->GetAxis(i) == axis) return i;
    return -1;
}
} // namespace kxprofell1

KXW_REGISTER_RESOURCES(KxProfEll1)
{
    using P = KxProfEll1;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.Add(module, kxw::ResourceType::Bitmap, int(P::kBitmap), kxprofell1::ToolBarImages());
    kxw::Dlg d(P::kTemplateId, u"&Positionen");
    d.font(u"Microsoft Sans Serif", 8).size(262, 170);
    d.label(-1, u"&Bezugsachse").at(6, 8, 50, 8);
    d.dropList(P::kAxisCombo).at(60, 6, 153, 80);
    d.label(-1, u"Auswahl &Positionen").at(6, 28, 100, 8);
    d.placeholder(P::kPositionList, kxw::Kind::ListView).at(6, 40, 84, 104);
    d.label(-1, u"Auswahl &Stationen").at(96, 28, 66, 8);
    // A hidden label that only reserves the place. CreateToolBar reads its rectangle and puts the
    // tool bar there.
    d.label(P::kToolBarPlace, u"", kxw::tpl::Hidden).at(164, 22, 49, 16);
    d.placeholder(P::kStationList, kxw::Kind::ListView).at(96, 40, 117, 104);
    KxProfPageBands::AddAnchors(d, 0);
    d.defButton(IDOK, u"&Weiter >>").at(163, 150, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, static_cast<int>(P::kPositionTitles), QStringLiteral("Code|Position"));
    r.AddString(module, static_cast<int>(P::kStationTitles), QStringLiteral("Station   |0|Abst"));
    // The parts stand in the order of the buttons, because CreateToolBar assigns them by counting.
    r.AddString(module, static_cast<int>(P::kToolTips),
                QString::fromUtf8("Nullprofil hinzufügen|Schwerpunktsabstand verändern|Nullprofil löschen"));
    r.AddString(module, static_cast<int>(P::kDeleteText),
                QString::fromUtf8("Möchten Sie das Nullprofil in Station %s wirklich löschen?|&Ja|&Nein"));
    r.AddString(module, static_cast<int>(P::kNoPositionText),
                QString::fromUtf8("Die Mengenermittlung muss mindestens eine Position aufweisen."));
    r.AddString(module, static_cast<int>(P::kTooFewText),
                QString::fromUtf8("In der gewählten Position '%s' müssen mindestens zwei Stationen (nur eine davon "
                                  "als Nullprofil) zur Berechnung ausgewählt sein."));
}

KXW_MAP(KxProfEll1, KxStepPage)
    .on(kxm::ListClick, &KxProfEll1::OnListClick)
    .on(kxm::ListCheck, &KxProfEll1::OnListCheck)
    .onControl(kxm::CBN_SELENDOK, KxProfEll1::kAxisCombo, &KxProfEll1::OnAxisChosen)
    .onCommand(KxProfEll1::kAddZero, &KxProfEll1::OnAddZero)
    .onCommand(KxProfEll1::kChangeCentroid, &KxProfEll1::OnChangeCentroid)
    .onCommand(KxProfEll1::kDeleteZero, &KxProfEll1::OnDeleteZero)
    .onCommand(KxProfEll1::kCollect, &KxProfEll1::OnCollect);

KxProfEll1::KxProfEll1(KxProfEllingDialog& wizard) : KxStepPage(kTemplateId), m_wizard(wizard) {}

KxProfEll1::~KxProfEll1() = default;

// ---- Opening ----------------------------------------------------------------------------------------------------

bool KxProfEll1::OnInitDialog()
{
    // The combo box takes the change of width, the lists the change of size; "&Weiter >>" keeps its size.
    KxProfPageBands::AddRow(m_sizeBands, {{kAxisCombo, 2}});
    KxProfPageBands::AddRow(m_sizeBands, {{kToolBarPlace, 2}});
    const int lists = AddResizingBand(2);
    AddResizingCtrl(lists, kPositionList, 1);
    AddResizingCtrl(lists, kStationList, 1);
    KxProfPageBands::AddButton(m_sizeBands);
    // The resizing bands are set up before the base class initialises the page, the lists and the
    // tool bar are created after it.
    KxStepPage::OnInitDialog();
    m_pPositions = std::make_unique<KxListCtrl>();
    if (m_pPositions->Create(kPositionList, this, nullptr)) {
        m_pPositions->SetTitle(kPositionTitles, 1.2);
        m_pPositions->SetDisplayStyle(1);
        m_pPositions->SetListMode(1, 0);
        m_pPositions->SetSortModus(0, 2, 1);
        m_pPositions->SetSortModus(1, 2, 1);
        m_pPositions->SetSortModus(2, 2, 1);
        m_pPositions->SetSortModus(3, 3, 1);
        m_pPositions->SetSortModus(4, 3, 1);
    }
    m_pStations = std::make_unique<KxListCtrl>();
    if (m_pStations->Create(kStationList, this, nullptr)) {
        m_pStations->SetTitle(kStationTitles, 1.2);
        m_pStations->SetDisplayStyle(1);
        m_pStations->SetListMode(1, 0);
        m_pStations->SetSortModus(0, 2, 1);
        m_pStations->SetSortModus(1, 3, 1);
    }
    CreateToolBar();
    // The combo box needs its entry before the positions are collected, as CollectPositions asks
    // it for the alignment.
    FillAxisCombo();
    m_wizard.GetElling();
    // Posted rather than called, so the positions are collected only after this method has
    // returned. Until then both lists are empty.
    PostMessage(kxm::WM_COMMAND, kCollect, 0);
    return false;
}

void KxProfEll1::CreateToolBar()
{
    using namespace kxprofell1;
    kxw::Wnd* place = GetDlgItem(kToolBarPlace);
    if (!place) return;
    // The window rectangle of the placeholder is in screen coordinates, while MoveWindow needs
    // those of the page.
    const QRect rect = ScreenToClient(place->GetWindowRect());
    if (!m_toolBar.CreateEx(this, kBarCtrlStyle, kBarStyle, kToolBarPlace + 1000)) return;
    m_toolBar.MoveWindow(rect);
    const QSize size(kImageWidth, kImageHeight);
    m_toolBar.AddBitmaps(KxToolBar::Normal, kBitmap, 0, QColor(Qt::white), &size);
    m_toolBar.SetButtons({kAddZero, kChangeCentroid, kDeleteZero});
    const QString tips = kxw::LoadString(kToolTips);
    int n = 0;
    for (unsigned command : {kAddZero, kChangeCentroid, kDeleteZero}) {
        if (QAction* button = m_toolBar.FindButton(command)) {
            button->setToolTip(StrPart(tips, n, u'|'));
            button->setStatusTip(QString());
            // The buttons start disabled. FillStationList and UpdateRowButtons enable them
            // according to the current position and station.
            button->setEnabled(false);
        }
        // Counts even when a button is not found, so that the following buttons keep their own
        // texts.
        ++n;
    }
    m_toolBar.AdaptSize();
    SetResizingCtrl(1, kToolBarPlace, &m_toolBar);
}

QAction* KxProfEll1::ToolButton(unsigned command) const
{
    return m_toolBar.FindButton(command);
}

void KxProfEll1::EnableButton(unsigned command, bool on)
{
    if (QAction* button = ToolButton(command)) button->setEnabled(on);
}

void KxProfEll1::FillAxisCombo()
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kAxisCombo));
    if (!combo) return;
    combo->ResetContent();
    KxProject* project = m_wizard.GetProject();
    KxAxes* axes = m_wizard.GetAxes();
    const std::int64_t activeIndex = project ? project->GetActiveAxis() : -1;
    // The index of the active alignment is checked against the count, so a stale or negative one
    // gives null and not an access out of range.
    const KxAxis* active = axes && activeIndex >= 0 && activeIndex < axes->GetCount() ? axes->GetAxis(activeIndex)
                                                                                      : nullptr;
    for (int n = 0; n < m_wizard.GetProfAxisCount(); ++n) {
        KxAxis* axis = m_wizard.GetProfAxis(n);
        if (!axis) continue;
        const int item = combo->AddString(axis->GetName());
        // The item data is the alignment's address, so an entry is valid only as long as that
        // alignment exists.
        combo->SetItemData(item, reinterpret_cast<std::uintptr_t>(axis));
    }
    // If the active alignment is not among the entries, the first one is chosen, so that GetAxis
    // has a selection to work with.
    if (KxProfPlanDialog::SelectComboAxis(combo, active) < 0 && combo->GetCount() > 0) combo->SetCurSel(0);
}

KxAxis* KxProfEll1::GetAxis()
{
    return KxProfPlanDialog::GetComboAxis(GetDlgItem(kAxisCombo));
}

void KxProfEll1::OnCollect()
{
    CollectPositions();
}

void KxProfEll1::CollectPositions()
{
    KxProfElling* elling = m_wizard.GetElling();
    const KxAxis* axis = GetAxis();
    // Without the object or an alignment nothing is collected, but the lists are still refilled
    // and show the present state.
    if (elling && axis)
        elling->CollectPositions(KxProject::GetOpenProjects(), axis->GetName(), axis->GetDescription(),
                                 KxCoreServices::Get().GetObjectTypes());
    // The positions come first, because the station list shows the stations of the position
    // selected here.
    FillPositionList();
    FillStationList();
}

// ---- The lists --------------------------------------------------------------------------------------------------

void KxProfEll1::FillPositionList()
{
    if (!m_pPositions) return;
    m_pPositions->DeleteAllItems();
    KxProfElling* elling = m_wizard.GetElling();
    for (std::int64_t i = 0; elling && i < elling->GetCount(); ++i) {
        const KxEllPosition* position = elling->GetPosition(i);
        // The index goes in as the key. Since the list can be sorted, the row number does not say
        // which position a line shows.
        m_pPositions->InsertItem(static_cast<int>(i), position->GetCode() + u'|' + position->GetName(),
                                 static_cast<std::uint64_t>(i), position->IsUsed() ? 1 : 0);
    }
    if (m_pPositions->GetItemCount() > 0) m_pPositions->SetCurSel(0);
}

// Goes from the selected row over its key to the position. After sorting, row 0 may carry key 3,
// and then position 3 is meant. A key beyond the count gives null, which covers a list that still
// shows entries already removed.
KxEllPosition* KxProfEll1::CurrentPosition()
{
    KxProfElling* elling = m_wizard.GetElling();
    const int row = m_pPositions ? m_pPositions->GetCurSel() : -1;
    if (!elling || row < 0) return nullptr;
    const auto i = static_cast<std::int64_t>(m_pPositions->GetKey(row));
    return i < elling->GetCount() ? elling->GetPosition(i) : nullptr;
}

// Without a current position the list stays empty and all three buttons end up disabled.
void KxProfEll1::FillStationList()
{
    if (!m_pStations) return;
    m_pStations->DeleteAllItems();
    KxEllPosition* position = CurrentPosition();
    for (std::int64_t i = 0; position && i < position->GetStationCount(); ++i)
        m_pStations->InsertItem(static_cast<int>(i),
                                position->GetStationText(i) + u'|' + position->GetZeroMark(i) + u'|' +
                                    position->GetCentroidText(i),
                                static_cast<std::uint64_t>(i), position->IsSelected(i) ? 1 : 0);
    if (m_pStations->GetItemCount() > 0) m_pStations->SetCurSel(0);
    UpdateRowButtons();
    // Adding needs only a position, whereas the other two buttons need a zero profile as the
    // current station.
    EnableButton(kAddZero, position != nullptr);
}

// Returns the position that owns the selected station and puts the station's index into *index.
// Callers must test the returned pointer first: with no selection the index is not written, and
// with an outdated key it is out of range.
KxEllPosition* KxProfEll1::CurrentStation(std::int64_t* index)
{
    KxEllPosition* position = CurrentPosition();
    const int row = m_pStations ? m_pStations->GetCurSel() : -1;
    if (!position || row < 0) return nullptr;
    *index = static_cast<std::int64_t>(m_pStations->GetKey(row));
    return *index < position->GetStationCount() ? position : nullptr;
}

// Changing the distance and deleting are possible only on a zero profile. This has to run after
// each change of the selected station, including those made by code.
void KxProfEll1::UpdateRowButtons()
{
    std::int64_t i = -1;
    KxEllPosition* position = CurrentStation(&i);
    const bool zero = position && position->IsZeroProfile(i);
    EnableButton(kChangeCentroid, zero);
    EnableButton(kDeleteZero, zero);
}

// Looks for the station value and not for an index, because adding a zero profile can shift the
// indices. If no row lies within the tolerance, the selection stays where it was, and the buttons
// are updated in either case.
void KxProfEll1::SelectStation(KxEllPosition& position, double station)
{
    for (int row = 0; m_pStations && row < m_pStations->GetItemCount(); ++row) {
        KxProfile* profile = position.GetProfile(static_cast<std::int64_t>(m_pStations->GetKey(row)));
        if (!profile || std::fabs(profile->GetStation() - station) > KxEllPosition::kStationTolerance) continue;
        m_pStations->SetCurSel(row);
        break;
    }
    UpdateRowButtons();
}

void KxProfEll1::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // Both lists send the same message, and the window handle in lParam tells which one it was.
    // For another sender nothing happens and the wizard is not notified.
    if (m_pPositions && lParam == m_pPositions->GetSafeHwnd().toLParam()) {
        KxEllPosition* position = CurrentPosition();
        if (click.kind == kxw::ListClick::DoubleClick && position && position->GetObjectType()) {
            const int row = m_pPositions->GetCurSel();
            int scope = -1;
            if (position->GetObjectType()->Edit(0, &scope, m_wizard.Feedback())) {
                FillPositionList();
                // FillPositionList goes back to row 0, so the edited row is selected again before
                // the stations are filled from it.
                if (row >= 0 && row < m_pPositions->GetItemCount()) m_pPositions->SetCurSel(row);
            }
        }
        FillStationList();
    } else if (m_pStations && lParam == m_pStations->GetSafeHwnd().toLParam()) {
        UpdateRowButtons();
    } else {
        return;
    }
    m_wizard.NotifyChanged(0, nullptr);
}

void KxProfEll1::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    // This notification carries no row to store. It only passes the change on to the wizard.
    if (check.rangeEnd) {
        m_wizard.NotifyChanged(0, nullptr);
        return;
    }
    KxProfElling* elling = m_wizard.GetElling();
    if (m_pPositions && lParam == m_pPositions->GetSafeHwnd().toLParam() && elling) {
        // Uses the row from the message and not the selected one, since a line can be ticked
        // without being the current one.
        const auto i = static_cast<std::int64_t>(m_pPositions->GetKey(check.row));
        if (i < elling->GetCount()) elling->GetPosition(i)->SetUsed(check.state != 0);
    } else if (m_pStations && lParam == m_pStations->GetSafeHwnd().toLParam()) {
        KxEllPosition* position = CurrentPosition();
        const auto i = static_cast<std::int64_t>(m_pStations->GetKey(check.row));
        if (position && i < position->GetStationCount()) position->SetSelected(i, check.state != 0);
    } else {
        return;
    }
    m_wizard.NotifyChanged(0, nullptr);
}

void KxProfEll1::OnAxisChosen()
{
    KxAxis* axis = GetAxis();
    KxProject* project = m_wizard.GetProject();
    const std::int64_t index = kxprofell1::AxisIndex(m_wizard.GetAxes(), axis);
    if (project && index >= 0) project->ActivateAxis(index);
    m_wizard.NotifyChanged(0, nullptr);
    // The positions belong to the alignment chosen before and have to go before new ones are
    // collected.
    if (KxProfElling* elling = m_wizard.GetElling()) elling->RemoveAll();
    ClearDrawProfiles();
    // No position is current at this point. CollectPositions enables the buttons again through
    // FillStationList where they apply.
    for (unsigned command : {kAddZero, kChangeCentroid, kDeleteZero}) EnableButton(command, false);
    CollectPositions();
}

// ---- Zero profiles ----------------------------------------------------------------------------------------------

QPoint KxProfEll1::InputPlace() const
{
    kxw::Wnd* list = GetDlgItem(kStationList);
    if (!list || !list->GetWidget()) return QPoint();
    const QWidget* widget = list->GetWidget();
    // The left edge of the station list at half its height, in screen coordinates, as the place
    // for the small input box.
    return widget->mapToGlobal(QPoint(0, widget->height() / 2));
}

// Reads entries separated by semicolons: a single number adds a zero profile, a pair adds
// calculation limits. Blank parts are skipped. It stops at the first entry that fails and returns
// it in *failing, but what was added before it stays: with "20;abc", 20 is already in the position
// when "abc" is reported.
bool KxProfEll1::AddEntries(KxEllPosition& position, const QString& text, QString* failing, double* last)
{
    for (const QString& part : text.split(u';')) {
        const QString entry = part.trimmed();
        if (entry.isEmpty()) continue;
        qsizetype cut = entry.indexOf(u':');
        // The search starts at 1, so a leading minus is a sign. "-5" is a single station, "20-40"
        // splits into 20 and 40, and "-20--10" splits at the second minus into -20 and -10. A
        // colon takes precedence over the minus.
        if (cut < 0) cut = entry.indexOf(u'-', 1);
        bool done = false;
        if (cut > 0) {
            double from = 0.0, to = 0.0;
            done = kxprofell1::ReadNumber(entry.left(cut), &from) && kxprofell1::ReadNumber(entry.mid(cut + 1), &to) &&
                   position.AddCalcLimits(from, to);
            *last = to;
        } else {
            double station = 0.0;
            done = kxprofell1::ReadNumber(entry, &station) && position.AddZeroProfile(station, 0.0);
            *last = station;
        }
        if (!done) {
            *failing = entry;
            return false;
        }
    }
    return true;
}

void KxProfEll1::OnAddZero()
{
    KxEllPosition* position = CurrentPosition();
    if (!position) return;
    std::int64_t i = -1;
    QString value = CurrentStation(&i) ? position->GetStationText(i) : QString();
    double last = 0.0;
    bool added = false;
    for (;;) {
        KxMiniDialog box(InputPlace(), QStringLiteral("Neues Nullprofil?"), value, this);
        box.SetHelpID(kTemplateId);
        if (box.DoModal() != IDOK) break;
        QString failing;
        // Set before the entries are read, because some of them may be added before one fails. If
        // the user then cancels, the lists must still be refreshed.
        added = true;
        if (AddEntries(*position, box.GetText(), &failing, &last)) break;
        // The box opens again with only the entry that failed, so those already added are not
        // entered twice.
        value = failing;
    }
    if (!added) return;
    // Marks all positions and not only the current one.
    if (KxProfElling* elling = m_wizard.GetElling())
        for (std::int64_t k = 0; k < elling->GetCount(); ++k) elling->GetPosition(k)->SetDirty();
    ClearDrawProfiles();
    FillStationList();
    SelectStation(*position, last);
    m_wizard.NotifyChanged(0, nullptr);
}

void KxProfEll1::OnChangeCentroid()
{
    std::int64_t i = -1;
    KxEllPosition* position = CurrentStation(&i);
    if (!position || !position->IsZeroProfile(i)) return;
    // Kept from before the change, as both SetZeroCentroid and the selection afterwards find the
    // profile by its station.
    const double station = position->GetProfile(i)->GetStation();
    QString value = position->GetCentroidText(i);
    for (;;) {
        KxMiniDialog box(InputPlace(), QStringLiteral("Neuer Schwerpunktsabstand?"), value, this);
        box.SetHelpID(kTemplateId);
        if (box.DoModal() != IDOK) return;
        const QString text = box.GetText().trimmed();
        double offset = 0.0;
        // Text that is not a number brings the box back with the same text. An empty text is
        // allowed and leaves the offset at 0.
        if (!text.isEmpty() && !kxprofell1::ReadNumber(text, &offset)) {
            value = text;
            continue;
        }
        // Keeps an entered 0 apart from an empty text: "0" is passed on as 0.0001, no text as 0.0.
        if (!text.isEmpty() && offset == 0.0) offset = kxprofell1::kOnAxis;
        if (position->SetZeroCentroid(station, offset)) break;
        value = text;
    }
    FillStationList();
    SelectStation(*position, station);
}

void KxProfEll1::OnDeleteZero()
{
    std::int64_t i = -1;
    KxEllPosition* position = CurrentStation(&i);
    if (!position || !position->IsZeroProfile(i)) return;
    // Only the answer 1 deletes. Any other answer leaves the profile in place.
    if (m_wizard.Feedback().Ask(KxEllPosition::Module(), kTemplateId, kxprofell1::kWarning, kxprofell1::kDeleteFlags,
                                kDeleteText, position->GetStationText(i)) != 1)
        return;
    // The station is read before the removal, since the index i no longer stands for this profile
    // afterwards.
    position->RemoveZeroProfile(position->GetProfile(i)->GetStation());
    ClearDrawProfiles();
    FillStationList();
    m_wizard.NotifyChanged(0, nullptr);
}

// ---- Profiles to draw -------------------------------------------------------------------------------------------

const std::vector<KxProfile*>& KxProfEll1::CollectDrawProfiles()
{
    // The list is built once and returned again until it is cleared. An empty result is not
    // remembered, so the search is repeated on the next call.
    if (!m_drawProfiles.empty()) return m_drawProfiles;
    KxProfElling* elling = m_wizard.GetElling();
    if (!elling) return m_drawProfiles;
    for (KxEllPosition* position : elling->GetUsedPositions())
        for (std::int64_t i = 0; i < position->GetStationCount(); ++i)
            if (position->IsSelected(i)) m_drawProfiles.push_back(position->GetProfile(i));
    // The stable sort keeps the order of the used positions for equal stations, so the profile of
    // the earlier position is the one that survives the removal of duplicates below.
    std::stable_sort(m_drawProfiles.begin(), m_drawProfiles.end(),
                     [](const KxProfile* a, const KxProfile* b) { return a->GetStation() < b->GetStation(); });
    const auto same = [](const KxProfile* a, const KxProfile* b) {
        return std::fabs(a->GetStation() - b->GetStation()) <= KxEllPosition::kStationTolerance;
    };
    // Profiles whose stations lie within the tolerance count as one, even when they come from
    // different positions. The sort must come first, because std::unique compares only neighbours.
    m_drawProfiles.erase(std::unique(m_drawProfiles.begin(), m_drawProfiles.end(), same), m_drawProfiles.end());
    return m_drawProfiles;
}

// ---- Catching in the views --------------------------------------------------------------------------------------

int KxProfEll1::CatchAxis(std::int64_t index)
{
    KxAxes* axes = m_wizard.GetAxes();
    KxAxis* axis = axes && index >= 0 && index < axes->GetCount() ? axes->GetAxis(index) : nullptr;
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kAxisCombo));
    if (!axis || !combo) return 0;
    const int before = combo->GetCurSel();
    const int row = KxProfPlanDialog::SelectComboAxis(combo, axis);
    // An alignment that is not offered in the box is not caught, and the project's active
    // alignment is left alone.
    if (row < 0) return 0;
    if (KxProject* project = m_wizard.GetProject()) project->ActivateAxis(index);
    // Only a real change reloads the page. Catching the alignment that is already chosen keeps the
    // collected positions and their ticks and still returns 1.
    if (row != before) OnAxisChosen();
    return 1;
}

int KxProfEll1::CatchProf(std::int64_t index)
{
    // With Ctrl held down the station's tick is switched as well, otherwise the station is only
    // selected.
    return PickProfile(index, kxprofell1::CtrlDown());
}

int KxProfEll1::PickProfile(std::int64_t index, bool toggle)
{
    KxProfilesFacade* profiles = m_wizard.GetProfiles();
    KxProfile* profile = profiles && index >= 0 && index < profiles->GetCount() ? profiles->GetProfile(index) : nullptr;
    const KxAxis* axis = GetAxis();
    KxEllPosition* position = CurrentPosition();
    // Accepts only a cross section of the chosen alignment, which is compared by name. Anything
    // else returns 0 and changes nothing.
    if (!profile || !axis || !position || profile->GetType() != KxProfile::kCrossSection ||
        profile->GetAxisName() != axis->GetName())
        return 0;
    const std::int64_t station = position->FindProfile(profile);
    // The key leads from the station's index back to its row, which sorting may have moved.
    const int row = m_pStations && station >= 0 ? m_pStations->SeekIndexOfKey(static_cast<std::uint64_t>(station))
                                                : -1;
    if (row < 0) return 0;
    if (KxProject* project = m_wizard.GetProject()) project->ActivateProfile(index);
    m_pStations->SetCurSel(row);
    if (toggle) {
        const int state = m_pStations->GetCheck(row) ? 0 : 1;
        m_pStations->SetCheck(row, state);
        // The list and the position are set together, so that the tick shown and the selection
        // stored agree.
        position->SetSelected(station, state != 0);
    }
    UpdateRowButtons();
    return 1;
}

// Alignments go before profiles. If the nearest alignment is not one of the box's entries,
// CatchAxis returns 0 and the nearest profile is tried. A profile found this way is only selected
// and its tick is left alone.
int KxProfEll1::CatchCoords(double x, double y, double tolerance)
{
    KxAxes* axes = m_wizard.GetAxes();
    const std::int64_t axis = axes ? axes->GetNearestItem(x, y, tolerance, -1) : -1;
    if (axis >= 0 && CatchAxis(axis)) return 1;
    KxProfilesFacade* profiles = m_wizard.GetProfiles();
    const std::int64_t profile = profiles ? profiles->GetNearestProfile(x, y, tolerance, -1) : -1;
    return profile >= 0 ? PickProfile(profile, false) : 0;
}

void KxProfEll1::DrawPreview(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY)
{
    KxEllPosition* position = CurrentPosition();
    if (!dc || !position || !m_pStations) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QColor selection = kxw::ColorFromRef(layers ? layers->GetSelColor() : 0x0000FFu);
    const QColor active = kxw::ColorFromRef(layers ? layers->GetActiveColor() : 0xFF0000u);
    QPen dashed(active, 1);
    dashed.setStyle(Qt::DotLine);
    const QPen previous = dc->GetPen();
    const int current = m_pStations->GetCurSel();
    for (int row = 0; row < m_pStations->GetItemCount(); ++row) {
        const auto i = static_cast<std::int64_t>(m_pStations->GetKey(row));
        const bool ticked = position->IsSelected(i);
        // Draws the ticked stations and also the current one without a tick. Zero profiles are
        // left out.
        if ((!ticked && row != current) || position->IsZeroProfile(i)) continue;
        KxProfile* profile = position->GetProfile(i);
        if (!profile) continue;
        // A ticked station that is not current gets the selection colour. The current one gets the
        // active colour, solid when ticked and dotted when not.
        dc->SelectPen(row != current ? QPen(selection, 1) : ticked ? QPen(active, 1) : dashed);
        profile->Draw(*dc, pixelX, orgX, pixelY, orgY, nullptr, kxprofell1::kAxisValue, 0, 0.0);
    }
    // The pen found on entry is put back, so the caller's further drawing is not affected.
    dc->SelectPen(previous);
}

// ---- Steps ------------------------------------------------------------------------------------------------------

bool KxProfEll1::OnSetActive()
{
    // Drops the list from an earlier visit, so that it is built anew from the ticks as they are
    // when it is next asked for.
    ClearDrawProfiles();
    return KxStepPage::OnSetActive();
}

// Each used position needs two selected stations, at least one of them not a zero profile. One
// ordinary and one zero profile pass, as do two ordinary ones, while two zero profiles or a single
// ordinary one fail. Only the first position that fails is reported.
bool KxProfEll1::CheckPositions()
{
    using namespace kxprofell1;
    KxProfElling* elling = m_wizard.GetElling();
    const std::vector<KxEllPosition*> used = elling ? elling->GetUsedPositions() : std::vector<KxEllPosition*>();
    if (used.empty()) {
        m_wizard.Feedback().Ask(KxEllPosition::Module(), kTemplateId, kHint, 0, kNoPositionText);
        return false;
    }
    for (KxEllPosition* position : used) {
        std::int64_t zero = 0, other = 0;
        for (std::int64_t i = 0; i < position->GetStationCount(); ++i)
            if (position->IsSelected(i)) ++(position->IsZeroProfile(i) ? zero : other);
        if (other >= 1 && zero + other >= 2) continue;
        // Selects the failing position before the stations are refilled, so that the lists behind
        // the message show the one it names.
        for (int row = 0; m_pPositions && row < m_pPositions->GetItemCount(); ++row)
            if (elling->GetPosition(static_cast<std::int64_t>(m_pPositions->GetKey(row))) == position)
                m_pPositions->SetCurSel(row);
        FillStationList();
        m_wizard.Feedback().Ask(KxEllPosition::Module(), kTemplateId, kHint, 0, kTooFewText, position->GetName());
        return false;
    }
    return true;
}

void KxProfEll1::OnOK()
{
    // Returning here keeps the page open, with the message already shown by the check.
    if (!CheckPositions()) return;
    KxStepPage::OnOK();
}
