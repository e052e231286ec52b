#pragma once
// Rule editor windows in the window registry: they get the rule editors' view of the program,
// made from what every window is given.

#include "platform/WindowRegistry.h"
#include "ruleedit/URuleEditorContext.h"

namespace zfw {

inline RuleEditorContext ruleEditorContext(const WindowServices& w)
{
    return {w.state, w.buildCode, w.dialogs};
}

// Factory of a rule editor window made from its context and parent.
template <class Form>
WindowFactory ruleEditorWindow()
{
    return [](const WindowServices& w, QWidget* parent) -> TForm* {
        return new Form(ruleEditorContext(w), parent);
    };
}

}  // namespace zfw
