#pragma once
// KxCenterDefDialog: "Mittelpunkt" (template 22551), the sub-dialog of the arc join in which the user gives the rough
// centre of the joining arc, typed (east, north) or clicked in the plan. Each click solves the exact centre at once
// in the join task and shows the radius it gives; OK accepts the typed position when it gives a centre, Cancel ends
// without accepting (what clicks already changed in the join task stays). Both send the end message (1045) to the
// join task, which reads IsAccepted and deletes this dialog.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "geometry/KxPoint.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>

class KxLineJoinByArcDialog;

class KxCenterDefDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22551,
        kEast = 22551,
        kNorth = 22552,
        kRadiusText = 22557,
    };

    /// view: the parent window (the plan view); join: the join task, which gets the end message; position: the
    /// screen position of the top left corner; centre: the current centre (unset: none).
    KxCenterDefDialog(kxw::Wnd* view, KxLineJoinByArcDialog* join, const QPoint& position, KxCoorBase* base,
                      const KxPoint& centre);
    ~KxCenterDefDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Accepts the typed position when it gives a centre; else the dialog stays.
    void OnOK() override;
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    /// A left click (flags 1) becomes the rough centre; 1 when taken.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    bool IsAccepted() const { return m_bAccepted; }
    const KxPoint& GetCentre() const { return m_centre; }

    KXW_DECLARE_MAP();

private:
    /// The radius the typed position gives, shown; false (the radius emptied) when it gives none.
    bool PreviewRadius();
    void OnFieldChanged();

    KxLineJoinByArcDialog* m_pJoin = nullptr;
    QPoint m_position;
    KxPoint m_centre;
    QString m_east;
    QString m_north;
    bool m_bAccepted = false;
    bool m_bReady = false;
};
