#include "testbed/editor/ledger.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

namespace editor {
namespace {

std::string KindOf(const Resource& object) {
  const char* mangled = typeid(object).name();
  const std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr), std::free);
  return name ? name.get() : mangled;
}

}  // namespace

std::vector<std::string> Ledger::LiveHandles() const {
  std::vector<std::string> kinds;
  for (const auto& [address, object] : lent_) kinds.push_back(KindOf(*object));
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

std::unique_ptr<Resource> Ledger::TakeResource(const Resource* object) {
  auto entry = lent_.extract(object);
  if (!entry) throw std::logic_error("the plug-in does not own the object that it gave up");
  return std::move(entry.mapped());
}

}  // namespace editor
