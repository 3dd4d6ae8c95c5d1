#pragma once
// KxTrimListCtrl: the solutions list of the trim and extend task (two rows at most per solution, keyed by the
// solution's number). Its selection menu adds "Lösung entfernen" (the solution of the current row) and "Alle
// entfernen", which the task carries out.
//
// UI thread only.

#include "points/ui/KxPtListCtrl.h"

class KxTrimLineDialog;

class KxTrimListCtrl : public KxPtListCtrl
{
public:
    static constexpr unsigned kRemoveSolution = 22540;
    static constexpr unsigned kRemoveAll = 22541;

    explicit KxTrimListCtrl(KxTrimLineDialog& dialog) : m_dialog(dialog) {}

    int AppendSelMenu(kxw::Menu* menu) override;
    void PerformSelection(unsigned command) override;

private:
    KxTrimLineDialog& m_dialog;
};
