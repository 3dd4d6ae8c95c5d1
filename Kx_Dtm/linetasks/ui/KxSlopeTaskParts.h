#pragma once
// KxSlopeTaskParts: what the slope tasks (pit, deposit, terrace, slope section) share beyond their line base - the
// point list with its slope columns and the test that refuses caught points without height. UI thread only.

#include <QString>

#include <cstdint>
#include <memory>

class KxListCtrl;
class KxPointArray;
class QImage;
namespace kxw
{
class Wnd;
}

class KxSlopeTaskParts
{
public:
    /// The point list on the dialog's list placeholder: the title (width factor 1), list mode 2, tool tips, all
    /// columns editable with the prompts and the field lengths of the point name and two slopes of 10 characters,
    /// the row images; null when the control cannot be made.
    static std::unique_ptr<KxListCtrl> MakePointList(int id, kxw::Wnd* dialog, const QString& title,
                                                     const QString& prompts, const QImage* images);
    /// Whether the project point has a height (validity bit 4); a point without one gives the warning beep.
    static bool TakesPoint(const KxPointArray* points, std::int64_t index);
};
