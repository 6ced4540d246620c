// The Windows Imaging Component behind fw::CImage. Every call's HRESULT is
// checked: Wine's codecs, for one, have been seen to give an empty JPEG for
// a chain whose errors went unnoticed.
#include <fw/Imaging.h>
#include <fw/Pixels.h>
#include <fw/Worker.h>

#include "../../src/JpegHeader.h"

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <string>
#include <utility>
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

// Holds a slim lock for as long as it lives.
class Locked {
 public:
  explicit Locked(SRWLOCK& lock) : m_lock(lock) { ::AcquireSRWLockExclusive(&m_lock); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  ~Locked() { ::ReleaseSRWLockExclusive(&m_lock); }

 private:
  SRWLOCK& m_lock;
};

// Rows of 24bppBGR pixels in memory, owned elsewhere: a region at its own
// size is encoded straight from the image it lies in.
struct PixelRows {
  const BYTE* first = nullptr;
  UINT width = 0;
  UINT height = 0;
  UINT stride = 0;
};

PixelRows AllOf(const fw::Pixels& pixels) { return {pixels.bytes.data(), pixels.width, pixels.height, pixels.stride}; }

// Encodes the rows into memory as a JPEG at this quality; empty when any
// step fails. A factory of its own: this runs on whichever thread asks.
std::string EncodeRows(const PixelRows& rows, int quality) {
  Ref<IWICImagingFactory> factory;
  Ref<IStream> stream;
  Ref<IWICBitmapEncoder> encoder;
  Ref<IWICBitmapFrameEncode> frame;
  Ref<IPropertyBag2> options;
  if (rows.width == 0 || rows.height == 0 ||
      FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory))) ||
      FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &stream)) ||
      FAILED(factory->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, &encoder)) ||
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
  const UINT bufferSize = rows.stride * (rows.height - 1) + rows.width * 3;
  if (FAILED(options->Write(1, &option, &value)) || FAILED(frame->Initialize(options.Get())) ||
      FAILED(frame->SetSize(rows.width, rows.height)) || FAILED(frame->SetPixelFormat(&format)) ||
      !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) ||
      FAILED(frame->WritePixels(rows.height, rows.stride, bufferSize, const_cast<BYTE*>(rows.first))) ||
      FAILED(frame->Commit()) || FAILED(encoder->Commit())) {
    return {};
  }
  STATSTG stat{};
  LARGE_INTEGER start{};
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart == 0 || stat.cbSize.QuadPart > 0x7FFFFFFF ||
      FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) {
    return {};
  }
  std::string bytes(static_cast<size_t>(stat.cbSize.QuadPart), '\0');
  ULONG read = 0;
  if (FAILED(stream->Read(&bytes[0], static_cast<ULONG>(bytes.size()), &read)) || read != bytes.size()) return {};
  return bytes;
}

class WicImage : public fw::CImage {
 public:
  bool Decode(std::string bytes, const fw::CImage::NeededDetail& needed) {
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
    // Fresh memory costs a page fault a page: while the decoder works (Wine's
    // decodes the whole frame in Initialize), a second thread touches the
    // buffers the pixels and the first scaled region will fill, sized from
    // the frame header. (One region's: more took longer than a small
    // image's decode, which then waited for them.)
    const fw::ImageSize ahead = fw::JpegFrameSize(m_bytes);
    // A header is only a claim: a few megapixels at most are touched for it,
    // and memory that cannot be had is left to the decode to miss.
    constexpr ULONGLONG kMostTouched = 24 * 1000 * 1000;
    const fw::ImageSize kept =
        ahead.width > 0 && ahead.height > 0 ? KeptSize(ahead, needed ? needed(ahead) : 1.0) : fw::ImageSize{};
    if (kept.width > 0 && kept.height > 0 && static_cast<ULONGLONG>(kept.width) * kept.height <= kMostTouched) {
      m_touchAhead.Start([this, kept] {
        try {
          m_pixels = fw::MakePixels(kept.width, kept.height);
          m_spare.push_back(std::make_unique<Scratch>());
          m_spare.back()->pixels = fw::MakePixels(kept.width, kept.height);
        } catch (const std::bad_alloc&) {
          m_pixels = fw::Pixels();
          m_spare.clear();
        }
      });
    }
    GUID container;
    const bool decoded = SUCCEEDED(CreateBuiltInDecoder(m_bytes, &m_decoder)) &&
                         SUCCEEDED(m_decoder->Initialize(m_stream.Get(), WICDecodeMetadataCacheOnDemand));
    m_touchAhead.Join();
    if (!decoded || FAILED(m_decoder->GetContainerFormat(&container)) || FAILED(m_decoder->GetFrame(0, &m_frame)) ||
        FAILED(m_frame->GetSize(&m_size.width, &m_size.height)) || m_size.width == 0 || m_size.height == 0) {
      return false;
    }
    m_jpeg = IsEqualGUID(container, GUID_ContainerFormatJpeg) != FALSE;
    // The one real decode of the file: a damaged file fails here, and every
    // later step works from these pixels.
    const double share = needed ? needed(m_size) : 1.0;
    return (m_jpeg && share > 0.0 && share < 1.0 && DecodeReduced(share)) || DecodePixels(share);
  }

