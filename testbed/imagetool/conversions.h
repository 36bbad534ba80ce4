// The commands of imagetool. Each turns the bytes of one file into those of another.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "testbed/imagetool/loaders.h"

namespace imagetool {

struct Job {
  // A NAME=VALUE argument as a decimal or 0x number.
  int32_t Number(const std::string& name, int32_t when_missing = 0) const;
  // The contents of the file that such an argument names; empty without it.
  std::vector<uint8_t> File(const std::string& name) const;

  CCodec_ModuleManager& modules;
  Bytes input;
  std::map<std::string, std::string> settings;
};

struct Command {
  std::string_view name;
  std::string_view help;
  std::string (*run)(const Job& job);
};

std::span<const Command> Commands();

}  // namespace imagetool
