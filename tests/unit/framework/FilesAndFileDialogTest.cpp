// The framework's file facilities on the simulated machine: the existence
// test, a file's size, and the open-file dialog.
#include "SimTest.h"

#include <fw/FileDialog.h>
#include <fw/Files.h>

#include <string>

namespace {

using FilesTest = SimTest;

TEST_F(FilesTest, ExistenceTestFindsFilesAndFoldersButNoOverlongPath) {
  machine.AddFolder("C:\\Data");
  machine.AddFile("C:\\Data\\a.jpg", "x");
  const std::string longName = "C:\\Data\\" + std::string(MAX_PATH, 'n');
  machine.AddFile(longName, "x");

  CFileFind finder;
  EXPECT_TRUE(finder.FindFile("C:\\Data"));
  EXPECT_TRUE(finder.FindFile("c:\\data\\A.JPG"));  // Windows paths ignore case
  EXPECT_FALSE(finder.FindFile("C:\\Data\\b.jpg"));
  EXPECT_FALSE(finder.FindFile(longName.c_str()));
}

TEST_F(FilesTest, FileSizeOfAReadableFileOnly) {
  machine.AddFolder("C:\\Data");
  machine.AddFile("C:\\Data\\big.jpg", std::string(249857, 'j'));
  machine.AddFile("C:\\Data\\locked.jpg", "x");
  machine.Fail(sim::Op::OpenFile, "C:\\Data\\locked.jpg");

  CFile file;
  CFileStatus status;
  ASSERT_TRUE(file.Open("C:\\Data\\big.jpg", CFile::modeRead));
  ASSERT_TRUE(file.GetStatus(status));
  EXPECT_EQ(status.m_size, 249857u);
  file.Close();
  EXPECT_FALSE(file.Open("C:\\Data\\locked.jpg", CFile::modeRead));
  EXPECT_FALSE(file.Open("C:\\Data\\missing.jpg", CFile::modeRead));
}

TEST_F(FilesTest, OpenFileDialogPassesFilterTitleAndFlagsAndReturnsTheChoice) {
  machine.AnswerFileDialog(std::string("C:\\Users\\Anna\\Bilder\\Strand.jpg"));
  machine.AnswerFileDialog(std::nullopt);

  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Bild-Dateien (*.jpg)|*.jpg",
                     nullptr, 0, TRUE);
  dialog.m_ofn.lpstrTitle = "Hintergrundbild ausw\344hlen...";
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(std::string(dialog.GetPathName()), "C:\\Users\\Anna\\Bilder\\Strand.jpg");
  EXPECT_EQ(std::string(dialog.GetFileName()), "Strand.jpg");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);

  ASSERT_EQ(machine.FileDialogs().size(), 2u);
  const sim::FileDialogCall& call = machine.FileDialogs()[0];
  EXPECT_EQ(call.filter, std::string("Bild-Dateien (*.jpg)\0*.jpg\0", 27));
  EXPECT_EQ(call.title, "Hintergrundbild ausw\344hlen...");
  EXPECT_EQ(call.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST),
            static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
  EXPECT_FALSE(call.defaultExtensionGiven);
  EXPECT_FALSE(call.initialFileGiven);
}

}  // namespace
