/*
 * Names a tree by its most derived class for its messages: the type name is demangled through the
 * Itanium C++ ABI, its namespaces are stripped, and the user-data error asserts with that name.
 */
#include "tree/core/LazyTreesClassName.h"

#include "tree/core/LazyTrees.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace zfw {

std::string lazyTreeClassName(const LazyTreeModel& tree)
{
    const char* mangled = typeid(tree).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Namespaces are left out; a template's arguments keep theirs.
    const std::size_t args = name.find('<');
    // Searching back from the first '<' strips only the outer scopes, so 'zfw::Tree<std::string>'
    // becomes 'Tree<std::string>'; without a '<' the last '::' in the name is used.
    const std::size_t scope = name.rfind("::", args);
    if (scope != std::string::npos)
        name.erase(0, scope + 2);
    return name;
}

void lazyTreeNoRoomForUserData(const LazyTreeModel& tree)
{
    lazyTreeAssert((lazyTreeClassName(tree)
                    + ": Cannot set initial user data because there is not enough user data "
                      "space allocated.")
                       .c_str());
}

}  // namespace zfw
