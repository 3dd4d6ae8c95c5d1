#pragma once
// KxDtmColorFields: the colour fields of the terrain model's view dialogs. Each field is a frame that shows its
// colour (0x00BBGGRR, a negative colour leaves the frame empty) and a push button beside it that opens the colour
// dialog for it.

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxDialog;
class KxPaintClickFilter;
class QPainter;

class KxDtmColorFields
{
public:
    KxDtmColorFields();
    ~KxDtmColorFields();
    KxDtmColorFields(const KxDtmColorFields&) = delete;
    KxDtmColorFields& operator=(const KxDtmColorFields&) = delete;

    /// The frame and button of a colour (the colour is not owned and must outlive the dialog's window).
    void Add(int frame, int button, std::int32_t* color);
    /// Paints the frames on the dialog's face from now on (at OnInitDialog); rectOf gives a control's rectangle
    /// in the dialog's client coordinates.
    void Install(KxDialog& dialog, std::function<QRect(int)> rectOf);
    /// The colour dialog for the colour of the button; true when the user chose one (the frame is repainted).
    bool Choose(KxDialog& dialog, int button);

private:
    struct Field
    {
        int frame;
        int button;
        std::int32_t* color;
    };
    void Paint(QPainter& painter) const;

    std::vector<Field> m_fields;
    std::function<QRect(int)> m_rectOf;
    std::unique_ptr<KxPaintClickFilter> m_pEvents;
};
