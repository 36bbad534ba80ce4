#include <stdexcept>

#include "testbed/editor/services/services.h"

namespace editor {
namespace {

struct CallbackStream : Resource {
  using Handle = host::HostStream;
  explicit CallbackStream(const host::StreamCallbackRecord& record) : callbacks(record) {}

  host::StreamCallbackRecord callbacks;
};

std::unique_ptr<Bitmap> ReadBitmap(const host::StreamCallbackRecord& callbacks) {
  const uint32_t size = callbacks.get_size();
  std::vector<std::byte> bytes(size);
  // Decoders read ahead, so a stream must be ready to refuse.
  std::byte beyond{};
  if (callbacks.read(callbacks.data, &beyond, size, 1)) {
    throw std::logic_error("the stream let itself be read past its end");
  }
  return callbacks.read(callbacks.data, bytes.data(), 0, size) ? Bitmap::FromPng(bytes) : nullptr;
}

}  // namespace

void ServeBitmaps(Editor& editor) {
  Server& server = editor.server;
  Ledger& ledger = editor.ledger;

  server.Serve(host::HostStream_CreateFromCallbacks, [&](host::StreamCallbackRecord callbacks) {
    return ledger.Make<CallbackStream>(callbacks);
  });
  server.Serve(host::HostStream_Release,
               [&](CallbackStream& stream) { ledger.Take(stream)->callbacks.release(); });

  server.Serve(host::HostBitmap_New, [&] { return ledger.Make<Bitmap>(); });
  server.Serve(host::HostBitmap_LoadFromStream,
               [&](CallbackStream& stream) { return ledger.Lend(ReadBitmap(stream.callbacks)); });
  server.ServeRelease<Bitmap>(host::HostBitmap_Release);
  server.Serve(host::HostBitmap_Create, [](Bitmap& bitmap, int width, int height,
                                           host::BitmapFormat format, uint8_t* buffer, int) {
    if (buffer) throw std::invalid_argument("this editor keeps the pixels itself");
    bitmap.Create(width, height, format);
    return true;
  });
  server.Serve(host::HostBitmap_GetWidth, [](Bitmap& bitmap) { return bitmap.width(); });
  server.Serve(host::HostBitmap_GetHeight, [](Bitmap& bitmap) { return bitmap.height(); });
  server.Serve(host::HostBitmap_GetPitch, [](Bitmap& bitmap) { return bitmap.pitch(); });
  server.Serve(host::HostBitmap_GetBuffer, [](Bitmap& bitmap) { return bitmap.bytes().data(); });
  server.Serve(host::HostBitmap_GetPixel,
               [](Bitmap& bitmap, int x, int y) { return bitmap.Pixel(x, y); });
  server.Serve(host::HostBitmap_SetPixel,
               [](Bitmap& bitmap, int x, int y, uint32_t pixel) { bitmap.SetPixel(x, y, pixel); });
}

}  // namespace editor
