/*
 * Collects every window of the program into one registry, from the shell's own windows and each
 * editor module's. From that registry it derives a table of class names and titles indexed by
 * FormId, and the order in which windows take new texts when the language changes. TForms makes
 * each window only when it is first asked for. createForm builds a window from a fresh registry,
 * or a placeholder when the window has no maker.
 */
#include "shell/Forms.h"

#include "common/UComon.h"
#include "config/ConfigWindows.h"
#include "editors/building/BuildingWindows.h"
#include "editors/fieldbus/FieldbusWindows.h"
#include "editors/iot/IotWindows.h"
#include "editors/metering/MeteringWindows.h"
#include "platform/Services.h"
#include "shell/UAbout.h"
#include "shell/UNew_Project.h"
#include "shell/UOpenConf.h"
#include "shell/UPlaceholder.h"
#include "shell/USoftOptions.h"

#include <algorithm>
#include <vector>

namespace zfw {

namespace {

// The shell's own windows; the main window is made apart, before all others.
void registerShellWindows(WindowRegistry& registry, const ShellServices& shell)
{
    using F = FormId;
    // The main window has no maker, so createForm gives only a placeholder for its id.
    registry.add(
        {F::TFZandovericoFirmWare, "TFZandovericoFirmWare", "Main window", kKeepsTexts, {}});
    registry.add(
        {F::TFNew_Project, "TFNew_Project", "New Configuration", 10, plainWindow<TFNew_Project>()});
    registry.add(
        {F::TFOpenConf, "TFOpenConf", "Open Configuration", 20, plainWindow<TFOpenConf>()});
    // The About and Software Options windows keep a copy of the shell services in their makers.
    registry.add({F::TFAbout, "TFAbout", "About", kKeepsTexts,
                  [shell](const WindowServices&, QWidget* parent) -> TForm* {
                      return new TFAbout(shell, parent);
                  }});
    registry.add({F::TFSoftOptions, "TFSoftOptions", "Software Options", 30,
                  [shell](const WindowServices&, QWidget* parent) -> TForm* {
                      return new TFSoftOptions(shell, parent);
                  }});
}

std::array<FormInfo, kFormCount> makeFormTable()
{
    std::array<FormInfo, kFormCount> table{};
    // Every id first gets an empty entry, so an id that has no registry row still has a FormInfo.
    for (int i = 0; i < kFormCount; ++i)
        table[i] = {static_cast<FormId>(i), "", ""};
    const WindowRegistry registry = windowRegistry();
    for (const WindowRow& row : registry.rows()) {
        const int i = static_cast<int>(row.id);
        if (i >= 0 && i < kFormCount)
            table[i] = {row.id, row.className, row.title};
    }
    return table;
}

std::vector<FormId> makeLanguageOrder()
{
    const WindowRegistry registry = windowRegistry();
    std::vector<const WindowRow*> following;
    for (const WindowRow& row : registry.rows())
        if (row.languageStep != kKeepsTexts)
            following.push_back(&row);
    // Windows are ordered by ascending step. The stable sort keeps registration order among equal
    // steps, and windows marked kKeepsTexts are left out.
    std::stable_sort(following.begin(), following.end(),
                     [](const WindowRow* a, const WindowRow* b) {
                         return a->languageStep < b->languageStep;
                     });
    std::vector<FormId> order;
    for (const WindowRow* row : following)
        order.push_back(row->id);
    return order;
}

// What every window gets: the program's state and the build's code, the dialogs and the clock
// in use.
WindowServices windowServices()
{
    ProgramState& s = programState();
    // The program's own SW_Code, or the build's code when that is empty.
    return {&s, s.SW_Code.isEmpty() ? QString::fromLatin1(Build_SW_Code) : s.SW_Code,
            services().dialogs, services().clock};
}

}  // namespace

WindowRegistry windowRegistry(const ShellServices& shell)
{
    WindowRegistry registry;
    registerShellWindows(registry, shell);
    registerConfigWindows(registry);
    registerBuildingWindows(registry);
    registerMeteringWindows(registry);
    registerFieldbusWindows(registry);
    registerIotWindows(registry);
    return registry;
}

// Built during static initialisation, so the whole registry is put together once at startup.
const std::array<FormInfo, kFormCount> kFormTable = makeFormTable();

const FormInfo& formInfo(FormId id) { return kFormTable[static_cast<int>(id)]; }

std::span<const FormId> languageFollowingForms()
{
    // Built once, on the first call.
    static const std::vector<FormId> kOrder = makeLanguageOrder();
    return kOrder;
}

TForm* TForms::form(FormId id)
{
    Slot& s = slot(id);
    if (!s.form && s.make) {
        // Cleared first: a window that reaches another while it is made never makes itself
        // twice.
        const Maker make = std::move(s.make);
        s.make = nullptr;
        s.form = make();
    }
    return s.form;
}

// Never makes the window: this gives null until form has made it.
TForm* TForms::made(FormId id) const { return m_slots[static_cast<int>(id)].form; }

TForm* createForm(FormId id, QWidget* parent, const ShellServices& shell)
{
    // A new registry on each call, so every maker comes with the given shell services.
    const WindowRegistry registry = windowRegistry(shell);
    const WindowRow* row = registry.find(id);
    if (!row || !row->make)
        return new TFPlaceholder(formInfo(id), parent);
    return row->make(windowServices(), parent);
}

}  // namespace zfw
