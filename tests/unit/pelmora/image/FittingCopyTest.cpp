// The fitting copy on the simulated machine: its place, its content, what
// stays of it and of the user's file on every way out.
#include "image/FittingCopy.h"
#include "image/ImageContent.h"

#include "Fixtures.h"
#include "SimTest.h"

#include <fw/Imaging.h>

namespace {

constexpr const char* kPictures = "C:\\Users\\Nutzer\\Bilder";
constexpr const char* kChosen = "C:\\Users\\Nutzer\\Bilder\\Urlaub.jpg";
constexpr const char* kCopyFolder = "C:\\Users\\Nutzer\\AppData\\Local\\Temp\\Pelmora-1";
constexpr const char* kCopy = "C:\\Users\\Nutzer\\AppData\\Local\\Temp\\Pelmora-1\\Urlaub.jpg";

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
    machine.AddFolder(kPictures);
  }
  void Choose(const std::string& content) {
    m_chosen = content;
    machine.AddFile(kChosen, content);
  }
  // The user's file as it was, and nothing else beside it.
  void ExpectChosenFileUntouched() {
    EXPECT_EQ(machine.Read(kChosen), m_chosen);
    EXPECT_EQ(machine.ListBelow(kPictures), std::vector<std::string>{kChosen});
  }
  std::vector<std::string> Temp() const { return machine.ListBelow(sim::kTempFolder); }
  std::vector<std::string> Backgrounds() const { return machine.ListBelow("C:\\Windows\\System32\\oobe"); }

  std::string m_chosen;
};

// A 12-megapixel photo (4000 x 3000). The simulated encoder gives
// width * height * quality / 100 bytes: too large at 60 down to 746 x 560;
// at 672 x 504 quality 73 gives 247,242 bytes.
TEST_F(FittingCopyTest, LargePhotoGetsAFittingCopyInATemporaryFolder) {
  Choose(JpegOfSize(4000, 3000));
  {
    CFittingCopy copy;
    ASSERT_EQ(copy.Make(kChosen, "Urlaub.jpg"), FittingCopyResult::Made);

    EXPECT_EQ(copy.Path(), kCopy);
    EXPECT_EQ(machine.Read(kCopy).size(), 247242u);
    EXPECT_EQ(copy.Bytes(), 247242u);
    EXPECT_EQ(copy.Quality(), 73);
    const std::unique_ptr<fw::CImage> made = fw::CImage::Open(kCopy);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsJpeg());
    EXPECT_EQ(made->Size().width, 672u);
    EXPECT_EQ(made->Size().height, 504u);
    EXPECT_EQ(Temp(), (std::vector<std::string>{kCopyFolder, kCopy}));
    EXPECT_TRUE(Backgrounds().empty());
    ExpectChosenFileUntouched();
  }
  EXPECT_TRUE(Temp().empty()) << "the copy goes with its object";
  ExpectChosenFileUntouched();
}

TEST_F(FittingCopyTest, PngRenamedJpgBecomesAJpegOfItsOwnSize) {
  Choose(Fixture("image.png"));
  CFittingCopy copy;
  ASSERT_EQ(copy.Make(kChosen, "Urlaub.jpg"), FittingCopyResult::Made);

  const std::unique_ptr<fw::CImage> made = fw::CImage::Open(kCopy);
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->IsJpeg());
  EXPECT_EQ(made->Size().width, 40u);
  EXPECT_EQ(made->Size().height, 30u);
  EXPECT_EQ(copy.Quality(), 95);

  EXPECT_TRUE(copy.Remove());
  EXPECT_EQ(copy.Path(), "");
  EXPECT_TRUE(Temp().empty());
  EXPECT_TRUE(copy.Remove()) << "nothing left to remove is no failure";
  ExpectChosenFileUntouched();
}

// The check's decoded image serves the copy: the file is not read again.
TEST_F(FittingCopyTest, MadeFromTheCheckedImageWithoutReadingTheFileAgain) {
  Choose(JpegOfSize(4000, 3000));
  const ImageCheck check = CheckImageContent(kChosen);
  ASSERT_TRUE(check.image);
  const size_t pathsBefore = machine.PathsUsed().size();
  CFittingCopy copy;

  ASSERT_EQ(copy.Make(*check.image, "Urlaub.jpg"), FittingCopyResult::Made);

  for (size_t i = pathsBefore; i < machine.PathsUsed().size(); ++i) EXPECT_NE(machine.PathsUsed()[i], kChosen);
  EXPECT_EQ(copy.Path(), kCopy);
  EXPECT_EQ(machine.Read(kCopy).size(), 247242u);
}

