#pragma once
// KxObjectTypePreview: shows object types in controls of a dialog. The text modes (0 code, 1 short description,
// 2 description, 3 layer name, 4 weight; 9 and above empty) become the control's text at once; the drawn modes
// (5 colour, 6 symbol, 7 line sample, 8 pattern) are painted into the control's rectangle on the dialog's face at
// each paint of the dialog (the control may be hidden: only its rectangle counts). The dialog keeps the preview
// while its window lives. UI thread only.

#include <memory>
#include <vector>

class KxObjectType;
class KxPaintClickFilter;
class QPainter;
struct tag_OBJINFO;
namespace kxw
{
class Wnd;
}

class KxObjectTypePreview
{
public:
    explicit KxObjectTypePreview(kxw::Wnd& dialog);
    ~KxObjectTypePreview();
    KxObjectTypePreview(const KxObjectTypePreview&) = delete;
    KxObjectTypePreview& operator=(const KxObjectTypePreview&) = delete;

    /// Shows the type (null: nothing) in the control in the mode; a drawn mode repaints the control's rectangle.
    void SetPreview(int control, const KxObjectType* type, int mode);
    void SetPreview(int control, const tag_OBJINFO& info, int mode);
    /// Paints every drawn preview with the painter of the dialog's face.
    void Paint(QPainter& painter) const;

private:
    struct Entry
    {
        int control;
        const KxObjectType* type;
        int mode;
    };

    kxw::Wnd& m_dialog;
    std::vector<Entry> m_entries;
    std::unique_ptr<KxPaintClickFilter> m_filter;
};
