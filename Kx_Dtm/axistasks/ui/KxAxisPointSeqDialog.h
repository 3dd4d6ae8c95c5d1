#pragma once
// KxAxisPointSeqDialog: what the two tasks that build a new alignment from a sequence of project points share
// ("Biegestab" and "Achse durch Tangentenpolygon"). The points are collected in the point list of the polyline
// entry, exactly as a polyline is entered (clicks, names, a part of a project polyline). "&Berechnen" builds the
// alignment (KxAxisFromPoints), which the preview then shows instead of the polyline; any change of the list drops
// it. OK builds it again when needed and stores it as the project's new active alignment in one undo step; while a
// sub-dialog of the polyline entry is open OK only beeps. The name (at most 16 characters) is proposed from the
// project's active polyline, else the next free alignment name; the start station is kept in the task's settings
// (STAT, scope 1).
//
// The run's undo group of the polyline entry stays on: points the user adds by coordinates during the task go with
// the new alignment into one undo step, and Cancel takes them back.
//
// UI thread only.

#include "api/ui/KxPolyDialog.h"
#include "axistasks/KxAxisFromPoints.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <memory>
#include <vector>

class KxAxesFacade;
class KxAxis;

class KxAxisPointSeqDialog : public KxPolyDialog
{
public:
    enum : int
    {
        kName = 16702,
        kStart = 16801,
        kCompute = 16803,
        kList = 16807,
        kToolBar = 16811,
    };
    static constexpr int kNameLength = 16;

    ~KxAxisPointSeqDialog() override;

    /// The alignment computed by "&Berechnen" (null before or after a change).
    const KxAxis* GetResult() const { return m_pResult.get(); }
    int GetReportFlag() const { return m_bReport; }
    const QString& GetName() const { return m_name; }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    int LoadLinePart(KxCoorLine* line, int reverse) override;
    void OnImport() override;
    void ListChanged() override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    /// What tells the two tasks apart.
    struct Kind
    {
        unsigned templateId;
        QString section;
        QString titles;
        QString prompts;
        int columns;
        unsigned wanted;
    };
    KxAxisPointSeqDialog(const Kind& kind, KxCoorBase* project, KxAxesFacade& axes, kxw::Wnd* parent);

    KxAxesFacade& Axes() const { return m_axes; }
    /// The task's own settings, registered before they are loaded.
    virtual void RegisterOwnSettings() {}
    /// The task's own controls, after the list and the tool bar are made.
    virtual void InitOwnControls() {}
    /// The row text of an imported point.
    virtual QString ImportedRow(std::int64_t point) const;
    /// The construction from the vertices; null when it failed (the task told the user).
    virtual std::unique_ptr<KxAxis> Build(const KxAxisFromPoints& construction,
                                          std::vector<KxAxisFromPoints::Vertex>& vertices, double startStation) = 0;
    /// What OK does with the result before it is stored.
    virtual void BeforeStore(KxAxis&, const std::vector<KxAxisFromPoints::Vertex>&) {}
    /// The working polyline's plan vertices (none when the list gives no line).
    std::vector<KxPoint> PlanVertices() const;
    /// "&Berechnen": 1 with a result.
    int Compute();
    void OnCompute();
    /// Drops the result and sets the report flag.
    void DropResult();

    Kind m_kind;
    KxAxesFacade& m_axes;
    std::unique_ptr<KxAxis> m_pResult;
    int m_bReport = 1;
    QString m_name;
    QString m_startText = QStringLiteral("0+000.000");
    /// The vertices of the last computation.
    std::vector<KxAxisFromPoints::Vertex> m_vertices;

private:
    void CreateList();
    QString ProposeName() const;
    void OnFieldFocus();

};
