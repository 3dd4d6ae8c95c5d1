#pragma once
// KxEpochDocumentSheets: the epoch diagrams' sheets in the program's drawing document, framed by the plan frames of
// their frame files (the sheet output of the drawing library).
//
// UI thread only.

#include "deformation/KxEpochSheetTarget.h"

class KxEpochDocumentSheets : public KxEpochSheetTarget
{
public:
    KxDrawBase* StartSheet(const double params[8], int modified, unsigned type, const QString& title) override;
    void EndSheet() override;
    int SheetCount() const override;
    void SelectSheet(int index) override;
    void ShowLastSheet() override;
    int LoadFrame(const QString& file, std::vector<double>& values) override;
    void SetComment(KxDrawBase& sheet, const QString& comment) override;
    int PrepareFrame(KxDrawBase& frame, KxDrawBase& diagram, const FrameCall& call) override;
    void DeleteElements(KxDrawBase& frame, const double rect[4]) override;
    void ZoomToSheet(KxDrawBase& sheet) override;
};
