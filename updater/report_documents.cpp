#include "updater/report_documents.h"

#include <initializer_list>
#include <utility>

#include "core/xml/element.h"
#include "updater/product_names.h"
#include "updater/text.h"
#include "updater/xml_documents.h"

namespace updater {
namespace {

constexpr wchar_t kEditorProductId[] = L"4";
constexpr std::wstring_view kViewerReportPath = L"/desktop/scrivo/r.php";

// An element under construction. When memory runs out, what was to go into it is left out.
class Element {
 public:
  using Attributes = std::initializer_list<std::pair<std::string_view, std::wstring_view>>;

  explicit Element(CXML_ElementNode* node) : node_(node) {}

  Element Add(std::string_view tag, Attributes attributes = {}) const {
    const Element child(node_ ? node_->AppendElement(tag) : nullptr);
    for (const auto& [name, value] : attributes) child.Set(name, value);
    return child;
  }

  void AddWithText(std::string_view tag, std::wstring_view text) const {
    CXML_ElementNode* const child = Add(tag).node_;
    if (child && !text.empty()) child->AppendText(KW_StdWString(text.begin(), text.end()));
  }

  void Set(std::string_view name, std::wstring_view value) const {
    if (node_) node_->SetAttribute(name, KW_StdWString(value.begin(), value.end()));
  }

 private:
  CXML_ElementNode* node_;
};

// Every request has the same root, which `fill` fills.
template <class Fill>
std::string WriteRequest(Fill fill) {
  const auto root = CXML_ElementNode::Create({}, "xmlrequest");
  if (!root) return {};
  fill(Element(root.get()));
  return root->ToXmlText().ToStdString();
}

const wchar_t* Status(bool flag) { return flag ? L"1" : L"0"; }

std::wstring_view Or(std::wstring_view text, std::wstring_view fallback) {
  return text.empty() ? fallback : text;
}

void AddPartners(Element parent, const FirstRunSwitches& s, const ReportFacts& facts) {
  if (s.wps_tool) {
    parent.Add("kingsoftoffice", {{"status", Status(facts.wps_installed)}});
  } else if (s.kingsoft_status) {
    const Element office = parent.Add("kingsoftoffice", {{"status", *s.kingsoft_status}});
    if (!s.kingsoft_default_program.empty()) {
      office.Set("defaultprogram", s.kingsoft_default_program);
    }
  }
  if (s.baidu_status) {
    parent.Add("baidu_tool", {{"status", *s.baidu_status}, {"language", s.language}});
  }
  if (s.ask_status) parent.Add("ask_tool", {{"status", *s.ask_status}, {"homepage", s.home_page}});
  if (s.v9_status) parent.Add("elex_v9", {{"status", *s.v9_status}, {"language", s.v9_language}});
  if (s.fine22_status) {
    parent.Add("find22", {{"status", *s.fine22_status}, {"language", s.v9_language}});
  }
  if (s.youdao_installer) {
    parent.Add("youdao", {{"status", Status(facts.youdao_installed)}, {"language", s.language}});
  }
  if (s.joyinker_status) parent.Add("joyinker", {{"status", *s.joyinker_status}});
  if (s.hao123_status) parent.Add("hao123", {{"status", *s.hao123_status}});
}

void AddInstallationData(Element data, const FirstRunSwitches& s, const ReportFacts& facts) {
  const bool is_survey = ChooseReportEndpoint(s).service == ReportService::kSurvey;
  const Element product = data.Add("product", {{"id", s.product_id},
                                               {"version", s.version},
                                               {"name", Or(s.application_name, kEditorName)},
                                               {"language", s.language},
                                               {"edition", is_survey ? L"" : s.edition}});
  if (!s.uninstall) {
    product.Set("green", s.green);
    data.Add("newuser", {{"status", Status(Or(Trim<wchar_t>(s.new_user, L" "), L"1") == L"1")}});
  }
  const Element agent = data.Add("agent", {{"id", s.agency_id}, {"name", s.agent_name}});
  AddPartners(s.uninstall ? agent : data.Add("settings"), s, facts);
}

// "OCR_de_de" is the plug-in OCR in the language de_de.
void AddPlug(Element data, const UsageFacts& facts) {
  constexpr std::wstring_view kOcr = L"OCR";
  const std::wstring_view name = facts.plug_name;
  const Element plug = data.Add("plug", {{"name", name.starts_with(kOcr) ? kOcr : name}});
  if (name.starts_with(kOcr)) {
    plug.Set("language", name.substr(std::min(name.size(), kOcr.size() + 1)));
  } else if (!Contains(name, kOcr)) {
    plug.Set("language", L"en_us");
  }
  plug.Set("version", facts.plug_version);
}

std::wstring ChildText(const CXML_ElementNode* root, std::string_view tag) {
  const CXML_ElementNode* child = root ? root->FindChildElement({}, tag) : nullptr;
  const CKW_WideString text = child ? child->GetTextAt(0) : CKW_WideString();
  return {text.begin(), text.end()};
}

}  // namespace

ReportEndpoint ChooseReportEndpoint(const FirstRunSwitches& switches) {
  using enum ReportService;
  if (switches.product_id == L"3") return {kReport, L"/desktop/VelmoCarrowmede/pis.php", false};
  if (switches.product_id == L"1" && EqualsIgnoreCase(switches.language, L"zh_cn")) {
    return {kViewerReport, kViewerReportPath, false};
  }
  if (switches.product_id == kEditorProductId) {
    if (switches.uninstall) return {kGlobalReport, L"/tesselo/r.php", true};
    return {kReport, kEditorReportPath, true};
  }
  if (switches.uninstall) return {kSurvey, L"/survey/scrivo/g.php", true};
  return {kReport, kViewerReportPath, true};
}

std::string BuildInstallationDocument(const FirstRunSwitches& switches, const ReportFacts& facts) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + WriteRequest([&](Element request) {
           if (switches.uninstall) request.AddWithText("customerID", facts.customer_id);
           request.AddWithText("mac", facts.mac_addresses);
           request.AddWithText("uuid", facts.uuid);
           request.AddWithText("firstRunDate", Or(switches.start_date, L"None"));
           AddInstallationData(request.Add("data"), switches, facts);
         });
}

std::string BuildUsageDocument(const UsageFacts& facts) {
  return WriteRequest([&](Element request) {
    request.AddWithText("mac", facts.mac_addresses);
    const Element data = request.Add("data");
    data.Add("product", {{"id", kEditorProductId},
                         {"version", facts.product_version},
                         {"name", kEditorName},
                         {"language", facts.product_language},
                         {"edition", L""}});
    AddPlug(data, facts);
    data.Add("user");
  });
}

std::string BuildIdentityDocument(const Identity& identity, std::wstring_view mac_addresses) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + WriteRequest([&](Element request) {
           request.Add("product", {{"name", L"TesseloPDF"},
                                   {"version", identity.version},
                                   {"language", identity.language}});
           request.Add("distributor", {{"id", identity.distributor_id}});
           request.AddWithText("mac", ReplaceAll(Or(mac_addresses, L"UnknownMAC"), L"-", L""));
           request.Add("firstRun");
           request.Add("deviceID");
         });
}

ServiceAnswer ReadServiceAnswer(std::string_view answer) {
  const auto root = ParseXml(answer);
  std::wstring code = ChildText(root.get(), "code");
  if (code != L"OK") return {std::move(code)};
  return {std::move(code), ChildText(root.get(), "customerID"),
          ChildText(root.get(), "firstRunDate")};
}

}  // namespace updater
