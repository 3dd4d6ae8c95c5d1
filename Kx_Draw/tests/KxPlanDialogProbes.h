#pragma once
// Probes of the plan option dialogs as the user sees them: whether the layer preview shows a layer, a press into
// a control, the answer to the layer choice, a larger dialog, and whether controls lie inside the dialog without
// covering one another.

#include "app/KxCoreServices.h"
#include "objects/KxLayer.h"
#include "objects/KxLayerSelectDecision.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxWnd.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

namespace kxplantest
{
/// The drawing layer of that name, entered into the drawing table when missing.
inline KxLayer* DrawingLayer(const QString& name)
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    return layers->GetLayer(layers->GetLayerIndex(name, 1), 0);
}

/// Answers every layer choice asked through `feedback` with `chosen`, counting the choices in `choices`.
inline void AnswerLayerChoices(KxRecordingFeedback& feedback, KxLayer* chosen, int& choices)
{
    feedback.DecideWith([chosen, &choices](KxDecision& decision) {
        auto* select = dynamic_cast<KxLayerSelectDecision*>(&decision);
        if (!select) return false;
        ++choices;
        select->layer = chosen;
        return true;
    });
}

/// Whether some pixel inside the frame of the control differs from the button face.
inline bool ShowsMoreThanTheButtonFace(kxw::test::UiProbe& ui, int id)
{
    const QImage face = ui.window()->GetWidget()->grab().toImage();
    const QRect inner = ui.rect(id).adjusted(1, 1, -1, -1);
    const QRgb buttonFace = kxw::GetSysColor(kxw::COLOR_BTNFACE).rgb();
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (face.pixel(x, y) != buttonFace) return true;
    return false;
}

/// A left press and release at the centre of the control, sent to the control as the user's click is.
inline void PressInto(kxw::test::UiProbe& ui, int id)
{
    QWidget* widget = ui.ctrl(id) ? ui.ctrl(id)->GetWidget() : nullptr;
    ASSERT_NE(widget, nullptr) << id;
    const QPointF centre(widget->rect().center());
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

/// Every control lies inside the client area, and none covers another.
inline void ExpectInsideAndApart(kxw::test::UiProbe& ui, const std::vector<int>& ids)
{
    const QRect client = ui.window()->GetClientRect();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const QRect place = ui.rect(ids[i]);
        ASSERT_FALSE(place.isEmpty()) << ids[i];
        EXPECT_TRUE(client.contains(place)) << ids[i];
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(place.intersects(ui.rect(ids[j]))) << ids[i] << " covers " << ids[j];
    }
}

/// Makes the dialog larger by (dx, dy) pixels, as dragging its corner does.
inline void Enlarge(kxw::test::UiProbe& ui, int dx, int dy)
{
    QWidget* widget = ui.window()->GetWidget();
    widget->resize(widget->width() + dx, widget->height() + dy);
}
} // namespace kxplantest
