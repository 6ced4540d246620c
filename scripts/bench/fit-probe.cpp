// Runs the content check and the fitting copy on one file and prints what
// came of them and how long they took, one "key=value" line each.
//   fit-probe.exe <file> <name of the copy (unused)> [where to save the copy's bytes]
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
  // The file read once into memory, as the program does.
  std::string bytes;
  if (!fw::ReadFileBytes(argv[1], 256u * 1024 * 1024, bytes)) bytes.clear();
  const ImageCheck check = CheckImageContent(bytes);
  ::QueryPerformanceCounter(&checked);
  std::printf("content=%s\nsize=%ux%u\ncheck_ms=%.0f\n", Name(check.content), check.size.width, check.size.height,
              Milliseconds(start, checked));
  if (check.content == ImageContent::NotAnImage) return 0;

  CFittingCopy copy;
  // From the check's decoded image, as the install will do.
  const FittingCopyResult result = copy.Make(*check.image);
  ::QueryPerformanceCounter(&made);
  std::printf("copy=%s\nmake_ms=%.0f\n", Name(result), Milliseconds(checked, made));
  if (result == FittingCopyResult::Made) {
    std::printf("copy_bytes=%u\ncopy_size=%ux%u\ncopy_quality=%d\n", static_cast<unsigned>(copy.Bytes()),
                copy.Size().width, copy.Size().height, copy.Quality());
    if (argc == 4 && !fw::WriteFileBytes(argv[3], copy.Content())) std::printf("saved=no\n");
  }
  return 0;
}
