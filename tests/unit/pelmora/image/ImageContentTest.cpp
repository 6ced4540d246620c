// The content check: what a chosen file holds, by its bytes, whatever its name.
#include "image/ImageContent.h"

#include "Fixtures.h"
#include "SimTest.h"

namespace {

constexpr const char* kChosen = "C:\\Users\\Nutzer\\Bilder\\Urlaub.jpg";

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

TEST_P(ImageContentTest, JudgesTheContentAndLeavesTheFile) {
  const std::string content = GetParam().content();
  machine.AddFolder("C:\\Users\\Nutzer\\Bilder");
  machine.AddFile(kChosen, content);

  const ImageCheck check = CheckImageContent(kChosen);

  EXPECT_EQ(check.content, GetParam().expected);
  EXPECT_EQ(check.size.width, GetParam().width);
  EXPECT_EQ(check.size.height, GetParam().height);
  EXPECT_EQ(machine.Read(kChosen), content);
  EXPECT_EQ(machine.ListBelow("C:\\Users\\Nutzer\\Bilder"), std::vector<std::string>{kChosen});
}

INSTANTIATE_TEST_SUITE_P(Table, ImageContentTest, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<File>& info) { return std::string(info.param.name); });

class ImageContentOfFileTest : public SimTest {};

// The name counts for nothing: a JPEG named .png is a JPEG.
TEST_F(ImageContentOfFileTest, JpegNamedPngIsAJpeg) {
  machine.AddFile("C:\\ProgramData\\Urlaub.png", Fixture("photo.jpg"));
  EXPECT_EQ(CheckImageContent("C:\\ProgramData\\Urlaub.png").content, ImageContent::Jpeg);
}

TEST_F(ImageContentOfFileTest, MissingOrUnreadableFileIsNoImage) {
  EXPECT_EQ(CheckImageContent("C:\\ProgramData\\fehlt.jpg").content, ImageContent::NotAnImage);
  machine.AddFile("C:\\ProgramData\\gesperrt.jpg", Fixture("photo.jpg"));
  machine.Fail(sim::Op::OpenFile, "C:\\ProgramData\\gesperrt.jpg");
  EXPECT_EQ(CheckImageContent("C:\\ProgramData\\gesperrt.jpg").content, ImageContent::NotAnImage);
}

}  // namespace
