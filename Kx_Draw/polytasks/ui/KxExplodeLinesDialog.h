#pragma once
// KxExplodeLinesDialog: the project task "Polylinien zerlegen". It lists all project lines with the checks of
// their selection flags; OK replaces every checked line of more than one segment by one two-vertex line per
// segment (KxExplodeLines: "L12_1", "L12_2", ..., arcs kept), appended after the project's lines, and with
// "&Ursprüngliche Polylinien löschen" removes the exploded lines. The whole change is one undo group; a message
// tells how many lines gave how many segments. The preview shows the checked lines dotted in the active colour and
// the current one solid. Settings: section "ExplodeLinesDialog".
//
// UI thread only.

#include "polytasks/ui/KxLineSetDialog.h"

#include <cstdint>
#include <vector>

class KxExplodeLinesDialog : public KxLineSetDialog
{
public:
    static constexpr unsigned kTemplateId = 11585;
    static constexpr int kDeleteId = 11546;

    KxExplodeLinesDialog(kxw::Wnd* parent, KxCoorBase* project);

    void DoDataExchange(kxw::DataExchange& dx) override;

protected:
    void RegisterKeys() override;
    void SetUpList() override;
    void FillRows() override;
    int Commit() override;

private:
    int m_bDeleteLines = 1;
};
