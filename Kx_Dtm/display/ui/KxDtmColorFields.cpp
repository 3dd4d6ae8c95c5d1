/*
 * Keeps one list of frame, button and colour pointer entries that both painting and choosing walk
 * through. Fields are added first, Install then hooks the painting into the dialog, and Choose
 * writes a picked colour through the pointer, so the next repaint reads the new value without a
 * second copy.
 */
#include "display/ui/KxDtmColorFields.h"

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"

#include <QPainter>
#include <QWidget>

KxDtmColorFields::KxDtmColorFields() = default;
KxDtmColorFields::~KxDtmColorFields() = default;

void KxDtmColorFields::Add(int frame, int button, std::int32_t* color)
{
    m_fields.push_back({frame, button, color});
}

void KxDtmColorFields::Install(KxDialog& dialog, std::function<QRect(int)> rectOf)
{
    m_rectOf = std::move(rectOf);
    m_pEvents = KxPaintClickFilter::Install(dialog, [this](QPainter& painter) { Paint(painter); }, false);
    dialog.Invalidate();
}

bool KxDtmColorFields::Choose(KxDialog& dialog, int button)
{
    KxWinApp* app = KxWinApp::Current();
    for (const Field& field : m_fields) {
        if (field.button != button) continue;
        // A field without a colour (negative) opens the colour dialog at 0, black.
        auto color = static_cast<std::uint32_t>(*field.color < 0 ? 0 : *field.color);
        if (!app || app->QueryColor(&color, 0, nullptr, &dialog) != 1) return false;
        *field.color = static_cast<std::int32_t>(color & 0xFFFFFF);
        dialog.Invalidate();
        return true;
    }
    return false;
}

void KxDtmColorFields::Paint(QPainter& painter) const
{
    for (const Field& field : m_fields) {
        if (*field.color < 0) continue;
        const auto rgb = static_cast<std::uint32_t>(*field.color);
        // Red sits in the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
        const QColor color(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
        painter.fillRect(m_rectOf(field.frame).adjusted(1, 1, -1, -1), color);
    }
}
