// The registry of editor units, and the one line per built unit that registers it.

#include "grid/edit/GridCellEditor.h"

#include "grid/edit/GridEditorUnits.h"

namespace zfw {

void GridEditorRegistry::registerEditor(TEditorType kind, GridCellEditorFactory make)
{
    // The kind's enum value indexes both arrays directly; a value at or beyond kKinds (the number
    // of kEditCharRules entries) registers nothing.
    const auto i = std::size_t(kind);
    if (i >= kKinds)
        return;
    m_factories[i] = make;
    // A unit already made by the old factory is destroyed, so the next editor() call builds one
    // from the new factory.
    m_units[i].reset();
}

bool GridEditorRegistry::isRegistered(TEditorType kind) const
{
    const auto i = std::size_t(kind);
    return i < kKinds && m_factories[i] != nullptr;
}

IGridCellEditor* GridEditorRegistry::editor(TEditorType kind, TExtStringGrid& grid)
{
    const auto i = std::size_t(kind);
    // A kind never registered, or registered with a null factory, yields null rather than a unit.
    if (i >= kKinds || !m_factories[i])
        return nullptr;
    // Units are made lazily, once per kind and registry; a later call with a different grid
    // returns the unit made for the first grid.
    if (!m_units[i])
        m_units[i] = m_factories[i](grid, kind);
    return m_units[i].get();
}

bool GridEditorRegistry::hasDropDown(TEditorType kind, TExtStringGrid& grid)
{
    // Asking about a drop-down builds the kind's unit if it was not made yet.
    const IGridCellEditor* unit = editor(kind, grid);
    return unit && unit->hasDropDown();
}

void GridEditorRegistry::registerFixedEditor(TGridFixedCellEditor kind, FixedCellEditorFactory make)
{
    const auto i = std::size_t(kind);
    if (i >= kFixedKinds)
        return;
    m_fixedFactories[i] = make;
    m_fixedUnits[i].reset();
}

IFixedCellEditor* GridEditorRegistry::fixedEditor(TGridFixedCellEditor kind, TExtStringGrid& grid)
{
    const auto i = std::size_t(kind);
    if (i >= kFixedKinds || !m_fixedFactories[i])
        return nullptr;
    // Like editor(): made on first request, then reused whatever grid is passed later.
    if (!m_fixedUnits[i])
        m_fixedUnits[i] = m_fixedFactories[i](grid, kind);
    return m_fixedUnits[i].get();
}

std::vector<IFixedCellEditor*> GridEditorRegistry::fixedEditors() const
{
    std::vector<IFixedCellEditor*> made;
    // Only units actually made are listed, in kind order; registered kinds never requested are
    // absent.
    for (const auto& unit : m_fixedUnits)
        if (unit)
            made.push_back(unit.get());
    return made;
}

void GridEditorRegistry::registerControlEditor(const QString& type, GridControlEditorFactory make)
{
    for (ControlKind& k : m_controlKinds) {
        // The exact, case-sensitive QString comparison is why callers pass the type in upper case;
        // "Edit" and "EDIT" would be two entries.
        if (k.type == type) {
            k.make = make;
            // Re-registering a type drops its made unit, as registerEditor does for kinds.
            k.unit.reset();
            return;
        }
    }
    // A new type is appended with no unit yet; lookups scan the list in registration order.
    m_controlKinds.push_back({type, make, nullptr});
}

IGridControlEditor* GridEditorRegistry::controlEditor(const QString& type, TExtStringGrid& grid)
{
    for (ControlKind& k : m_controlKinds) {
        // An entry with a null factory is passed over, so its type yields null.
        if (k.type != type || !k.make)
            continue;
        if (!k.unit)
            k.unit = k.make(grid);
        return k.unit.get();
    }
    return nullptr;
}

void registerBuiltInEditors(GridEditorRegistry& registry)
{
    // Every text-editor rule gets the text unit; a kind registered explicitly below would replace
    // that factory.
    for (const EditCharRule& rule : kEditCharRules)
        if (rule.textEditor)
            registry.registerEditor(rule.kind, makeTextEditorUnit);
    registry.registerEditor(TEditorType::edComboEdit, makeComboEditorUnit);
    registry.registerEditor(TEditorType::edComboList, makeComboEditorUnit);
    registry.registerEditor(TEditorType::edCheckBox, makeCheckBoxEditorUnit);
    registry.registerEditor(TEditorType::edButton, makeButtonEditorUnit);
    registry.registerEditor(TEditorType::edDataCheckBox, makeCheckBoxToggleUnit);
    registry.registerEditor(TEditorType::edRichEdit, makeRichEditorUnit);
    registry.registerEditor(TEditorType::edCustom, makeEditLinkUnit);
    // Kinds in a group share a factory but not a unit: each kind's slot calls the factory
    // separately, so e.g. edSpinEdit and edDateSpinEdit get two instances.
    for (TEditorType kind : {TEditorType::edSpinEdit, TEditorType::edFloatSpinEdit,
                             TEditorType::edTimeSpinEdit, TEditorType::edDateSpinEdit})
        registry.registerEditor(kind, makeSpinEditorUnit);
    for (TEditorType kind : {TEditorType::edDateEdit, TEditorType::edDateEditUpDown,
                             TEditorType::edTimeEdit, TEditorType::edDateTimeEdit})
        registry.registerEditor(kind, makeDateEditorUnit);
    for (TEditorType kind :
         {TEditorType::edEditBtn, TEditorType::edNumericEditBtn, TEditorType::edFloatEditBtn,
          TEditorType::edMaskEditBtn, TEditorType::edUnitEditBtn, TEditorType::edNumericUnitEditBtn,
          TEditorType::edFloatUnitEditBtn})
        registry.registerEditor(kind, makeEditBtnUnit);
    for (TEditorType kind : {TEditorType::edTrackbarDropDown, TEditorType::edMemoDropDown,
                             TEditorType::edCalculatorDropDown, TEditorType::edTimePickerDropDown,
                             TEditorType::edDetailDropDown, TEditorType::edColorPickerDropDown,
                             TEditorType::edImagePickerDropDown})
        registry.registerEditor(kind, makeDropDownEditorUnit);
    // fceComboEdit and fceComboList share the transparent combo factory yet get separate units.
    registry.registerFixedEditor(TGridFixedCellEditor::fceEdit, makeTransEditUnit);
    registry.registerFixedEditor(TGridFixedCellEditor::fceComboEdit, makeTransComboUnit);
    registry.registerFixedEditor(TGridFixedCellEditor::fceComboList, makeTransComboUnit);
    // EDIT, PASSWORD and MASK share one factory; each type still gets its own unit on first use.
    for (const char* type : {"EDIT", "PASSWORD", "MASK"})
        registry.registerControlEditor(QLatin1String(type), makeControlEditUnit);
    registry.registerControlEditor(QStringLiteral("COMBO"), makeControlComboUnit);
}

}  // namespace zfw
