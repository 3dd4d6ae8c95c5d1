#pragma once
// KxDtmSpecialLineDialog: what the outer border, hole and breakline tasks share on template 16240 "Linie bearbeiten /
// neu": the point list with one column, the INSERT check box and TOL edit, the progress bar, the opening that takes
// an edited line out of the model into the list, and the OK that ends the task once the line's checks passed. The
// three tasks differ in the line they edit, the conversion's height tolerance and their checks and model calls
// (TakeOutLine and BuildLine). Settings WIDTH, HEIGHT and VISIBLE in the task's own section (scope 1).
//
// The edited line is taken out after the run's undo group was opened, so Cancel restores it with everything else.

#include "linetasks/ui/KxDtmLineDialog.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxDtmSpecialLineDialog : public KxDtmLineDialog
{
public:
    static constexpr unsigned kTemplateId = 16240;
    /// The status text place beside the progress bar.
    static constexpr int kStatus = 11508;

    /// What tells the three tasks apart.
    struct Kind
    {
        unsigned helpId;
        unsigned captionId;
        int namePart;        ///< part of string 16246 that names the line
        const char* section; ///< settings section
        int minWidth;        ///< minimum width (dialog units); the height is 200
        double heightTolerance;
    };

    /// The derived task's constructor creates the window.
    KxDtmSpecialLineDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm, const Kind& kind, int newLine);

    bool OnInitDialog() override;
    void OnOK() override;

    /// The project's active item as a model line (item kind 2), -1 without one.
    std::int64_t ActiveModelLine() const;
    /// The project points of the ring that `start` gives KxDtmCore::GetBorder (-(row + 1) an outer border, row + 1 a
    /// hole), empty when it does not close.
    std::vector<std::int64_t> RingPoints(std::int64_t start);

protected:
    /// Takes the edited line out of the model and gives its project points in order; empty for a new line.
    virtual std::vector<std::int64_t> TakeOutLine() = 0;
    /// The checks and the model work of OK after the base's OnOK; 0 keeps the task open.
    virtual int BuildLine() = 0;
    /// The model point list of the collected line with the task's height tolerance, null when it cannot be made.
    const std::int64_t* ConvertLine();

    Kind m_Kind;
    int m_bNewLine = 1;
    int m_bVisible = 1;

private:
    void AddBands();
    void CreatePointList();
};
