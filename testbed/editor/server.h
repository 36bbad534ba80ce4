// The editor's side of plugins/host/operations.h.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "plugins/host/operations.h"
#include "testbed/editor/ledger.h"

namespace editor {

// A class that plug-ins know by the handle type that it names.
template <class T>
concept HasHandle = requires {
  typename T::Handle;
};

template <HasHandle T>
typename T::Handle ToHandle(T* object) {
  return reinterpret_cast<typename T::Handle>(object);
}

template <HasHandle T>
T* FromHandle(typename T::Handle handle) {
  return reinterpret_cast<T*>(handle);
}

// The table manager. Its lookup function has no room for a context, so only one may exist.
class Server {
 public:
  explicit Server(Ledger& ledger);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Answers an operation with a lambda. Where the operation has a handle (or an `out` string), the
  // lambda takes or returns the object behind it: by pointer if it may be null, else by reference,
  // and a null handle then gives zero without a call. An exception is booked as a fault.
  template <int Category, int Selector, class Result, class... Arguments, class Lambda>
  void Serve(host::Operation<Category, Selector, Result(Arguments...)>, Lambda lambda) {
    static std::optional<Lambda> served;
    served.emplace(lambda);
    Result (*const function)(Arguments...) = [](Arguments... arguments) -> Result {
      try {
        return Call<Result>(*served, &Lambda::operator(), arguments...);
      } catch (const std::exception& error) {
        ReportFault(Category, Selector, error.what());
        return Result();
      }
    };
    Register(Category, Selector, reinterpret_cast<host::HostFunction>(function));
  }

  // Serves the release operation of a T.
  template <class T, class Operation>
  void ServeRelease(Operation operation) {
    Serve(operation, [this](T& object) { ledger_.Take(object); });
  }

  static const host::HostTableManager* TableManager();
  size_t lookup_count() const { return lookup_count_; }

 private:
  template <class Parameter, class Argument>
  static bool IsMissing(Argument argument) {
    if constexpr (std::is_reference_v<Parameter>) return argument == nullptr;
    return false;
  }

  template <class Parameter, class Argument>
  static Parameter Convert(Argument argument) {
    using Object = std::remove_pointer_t<std::remove_reference_t<Parameter>>;
    if constexpr (!HasHandle<Object>) {
      return argument;
    } else if constexpr (std::is_same_v<Argument, typename Object::Handle*>) {
      return *FromHandle<Object>(*argument);
    } else if constexpr (std::is_reference_v<Parameter>) {
      return *FromHandle<Object>(argument);
    } else {
      return FromHandle<Object>(argument);
    }
  }

  template <class Result, class Lambda, class Returned, class... Parameters, class... Arguments>
  static Result Call(const Lambda& lambda, Returned (Lambda::*)(Parameters...) const,
                     Arguments... arguments) {
    if ((IsMissing<Parameters>(arguments) || ...)) return Result();
    if constexpr (HasHandle<std::remove_pointer_t<Returned>>) {
      return ToHandle(lambda(Convert<Parameters>(arguments)...));
    } else {
      return static_cast<Result>(lambda(Convert<Parameters>(arguments)...));
    }
  }

  static host::HostFunction Lookup(int category, int selector, host::PluginId);
  static void ReportFault(int category, int selector, std::string_view what);
  void Register(int category, int selector, host::HostFunction function);

  Ledger& ledger_;
  std::unordered_map<int, host::HostFunction> functions_;
  size_t lookup_count_ = 0;
};

}  // namespace editor
