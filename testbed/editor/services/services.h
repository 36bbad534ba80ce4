// Each of these serves some categories of plugins/host/operations.h from the editor's model.
#pragma once

#include <string>

#include "testbed/editor/editor.h"

namespace editor {

struct ByteString : Resource {
  using Handle = host::HostByteString;
  explicit ByteString(std::string initial = {}) : bytes(std::move(initial)) {}

  std::string bytes;
};

struct WideString : Resource {
  using Handle = host::HostWideString;

  std::u16string text;
};

void ServeApplication(Editor& editor);  // Tables, profile, language, progress, message boxes.
void ServeBitmaps(Editor& editor);      // Bitmaps, and the streams they are read from.
void ServeCommands(Editor& editor);     // Menus, toolbars, the ribbon.
void ServeDocuments(Editor& editor);    // Windows, views, PDF documents, saving.
void ServeFonts(Editor& editor);        // Fonts, default appearances.
void ServeObjects(Editor& editor);      // PDF objects.
void ServePages(Editor& editor);        // Annotations, page text, page content, geometry.
void ServeStrings(Editor& editor);      // Strings, codecs.

}  // namespace editor
