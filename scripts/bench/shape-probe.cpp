// Makes the twelve shape files from one chosen file, as the install does:
// read once, checked, decoded once at the detail they need; prints what came of
// it and how long it took, one "key=value" line each, and a "file=" line per
// shape file.
//   shape-probe.exe <file> [folder to save the files in]
// Exit code 0 when the check and the making ran (whatever their result), 2
// on a wrong command line.
#include <fw/BinaryFile.h>

#include <objbase.h>

#include <cstdio>
#include <string>

#include "image/ExifOrientation.h"
#include "image/ImageContent.h"
#include "image/ShapeImages.h"

namespace {

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  ::QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

const char* Name(ShapeImagesResult result) {
  switch (result) {
    case ShapeImagesResult::Made: return "Made";
    case ShapeImagesResult::NothingFits: return "NothingFits";
    case ShapeImagesResult::EncodeFailed: return "EncodeFailed";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: shape-probe.exe <file> [save the files in]\n");
    return 2;
  }
  // COM is up on the thread before the clock starts, as on the program's
  // threads (the dialog's, the worker's). Its first start in a process
  // opens the display connection for the apartment's window: start-up, not
  // image work, and under Wine 30 ms to half a second with the machine's
  // load. Told on a line of its own.
  LARGE_INTEGER comStart, start, checked, made;
  ::QueryPerformanceCounter(&comStart);
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // left to the process's end, after the image
  ::QueryPerformanceCounter(&start);
  std::printf("com_start_ms=%.0f\n", Milliseconds(comStart, start));
  std::string bytes;
  if (!fw::ReadFileBytes(argv[1], 256u * 1024 * 1024, bytes)) bytes.clear();
  // The one decode keeps the detail the shape files need, as the install asks.
  const int orientation = ExifOrientation(bytes);
  const ImageCheck check =
      CheckImageContent(bytes, [orientation](fw::ImageSize size) { return ShapeImagesDetail(size, orientation); });
  ::QueryPerformanceCounter(&checked);
  std::printf("size=%ux%u\ncheck_ms=%.0f\n", check.size.width, check.size.height, Milliseconds(start, checked));
  if (!check.image) {
    std::printf("shapes=NotAnImage\n");
    return 0;
  }
  std::vector<ShapeImage> images;
  const ShapeImagesResult result = MakeShapeImages(*check.image, bytes, images);
  ::QueryPerformanceCounter(&made);
  std::printf("shapes=%s\nmake_ms=%.0f\n", Name(result), Milliseconds(checked, made));
  for (const ShapeImage& image : images) {
    // file=<name> <width>x<height> <bytes> <quality; 0: the chosen bytes>
    std::printf("file=%s %ux%u %u %d\n", static_cast<LPCSTR>(image.fileName), image.size.width, image.size.height,
                static_cast<unsigned>(image.bytes.size()), image.quality);
    if (argc == 3 && !fw::WriteFileBytes((std::string(argv[2]) + "\\" + image.fileName.Str()).c_str(), image.bytes)) {
      std::printf("saved=no\n");
    }
  }
  return 0;
}