  fw::ImageSize Size() const override { return m_size; }
  bool IsJpeg() const override { return m_jpeg; }

  std::string EncodeJpeg(fw::ImageSize size, int quality) override {
    if (size.width == 0 || size.height == 0 || size.width > m_size.width || size.height > m_size.height) return {};
    Scratch& scratch = ScratchOfThisThread();
    const PixelRows rows = RegionRows(m_pixels, m_size, {0, 0, m_size.width, m_size.height}, size, scratch);
    return rows.first ? EncodeRows(rows, quality) : std::string();
  }

  bool PrepareUpright(int orientation, double scale) override {
    m_upright = fw::Pixels();
    m_uprightPixels = nullptr;
    m_encoded.clear();
    // The scaled regions kept so far are of another upright image; their
    // storage serves again.
    for (auto& scratch : m_scratch) {
      scratch->thread = 0;
      scratch->from = nullptr;
      m_spare.push_back(std::move(scratch));
    }
    m_scratch.clear();
    if (!(scale > 0.0 && scale <= 1.0) || m_pixels.Empty()) return false;
    // Halved while the detail asked for stays, then turned: every region is
    // cut from the fewest pixels.
    const fw::ImageSize least{Scaled(m_size.width, scale), Scaled(m_size.height, scale)};
    const bool halves = m_pixels.width / 2 >= least.width && m_pixels.height / 2 >= least.height;
    if (halves) m_upright = fw::HalveWhileLarger(m_pixels, least);
    if (orientation >= 2 && orientation <= 8) m_upright = fw::TurnUpright(halves ? m_upright : m_pixels, orientation);
    m_uprightPixels = halves || (orientation >= 2 && orientation <= 8) ? &m_upright : &m_pixels;
    m_uprightOrientation = orientation;
    return !m_uprightPixels->Empty();
  }

  std::string EncodeRegionJpeg(fw::ImageRegion region, fw::ImageSize size, int quality) override {
    const fw::ImageSize upright = fw::UprightSize(m_size, m_uprightOrientation);
    if (m_uprightPixels == nullptr || region.width == 0 || region.height == 0 || region.left > upright.width ||
        region.width > upright.width - region.left || region.top > upright.height ||
        region.height > upright.height - region.top || size.width == 0 || size.height == 0 ||
        size.width > region.width || size.height > region.height) {
      return {};
    }
    // The same region at the same size and quality is encoded once.
    const EncodeKey key{
        region.left, region.top, region.width, region.height, size.width, size.height, static_cast<UINT>(quality)};
    {
      Locked lock(m_lock);
      for (const auto& done : m_encoded) {
        if (done.first == key) return done.second;
      }
    }
    const PixelRows rows = RegionRows(*m_uprightPixels, upright, region, size, ScratchOfThisThread());
    if (!rows.first) return {};
    std::string bytes = EncodeRows(rows, quality);
    if (!bytes.empty()) {
      Locked lock(m_lock);
      m_encoded.emplace_back(key, bytes);
    }
    return bytes;
  }

 private:
  using EncodeKey = std::array<UINT, 7>;

  static UINT Scaled(UINT length, double scale) {
    const double scaled = static_cast<double>(length) * scale;
    UINT result = static_cast<UINT>(scaled);
    if (result < scaled) ++result;
    return result < 1 ? 1 : result > length ? length : result;
  }

