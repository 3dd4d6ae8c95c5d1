#pragma once
// KxSurfSetoutBase: what the two set-out dialogs of a pavement book share besides their stations - the elevation
// shift (18111), the switch that puts the points into the project (18133) with their point type ("Punktart...",
// 18113) and the list switch (18145). Both keep their settings in the section "SurfSetoutDialog" of the project's
// settings chain, where the list switch "LIST" is one key for both. Neither previews with fewer than two stations.
// UI thread only.

#include "objects/KxObjectType.h"
#include "surface/ui/KxSurfStationsTask.h"

#include <QString>

class KxSurfSetoutBase : public KxSurfStationsTask
{
public:
    /// The question for missing stations, the title of the point type's choice.
    static constexpr unsigned kNoStationsText = 18102;
    static constexpr unsigned kPointTypeTitle = 18161;
    enum : int
    {
        kShift = 18111,
        kToProject = 18133,
        kPointType = 18113,
        kList = 18145,
    };

    KxSurfSetoutBase(unsigned templateId, KxCoorBase* base, const KxAxis* start, kxw::Wnd* parent);
    ~KxSurfSetoutBase() override;

    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

protected:
    /// Registers the shared keys with the dialog's key of the point type; the caller loads the section.
    void RegisterShared(const QString& pointTypeKey);
    /// After the base started: the point type from its text, the buttons.
    void StartShared();
    /// The point type when the points go into the project, else null.
    const tag_OBJINFO* PointInfo() const { return m_bToProject ? &m_info : nullptr; }
    KxReports* ListReports() const;
    double Shift() const { return Number(m_shift); }
    /// OK's last steps: the task ended, the point type stored, the settings saved, the dialog handed back.
    void Finish();

private:
    void OnToProject();
    void OnChoosePointType();
    void ShowPointType();

    QString m_shift = QStringLiteral("0.0");
    int m_bToProject = 1;
    int m_bList = 1;
    tag_OBJINFO m_info;
    QString m_infoText;
};
