// The decision whether a file from outside may be started.
#pragma once

#include <string>

#include "platform/unique_handle.h"

namespace updater {

enum class Signers { kPublisher, kPublisherOrPartner };

// Opens the file so that nobody can write, rename or delete it, then checks that its signature is
// valid, chains to a trusted authority and was made with a certificate that the product settings
// name. Gives the open file, to be kept until its process has ended, or an empty handle.
platform::UniqueFile OpenVerifiedFile(const std::wstring& path,
                                      Signers signers = Signers::kPublisher);

}  // namespace updater
