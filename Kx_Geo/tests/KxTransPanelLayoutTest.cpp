// The layout of the transformation panel in its three hosts (DXF files, point files, sheet), offscreen, in both
// modes: no visible control of the panel overlaps another visible control of the dialog (a group box only holds
// whole controls), and the system lines, the type line and the value fields are wide enough for long texts in
// the dialog's font. The datum set and the parameter set take the same room, so the host's controls below start
// at the same height in both modes.

#include "api/KxDatum.h"
#include "api/KxSheetFace.h"
#include "drawing/KxDrawBase.h"
#include "filetrans/ui/KxDxfTransDialog.h"
#include "filetrans/ui/KxPointTransDialog.h"
#include "filetrans/ui/KxTransPanel.h"
#include "platform/KxIds.h"
#include "sheettrans/ui/KxTransSheetDialog.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxtranspanellayouttest
{
const QString kUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                      "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
const QString kGk3 = QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|"
                                    "9.000000000|3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|");

std::unique_ptr<KxDatum> Datum(const QString& definition)
{
    auto datum = std::make_unique<KxDatum>();
    datum->SetDefinition(definition, QString());
    return datum;
}

/// An empty sheet in Gauss-Krüger zone 3.
class Sheet : public KxDrawBase, public KxSheetFace
{
public:
    KxDrawBase& SheetElements() override { return *this; }
    void ReplaceSheetElement(tagDRAWDESC*, tagDRAWDESC*, tagDRAWDESC*, int) override {}
    tagDRAWDESC* RebuildSheetSlope(const tagDRAWDESC*) override { return nullptr; }
    KxTransSheetDecision::GetDatum Getter()
    {
        return [](QString* geoid) {
            geoid->clear();
            return kGk3;
        };
    }
    KxTransSheetDecision::SetDatum Setter()
    {
        return [](const QString&, const QString&, int) {};
    }
};

const unsigned kDatumSet[] = {KxTransPanel::kDefinition,  KxTransPanel::kSourceGroup, KxTransPanel::kTargetGroup,
                              KxTransPanel::kSourceLine1, KxTransPanel::kSourceLine2, KxTransPanel::kSourceLine3,
                              KxTransPanel::kSourceLine4, KxTransPanel::kTargetLine1, KxTransPanel::kTargetLine2,
                              KxTransPanel::kTargetLine3, KxTransPanel::kTargetLine4};
const unsigned kParamSet[] = {KxTransPanel::kParameters, KxTransPanel::kParamGroup, KxTransPanel::kTypeLine,
                              KxTransPanel::kMoveX,      KxTransPanel::kMoveY,      KxTransPanel::kMoveZ,
                              KxTransPanel::kMat11,      KxTransPanel::kMat12,      KxTransPanel::kMat13,
                              KxTransPanel::kMat21,      KxTransPanel::kMat22,      KxTransPanel::kMat23,
                              KxTransPanel::kMat31,      KxTransPanel::kMat32,      KxTransPanel::kMat33};
const unsigned kShifts[] = {KxTransPanel::kMoveX, KxTransPanel::kMoveY, KxTransPanel::kMoveZ};
const unsigned kMatrix[] = {KxTransPanel::kMat11, KxTransPanel::kMat12, KxTransPanel::kMat13,
                            KxTransPanel::kMat21, KxTransPanel::kMat22, KxTransPanel::kMat23,
                            KxTransPanel::kMat31, KxTransPanel::kMat32, KxTransPanel::kMat33};

struct Placed
{
    int id;
    QRect rect;
    bool group;
};

/// The visible child controls of the dialog with their rectangles in its client area.
std::vector<Placed> VisibleControls(kxw::test::UiProbe& d)
{
    std::vector<Placed> placed;
    QWidget* dialog = d.window()->GetWidget();
    for (kxw::Wnd* child : d.window()->GetChildren()) {
        QWidget* w = child->GetWidget();
        if (!w || !w->isVisibleTo(dialog)) continue;
        placed.push_back({child->GetDlgCtrlID(), QRect(w->mapTo(dialog, QPoint(0, 0)), w->size()),
                          qobject_cast<QGroupBox*>(w) != nullptr});
    }
    return placed;
}

