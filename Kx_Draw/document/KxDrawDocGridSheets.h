#pragma once
// KxDrawDocGridSheets: the grid plan's sheets (KxGridPlanSheets) on a drawing document: its site plans are the plan
// sheets; a grid drawn on one of them first carries its elements into the larger frame, so that they keep their
// world positions. The document is the one handed in; the application's kind takes its own document and shows the
// sheet in its drawing window.
//
// UI thread only.

#include "api/KxGridPlanSheets.h"

class KxDrawDoc;
class KxDrawSheet;

class KxDrawDocGridSheets : public KxGridPlanSheets
{
public:
    explicit KxDrawDocGridSheets(KxDrawDoc* doc = nullptr) : m_pDoc(doc) {}

    int HasDrawing() override { return Document() ? 1 : 0; }
    QStringList GetPlanSheetNames() override;
    int GetPlanSheetFrame(int position, double frame[8]) override;
    KxDrawBase* BeginGridSheet(const double frame[8], const QString& title, int position,
                               const QString& datum) override;
    int EndGridSheet() override;

protected:
    virtual KxDrawDoc* Document() { return m_pDoc; }
    /// The sheet made current: the selection of the sheet list reset.
    virtual void ShowSheet(int index);

private:
    /// The index in the sheet list of the plan sheet at the position; -1 when none.
    int SheetIndex(int position);

    KxDrawDoc* m_pDoc = nullptr;
    KxDrawSheet* m_pSheet = nullptr;
    int m_nIndex = -1;
};
