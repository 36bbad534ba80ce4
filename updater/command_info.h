#pragma once

#include <string>
#include <string_view>

namespace updater {

// What one updater command line asks for. A switch that takes a value marks it as pending, and the
// next token that is no switch fills it.
class CUpdaterCommandInfo {
 public:
  // Parses the text after the program's name; false as soon as one token is refused. Backslashes
  // never escape a quote, so a quoted folder may end in one.
  bool ParseText(std::wstring_view text);
  // Takes one token; false for a lone "-" or "/" and for a value that nothing waits for.
  bool ParseParam(std::wstring_view token);

  bool updater() const { return updater_; }
  bool install() const { return install_; }
  bool run() const { return run_; }
  bool internal_service() const { return internal_service_; }
  bool pellwin() const { return pellwin_; }
  int hwnd() const { return hwnd_; }

  const std::wstring& GetType() const { return type_.text; }
  const std::wstring& GetRegPath() const { return reg_path_.text; }
  const std::wstring& GetScrivoPath() const { return path_.text; }
  const std::wstring& GetVersion() const { return version_.text; }

  // The editor's folder: the "scrivopath" value, else the running program's folder without a final
  // backslash, which then becomes that value. Windows only.
  const std::wstring& GetProductFolder();

 private:
  struct Value {
    bool pending = false;
    std::wstring text;
  };

  bool TakeSwitch(std::wstring_view name);
  bool TakeValue(std::wstring_view token);

  bool pellwin_ = false;
  bool internal_service_ = false;
  bool updater_ = false;
  bool install_ = false;
  bool run_ = false;
  bool hwnd_pending_ = false;
  int hwnd_ = 0;
  Value type_;
  Value path_;
  Value reg_path_;
  Value version_;
};

}  // namespace updater
