#include "grid/paint/ThemeNotifier.h"

#include "grid/paint/ExtStyleIF.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace zfw {

namespace {

// The form that owns a new notifier: the asking object's window (there is no main form to
// prefer), or the root of a plain object tree.
QObject* ownerForm(QObject* AOwner)
{
    if (auto* widget = qobject_cast<QWidget*>(AOwner))
        return widget->window();
    QObject* top = AOwner;
    while (top && top->parent())
        top = top->parent();
    return top;
}

// Kept by the application object: the program's one notifier, null again once its owner
// took it away.
class ThemeNotifierHolder : public QObject {
public:
    explicit ThemeNotifierHolder(QObject* app) : QObject(app) {}
    QPointer<TThemeNotifier> notifier;
};

ThemeNotifierHolder* holderOf(QCoreApplication* app)
{
    // The holder has no meta-object of its own, so a typed child search would take any child
    // for one; the dynamic type tells.
    for (QObject* child : app->children())
        if (auto* holder = dynamic_cast<ThemeNotifierHolder*>(child))
            return holder;
    return new ThemeNotifierHolder(app);
}

}  // namespace

int THandleList::Add(WId Value)
{
    m_items.push_back(Value);
    return Count() - 1;
}

bool THandleList::Insert(int Index, WId Value)
{
    if (Index < 0 || Index > Count())
        return false;
    m_items.insert(m_items.begin() + Index, Value);
    return true;
}

bool THandleList::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return false;
    m_items.erase(m_items.begin() + Index);
    return true;
}

WId THandleList::GetInteger(int Index) const
{
    return Index >= 0 && Index < Count() ? m_items[std::size_t(Index)] : 0;
}

bool THandleList::SetInteger(int Index, WId Value)
{
    if (Index < 0 || Index >= Count())
        return false;
    m_items[std::size_t(Index)] = Value;
    return true;
}

bool THandleList::HasValue(WId Value) const
{
    return std::find(m_items.begin(), m_items.end(), Value) != m_items.end();
}

void THandleList::DeleteValue(WId Value)
{
    const auto it = std::find(m_items.begin(), m_items.end(), Value);
    if (it != m_items.end())
        m_items.erase(it);
}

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
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return new TThemeNotifier(ownerForm(AOwner));
    ThemeNotifierHolder* holder = holderOf(app);
    if (!holder->notifier) {
        QObject* owner = ownerForm(AOwner);
        holder->notifier = new TThemeNotifier(owner ? owner : app);
    }
    return holder->notifier;
}

}  // namespace zfw
