// The content check: what a chosen file's bytes hold, whatever its name.
#include "image/ImageContent.h"

#include "Fixtures.h"
#include "SimTest.h"

namespace {

struct File {
  const char* name;
  std::string (*content)();
  ImageContent expected;
  UINT width, height;  // 0, 0 when nothing decodes
};

void PrintTo(const File& row, std::ostream* os) { *os << row.name; }

const File kFiles[] = {
    {"Jpeg", [] { return Fixture("photo.jpg"); }, ImageContent::Jpeg, 40, 30},
    {"ProgressiveJpeg", [] { return Fixture("progressive.jpg"); }, ImageContent::Jpeg, 40, 30},
    {"JpegWithBytesAfterItsEnd", [] { return Fixture("photo.jpg") + "trailer"; }, ImageContent::Jpeg, 40, 30},
    {"PngNamedJpg", [] { return Fixture("image.png"); }, ImageContent::OtherImage, 40, 30},
    {"BmpNamedJpg", [] { return Fixture("image.bmp"); }, ImageContent::OtherImage, 40, 30},
    {"GifNamedJpg", [] { return Fixture("image.gif"); }, ImageContent::OtherImage, 40, 30},
    {"Text", [] { return std::string("Einkaufsliste: Brot, Milch\r\n"); }, ImageContent::NotAnImage, 0, 0},
    {"Empty", [] { return std::string(); }, ImageContent::NotAnImage, 0, 0},
    {"TruncatedJpeg", [] { return Cut(Fixture("photo.jpg"), 320); }, ImageContent::NotAnImage, 0, 0},
    {"JpegHeadOnly", [] { return Cut(Fixture("photo.jpg"), 3); }, ImageContent::NotAnImage, 0, 0},
};

class ImageContentTest : public SimTest, public ::testing::WithParamInterface<File> {};

TEST_P(ImageContentTest, JudgesTheBytesAndTouchesNoFile) {
  const ImageCheck check = CheckImageContent(GetParam().content());

  EXPECT_EQ(check.content, GetParam().expected);
  EXPECT_EQ(check.size.width, GetParam().width);
  EXPECT_EQ(check.size.height, GetParam().height);
  EXPECT_EQ(check.image != nullptr, GetParam().expected != ImageContent::NotAnImage);
  EXPECT_TRUE(machine.PathsUsed().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ImageContentTest, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<File>& info) { return std::string(info.param.name); });

// What decoders show is what counts: a JPEG they decode is never refused,
// and one cut short is refused by its structure, even where the imaging
// component would decode it (here it does: it fills the rest as real
// decoders do).
std::string Segment(unsigned char marker, const std::string& payload) {
  const size_t length = payload.size() + 2;
  return std::string("\xFF", 1) + static_cast<char>(marker) + static_cast<char>(length >> 8) +
         static_cast<char>(length & 0xFF) + payload;
}

// The photo with `bytes` put in right after its first segment (APP0).
std::string AfterFirstSegment(const std::string& bytes) {
  const std::string jpeg = Fixture("photo.jpg");
  const size_t end = 4 + (static_cast<unsigned char>(jpeg[4]) << 8 | static_cast<unsigned char>(jpeg[5]));
  return jpeg.substr(0, end) + bytes + jpeg.substr(end);
}

// The photo as an 80 x 60 image whose APP1 holds an EXIF thumbnail: a whole
// JPEG of its own (the 40 x 30 photo), start and end markers included.
std::string WithExifThumbnail() {
  std::string main = Fixture("photo.jpg");
  const size_t frame = main.find("\xFF\xC0");
  main[frame + 6] = 60;
  main[frame + 8] = 80;
  const std::string app1 = Segment(0xE1, std::string("Exif\0\0MM\0\x2A\0\0\0\x08", 14) + Fixture("photo.jpg"));
  return main.substr(0, 2) + app1 + main.substr(2);
}

// A restart interval, and restart markers RST0 and RST7 in the scan.
std::string WithRestartMarkers() {
  std::string jpeg = Fixture("photo.jpg");
  const size_t scan = jpeg.find("\xFF\xDA");
  const size_t header = static_cast<unsigned char>(jpeg[scan + 2]) << 8 | static_cast<unsigned char>(jpeg[scan + 3]);
  const size_t data = scan + 2 + header;
  jpeg.insert(data + 12, "\xFF\xD7");
  jpeg.insert(data + 6, "\xFF\xD0");
  return jpeg.substr(0, scan) + Segment(0xDD, std::string("\x00\x01", 2)) + jpeg.substr(scan);
}

std::string CutBy(const std::string& jpeg, size_t bytes) { return Cut(jpeg, jpeg.size() - bytes); }

const File kDecoderCases[] = {
    {"TwoStrayBytesBetweenSegments", [] { return AfterFirstSegment(std::string("\0\0", 2)); }, ImageContent::Jpeg, 40,
     30},
    {"StrayTextBetweenSegments", [] { return AfterFirstSegment("junk"); }, ImageContent::Jpeg, 40, 30},
    {"StuffedFFBetweenSegments", [] { return AfterFirstSegment(std::string("\xFF\x00", 2)); }, ImageContent::Jpeg, 40,
     30},
    {"RestartMarkers", WithRestartMarkers, ImageContent::Jpeg, 40, 30},
    {"ExifThumbnailAheadOfTheImage", WithExifThumbnail, ImageContent::Jpeg, 80, 60},
    {"CutShort", [] { return CutBy(Fixture("photo.jpg"), 40); }, ImageContent::NotAnImage, 0, 0},
    {"CutShortProgressive", [] { return CutBy(Fixture("progressive.jpg"), 30); }, ImageContent::NotAnImage, 0, 0},
    {"CutShortWithStrayBytes", [] { return CutBy(AfterFirstSegment(std::string("\0\0", 2)), 40); },
     ImageContent::NotAnImage, 0, 0},
    {"CutShortAfterAWholeThumbnail", [] { return CutBy(WithExifThumbnail(), 40); }, ImageContent::NotAnImage, 0, 0},
    {"CutShortWithRestartMarkers", [] { return CutBy(WithRestartMarkers(), 40); }, ImageContent::NotAnImage, 0, 0},
};

class DecoderShowsTest : public SimTest, public ::testing::WithParamInterface<File> {};

TEST_P(DecoderShowsTest, JudgedAsDecodersShowIt) {
  machine.DecoderTakesCutJpegs(true);
  const std::string bytes = GetParam().content();
  // The simulated component takes every row, the cut ones too.
  ASSERT_TRUE(fw::CImage::Decode(bytes));

  const ImageCheck check = CheckImageContent(bytes);

  EXPECT_EQ(check.content, GetParam().expected);
  EXPECT_EQ(check.size.width, GetParam().width);
  EXPECT_EQ(check.size.height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Table, DecoderShowsTest, ::testing::ValuesIn(kDecoderCases),
                         [](const ::testing::TestParamInfo<File>& info) { return std::string(info.param.name); });

}  // namespace
