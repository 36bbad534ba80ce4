// How a call reaches the editor.
#pragma once

#include <type_traits>

#include "plugins/host/records.h"

namespace host {

// Makes `manager` serve every later operation of this module.
void Bind(const HostTableManager* manager, PluginId plugin);

// Asks the editor for one function; null when it has none.
HostFunction LookupHostFunction(int category, int selector);

// One of the editor's operations, called like a function. The address is looked up anew for each
// call. An operation that the editor lacks does nothing and gives zero.
template <int Category, int Selector, class Signature>
struct Operation;

template <int Category, int Selector, class Result, class... Arguments>
struct Operation<Category, Selector, Result(Arguments...)> {
  // Every function of the editor is a plain C function, whatever it takes: this type decides how
  // each call passes its arguments.
  using Function = Result (*)(Arguments...);

  // A record that is not trivially copyable would go by the address of a copy, not in the words of
  // the call, and the editor would read the address as the record.
  static_assert((std::is_trivially_copyable_v<Arguments> && ...));
  static_assert(std::is_void_v<Result> || std::is_trivially_copyable_v<Result>);

  // The editor's function, or null.
  static Function Find() {
    return reinterpret_cast<Function>(LookupHostFunction(Category, Selector));
  }

  Result operator()(Arguments... arguments) const {
    const Function function = Find();
    return function ? function(arguments...) : Result();
  }
};

}  // namespace host
