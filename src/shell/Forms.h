#pragma once
// The windows of the program, created once at start-up in a fixed order, and the index by
// which the main window reaches them. Each family lists its own windows; the table, the
// creation order and the language walk here are made from those lists.

#include "platform/Form.h"
#include "platform/WindowRegistry.h"
#include "shell/ShellServices.h"

#include <array>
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

// Index of the created windows (the main window owns them through Qt parenthood).
class TForms {
public:
    void add(FormId id, TForm* form) { m_forms[static_cast<int>(id)] = form; }
    TForm* form(FormId id) const { return m_forms[static_cast<int>(id)]; }

private:
    std::array<TForm*, kFormCount> m_forms{};
};

// Creates window id with the given parent; the About and Options windows get shell. Windows
// not built yet are placeholders that say so.
TForm* createForm(FormId id, QWidget* parent, const ShellServices& shell = {});

}  // namespace zfw
