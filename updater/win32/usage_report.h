#pragma once

#include <string>

#include "updater/report_documents.h"

namespace updater {

// Tells the report service which plug-in was installed. A report that cannot be sent is dropped.
class count_ocr_plug {
 public:
  explicit count_ocr_plug(std::wstring product_version);

  void SetPlug(std::wstring name, std::wstring version);
  std::string BuildUsageDocument() const { return updater::BuildUsageDocument(facts_); }
  // Blocks.
  void SendUsageReport() const;
  // Sends a copy of the report as it is now, on a thread of its own.
  void StartReport() const;

 private:
  std::wstring url_;
  UsageFacts facts_;
};

}  // namespace updater
