#pragma once

#include <memory>

#include "codec/basic/basic_module.h"
#include "codec/bmp/bmp_module.h"
#include "codec/fax/fax_module.h"
#include "codec/flate/flate_module.h"
#include "codec/gif/gif_module.h"
#include "codec/icc/icc_module.h"
#include "codec/jbig2/jbig2_module.h"
#include "codec/jpeg/jpeg_module.h"
#include "codec/jpx/jpx_module.h"
#include "codec/png/png_module.h"
#include "codec/tiff/tiff_module.h"
#include "core/object.h"

// Owns one of each codec module. The application creates it at start-up and lends it to whatever
// needs a codec. A module is null when there was no memory for it. Nothing here takes a lock.
class CCodec_ModuleManager : public CKW_Object {
 public:
  // Null when there is no memory for the manager itself.
  static std::unique_ptr<CCodec_ModuleManager> Create();
  // The same as dropping the pointer.
  static void Destroy(std::unique_ptr<CCodec_ModuleManager> manager) { manager.reset(); }

  ICodec_BasicModule* basic_module() const { return basic_.get(); }
  ICodec_FaxModule* fax_module() const { return fax_.get(); }
  ICodec_JpegModule* jpeg_module() const { return jpeg_.get(); }
  ICodec_JpxModule* jpx_module() const { return jpx_.get(); }
  ICodec_Jbig2Module* jbig2_module() const { return jbig2_.get(); }
  ICodec_IccModule* icc_module() const { return icc_.get(); }
  ICodec_PngModule* png_module() const { return png_.get(); }
  ICodec_GifModule* gif_module() const { return gif_.get(); }
  ICodec_BmpModule* bmp_module() const { return bmp_.get(); }
  ICodec_TiffModule* tiff_module() const { return tiff_.get(); }
  ICodec_FlateModule* flate_module() const { return flate_.get(); }

 private:
  CCodec_ModuleManager() = default;

  const std::unique_ptr<ICodec_BasicModule> basic_ = NewBasicModule();
  const std::unique_ptr<ICodec_FaxModule> fax_ = NewFaxModule();
  const std::unique_ptr<ICodec_JpegModule> jpeg_ = NewJpegModule();
  const std::unique_ptr<ICodec_JpxModule> jpx_ = NewJpxModule();
  const std::unique_ptr<ICodec_Jbig2Module> jbig2_ = NewJbig2Module();
  const std::unique_ptr<ICodec_IccModule> icc_ = NewIccModule();
  const std::unique_ptr<ICodec_PngModule> png_ = NewPngModule();
  const std::unique_ptr<ICodec_GifModule> gif_ = NewGifModule();
  const std::unique_ptr<ICodec_BmpModule> bmp_ = NewBmpModule();
  const std::unique_ptr<ICodec_TiffModule> tiff_ = NewTiffModule();
  const std::unique_ptr<ICodec_FlateModule> flate_ = NewFlateModule();
};
