#include "ptnames/ui/KxEqualPosDialog.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "ptnames/ui/KxEqualGroupList.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "ptnames/KxEqualPointTexts.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPen>
#include <QScreen>

namespace kxequalposdialog
{
QColor ColourOf(std::uint32_t colour)
{
    return QColor::fromRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

/// The marker radius: 3 points at the screen's resolution.
int MarkerRadius()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return std::max(1, static_cast<int>(3.0 * dpi / 72.0 + 0.5));
}
} // namespace kxequalposdialog

KXW_REGISTER_RESOURCES(KxEqualPosDialog)
{
    kxw::Dlg d = KxEqualDialog::Template(KxEqualPosDialog::kTemplateId, u"Lagegleiche Punkte", 420);
    d.button(KxEqualPosDialog::kTolerance, u"&Toleranz...").at(7, 162, 60, 14);
    d.check(KxEqualPosDialog::kAllGroups, u"&Alle Gruppen").at(71, 164, 60, 10);
    d.button(KxEqualPosDialog::kPositionMean, u"&Lagemittel").at(135, 162, 66, 14);
    d.button(KxEqualPosDialog::kHeightMean, u"&Höhenmittel").at(205, 162, 66, 14);
    d.dropList(KxEqualDialog::kHeightMode).at(275, 162, 70, 60);
    d.button(KxEqualDialog::kMean, u"&Punktmittel").at(349, 162, 64, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxEqualPosDialog, KxEqualDialog)
    .on(kxm::ListClick, &KxEqualPosDialog::OnPosListClick)
    .on(kxm::ListCheck, &KxEqualPosDialog::OnPosListCheck)
    .onControl(kxm::BN_CLICKED, KxEqualPosDialog::kTolerance, &KxEqualPosDialog::OnTolerance)
    .onControl(kxm::BN_CLICKED, KxEqualPosDialog::kAllGroups, &KxEqualPosDialog::OnAllGroups)
    .onControl(kxm::BN_CLICKED, KxEqualPosDialog::kPositionMean, &KxEqualPosDialog::OnPositionMean)
    .onControl(kxm::BN_CLICKED, KxEqualPosDialog::kHeightMean, &KxEqualPosDialog::OnHeightMean)
    .onControl(kxm::BN_CLICKED, KxEqualDialog::kMean, &KxEqualPosDialog::OnMean);

KxEqualPosDialog::KxEqualPosDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxEqualDialog(kTemplateId, parent, base, KxEqualPoints::kPositions)
{
    Create(kTemplateId, parent);
}

bool KxEqualPosDialog::OnInitDialog()
{
    if (!KxEqualDialog::OnInitDialog()) return false;
    CheckDlgButton(kAllGroups, 0);
    if (GetTask().GroupByPosition(Feedback()) < 1) {
        PostMessage(kxm::WM_COMMAND, kxw::WPARAM(IDCANCEL), 0);
        return true;
    }
    FillGroupList();
    if (GetList() && GetList()->GetItemCount() > 1000) CheckDlgButton(kReport, 0);
    UpdateButtons();
    InitDraw(1);
    return true;
}

void KxEqualPosDialog::FillGroupList()
{
    KxEqualDialog::FillGroupList();
    NotifyChanged(0, nullptr);
}

void KxEqualPosDialog::UpdateButtons()
{
    const bool all = AllGroups();
    UpdateGroupButton(kPositionMean, kxequaltexts::kPositionMeanText, all);
    const bool heights = UpdateGroupButton(kHeightMean, kxequaltexts::kHeightMeanText, all) > 0;
    if (kxw::Wnd* combo = GetDlgItem(kHeightMode)) combo->EnableWindow(heights);
    UpdateGroupButton(kMean, kxequaltexts::kPointMeanText, all);
}

kxw::LRESULT KxEqualPosDialog::OnPosListClick(kxw::ListClick click, kxw::LPARAM lParam)
{
    OnListClick(click, lParam);
    UpdateButtons();
    return 0;
}

kxw::LRESULT KxEqualPosDialog::OnPosListCheck(kxw::ListCheck, kxw::LPARAM)
{
    m_nHotPoint = -1;
    NotifyChanged(0, nullptr);
    return 0;
}

void KxEqualPosDialog::OnTolerance()
{
    if (GetTask().GroupByPosition(Feedback()) >= 1) FillGroupList();
    UpdateButtons();
}

void KxEqualPosDialog::OnAllGroups()
{
    UpdateButtons();
}

void KxEqualPosDialog::Average(KxEqualPoints::AverageKind kind)
{
    TakeHeightMode();
    TakeChecks();
    bool done = false;
    if (AllGroups()) {
        for (std::int64_t group = 1; group <= GetTask().GetGroupCount(); ++group)
            done = GetTask().AverageInGroup(group, kind, Feedback()) || done;
    } else {
        const std::int64_t point = CurrentPoint();
        const std::int64_t group = point < 0 ? 0 : GetTask().Slot(point, 3);
        done = group > 0 && GetTask().AverageInGroup(group, kind, Feedback());
    }
    if (done) Refill();
}

void KxEqualPosDialog::OnPositionMean()
{
    Average(KxEqualPoints::kAveragePosition);
}

void KxEqualPosDialog::OnHeightMean()
{
    Average(KxEqualPoints::kAverageHeight);
}

void KxEqualPosDialog::OnMean()
{
    TakeHeightMode();
    TakeChecks();
    if (AllGroups()) {
        if (GetTask().MergeAllGroups(1, Feedback()) > 0) Refill();
        return;
    }
    const std::int64_t point = CurrentPoint();
    const std::int64_t group = point < 0 ? 0 : GetTask().Slot(point, 3);
    if (group > 0 && GetTask().MergeGroup(group, point, 1, Feedback()) >= 0) Refill();
}

void KxEqualPosDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                            double)
{
    KxListCtrl* list = GetList();
    KxPointArray* work = GetTask().GetWorkStore();
    if (!dc || !list || !work) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const QColor active = kxequalposdialog::ColourOf(layers ? layers->GetActiveColor() : colour);
    const QColor selected = kxequalposdialog::ColourOf(layers ? layers->GetSelColor() : colour);
    const int radius = kxequalposdialog::MarkerRadius();
    const int current = list->GetCurSel();
    const QPen pen = dc->GetPen();
    const QBrush brush = dc->SelectBrush(QBrush(selected));
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (list->GetCheck(row) != 1) continue;
        double x = 0.0, y = 0.0, z = 0.0;
        work->GetPoint(static_cast<std::int64_t>(list->GetKey(row)), &x, &y, &z);
        const QColor& fill = row == current ? active : selected;
        dc->SelectPen(QPen(fill));
        dc->SelectBrush(QBrush(fill));
        const QPoint at = GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
        dc->Ellipse(QRect(at.x() - radius, at.y() - radius, 2 * radius + 1, 2 * radius + 1));
    }
    dc->SelectPen(pen);
    dc->SelectBrush(brush);
}
