#pragma once
// The sheets of the epoch diagrams in tests: the sheet recorder's element stores, the frame files it knows (or any
// file with no parameters set), and what was asked of the frames: the frames built, the comments set, the areas
// cleared.

#include "KxNetSheetRecorder.h"
#include "deformation/KxEpochSheetTarget.h"

#include <array>
#include <map>
#include <vector>

namespace kxnettest
{
class FramedSheets : public KxEpochSheetTarget
{
public:
    KxDrawBase* StartSheet(const double params[8], int modified, unsigned type, const QString& title) override
    {
        return sheets.StartSheet(params, modified, type, title);
    }
    void EndSheet() override { sheets.EndSheet(); }
    int SheetCount() const override { return sheets.SheetCount(); }
    void SelectSheet(int index) override { sheets.SelectSheet(index); }
    int LoadFrame(const QString& file, std::vector<double>& values) override
    {
        const auto found = frames.find(file);
        if (found == frames.end() && !anyFrame) return 0;
        values = found == frames.end() ? std::vector<double>(61, 0.0) : found->second;
        return 1;
    }
    void SetComment(KxDrawBase& sheet, const QString& comment) override { comments[&sheet] = comment; }
    int PrepareFrame(KxDrawBase& frame, KxDrawBase& diagram, const FrameCall& call) override
    {
        framed.push_back({&frame, &diagram, call});
        return 1;
    }
    void DeleteElements(KxDrawBase&, const double rect[4]) override
    {
        cleared.push_back({rect[0], rect[1], rect[2], rect[3]});
    }

    struct Framed
    {
        KxDrawBase* frame;
        KxDrawBase* diagram;
        FrameCall call;
    };
    SheetRecorder sheets;
    std::map<QString, std::vector<double>> frames;
    bool anyFrame = false; ///< a file it does not know loads with every parameter 0
    std::map<KxDrawBase*, QString> comments;
    std::vector<Framed> framed;
    std::vector<std::array<double, 4>> cleared;
};
} // namespace kxnettest
