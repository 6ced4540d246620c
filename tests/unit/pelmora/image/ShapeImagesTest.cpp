// The shape files made from a chosen image on the simulated imaging
// component: which region of the upright image became which file, at which
// size, and when the chosen bytes serve as they are.
#include "image/ExifOrientation.h"
#include "image/ShapeImages.h"

#include "Fixtures.h"
#include "SimTest.h"

#include <fw/Imaging.h>

#include <string>
#include <vector>

namespace {

std::string BigEndian16(unsigned value) { return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)}; }
std::string LittleEndian16(unsigned value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }

// The APP1 segment around a TIFF block.
std::string ExifApp1(const std::string& tiff) {
  const std::string body = std::string("Exif\0\0", 6) + tiff;
  return "\xFF\xE1" + BigEndian16(static_cast<unsigned>(body.size() + 2)) + body;
}

// An APP1 Exif segment whose first directory holds the orientation, tag 274,
// a SHORT of this value; Motorola or Intel byte order. With cameraTags Make
// (271) and Model (272) stand before it, as cameras write them (tags in
// ascending order), Make's text after the directory.
std::string ExifSegment(unsigned orientation, bool intel = false, bool cameraTags = false) {
  auto u16 = [intel](unsigned v) { return intel ? LittleEndian16(v) : BigEndian16(v); };
  auto u32 = [&](unsigned v) { return intel ? u16(v & 0xFFFF) + u16(v >> 16) : u16(v >> 16) + u16(v & 0xFFFF); };
  std::string tiff = intel ? "II" : "MM";
  tiff += u16(42) + u32(8);
  const unsigned entries = cameraTags ? 3 : 1;
  tiff += u16(entries);
  if (cameraTags) {
    tiff += u16(271) + u16(2) + u32(6) + u32(8 + 2 + 12 * entries + 4);  // "Canon", at its offset
    tiff += u16(272) + u16(2) + u32(4) + std::string("EOS", 4);         // short enough to stand in the entry
  }
  tiff += u16(274) + u16(3) + u32(1) + u16(orientation) + u16(0);  // the value left-aligned
  tiff += u32(0);                                                     // no next directory
  if (cameraTags) tiff += std::string("Canon", 6);
  return ExifApp1(tiff);
}

// An Exif segment whose directory claims two entries but ends after the
// first (Make); an orientation entry follows outside the segment, where
// stray bytes are skipped by the segment scan.
std::string ExifCountPastItsSegment() {
  std::string tiff = "MM" + BigEndian16(42) + BigEndian16(0) + BigEndian16(8);
  tiff += BigEndian16(2);
  tiff += BigEndian16(271) + BigEndian16(2) + BigEndian16(0) + BigEndian16(4) + std::string("ABC", 4);
  const std::string outside =
      BigEndian16(274) + BigEndian16(3) + BigEndian16(0) + BigEndian16(1) + BigEndian16(6) + BigEndian16(0);
  return ExifApp1(tiff) + outside;
}

// The fixture JPEG claiming this size in its frame header (the simulated
// decoder reads it there), with an orientation tag where one is given, and
// zero bytes after its end marker up to `bytes` in all.
std::string Photo(UINT width, UINT height, unsigned orientation = 0, size_t bytes = 0) {
  std::string jpeg = Fixture("photo.jpg");
  const size_t frame = jpeg.find("\xFF\xC0");
  jpeg.replace(frame + 5, 4, BigEndian16(height) + BigEndian16(width));
  if (orientation != 0) jpeg.insert(2, ExifSegment(orientation));
  if (jpeg.size() < bytes) jpeg.append(bytes - jpeg.size(), '\0');
  return jpeg;
}

// A PNG head of this size: what the simulated decoder reads.
std::string Png(UINT width, UINT height) {
  return std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + BigEndian16(0) + BigEndian16(width) + BigEndian16(0) +
         BigEndian16(height) + std::string("\x08\x02\0\0\0", 5);
}

