// Keeps account of what plug-ins hold and of what they did wrong.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace editor {

// An object that a plug-in can come to own.
struct Resource {
  virtual ~Resource() = default;
};

class Ledger {
 public:
  // Keeps the object on the plug-in's account until it is taken back.
  template <class T>
  T* Lend(std::unique_ptr<T> object) {
    T* address = object.get();
    if (address) lent_.emplace(address, std::move(object));
    return address;
  }

  template <class T, class... Arguments>
  T* Make(Arguments&&... arguments) {
    return Lend(std::make_unique<T>(std::forward<Arguments>(arguments)...));
  }

  // Ends the plug-in's ownership. Throws for an object that it does not own, or no longer.
  template <class T>
  std::unique_ptr<T> Take(T& object) {
    return std::unique_ptr<T>(static_cast<T*>(TakeResource(&object).release()));
  }

  bool IsLent(const Resource& object) const { return lent_.count(&object) != 0; }

  void ReportFault(std::string description) { faults_.push_back(std::move(description)); }

  // The kind of each object that plug-ins still own, sorted.
  std::vector<std::string> LiveHandles() const;
  // Breaches of an operation's contract, oldest first.
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  std::unique_ptr<Resource> TakeResource(const Resource* object);

  std::unordered_map<const Resource*, std::unique_ptr<Resource>> lent_;
  std::vector<std::string> faults_;
};

}  // namespace editor
