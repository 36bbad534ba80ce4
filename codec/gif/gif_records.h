#pragma once

#include <cstdint>
#include <memory>

#include "core/array.h"
#include "core/binary_buffer.h"
#include "core/object.h"
#include "core/owned_memory.h"

// What the scan of a GIF file finds. Section numbers are those of GIF89a.

// Section 23.
struct KW_GifGraphicControl {
  uint8_t flags = 0;
  uint16_t delay = 0;
  uint8_t transparent_index = 0;
};

// A rectangle on the logical screen.
struct KW_GifArea {
  uint16_t left = 0;
  uint16_t top = 0;
  uint16_t width = 0;
  uint16_t height = 0;
};

// Sections 20 to 22.
struct KW_GifFrame : CKW_Object {
  KW_GifGraphicControl control;
  KW_GifArea area;
  bool interlaced = false;
  KW_Buffer<uint8_t> local_palette;
  uint8_t minimum_code_size = 0;
  // Of the first sub-block of image data.
  uint32_t data_position = 0;
};

// Section 25.
struct KW_GifPlainText : CKW_Object {
  KW_GifGraphicControl control;
  KW_GifArea area;
  uint8_t cell_width = 0;
  uint8_t cell_height = 0;
  uint8_t foreground_index = 0;
  uint8_t background_index = 0;
  CKW_BinaryBuffer text;
};

// Owns records in the order of the file.
template <class Record>
class KW_GifRecordList {
 public:
  ~KW_GifRecordList() {
    for (Record* record : records_) delete record;
  }

  // Returns the record; null when it is null or memory runs out.
  Record* Add(std::unique_ptr<Record> record) {
    return record && records_.Add(record.get()) ? record.release() : nullptr;
  }
  int32_t size() const { return records_.GetSize(); }
  // Null for an index outside the list.
  const Record* At(int32_t index) const {
    return index >= 0 && index < size() ? records_[index] : nullptr;
  }

 private:
  CKW_Array<Record*> records_;
};
