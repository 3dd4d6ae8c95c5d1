#pragma once
// Helpers of the drawing core's input, scrolling and zooming tests: a drawing window of 801 x 401 pixels (an
// offscreen widget with two scroll bars) showing a started sheet at 40 pixels per centimetre, synthetic Qt input,
// a task that records its clicks and a starter that hands out such tasks.

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/KxDrawTaskStarter.h"
#include "engine/ui/KxDrawCore.h"
#include "objects/KxLayers.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxRecordingCursor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QString>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kxcoreinputtest
{
/// One CatchCoords call.
struct Click
{
    double x;
    double y;
    double tolerance;
    int flags;
    QString name;
    double z;
    tagDRAWDESC* element;
};

/// A task that records its clicks and the sheets it is told about.
class KxRecordingTask : public KxDrawDialogLink
{
public:
    KxRecordingTask(unsigned id, std::vector<Click>* log) : m_id(id), m_log(log) {}
    unsigned GetTaskID() const override { return m_id; }
    int IsTaskVisible() const override { return 1; }
    int GetMinMaxBox(KxRect*) override { return 0; }
    void Draw(kxw::DC*, const double*, const QPoint&, std::uint32_t, const QRegion*) override {}
    int GetHotPlace(double*, double*) override { return 0; }
    void ChangeSheet(KxDrawSheet* sheet) override { changedTo.push_back(sheet); }
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override
    {
        m_log->push_back(Click{x, y, tolerance, flags, name ? *name : QString(), z, element});
    }
    std::vector<KxDrawSheet*> changedTo;

private:
    unsigned m_id;
    std::vector<Click>* m_log;
};

/// A pick list that reports a fixed click position, radius and picked element.
class KxFixedPickList : public KxElementsSelLink
{
public:
    void DrawHighlight(kxw::DC*, const double*, const QPoint&, std::uint32_t, const QRegion*) override {}
    void GetClickPos(double* x, double* y, double* z) const override
    {
        *x = clickX;
        *y = clickY;
        *z = clickZ;
    }
    double GetCatchRadius() const override { return radius; }
    tagDRAWDESC* GetPickedElement() const override { return picked; }
    double clickX = 0.0;
    double clickY = 0.0;
    double clickZ = 0.0;
    double radius = 0.0;
    tagDRAWDESC* picked = nullptr;
};

/// Hands out recording tasks (all clicks into one log) and counts what was asked for.
class KxRecordingStarter : public KxDrawTaskStarter
{
public:
    KxRecordingStarter() { m_previous = KxDrawTaskStarter::Install(this); }
    ~KxRecordingStarter() override { KxDrawTaskStarter::Install(m_previous); }
    std::unique_ptr<KxDrawDialogLink> StartShiftSel(kxw::Wnd*, KxDrawSheet*, int start, double x, double y, int,
                                                    unsigned taskId) override
    {
        shiftStarts.push_back({x, y, 0.0, start, QString(), 0.0, nullptr});
        return std::make_unique<KxRecordingTask>(taskId, &clicks);
    }
    std::unique_ptr<KxDrawDialogLink> StartDynScaleSel(kxw::Wnd*, KxDrawSheet*, int, unsigned taskId) override
    {
        ++dynScaleStarts;
        return std::make_unique<KxRecordingTask>(taskId, &clicks);
    }
    KxElementsSelLink* StartElementsSel(kxw::Wnd*, KxDrawSheet*, double x, double y, double radius, unsigned wanted,
                                        int taskMode, int, tagDRAWDESC** found) override
    {
        listStarts.push_back({x, y, radius, taskMode, QString::number(wanted), 0.0, nullptr});
        if (found) *found = foundAtOnce;
        return &pickList;
    }
    std::vector<Click> shiftStarts;
    /// Pick lists started: x, y, radius, task mode in flags, wanted kinds in name.
    std::vector<Click> listStarts;
    KxFixedPickList pickList;
    /// The element a pick list hands over at once (exactly one found).
    tagDRAWDESC* foundAtOnce = nullptr;
    int dynScaleStarts = 0;
    std::vector<Click> clicks;

private:
    KxDrawTaskStarter* m_previous = nullptr;
};

/// A drawing window on a 100 x 50 cm site plan at 1 : 500 with its own layer table, fitted into 801 x 401 pixels
/// at 40 pixels per centimetre.
class KxDrawCoreWindowTest : public ::testing::Test
{
protected:
    static constexpr int kWidth = 801;
    static constexpr int kHeight = 401;

    void SetUp() override
    {
        kxw::KeyState::Instance().Reset();
        sheet.SetLayers(&layers);
        data.SetSnapMode(0);
        double params[8] = {0.0, 0.0, 100.0 / 500, 0.0, 0.0, 100.0 / 500, 100.0, 50.0};
        sheet.Start(params, 0, 1, 1);
        sheet.SetLayer(QStringLiteral("LAYER0"), 0);
        widget = new QWidget;
        widget->resize(kWidth, kHeight);
        core.Create(widget);
        core.SetScrollBarCtrls(&hBar, &vBar);
        core.AttachInput();
        core.SetSheet(&sheet);
        Fit();
    }

    void TearDown() override { kxw::KeyState::Instance().Reset(); }

    /// Fits the view to the sheet as the first paint does.
    void Fit()
    {
        core.m_dPixelPerCm = 40.0;
        core.UpdateClientRect();
        core.CalcZoomFactors();
        core.UpdateScrollSizes();
        core.ScrollToPosition(QPoint(0, 0), 0, 0);
    }

    /// A symbol of size 1 at (x, y, z) in plan centimetres with the text (a point name before "|").
    tagDRAWDESC* AddSymbol(double x, double y, const QString& text = QString(), double z = 0.0)
    {
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, text.isEmpty() ? 0 : text.size() + 1);
        double* d = KxDrawDesc::Slots(e);
        d[0] = x;
        d[1] = y;
        d[2] = z;
        d[3] = 1.0;
        char16_t* t = KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots);
        for (qsizetype i = 0; i < text.size(); ++i)
            t[i] = text.at(i).unicode();
        sheet.AddElement(e, 0);
        return e;
    }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, modifiers);
        QApplication::sendEvent(widget, &event);
    }
    void Move(QPoint at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, modifiers);
    }
    /// A wheel notch at the client point (the cursor is put there); true when the window took it.
    bool Wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        cursor.SetPos(widget->mapToGlobal(at));
        QWheelEvent event(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
        return event.isAccepted();
    }
    void Key(QEvent::Type type, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(type, qtKey, modifiers);
        QApplication::sendEvent(widget, &event);
    }

    /// The client point of a plan point (no focus).
    QPoint ClientOf(double x, double y) const { return core.PlanToClient(x, y, 0); }

    KxLayers layers{0};
    KxDrawData data{KxCoreServices::Get(), &layers};
    KxDrawSheet sheet{100.0, 50.0, &data, kSheetSitePlan, QStringLiteral("Blatt")};
    kxw::RecordingCursor cursor;
    QScrollBar hBar{Qt::Horizontal};
    QScrollBar vBar{Qt::Vertical};
    KxDrawCore core;
    QWidget* widget = nullptr;
};
} // namespace kxcoreinputtest
