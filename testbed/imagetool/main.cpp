// imagetool: runs files through the codec modules, so that other programs can judge the results.
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "testbed/imagetool/conversions.h"
#include "tests/support/places.h"

namespace {

// Differs from EXIT_FAILURE, so a caller can tell a wrong command line from a file that failed.
constexpr int kUsageError = 2;

int PrintUsage() {
  std::cerr << "usage: imagetool COMMAND IN OUT [NAME=VALUE...]\n";
  for (const imagetool::Command& command : imagetool::Commands()) {
    std::cerr << "  " << command.name << ": " << command.help << '\n';
  }
  std::cerr << "The attributes are XResolution YResolution Unit Author Time.\n";
  return kUsageError;
}

// Reads the input, hands it to the command with the settings, and writes the result. The command
// runs before the output is touched, so one that throws leaves an existing output file as it was.
void Run(const imagetool::Command& command, const std::string& in, const std::string& out,
         std::span<const std::string> settings) {
  const auto modules = CCodec_ModuleManager::Create();
  const std::string text = test::ReadBytes(in);
  const std::vector<uint8_t> input(text.begin(), text.end());
  imagetool::Job job{*modules, input};
  for (const std::string& setting : settings) {
    // The first equals sign divides name and value: Author=a=b sets Author to a=b.
    const size_t equals = setting.find('=');
    job.settings[setting.substr(0, equals)] = setting.substr(equals + 1);
  }
  test::WriteBytes(out, command.run(job));
}

}  // namespace

int main(int count, char** values) {
  const std::vector<std::string> arguments(values + 1, values + count);
  if (arguments.size() < 3) return PrintUsage();
  // Kept in a variable, so that the iterator found in it stays valid while the command runs.
  const auto commands = imagetool::Commands();
  const auto command = std::ranges::find(commands, arguments[0], &imagetool::Command::name);
  if (command == commands.end()) return PrintUsage();
  try {
    Run(*command, arguments[1], arguments[2], std::span(arguments).subspan(3));
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::cerr << "imagetool: " << arguments[1] << ": " << error.what() << '\n';
    return EXIT_FAILURE;
  }
}
