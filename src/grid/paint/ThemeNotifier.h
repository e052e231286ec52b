#pragma once
// The theme library binding and the office theme notifier, as far as this desktop has them.
//
// Themed parts are drawn by the widget style (ThemePainter in ExtStyleIF.h), so there is no
// theme library to load and no entry point to call through: binding finds no library, which
// leaves nothing bound and shows no message, as on a desktop without one.
//
// The notifier tells registered windows that the office colour theme may have changed. Only
// an office suite with colour themes (GetOfficeVersion 1 or 2) gets a watcher for that
// setting; none can be read here, so every notifier is one without a watcher and registering
// or unregistering a window does nothing. A change of the desktop's own theme or palette
// reaches every window as a Qt event (isThemeChangeEvent), notifier or not.

#include <QObject>
#include <QWidget>

#include <functional>
#include <vector>

namespace zfw {

// Binds the theme library once; false: there is none to bind (nothing is shown).
constexpr bool BindUxThemeEntryPoints() { return false; }
// Frees the library when one was bound: never here.
constexpr void UnbindUxTheme() {}

// Window handles in the order they were added: the receivers a watcher of the office theme
// setting tells. An index outside the list changes nothing (false) and reads as 0.
class THandleList {
public:
    int Count() const { return int(m_items.size()); }
    // Appends; the index of the new entry.
    int Add(WId Value);
    // Index may be Count (appends).
    bool Insert(int Index, WId Value);
    bool Delete(int Index);
    WId GetInteger(int Index) const;
    bool SetInteger(int Index, WId Value);
    bool HasValue(WId Value) const;
    // Deletes the first entry of Value; nothing when there is none.
    void DeleteValue(WId Value);

private:
    std::vector<WId> m_items;
};

class TThemeNotifier : public QObject {
public:
    // Owned by AOwner (none: by the caller); its watcher, when it has one, starts here.
    explicit TThemeNotifier(QObject* AOwner);
    ~TThemeNotifier() override;

    // Whether a watcher follows the office theme setting (only with GetOfficeVersion 1 or 2).
    bool hasWatcher() const { return false; }
    // Adds the window to the watcher's receivers (once); nothing without a watcher.
    void RegisterWindow(QWidget* Hwnd);
    // Removes the window from them; nothing without a watcher.
    void UnRegisterWindow(QWidget* Hwnd);

    // The office theme may have changed (sender: the notifier).
    std::function<void(TThemeNotifier*)> OnOfficeThemeChange;
};

// The program's one notifier, kept by the application object. Made on first use, owned by
// AOwner's window (the root of its object tree; with no owner, the application), and made
// again by the first call after that owner has gone. Without an application object the
// caller owns a new one.
TThemeNotifier* GetThemeNotifier(QObject* AOwner);

}  // namespace zfw