bool IsPanelControl(int id)
{
    for (unsigned p : kDatumSet)
        if (int(p) == id) return true;
    for (unsigned p : kParamSet)
        if (int(p) == id) return true;
    return id == int(KxTransPanel::kProgress);
}

/// Each visible panel control overlaps no other visible control, except a group box that holds it whole.
void ExpectNoOverlap(kxw::test::UiProbe& d, const char* what)
{
    const std::vector<Placed> placed = VisibleControls(d);
    const QRect client = d.window()->GetClientRect();
    for (const Placed& a : placed) {
        if (!IsPanelControl(a.id)) continue;
        EXPECT_TRUE(client.contains(a.rect)) << what << ": control " << a.id << " lies outside the dialog";
        EXPECT_GT(a.rect.width(), 0) << what << ": control " << a.id;
        for (const Placed& b : placed) {
            if (&a == &b || !a.rect.intersects(b.rect)) continue;
            const bool held = (a.group && a.rect.contains(b.rect)) || (b.group && b.rect.contains(a.rect));
            EXPECT_TRUE(held) << what << ": control " << a.id << " overlaps control " << b.id;
        }
    }
}

/// The text fits the control in the control's font (edits keep a few pixels for their frame).
void ExpectFits(kxw::test::UiProbe& d, unsigned id, const QString& text, int frame, const char* what)
{
    kxw::Ctrl* ctrl = d.ctrl(int(id));
    ASSERT_NE(ctrl, nullptr) << what << ": control " << id;
    const int needed = QFontMetrics(ctrl->GetFont()).horizontalAdvance(text) + frame;
    EXPECT_GE(d.rect(int(id)).width(), needed)
        << what << ": control " << id << " is too narrow for \"" << text.toStdString() << "\"";
}

/// The longest type name of the parameter transformations.
QString LongestTypeName()
{
    QString longest;
    for (unsigned type = 0; type <= 9; ++type)
        if (KxTransformation::GetTypeDesc(type).size() > longest.size()) longest = KxTransformation::GetTypeDesc(type);
    return longest;
}

/// The checks of one mode; returns the lowest bottom edge of the panel's controls, the set hidden included.
int CheckPanel(kxw::test::UiProbe& d, int mode, const char* what)
{
    for (unsigned id : kDatumSet)
        EXPECT_EQ(d.visible(int(id)), mode == 0) << what << ": control " << id;
    for (unsigned id : kParamSet)
        EXPECT_EQ(d.visible(int(id)), mode == 1) << what << ": control " << id;
    if (mode == 0) {
        // Long lines of both systems, as GetInfo gives them.
        const auto source = Datum(kGk3), target = Datum(kUtm32);
        for (unsigned k = 0; k < 4; ++k) {
            ExpectFits(d, KxTransPanel::kSourceGroup, QStringLiteral("Startsystem"), 16, what);
            ExpectFits(d, KxTransPanel::kTargetGroup, QStringLiteral("Zielsystem"), 16, what);
            ExpectFits(d, k == 3 ? KxTransPanel::kSourceLine4 : KxTransPanel::kSourceLine1 + k, source->GetInfo(k + 1),
                       0, what);
            ExpectFits(d, k == 3 ? KxTransPanel::kTargetLine4 : KxTransPanel::kTargetLine1 + k, target->GetInfo(k + 1),
                       0, what);
        }
        ExpectFits(d, KxTransPanel::kDefinition, QStringLiteral("Definition..."), 8, what);
    } else {
        ExpectFits(d, KxTransPanel::kTypeLine, LongestTypeName(), 0, what);
        for (unsigned id : kShifts)
            ExpectFits(d, id, QStringLiteral("-5999999.9999"), 6, what);
        for (unsigned id : kMatrix)
            ExpectFits(d, id, QStringLiteral("-0.999999999999"), 6, what);
        ExpectFits(d, KxTransPanel::kParameters, QStringLiteral("Parameter..."), 8, what);
    }
    ExpectNoOverlap(d, what);
    int bottom = 0;
    for (unsigned id : kDatumSet)
        bottom = std::max(bottom, d.rect(int(id)).bottom());
    for (unsigned id : kParamSet)
        bottom = std::max(bottom, d.rect(int(id)).bottom());
    return std::max(bottom, d.rect(int(KxTransPanel::kProgress)).bottom());
}

