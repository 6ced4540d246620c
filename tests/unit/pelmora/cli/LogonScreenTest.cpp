// What /status says the logon screen will show at the next logon (the
// screen, the Windows version, the file, and why not the image in place),
// and the exit code that says the same: 11 where it shows a file of the
// backgrounds folder, 12 where one is there but Windows' own shows, 10
// where none is there, and 15 for an 11 where the logon screen does not
// read the backgrounds folder at all.
#include "CommandLineTest.h"

#include "logon/ShownAtLogon.h"

namespace cli {
namespace {

using commands::Jpeg;
using commands::operator<<;  // table rows print as their names

constexpr const char* kPolicyKey = "SOFTWARE\\Policies\\Microsoft\\Windows\\System";

std::string InBackgrounds(const std::string& name) { return std::string(native::kBackgrounds) + "\\" + name; }

struct Version {
  DWORD major, minor, build;
};
constexpr Version kWindows7{6, 1, 7601};
constexpr Version kServer2008R2{6, 1, 7600};
constexpr Version kWindows10{10, 0, 18362};
constexpr Version kVista{6, 0, 6002};

struct ShownCase {
  const char* name;
  bool install;  // /install of a photo first: backgroundDefault.jpg and Pelmora's twelve shape files
  std::vector<std::pair<std::string, std::string>> files;  // then laid in the backgrounds folder
  std::optional<DWORD> switchValue;                        // then set (none: as the install left it, or absent)
  std::optional<DWORD> policy;
  fw::ImageSize screen;
  Version windows;
  int exitCode;
  std::string fields;  // the line from bildschirm on, without its CR LF
  std::vector<std::string> unreadable = {};  // names in the backgrounds folder held so that no one reads them
};

const std::string kTooLarge = Jpeg("MAKER", 249857);
const std::string kPng("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x04\0\0\0\x03\x08\x02\0\0\0", 29);

const ShownCase kShownCases[] = {
    {"OwnShapeFileOfAWideScreen", true, {}, {}, {}, {1366, 768}, kWindows7, 11,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=background1360x768.jpg\tgrund=-"},
    {"OwnShapeFileOfA5To4Screen", true, {}, {}, {}, {1280, 1024}, kWindows7, 11,
     "bildschirm=1280x1024\twindows=6.1.7601\tanmeldebild=background1280x1024.jpg\tgrund=-"},
    // 4:3 above every name of its ratio: the largest smaller one.
    {"OwnShapeFileOfALargeScreen", true, {}, {}, {}, {2048, 1536}, kWindows7, 11,
     "bildschirm=2048x1536\twindows=6.1.7601\tanmeldebild=background1600x1200.jpg\tgrund=-"},
    {"ScreenShapeWithoutAName", true, {}, {}, {}, {1440, 960}, kWindows7, 11,
     "bildschirm=1440x960\twindows=6.1.7601\tanmeldebild=backgroundDefault.jpg\tgrund=-"},
    {"NoShapeFiles", false, {{"backgroundDefault.jpg", Jpeg("X")}}, 1, {}, {1366, 768}, kWindows7, 11,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=backgroundDefault.jpg\tgrund=-"},
    // A shape file of another ratio is not looked at.
    {"OtherShapeOnly", false, {{"backgroundDefault.jpg", Jpeg("X")}, {"background1024x768.jpg", "NOJPEG"}}, 1, {},
     {1366, 768}, kWindows7, 11,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=backgroundDefault.jpg\tgrund=-"},
    {"MakersShapeFileInFront", true, {{"background1360x768.jpg", Jpeg("MAKER")}}, {}, {}, {1920, 1080}, kWindows7, 11,
     "bildschirm=1920x1080\twindows=6.1.7601\tanmeldebild=background1360x768.jpg\tgrund=fremdes-formbild"},
    // Without a record of its own files Pelmora cannot call one its own.
    {"ShapeFileWithoutRecord", false, {{"backgroundDefault.jpg", Jpeg("X")}, {"background1360x768.jpg", Jpeg("X")}}, 1, {},
     {1366, 768}, kWindows7, 11,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=background1360x768.jpg\tgrund=fremdes-formbild"},
    {"ShapeFileTooLarge", true, {{"background1360x768.jpg", kTooLarge}}, {}, {}, {1366, 768}, kWindows7, 12,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=windows-eigenes\tgrund=zu-gross"},
    {"ShapeFileNoJpeg", true, {{"background1360x768.jpg", kPng}}, {}, {}, {1366, 768}, kWindows7, 12,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=windows-eigenes\tgrund=kein-jpeg"},
    {"ImageAtTheLimit", false, {{"backgroundDefault.jpg", Jpeg("X", 249856)}}, 1, {}, {1366, 768}, kWindows7, 11,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=backgroundDefault.jpg\tgrund=-"},
    {"ImageTooLarge", false, {{"backgroundDefault.jpg", kTooLarge}}, 1, {}, {1366, 768}, kWindows7, 12,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=windows-eigenes\tgrund=zu-gross"},
    {"ImageCutShort", false, {{"backgroundDefault.jpg", Jpeg("X").substr(0, 30)}}, 1, {}, {1366, 768}, kWindows7, 12,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=windows-eigenes\tgrund=kein-jpeg"},
    {"NoImage", false, {}, 1, 1, {1366, 768}, kWindows7, 10,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=windows-eigenes\tgrund=kein-bild"},
    {"SwitchOff", true, {}, 0, 0, {1366, 768}, kWindows7, 12,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=windows-eigenes\tgrund=schalter-aus"},
    {"SwitchMissing", false, {{"backgroundDefault.jpg", Jpeg("X")}}, {}, {}, {1366, 768}, kWindows7, 12,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=windows-eigenes\tgrund=schalter-aus"},
    // "Always use custom logon background" keeps the folder's image.
    {"PolicyWithSwitchOff", false, {{"backgroundDefault.jpg", Jpeg("X")}}, 0, 1, {1366, 768}, kWindows7, 11,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=backgroundDefault.jpg\tgrund=-"},
    // A change of theme sets the switch to 0; the policy keeps the shape file.
    {"ThemeChangeWithPolicy", true, {}, 0, 1, {1366, 768}, kWindows7, 11,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=background1360x768.jpg\tgrund=-"},
    // A shape file alone: shown, though no backgroundDefault.jpg is there.
    {"ShapeFileWithoutImage", false, {{"background1360x768.jpg", Jpeg("MAKER")}}, 1, {}, {1366, 768}, kWindows7, 11,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=background1360x768.jpg\tgrund=fremdes-formbild"},
    {"ShapeFileWithoutImageSwitchOff", false, {{"background1360x768.jpg", Jpeg("MAKER")}}, 0, {}, {1366, 768},
     kWindows7, 12,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=windows-eigenes\tgrund=schalter-aus"},
    {"SwitchOffWithoutImage", false, {}, 0, {}, {1366, 768}, kWindows7, 10,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=windows-eigenes\tgrund=schalter-aus"},
    // A file held by another program: there, but its content unknown.
    {"OwnShapeFileUnreadable", true, {}, {}, {}, {1366, 768}, kWindows7, 11,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=background1360x768.jpg\tgrund=nicht-lesbar",
     {"background1360x768.jpg"}},
    {"ImageUnreadable", false, {{"backgroundDefault.jpg", Jpeg("X")}}, 1, {}, {1366, 768}, kWindows7, 11,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=backgroundDefault.jpg\tgrund=nicht-lesbar",
     {"backgroundDefault.jpg"}},
    // Its size alone says the logon screen cannot load it.
    {"ImageUnreadableAndTooLarge", false, {{"backgroundDefault.jpg", kTooLarge}}, 1, {}, {1366, 768}, kWindows7, 12,
     "bildschirm=1366x768\twindows=6.1.7601\tanmeldebild=windows-eigenes\tgrund=zu-gross",
     {"backgroundDefault.jpg"}},
    {"Server2008R2", true, {}, {}, {}, {1366, 768}, kServer2008R2, 11,
     "bildschirm=1366x768\twindows=6.1.7600\tanmeldebild=background1360x768.jpg\tgrund=-"},
    {"Windows10", true, {}, {}, {}, {1366, 768}, kWindows10, 15,
     "bildschirm=1366x768\twindows=10.0.18362\tanmeldebild=windows-eigenes\tgrund=anderes-windows"},
    {"Vista", true, {}, {}, {}, {1366, 768}, kVista, 15,
     "bildschirm=1366x768\twindows=6.0.6002\tanmeldebild=windows-eigenes\tgrund=anderes-windows"},
    // 10 and 12 promise no image: true on any Windows.
    {"Windows10SwitchOff", true, {}, 0, 0, {1366, 768}, kWindows10, 12,
     "bildschirm=1366x768\twindows=10.0.18362\tanmeldebild=windows-eigenes\tgrund=anderes-windows"},
    {"Windows10NoImage", false, {}, {}, {}, {1366, 768}, kWindows10, 10,
     "bildschirm=1366x768\twindows=10.0.18362\tanmeldebild=windows-eigenes\tgrund=anderes-windows"},
    // What Windows 7 would not show is no promise broken elsewhere.
    {"Windows10ImageTooLarge", false, {{"backgroundDefault.jpg", kTooLarge}}, 1, {}, {1366, 768}, kWindows10, 12,
     "bildschirm=1366x768\twindows=10.0.18362\tanmeldebild=windows-eigenes\tgrund=anderes-windows"},
    {"Windows10ThemeChangeWithPolicy", true, {}, 0, 1, {1366, 768}, kWindows10, 15,
     "bildschirm=1366x768\twindows=10.0.18362\tanmeldebild=windows-eigenes\tgrund=anderes-windows"},
};

using LogonScreenTest = KindAndRowTest<ShownCase>;

TEST_P(LogonScreenTest, StatusSaysWhatTheLogonScreenShows) {
  const ShownCase& c = std::get<1>(GetParam());
  if (c.install) {
    machine.AddFile(commands::kChosen, Jpeg("PHOTO", 0, 1600, 1200));
    ASSERT_EQ(RunWith({"/install", commands::kChosen, "/quiet"}), 0);
  }
  for (const auto& [name, content] : c.files) {
    if (machine.Exists(InBackgrounds(name))) machine.Remove(InBackgrounds(name));
    machine.AddFile(InBackgrounds(name), content);
  }
  if (c.switchValue) machine.SetRegistryDword(sim::RegistryView::Native, commands::kSwitchKey, "OEMBackground", *c.switchValue);
  if (c.policy) machine.SetRegistryDword(sim::RegistryView::Native, kPolicyKey, "UseOEMBackground", *c.policy);
  machine.SetScreenSize(static_cast<int>(c.screen.width), static_cast<int>(c.screen.height));
  machine.SetWindowsVersion(c.windows.major, c.windows.minor, c.windows.build);
  for (const std::string& name : c.unreadable) machine.Fail(sim::Op::OpenFile, InBackgrounds(name));

  EXPECT_EQ(RunWith({"/status", "/quiet"}), c.exitCode);
  const std::string line = machine.StandardOutput();
  const size_t fields = line.find("\tbildschirm=");
  ASSERT_NE(fields, std::string::npos) << line;
  EXPECT_EQ(line.substr(0, 9), "status=" + std::to_string(c.exitCode));
  EXPECT_EQ(line.substr(fields + 1), c.fields + "\r\n");
  ExpectNoWindowAndNoRestart();
}

INSTANTIATE_TEST_SUITE_P(Shown, LogonScreenTest, ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kShownCases)),
                         commands::KindAndCaseName());

// The shape file Windows 7 looks for, by the primary screen's ratio: of the
// names of that ratio the screen's own size, else the largest smaller one,
// else the smallest; none for a ratio no name has.
TEST(ShapeNameForScreen, ByRatioThenSize) {
  const struct {
    UINT width, height;
    const char* name;
  } cases[] = {
      {1366, 768, "background1360x768.jpg"},   {1920, 1080, "background1360x768.jpg"},
      {1280, 720, "background1360x768.jpg"},   {1280, 768, "background1280x768.jpg"},
      {1280, 800, "background1440x900.jpg"},   {1680, 1050, "background1440x900.jpg"},
      {1920, 1200, "background1920x1200.jpg"}, {2560, 1600, "background1920x1200.jpg"},
      {800, 600, "background1024x768.jpg"},    {1024, 768, "background1024x768.jpg"},
      {1400, 1050, "background1280x960.jpg"},  {1600, 1200, "background1600x1200.jpg"},
      {1280, 1024, "background1280x1024.jpg"}, {1024, 1280, "background1024x1280.jpg"},
      {768, 1024, "background960x1280.jpg"},   {1050, 1680, "background900x1440.jpg"},
      {768, 1280, "background768x1280.jpg"},   {1440, 960, nullptr},
      {1024, 600, nullptr},                    {0, 0, nullptr},
  };
  for (const auto& c : cases) {
    const LPCSTR name = logon::ShapeNameForScreen({c.width, c.height});
    EXPECT_EQ(name == nullptr ? std::string("none") : std::string(name), c.name == nullptr ? "none" : c.name)
        << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace cli
