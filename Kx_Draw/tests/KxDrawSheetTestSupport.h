#pragma once
// Helpers of the sheet tests: elements made by hand, a list walk that checks both directions of the links, and a
// profile plan that records what the sheet asks of it.

#include "drawing/KxDrawBase.h"
#include "drawing/KxPeephole.h"
#include "framework/KxUndoMemory.h"
#include "geometry/KxPoint.h"
#include "sheet/KxDrawSheet.h"
#include "api/KxProfileSet.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cstring>
#include <string>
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

/// A text of height 1 at (x, y) (reference point there too) with its own alignment code.
inline tagDRAWDESC* Text(const std::u16string& text, double x, double y, int align)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, static_cast<std::int64_t>(text.size()));
    e->nInfo = static_cast<std::uint32_t>(align);
    double* d = KxDrawDesc::Slots(e);
    d[0] = d[9] = x;
    d[1] = d[10] = y;
    d[3] = 1.0;
    d[5] = 1.0;
    d[6] = 90.0;
    d[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
    std::memcpy(KxDrawBase::GetPointersOfElement(e, nullptr), text.c_str(), 2 * text.size());
    return e;
}

/// The point of an alignment code on the first line of a text's box, from the store's corners.
inline KxPoint TextAnchor(const tagDRAWDESC* e, int code)
{
    double xs[6];
    double ys[6];
    KxDrawBase::GetCornersOfText(KxDrawDesc::Slots(e), static_cast<int>(e->nInfo), xs, ys);
    const double c = code % 10 - 1;
    const double r = code / 10 - 1;
    return KxPoint(xs[4] + (c * (xs[5] - xs[4]) + r * (xs[3] - xs[4])) / 2.0,
                   ys[4] + (c * (ys[5] - ys[4]) + r * (ys[3] - ys[4])) / 2.0);
}

/// One undo step of the sheet; false when there was none to take.
inline bool UndoStep(KxDrawSheet& sheet)
{
    if (!sheet.CanUndo()) return false;
    double x = 0.0;
    double y = 0.0;
    sheet.EditUndo(&x, &y);
    return true;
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

/// A closed square polyline of five vertices from (x, y), the border of a viewport.
inline tagDRAWDESC* SquareBorder(double x, double y, double size)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, 5);
    KxDrawBase::SetVertexCount(e, 5);
    const double xs[5] = {x, x + size, x + size, x, x};
    const double ys[5] = {y, y, y + size, y + size, y};
    double* d = KxDrawDesc::Slots(e);
    for (int i = 0; i < 5; ++i) {
        d[4 * i] = xs[i];
        d[4 * i + 1] = ys[i];
    }
    return e;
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
    int PtrToMem() override
    {
        ++ptrToMem;
        return 1;
    }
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
    int GetModified() const override { return memory.GetModified(nullptr, 0); }

    int needRedraw = 0;
    int draws = 0;
    int ptrStatus = 0;
    int ptrToMem = 0;
    int undone = 0;
    QStringList log;
    KxUndoMemory memory{0};
};
} // namespace kxsheettest
