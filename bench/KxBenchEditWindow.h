#pragma once
// The editor benchmarks' window: an editor control on a fresh buffer holding a text (CR LF line ends), in replay
// mode so that no dialog or message opens, and the buffer's text read back.

#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCore.h"

#include <cstdint>
#include <string>

struct KxBenchEditWindow
{
    KxEditBase base;
    KxEditCore core;

    explicit KxBenchEditWindow(const std::u16string& text)
    {
        base.InitEdit();
        base.SetEOLType(13);
        base.AddText(text.data(), static_cast<std::int64_t>(text.size()), 1);
        core.SetEditBase(&base);
        core.resize(800, 600);
        core.InitView();
        core.SetReplaying(1);
    }
    std::u16string Text()
    {
        std::u16string text(static_cast<size_t>(base.CharsInDoc()), u'\0');
        base.GetText(0, text.data(), base.CharsInDoc());
        return text;
    }
};
