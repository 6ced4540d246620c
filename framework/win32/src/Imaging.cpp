// The Windows Imaging Component behind fw::CImage. Every call's HRESULT is
// checked: Wine's codecs, for one, have been seen to give an empty JPEG for
// a chain whose errors went unnoticed.
#include <fw/Imaging.h>

#include <objbase.h>
#include <wincodec.h>

#include <string>
#include <vector>

namespace {

// The JPEG decoder's own scaling, which mingw-w64's wincodec.h lacks: the
// interface as the Windows SDK declares it.
struct IWICBitmapSourceTransform : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* prc, UINT uiWidth, UINT uiHeight,
                                               WICPixelFormatGUID* pguidDstFormat,
                                               WICBitmapTransformOptions dstTransform, UINT nStride,
                                               UINT cbBufferSize, BYTE* pbBuffer) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* puiWidth, UINT* puiHeight) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* pguidDstFormat) = 0;
  virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions dstTransform,
                                                         BOOL* pfIsSupported) = 0;
};
const IID IID_IWICBitmapSourceTransform = {0x3b16811b, 0x6a43, 0x4ec9, {0xb7, 0x13, 0x3d, 0x5a, 0x0c, 0x13, 0xb9, 0x40}};

// Holds one COM reference and releases it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() { Reset(); }
  T** operator&() {
    Reset();
    return &m_p;
  }
  T* operator->() const { return m_p; }
  T* Get() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  void Reset() {
    if (m_p) m_p->Release();
    m_p = nullptr;
  }
  // Holds one more reference to p.
  void Share(T* p) {
    Reset();
    if (p) p->AddRef();
    m_p = p;
  }
  void Take(Ref& other) {
    Reset();
    m_p = other.m_p;
    other.m_p = nullptr;
  }

 private:
  T* m_p = nullptr;
};

// COM for this thread, for as long as the image lives; a thread that has
// COM already in another mode is used as it is.
class ComScope {
 public:
  ComScope() : m_hr(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(m_hr)) ::CoUninitialize();
  }
  bool Usable() const { return SUCCEEDED(m_hr) || m_hr == RPC_E_CHANGED_MODE; }

 private:
  HRESULT m_hr;
};

// Only the imaging component's own decoders ever parse the bytes, each
// chosen by the content's own signature: a factory asked to find one would
// also try any third-party codec installed on the machine, and run it, as
// SYSTEM, on bytes a user chose.
HRESULT CreateBuiltInDecoder(const std::string& bytes, IWICBitmapDecoder** decoder) {
  struct Signature {
    const char* head;
    size_t length;
    const CLSID* decoderClass;
  };
  static const Signature kSignatures[] = {
      {"\xFF\xD8\xFF", 3, &CLSID_WICJpegDecoder},   {"\x89PNG\r\n\x1A\n", 8, &CLSID_WICPngDecoder},
      {"BM", 2, &CLSID_WICBmpDecoder},              {"GIF87a", 6, &CLSID_WICGifDecoder},
      {"GIF89a", 6, &CLSID_WICGifDecoder},          {"II*\0", 4, &CLSID_WICTiffDecoder},
      {"MM\0*", 4, &CLSID_WICTiffDecoder},
  };
  for (const Signature& signature : kSignatures) {
    if (bytes.compare(0, signature.length, signature.head, signature.length) == 0) {
      return ::CoCreateInstance(*signature.decoderClass, nullptr, CLSCTX_INPROC_SERVER, IID_IWICBitmapDecoder,
                                reinterpret_cast<void**>(decoder));
    }
  }
  return WINCODEC_ERR_COMPONENTNOTFOUND;
}

