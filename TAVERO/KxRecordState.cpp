#include "KxRecordState.h"

#include "editor/KxEditBase.h"
#include "editor/ui/KxEditKeys.h"
#include "editor/ui/KxEditView.h"

KxRecordState::KxRecordState(KxEditView& view)
{
    m_Line = view.GetCurrentLine(&m_Column);
    m_SelKind = view.GetSel(&m_SelLine1, &m_SelCol1, &m_SelLine2, &m_SelCol2);
    if (KxEditBase* base = view.GetBase()) {
        for (std::int64_t line = 0; line <= base->LinesInDoc(); ++line)
            if (base->Marks().GetLineMark(line) == 1)
                m_LineMarks.push_back(line);
        for (std::int64_t i = 0; i < base->Marks().BookMarkCount(); ++i)
            m_BookMarks.push_back(base->Marks().GetBookMark(i));
    }
    for (std::int64_t i = 0; i < view.GetTabStopCount(); ++i)
        m_TabStops.push_back(view.GetTabStop(i, 0));
    m_InsertMode = view.EditParam(kInsertParam);
    m_Indent = view.EditParam(kIndentParam);
    m_ColAssist = view.EditParam(kColAssistParam);
}

void KxRecordState::Restore(KxEditView& view) const
{
    view.SetSel(m_SelLine1, m_SelCol1, m_SelLine2, m_SelCol2, m_SelKind, 0);
    view.GotoLineCol(m_Line, m_Column, 0, 1);
    if (KxEditBase* base = view.GetBase()) {
        base->Marks().ClearLineMarks();
        for (std::int64_t line : m_LineMarks)
            base->Marks().SetLineMark(line, 1);
        base->Marks().RemoveBookMarks(0);
        for (std::int64_t line : m_BookMarks)
            base->Marks().ToggleBookMark(line);
    }
    view.ClearTabStops();
    for (std::int64_t column : m_TabStops)
        view.AddTabStop(column);
    if (view.EditParam(kInsertParam) != m_InsertMode)
        view.Keys().OnEditInsert();
    view.StoreEditParam(kIndentParam, m_Indent);
    view.StoreEditParam(kColAssistParam, m_ColAssist);
    view.update();
}
