// How a call reaches the editor.
#pragma once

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
  Result operator()(Arguments... arguments) const {
    const auto function =
        reinterpret_cast<Result (*)(Arguments...)>(LookupHostFunction(Category, Selector));
    return function ? function(arguments...) : Result();
  }
};

}  // namespace host
