#pragma once
// KxZoneDialog: dialog 23660 "Streifensystem definieren" behind "&Streifensystem..." of the definition page: the
// strip width (1 to 9 degrees) and the meridian of zone 0 of a zone system, with the central meridians of the zones
// 0, 1 and 2 shown while the user types. The meridian is kept in the internal sign convention; the field shows it in
// the user's.

#include "framework/ui/KxDialog.h"

#include <QPoint>

class KxZoneDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 23660;
    enum : int
    {
        kWidth = 23629,
        kSpin = 23661,
        kBase = 23662,
        kZone0 = 23663,
        kZone1 = 23664,
        kZone2 = 23665,
    };

    /// position: the top-left corner on the screen ((0, 0): the framework's placement).
    KxZoneDialog(int stripWidth, double zoneBase, const QPoint& position, kxw::Wnd* parent);
    ~KxZoneDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnChange();

    int GetStripWidth() const { return m_width; }
    double GetZoneBase() const { return m_base; }

    KXW_DECLARE_MAP();

private:
    int m_width;
    double m_base;
    QString m_baseText;
    QPoint m_position;
};