  // How often the decode is halved to keep no less than `share` of `size`.
  static int HalvingsFor(fw::ImageSize size, double share) {
    return share > 0.0 && share < 1.0
               ? fw::HalvingsWhileLarger(size, {Scaled(size.width, share), Scaled(size.height, share)})
               : 0;
  }
  // The size the decode keeps of an image of `size`.
  static fw::ImageSize KeptSize(fw::ImageSize size, double share) {
    const int halvings = HalvingsFor(size, share);
    return {size.width >> halvings, size.height >> halvings};
  }
  // The pixels touched ahead where they have this size, else new ones.
  fw::Pixels TouchedOrNew(fw::ImageSize size) {
    if (m_pixels.width == size.width && m_pixels.height == size.height) return std::move(m_pixels);
    return fw::MakePixels(size.width, size.height);
  }

  // One thread's last scaled region, kept for the next quality asked, and
  // its storage for the next region (fresh memory costs more than scaling).
  struct Scratch {
    DWORD thread = 0;
    fw::Pixels pixels;
    fw::ImageRegion region;
    fw::ImageSize size;
    const fw::Pixels* from = nullptr;
  };

  Scratch& ScratchOfThisThread() {
    const DWORD thread = ::GetCurrentThreadId();
    Locked lock(m_lock);
    for (const auto& scratch : m_scratch) {
      if (scratch->thread == thread) return *scratch;
    }
    if (m_spare.empty()) {
      m_scratch.push_back(std::make_unique<Scratch>());
    } else {
      m_scratch.push_back(std::move(m_spare.back()));
      m_spare.pop_back();
    }
    m_scratch.back()->thread = thread;
    return *m_scratch.back();
  }

  // The region, given in the pixels of an image of `imageSize`, taken from
  // `pixels` (that image at their own scale, a reduced decode has fewer)
  // and scaled to `size`: the rows of `pixels` themselves where it needs no
  // scaling, else scaled into `scratch`. No rows (first null) when the
  // scaling fails.
  static PixelRows RegionRows(const fw::Pixels& pixels, fw::ImageSize imageSize, fw::ImageRegion region,
                              fw::ImageSize size, Scratch& scratch) {
    const double sx = static_cast<double>(pixels.width) / imageSize.width;
    const double sy = static_cast<double>(pixels.height) / imageSize.height;
    if (sx == 1.0 && sy == 1.0 && size.width == region.width && size.height == region.height) {
      return {pixels.At(region.left, region.top), size.width, size.height, pixels.stride};
    }
    if (scratch.from != &pixels || !(scratch.region == region) || scratch.size != size) {
      scratch.from = nullptr;
      if (!fw::ScaleAreaInto(pixels, region.left * sx, region.top * sy, region.width * sx, region.height * sy, size,
                             scratch.pixels)) {
        return {};
      }
      scratch.from = &pixels;
      scratch.region = region;
      scratch.size = size;
    }
    return AllOf(scratch.pixels);
  }

