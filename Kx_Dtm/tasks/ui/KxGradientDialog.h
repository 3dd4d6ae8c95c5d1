#pragma once
// KxGradientDialog (template 16380), "Fließlinie interpolieren": the task "Fließlinie..." that traces the flow line
// from a start position (typed, clicked in the view or taken from a picked point) down the terrain model, shows it
// as the preview, lists it ("&Berechnen", "&Ergebnis...") and stores its points and a polyline through them in the
// project ("&Hinzufügen", which ends the task). The computation is KxDtmFlowLineTask; "&Berechnen" is offered only
// where the model is visible at the start. Settings in section "DtmGradientDialog": NAME (the start point's name,
// numbered on after each flow line) and CODE (the line's object type).

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxObjectType.h"
#include "tasks/KxDtmFlowLineTask.h"

#include <QString>
#include <memory>

class KxDtmFacade;
class KxObjectTypePreview;
class KxReports;

class KxGradientDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16380;
    static constexpr int kEast = 16381;
    static constexpr int kNorth = 16382;
    static constexpr int kLineName = 16383;
    static constexpr int kTypeLabel = 16384;
    static constexpr int kLineSample = 16385;
    static constexpr int kPointName = 16386;
    static constexpr int kObjectType = 16387;
    static constexpr int kResult = 16357;
    static constexpr int kAdd = 16390;
    /// "&Berechnen" is the dialog's default button.
    static constexpr int kCompute = 1;

    KxGradientDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);
    ~KxGradientDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "&Berechnen".
    void OnOK() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// "&Ergebnis...": the list written again and shown.
    void OnResult();
    /// "&Hinzufügen": the flow line into the project; the task ends when it went in.
    void OnAdd();
    /// "&Objektart...": the object type of the line.
    void OnObjectType();
    /// Typing in a coordinate field.
    void OnCoordinatesChanged(unsigned id);

    /// 1 while the preview shows the start marker.
    int ShowStart() const { return m_showStart; }
    const KxDtmFlowLineTask& Task() const { return m_task; }

private:
    /// The start position from the two fields, the result buttons disabled, "&Berechnen" by the model's
    /// visibility there, the point name enabled, the preview redrawn.
    void ResetStart();
    /// A new start position written into the fields; the preview shows the start marker.
    void SetStart(const QString& east, const QString& north);
    /// "&Berechnen" where the model is visible (or on a line hidden only for the display) at the start.
    bool CanCompute() const;
    void EnableResult(bool computed);
    void WriteList();
    void ShowObjectType();

    KxDtmFacade& m_dtm;
    KxDialogFeedback m_feedback{this};
    KxDtmFlowLineTask m_task;
    KxReports* m_reports = nullptr;
    QString m_eastText;
    QString m_northText;
    QString m_pointName = QStringLiteral("GL0001");
    QString m_lineName;
    QString m_code;
    tag_OBJINFO m_info;
    double m_x = 0.0;
    double m_y = 0.0;
    int m_showStart = 1;
    /// Set while the dialog fills its own fields: their change notifications are not the user's.
    bool m_filling = true;
    std::unique_ptr<KxObjectTypePreview> m_preview;

    KXW_DECLARE_MAP();
};
