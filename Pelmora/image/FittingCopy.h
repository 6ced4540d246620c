// A JPEG copy of a chosen image that the logon screen shows: decoded, fitted
// to the primary screen and the size limit, and kept in memory only (no
// file is written for it). The chosen file is only read.
#pragma once

#include <fw/Imaging.h>

#include <string>

enum class FittingCopyResult {
  Made,          // Content() holds the copy
  NotAnImage,    // the imaging component does not decode the chosen file
  NothingFits,   // no size and quality within the limits stays within the size limit
  EncodeFailed,  // the encoder gave nothing
};

// The most detail a fitting copy of an image of this size needs, as a share
// of its size: the primary screen's, never more than all.
double FittingCopyDetail(fw::ImageSize original);

class CFittingCopy {
 public:
  CFittingCopy() = default;
  CFittingCopy(const CFittingCopy&) = delete;
  CFittingCopy& operator=(const CFittingCopy&) = delete;

  // Makes the copy from an image the caller has decoded (the content
  // check's). Anything an earlier Make left is dropped first.
  FittingCopyResult Make(fw::CImage& image);

  // The copy's bytes; empty while there is none.
  const std::string& Content() const { return m_content; }
  // What the copy holds (valid after Made).
  fw::ImageSize Size() const { return m_size; }
  int Quality() const { return m_quality; }
  size_t Bytes() const { return m_content.size(); }

  // Drops the copy.
  void Remove();

 private:
  std::string m_content;
  fw::ImageSize m_size;
  int m_quality = 0;
};
