#pragma once
// KxProfDelPointsDialog: the modeless task "Profilpunkt(e) löschen" (command 33196) that deletes the points of one
// profile line that a point range selects ("L2-R2", "S1,E1"), in the ticked stations, all or nothing. Started with
// a picked point, the first OK copies that point's mask into the empty range and the second deletes.
//
// UI thread only.

#include "profile/ui/KxEditProfDialog.h"
#include "utilities/KxArrays.h"

#include <cstdint>
#include <memory>

class KxDrawDoc;
class KxDrawSheet;
class KxProfile;

class KxProfDelPointsDialog : public KxEditProfDialog
{
public:
    static constexpr unsigned kDialogId = 11781;
    static constexpr unsigned kTaskId = 33196;
    static constexpr unsigned kLineGroup = 11787;
    static constexpr unsigned kRangeLabel = 11783;
    static constexpr unsigned kNoRangePointText = 11784;

    KxProfDelPointsDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int lineNo, int lineSub,
                          KxDrawDoc* doc, std::int64_t startPoint);
    /// The plan view's command 33196 on the line (and the picked point, -1 for none): the task with its window,
    /// messages to `feedback`; null when the window cannot be made.
    static std::unique_ptr<KxProfDelPointsDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxProfile* profile,
                                                        int lineNo, int lineSub, KxDrawDoc* doc,
                                                        std::int64_t startPoint, KxFeedback& feedback);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// With an empty range the picked mask becomes the range; else the range's points go in the ticked stations.
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void OnProfileChanged() override;
    void OnMaskChanged();
    /// Button " X ": the range emptied.
    void OnClearRange();

    QString GetRange() const { return m_strMask; }
    QString GetPickMask() const { return m_strPickMask; }
    const KxIntArray& GetPointList() const { return m_arrPoints; }

    KXW_DECLARE_MAP();

private:
    void EnableOk();

    KxIntArray m_arrPoints;
    std::int64_t m_iStartPoint = -1;
};
