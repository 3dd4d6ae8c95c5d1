#pragma once
// KxPointDialog: the base of the modeless task dialogs that compute one new point at a time from reference points
// of the open project. It holds what they share: up to three reference points caught from the view (a point without
// the coordinates the computation needs is refused with a beep), the new name, the report and reduction switches,
// the result-valid state and the four input-edited marks. Any change of an input clears the shown result; the
// take-over adds the point to the project (AddResultPoint) inside the undo group the subclass opens; the report of
// every successful computation is gathered and written once, when the dialog closes.
// The computation, its report fields and its further result fields belong to each subclass. UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "objects/KxObjectType.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class KxGeoFacade;
class KxReports;

namespace kxw
{
class Dlg;
}

class KxPointDialog : public KxTaskDialog
{
public:
    /// Control ids the single-point dialogs share.
    enum : unsigned
    {
        kRef1 = 22851,
        kRef2 = 22852,
        kRef3 = 22853,
        kReport = 22859,
        kTakeOver = 22860,
        kReductionDef = 22861,
        kReduce = 22862,
        kNewName = 22941,
        kPointType = 22946,
        kPointTypeShown = 22947,
        kResultX = 22942,
        kResultY = 22943,
        kResultZ = 22945,
    };

    /// The last row of the templates at height y (dialog units): "Pr&otokoll", "&Berechnen", "&Übernehmen" and
    /// "Schließen".
    static void AddCommands(kxw::Dlg& d, int y);

    /// The dialog of template `templateId` on the project of `base` (its window is made by the subclass);
    /// `geo` is the project's geodetic part, null when it has none; kind: the computation kind.
    KxPointDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo, int kind);
    ~KxPointDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnCancel() override;
    /// A point clicked in the view goes into the reference or name field that had the focus last.
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    /// Draws the new point, its name and the lines from the reference points of the last computation.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    /// Clears the shown result (only once the controls exist).
    virtual void ResetResult();

    int IsResultValid() const { return m_bResultValid; }
    /// Where the messages and questions go (not owned; the dialog's own by default).
    std::int64_t GetPointsAdded() const { return m_nPointsAdded; }

    void OnRefPoint1Changed();
    void OnRefPoint2Changed();
    void OnRefPoint3Changed();
    void OnInput0Edited();
    void OnInput1Edited();
    void OnInput2Edited();
    void OnInput3Edited();
    void OnReduceClicked();
    /// "R&eduzieren...": the user defines the project's reference system and reductions; the reduction switch
    /// follows whether the project can reduce afterwards (cleared, with the result, when it cannot).
    void OnReductionDef();
    /// "&Punktart...": the user chooses the object type and attributes of the new point among the project's types;
    /// the choice is kept for the name in the field, so that a known point of that name does not replace it.
    void OnPointType();
    /// The object type as shown beside "&Punktart...": code and description; empty without a type.
    static QString ObjectTypeText(const tag_OBJINFO& info);
    /// The change of reference field k (0 to 2): empties the field `valueId` of its measured value unless that was
    /// edited since the last computation, then forgets the point and clears the result.
    void RefFieldChanged(int k, unsigned valueId);

    KXW_DECLARE_MAP();

protected:
    /// The text of a field, trimmed; an angle field's is empty when only its separators are shown.
    QString FieldText(unsigned id) const;
    /// The number in a field, none when it is empty.
    std::optional<double> FieldNumber(unsigned id) const;
    /// The plain number fields that FieldNumber reads (distances, height differences, instrument heights): taking
    /// the dialog's data refuses a shown one that holds letters with the message for a bad number, before anything
    /// is computed from it.
    void SetNumberFields(std::vector<unsigned> ids) { m_numberFields = std::move(ids); }
    /// The angle typed in a field (an angle edit in the unit it shows, else a text in the user's unit), as gon;
    /// none when it is empty.
    std::optional<double> FieldAngle(unsigned id) const;
    /// Writes an angle (gon) in the user's unit with one decimal fewer, without clearing the result.
    void WriteAngleField(unsigned id, double gon);
    /// Empties a field while the clearing of the result is held off.
    void ClearField(unsigned id);
    /// Shows the result coordinates (one decimal fewer than the project's), the height only with `hasHeight`.
    void ShowResult(const KxPoint& point, double height, bool hasHeight);
    /// What every successful computation ends with: the result valid and kept with its reference indices, the
    /// take-over button enabled and focused, the compute button disabled, the marks cleared.
    void AcceptResult(const KxPoint& point, const std::int64_t* indices, int count);
    /// The report writer with the dialog's template loaded once while the dialog is open; null when "Pr&otokoll"
    /// is off, there is no report writer or the template cannot be loaded.
    KxReports* ReportFor(const QString& templateName);
    /// Adds the shown result to the project (inside the caller's undo group); the new index or -1.
    std::int64_t AddResultPoint(double x, double y, double z, std::uint32_t validity);
    /// Opens the undo group of a take-over on the project and on the observations; false when the user declined
    /// to go on (then nothing is taken over and nothing is to be closed).
    bool StartTakeOver();
    /// Closes the groups of StartTakeOver.
    void EndTakeOver();
    /// Closes the groups, proposes the next name and moves the focus to field `focus`.
    void FinishTakeOver(unsigned focus);
    /// Moves the focus to control `id`.
    void FocusField(unsigned id);
    /// The object type texts of the new point as the reports show them.
    struct ObjectTexts
    {
        QString code, description, layer;
    };
    ObjectTexts NewPointTexts() const;
    /// Takes over the object type of a point known under the new name (the observations' first, else the
    /// project's), once per name, so that the new point keeps the type of the point it computes again.
    void UpdatePointType();
    /// Shows the new point's object type beside the point-type button.
    void ShowPointType();

    KxProject& Project() const { return *GetProject(); }
    /// The check of SetNumberFields in a saving exchange.
    void CheckNumberFields(kxw::DataExchange& dx);

    KxGeoFacade* m_geo;
    /// Where the messages and questions go: the dialog's own unless SetFeedback gave another.
    QString m_refNames[3];
    std::vector<unsigned> m_numberFields;
    std::int64_t m_refIndex[3] = {-1, -1, -1};
    KxPoint m_result;
    std::int64_t m_calcIndex[3] = {-1, -1, -1};
    int m_nCalcRefs = 0;
    int m_bReduce = 0;
    int m_bResultValid = 0;
    int m_bTemplateLoaded = 0;
    bool m_bTemplateTried = false;
    int m_bReport = 1;
    QString m_newName;
    /// The new name whose object type was taken over last.
    QString m_lookedUpName;
    tag_OBJINFO m_info;
    int m_nMergeDecision = 10;
    int m_nKind;
    std::int64_t m_nPointsAdded = 0;
    int m_inputEdited[4] = {0, 0, 0, 0};
    bool m_bInitialised = false;
    /// While positive, changes of the fields do not clear the result.
    int m_nHoldReset = 0;

private:
    void RefPointChanged(int k);
    void InputEdited(int k);
    /// The reference field (0 to 2) that the recorded focus names, 3 for the new name, -1 none.
    int FocusedField() const;
};
