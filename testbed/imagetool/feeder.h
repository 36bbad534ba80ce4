#pragma once

#include <algorithm>
#include <vector>

#include "testbed/imagetool/loaders.h"

namespace imagetool {

// Gives a file to a module's context in pieces. Each lies in new memory, so that the sanitizers
// see a module that reads beyond it or goes back to an earlier one.
template <class Module>
class Feeder {
 public:
  Feeder(Module& module, typename Module::Context context, Bytes file, size_t piece_size)
      : module_(module), context_(std::move(context)), file_(file), piece_size_(piece_size) {
    Require(context_, "out of memory");
  }

  auto& context() { return *context_; }

  // Of the first byte that the module has not read.
  size_t position() { return next_ - module_.GetRemainingInput(context()).size(); }

  bool Seek(size_t position) {
    next_ = std::min(position, file_.size());
    return next_ == position;
  }

  void Feed() {
    Require(next_ < file_.size(), "the file ends too soon");
    const size_t start = position();
    next_ += std::min(piece_size_, file_.size() - next_);
    piece_ = std::vector<uint8_t>(file_.begin() + start, file_.begin() + next_);
    module_.InputProgressive(context(), piece_);
  }

  // Repeats a step of the GIF or BMP module until it has had enough data.
  template <class Step>
  void Complete(Step step) {
    KW_DecodeStatus status;
    while ((status = step()) == KW_DecodeStatus::kNeedMoreData) Feed();
    Require(status == KW_DecodeStatus::kDone, module_.GetLastError());
  }

 private:
  Module& module_;
  const typename Module::Context context_;
  const Bytes file_;
  const size_t piece_size_;
  size_t next_ = 0;
  std::vector<uint8_t> piece_;
};

}  // namespace imagetool
