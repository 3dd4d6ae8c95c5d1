#pragma once
// KxAddPointDialog: "Neuer Punkt" (template 22940): a computation that has produced a position, a height or both
// hands the result to the user, who names the point (the proposal counts on over "M 01", "M 02", ... and is kept in
// the settings), completes what the computation did not give and adds the point to the project. Given coordinates
// are fixed; a position that is not valid is shown in parentheses. Works modally (the way computations use it) and
// modeless.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxObjectType.h"
#include "ptcalc/KxNewPointName.h"

#include <memory>

class KxAddPointDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22940,
        kName = 22941,
        kEast = 22942,
        kNorth = 22943,
        kPositionValid = 22944,
        kHeight = 22945,
        kPointType = 22946,
        kPointTypeShown = 22947,
    };

    /// For DoModal: the caller sets the title and the point afterwards.
    KxAddPointDialog(KxCoorBase* base, kxw::Wnd* parent);
    /// Modeless, on the point (x east, y north, height in m; validity bits 1 and 2 position, 4 height) with the
    /// caller's name, or the counter's proposal when `name` is empty; the template's caption when `title` is empty.
    KxAddPointDialog(double east, double north, double height, unsigned validity, kxw::Wnd* parent, KxCoorBase* base,
                     const QString& title, const QString& name);

    void SetTitle(const QString& title) { m_title = title; }
    /// The point to offer; with a name that name, else the counter's proposal.
    void SetPoint(double east, double north, double height, unsigned validity, const QString& name);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "&Zum Projekt": adds the point.
    void OnOK() override;
    void OnCancel() override;
    void OnPositionValid();
    /// "&Punktart...": the user chooses the object type and attributes of the point among the project's types.
    void OnPointType();

    KXW_DECLARE_MAP();

private:
    bool m_bModal;
    QString m_title;
    unsigned m_nValidity = 0;
    QString m_nameText;
    QString m_eastText, m_northText, m_heightText;
    int m_bPositionValid = 0;
    tag_OBJINFO m_info;
    std::unique_ptr<KxNewPointName> m_name;
    KxDialogFeedback m_feedback;
};
