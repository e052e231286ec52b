#pragma once
// The windows of the program, listed once at start-up in a fixed order, and the index by
// which the main window reaches them. Each family lists its own windows; the table, the
// creation order and the language walk here are made from those lists.

#include "platform/Form.h"
#include "platform/WindowRegistry.h"
#include "shell/ShellServices.h"

#include <array>
#include <functional>
#include <span>

namespace zfw {

struct FormInfo {
    FormId id;
    const char* className;
    const char* title;  // what the window is, for windows not built yet
};

// The 49 windows in creation order (the order of FormId).
extern const std::array<FormInfo, kFormCount> kFormTable;

const FormInfo& formInfo(FormId id);

// The 43 windows besides the main window whose texts follow a change of language, in the
// order they are refreshed.
std::span<const FormId> languageFollowingForms();

// The windows of every family; the About and Options windows get shell.
WindowRegistry windowRegistry(const ShellServices& shell = {});

// Index of the program's windows (the main window owns them through Qt parenthood). Each
// window is listed at start-up with the way to make it and is made at its first use: most
// windows are never opened in a run, and making all 48 at start-up kept the user waiting for
// them. A window made later takes the language of then, as one made at start-up would have
// after the change.
class TForms {
public:
    using Maker = std::function<TForm*()>;

    // A window made already.
    void add(FormId id, TForm* form) { slot(id) = {form, {}}; }
    // A window made by make at its first use.
    void add(FormId id, Maker make) { slot(id) = {nullptr, std::move(make)}; }

    // The window, made now when it was not yet; null for an id nothing was listed for.
    TForm* form(FormId id);
    // The window when it was made already; null before its first use.
    TForm* made(FormId id) const;

private:
    struct Slot {
        TForm* form = nullptr;
        Maker make;
    };
    Slot& slot(FormId id) { return m_slots[static_cast<int>(id)]; }

    std::array<Slot, kFormCount> m_slots{};
};

// Creates window id with the given parent; the About and Options windows get shell. Windows
// not built yet are placeholders that say so.
TForm* createForm(FormId id, QWidget* parent, const ShellServices& shell = {});

}  // namespace zfw
