#pragma once
// KxPictureCtrl: a child window of a dialog that shows one picture file scaled to its client area, zoomed with the
// mouse wheel (a notch forward shows 12 percent fewer picture pixels across) and scrolled with its bars. The file
// is decoded once when it is set (Qt's allocation limit guards against huge rasters), not on every repaint; a
// file that cannot be decoded leaves the area empty and the bars hidden.
//
// UI thread only.

#include "engine/KxPictureView.h"
#include "platform/KxCtrl.h"

#include <QImage>
#include <QString>

class KxDialog;
class QPainter;

class KxPictureCtrl : public kxw::Ctrl
{
public:
    KxPictureCtrl();

    /// Takes the place, id and tab position of the dialog's control `id`, which goes; 0 when there is none.
    int ReplaceCtrl(KxDialog* dialog, int id);
    /// Shows the picture file (empty: none) at zoom 1 from its top-left corner; `redraw` repaints at once. 1.
    int SetPicture(const QString& path, int redraw);
    const QString& GetPicture() const { return m_strPicture; }
    /// 1 when the file was decoded.
    int HasPicture() const { return m_image.isNull() ? 0 : 1; }

    /// A wheel turn (120 a notch, positive away from the user): 1 when the zoom changed (the window repaints).
    int OnMouseWheel(int delta);
    /// A scroll request of a bar (KxPictureView::ScrollCode) with the thumb's position.
    void OnHScroll(int code, int thumb);
    void OnVScroll(int code, int thumb);
    /// Paints the background and the shown part of the picture over the client size.
    void PaintPicture(QPainter& painter, const QSize& client);
    const KxPictureView& GetView() const { return m_view; }

protected:
    QWidget* CreateWidget() override;

private:
    /// Gives the bars the ranges, pages and positions of the view (hidden without a picture).
    void UpdateBars();
    QSize ClientSize() const;

    KxDialog* m_pOwner = nullptr;
    QString m_strPicture;
    QImage m_image;
    KxPictureView m_view;
    QSize m_szClient{-1, -1};
};
