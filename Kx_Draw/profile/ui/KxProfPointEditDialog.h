#pragma once
// KxProfPointEditDialog: the modeless task "Profilpunkt bearbeiten" (command 33165) that moves the picked profile point
// by a distance and a height shift and may give it a new name and, on the mixed horizon, a new point type. The point is
// found in the other ticked stations by its mask counted from the chosen reference (left, axis or right of a horizon,
// start or end of an Elling line); a station where the mask finds no point is skipped.
//
// UI thread only.

#include "geometry/KxPoint.h"
#include "profile/ui/KxEditProfDialog.h"

#include <QString>

#include <memory>

class KxDrawDoc;
class KxDrawSheet;
class KxProfile;

class KxProfPointEditDialog : public KxEditProfDialog
{
public:
    static constexpr unsigned kDialogId = 11680;
    static constexpr unsigned kTaskId = 33165;

    // ---- Controls ------------------------------------------------------------------------------------------------
    static constexpr unsigned kDistShiftEdit = 11681;
    static constexpr unsigned kHeightShiftEdit = 11682;
    static constexpr unsigned kDistShiftLabel = 11687;
    static constexpr unsigned kReferenceCombo = 11783;
    static constexpr unsigned kMaskLabel = 11785;

    // ---- Strings -------------------------------------------------------------------------------------------------
    static constexpr unsigned kDistShiftTexts = 11680;
    static constexpr unsigned kReferenceTexts = 11793;
    static constexpr unsigned kNoPointText = 11660;
    static constexpr unsigned kNoMaskPointText = 11785;

    /// The mask of the reference: horizon 0 "Links" the left, 1 "Achse" the axis, 2 "Rechts" the right mask; Elling
    /// line 0 "Start" the start, 1 "Ende" the end mask; empty otherwise.
    static QString MaskOfReference(int elling, int reference, const QString& left, const QString& right,
                                   const QString& axis, const QString& start, const QString& end);

    KxProfPointEditDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int pointIndex, KxDrawDoc* doc);
    /// The plan view's command 33165 on the point: the task with its window, messages to `feedback`; null when the
    /// window cannot be made.
    static std::unique_ptr<KxProfPointEditDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxProfile* profile,
                                                        int pointIndex, KxDrawDoc* doc, KxFeedback& feedback);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The point moved and renamed in the ticked stations; the task ends.
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void OnProfileChanged() override;
    virtual void OnValueChanged();
    void OnReferenceChanged();
    void OnPointTypeButton();

    /// The mask of the current reference.
    QString CurrentMask() const;
    int GetReference() const { return m_iReference; }
    const KxPoint& GetOldPosition() const { return m_OldPos; }

    KXW_DECLARE_MAP();

private:
    /// The old position plus the shifts; invalid when there is no old position.
    KxPoint NewPosition() const;
    /// The first point of the mask in the sheet's profile; false when none.
    bool FindMaskPoint(KxPoint* point);

    int m_iPointIndex = -1;
    KxPoint m_OldPos;
    QString m_strDistShift = QStringLiteral("0.000");
    QString m_strHeightShift = QStringLiteral("0.000");
    int m_iReference = 0;
    QString m_strLeft;
    QString m_strRight;
    QString m_strAxis;
    QString m_strStart;
    QString m_strEnd;
};