class KxTransPanelLayoutTest : public ::testing::TestWithParam<int>
{
protected:
    /// Opens the dialog in the mode with long texts in the panel, checks it and cancels; the top of the host's
    /// first own control below the panel.
    template <class Dialog> int Check(Dialog& dialog, int mode, unsigned hostControl, const char* what)
    {
        int hostTop = -1;
        modal.onModal(dialog.GetTemplateId(), [&](kxw::test::UiProbe& d) {
            if (mode == 1) {
                d.ctrl(int(KxTransPanel::kTypeLine))->SetWindowText(LongestTypeName());
                for (unsigned id : kMatrix)
                    d.ctrl(int(id))->SetWindowText(QStringLiteral("-0.999999999999"));
            }
            const int panelBottom = CheckPanel(d, mode, what);
            hostTop = d.rect(int(hostControl)).top();
            EXPECT_GT(hostTop, panelBottom) << what << ": the host's controls start below the panel";
            d.click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        return hostTop;
    }

    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
};

TEST_P(KxTransPanelLayoutTest, TheDxfDialogShowsEveryPanelControlWholeAndInPlace)
{
    const int mode = GetParam();
    KxDxfTransDialog dialog(mode, feedback);
    dialog.Panel().SetSource(Datum(kGk3));
    dialog.Panel().SetTarget(Datum(kUtm32));
    const int top = Check(dialog, mode, KxDxfTransDialog::kSingle, mode ? "DXF mode 1" : "DXF mode 0");
    KxDxfTransDialog other(1 - mode, feedback);
    EXPECT_EQ(Check(other, 1 - mode, KxDxfTransDialog::kSingle, "DXF other mode"), top)
        << "the hidden set leaves no hole: the file controls sit at the same height in both modes";
}

TEST_P(KxTransPanelLayoutTest, ThePointFileDialogShowsEveryPanelControlWholeAndInPlace)
{
    const int mode = GetParam();
    KxStdType registry{nullptr};
    KxPointTransDialog dialog(mode, &registry, nullptr, &feedback);
    dialog.Panel().SetSource(Datum(kGk3));
    dialog.Panel().SetTarget(Datum(kUtm32));
    const int top = Check(dialog, mode, KxPointTransDialog::kSingle, mode ? "points mode 1" : "points mode 0");
    KxPointTransDialog other(1 - mode, &registry, nullptr, &feedback);
    EXPECT_EQ(Check(other, 1 - mode, KxPointTransDialog::kSingle, "points other mode"), top);
}

TEST_P(KxTransPanelLayoutTest, TheSheetDialogShowsEveryPanelControlWholeAndInPlace)
{
    const int mode = GetParam();
    Sheet sheet;
    KxTransSheetDialog dialog(sheet, mode, sheet.Getter(), sheet.Setter(), feedback);
    dialog.Panel().SetTarget(Datum(kUtm32));
    const int top = Check(dialog, mode, KxTransSheetDialog::kScale, mode ? "sheet mode 1" : "sheet mode 0");
    KxTransSheetDialog other(sheet, 1 - mode, sheet.Getter(), sheet.Setter(), feedback);
    EXPECT_EQ(Check(other, 1 - mode, KxTransSheetDialog::kScale, "sheet other mode"), top);
}

INSTANTIATE_TEST_SUITE_P(Modes, KxTransPanelLayoutTest, ::testing::Values(0, 1));
} // namespace kxtranspanellayouttest