constexpr size_t kOverLimit = 300000;  // a chosen file larger than the logon screen takes

// One name's expected file: made of this region of the upright image,
// scaled to this size; or (own) the chosen bytes.
struct Expected {
  fw::ImageRegion region;
  fw::ImageSize size;
  bool own = false;
};
const Expected kOwn{{}, {}, true};

struct SourceCase {
  const char* what;
  std::string bytes;
  int orientation;  // as the encoder should be told
  std::vector<Expected> files;  // in the order of the names
};

std::vector<SourceCase> Sources() {
  return {
      {"4:3 1600x1200, too large to serve itself", Photo(1600, 1200, 0, kOverLimit), 0,
       {{{440, 0, 720, 1200}, {720, 1200}},
        {{425, 0, 750, 1200}, {750, 1200}},
        {{350, 0, 900, 1200}, {900, 1200}},
        {{320, 0, 960, 1200}, {960, 1200}},
        {{50, 0, 1500, 1200}, {1280, 1024}},
        {{0, 0, 1600, 1200}, {1024, 768}},
        {{0, 0, 1600, 1200}, {1280, 960}},
        {{0, 0, 1600, 1200}, {1600, 1200}},
        {{0, 100, 1600, 1000}, {1440, 900}},
        {{0, 100, 1600, 1000}, {1600, 1000}},
        {{0, 120, 1600, 960}, {1280, 768}},
        {{0, 148, 1600, 904}, {1360, 768}}}},
      // 1920/1080 is 0.4 % away from 1360/768: its own bytes serve that name.
      {"16:9 1920x1080 within the limit", Photo(1920, 1080), 0,
       {{{636, 0, 648, 1080}, {648, 1080}},
        {{622, 0, 675, 1080}, {675, 1080}},
        {{555, 0, 810, 1080}, {810, 1080}},
        {{528, 0, 864, 1080}, {864, 1080}},
        {{285, 0, 1350, 1080}, {1280, 1024}},
        {{240, 0, 1440, 1080}, {1024, 768}},
        {{240, 0, 1440, 1080}, {1280, 960}},
        {{240, 0, 1440, 1080}, {1440, 1080}},
        {{96, 0, 1728, 1080}, {1440, 900}},
        {{96, 0, 1728, 1080}, {1728, 1080}},
        {{60, 0, 1800, 1080}, {1280, 768}},
        kOwn}},
      {"3:2 12 MP 4240x2832", Photo(4240, 2832, 0, kOverLimit), 0,
       {{{1270, 0, 1699, 2832}, {768, 1280}},
        {{1235, 0, 1770, 2832}, {900, 1440}},
        {{1058, 0, 2124, 2832}, {960, 1280}},
        {{987, 0, 2266, 2832}, {1024, 1280}},
        {{350, 0, 3540, 2832}, {1280, 1024}},
        {{232, 0, 3776, 2832}, {1024, 768}},
        {{232, 0, 3776, 2832}, {1280, 960}},
        {{232, 0, 3776, 2832}, {1600, 1200}},
        {{0, 91, 4240, 2650}, {1440, 900}},
        {{0, 91, 4240, 2650}, {1920, 1200}},
        {{0, 144, 4240, 2544}, {1280, 768}},
        {{0, 219, 4240, 2394}, {1360, 768}}}},
      {"small 800x600, never scaled up", Photo(800, 600, 0, kOverLimit), 0,
       {{{220, 0, 360, 600}, {360, 600}},
        {{212, 0, 375, 600}, {375, 600}},
        {{175, 0, 450, 600}, {450, 600}},
        {{160, 0, 480, 600}, {480, 600}},
        {{25, 0, 750, 600}, {750, 600}},
        {{0, 0, 800, 600}, {800, 600}},
        {{0, 0, 800, 600}, {800, 600}},
        {{0, 0, 800, 600}, {800, 600}},
        {{0, 50, 800, 500}, {800, 500}},
        {{0, 50, 800, 500}, {800, 500}},
        {{0, 60, 800, 480}, {800, 480}},
        {{0, 74, 800, 452}, {800, 452}}}},
      // Stored 4000x3000, turned a quarter: upright 3000x4000. The 3:4 name
      // is its shape, but the stored bytes would show lying on their side.
      {"portrait 3000x4000 by orientation 6", Photo(4000, 3000, 6), 6,
       {{{300, 0, 2400, 4000}, {768, 1280}},
        {{250, 0, 2500, 4000}, {900, 1440}},
        {{0, 0, 3000, 4000}, {960, 1280}},
        {{0, 125, 3000, 3750}, {1024, 1280}},
        {{0, 800, 3000, 2400}, {1280, 1024}},
        {{0, 875, 3000, 2250}, {1024, 768}},
        {{0, 875, 3000, 2250}, {1280, 960}},
        {{0, 875, 3000, 2250}, {1600, 1200}},
        {{0, 1062, 3000, 1875}, {1440, 900}},
        {{0, 1062, 3000, 1875}, {1920, 1200}},
        {{0, 1100, 3000, 1800}, {1280, 768}},
        {{0, 1153, 3000, 1694}, {1360, 768}}}},
      {"4:3 1024x768 JPEG within the limit", Photo(1024, 768), 0,
       {{{281, 0, 461, 768}, {461, 768}},
        {{272, 0, 480, 768}, {480, 768}},
        {{224, 0, 576, 768}, {576, 768}},
        {{205, 0, 614, 768}, {614, 768}},
        {{32, 0, 960, 768}, {960, 768}},
        kOwn,
        kOwn,
        kOwn,
        {{0, 64, 1024, 640}, {1024, 640}},
        {{0, 64, 1024, 640}, {1024, 640}},
        {{0, 77, 1024, 614}, {1024, 614}},
        {{0, 95, 1024, 578}, {1024, 578}}}},
      // Upside down needs no quarter turn, but still a turn the logon
      // screen would not make: nothing serves as it is.
      {"4:3 1024x768 within the limit, upside down (3)", Photo(1024, 768, 3), 3,
       {{{281, 0, 461, 768}, {461, 768}},
        {{272, 0, 480, 768}, {480, 768}},
        {{224, 0, 576, 768}, {576, 768}},
        {{205, 0, 614, 768}, {614, 768}},
        {{32, 0, 960, 768}, {960, 768}},
        {{0, 0, 1024, 768}, {1024, 768}},
        {{0, 0, 1024, 768}, {1024, 768}},
        {{0, 0, 1024, 768}, {1024, 768}},
        {{0, 64, 1024, 640}, {1024, 640}},
        {{0, 64, 1024, 640}, {1024, 640}},
        {{0, 77, 1024, 614}, {1024, 614}},
        {{0, 95, 1024, 578}, {1024, 578}}}},
      // A PNG is no file the logon screen shows: made anew even in its shape.
      {"4:3 1024x768 PNG", Png(1024, 768), 0,
       {{{281, 0, 461, 768}, {461, 768}},
        {{272, 0, 480, 768}, {480, 768}},
        {{224, 0, 576, 768}, {576, 768}},
        {{205, 0, 614, 768}, {614, 768}},
        {{32, 0, 960, 768}, {960, 768}},
        {{0, 0, 1024, 768}, {1024, 768}},
        {{0, 0, 1024, 768}, {1024, 768}},
        {{0, 0, 1024, 768}, {1024, 768}},
        {{0, 64, 1024, 640}, {1024, 640}},
        {{0, 64, 1024, 640}, {1024, 640}},
        {{0, 77, 1024, 614}, {1024, 614}},
        {{0, 95, 1024, 578}, {1024, 578}}}},
  };
}

