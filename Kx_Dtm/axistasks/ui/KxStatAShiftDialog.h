#pragma once
// KxStatAShiftDialog (template 16640), "Stationsverschiebung": the start-station shift of the alignment editor, a
// modeless sub-task that the editor (its owner, told by message 1045) opens beside itself. It shows the station of a
// main point of the alignment ("Hauptpunkt": element starts and the last end) or of a project point picked in the
// view or typed by name ("Punkt": its perpendicular foot within 5 m of the alignment) and couples the shift with the
// new station there (shift = new - current). GetShift gives the shift after OK, 1e100 after Cancel. While it runs
// the editor hands it the view's point clicks and its preview: the element at the main point, or the 5 m search
// band with the line from the picked point to its foot.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>

#include <cstdint>

class KxAxis;

class KxStatAShiftDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16640;
    enum : int
    {
        kPointLabel = 16631,
        kMode = 16640,
        kNumber = 16632,
        kSpin = 16633,
        kPointName = 16641,
        kCurrent = 16634,
        kShiftLabel = 16635,
        kShift = 16636,
        kNewValue = 16637,
        kNewValueLabel = 16638,
        kNote = 16639,
    };
    enum Mode : int
    {
        kMainPoint = 0,
        kPoint = 1,
    };
    /// The half width of the band in which a picked point finds its station (m).
    static constexpr double kSearchWidth = 5.0;
    /// The shift of a dialog that was not confirmed.
    static constexpr double kNoShift = 1e100;

    /// The sub-task on the alignment (not owned, must outlive the dialog) of the project over `parent` (the view),
    /// reporting to `owner`; its top-left corner at the screen position. Creates the window.
    KxStatAShiftDialog(KxCoorBase* project, const KxAxis& axis, QPoint screenPosition, kxw::Wnd* parent,
                       kxw::Wnd* owner);

    /// The shift (m) after OK, else kNoShift.
    double GetShift() const;
    int GetMode() const { return m_mode; }
    double GetCurrent() const { return m_current; }

    bool OnInitDialog() override;
    void OnOK() override;
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// Shows main point n (1 .. element count + 1); nothing outside.
    void SelectMainPoint(std::int64_t n);
    /// Takes the project point when its foot lies within the search band; 1 when taken.
    int SelectPoint(std::int64_t index);

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void SetTexts();
    void WriteQuietly(int id, double value);
    void Redraw();
    void OnModeChanged();
    void OnNumberChanged();
    void OnPointNameChanged();
    void OnShiftChanged();
    void OnNewValueChanged();

    QPoint m_position;
    const KxAxis& m_axis;
    QString m_shiftText = QStringLiteral("0.0000");
    int m_mode = kMainPoint;
    std::int64_t m_mainPoint = 1;
    QString m_pointName;
    double m_current = 0.0;
    int m_bOK = 0;
    /// Set once the controls are filled; cleared while the dialog writes into its own fields.
    int m_bReady = 0;
};
