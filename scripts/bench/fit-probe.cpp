// Runs the content check and the fitting copy on one file and prints what
// came of them and how long they took, one "key=value" line each.
//   fit-probe.exe <file> <name of the copy> [where to save the copy's bytes]
// Exit code 0 when the check and the copy ran (whatever their result), 2 on
// a wrong command line.
#include "image/FittingCopy.h"
#include "image/ImageContent.h"

#include <fw/BinaryFile.h>

#include <cstdio>

namespace {

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  ::QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

const char* Name(ImageContent content) {
  switch (content) {
    case ImageContent::Jpeg: return "Jpeg";
    case ImageContent::OtherImage: return "OtherImage";
    case ImageContent::NotAnImage: return "NotAnImage";
  }
  return "?";
}

const char* Name(FittingCopyResult result) {
  switch (result) {
    case FittingCopyResult::Made: return "Made";
    case FittingCopyResult::NotAnImage: return "NotAnImage";
    case FittingCopyResult::NothingFits: return "NothingFits";
    case FittingCopyResult::EncodeFailed: return "EncodeFailed";
    case FittingCopyResult::NotWritten: return "NotWritten";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: fit-probe.exe <file> <name of the copy> [save the copy to]\n");
    return 2;
  }
  std::printf("screen=%dx%d\n", ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  LARGE_INTEGER start, checked, made;
  ::QueryPerformanceCounter(&start);
  const ImageCheck check = CheckImageContent(argv[1]);
  ::QueryPerformanceCounter(&checked);
  std::printf("content=%s\nsize=%ux%u\ncheck_ms=%.0f\n", Name(check.content), check.size.width, check.size.height,
              Milliseconds(start, checked));
  if (check.content == ImageContent::NotAnImage) return 0;

  std::string path;
  {
    CFittingCopy copy;
    // From the check's decoded image, as the install will do.
    const FittingCopyResult result = copy.Make(*check.image, argv[2]);
    ::QueryPerformanceCounter(&made);
    std::printf("copy=%s\nmake_ms=%.0f\n", Name(result), Milliseconds(checked, made));
    if (result == FittingCopyResult::Made) {
      path = copy.Path();
      std::printf("copy_path=%s\ncopy_bytes=%u\ncopy_size=%ux%u\ncopy_quality=%d\n", path.c_str(),
                  static_cast<unsigned>(copy.Bytes()), copy.Size().width, copy.Size().height, copy.Quality());
      std::string bytes;
      if (argc == 4 && !(fw::ReadFileBytes(path.c_str(), copy.Bytes() + 1, bytes) && fw::WriteFileBytes(argv[3], bytes))) {
        std::printf("saved=no\n");
      }
    }
  }
  if (!path.empty()) std::printf("copy_left=%s\n", ::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES ? "no" : "yes");
  return 0;
}