class WicImage : public fw::CImage {
 public:
  bool Decode(std::string bytes) {
    if (!m_com.Usable() || bytes.empty() || bytes.size() > 0xFFFFFFFFu) return false;
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  reinterpret_cast<void**>(&m_factory)))) {
      return false;
    }
    // The decoder reads from this copy for as long as the image lives.
    m_bytes = std::move(bytes);
    if (FAILED(m_factory->CreateStream(&m_stream)) ||
        FAILED(m_stream->InitializeFromMemory(reinterpret_cast<BYTE*>(&m_bytes[0]),
                                              static_cast<DWORD>(m_bytes.size())))) {
      return false;
    }
    GUID container;
    if (FAILED(CreateBuiltInDecoder(m_bytes, &m_decoder)) ||
        FAILED(m_decoder->Initialize(m_stream.Get(), WICDecodeMetadataCacheOnDemand)) ||
        FAILED(m_decoder->GetContainerFormat(&container)) || FAILED(m_decoder->GetFrame(0, &m_frame)) ||
        FAILED(m_frame->GetSize(&m_size.width, &m_size.height)) || m_size.width == 0 || m_size.height == 0) {
      return false;
    }
    m_jpeg = IsEqualGUID(container, GUID_ContainerFormatJpeg) != FALSE;
    // A real decode, small: a damaged file fails here rather than at the encode.
    fw::ImageSize probe{m_size.width / 8 ? m_size.width / 8 : 1, m_size.height / 8 ? m_size.height / 8 : 1};
    Ref<IWICBitmap> pixels;
    return Decode(probe, pixels);
  }

  fw::ImageSize Size() const override { return m_size; }
  bool IsJpeg() const override { return m_jpeg; }

  std::string EncodeJpeg(fw::ImageSize size, int quality) override {
    if (size.width == 0 || size.height == 0 || size.width > m_size.width || size.height > m_size.height) return {};
    if (!m_cached || m_cachedSize != size) {
      Ref<IWICBitmap> pixels;
      if (!Scaled(size, pixels)) return {};
      m_cached.Take(pixels);
      m_cachedSize = size;
    }
    return Encode(m_cached.Get(), m_cachedSize, quality);
  }

  bool PrepareUpright(int orientation, double scale) override {
    m_upright.Reset();
    m_region.Reset();
    if (!(scale > 0.0 && scale <= 1.0)) return false;
    const fw::ImageSize least{Scaled(m_size.width, scale), Scaled(m_size.height, scale)};
    Ref<IWICBitmap> decoded;
    if (!DecodeAtLeast(least, decoded)) return false;
    // Scaled once to the detail asked for: every region is then cut from
    // the fewest pixels (Wine's scaler takes its time per source pixel).
    UINT width = 0, height = 0;
    if (FAILED(decoded->GetSize(&width, &height))) return false;
    Ref<IWICBitmap> stored;
    if (width > least.width && height > least.height) {
      if (!ScaleAndKeep(decoded.Get(), least, stored)) return false;
    } else {
      stored.Take(decoded);
    }
    Ref<IWICBitmap> upright;
    if (!Turn(stored.Get(), orientation, upright)) return false;
    if (FAILED(upright->GetSize(&width, &height))) return false;
    m_upright.Take(upright);
    m_uprightOrientation = orientation;
    m_uprightBitmapSize = {width, height};
    return true;
  }

  std::string EncodeRegionJpeg(fw::ImageRegion region, fw::ImageSize size, int quality) override {
    const fw::ImageSize upright = fw::UprightSize(m_size, m_uprightOrientation);
    if (!m_upright || region.width == 0 || region.height == 0 || region.left > upright.width ||
        region.width > upright.width - region.left || region.top > upright.height ||
        region.height > upright.height - region.top || size.width == 0 || size.height == 0 ||
        size.width > region.width || size.height > region.height) {
      return {};
    }
    if (!m_region || !(m_regionKey == region) || m_regionSize != size) {
      m_region.Reset();
      Ref<IWICBitmap> pixels;
      if (!CutAndScale(region, size, pixels)) return {};
      m_region.Take(pixels);
      m_regionKey = region;
      m_regionSize = size;
    }
    return Encode(m_region.Get(), m_regionSize, quality);
  }

 private:
  static UINT Scaled(UINT length, double scale) {
    const double scaled = static_cast<double>(length) * scale;
    UINT result = static_cast<UINT>(scaled);
    if (result < scaled) ++result;
    return result < 1 ? 1 : result > length ? length : result;
  }

  // The stored image in 24bppBGR in memory, at least this size: reduced by
  // the JPEG decoder itself where it can, else the whole frame.
  bool DecodeAtLeast(fw::ImageSize least, Ref<IWICBitmap>& out) {
    Ref<IWICBitmapSourceTransform> transform;
    if (m_jpeg && least != m_size &&
        SUCCEEDED(m_frame->QueryInterface(IID_IWICBitmapSourceTransform, reinterpret_cast<void**>(&transform)))) {
      Ref<IWICBitmap> reduced;
      UINT width = 0, height = 0;
      if (DecodeReduced(transform.Get(), least, reduced) && SUCCEEDED(reduced->GetSize(&width, &height))) {
        return ScaleAndKeep(reduced.Get(), {width, height}, out);
      }
    }
    if (!m_full) {
      Ref<IWICBitmap> full;
      if (!ScaleAndKeep(m_frame.Get(), m_size, full)) return false;
      m_full.Take(full);
    }
    out.Share(m_full.Get());
    return true;
  }

  // The bitmap turned as the EXIF orientation says, through the imaging
  // component's flip-rotator. Where it cannot (Wine's mirrors only top to
  // bottom), the 24bppBGR pixels are turned here.
  bool Turn(IWICBitmap* stored, int orientation, Ref<IWICBitmap>& out) {
    WICBitmapTransformOptions options = WICBitmapTransformRotate0;
    switch (orientation) {
      case 2: options = WICBitmapTransformFlipHorizontal; break;
      case 3: options = WICBitmapTransformRotate180; break;
      case 4: options = WICBitmapTransformFlipVertical; break;
      case 5: options = static_cast<WICBitmapTransformOptions>(WICBitmapTransformRotate90 | WICBitmapTransformFlipHorizontal); break;
      case 6: options = WICBitmapTransformRotate90; break;
      case 7: options = static_cast<WICBitmapTransformOptions>(WICBitmapTransformRotate270 | WICBitmapTransformFlipHorizontal); break;
      case 8: options = WICBitmapTransformRotate270; break;
      default: out.Share(stored); return true;
    }
    Ref<IWICBitmapFlipRotator> rotator;
    Ref<IWICBitmap> turned;
    if (SUCCEEDED(m_factory->CreateBitmapFlipRotator(&rotator)) && SUCCEEDED(rotator->Initialize(stored, options)) &&
        SUCCEEDED(m_factory->CreateBitmapFromSource(rotator.Get(), WICBitmapCacheOnLoad, &turned))) {
      out.Take(turned);
      return true;
    }
    return TurnPixels(stored, orientation, out);
  }

  bool TurnPixels(IWICBitmap* stored, int orientation, Ref<IWICBitmap>& out) {
    UINT width = 0, height = 0;
    if (FAILED(stored->GetSize(&width, &height))) return false;
    const UINT stride = (width * 3 + 3) / 4 * 4;
    std::vector<BYTE> from(static_cast<size_t>(stride) * height);
    if (FAILED(stored->CopyPixels(nullptr, stride, static_cast<UINT>(from.size()), from.data()))) return false;
    const bool quarter = fw::TurnsAQuarter(orientation);
    const UINT toWidth = quarter ? height : width, toHeight = quarter ? width : height;
    const UINT toStride = (toWidth * 3 + 3) / 4 * 4;
    std::vector<BYTE> to(static_cast<size_t>(toStride) * toHeight);
    for (UINT y = 0; y < toHeight; ++y) {
      BYTE* row = &to[static_cast<size_t>(y) * toStride];
      for (UINT x = 0; x < toWidth; ++x) {
        UINT sx = x, sy = y;  // the stored pixel shown at (x, y)
        switch (orientation) {
          case 2: sx = width - 1 - x; break;
          case 3: sx = width - 1 - x; sy = height - 1 - y; break;
          case 4: sy = height - 1 - y; break;
          case 5: sx = y; sy = x; break;
          case 6: sx = y; sy = height - 1 - x; break;
          case 7: sx = width - 1 - y; sy = height - 1 - x; break;
          case 8: sx = width - 1 - y; sy = x; break;
          default: break;
        }
        const BYTE* pixel = &from[static_cast<size_t>(sy) * stride + static_cast<size_t>(sx) * 3];
        row[x * 3] = pixel[0];
        row[x * 3 + 1] = pixel[1];
        row[x * 3 + 2] = pixel[2];
      }
    }
    // CreateBitmapFromMemory copies the pixels.
    return SUCCEEDED(m_factory->CreateBitmapFromMemory(toWidth, toHeight, GUID_WICPixelFormat24bppBGR, toStride,
                                                       static_cast<UINT>(to.size()), to.data(), &out));
  }

  // The region, mapped onto the upright bitmap's pixels (a reduced decode
  // has fewer), cut out by the clipper and scaled to the size.
  bool CutAndScale(fw::ImageRegion region, fw::ImageSize size, Ref<IWICBitmap>& out) {
    const fw::ImageSize upright = fw::UprightSize(m_size, m_uprightOrientation);
    const double sx = static_cast<double>(m_uprightBitmapSize.width) / upright.width;
    const double sy = static_cast<double>(m_uprightBitmapSize.height) / upright.height;
    auto map = [](UINT from, double factor, UINT limit) {
      const UINT at = static_cast<UINT>(static_cast<double>(from) * factor + 0.5);
      return at > limit ? limit : at;
    };
    const UINT left = map(region.left, sx, m_uprightBitmapSize.width);
    const UINT top = map(region.top, sy, m_uprightBitmapSize.height);
    const UINT right = map(region.left + region.width, sx, m_uprightBitmapSize.width);
    const UINT bottom = map(region.top + region.height, sy, m_uprightBitmapSize.height);
    if (right <= left || bottom <= top) return false;
    WICRect rect{static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(right - left),
                 static_cast<INT>(bottom - top)};
    Ref<IWICBitmapClipper> clipper;
    return SUCCEEDED(m_factory->CreateBitmapClipper(&clipper)) &&
           SUCCEEDED(clipper->Initialize(m_upright.Get(), &rect)) && ScaleAndKeep(clipper.Get(), size, out);
  }

  // The image at this size in 24bppBGR, decoded into memory. A smaller size
  // than the one kept is scaled from it; the file is not decoded again.
  bool Scaled(fw::ImageSize size, Ref<IWICBitmap>& out) {
    if (m_cached && size.width <= m_cachedSize.width && size.height <= m_cachedSize.height) {
      return ScaleAndKeep(m_cached.Get(), size, out);
    }
    return Decode(size, out);
  }

  // Decodes the frame to this size. A JPEG decoder that scales by itself
  // (in steps of 1/2, 1/4, 1/8) decodes only what the size needs.
  bool Decode(fw::ImageSize size, Ref<IWICBitmap>& out) {
    Ref<IWICBitmapSourceTransform> transform;
    if (m_jpeg && SUCCEEDED(m_frame->QueryInterface(IID_IWICBitmapSourceTransform, reinterpret_cast<void**>(&transform)))) {
      Ref<IWICBitmap> reduced;
      if (DecodeReduced(transform.Get(), size, reduced)) return ScaleAndKeep(reduced.Get(), size, out);
    }
    // Otherwise the whole frame once into memory: a scaler that reads its
    // rows from the decoder one by one is many times slower (Wine's is).
    if (!m_full) {
      Ref<IWICBitmap> full;
      if (!ScaleAndKeep(m_frame.Get(), m_size, full)) return false;
      m_full.Take(full);
    }
    return ScaleAndKeep(m_full.Get(), size, out);
  }

  bool DecodeReduced(IWICBitmapSourceTransform* transform, fw::ImageSize size, Ref<IWICBitmap>& out) {
    UINT width = size.width, height = size.height;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(transform->GetClosestSize(&width, &height)) || width < size.width || height < size.height ||
        width > m_size.width || height > m_size.height || FAILED(transform->GetClosestPixelFormat(&format))) {
      return false;
    }
    UINT bitsPerPixel = 0;
    if (!BitsPerPixel(format, &bitsPerPixel)) return false;
    const UINT stride = (width * bitsPerPixel + 31) / 32 * 4;
    std::vector<BYTE> buffer(static_cast<size_t>(stride) * height);
    return SUCCEEDED(transform->CopyPixels(nullptr, width, height, &format, WICBitmapTransformRotate0, stride,
                                           static_cast<UINT>(buffer.size()), buffer.data())) &&
           SUCCEEDED(m_factory->CreateBitmapFromMemory(width, height, format, stride, static_cast<UINT>(buffer.size()),
                                                       buffer.data(), &out));
  }

  bool BitsPerPixel(const WICPixelFormatGUID& format, UINT* bits) {
    Ref<IWICComponentInfo> info;
    Ref<IWICPixelFormatInfo> formatInfo;
    return SUCCEEDED(m_factory->CreateComponentInfo(format, &info)) &&
           SUCCEEDED(info->QueryInterface(IID_IWICPixelFormatInfo, reinterpret_cast<void**>(&formatInfo))) &&
           SUCCEEDED(formatInfo->GetBitsPerPixel(bits)) && *bits > 0;
  }

  // Scales the source to the size (Fant: averages when it shrinks), turns it
  // into 24bppBGR and decodes it into a bitmap in memory.
  bool ScaleAndKeep(IWICBitmapSource* source, fw::ImageSize size, Ref<IWICBitmap>& out) {
    UINT width = 0, height = 0;
    if (FAILED(source->GetSize(&width, &height))) return false;
    Ref<IWICBitmapScaler> scaler;
    IWICBitmapSource* scaled = source;
    if (width != size.width || height != size.height) {
      if (FAILED(m_factory->CreateBitmapScaler(&scaler)) ||
          FAILED(scaler->Initialize(source, size.width, size.height, WICBitmapInterpolationModeFant))) {
        return false;
      }
      scaled = scaler.Get();
    }
    Ref<IWICFormatConverter> converter;
    Ref<IWICBitmap> bitmap;
    if (FAILED(m_factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(scaled, GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(m_factory->CreateBitmapFromSource(converter.Get(), WICBitmapCacheOnLoad, &bitmap))) {
      return false;
    }
    out.Take(bitmap);
    return true;
  }

  // Encodes a 24bppBGR bitmap of this size into memory and returns the bytes.
  std::string Encode(IWICBitmap* pixels, fw::ImageSize size, int quality) {
    Ref<IStream> stream;
    Ref<IWICBitmapEncoder> encoder;
    Ref<IWICBitmapFrameEncode> frame;
    Ref<IPropertyBag2> options;
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &stream)) ||
        FAILED(m_factory->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, &encoder)) ||
        FAILED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(&frame, &options))) {
      return {};
    }
    PROPBAG2 option{};
    option.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
    VARIANT value{};
    value.vt = VT_R4;
    value.fltVal = static_cast<float>(quality) / 100.0f;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(options->Write(1, &option, &value)) || FAILED(frame->Initialize(options.Get())) ||
        FAILED(frame->SetSize(size.width, size.height)) || FAILED(frame->SetPixelFormat(&format)) ||
        !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) || FAILED(frame->WriteSource(pixels, nullptr)) ||
        FAILED(frame->Commit()) || FAILED(encoder->Commit())) {
      return {};
    }
    STATSTG stat{};
    LARGE_INTEGER start{};
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart == 0 ||
        stat.cbSize.QuadPart > 0x7FFFFFFF || FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) {
      return {};
    }
    std::string bytes(static_cast<size_t>(stat.cbSize.QuadPart), '\0');
    ULONG read = 0;
    if (FAILED(stream->Read(&bytes[0], static_cast<ULONG>(bytes.size()), &read)) || read != bytes.size()) return {};
    return bytes;
  }

  ComScope m_com;  // first in, last out: every reference below is released before COM ends
  Ref<IWICImagingFactory> m_factory;
  std::string m_bytes;
  Ref<IWICStream> m_stream;
  Ref<IWICBitmapDecoder> m_decoder;
  Ref<IWICBitmapFrameDecode> m_frame;
  fw::ImageSize m_size;
  bool m_jpeg = false;
  Ref<IWICBitmap> m_full;  // the whole frame, where the decoder cannot scale
  Ref<IWICBitmap> m_cached;
  fw::ImageSize m_cachedSize;
  Ref<IWICBitmap> m_upright;  // the image turned upright, at the detail prepared
  int m_uprightOrientation = 0;
  fw::ImageSize m_uprightBitmapSize;
  Ref<IWICBitmap> m_region;  // the last region at its size, for the next quality
  fw::ImageRegion m_regionKey;
  fw::ImageSize m_regionSize;
};

}  // namespace

namespace fw {

std::unique_ptr<CImage> CImage::Decode(std::string bytes) {
  auto image = std::make_unique<WicImage>();
  if (!image->Decode(std::move(bytes))) return nullptr;
  return image;
}

}  // namespace fw
