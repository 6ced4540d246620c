// The fitting copy on the simulated machine: its content, made in memory
// from the checked image; no file and no folder is made for it anywhere.
#include "image/FittingCopy.h"
#include "image/ImageContent.h"

#include "Fixtures.h"
#include "SimTest.h"

#include <fw/Imaging.h>

namespace {

// The fixture JPEG claiming another size in its frame header (the simulated
// decoder reads the size from there).
std::string JpegOfSize(UINT width, UINT height) {
  std::string jpeg = Fixture("photo.jpg");
  const size_t frame = jpeg.find("\xFF\xC0");
  jpeg[frame + 5] = static_cast<char>(height >> 8);
  jpeg[frame + 6] = static_cast<char>(height & 0xFF);
  jpeg[frame + 7] = static_cast<char>(width >> 8);
  jpeg[frame + 8] = static_cast<char>(width & 0xFF);
  return jpeg;
}

class FittingCopyTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    machine.Reset(sim::Platform::Windows64Wow64, 1366, 768);
  }
  // Made from the content check's image, as the install makes it.
  FittingCopyResult MakeFrom(const std::string& bytes, CFittingCopy& copy) {
    const ImageCheck check = CheckImageContent(bytes);
    EXPECT_TRUE(check.image);
    return check.image ? copy.Make(*check.image) : FittingCopyResult::NotAnImage;
  }
  void ExpectNothingWritten() const {
    EXPECT_TRUE(machine.ListBelow(sim::kTempFolder).empty());
    EXPECT_TRUE(machine.CreatedFolders().empty());
    EXPECT_TRUE(machine.PathsUsed().empty());
    EXPECT_TRUE(machine.Events().empty());
  }
};

// A 12-megapixel photo (4000 x 3000). The simulated encoder gives
// width * height * quality / 100 bytes: too large at 60 down to 746 x 560;
// at 672 x 504 quality 73 gives 247,242 bytes.
TEST_F(FittingCopyTest, LargePhotoGetsAFittingCopyInMemory) {
  CFittingCopy copy;
  ASSERT_EQ(MakeFrom(JpegOfSize(4000, 3000), copy), FittingCopyResult::Made);

  EXPECT_EQ(copy.Content().size(), 247242u);
  EXPECT_EQ(copy.Bytes(), 247242u);
  EXPECT_EQ(copy.Quality(), 73);
  const std::unique_ptr<fw::CImage> made = fw::CImage::Decode(copy.Content());
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->IsJpeg());
  EXPECT_EQ(made->Size().width, 672u);
  EXPECT_EQ(made->Size().height, 504u);
  EXPECT_EQ(copy.Size().width, 672u);
  ExpectNothingWritten();
}

TEST_F(FittingCopyTest, PngBecomesAJpegOfItsOwnSizeAndGoesOnRemove) {
  CFittingCopy copy;
  ASSERT_EQ(MakeFrom(Fixture("image.png"), copy), FittingCopyResult::Made);

  const std::unique_ptr<fw::CImage> made = fw::CImage::Decode(copy.Content());
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->IsJpeg());
  EXPECT_EQ(made->Size().width, 40u);
  EXPECT_EQ(made->Size().height, 30u);
  EXPECT_EQ(copy.Quality(), 95);

  copy.Remove();
  EXPECT_EQ(copy.Content(), "");
  EXPECT_EQ(copy.Quality(), 0);
  ExpectNothingWritten();
}

TEST_F(FittingCopyTest, MakingAgainReplacesTheFirstCopy) {
  CFittingCopy copy;
  ASSERT_EQ(MakeFrom(JpegOfSize(4000, 3000), copy), FittingCopyResult::Made);
  ASSERT_EQ(MakeFrom(Fixture("image.png"), copy), FittingCopyResult::Made);
  EXPECT_EQ(copy.Size().width, 40u);
  EXPECT_EQ(fw::CImage::Decode(copy.Content())->Size().width, 40u);
}

// The encoder gives out at its first call, in the middle of the search (at
// the second size tried), or halving the quality range at the size that
// fits (four sizes too large at both ends, then 672 x 504 at 95 and 60, then
// the 11th call): no copy, and nothing is tried after the failure.
struct EncoderFailure {
  const char* name;
  int failingCall;
};

void PrintTo(const EncoderFailure& row, std::ostream* os) { *os << row.name; }

const EncoderFailure kEncoderFailures[] = {{"AtTheFirstCall", 1}, {"MidSearch", 3}, {"InTheQualitySearch", 11}};

class FittingCopyEncoderTest : public FittingCopyTest, public ::testing::WithParamInterface<EncoderFailure> {};

TEST_P(FittingCopyEncoderTest, FailsWithNoCopy) {
  machine.FailEncoderFrom(GetParam().failingCall);
  CFittingCopy copy;

  EXPECT_EQ(MakeFrom(JpegOfSize(4000, 3000), copy), FittingCopyResult::EncodeFailed);

  EXPECT_EQ(machine.Encodes(), GetParam().failingCall);
  EXPECT_EQ(copy.Content(), "");
  EXPECT_EQ(copy.Quality(), 0);
  ExpectNothingWritten();
}

INSTANTIATE_TEST_SUITE_P(Table, FittingCopyEncoderTest, ::testing::ValuesIn(kEncoderFailures),
                         [](const ::testing::TestParamInfo<EncoderFailure>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