class ShapeImagesTest : public SimTest {
 protected:
  ShapeImagesResult Make(const std::string& bytes, std::vector<ShapeImage>& images) {
    image = fw::CImage::Decode(bytes);
    EXPECT_TRUE(image);
    return image ? MakeShapeImages(*image, bytes, images) : ShapeImagesResult::EncodeFailed;
  }
  std::unique_ptr<fw::CImage> image;
};

TEST_F(ShapeImagesTest, TwelveNamesFromTallToWide) {
  const std::vector<std::string> expected = {
      "background768x1280.jpg 768 1280",   "background900x1440.jpg 900 1440",   "background960x1280.jpg 960 1280",
      "background1024x1280.jpg 1024 1280", "background1280x1024.jpg 1280 1024", "background1024x768.jpg 1024 768",
      "background1280x960.jpg 1280 960",   "background1600x1200.jpg 1600 1200", "background1440x900.jpg 1440 900",
      "background1920x1200.jpg 1920 1200", "background1280x768.jpg 1280 768",   "background1360x768.jpg 1360 768"};
  std::vector<std::string> names;
  for (const ShapeName& name : ShapeNames()) {
    names.push_back(std::string(name.fileName) + " " + std::to_string(name.width) + " " + std::to_string(name.height));
  }
  EXPECT_EQ(names, expected);
}

