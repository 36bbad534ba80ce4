#include "testbed/editor/server.h"

#include <stdexcept>
#include <string>

namespace editor {
namespace {

Server* current = nullptr;

int Key(int category, int selector) { return category << 16 | selector; }

std::string Describe(int category, int selector) {
  return "operation (" + std::to_string(category) + "," + std::to_string(selector) + ")";
}

}  // namespace

Server::Server(Ledger& ledger) : ledger_(ledger) {
  if (current) throw std::logic_error("there is already an editor in this process");
  current = this;
}

Server::~Server() { current = nullptr; }

const host::HostTableManager* Server::TableManager() {
  static constexpr host::HostTableManager kManager{.LookupHostFunction = Lookup};
  return &kManager;
}

host::HostFunction Server::Lookup(int category, int selector, host::PluginId) {
  if (!current) return nullptr;
  ++current->lookup_count_;
  const auto found = current->functions_.find(Key(category, selector));
  if (found != current->functions_.end()) return found->second;
  ReportFault(category, selector, "not served");
  return nullptr;
}

void Server::ReportFault(int category, int selector, std::string_view what) {
  current->ledger_.ReportFault(Describe(category, selector) + ": " + std::string(what));
}

void Server::Register(int category, int selector, host::HostFunction function) {
  if (!functions_.emplace(Key(category, selector), function).second) {
    throw std::logic_error(Describe(category, selector) + " is served twice");
  }
}

}  // namespace editor