TEST_F(FittingCopyTest, NamedAsTheChosenFile) {
  Choose(Fixture("image.png"));
  CFittingCopy copy;
  ASSERT_EQ(copy.Make(kChosen, "Strand am Abend.png"), FittingCopyResult::Made);
  EXPECT_EQ(copy.Path(), std::string(kCopyFolder) + "\\Strand am Abend.png");
}

// A folder left by an earlier run is neither used nor touched.
TEST_F(FittingCopyTest, TakesTheNextFreeFolder) {
  machine.AddFolder(kCopyFolder);
  machine.AddFile(kCopy, "left over");
  Choose(Fixture("image.png"));
  {
    CFittingCopy copy;
    ASSERT_EQ(copy.Make(kChosen, "Urlaub.jpg"), FittingCopyResult::Made);
    EXPECT_EQ(copy.Path(), "C:\\Users\\Nutzer\\AppData\\Local\\Temp\\Pelmora-2\\Urlaub.jpg");
  }
  EXPECT_EQ(Temp(), (std::vector<std::string>{kCopyFolder, kCopy}));
  EXPECT_EQ(machine.Read(kCopy), "left over");
}

TEST_F(FittingCopyTest, MakingAgainReplacesTheFirstCopy) {
  Choose(Fixture("image.png"));
  CFittingCopy copy;
  ASSERT_EQ(copy.Make(kChosen, "Urlaub.jpg"), FittingCopyResult::Made);
  ASSERT_EQ(copy.Make(kChosen, "Zweites.jpg"), FittingCopyResult::Made);
  EXPECT_EQ(Temp(), (std::vector<std::string>{kCopyFolder, std::string(kCopyFolder) + "\\Zweites.jpg"}));
}

// Every way that makes no copy leaves no file and no folder behind.
struct Failure {
  const char* name;
  std::string (*content)();
  void (*fault)(sim::Machine&);
  FittingCopyResult expected;
};

void PrintTo(const Failure& row, std::ostream* os) { *os << row.name; }

const Failure kFailures[] = {
    {"Text", [] { return std::string("kein Bild"); }, [](sim::Machine&) {}, FittingCopyResult::NotAnImage},
    {"TruncatedJpeg", [] { return Cut(Fixture("photo.jpg"), 320); }, [](sim::Machine&) {},
     FittingCopyResult::NotAnImage},
    {"EncoderFails", [] { return JpegOfSize(4000, 3000); },
     [](sim::Machine& m) { m.Fail(sim::Op::EncodeImage, kChosen); }, FittingCopyResult::EncodeFailed},
    {"FolderRefused", [] { return JpegOfSize(4000, 3000); },
     [](sim::Machine& m) { m.Fail(sim::Op::CreateDirectory, kCopyFolder); }, FittingCopyResult::NotWritten},
    {"WriteRefused", [] { return JpegOfSize(4000, 3000); }, [](sim::Machine& m) { m.Fail(sim::Op::WriteFile, kCopy); },
     FittingCopyResult::NotWritten},
};

class FittingCopyFailureTest : public FittingCopyTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(FittingCopyFailureTest, LeavesNothing) {
  Choose(GetParam().content());
  GetParam().fault(machine);
  CFittingCopy copy;

  EXPECT_EQ(copy.Make(kChosen, "Urlaub.jpg"), GetParam().expected);

  EXPECT_EQ(copy.Path(), "");
  EXPECT_TRUE(Temp().empty());
  EXPECT_TRUE(Backgrounds().empty());
  ExpectChosenFileUntouched();
}

INSTANTIATE_TEST_SUITE_P(Table, FittingCopyFailureTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

TEST_F(FittingCopyTest, ACopyThatCannotBeDeletedIsToldAndKept) {
  Choose(Fixture("image.png"));
  CFittingCopy copy;
  ASSERT_EQ(copy.Make(kChosen, "Urlaub.jpg"), FittingCopyResult::Made);
  machine.Fail(sim::Op::Delete, kCopy);

  EXPECT_FALSE(copy.Remove());
  EXPECT_EQ(copy.Path(), kCopy);
  EXPECT_EQ(Temp(), (std::vector<std::string>{kCopyFolder, kCopy}));
}

}  // namespace
