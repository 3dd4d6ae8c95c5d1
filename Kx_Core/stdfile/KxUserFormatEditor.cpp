// KxUserFormatEditor: the installed editor of user formats.

#include "stdfile/KxUserFormatEditor.h"

namespace
{
// Not owned: whoever installs an editor must replace it here before destroying it.
KxUserFormatEditor* g_userFormatEditor = nullptr;
} // namespace

KxUserFormatEditor::~KxUserFormatEditor() = default;

KxUserFormatEditor* KxUserFormatEditor::Installed()
{
    return g_userFormatEditor;
}

KxUserFormatEditor* KxUserFormatEditor::Install(KxUserFormatEditor* editor)
{
    // Returning the previous editor lets the caller put it back later.
    KxUserFormatEditor* previous = g_userFormatEditor;
    g_userFormatEditor = editor;
    return previous;
}