  // The frame decoded into memory in 24bppBGR; through a converter only
  // where the decoder gives another format (Wine's converter costs as much
  // as the decode even between equal formats). Where no less than `share`
  // of the size leaves halvings to do, they are done strip by strip as the
  // rows come: the whole frame is never held (fresh memory costs a page
  // fault a page), and the pixels are those of the whole frame halved.
  bool DecodePixels(double share) {
    if (static_cast<ULONGLONG>(m_size.width) * m_size.height > 0x7FFFFFFF / 4) return false;
    IWICBitmapSource* source = m_frame.Get();
    WICPixelFormatGUID format{};
    Ref<IWICFormatConverter> converter;
    if (FAILED(m_frame->GetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
      if (FAILED(m_factory->CreateFormatConverter(&converter)) ||
          FAILED(converter->Initialize(m_frame.Get(), GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone, nullptr,
                                       0.0, WICBitmapPaletteTypeCustom))) {
        return false;
      }
      source = converter.Get();
    }
    const int halvings = HalvingsFor(m_size, share);
    if (halvings == 0) {
      fw::Pixels pixels = TouchedOrNew(m_size);
      if (FAILED(source->CopyPixels(nullptr, pixels.stride, static_cast<UINT>(pixels.bytes.size()),
                                    pixels.bytes.data()))) {
        return false;
      }
      m_pixels = std::move(pixels);
      return true;
    }
    const UINT block = 1u << halvings;  // rows that make one row of the result
    const UINT stripRows = block * (block >= 32 ? 1 : 32 / block);
    fw::Pixels pixels = TouchedOrNew(KeptSize(m_size, share));
    fw::Pixels strip = fw::MakePixels(m_size.width, stripRows);
    fw::Pixels halved[2];
    for (UINT top = 0; top + block <= m_size.height; top += stripRows) {
      const UINT rows = m_size.height - top < stripRows ? m_size.height - top : stripRows;
      strip.height = rows;
      strip.bytes.resize(static_cast<size_t>(strip.stride) * rows);
      const WICRect rect{0, static_cast<INT>(top), static_cast<INT>(m_size.width), static_cast<INT>(rows)};
      if (FAILED(source->CopyPixels(&rect, strip.stride, static_cast<UINT>(strip.bytes.size()), strip.bytes.data()))) {
        return false;
      }
      const fw::Pixels* from = fw::HalveTimes(strip, halvings, halved);
      for (UINT y = 0; y < from->height; ++y) {
        const BYTE* row = from->At(0, y);
        std::copy(row, row + static_cast<size_t>(from->width) * 3,
                  &pixels.bytes[((top >> halvings) + y) * static_cast<size_t>(pixels.stride)]);
      }
    }
    m_pixels = std::move(pixels);
    return true;
  }

  // The JPEG decoder's own reduction (Windows 7's; Wine's has none) to no
  // less than `share` of the size, in 24bppBGR. False where it cannot.
  bool DecodeReduced(double share) {
    Ref<IWICBitmapSourceTransform> transform;
    if (FAILED(m_frame->QueryInterface(IID_IWICBitmapSourceTransform, reinterpret_cast<void**>(&transform)))) {
      return false;
    }
    const fw::ImageSize least{Scaled(m_size.width, share), Scaled(m_size.height, share)};
    UINT width = least.width, height = least.height;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(transform->GetClosestSize(&width, &height)) || width < least.width || height < least.height ||
        width >= m_size.width || height > m_size.height || FAILED(transform->GetClosestPixelFormat(&format)) ||
        !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
      return false;
    }
    fw::Pixels pixels = fw::MakePixels(width, height);
    if (FAILED(transform->CopyPixels(nullptr, width, height, &format, WICBitmapTransformRotate0, pixels.stride,
                                     static_cast<UINT>(pixels.bytes.size()), pixels.bytes.data()))) {
      return false;
    }
    m_pixels = std::move(pixels);
    return true;
  }

  ComScope m_com;  // first in, last out: every reference below is released
                   // before COM ends
  Ref<IWICImagingFactory> m_factory;
  std::string m_bytes;
  Ref<IWICStream> m_stream;
  Ref<IWICBitmapDecoder> m_decoder;
  Ref<IWICBitmapFrameDecode> m_frame;
  fw::ImageSize m_size;
  bool m_jpeg = false;
  fw::Pixels m_pixels;   // the decode, as stored
  fw::Pixels m_upright;  // the image turned upright, at the detail prepared,
                         // where it is not m_pixels
  const fw::Pixels* m_uprightPixels = nullptr;
  int m_uprightOrientation = 0;
  // The regions are encoded side by side: what the threads share is behind the
  // lock.
  SRWLOCK m_lock = SRWLOCK_INIT;
  std::vector<std::unique_ptr<Scratch>> m_scratch;
  std::vector<std::unique_ptr<Scratch>> m_spare;  // storage for the next threads that ask
  std::vector<std::pair<EncodeKey, std::string>> m_encoded;
  // Last, so that it ends first: it writes the members above.
  fw::CWorker m_touchAhead;
};

}  // namespace

namespace fw {

std::unique_ptr<CImage> CImage::Decode(std::string bytes, const NeededDetail& needed) {
  auto image = std::make_unique<WicImage>();
  if (!image->Decode(std::move(bytes), needed)) return nullptr;
  return image;
}

}  // namespace fw
