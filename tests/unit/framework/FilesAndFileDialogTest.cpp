// The framework's file facilities on the simulated machine: the existence
// test, a file's size, and the open-file dialog.
#include "SimTest.h"

#include <fw/FileDialog.h>
#include <fw/Files.h>

#include <string>

namespace {

using FilesTest = SimTest;

// "C:\Data\.\.\...\a.jpg" (or ab.jpg), exactly `length` characters long:
// a long name for a short path.
std::string PaddedPath(size_t length) {
  // The suffix is 6 characters for an odd length and 7 for an even one. With the 7 of the folder
  // that makes 13 or 14, and each added "\." is 2 more, so the loop lands exactly on the length:
  // 259 = 13 + 2 * 123, 260 = 14 + 2 * 123. With one fixed name, every other length would come out
  // one too long.
  const std::string name = length % 2 ? "\\a.jpg" : "\\ab.jpg";
  std::string path = "C:\\Data";
  while (path.size() + name.size() < length) path += "\\.";
  return path + name;
}

struct ExistenceCase {
  const char* name;
  std::string path;
  bool windowsFinds;  // FindFirstFileA itself
  bool exists;        // the framework's existence test
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ExistenceCase& c, std::ostream* os) { *os << c.name; }

class ExistenceTest : public FilesTest, public ::testing::WithParamInterface<ExistenceCase> {};

// The existence test says "absent" for every path of more than 259
// characters, also for one that Windows itself would find.
TEST_P(ExistenceTest, FindsWhatExistsUnderAPathOfAtMost259Characters) {
  machine.AddFolder("C:\\Data");
  machine.AddFile("C:\\Data\\a.jpg", "x");
  machine.AddFile("C:\\Data\\ab.jpg", "x");
  // The LongName case asks for this file. Were it not laid down, "absent" would prove nothing
  // about the length, as the name would simply be missing.
  machine.AddFile("C:\\Data\\" + std::string(MAX_PATH, 'n'), "x");
  const std::string& path = GetParam().path;

  WIN32_FIND_DATAA data;
  HANDLE found = ::FindFirstFileA(path.c_str(), &data);
  EXPECT_EQ(found != INVALID_HANDLE_VALUE, GetParam().windowsFinds) << "the simulated Windows, " << path.size();
  // FindClose may be given only a handle that a successful search returned.
  if (found != INVALID_HANDLE_VALUE) ::FindClose(found);

  CFileFind finder;
  EXPECT_EQ(finder.FindFile(path.c_str()) != FALSE, GetParam().exists) << path.size() << " characters";
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores. In DotComponents the folder x is never created: "x\.."
// has to cancel out in the text of the path.
INSTANTIATE_TEST_SUITE_P(
    Table, ExistenceTest,
    ::testing::Values(ExistenceCase{"Folder", "C:\\Data", true, true},
                      ExistenceCase{"FileInOtherCase", "c:\\data\\A.JPG", true, true},  // Windows paths ignore case
                      ExistenceCase{"Missing", "C:\\Data\\b.jpg", false, false},
                      ExistenceCase{"DotComponents", "C:\\Data\\.\\x\\..\\a.jpg", true, true},
                      ExistenceCase{"Of259Characters", PaddedPath(259), true, true},
                      ExistenceCase{"Of260Characters", PaddedPath(260), true, false},
                      ExistenceCase{"Of261Characters", PaddedPath(261), false, false},
                      ExistenceCase{"LongName", "C:\\Data\\" + std::string(MAX_PATH, 'n'), false, false}),
    [](const ::testing::TestParamInfo<ExistenceCase>& info) { return std::string(info.param.name); });

TEST_F(FilesTest, FileSizeOfAReadableFileOnly) {
  machine.AddFolder("C:\\Data");
  machine.AddFile("C:\\Data\\big.jpg", std::string(249857, 'j'));
  machine.AddFile("C:\\Data\\locked.jpg", "x");
  // The file exists, so the failed open below comes from this injected error and not from a
  // missing name.
  machine.Fail(sim::Op::OpenFile, "C:\\Data\\locked.jpg");

  CFile file;
  CFileStatus status;
  ASSERT_TRUE(file.Open("C:\\Data\\big.jpg", CFile::modeRead));
  ASSERT_TRUE(file.GetStatus(status));
  EXPECT_EQ(status.m_size, 249857u);
  // The same object is used for the two opens that must fail, so it has to let go of the first
  // file before them.
  file.Close();
  EXPECT_FALSE(file.Open("C:\\Data\\locked.jpg", CFile::modeRead));
  EXPECT_FALSE(file.Open("C:\\Data\\missing.jpg", CFile::modeRead));
}

TEST_F(FilesTest, OpenFileDialogPassesFilterTitleAndFlagsAndReturnsTheChoice) {
  // Answers are used up in order, one per DoModal: the first call gets the path, the second gets
  // no value, which stands for Cancel.
  machine.AnswerFileDialog(std::string("C:\\Users\\Anna\\Bilder\\Strand.jpg"));
  machine.AnswerFileDialog(std::nullopt);

  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Bild-Dateien (*.jpg)|*.jpg",
                     nullptr, 0, TRUE);
  // Set through m_ofn, so it must come before DoModal. The octal escape fixes the byte whatever
  // encoding the source file is saved in.
  dialog.m_ofn.lpstrTitle = "Hintergrundbild ausw\344hlen...";
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(std::string(dialog.GetPathName()), "C:\\Users\\Anna\\Bilder\\Strand.jpg");
  EXPECT_EQ(std::string(dialog.GetFileName()), "Strand.jpg");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);

  ASSERT_EQ(machine.FileDialogs().size(), 2u);
  const sim::FileDialogCall& call = machine.FileDialogs()[0];
  // The bar becomes a NUL and a closing NUL is added: 20 characters, NUL, 5 characters, NUL, 27 in
  // all. The length is given because a string built from the bare literal would end at the first
  // NUL.
  EXPECT_EQ(call.filter, std::string("Bild-Dateien (*.jpg)\0*.jpg\0", 27));
  EXPECT_EQ(call.title, "Hintergrundbild ausw\344hlen...");
  // The mask holds two flags that were passed and two that were not, so this also proves that the
  // dialog adds no must-exist flag by itself. Flags outside the mask are not checked.
  EXPECT_EQ(call.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST),
            static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
  // The null extension and null file name given to the constructor must arrive as "not given", not
  // as empty strings.
  EXPECT_FALSE(call.defaultExtensionGiven);
  EXPECT_FALSE(call.initialFileGiven);
}

}  // namespace
