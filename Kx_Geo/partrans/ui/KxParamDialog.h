#pragma once
// KxParamDialog: the base of the modeless tasks that transform the points of the project by parameters the user
// types in or loads from the stored sets of PARAM.DAT (conformal, linear, linear with height, height, shift and
// scale, spatial, rotation about a point). It holds the scope (0 the active point, 1 the selected points, 2 all
// points; radios 23001-23003), one working transformation that receives the parameters after every valid edit, and
// the reference point whose old and new coordinates the members preview. The dialog is not ready while it writes its
// own fields, so that their change notifications do nothing: every handler of a member asks IsReady first.
//
// The points are changed by KxParamTransTask in one undo group; the messages and the project's questions go to the
// dialog's feedback (its own unless another is set).
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "geometry/KxPoint3D.h"
#include "partrans/KxParamTransTask.h"
#include "partrans/ui/KxParamSetStore.h"
#include "platform/KxMessageMap.h"
#include "transform/KxTransformation.h"

#include <QString>

class KxParamDialog : public KxTaskDialog
{
public:
    /// Controls the members share.
    enum : unsigned
    {
        kActivePoint = 23001,
        kSelectedPoints = 23002,
        kAllPoints = 23003,
        kFactorX = 23004,
        kMoveX = 23005,
        kOldX = 23006,
        kNewX = 23007,
        kFactorY = 23008,
        kMoveY = 23009,
        kOldY = 23010,
        kNewY = 23011,
        kFactorZ = 23012,
        kMoveZ = 23013,
        kOldZ = 23014,
        kNewZ = 23015,
        kReferenceName = 23025,
        kLoad = 23028,
        kSave = 23029,
    };
    /// Strings: the two first radio labels, the refused parameters, the missing selection.
    enum : unsigned
    {
        kActivePointText = 23001,
        kSelectedPointsText = 23002,
        kInvalidText = 23003,
        kNoSelectionText = 23051,
    };
    /// The module tag of the messages.
    static const QString kModule;
    /// Characters of a point name taken into the reference field.
    static constexpr int kNameLength = 16;

    /// The dialog on its template and project; the window is made by the member.
    KxParamDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base);

    /// Where the messages and the project's questions go: the dialog's own unless another is given (tests).
    void SetFeedback(KxFeedback& feedback);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The base check of a caught point (radios re-enabled), then the member's OnPointCaught.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;

    int GetScope() const { return m_nScope; }
    const KxTransformation& Transformation() const { return m_trans; }
    KxTransformation& Transformation() { return m_trans; }
    const KxParamTransTask& Task() const { return m_task; }

    KXW_DECLARE_MAP();

protected:
    /// A caught point that passed the base check.
    virtual void OnPointCaught(std::int64_t /*index*/) {}

    bool IsReady() const { return m_ready; }
    /// While not ready the change notifications of the fields do nothing; the previous state.
    bool SetReady(bool ready)
    {
        const bool was = m_ready;
        m_ready = ready;
        return was;
    }
    /// Writes a field without its change notification doing anything.
    void WriteField(unsigned id, const QString& text);
    QString FieldText(unsigned id) const;
    double FieldValue(unsigned id) const;
    void Enable(unsigned id, bool enable);

    /// The project's active point, point 0 when none is active, -1 for a project without points.
    std::int64_t StartPoint() const;
    /// The name (16 characters) and the old coordinates of the point go to the reference fields; the old height
    /// only with `height`.
    void ShowReferencePoint(std::int64_t index, bool height);
    /// The point the reference name names, -1 when there is none.
    std::int64_t ReferencePoint() const;
    /// Refills the old fields from the point named in the reference field and shows its new coordinates by the
    /// working transformation with all its components (the height fields with `height` or `spatial`); empties the
    /// new fields when the name matches no point.
    void PreviewReference(bool height, bool spatial);
    void ClearNewFields();

    /// Message 23003.
    void RefuseParameters();
    /// Scope 1 without a selected point: message 23051 and false.
    bool CheckScope();
    /// The report "Trans.ByParameters" and the change of the chosen points, with the residual interpolation the
    /// working transformation accepts when `residuals`; false when the project refused (the dialog stays open).
    bool ApplyByParameters(bool residuals);
    /// Ends the task after OK: settings saved, window destroyed.
    void FinishTask();

    /// "&Laden" and "&Speichern" at the button's corner; true after a set was loaded or stored.
    bool LoadStoredSet(KxParamSetStore::Kind kind);
    bool SaveStoredSet(KxParamSetStore::Kind kind);

    static QString FormatTerm(double value);
    static QString FormatCoordinate(double value, std::uint32_t validity);
    static QString FormatHeight(double value, std::uint32_t validity);

    int m_nScope = 1;
    KxTransformation m_trans;
    KxParamTransTask m_task;

private:
    bool m_ready = false;
};