// Each source in turn: the region and size each file was encoded from, at
// the orientation the photo carries, decoded once for all twelve. The
// encoder here writes small files, so the first quality fits.
TEST_F(ShapeImagesTest, RegionAndSizeForEachNameBySource) {
  for (const SourceCase& source : Sources()) {
    SCOPED_TRACE(source.what);
    machine.Reset(sim::Platform::Windows64Wow64);
    machine.SetJpegEncoderBytes(1000);
    std::vector<ShapeImage> images;
    ASSERT_EQ(Make(source.bytes, images), ShapeImagesResult::Made);
    ASSERT_EQ(images.size(), 12u);
    EXPECT_EQ(machine.Decodes(), 1);
    EXPECT_EQ(machine.UprightDecodes(), 1);

    std::vector<sim::ImageEncode> encodes = machine.ImageEncodes();
    size_t next = 0;
    for (size_t n = 0; n < 12; ++n) {
      SCOPED_TRACE(ShapeNames()[n].fileName);
      const Expected& want = source.files[n];
      EXPECT_EQ(images[n].fileName, CString(ShapeNames()[n].fileName));
      if (want.own) {
        EXPECT_TRUE(images[n].bytes == source.bytes);
        EXPECT_EQ(images[n].quality, 0);
        continue;
      }
      ASSERT_LT(next, encodes.size());
      const sim::ImageEncode& got = encodes[next++];
      EXPECT_EQ(got.orientation, source.orientation);
      EXPECT_EQ(got.region, want.region) << got.region.left << "," << got.region.top << " " << got.region.width
                                         << "x" << got.region.height;
      EXPECT_EQ(got.size, want.size) << got.size.width << "x" << got.size.height;
      EXPECT_EQ(got.quality, 95);
      EXPECT_EQ(images[n].size, want.size);
      EXPECT_EQ(images[n].quality, 95);
      EXPECT_EQ(images[n].bytes.size(), 1000u);
    }
    EXPECT_EQ(next, encodes.size());
  }
}

// With the encoder whose files grow with size and quality, the fitting
// search brings each file within 249,856 bytes: 1024x768 from the whole
// 1600x1200 photo is too large down to 747x560 and ends at 672x504,
// quality 73 (247,242 bytes), as the fitting copy of a 4:3 photo does.
TEST_F(ShapeImagesTest, EachFileIsFittedWithinTheLimit) {
  std::vector<ShapeImage> images;
  ASSERT_EQ(Make(Photo(1600, 1200, 0, kOverLimit), images), ShapeImagesResult::Made);
  ASSERT_EQ(images.size(), 12u);
  EXPECT_EQ(images[5].size, (fw::ImageSize{672, 504}));
  EXPECT_EQ(images[5].quality, 73);
  EXPECT_EQ(images[5].bytes.size(), 247242u);
  for (const ShapeImage& shape : images) {
    SCOPED_TRACE(shape.fileName.Str());
    EXPECT_LE(shape.bytes.size(), 249856u);
    const std::unique_ptr<fw::CImage> made = fw::CImage::Decode(shape.bytes);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsJpeg());
    EXPECT_EQ(made->Size(), shape.size);
  }
  EXPECT_EQ(machine.Decodes(), 1 + 12);  // the chosen file once, then each result above
  EXPECT_EQ(machine.UprightDecodes(), 1);
}

