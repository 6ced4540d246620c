// A JPEG copy of a chosen image that the logon screen shows: decoded, fitted
// to the primary screen and the size limit, written to a folder of its own
// in the user's temporary folder (never the backgrounds folder) under the
// chosen file's name. The chosen file is only read. The copy and its folder
// go when the object goes, or earlier by Remove().
#pragma once

#include <fw/Imaging.h>

#include <string>

enum class FittingCopyResult {
  Made,          // Path() names the copy
  NotAnImage,    // the imaging component does not decode the chosen file
  NothingFits,   // no size and quality within the limits stays within the size limit
  EncodeFailed,  // the encoder gave nothing
  NotWritten     // no temporary folder could be made, or the copy not written whole
};

class CFittingCopy {
 public:
  CFittingCopy() = default;
  CFittingCopy(const CFittingCopy&) = delete;
  CFittingCopy& operator=(const CFittingCopy&) = delete;
  ~CFittingCopy() { Remove(); }

  // Makes the copy of the file at chosenPath, named chosenName (a name
  // without folder). Anything an earlier Make left is removed first. Nothing
  // is left behind unless the result is Made.
  FittingCopyResult Make(LPCSTR chosenPath, LPCSTR chosenName);
  // The same from an image the caller has decoded already (the content
  // check's), which saves decoding the file a second time.
  FittingCopyResult Make(fw::CImage& image, LPCSTR chosenName);

  // The copy's full path; empty while there is none.
  const std::string& Path() const { return m_path; }
  // What the copy holds (valid after Made).
  fw::ImageSize Size() const { return m_size; }
  int Quality() const { return m_quality; }
  size_t Bytes() const { return m_bytes; }

  // Deletes the copy, then its folder. True when neither is left (also when
  // there was none).
  bool Remove();

 private:
  bool MakeFolder();

  std::string m_folder;  // with no separator at its end
  std::string m_path;
  fw::ImageSize m_size;
  int m_quality = 0;
  size_t m_bytes = 0;
};
