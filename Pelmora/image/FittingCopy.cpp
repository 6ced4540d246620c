#include "FittingCopy.h"

#include "JpegFitting.h"

#include <fw/BinaryFile.h>

namespace {

// Folders tried below the temporary folder: Pelmora-1, Pelmora-2, ...
constexpr int kFolderTries = 100;

fw::ImageSize PrimaryScreen() {
  return {static_cast<UINT>(::GetSystemMetrics(SM_CXSCREEN)), static_cast<UINT>(::GetSystemMetrics(SM_CYSCREEN))};
}

}  // namespace

bool CFittingCopy::MakeFolder() {
  char temp[MAX_PATH + 1];
  const DWORD length = ::GetTempPathA(sizeof(temp), temp);
  if (length == 0 || length >= sizeof(temp)) return false;
  for (int n = 1; n <= kFolderTries; ++n) {
    const std::string folder = std::string(temp) + "Pelmora-" + std::to_string(n);
    if (::CreateDirectoryA(folder.c_str(), nullptr)) {
      m_folder = folder;
      return true;
    }
    if (::GetLastError() != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

FittingCopyResult CFittingCopy::Make(LPCSTR chosenPath, LPCSTR chosenName) {
  Remove();
  const std::unique_ptr<fw::CImage> image = fw::CImage::Open(chosenPath);
  if (!image) return FittingCopyResult::NotAnImage;
  return Make(*image, chosenName);
}

FittingCopyResult CFittingCopy::Make(fw::CImage& image, LPCSTR chosenName) {
  Remove();
  const JpegFit fit = FitJpeg(image.Size(), PrimaryScreen(),
                              [&image](fw::ImageSize size, int quality) { return image.EncodeJpeg(size, quality); });
  if (fit.encoderFailed) return FittingCopyResult::EncodeFailed;
  if (!fit.fits) return FittingCopyResult::NothingFits;

  if (!MakeFolder()) return FittingCopyResult::NotWritten;
  const std::string path = m_folder + "\\" + chosenName;
  // The install waits for the copy by a test that sees no longer path.
  if (path.size() >= MAX_PATH || !fw::WriteFileBytes(path.c_str(), fit.bytes)) {
    Remove();
    return FittingCopyResult::NotWritten;
  }
  m_path = path;
  m_size = fit.size;
  m_quality = fit.quality;
  m_bytes = fit.bytes.size();
  return FittingCopyResult::Made;
}

bool CFittingCopy::Remove() {
  bool gone = true;
  if (!m_path.empty()) {
    if (::DeleteFileA(m_path.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND) {
      m_path.clear();
    } else {
      gone = false;
    }
  }
  if (gone && !m_folder.empty()) {
    if (::RemoveDirectoryA(m_folder.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND) {
      m_folder.clear();
    } else {
      gone = false;
    }
  }
  if (gone) {
    m_size = {};
    m_quality = 0;
    m_bytes = 0;
  }
  return gone;
}
