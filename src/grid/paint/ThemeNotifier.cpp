#include "grid/paint/ThemeNotifier.h"

#include "grid/paint/ExtStyleIF.h"

namespace zfw {

namespace {

// The outermost object above AOwner: a widget's window, or the root of an object tree.
QObject* topOwner(QObject* AOwner)
{
    if (auto* widget = qobject_cast<QWidget*>(AOwner))
        return widget->window();
    QObject* top = AOwner;
    while (top && top->parent())
        top = top->parent();
    return top;
}

}  // namespace

TThemeNotifier::TThemeNotifier(QObject* AOwner) : QObject(AOwner)
{
    // A watcher exists only for office versions 1 and 2, and GetOfficeVersion is 0 here.
    static_assert(GetOfficeVersion() == 0, "a readable office theme needs a watcher");
}

TThemeNotifier::~TThemeNotifier() = default;

void TThemeNotifier::RegisterWindow(QWidget*) {}

void TThemeNotifier::UnRegisterWindow(QWidget*) {}

TThemeNotifier* GetThemeNotifier(QObject* AOwner)
{
    // Kept by the owner's window rather than by the program: every grid of a window shares it,
    // and nothing outlives the windows that use it.
    QObject* top = topOwner(AOwner);
    if (!top)
        return new TThemeNotifier(nullptr);
    // The notifier has no meta-object of its own, so a typed child search would take any child
    // for one; the dynamic type tells.
    for (QObject* child : top->children())
        if (auto* notifier = dynamic_cast<TThemeNotifier*>(child))
            return notifier;
    return new TThemeNotifier(top);
}

}  // namespace zfw