TEST_F(ShapeImagesTest, EncoderFailureAtTheFirstOrALaterFileGivesNoImages) {
  for (int failFrom : {1, 4}) {
    SCOPED_TRACE(failFrom);
    machine.Reset(sim::Platform::Windows64Wow64);
    machine.SetJpegEncoderBytes(1000);
    machine.FailEncoderFrom(failFrom);
    std::vector<ShapeImage> images(1);
    images[0].fileName = "kept";
    EXPECT_EQ(Make(Photo(1600, 1200, 0, kOverLimit), images), ShapeImagesResult::EncodeFailed);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].fileName, CString("kept"));
    EXPECT_EQ(machine.Encodes(), failFrom);  // nothing tried after the failure
  }
}

// Files that stay over the limit at every size and quality.
TEST_F(ShapeImagesTest, NothingFitsGivesNoImages) {
  machine.SetJpegEncoderBytes(249857);
  std::vector<ShapeImage> images;
  EXPECT_EQ(Make(Photo(1600, 1200, 0, kOverLimit), images), ShapeImagesResult::NothingFits);
  EXPECT_TRUE(images.empty());
}

struct OrientationCase {
  const char* what;
  std::string bytes;
  int expected;
};

TEST(ExifOrientationTest, ReadFromTheExifSegmentBeforeTheFirstScan) {
  const std::string photo = Fixture("photo.jpg");
  std::string afterScan = photo;
  afterScan.insert(afterScan.find("\xFF\xDA"), "\xFF\xD9");  // an end before the scan: nothing after it counts
  afterScan.insert(afterScan.find("\xFF\xD9") + 2, ExifSegment(6));
  std::string stray = photo;
  stray.insert(2, std::string("\0\0", 2) + ExifSegment(8));
  std::string otherTagFirst = ExifSegment(6);
  otherTagFirst[21] = '\x13';  // tag 274 (01 12) becomes 275
  const std::vector<OrientationCase> cases = {
      {"Motorola order", Photo(40, 30, 6), 6},
      {"Intel order", photo.substr(0, 2) + ExifSegment(8, true) + photo.substr(2), 8},
      {"after a JFIF segment", photo.substr(0, 20) + ExifSegment(3) + photo.substr(20), 3},
      {"after stray bytes", stray, 8},
      {"upright", Photo(40, 30, 1), 1},
      {"no Exif segment", photo, 0},
      {"only after the end", afterScan, 0},
      {"another tag", photo.substr(0, 2) + otherTagFirst + photo.substr(2), 0},
      {"after Make and Model", photo.substr(0, 2) + ExifSegment(6, false, true) + photo.substr(2), 6},
      {"after Make and Model, Intel order", photo.substr(0, 2) + ExifSegment(3, true, true) + photo.substr(2), 3},
      {"entries counted past the segment", photo.substr(0, 2) + ExifCountPastItsSegment() + photo.substr(2), 0},
      {"value 9", Photo(40, 30, 9), 0},
      {"value 256", Photo(40, 30, 0x100), 0},
      {"segment cut short", photo.substr(0, 2) + ExifSegment(6).substr(0, 24), 0},
      {"a PNG", Fixture("image.png"), 0},
      {"nothing", "", 0},
  };
  for (const OrientationCase& c : cases) {
    EXPECT_EQ(ExifOrientation(c.bytes), c.expected) << c.what;
  }
}

}  // namespace
