#pragma once
// Helpers of the sheet tests: elements made by hand, a list walk that checks both directions of the links, and a
// profile plan that records what the sheet asks of it.

#include "drawing/KxDrawBase.h"
#include "drawing/KxPeephole.h"
#include "framework/KxUndoMemory.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxProfileSet.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

namespace kxsheettest
{
/// A symbol at (x, y) of size 1; its x tells the elements of a test apart.
inline tagDRAWDESC* Symbol(double x, double y = 0.0)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 0);
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[3] = 1.0;
    return e;
}

/// The x values of the list from head to tail; fails the test when the backward links disagree.
inline std::vector<double> ListXs(const KxDrawBase& sheet)
{
    std::vector<double> xs;
    const tagDRAWDESC* previous = nullptr;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        EXPECT_EQ(e->pPrev, previous);
        xs.push_back(KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(e))[0]);
        previous = e;
    }
    EXPECT_EQ(sheet.GetLastElement(), previous);
    return xs;
}

/// Appends symbols at the x values without undo.
inline void Fill(KxDrawSheet& sheet, const std::vector<double>& xs)
{
    for (double x : xs)
        sheet.AddElement(Symbol(x), 0);
}

/// The element at x, or null.
inline tagDRAWDESC* Find(const KxDrawBase& sheet, double x)
{
    for (tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
        if (KxDrawDesc::Slots(e)[0] == x) return e;
    }
    return nullptr;
}

/// A sheet that lets the tests hand it viewports.
class KxViewportSheet : public KxDrawSheet
{
public:
    using KxDrawSheet::KxDrawSheet;
    /// The sheet deletes the viewport with its contents.
    void AddViewport(KxPeephole* peephole) { m_arrPeepholes.push_back(peephole); }
};

/// A profile plan that keeps a log of the undo steps and redraws on request.
class KxFakeProfileSet : public KxProfileSet
{
public:
    unsigned GetPlanType() const override { return 1; }
    QString GetPlanName() const override { return QStringLiteral("Achse 1"); }
    int NeedRedraw() override { return needRedraw; }
    int Draw(KxDrawSheet* sheet) override
    {
        ++draws;
        needRedraw = 0;
        sheet->AddElement(Symbol(100.0), 0);
        return 1;
    }
    void GetPlanSize(double* width, double* height) const override
    {
        *width = 42.0;
        *height = 29.7;
    }
    int IsAdditionalItem(const tagDRAWDESC* element) const override
    {
        return KxDrawDesc::Slots(const_cast<tagDRAWDESC*>(element))[0] >= 0.0 ? 1 : 0;
    }
    int HasPtrStatus() const override { return ptrStatus; }
    void PtrToMem() override { ++ptrToMem; }
    void Undo() override
    {
        log << QStringLiteral("undo");
        ++undone;
    }
    void Redo() override
    {
        log << QStringLiteral("redo");
        --undone;
    }
    int CanRedo() const override { return undone > 0 ? 1 : 0; }
    KxUndoMemory* GetUndo() override { return &memory; }

    int needRedraw = 0;
    int draws = 0;
    int ptrStatus = 0;
    int ptrToMem = 0;
    int undone = 0;
    QStringList log;
    KxUndoMemory memory{0};
};
} // namespace kxsheettest
