#include "codec/jpeg/jpeg_library.h"

#include "core/memory.h"

namespace codec::jpeg {

ErrorTrap::ErrorTrap() {
  jpeg_std_error(this);
  error_exit = [](j_common_ptr record) { static_cast<ErrorTrap*>(record->err)->Raise(); };
  emit_message = [](j_common_ptr, int) {};
  output_message = [](j_common_ptr) {};
  format_message = [](j_common_ptr, char*) {};
  reset_error_mgr = [](j_common_ptr) {};
}

}  // namespace codec::jpeg

// The library's system-dependent memory back end (see "Memory management" in its structure.txt).
// Since all of its functions are defined here, the linker leaves out the library's own, which calls
// malloc. They share this file with ErrorTrap so that every user of the library links them.
extern "C" {

void* jpeg_get_small(j_common_ptr, size_t size) { return KW_Alloc(size, 1); }
void jpeg_free_small(j_common_ptr, void* block, size_t) { KW_Free(block); }
void* jpeg_get_large(j_common_ptr, size_t size) { return KW_Alloc(size, 1); }
void jpeg_free_large(j_common_ptr, void* block, size_t) { KW_Free(block); }

// Everything is kept in memory.
size_t jpeg_mem_available(j_common_ptr, size_t, size_t most_needed, size_t) { return most_needed; }
void jpeg_open_backing_store(j_common_ptr record, void*, long) { record->err->error_exit(record); }

long jpeg_mem_init(j_common_ptr) { return 0; }
void jpeg_mem_term(j_common_ptr) {}

}  // extern "C"
