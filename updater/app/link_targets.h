// Opening what a hyperlink points to: a web address or a mail address.
#pragma once

#include <windows.h>

#include <string>

namespace updater {

enum class OpenResult { kOpened, kNoHandler, kStartFailed };

// Starts the program that is registered for ".htm" files on the target.
OpenResult OpenWithHtmlHandler(const std::wstring& target);

// Lets the user write a mail to the address through simple MAPI, and shows any failure.
void ComposeMail(HWND owner, const std::wstring& address);

// What went wrong, for a result of ShellExecute that is no success.
std::wstring DescribeOpenError(int code);

}  // namespace updater
