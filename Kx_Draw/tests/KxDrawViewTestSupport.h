#pragma once
// Helpers of the drawing view tests: a drawing document with sheets of 100 x 50 cm at 1 : 500, red polylines made
// by hand, peepholes on rectangular borders, and a plan view in an offscreen pane of 400 x 300 pixels whose
// pictures are taken through the window's own paint.

#include "KxDrawSheetSelectionTestSupport.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxPlanDocument.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPeephole.h"
#include "elements/KxTextElement.h"
#include "engine/ui/KxDrawDialog.h"
#include "engine/ui/KxImportPropertiesDialog.h"
#include "engine/ui/KxRightView.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxKeyState.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingCursor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

namespace kxviewtest
{
/// Own-colour pen word of red (COLORREF 0x0000FF).
inline constexpr std::uint32_t kRedPen = 0x40000000u | 0x0000FFu;

inline bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

/// True when a red pixel lies within one pixel of the point.
inline bool RedNear(const QImage& image, QPoint at)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && IsRed(image.pixel(p))) return true;
        }
    return false;
}

/// The visible temporary layer "ANSICHT" of the sheet's layer table (entered when missing); null without a table.
/// A document that closed leaves the layer's definition behind but takes it out of the table, where it must be
/// again for its elements to be drawn: AddLayer enters the known definition.
inline KxLayer* ViewLayer(KxDrawSheet* sheet)
{
    KxLayers* layers = sheet->GetLayers();
    if (!layers) return nullptr;
    const int index = layers->GetLayerIndex(QStringLiteral("ANSICHT"), 0);
    if (index >= 0) return layers->GetLayer(index, 0);
    auto layer = std::make_unique<KxLayer>(QStringLiteral("ANSICHT"), 0);
    layer->SetVisible(1);
    return layers->GetLayer(layers->AddLayer(std::move(layer), -1), 0);
}

/// A red polyline through the points on the view layer, appended to the sheet without undo.
inline tagDRAWDESC* RedLine(KxDrawSheet* sheet, std::initializer_list<std::pair<double, double>> points)
{
    tagDRAWDESC* e = kxseltest::Line(points);
    e->dwPen = kRedPen;
    e->pLayer = ViewLayer(sheet);
    sheet->AddElement(e, 0);
    return e;
}

/// A text of the height (mm) anchored at its centre (anchor 22) on the view layer, appended to the sheet without
/// undo; null when it cannot be built.
inline tagDRAWDESC* ViewText(KxDrawSheet* sheet, double x, double y, double heightMm, const QString& content)
{
    KxTextElement::Values values;
    values.x = values.refX = x;
    values.y = values.refY = y;
    values.heightMm = heightMm;
    values.anchor = 22;
    values.text = content;
    tagDRAWDESC* text = KxTextElement::Build(nullptr, values, 0xFFFFFF);
    if (!text) return nullptr;
    text->pLayer = ViewLayer(sheet);
    sheet->AddElement(text, 0);
    return text;
}

/// A closed rectangular border (not in any sheet).
inline tagDRAWDESC* Border(double left, double bottom, double right, double top)
{
    return kxseltest::Line({{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}});
}

/// A document with sheets, a plan view showing them in an offscreen pane.
class KxPlanViewTest : public ::testing::Test
{
protected:
    static constexpr int kPaneWidth = 400;
    static constexpr int kPaneHeight = 300;

    void SetUp() override { kxw::KeyState::Instance().Reset(); }
    void TearDown() override { kxw::KeyState::Instance().Reset(); }

    /// A new site plan of the document (type given) with its name; the sheet is listed.
    KxDrawSheet* AddSheet(const QString& name, unsigned type = kSheetSitePlan)
    {
        const double params[8] = {0.0, 0.0, 100.0 / 500, 0.0, 0.0, 100.0 / 500, 100.0, 50.0};
        KxDrawSheet* sheet = doc.StartSheet(params, 0, type, name, -1);
        // A sheet without elements is not listed: a dot far down in the corner keeps it.
        RedLine(sheet, {{0.1, 0.1}, {0.1, 0.1}});
        doc.EndSheet();
        return doc.GetSheet(doc.GetSheetCount(-1) - 1);
    }

    /// A peephole of the child on a rectangular border of the frame, child coordinates equal to the frame's.
    KxPeephole* AddPeephole(KxDrawSheet* frame, KxDrawSheet* child, double left, double bottom, double right,
                            double top)
    {
        const int index = frame->AddPeephole(child, Border(left, bottom, right, top), 1, 0.0, 0.0, 0.0);
        return frame->GetPeephole(index);
    }

    /// Creates the view in its pane, adds it to the document and shows the sheet.
    void OpenView(KxDrawSheet* sheet)
    {
        ASSERT_TRUE(view.CreateView(nullptr, 0));
        view.GetPaneWidget()->resize(kPaneWidth, kPaneHeight);
        view.GetPaneWidget()->show();
        QApplication::processEvents();
        doc.AddView(&view);
        view.OnInitialUpdate();
        view.SetSheet(sheet);
        Picture();
    }

    /// The window's picture through its paint (the first paint of a sheet sets the zoom and paints again).
    QImage Picture()
    {
        const bool initialZoom = view.m_bInitialZoom != 0;
        QImage image = view.GetWidget()->grab().toImage();
        if (initialZoom) image = view.GetWidget()->grab().toImage();
        return image.convertToFormat(QImage::Format_RGB32);
    }

    /// The client point of a plan point of the frame sheet.
    QPoint ClientOf(double x, double y) const { return view.PlanToClient(x, y, 0); }

    void Press(QPoint at, Qt::MouseButton button)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(view.GetWidget()->mapToGlobal(at)), button,
                          button, Qt::NoModifier);
        QApplication::sendEvent(view.GetWidget(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(view.GetWidget()->mapToGlobal(at)),
                            button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.GetWidget(), &release);
    }

    kxw::RecordingCursor cursor;
    KxPlanDocument doc;
    KxRightView view;
};
/// The task's "Eigenschaften übernehmen" on the picked element clicked at (x, y), with the rows of the keys ticked
/// and confirmed; false (with a failure) when the take-over did not run or a row is missing.
inline bool TakeOver(KxDrawDialog* task, tagDRAWDESC* picked, double x, double y, std::initializer_list<int> keys)
{
    task->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxDrawDialog::kImportPropsCommand), 0);
    KxImportPropertiesDialog* child = task->GetImportDialog();
    if (!child) {
        ADD_FAILURE() << "no take-over";
        return false;
    }
    task->CatchCoords(x, y, 0.05, 1, nullptr, 0.0, picked);
    for (int key : keys) {
        const int row = child->GetList() ? child->GetList()->SeekIndexOfKey(std::uint64_t(key)) : -1;
        if (row < 0) {
            ADD_FAILURE() << "no row " << key;
            return false;
        }
        child->GetList()->SetCheck(row, 1);
    }
    child->OnOK();
    QCoreApplication::processEvents();
    return task->GetImportDialog() == nullptr;
}
} // namespace kxviewtest
