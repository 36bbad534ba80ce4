/*
 * Parses small documents and compares each resulting tree with the one-line form that Outline
 * gives it. ExpectOutlines sends a document through both ways in, a whole buffer and a source that
 * delivers a few bytes at a time, and expects the same tree and the same consumed length. Other
 * tests cut documents short, nest or repeat parts in bulk, or make allocations fail one after
 * another, and state which trees are still acceptable. The last one builds a tree and checks
 * lookups by name and index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/xml/reader.h"
#include "tests/core/block_source.h"
#include "tests/core/private_heap.h"
#include "tests/core/xml_outline.h"

namespace {

using test::Outline;

std::unique_ptr<CXML_ElementNode> Parse(CKW_ByteStringView text, bool keep_whitespace = false,
                                        int32_t* length = nullptr,
                                        IKW_Allocator* allocator = nullptr) {
  return CXML_ElementNode::ParseBuffer(text.data(), text.GetLength(), keep_whitespace, length,
                                       allocator);
}

// Each document is read from one buffer and again in blocks of one to three bytes.
void ExpectOutlines(std::initializer_list<std::pair<const char*, const char*>> cases) {
  // Both lengths start at 0, since a document without content leaves them unwritten and they must
  // still compare equal.
  for (const auto& [text, outline] : cases) {
    SCOPED_TRACE(text);
    int32_t length = 0;
    EXPECT_EQ(Outline(Parse(text, false, &length).get()), outline);
    // Blocks this small split tags, references and multi-byte characters at nearly every place, so
    // state has to survive from one block to the next.
    for (const size_t block_size : {1, 2, 3}) {
      test::BlockSource source(text, block_size);
      CXML_Reader reader;
      int32_t blockwise_length = 0;
      reader.InitAccessor(&source, false);
      EXPECT_EQ(Outline(reader.ReadRoot(false, &blockwise_length).get()), outline);
      EXPECT_EQ(blockwise_length, length);
    }
  }
}

TEST(XmlReader, BuildsElementsAttributesAndText) {
  // A name with two colons keeps its last two parts, so a:b:c is b|c. Characters beyond 16 bits
  // show as two surrogates, as in 55357 and 56832.
  ExpectOutlines({
      {"<a x='1' y = \"'2' \t>\"/>", "a(x=1)(y='2' \t>)"},
      {"\xEF\xBB\xBF<?xml version='1.0'?><!-- c --><r><s id='5'>Hi</s></r>", "r[s(id=5)['Hi']]"},
      {"<r>  text  <b/>  tail \r\n</r >", "r['text' b 'tail']"},
      {"<a:fifteen-letters><ab:fifteen-letters/>", "a|fifteen-letters[ab|fifteen-letters]"},
      {"<é v='€'>😀</é>", "é(v={8364})['{55357}{56832}']"},
      {"<a:b:c p:x='1' q:x='2' q:x='3' y='4' y='5'/>", "b|c(p|x=1)(q|x=3)(y=5)"},
  });
  // Keeping white space saves only what trails a text; the leading run is dropped either way.
  EXPECT_EQ(Outline(Parse("<r>  text  <b/>  tail  </r>", true).get()), "r['text  ' b 'tail  ']");

  int32_t length = -1;
  Parse("", false, &length);
  EXPECT_EQ(length, -1);
  Parse("<a x='1' y='2'/><b/>", false, &length);
  // Reading stops right after the root: "<a x='1' y='2'/>" is 16 bytes, and the second element is
  // not counted.
  EXPECT_EQ(length, 16);
}

TEST(XmlReader, SkipsOtherMarkupWithoutLosingText) {
  // Text on both sides of skipped markup joins into one node. A > within quotes does not end a
  // declaration, and endings with one character too many, such as ---> or ]]]>, must still be
  // recognised, so a partial match cannot simply start over.
  ExpectOutlines({
      {"<r>abc<!-- <x> -->def<?p > ?>ghi</r>", "r['abcdefghi']"},
      {"<r>a <![CDATA[x<y]]> b<!X 'y>'>c</r>", "r['a bc']"},
      {"<r>a<!-- x --->b<![CDATA[x]]]>c<?p?\?>d<!---->e</r>", "r['abcde']"},
      {"<!DOCTYPE r><r/>", "r"},
      {"<!DOCTYPE r SYSTEM \"a>[\"><![CDATA[<x/>]]><r/>", "r"},
      {"<!DOCTYPE r [<!ENTITY e '<x/>]>'><!-- it's ]> --><?p \" ?>]><r>&e;</r>", "r['&e;']"},
  });
}

TEST(XmlReader, DecodesReferencesAndLeavesOtherAmpersandsAlone) {
  // Decoded text is not decoded again, so &amp;lt; stays &lt;. The number 4294967361 is 2^32 + 65
  // and would come out as 'A' if it wrapped; it is dropped like others beyond the Unicode range.
  // Two halves of a character split by a reference do not join and are left out.
  ExpectOutlines({
      {"<r v='&lt;&#x41;&apos;'>&amp;lt;&gt;&quot;</r>", "r(v=<A')['&lt;>\"']"},
      {"<r>&#65;&#x42;&#X43;&#x1f600;&#0;</r>", "r['AB+{55357}{56832}{0}']"},
      {"<r>a&#x110000;&#4294967361;&#99999999999999999999;b</r>", "r['ab']"},
      {"<r>AT&T rocks; &foo; &#; &#x; &amp &&amp;</r>", "r['AT&T rocks; &foo; &#; &#x; &amp &&']"},
      {"<r u='?a=1&b' v=';'>a&b<c/>;&#6<d/></r>", "r(u=?a=1&b)(v=;)['a&b' c ';&#6' d]"},
      {"<r>\xC3&amp;\xA9</r>", "r['&']"},
  });
}

TEST(XmlReader, ForgivesOrLeavesOutWhatIsMalformed) {
  // End tags are not matched by name: </b> closes a, and the <c/> after it lies outside the root.
  // A broken start tag inside the root costs only that element, and reading resumes as text, hence
  // the '/>'.
  ExpectOutlines({
      {"", "null"},
      {" \r\n", "null"},
      {"</a>", "null"},
      {"<>", "null"},
      {"<a x=1 y='2'/>", "null"},
      {"<!-- <a/>", "null"},
      {"<a x='1' bare></b><c/>", "a(x=1)"},
      {"<r>a < b<c x=1/><d/></r>", "r['a' 'b' '/>' d]"},
      {"<a><b x='open", "a[b(x=open)]"},
      {"<a>text&am", "a['text&am']"},
      {"<a>text<!-- open", "a['text']"},
      {"<a>text<", "a['text']"},
  });
}

// Whatever is open at the end ends there, so a cut document still parses; only the root's own end
// tells that it is whole.
TEST(XmlReader, TellsAWholeRootFromOneThatTheInputCutShort) {
  for (const std::string_view text :
       {"<?xml version='1.0'?><l v='1'><s id='1' text='a &amp; b'/><!-- c --><t>x</t></l >",
        "<l v='1'/>", "<a><b></a></c>"}) {
    for (size_t size = 1; size <= text.size(); ++size) {
      SCOPED_TRACE(text.substr(0, size));
      CXML_Reader reader;
      ASSERT_TRUE(reader.InitFromBuffer(text.data(), static_cast<int32_t>(size)));
      reader.ReadRoot(false, nullptr);
      // In the third document </a> closes b and </c> closes a, so there too only the last byte
      // completes the root.
      EXPECT_EQ(reader.IsRootClosed(), size == text.size());
    }
  }
  // What follows the root is not looked at.
  CXML_Reader reader;
  ASSERT_TRUE(reader.InitFromBuffer("<l/>  <!-- open", 15));
  EXPECT_TRUE(reader.ReadRoot(false, nullptr) && reader.IsRootClosed());
}

TEST(XmlReader, RefusesDocumentsThatNestTooDeeply) {
  const auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    return text;
  };
  // The elements are never closed, which is no obstacle, as the end of input closes them. 256
  // levels are the most accepted; the million shows that refusal does not depend on using up the
  // stack.
  EXPECT_TRUE(Parse(nested(256)));
  EXPECT_FALSE(Parse(nested(257)));
  EXPECT_FALSE(Parse(nested(1000000)));
}

TEST(XmlReader, GivesARepeatedAttributeItsFirstPlaceAndItsLastValue) {
  struct Attribute {
    std::string prefix, name, value;
  };
  std::mt19937 random(4);
  for (int count = 1; count < 60; ++count) {
    std::string text = "<a";
    std::vector<Attribute> model;
    for (int i = 0; i < count; ++i) {
      const Attribute added = {std::string(random() % 3, 'p'), std::string(random() % 9 + 1, 'n'),
                               std::to_string(i)};
      text += " " + added.prefix + ":" + added.name + "='" + added.value + "'";
      const auto repeated = std::ranges::find_if(model, [&](const Attribute& old) {
        // A name without prefix matches the first attribute of that name under any prefix, while
        // one with a prefix needs the same prefix. So p:n='0' followed by :n='1' gives the single
        // p|n=1.
        return old.name == added.name && (added.prefix.empty() || old.prefix == added.prefix);
      });
      (repeated != model.end() ? *repeated : model.emplace_back(added)).value = added.value;
    }
    std::string outline = "a";
    for (const auto& [prefix, name, value] : model) {
      outline += "(" + prefix + (prefix.empty() ? "" : "|") + name + "=" + value + ")";
    }
    EXPECT_EQ(Outline(Parse(text).get()), outline) << text;
  }
}

TEST(XmlReader, CopesWithAFloodOfAttributesOrChildren) {
  constexpr int kCount = 100000;
  std::string attributes = "<a";
  std::string children = "<a>";
  // Counting from 100000 keeps all numbers at six digits, so the prefixes cannot be told apart by
  // length.
  for (int i = kCount; i < 2 * kCount; ++i) {
    attributes += " p" + std::to_string(i) + ":same=''";
    children += "<b/>";
  }
  // Comparing every pair of these would take minutes.
  EXPECT_EQ(Parse(attributes)->GetAttributes().GetCount(), kCount);

  const test::AllocationProbe probe;
  EXPECT_EQ(Parse(children)->GetChildCount(), kCount);
  // This allows about one request for each child and 50 for everything else, so the list has to
  // grow by a factor and not by a fixed step.
  EXPECT_LT(probe.Requests(), kCount + 50u) << "the list of children was moved too often";
}

TEST(XmlReader, AllocatesOnlyThroughItsAllocator) {
  test::PrivateHeap heap;
  EXPECT_EQ(Outline(Parse("<p:r a='&lt;' a='1'>x<too-long-to-be-in-place/><c !></p:r>", false,
                          nullptr, &heap)
                        .get()),
            "p|r(a=1)['x' too-long-to-be-in-place '>']");
}

TEST(XmlReader, LeavesOutWholePartsWhenMemoryRunsOut) {
  const std::string filler(200, 'x');
  const std::string text =
      "<r a='1'><" + filler + " b='" + filler + "'><c/></x>t&amp;" + filler + "</r>";
  // Whatever survives is complete and at its proper place.
  std::set<std::string> acceptable = {"null"};
  for (const std::string root : {"r", "r(a=1)"}) {
    const std::string words = "'t&" + filler + "'";
    acceptable.insert({root, root + "[" + words + "]"});
    for (const std::string& start : {filler, filler + "(b=" + filler + ")"}) {
      for (const std::string& child : {start, start + "[c]"}) {
        acceptable.insert({root + "[" + child + "]", root + "[" + child + " " + words + "]"});
      }
    }
  }
  test::ForEachAllocationFailure([&](const test::AllocationProbe&) {
    const std::string outline = Outline(Parse(text).get());
    EXPECT_TRUE(acceptable.contains(outline)) << outline;
  });
}

TEST(XmlReader, KeepsAttributesApartWhenOneIsLost) {
  const std::string filler(200, 'x');
  const std::string text = "<r p:a='" + filler + "' " + filler + "='2' c='3' c='3'/>";
  test::ForEachAllocationFailure([&](const test::AllocationProbe&) {
    std::string outline = Outline(Parse(text).get());
    for (const std::string& part : {"(p|a=" + filler + ")", "(" + filler + "=2)", {"(c=3)"}}) {
      // Erases each part once at most. An attribute with another one's name or value, or a second
      // c, would stay behind and fail the check below.
      if (const size_t at = outline.find(part); at != outline.npos) outline.erase(at, part.size());
    }
    EXPECT_TRUE(outline == "r" || outline == "null") << outline;
  });
}

TEST(XmlElement, AnswersQueriesByNameAndIndex) {
  const auto root = Parse("<n:r p:x='1' y=''>text<a/><p:a/><b/><q:a/></n:r>");
  EXPECT_EQ(root->GetName(true).View(), "n:r");
  EXPECT_EQ(root->GetName(false).View(), "r");
  EXPECT_EQ(root->GetChildCount(), 5);
  EXPECT_TRUE(root->GetTextAt(0) == KW_TEXT("text"));
  for (const int index : {-1, 1, 5}) EXPECT_TRUE(root->GetTextAt(index).IsEmpty());
  for (const int index : {-1, 0, 5}) EXPECT_EQ(root->GetChildElementAt(index), nullptr);
  EXPECT_EQ(root->GetChildElementAt(1)->GetParent(), root.get());
  // An empty prefix matches any, and the index counts matches from 0: a, p:a and q:a, so 2 is the
  // last child.
  EXPECT_EQ(root->FindChildElement("", "a", 2), root->GetChildElementAt(4));
  EXPECT_EQ(root->FindChildElement("p", "a"), root->GetChildElementAt(2));
  for (const int n : {-1, 1}) EXPECT_EQ(root->FindChildElement("p", "a", n), nullptr);

  for (const char* name : {"x", "p:x", "y"}) EXPECT_TRUE(root->HasAttribute(name));
  CKW_ByteString prefix, name;
  CKW_WideString value;
  root->GetAttributeAt(0, prefix, name, value);
  root->GetAttributeAt(2, prefix, name, value);
  for (const char* missing : {"q:x", "p:y", "X", ""})
    EXPECT_FALSE(root->GetAttribute(missing, value));
  // The lookups that failed, by index 2 and by the missing names, must leave the earlier results
  // untouched.
  EXPECT_TRUE(prefix == "p" && name == "x" && value == KW_TEXT("1"));
  EXPECT_TRUE(root->GetAttribute("x") == KW_TEXT("1"));
}

}  // namespace
